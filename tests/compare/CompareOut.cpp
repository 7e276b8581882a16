/*
 * Collects what the running gtest case produced in a folder named after that case under
 * KV_COMPARE_OUT. Each writer asks OutFolder for its target at the moment of the call, so the
 * current test decides where output lands. CaptureBinDir has to come before the run it records,
 * since it prepares the programs that run will start, while the copying functions follow it.
 * Failed copies and opens become gtest failures, but a failed PDF conversion shows only in the
 * return value.
 */
#include "CompareOut.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>

namespace kvcompare {

QString OutFolder() {
    const QString root = qEnvironmentVariable("KV_COMPARE_OUT");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test Box of suite Kvw2 gives <root>/Kvw2.Box; outside a running test info is null and the
    // folder is <root>/none.
    const QString dir = root + QLatin1Char('/') + (info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name())
                                          : QStringLiteral("none"));
    QDir().mkpath(dir);
    return dir;
}

void CopyFolder(const QString& from, const QString& into, const QString& base) {
    QStringList files;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    std::sort(files.begin(), files.end());
    const QString out = OutFolder() + QLatin1Char('/') + into;
    for (const QString& f : files) {
        // The marker of the claimed base name holds the process id.
        if (f.endsWith(QLatin1String(".claim"))) continue;
        QString rel = QDir(from).relativeFilePath(f);
        // An empty base must skip this, because QString::replace with an empty search text inserts
        // the new text around every character. With base "ab12", "ab12.lst" becomes "WORK.lst".
        if (!base.isEmpty()) rel.replace(base, QStringLiteral("WORK"));
        const QString target = out + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(f, target)) << f.toStdString();
    }
}

void CopyFile(const QString& from, const QString& name) {
    const QString target = OutFolder() + QLatin1Char('/') + name;
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(from, target)) << from.toStdString();
}

void WriteLines(const QStringList& lines, const QString& name) {
    QFile f(OutFolder() + QLatin1Char('/') + name);
    // A failed open leaves only this function; the caller carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : lines) f.write(l.toUtf8() + '\n');
}

bool WritePdfText(const QString& pdf, const QString& name) {
    if (!QFileInfo::exists(pdf)) {
        WriteLines({QStringLiteral("(no report printed)")}, name);
        return false;
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, OutFolder() + QLatin1Char('/') + name});
    // Waits at most 120000 ms, two minutes. A tool that could not be started, timed out, crashed
    // or returned a nonzero code gives false.
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray CaptureBinDir(const QString& realBin) {
    const QString dir = kvtest::TempRoot() + QStringLiteral("/capture-bin");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QStringList section{QStringLiteral("KV6mat"), QStringLiteral("KV6matw"), QStringLiteral("KVW2mat")};
    // Fixed now and written into each script, as the started script cannot ask gtest which case is
    // running.
    const QString handoff = OutFolder() + QStringLiteral("/handoff");
    for (const QFileInfo& fi : QDir(realBin).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString target = dir + QLatin1Char('/') + fi.fileName();
        // Other programs are plain links. A section program gets a script that numbers its start
        // by the .import files already there: with two present, KV6mat started with "/A=1" records
        // 003-KV6mat-A=1.import. The final exec hands over the unchanged arguments and lets the
        // caller see the real program's exit code.
        if (!section.contains(fi.fileName())) {
            QFile::link(fi.absoluteFilePath(), target);
            continue;
        }
        // The Import section of the registry file (header lines left out),
        // then the file its "Export" value names, then the real program.
        // (Built by concatenation: the script's own printf formats hold "%".)
        const QString script = QStringLiteral("#!/bin/sh\nout='") + handoff + QStringLiteral("'\n") +
                               QStringLiteral(
                                   "mkdir -p \"$out\"\n"
                                   "n=$(ls \"$out\" | grep -c '\\.import$')\n"
                                   "id=$(printf '%03d-") +
                               fi.fileName() +
                               QStringLiteral(
                                   "-%s' $((n + 1)) \"$(printf '%s' \"$1\" | tr -cd 'A-Za-z0-9=')\")\n"
                                   "sed -n '/\\\\Import\\]$/,/^\\[/p' \"$KV_REGISTRY\" | grep -v '^\\[' > \"$out/$id.import\"\n"
                                   "exp=$(sed -n 's/^\"Export\"=\"\\(.*\\)\"$/\\1/p' \"$out/$id.import\")\n"
                                   "if [ -n \"$exp\" ] && [ -f \"$exp\" ]; then cp \"$exp\" \"$out/$id.export\"; fi\n"
                                   "exec '") +
                               fi.absoluteFilePath() + QStringLiteral("' \"$@\"\n");
        QFile f(target);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << target.toStdString();
        f.write(script.toUtf8());
        f.close();
        // Without the execute bit the script could not be started as a program.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir.toUtf8();
}

} // namespace kvcompare
