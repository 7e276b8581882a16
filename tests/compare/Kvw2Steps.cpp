#include "Kvw2Steps.h"

#include "CompareOut.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "support/TestEnv.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/report/Printing.h"
#include "walltype/report/PrnStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kvcompare {

namespace {

// The suite's program folder beside the dump program (for KV_BIN_DIR).
QByteArray BinDir() { return QFileInfo(QCoreApplication::applicationDirPath() + "/../bin").absoluteFilePath().toUtf8(); }

// Runs the menu command named name (the menu item's object name) as a
// click on it does.
bool Trigger(kvw2::TMainForm& form, const char* name) {
    auto* item = form.findChild<QAction*>(QLatin1String(name));
    if (!item || !item->isEnabled()) return false;
    item->trigger();
    return true;
}

// Ticks every report item that the print format and items dialog shows
// ("印刷書式と項目の設定") and closes it with "完了", as a user does before
// printing the whole report.  False when the dialog did not take the ticks.
bool TickEveryReportItem(kvw2::TMainForm& form) {
    int ticked = 0;
    form.Hooks().ExecDialog = [&ticked](QDialog& d) {
        auto* dlg = dynamic_cast<kvw2::TPrnStyleDlg*>(&d);
        if (!dlg) return 0;
        for (QCheckBox* c : dlg->ChkBox)
            if (c && !c->isHidden()) {
                c->setChecked(true);
                ++ticked;
            }
        dlg->OKBtn->click();
        return dlg->result();
    };
    const bool ran = Trigger(form, "PrintStyle1");
    form.Hooks().ExecDialog = nullptr;
    return ran && ticked > 0 && kvw2::PrnItem[1];
}

// The report printed into pdf through the print command's dialog, as a
// user does it: "PDF ファイル" chosen, the standardized report ticked or
// not, the file named, 印刷 pressed.  True when the file was made.
bool PrintReport(kvw2::TMainForm& form, bool standardized, const QString& pdf) {
    QFile::remove(pdf);
    form.Hooks().ExecDialog = [&](QDialog& d) {
        auto* dlg = dynamic_cast<kvw2::TPrintingDlg*>(&d);
        if (!dlg) return 0;
        dlg->cboPrinters->setCurrentIndex(dlg->cboPrinters->findText(kv::kPdfPrinterName));
        dlg->cboPrintersSelect();
        dlg->ChkPrnStandard->setChecked(standardized);
        dlg->AskPdfFileName = [pdf] { return pdf; };
        dlg->btnPrintClick();
        return dlg->result();
    };
    const bool ran = Trigger(form, "Print1");
    form.Hooks().ExecDialog = nullptr;
    return ran && QFileInfo::exists(pdf);
}

} // namespace

void Kvw2WriteBuilding(const QString& path, const std::function<void()>& build) {
    kv::TBoxAnswerer boxes;
    kvw2::TMainForm form({});
    ASSERT_TRUE(form.Started());
    build();
    kvw2::UpdateFloor();
    ASSERT_TRUE(form.DocumentSide().WriteDocument(path)) << boxes.LastText().toStdString();
}

void Kvw2RunAndDump(const QString& path) {
    kv::TBoxAnswerer boxes;
    const kvtest::TEnvSetting bin("KV_BIN_DIR", CaptureBinDir(QString::fromUtf8(BinDir())));
    kvw2::TMainForm form({path});
    ASSERT_TRUE(form.Started());
    form.show();
    for (int i = 0; i < 20 && !form.State().bInitialized; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(form.Documents().CurPath, path) << boxes.LastText().toStdString();
    kvw2::bMergeMsg = false;
    EXPECT_TRUE(Trigger(form, "Calc1"));
    QStringList lines;
    for (int i = 0; i < form.Widgets().LvMessage->topLevelItemCount(); ++i)
        lines << form.Widgets().LvMessage->topLevelItem(i)->text(0);
    WriteLines(lines, QStringLiteral("messages.txt"));
    EXPECT_TRUE(Trigger(form, "Save1"));
    // The whole report: every item ticked after the save, so that the saved
    // document holds the building's own ticks.
    const QString pdf = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    const QString standard = kvtest::TempRoot() + QStringLiteral("/report-standard.pdf");
    EXPECT_TRUE(TickEveryReportItem(form)) << boxes.LastText().toStdString();
    EXPECT_TRUE(PrintReport(form, false, pdf)) << boxes.LastText().toStdString();
    EXPECT_TRUE(PrintReport(form, true, standard)) << boxes.LastText().toStdString();
    kvw2::bStdReport = false;
    QStringList shown;
    for (const auto& b : boxes.Boxes()) shown << b.text;
    WriteLines(shown, QStringLiteral("boxes.txt"));

    CopyFile(path, QStringLiteral("document.") + QFileInfo(path).suffix());
    WritePdfText(pdf, QStringLiteral("report.txt"));
    WritePdfText(standard, QStringLiteral("report-standard.txt"));
    CopyFolder(kvw2::strWorkDir, QStringLiteral("work"), QFileInfo(kvw2::strWorkBase).fileName());
}

} // namespace kvcompare
