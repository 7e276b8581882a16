#include "platform/IniFile.h"

#include "platform/FileSet.h"
#include "platform/Text.h"

#include <QFile>

namespace kv {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[name]" line; false for any other line.
bool HeaderName(const QString& line, QString& name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const int close = static_cast<int>(t.indexOf(QLatin1Char(']')));
    if (close < 0) return false;
    name = t.mid(1, close - 1).trimmed();
    return true;
}

// The key and value of a "key=value" line; false for comments and lines
// without "=".
bool KeyLine(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return false;
    const int eq = static_cast<int>(t.indexOf(QLatin1Char('=')));
    if (eq <= 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    // A value in double quotes is read without them.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return !key.isEmpty();
}

QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : fFileName(fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return;
    fLoaded = true;
    fLines = FromAnsi(bytes).split(QLatin1Char('\n'));
    for (QString& line : fLines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The break after the last line makes no line of its own.
    if (!fLines.isEmpty() && fLines.constLast().isEmpty()) fLines.removeLast();
}

int TIniFile::FindSection(const QString& section) const {
    QString name;
    for (int i = 0; i < fLines.size(); ++i)
        if (HeaderName(fLines[i], name) && SameName(name, section)) return i;
    return -1;
}

int TIniFile::SectionEnd(int header) const {
    QString name;
    int i = header + 1;
    while (i < fLines.size() && !HeaderName(fLines[i], name)) ++i;
    return i;
}

int TIniFile::FindKey(int header, const QString& key) const {
    if (header < 0) return -1;
    const int end = SectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i)
        if (KeyLine(fLines[i], k, v) && SameName(k, key)) return i;
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const int at = FindKey(FindSection(section), key);
    if (at < 0) return def;
    QString k, v;
    KeyLine(fLines[at], k, v);
    return v;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return FindKey(FindSection(section), key) >= 0;
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const int header = FindSection(section);
    if (header < 0) return keys;
    const int end = SectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i)
        if (KeyLine(fLines[i], k, v)) keys << k;
    return keys;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = OneLine(key.trimmed()) + QLatin1Char('=') + OneLine(value);
    int header = FindSection(section);
    if (header < 0) {
        fLines << QLatin1Char('[') + OneLine(section.trimmed()) + QLatin1Char(']');
        fLines << line;
        return;
    }
    const int at = FindKey(header, key);
    if (at >= 0) {
        fLines[at] = line;
        return;
    }
    // After the section's last line that is not blank, so that the blank
    // lines before the next section stay where they are.
    int insert = SectionEnd(header);
    while (insert > header + 1 && fLines[insert - 1].trimmed().isEmpty()) --insert;
    fLines.insert(insert, line);
}

void TIniFile::EraseSection(const QString& section) {
    for (int header = FindSection(section); header >= 0; header = FindSection(section))
        fLines.erase(fLines.begin() + header, fLines.begin() + SectionEnd(header));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    const int at = FindKey(FindSection(section), key);
    if (at >= 0) fLines.removeAt(at);
}

bool TIniFile::UpdateFile() {
    // A file that is there but could not be read is never replaced by the
    // few lines this object holds: the other sections would be lost.
    if (!fLoaded && QFile::exists(fFileName)) return false;
    QByteArray bytes;
    for (const QString& line : fLines) bytes += ToAnsi(line) + "\r\n";
    const TIOResult done = ReplaceFilesTogether({fFileName}, [&bytes](int, const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const bool written = file.write(bytes) == bytes.size();
        file.close();
        return written && file.error() == QFileDevice::NoError;
    });
    if (done) fLoaded = true;
    return done.Ok();
}

} // namespace kv
