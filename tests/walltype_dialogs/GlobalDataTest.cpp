// KVW2's building data dialog: the report information in W59 and its
// designer defaults, the legal minimums of the seismic and snow data, the
// values entered per floor through the exchange table, a refusal that
// leaves the model as it was, the change count, and the comment editor.
#include "walltype/dialogs/GlobalData.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "support/TestEnv.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// The key holding "Saved", the count that passes between the comment editor and the dialog. The
// last dialog case sets it beforehand and reads it back after BtnEditClick.
const QString kSavedKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup");

// Three floors 1F, 2F, RF (two storeys) in a work folder of the case's own.
class WallGlobalDataTest : public ::testing::Test {
protected:
    // The model tables and work paths are globals that outlive a case, so all of them are set
    // again here. strWorkBase must point into the temporary folder before anything touches W59.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        ResetModelTables(0);
        // Two storeys need three floor entries, 0 to 2, because the roof is a floor without a
        // storey above it.
        JikuKaiNum[2] = 2;
        for (int f = 0; f < 3; ++f) {
            JikuKaiName[kFloorNameBase + f] = QStringList{"1F", "2F", "RF"}[f];
            // Kind 1 is 一般階, the kind from which the stepping in PagesControlsAndFloorKinds
            // starts.
            KaiKind[f][kKaiKindFloor] = 1;
        }
        strWorkBase = fDir.filePath(QStringLiteral("KVE1"));
        strCommentFile = strWorkBase + QStringLiteral("_0.txt");
        // False means the document has no W59 yet, and ReadProfile then falls back on the
        // defaults. A case that wants the file read back sets this to true itself.
        bProfile = false;
        nCommentValid = 0;
    }
    // The form is filled from the globals as they are at this moment, so a case must change the
    // model before calling this and the form fields after it.
    static TGlobalDataForm Loaded() {
        TGlobalDataForm f;
        f.SetData();
        return f;
    }
    // Gives an empty array if the file cannot be opened, so a missing W59 shows up as a wrong
    // size.
    static QByteArray W59() {
        QFile f(WorkFileName(kv::kProfileFile));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir fDir;
    kv::TBoxAnswerer Boxes;
};

TEST_F(WallGlobalDataTest, ReportInformationRoundTripsInW59) {
    kv::TProfile p;
    p.InitProfile();
    EXPECT_EQ(p.strKiso, "直接基礎");
    EXPECT_TRUE(p.strKozoX.isEmpty()); // this edition stores no structure forms
    int i = 0;
    // Every text gets its own number, so two swapped slots cannot go unnoticed. The field at index
    // 21, for example, must come back as 欄21.
    for (QString* s : p.TextFields()) *s = QStringLiteral("欄%1").arg(i++);
    p.fMenseki1 = 123.5f;
    p.fTakasa2 = 10.5f;
    p.nShubetsu = 1;
    p.nZochiku = 2;
    p.nSpanX = 3;
    p.fSpanY = 6.4f;
    bProfile = true;
    ASSERT_TRUE(p.WriteProfile(ProfileSite()));
    QByteArray bytes = W59();
    ASSERT_EQ(bytes.size(), 1174);
    // The version is a little-endian 32-bit number at byte 1150, which leaves 20 bytes after it in
    // the 1174-byte record.
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 1150), 2);
    kv::TProfile read;
    read.ReadProfile(ProfileSite());
    EXPECT_TRUE(Boxes.Boxes().empty());
    // Writing the read profile out again and comparing all the bytes also covers the fields that
    // are not checked by name, such as fMenseki1 and nZochiku.
    EXPECT_EQ(read.ToBytes(), bytes);
    EXPECT_EQ(read.strFuzoku, "欄21");
    EXPECT_EQ(read.nSpanX, 3);

    // Version 1: the qualifications, machine and OS slots held other texts.
    qToLittleEndian<int32_t>(1, bytes.data() + 1150);
    // Only the version number in the copy in memory was changed. The four slots must be dropped
    // because of the version alone, while the title and the span count, which kept their places,
    // are still taken.
    kv::TProfile v1;
    ASSERT_TRUE(v1.FromBytes(bytes));
    for (const QString* s : {&v1.strRegist2, &v1.strRegist3, &v1.strMachine, &v1.strOS})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(v1.strTitle, "欄0");
    EXPECT_EQ(v1.nSpanX, 3);

    // A short W59 keeps what was read and says so.
    QFile f(WorkFileName(kv::kProfileFile));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // That is 160 bytes: three whole slots of 51 bytes with 欄0 to 欄2, and 7 bytes of the fourth.
    // strRegist2 is the last text that arrives complete.
    f.write(bytes.left(3 * 51 + 7));
    f.close();
    kv::TProfile cut;
    cut.ReadProfile(ProfileSite());
    EXPECT_EQ(Boxes.LastText(),
              "「構造計算書の情報」読込み時にエラーが発生しました。一部のデータが失われます。");
    EXPECT_EQ(cut.strRegist2, "欄2");
    EXPECT_TRUE(cut.strMachine.isEmpty());
}

TEST_F(WallGlobalDataTest, DesignerDefaultsComeFromKVW2sKey) {
    TGlobalDataDlg dlg;
    dlg.SetProfile();
    dlg.EditCompany2->setText(QStringLiteral("構造設計室"));
    dlg.EditOS->setText(QStringLiteral("Linux"));
    // Stores the entered fields as defaults in the registry, not in the document. The second
    // dialog can therefore only get them through ProfileDefaultsKey().
    dlg.LabelDefaultClick();
    EXPECT_EQ(kv::ReadRegString(ProfileDefaultsKey(), "Company2", ""), "構造設計室");
    EXPECT_FALSE(
        kv::TRegistry().OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup")));
    // Without a W59 of the document the defaults fill the fields, the owner
    // taking the office.
    TGlobalDataDlg next;
    // ReadProfile fills the profile and SetProfile puts it into the controls, so they must run in
    // this order. bProfile is still false from SetUp, which leads to the defaults.
    next.ReadProfile();
    next.SetProfile();
    EXPECT_EQ(next.EditOwner->text(), "構造設計室");
    EXPECT_EQ(next.EditOS->text(), "Linux");
    EXPECT_EQ(next.CboKiso->currentText(), "直接基礎");
}

TEST_F(WallGlobalDataTest, SeismicAndSnowDataKeepTheirLegalMinimums) {
    struct Case {
        // A pointer to member lets each row name the one form field it changes. All other fields
        // keep their loaded values.
        QString TGlobalDataForm::*edit;
        const char* text;
        const char* refusal; // empty: passes
        int item;            // GlobalOpt item when it passes
        int16_t stored;
    };
    // The zone factor is stored in thousandths (0.7 gives 700) and the snow values in hundredths.
    // Too low a zone or shear factor is refused, but a low snow value is raised without a message:
    // 0.5 would be 50 and becomes 70, 0.2 would be 20 and becomes 35, while 1.2 stays 120.
    const Case cases[] = {
        {&TGlobalDataForm::Edit7, "0.69", "地域係数を法令の値(0.7)より小さくすることはできません", 0, 0},
        {&TGlobalDataForm::Edit7, "35", "", 7, 800}, // 30 or more keeps the old value
        {&TGlobalDataForm::Edit7, "0.7", "", 7, 700},
        {&TGlobalDataForm::Edit10, "0.19", "標準層せん断力係数を法令の値(0.2)より小さくすることはできません",
         0, 0},
        {&TGlobalDataForm::EditSnow3, "0.5", "", 23, 70},
        {&TGlobalDataForm::EditSnow4, "0.2", "", 24, 35},
        {&TGlobalDataForm::EditSnow3, "1.2", "", 23, 120},
        {&TGlobalDataForm::Edit0, "-300", "", 0, -300},
        {&TGlobalDataForm::EditBeta5, "-1", "正の実数値を入力して下さい", 0, 0},
    };
    for (const Case& c : cases) {
        // Set afresh for each row because the row with 0.7 stores 700. The 800 is also the old
        // value that the row with "35" expects to find kept.
        GlobalOpt[kOptZoneFactor] = 800;
        TGlobalDataForm f = Loaded();
        f.*c.edit = QString::fromLatin1(c.text);
        Boxes.Clear();
        const TGlobalOk r = f.Ok();
        if (*c.refusal) {
            EXPECT_EQ(r, TGlobalOk::Stay) << c.text;
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.refusal)) << c.text;
            EXPECT_EQ(GlobalOpt[kOptZoneFactor], 800) << c.text;
        } else {
            EXPECT_NE(r, TGlobalOk::Stay) << c.text << " " << Boxes.LastText().toStdString();
            EXPECT_EQ(GlobalOpt[static_cast<std::size_t>(c.item)], c.stored) << c.text;
        }
    }
    // Directly entered periods must both be given.
    TGlobalDataForm f = Loaded();
    // With Koyu at 1 the periods are typed in directly. A zero counts as not entered, so 0.3 in
    // one direction alone is refused.
    f.Koyu = 1;
    f.Edit4 = "0.3";
    f.Edit5 = "0";
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "固有周期の値を直接入力してください");
}

TEST_F(WallGlobalDataTest, SnowUnitWeightIsCheckedOnlyWhereSnowLies) {
    struct Case {
        int snow;
        const char* depth;
        bool passes;
    };
    // The weight 15 is below 20 in every row. It is refused only if a snow setting is chosen and
    // the depth is not 0, so the first row passes for lack of the setting and the second for lack
    // of depth.
    for (const Case& c :
         {Case{0, "30", true}, Case{1, "0", true}, Case{1, "30", false}, Case{2, "1", false}}) {
        TGlobalDataForm f = Loaded();
        f.Snow = c.snow;
        f.EditSnow1 = "15";
        f.EditSnow2 = QString::fromLatin1(c.depth);
        EXPECT_EQ(f.Ok() != TGlobalOk::Stay, c.passes) << c.snow << " " << c.depth;
        if (!c.passes) {
            EXPECT_EQ(Boxes.LastText(), "雪の単位重量を法令の値(20)より小さくすることはできません");
        }
        // Where the check does not apply, 15 is stored as typed; a refusal leaves the earlier 20.
        EXPECT_EQ(SnowOpt[kSnowUnitWeight] == 15, c.passes);
        // SnowOpt lives on between the rows. Without this the 15 stored by a passing row would
        // still be there in the next refused row and fail its comparison.
        SnowOpt[kSnowUnitWeight] = 20;
    }
}

TEST_F(WallGlobalDataTest, ProjectNameFitsTheCover) {
    TGlobalDataForm f = Loaded();
    // 41 single-byte characters are one byte over the limit of 40.
    f.Profile.strTitle = QString(41, QLatin1Char('A'));
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "「工事名称」の文字列が長すぎます");
    EXPECT_FALSE(QFile::exists(WorkFileName(kv::kProfileFile)));
    // Full-width characters count two bytes each, as the file holds them.
    f.Profile.strTitle = QString(21, QChar(0x5EFA));
    // 21 characters of two bytes make 42 bytes and are refused, while 20 make exactly 40 and pass
    // below. A limit counted in characters would let both through.
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    const QString full = QString(20, QChar(0x5EFA));
    for (const QString& title : {QString(40, QLatin1Char('A')), full}) {
        f.Profile.strTitle = title;
        EXPECT_EQ(f.Ok(), TGlobalOk::Ok) << title.toStdString();
        // Makes ReadProfile take the title from the W59 just written and not from the defaults.
        bProfile = true;
        kv::TProfile read;
        read.ReadProfile(ProfileSite());
        EXPECT_EQ(read.strTitle, title);
    }
}

TEST_F(WallGlobalDataTest, RefusalLeavesTheModelAsItWas) {
    // Valid areas, forces and height ratios are entered first, because the form below chooses
    // direct input for all three. Without them a missing value could be reported in place of the
    // refusal under test.
    for (int f = 1; f <= 2; ++f) SetKaiStoryValue(f, kFloorAreaCell, 50.0f * f);
    for (int k = 0; k < 2; ++k)
        for (int d = 0; d < 2; ++d) {
            SetKaiStoryValue(k, 2 + d, 300.0f + k);
            SetKaiStoryValue(k, 4 + d, 0.6f);
        }
    // These are copies of the whole tables, taken once before the loop. Anything stored by one
    // variant would also fail the later ones.
    const auto global = GlobalOpt;
    const auto load = KaiLoad;
    const auto load2 = KaiLoad2;
    const auto kinds = KaiKind;
    const auto snow = SnowOpt;
    const auto beta = BetaOpt;
    const char* refusals[] = {"「工事名称」の文字列が長すぎます",
                              "雪の単位重量を法令の値(20)より小さくすることはできません",
                              "反曲点高比は1.0以下にしてください"};
    // Each round makes valid changes in several tables and then adds a single error. The errors
    // belong to different parts of the form, so values stored before all checks were done would
    // show up in one of the comparisons.
    for (int variant = 0; variant < 3; ++variant) {
        TGlobalDataForm f = Loaded();
        f.Edit0 = "1200";
        f.Area = 1;
        f.Method = 2;
        f.Y0 = 1;
        f.KindTexts[0] = "塔屋階";
        f.Base = 2;
        f.EditBeta5 = "500";
        if (variant == 0) f.Profile.strTitle = QString(41, QLatin1Char('A'));
        if (variant == 1) {
            f.Snow = 1;
            f.EditSnow1 = "10";
            f.EditSnow2 = "30";
        }
        // The ratio 1.2 goes into the exchange table, not the form, and loading a form does not
        // clear it. This variant has to be the last, or its error would carry over into the
        // others.
        if (variant == 2) SetKaiStoryValue(1, 5, 1.2f);
        EXPECT_EQ(f.Ok(), TGlobalOk::Stay) << variant;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(refusals[variant]));
        EXPECT_EQ(GlobalOpt, global) << variant;
        EXPECT_EQ(KaiLoad, load) << variant;
        EXPECT_EQ(KaiLoad2, load2) << variant;
        EXPECT_EQ(KaiKind, kinds) << variant;
        EXPECT_EQ(SnowOpt, snow) << variant;
        EXPECT_EQ(BetaOpt, beta) << variant;
        EXPECT_FALSE(QFile::exists(WorkFileName(kv::kProfileFile)));
    }
}

TEST_F(WallGlobalDataTest, EnteredValuesComeFromTheirOwnCells) {
    // Qi X and Y (kN), the floor areas (m2) and the height ratios.
    for (int k = 0; k <= 2; ++k) {
        // Cells 0 and 1 hold Ci for X and Y, 2 and 3 the storey forces, 4 and 5 the height ratios.
        // Ci is filled in although method 2 does not use it, so that the zero expected below
        // proves it was left out.
        SetKaiStoryValue(k, 0, 0.25f);
        SetKaiStoryValue(k, 1, 0.3f);
        SetKaiStoryValue(k, 2, 410.5f + k);
        SetKaiStoryValue(k, 3, 380.25f + k);
        SetKaiStoryValue(k, 4, 0.55f);
        SetKaiStoryValue(k, 5, 0.45f);
        SetKaiStoryValue(k, kFloorAreaCell, 120.5f + k);
    }
    TGlobalDataForm f = Loaded();
    f.Method = 2;
    f.Area = 1;
    f.Y0 = 1;
    ASSERT_EQ(f.Ok(), TGlobalOk::Ok) << Boxes.LastText().toStdString();
    EXPECT_EQ(GlobalOpt[kOptSeismicForce], 2);
    EXPECT_EQ(GlobalOpt[kOptFloorArea], 1);
    EXPECT_EQ(GlobalOpt[kOptInflection], 1);
    for (int k = 0; k < 2; ++k) {
        // Storey 0 has 410.5 for X, giving 4105, and 380.25 for Y, giving 3802.5 and so 3803. Each
        // storey up adds 1 kN, which is 10 here.
        EXPECT_EQ(KaiLoad2[k][0], 4105 + 10 * k); // kN x 10, rounded
        EXPECT_EQ(KaiLoad2[k][1], 3803 + 10 * k);
        // Height ratios are stored in thousandths, so 0.55 becomes 550.
        EXPECT_EQ(KaiLoad[k][kLoadY0X], 550);
        EXPECT_EQ(KaiLoad[k][kLoadY0Y], 450);
        EXPECT_EQ(KaiLoad[k][kLoadCiX], 0); // Ci only with its method
    }
    EXPECT_EQ(KaiLoad2[0][2], 0); // floor 0 has no area of its own
    // Areas are stored in hundredths: floor 1 has 121.5, giving 12150, and floor 2 has 122.5,
    // giving 12250.
    EXPECT_EQ(KaiLoad2[1][2], 12150);
    EXPECT_EQ(KaiLoad2[2][2], 12250);

    // A missing value of the chosen table is asked for.
    SetKaiStoryValue(2, kFloorAreaCell, 0.0f);
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "床面積を直接入力してください");
    // The area is put back before the next value is cleared, so that only the storey force is
    // missing and its own message appears.
    SetKaiStoryValue(2, kFloorAreaCell, 10.0f);
    SetKaiStoryValue(1, 3, 0.0f);
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "層せん断力を直接入力してください");
    // Method 1 reads the Ci cells. The force still missing in cell 3 of storey 1 no longer
    // matters, and the cleared Ci for Y of storey 0 is what gets reported.
    f.Method = 1;
    SetKaiStoryValue(0, 1, 0.0f);
    EXPECT_EQ(f.Ok(), TGlobalOk::Stay);
    EXPECT_EQ(Boxes.LastText(), "層せん断力係数を直接入力してください");
}

TEST_F(WallGlobalDataTest, OnlyTheReportInformationChangedCounts) {
    // Brings a dialog to the state it has when the user sees it. The profile has to be read before
    // it is shown, and both must happen before OK compares anything.
    auto opened = [](TGlobalDataDlg& dlg) {
        dlg.SetData();
        dlg.ReadProfile();
        dlg.SetProfile();
    };
    TGlobalDataDlg first;
    opened(first);
    // Accepted although nothing was edited, because the document has no W59 yet and this OK
    // creates it.
    first.BtnOkClick(); // no W59 yet
    EXPECT_EQ(first.result(), QDialog::Accepted);
    // From here on the profile is read from that file, so an untouched dialog finds no difference
    // and ends as Rejected.
    bProfile = true;
    TGlobalDataDlg same;
    opened(same);
    same.BtnOkClick();
    EXPECT_EQ(same.result(), QDialog::Rejected);
    EXPECT_EQ(same.ModifiedGlobal, 0);
    TGlobalDataDlg edited;
    opened(edited);
    edited.EditBasho->setText(QStringLiteral("東京都"));
    edited.BtnOkClick();
    EXPECT_EQ(edited.result(), QDialog::Accepted);
    // A change of the document that no calculated value depends on.
    EXPECT_EQ(edited.ModifiedGlobal, 0);
    EXPECT_EQ(edited.ModifiedReport, 1);
    kv::TProfile read;
    read.ReadProfile(ProfileSite());
    EXPECT_EQ(read.strBasho, "東京都");
}

TEST_F(WallGlobalDataTest, PagesControlsAndFloorKinds) {
    TGlobalDataDlg dlg;
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "建物の基本情報");
    ASSERT_EQ(dlg.PageControl1->count(), 8);
    ASSERT_EQ(dlg.TreeView1->topLevelItemCount(), 2);
    QTreeWidgetItem* report = dlg.TreeView1->topLevelItem(1);
    EXPECT_EQ(report->text(0), "構造計算書の情報");
    dlg.TreeView1->setCurrentItem(report->child(3));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "コメントの入力");
    // The parent entry has no page of its own, so the page last shown stays in place.
    dlg.TreeView1->setCurrentItem(report);
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "コメントの入力");

    EXPECT_TRUE(dlg.Edit7->isEnabled());
    EXPECT_FALSE(dlg.LabelInpCi->isEnabled());
    // click() is used because setChecked() would not emit the clicked signal. Method 2 takes the
    // forces directly, so the zone factor is locked and the link to the table is opened.
    dlg.RadMethod[2]->click();
    EXPECT_FALSE(dlg.Edit7->isEnabled());
    EXPECT_TRUE(dlg.LabelInpCi->isEnabled());
    EXPECT_FALSE(dlg.LabelArea->isEnabled());
    dlg.RadArea[1]->click();
    EXPECT_TRUE(dlg.LabelArea->isEnabled());
    EXPECT_FALSE(dlg.EditBeta5->isEnabled());
    // Index 2 is the mat foundation (べた基礎), the choice that needs EditBeta5.
    dlg.CboBase->setCurrentIndex(2);
    EXPECT_TRUE(dlg.EditBeta5->isEnabled());
    EXPECT_FALSE(dlg.EditSnow1->isEnabled());

    // The storeys from the top; the kinds step round, an unknown text stops.
    ASSERT_EQ(dlg.LvKai1->topLevelItemCount(), 2);
    // The list runs from the top down, so row 0 is storey 1 and row 1 is storey 0. The KaiKind
    // checks at the end use the storey numbers.
    QTreeWidgetItem* top = dlg.LvKai1->topLevelItem(0);
    QTreeWidgetItem* low = dlg.LvKai1->topLevelItem(1);
    EXPECT_EQ(top->text(0), "2F");
    EXPECT_FALSE(dlg.LabelSelKai1->isEnabled());
    top->setSelected(true);
    EXPECT_TRUE(dlg.LabelSelKai1->isEnabled());
    // The kinds run 0 地下階, 1 一般階, 2 塔屋階 and back to 0. Starting from 1, four steps give 2, 0, 1
    // and 2.
    for (const char* expected : {"塔屋階", "地下階", "一般階", "塔屋階"}) {
        dlg.LabelSelKai1Click();
        EXPECT_EQ(top->text(1), QString::fromUtf8(expected));
    }
    top->setSelected(false);
    low->setSelected(true);
    low->setText(1, QStringLiteral("?"));
    dlg.LabelSelKai1Click();
    EXPECT_EQ(low->text(1), "?");
    // OK takes the kinds from the text of the list, so setting the text is enough to choose one.
    low->setText(1, QStringLiteral("地下階"));
    // Direct input is switched off again because this case enters no forces or areas, and OK would
    // ask for them.
    dlg.RadMethod[0]->click();
    dlg.RadArea[0]->click();
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << Boxes.LastText().toStdString();
    EXPECT_EQ(KaiKind[1][kKaiKindFloor], 2);
    EXPECT_EQ(KaiKind[0][kKaiKindFloor], 0);
}

TEST_F(WallGlobalDataTest, TableEditorOpensOnTheChosenCells) {
    SetKaiStoryValue(0, 2, 512.5f);
    SetKaiStoryValue(0, 3, 498.0f);
    SetKaiStoryValue(1, 2, 300.0f);
    SetKaiStoryValue(1, 3, 310.0f);
    SetKaiStoryValue(2, kFloorAreaCell, 88.25f);
    TGlobalDataDlg dlg;
    dlg.SetData();
    QStringList seen;
    // ExecDialog replaces the modal run of the table editor. The function plays the user: it notes
    // which table opened, edits a cell, presses OK and returns the result. The cast to a reference
    // throws if another kind of dialog is opened.
    dlg.ExecDialog = [&](QDialog& sub) {
        auto& table = dynamic_cast<TAllKaiDlg&>(sub);
        seen << QString::number(table.nStat) + ":" + table.StringGrid1->item(1, 1)->text();
        // Row 2 is storey 0 and column 2 the Y direction, so this replaces the 498 in cell 3 with
        // 450. The X value beside it must stay 512.5.
        if (table.nStat == 18) table.StringGrid1->item(2, 2)->setText(QStringLiteral("450"));
        table.BtnOkClick();
        return table.result();
    };
    dlg.RadMethod[2]->click();
    dlg.LabelInpCiClick();
    dlg.LabelAreaClick();
    dlg.LabelY0Click();
    // Table 18 lists storeys from the top (row 2 is storey 0), table 5
    // floors N..1.
    ASSERT_EQ(seen.size(), 3);
    // The first data row is the top storey, so the X force of storey 1 is expected here and not
    // the 512.5 of storey 0.
    EXPECT_EQ(seen[0], "18:300");
    EXPECT_EQ(seen[1], "5:88.25");
    EXPECT_EQ(seen[2].left(3), "19:");
    EXPECT_EQ(KaiStoryValue(0, 3), 450.0f);
    EXPECT_EQ(KaiStoryValue(0, 2), 512.5f);
}

// Looks for an executable KVCom under KV_TEST_BIN first and then beside the test program. An empty
// result means neither has it, and the caller must check for that.
QString CommentEditorFolder() {
    for (const QString& base :
         {qEnvironmentVariable("KV_TEST_BIN"), QCoreApplication::applicationDirPath()}) {
        // An unset variable would otherwise turn into the absolute path /kvcom.
        if (base.isEmpty()) continue;
        const QString folder = base + QStringLiteral("/kvcom");
        if (QFileInfo(folder + QStringLiteral("/KVCom")).isExecutable()) return folder;
    }
    return QString();
}

TEST_F(WallGlobalDataTest, CommentEditorAndItsSavedCount) {
    {
        const QString empty = fDir.filePath(QStringLiteral("no-editor"));
        QDir().mkpath(empty);
        kvtest::TEnvSetting bin("KV_BIN_DIR", empty.toUtf8());
        // A count of 7 that survives shows that "Saved" is not reset when the editor cannot be
        // found.
        ASSERT_TRUE(kv::WriteRegInt(kSavedKey, "Saved", 7));
        TGlobalDataDlg dlg;
        dlg.BtnEditClick();
        EXPECT_EQ(Boxes.LastText(), "KVCom.exe が見つかりません");
        EXPECT_EQ(kv::ReadRegInt(kSavedKey, "Saved", 0), 7);
        EXPECT_EQ(dlg.ModifiedComment, 0);
    }
    const QString folder = CommentEditorFolder();
    ASSERT_FALSE(folder.isEmpty()) << "the stand-in editor is not built";
    kvtest::TEnvSetting bin("KV_BIN_DIR", folder.toUtf8());
    const QString argsFile = fDir.filePath(QStringLiteral("kvcom-args.txt"));
    kvtest::TEnvSetting args("KV_TEST_KVCOM_ARGS", argsFile.toUtf8());
    // The spaces and quotation marks would split or change the path if it went through a command
    // line without proper quoting. The arguments file must hold exactly this path and one line
    // end.
    strCommentFile = fDir.filePath(QStringLiteral("my \"notes\"/KVE 1_0.txt"));
    TGlobalDataDlg dlg;
    {
        // The editor saved nothing: Saved was set to 0 before it ran.
        kvtest::TEnvSetting saves("KV_TEST_KVCOM_SAVES", "0");
        Boxes.Clear();
        dlg.BtnEditClick();
        EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
        // The default of -1 tells a stored 0 from a value that is missing.
        EXPECT_EQ(kv::ReadRegInt(kSavedKey, "Saved", -1), 0);
        EXPECT_EQ(dlg.ModifiedComment, 0);
        EXPECT_EQ(nCommentValid, 0);
    }
    QFile f(argsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), strCommentFile + QStringLiteral("\n"));
    {
        kvtest::TEnvSetting saves("KV_TEST_KVCOM_SAVES", "2");
        dlg.BtnEditClick();
        // Two saves in one run of the editor still count as one change.
        EXPECT_EQ(dlg.ModifiedComment, 1);
        EXPECT_EQ(nCommentValid, 1);
        EXPECT_TRUE(dlg.isEnabled());
    }
    // A saved comment alone makes OK a change.
    bProfile = true;
    dlg.SetData();
    dlg.ReadProfile();
    dlg.SetProfile();
    // This dialog still carries the comment change from above. Its OK writes W59, so that the next
    // dialog starts with nothing to store.
    dlg.BtnOkClick(); // W59 written now
    TGlobalDataDlg again;
    again.SetData();
    again.ReadProfile();
    again.SetProfile();
    again.BtnOkClick();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    // Set by hand on the dialog that was just rejected, so the comment is the only thing that can
    // turn the second OK into Accepted.
    again.ModifiedComment = 1;
    again.BtnOkClick();
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

} // namespace

// The captions of the storey count, wall and foundation settings.
TEST_F(WallGlobalDataTest, Captions) {
    TGlobalDataDlg dlg;
    // Collects the entries in index order. The order matters as much as the wording, since other
    // code selects entries by index, as with CboBase index 2 above.
    const auto items = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(dlg.CboKaisu), (QStringList{"データの階数による", "2 階建ての建物とみなす", "3 階建ての建物とみなす",
                                                "4 階建ての建物とみなす", "5 階建ての建物とみなす"}));
    EXPECT_EQ(dlg.ChkWall->text(), "下階に接続する耐力壁がない壁は非耐力壁とする");
    EXPECT_EQ(items(dlg.CboBase), (QStringList{"行わない", "連続基礎として計算する", "べた基礎として計算する"}));
    EXPECT_EQ(items(dlg.CboBeta1),
              (QStringList{"建物全体の平均接地圧の値を用いる", "梁両端の耐力壁の接地圧の平均値を用いる"}));
    // This label is looked up by its object name. findChild returns null if the name is not there,
    // so the pointer is checked before its text is read.
    const auto* projection = dlg.findChild<QLabel*>(QStringLiteral("LabelBeta4"));
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->text(), "建物外周部のべた基礎の出の長さ");
}
