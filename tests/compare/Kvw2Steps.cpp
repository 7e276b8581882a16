#include "Kvw2Steps.h"

#include "CompareOut.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "support/TestEnv.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/ZelEditW1.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kvcompare {

namespace {

// The suite's program folder beside the dump program (for KV_BIN_DIR).
QByteArray BinDir() { return QFileInfo(QCoreApplication::applicationDirPath() + "/../bin").absoluteFilePath().toUtf8(); }

// The report of every ticked item printed into pdf through the report's
// printing dialog, PDF file chosen.
void PrintReport(bool standardized, const QString& pdf) {
    QFile::remove(pdf);
    kvw2::TPrintForm form;
    kvw2::TPrintingDlg dlg(form);
    kvw2::bStdReport = standardized;
    dlg.SetView();
    dlg.ChkPrnStandard->setChecked(standardized);
    dlg.cboPrinters->setCurrentIndex(dlg.cboPrinters->findText(kv::kPdfPrinterName));
    dlg.cboPrintersSelect();
    dlg.AskPdfFileName = [pdf] { return pdf; };
    dlg.OpenTarget = [&](const QString&, const QString& path) -> std::unique_ptr<kv::TPrintTarget> {
        return std::make_unique<kv::TPdfFileTarget>(path, &dlg.PageLayout);
    };
    dlg.btnPrintClick();
    kvw2::bStdReport = false;
}

// Runs the menu command named name (the menu item's object name) as a
// click on it does.
bool Trigger(kvw2::TMainForm& form, const char* name) {
    auto* item = form.findChild<QAction*>(QLatin1String(name));
    if (!item || !item->isEnabled()) return false;
    item->trigger();
    return true;
}

} // namespace

void Kvw2WriteBuilding(const QString& path, const std::function<void()>& build) {
    kv::TBoxAnswerer boxes;
    kvw2::TMainForm form({});
    ASSERT_TRUE(form.Started());
    build();
    form.UpdateFloor();
    ASSERT_TRUE(form.WriteDocument(path)) << boxes.LastText().toStdString();
}

void Kvw2RunAndDump(const QString& path) {
    kv::TBoxAnswerer boxes;
    const kvtest::TEnvSetting bin("KV_BIN_DIR", BinDir());
    kvw2::TMainForm form({path});
    ASSERT_TRUE(form.Started());
    form.show();
    for (int i = 0; i < 20 && !form.bInitialized; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(form.CurPath, path) << boxes.LastText().toStdString();
    kvw2::bMergeMsg = false;
    EXPECT_TRUE(Trigger(form, "Calc1"));
    QStringList lines;
    for (int i = 0; i < form.LvMessage->topLevelItemCount(); ++i) lines << form.LvMessage->topLevelItem(i)->text(0);
    WriteLines(lines, QStringLiteral("messages.txt"));
    QStringList shown;
    for (const auto& b : boxes.Boxes()) shown << b.text;
    WriteLines(shown, QStringLiteral("boxes.txt"));
    EXPECT_TRUE(Trigger(form, "Save1"));
    const QString pdf = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    const QString standard = kvtest::TempRoot() + QStringLiteral("/report-standard.pdf");
    PrintReport(false, pdf);
    PrintReport(true, standard);

    CopyFile(path, QStringLiteral("document.") + QFileInfo(path).suffix());
    // A building without a ticked report item prints nothing.
    WritePdfText(pdf, QStringLiteral("report.txt"));
    WritePdfText(standard, QStringLiteral("report-standard.txt"));
    CopyFolder(kvw2::strWorkDir, QStringLiteral("work"), QFileInfo(kvw2::strWorkBase).fileName());
}

} // namespace kvcompare
