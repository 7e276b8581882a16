// Girder section entries: sizes, bars, stirrups, bracing, SRC cover, joints,
// the counters of an update, and the directly given strengths of W67.
#include "dialogs/DefBeam.h"

#include "DialogFixture.h"
#include "dialogs/InpBeamMu.h"
#include "model/IOResult.h"
#include "model/WorkFiles.h"

#include <QFile>

using namespace kv6;
using kvtest::DialogTest;

namespace {

TDefBeamForm NewGirder(int mat, const QString& name = "G9") {
    TDefBeamForm f;
    f.InitFromModel(0);
    f.EditName = name;
    f.Mat = mat;
    if (mat == 0) f.EditData = "300*600";
    if (mat == 1) {
        f.CboData0 = "400*200*8*13";
        f.ChkSameSize = true;
    }
    if (mat == 2) {
        f.EditData = "400*600";
        f.CboData0 = "500*200*9*16";
        f.ChkSameSize = true;
    }
    return f;
}

// The slot of the last registered entry.
const std::array<int16_t, 45>& LastSlot(const TDefBeamForm& f) {
    return BeamList[static_cast<std::size_t>(TListEditor::EntrySlot(f.TempName.last()))];
}

} // namespace

TEST_F(DialogTest, DefBeamRCBarsAndStirrups) {
    TDefBeamForm f = NewGirder(0);
    f.EditRC[0] = "4";
    f.EditRC[1] = "2";
    f.EditRC[2] = "1"; // bottom first layer: at least 2
    f.EditRC[13] = "300";
    f.EditRC[15] = "";
    ASSERT_TRUE(f.Regist());
    const auto& s = LastSlot(f);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[2], 300);
    EXPECT_EQ(s[3], 600);
    EXPECT_EQ(s[4], -1);
    EXPECT_EQ(s[9], 402);
    EXPECT_EQ(s[10], 200);
    EXPECT_EQ(s[15], 2300);
    EXPECT_EQ(s[16], 2200); // an empty spacing is 200

    struct Case {
        int edit;
        const char* text;
        const char* message;
    };
    const Case refused[] = {
        {13, "301", "スタラップ間隔が法令の値(300)を超えています"},
        {-1, "300x600", "データの書式または入力値に誤りがあります"},
        {12, "40", "値が適用範囲内にありません"}, // 40 legs x 1000 overflows
        {1, "150", "値が適用範囲内にありません"}, // a second layer of 150 bars
        {-2, "25", "鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"},
    };
    for (const Case& c : refused) {
        TDefBeamForm g = NewGirder(0, "G8");
        if (c.edit >= 0) g.EditRC[c.edit] = QString::fromLatin1(c.text);
        if (c.edit == -1) g.EditData = QString::fromLatin1(c.text);
        if (c.edit == -2) g.EditKaburi = QString::fromLatin1(c.text);
        Boxes.Clear();
        EXPECT_FALSE(g.Regist()) << c.text;
        if (c.edit != -1) {
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
        }
        EXPECT_EQ(g.TempName.size(), 1) << c.text;
    }
    EXPECT_EQ(Boxes.LastText(), "鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません");
}

TEST_F(DialogTest, DefBeamSizeTextRefused) {
    TDefBeamForm g = NewGirder(0);
    g.EditData = "300x600";
    EXPECT_FALSE(g.Regist());
    EXPECT_EQ(Boxes.LastText(), "データの書式または入力値に誤りがあります");
    g = NewGirder(1);
    g.CboData0 = "4000*200*8*13"; // 40000 in 0.1 mm does not fit
    EXPECT_FALSE(g.Regist());
    EXPECT_EQ(Boxes.LastText(), "値が適用範囲内にありません");
    g = NewGirder(1);
    g.EditS[0] = "abc";
    EXPECT_FALSE(g.Regist());
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい");
}

TEST_F(DialogTest, DefBeamSteelBracingAndJoints) {
    MatOpt[kMatBracingBySubBeam] = 0;
    TDefBeamForm f = NewGirder(1);
    f.ChkSameSize = true;
    f.EditS[0] = "455";
    f.EditS[1] = "300";
    f.EditS[2] = "1500";
    f.EditS[3] = "2000";
    f.EditS[4] = "";
    f.EditS[5] = "1000";
    ASSERT_TRUE(f.Regist());
    const auto& s = LastSlot(f);
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[2], 4000);
    EXPECT_EQ(s[5], 130);
    EXPECT_EQ(s[6], -1);
    EXPECT_EQ(s[18], 1);
    EXPECT_EQ(s[14], 45);
    EXPECT_EQ(s[15], 30);
    EXPECT_EQ(s[25], 1500);
    EXPECT_EQ(s[26], 2000);
    EXPECT_EQ(s[27], 0);
    EXPECT_EQ(s[19], 2);
    // Shown again: the joint at 10 mm steps, the two spacings.
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    f.Choose(static_cast<int>(f.CboName.indexOf("G9")));
    EXPECT_EQ(f.Mat, 1);
    EXPECT_EQ(f.CboData0, "400*200*8*13");
    EXPECT_EQ(f.EditS[0], "450");
    EXPECT_EQ(f.EditS[2], "1500");
    EXPECT_EQ(f.EditS[3], "2000");
    EXPECT_EQ(f.EditS[4], "");

    // With the bracing taken from the sub-beams the spacings are neither
    // read nor shown, and an update keeps the stored ones.
    MatOpt[kMatBracingBySubBeam] = 1;
    f.SetData();
    EXPECT_EQ(f.EditS[2], "");
    f.EditS[2] = "999";
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(s[19], 2);
    EXPECT_EQ(s[25], 1500);
    TDefBeamForm g = NewGirder(1, "G10");
    g.EditS[2] = "1500";
    ASSERT_TRUE(g.Regist());
    EXPECT_EQ(LastSlot(g)[19], 0);
    EXPECT_EQ(LastSlot(g)[25], 0);
}

TEST_F(DialogTest, DefBeamSRCSteelCover) {
    TDefBeamForm f = NewGirder(2);
    f.EditData = "400*600";
    f.CboData0 = "500*200*9*16";
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(LastSlot(f)[23], 5000);
    EXPECT_EQ(LastSlot(f)[37], 1);
    TDefBeamForm g = NewGirder(2, "G10");
    g.CboData0 = "510*200*9*16";
    EXPECT_FALSE(g.Regist());
    EXPECT_EQ(Boxes.LastText(), "法令に定める鉄骨の最低かぶり厚(50)を確保できません");
    EXPECT_EQ(Boxes.Boxes().back().kind, kv::TBoxKind::Information);
}

TEST_F(DialogTest, DefBeamUpdateCountsByItemClass) {
    TDefBeamForm f = NewGirder(0);
    ASSERT_TRUE(f.Regist());
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    f.Choose(static_cast<int>(f.CboName.indexOf("G9")));
    ASSERT_EQ(f.EditData, "300*600");
    f.ModifiedFlag1 = f.ModifiedFlag2 = f.ModifiedFlag3 = f.ModifiedFlag4 = 0;
    // Unchanged: nothing counted.
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(f.ModifiedFlag1 + f.ModifiedFlag2 + f.ModifiedFlag3 + f.ModifiedFlag4 + f.ModifiedFlag6, 0);
    f.EditData = "300*650";
    f.EditRC[13] = "150";
    f.ChkNoPrint = true;
    f.EditName = "G9A";
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(f.ModifiedFlag1, 1);
    EXPECT_EQ(f.ModifiedFlag4, 1);
    EXPECT_EQ(f.ModifiedFlag5, 1);
    EXPECT_EQ(f.ModifiedFlag2, 1);
    EXPECT_EQ(f.TempName.last(), "G9A;1");
    EXPECT_EQ(nBeamList, 1);
    f.StoreNames();
    EXPECT_EQ(BeamName, f.TempName);
}

// An RC entry laid out 両端-中央 shows its end-2 bars and end-2 stirrup
// spacing empty, though it stores its own (4-2 top, 3 bottom, 2 at 150).
// Looked at and closed it keeps them; switched to 左端-中央-右端 with end 2
// typed as 2 bars top and bottom at 200 (what the empty fields read as) it
// stores what was typed: 200 / 200 and 2200.
TEST_F(DialogTest, DefBeamLayoutSwitchStoresTheEndTwoBarsAsTyped) {
    TDefBeamForm f = NewGirder(0);
    f.CboSameBar = 1;
    f.EditRC[8] = "4";
    f.EditRC[9] = "2";
    f.EditRC[10] = "3";
    f.EditRC[17] = "150";
    ASSERT_TRUE(f.Regist());
    const auto& g = LastSlot(f);
    ASSERT_EQ(g[13], 402);
    ASSERT_EQ(g[14], 300);
    ASSERT_EQ(g[17], 2150);

    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    f.Choose(static_cast<int>(f.CboName.indexOf("G9")));
    EXPECT_TRUE(f.EditRC[8].isEmpty());
    EXPECT_TRUE(f.EditRC[17].isEmpty());
    f.ModifiedFlag1 = f.ModifiedFlag4 = 0;
    const auto stored = g;
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(g, stored);
    EXPECT_EQ(f.ModifiedFlag1 + f.ModifiedFlag4, 0);

    f.CboSameBar = 0;
    f.EditRC[8] = "2";
    f.EditRC[9] = "0";
    f.EditRC[10] = "2";
    f.EditRC[11] = "0";
    f.EditRC[17] = "200";
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(g[18], 0);
    EXPECT_EQ(g[13], 200);
    EXPECT_EQ(g[14], 200);
    EXPECT_EQ(g[17], 2200);
    EXPECT_EQ(g[9], stored[9]);
    EXPECT_GT(f.ModifiedFlag4, 0);
}

TEST_F(DialogTest, DefBeamRCEntryTurnedSteelDropsItsCoverAsBracingCount) {
    // Item 19 of an RC entry is its concrete cover; once the entry is an S
    // girder with the bracing from the sub-beams it must not count bracing.
    MatOpt[kMatBracingBySubBeam] = 1;
    TDefBeamForm f = NewGirder(0);
    f.EditKaburi = "40";
    ASSERT_TRUE(f.Regist());
    const auto& s = LastSlot(f);
    ASSERT_EQ(s[19], 40);
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    f.Choose(static_cast<int>(f.CboName.indexOf("G9")));
    f.Mat = 1;
    f.CboData0 = "400*200*8*13";
    f.ChkSameSize = true;
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[19], 0);
}

TEST_F(DialogTest, InpBeamMuRoundTripAndRefusals) {
    TInpBeamMuForm mu;
    mu.SetData();
    EXPECT_EQ(mu.Edit[0], "0");
    mu.Edit = {"120.4", "110", "100", "90", "0"};
    EXPECT_FALSE(mu.Ok());
    EXPECT_EQ(Boxes.LastText(), "せん断強度の入力値に誤りがあります");
    EXPECT_EQ(nW67Num, 0);
    mu.Edit[4] = "-5";
    EXPECT_FALSE(mu.Ok());
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい");
    mu.Edit[4] = "85.6";
    ASSERT_TRUE(mu.Ok());
    EXPECT_EQ(mu.nRec, 1);
    EXPECT_EQ(nW67Num, 1);
    TInpBeamMuForm second;
    second.Edit = {"1", "2", "3", "4", "5"};
    ASSERT_TRUE(second.Ok());
    EXPECT_EQ(second.nRec, 2);
    EXPECT_EQ(QFile(WorkFileName(67)).size(), 80);

    TInpBeamMuForm back;
    back.nRec = 1;
    back.SetData();
    EXPECT_EQ(back.Edit, (std::array<QString, 5>{"120", "110", "100", "90", "86"}));
    // A record beyond the count reads as none and is never read past the file.
    back.nRec = 7;
    back.SetData();
    EXPECT_EQ(back.CurData, (std::array<int32_t, 10>{}));
    // Storing it takes a new record instead of leaving a gap.
    back.Edit[4] = "10";
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.nRec, 3);
    EXPECT_EQ(QFile(WorkFileName(67)).size(), 120);
}

TEST_F(DialogTest, InpBeamMuUnreadableFileIsReportedAndLeftAlone) {
    TInpBeamMuForm first;
    first.Edit = {"1", "2", "3", "4", "5"};
    ASSERT_TRUE(first.Ok());
    TInpBeamMuForm second;
    second.Edit = {"6", "7", "8", "9", "10"};
    ASSERT_TRUE(second.Ok());
    ASSERT_EQ(nW67Num, 2);
    // The file is gone: storing a third record must not write a file of
    // zeros in place of the two others.
    const QString path = WorkFileName(67);
    ASSERT_TRUE(QFile::remove(path));
    TInpBeamMuForm third;
    third.Edit = {"1", "1", "1", "1", "1"};
    EXPECT_FALSE(third.Ok());
    EXPECT_EQ(Boxes.LastText(), IOErrorBoxText(kv::ioFileNotFound, path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(nW67Num, 2);
    EXPECT_EQ(third.nRec, 0);
}

TEST_F(DialogTest, DefBeamDirectStrengthRecordFollowsTheEntry) {
    TDefBeamForm f = NewGirder(0);
    f.ChkMu = true;
    f.MuIndex = 3;
    f.CboRank = 2;
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(LastSlot(f)[40], 1);
    EXPECT_EQ(LastSlot(f)[41], 3);
    EXPECT_EQ(LastSlot(f)[42], 2);
    // The next new entry starts without a record.
    EXPECT_EQ(f.MuIndex, 0);
    f.EditName = "G10";
    f.EditData = "300*600";
    f.ChkMu = false;
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(LastSlot(f)[41], 0);
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    ASSERT_TRUE(f.Choose(static_cast<int>(f.CboName.indexOf("G9"))));
    EXPECT_TRUE(f.ChkMu);
    EXPECT_EQ(f.MuIndex, 3);
    ASSERT_TRUE(f.ChangeMode(kInpNew));
    EXPECT_EQ(f.MuIndex, 0);
}
