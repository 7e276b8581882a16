// Column section entries: sizes of every kind, bars and hoops, tube steel
// codes, the SRC column base checks in their order, the exposed base number
// and its counter, the shape lists, and the directly given strengths of W68.
#include "dialogs/DefCol.h"

#include "DialogFixture.h"
#include "dialogs/InpBase.h"
#include "dialogs/InpColMu.h"
#include "model/WorkFiles.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Only the fields the section kind reads are filled: concrete sizes for 0 and 2, the steel text
// for 1 and 2. SetStat runs last because what the form derives from the kind and shape, such as
// the shape list, has to follow the values set here.
TDefColForm NewColumn(int mat, const QString& name = "C9") {
    TDefColForm f;
    f.InitFromModel(0);
    f.EditName = name;
    f.Mat = mat;
    // Index 0 would be refused for a concrete column, so a larger bar is chosen to keep bar size
    // out of the way of the other checks. The index itself is stored, in item 8.
    f.CboBar1 = 5;
    if (mat != 1) f.EditData = "600*600";
    if (mat == 1) {
        f.RadS = 0;
        f.CboData = "400*200*8*13";
    }
    if (mat == 2) {
        f.CboShapeX = 1;
        f.EditSRC[0] = "400*200*9*16";
    }
    f.SetStat();
    return f;
}

// An SRC column with an exposed base that passes every check.
TDefColForm SRCWithBase(const QString& name = "C8") {
    // The numbers leave room at every check: the plate of 500 lies inside the column of 600, the
    // bolt spacing of 400 inside the plate, and a steel of 400 keeps (600 - 400) / 2 = 100 of
    // cover. A case can therefore break one condition without tripping another by accident.
    TDefColForm f = NewColumn(2, name);
    f.CboBase = 1;
    const char* base[7] = {"500", "500", "400", "400", "2", "2", "24"};
    for (int i = 0; i < 7; ++i) f.EditSRC[2 + i] = QString::fromLatin1(base[i]);
    f.SetStat();
    return f;
}

// The slot number is read from the last name entry, so the form must have registered something
// first. The result is a reference into ColumnList, not a copy, and shows whatever a later update
// writes to that slot.
const std::array<int16_t, 55>& LastSlot(const TDefColForm& f) {
    return ColumnList[static_cast<std::size_t>(TListEditor::EntrySlot(f.TempName.last()))];
}

} // namespace

TEST_F(DialogTest, DefColSizesOfEveryKind) {
    TDefColForm rc = NewColumn(0);
    ASSERT_TRUE(rc.Regist());
    const auto& r = LastSlot(rc);
    // Concrete sizes are stored in whole millimetres, and -1 marks the sizes the shape does not
    // have.
    EXPECT_EQ((std::array{r[0], r[1], r[2], r[3], r[4], r[5], r[6]}),
              (std::array<int16_t, 7>{0, 0, 600, 600, -1, -1, -1}));

    TDefColForm s = NewColumn(1, "C10");
    ASSERT_TRUE(s.Regist());
    const auto& h = LastSlot(s);
    // Steel sizes are stored in tenths of a millimetre, unlike the concrete ones: 400 becomes 4000
    // and 8 becomes 80. The fifth size is optional for an H-shape and stays -1 when it is not
    // typed.
    EXPECT_EQ((std::array{h[0], h[2], h[3], h[4], h[5], h[6]}),
              (std::array<int16_t, 6>{1, 4000, 2000, 80, 130, -1}));
    TDefColForm s5 = NewColumn(1, "C11");
    s5.CboData = "400*200*8*13*16";
    ASSERT_TRUE(s5.Regist());
    EXPECT_EQ(LastSlot(s5)[6], 160);

    struct Case {
        int mat, shape;
        const char* text;
    };
    const Case refused[] = {
        {0, 1, "600*600"},   // a circle has one size
        {0, 0, "600"},       // a rectangle has two
        {1, 3, "300*9*1"},   // a circular tube: diameter * thickness
        {1, 2, "300*300"},   // a square tube needs its thickness
        {1, 0, "400*200*8"}, // an H-shape needs tw and tf
    };
    for (const Case& c : refused) {
        TDefColForm f = NewColumn(c.mat, "C12");
        if (c.mat == 1) {
            f.RadS = c.shape;
            f.CboData = QString::fromLatin1(c.text);
        } else {
            f.RadRC = c.shape;
            f.EditData = QString::fromLatin1(c.text);
        }
        f.SetStat();
        // Every case expects the same message, so a box left over from the case before would hide
        // a missing one.
        Boxes.Clear();
        EXPECT_FALSE(f.Regist()) << c.text;
        EXPECT_EQ(Boxes.LastText(), QStringLiteral("データの書式または入力値に誤りがあります")) << c.text;
    }
}

TEST_F(DialogTest, DefColBarsHoopsAndSteelCodes) {
    TDefColForm f = NewColumn(0);
    f.EditRC = {"4", "1", "0", "3", "3", "0", "0", "0", "4", "100"};
    f.EditKaburi = "40";
    ASSERT_TRUE(f.Regist());
    const auto& c = LastSlot(f);
    // Bar counts below 2 are stored as 2: the typed 4, 1, 0, 3, 3, 0 become 4, 2, 2, 3, 3, 2.
    EXPECT_EQ((std::array{c[10], c[11], c[12], c[13], c[14], c[15]}),
              (std::array<int16_t, 6>{4, 2, 2, 3, 3, 2}));
    EXPECT_EQ(c[16], 2100); // legs 0 -> 2, spacing 0 -> 100
    // Legs and spacing share one item as legs * 1000 + spacing, so 4 legs at 100 give 4100.
    EXPECT_EQ(c[17], 4100);
    EXPECT_EQ(c[24], 40);
    EXPECT_EQ(c[8], 5);

    // D10 is refused for a concrete column, taken for a steel one.
    TDefColForm d10 = NewColumn(0, "C7");
    d10.CboBar1 = 0;
    EXPECT_FALSE(d10.Regist());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("主筋径が法令の規定を満足しません"));
    TDefColForm s = NewColumn(1, "C7");
    s.CboBar1 = 0;
    s.RadS = 2;
    s.CboData = "400*400*19";
    s.ChkFillCon = true;
    // The index is looked up by name so that the case does not depend on the order of the list.
    // What is stored is a code, 7 here, and showing the entry again must lead from that code back
    // to the same name.
    s.CboSteelMat0 = static_cast<int>(TubeSteelNames().indexOf("BCP235"));
    s.EditS = {"1.5", "1.25", "2.4"};
    s.SetStat();
    ASSERT_TRUE(s.Regist());
    const auto& t = LastSlot(s);
    EXPECT_EQ(t[22], 7);
    EXPECT_EQ(t[7], 1);
    // The three factors are held in hundredths: 1.5 is stored as 150 and 1.25 as 125.
    EXPECT_EQ((std::array{t[19], t[20], t[21]}), (std::array<int16_t, 3>{150, 125, 240}));
    // Shown again as "BCP235".
    ASSERT_TRUE(s.ChangeMode(kInpUpdate));
    ASSERT_TRUE(s.Choose(static_cast<int>(s.CboName.indexOf("C7"))));
    EXPECT_EQ(TubeSteelNames()[s.CboSteelMat0], "BCP235");
    EXPECT_EQ(s.CboData, "400*400*19");
    EXPECT_TRUE(s.ChkFillCon);
    EXPECT_EQ(s.EditS[1], "1.25");

    TDefColForm thin = NewColumn(0, "C6");
    thin.EditKaburi = "25";
    EXPECT_FALSE(thin.Regist());
    EXPECT_EQ(Boxes.LastText(),
              QStringLiteral("鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"));
}

TEST_F(DialogTest, DefColSRCSteelAndBaseChecksInOrder) {
    // Without a base a steel deeper than the cover allows passes.
    TDefColForm deep = NewColumn(2);
    // A steel of 550 in a column of 600 leaves (600 - 550) / 2 = 25 on each side, less than the 50
    // asked for. The same steel is refused in the last case below, where the column has an exposed
    // base.
    deep.EditSRC[0] = "550*200*9*16";
    ASSERT_TRUE(deep.Regist());
    EXPECT_EQ(LastSlot(deep)[27], 5500);

    struct Case {
        const char* what;
        std::function<void(TDefColForm&)> change;
        const char* message;
    };
    // Each case starts from a column that passes and breaks it. Where two conditions are broken at
    // once, the expected message tells which check comes first, so reordering the checks in the
    // form fails here. The plate case sets plate and spacing both to 650: equal is not "beyond",
    // so the spacing check lets it through and the column side of 600 is what refuses it.
    const Case cases[] = {
        {"no steel", [](TDefColForm& f) { f.CboShapeX = 0; }, "鉄骨部材が両方向とも「なし」になっています"},
        {"two T",
         [](TDefColForm& f) {
             f.CboShapeX = f.CboShapeY = 2;
             f.EditSRC[1] = "400*200*9*16";
         },
         "鉄骨部材を両方向とも「T型」にすることはできません"},
        {"circle, exposed, no plate",
         [](TDefColForm& f) {
             f.RadRC = 1;
             f.EditData = "600";
             // The missing plate would be refused as well; the message about the circle has to
             // win.
             f.EditSRC[2] = "0";
         },
         "円形柱に非埋込み柱脚を指定することはできません"},
        {"no plate, no spacing",
         [](TDefColForm& f) {
             f.EditSRC[3] = "";
             // Plate and spacing are both incomplete, and the plate is reported first.
             f.EditSRC[4] = "0";
         },
         "ベースプレートの形状を入力してください"},
        {"no spacing", [](TDefColForm& f) { f.EditSRC[5] = "0"; }, "アンカーボルトの間隔を入力してください"},
        {"no bolt size", [](TDefColForm& f) { f.EditSRC[8] = "0"; },
         "アンカーボルトの本数または径を入力してください"},
        {"embedded, no length", [](TDefColForm& f) { f.CboBase = 2; }, "鉄骨の埋込み長さを入力してください"},
        {"embedded, no hoops",
         [](TDefColForm& f) {
             f.CboBase = 2;
             // With the length given, the empty hoop spacing is the next thing to be missed. The
             // case above leaves the length out and gets the message about the length.
             f.EditSRC[9] = "800";
             f.EditSRC[10] = "";
         },
         "埋込み部のフープ間隔を入力してください"},
        {"spacing beyond the plate", [](TDefColForm& f) { f.EditSRC[4] = "550"; },
         "アンカーボルトの間隔がベースプレートの辺長を超えています"},
        {"plate beyond the column", [](TDefColForm& f) { f.EditSRC[2] = f.EditSRC[4] = "650"; },
         "ベースプレートの辺長が柱の辺長を超えています"},
        {"steel cover", [](TDefColForm& f) { f.EditSRC[0] = "550*200*9*16"; },
         "法令に定める鉄骨の最低かぶり厚(50)を確保できません"},
    };
    for (const Case& c : cases) {
        TDefColForm f = SRCWithBase();
        c.change(f);
        f.SetStat();
        Boxes.Clear();
        EXPECT_FALSE(f.Regist()) << c.what;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.what;
    }
    TDefColForm ok = SRCWithBase();
    ok.CboBase = 2;
    ok.EditSRC[9] = "800";
    ok.EditSRC[10] = "100";
    ok.cboBar3 = 3;
    ok.SetStat();
    ASSERT_TRUE(ok.Regist());
    const auto& s = LastSlot(ok);
    // Base sizes are kept in whole millimetres, so the plate of 500 is stored as 500 and not as
    // 5000 like a steel size. Item 46 takes the index of the hoop bar.
    EXPECT_EQ((std::array{s[36], s[37], s[39], s[41], s[43], s[44], s[45], s[46]}),
              (std::array<int16_t, 8>{2, 500, 400, 2, 24, 800, 100, 3}));
}

TEST_F(DialogTest, DefColBaseNumberCountsAsUltimateItem) {
    TDefColForm f = NewColumn(1);
    ASSERT_TRUE(f.Regist());
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    ASSERT_TRUE(f.Choose(static_cast<int>(f.CboName.indexOf("C9"))));
    // Cleared after the entry is chosen, so that the sums below hold nothing but what CloseOk
    // counts.
    f.ModifiedFlag1 = f.ModifiedFlag3 = f.ModifiedFlag4 = f.ModifiedFlag5 = 0;
    f.CboBaseList = 3;
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(f.ModifiedFlag5, 1);
    EXPECT_EQ(f.ModifiedFlag1 + f.ModifiedFlag4, 0);
    EXPECT_EQ(LastSlot(f)[kColBaseItem], 3);
    // The bars of a steel section count as frame items.
    f.CboBar2 = 2;
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(f.ModifiedFlag1, 1);
}

TEST_F(DialogTest, DefColShapeListOfTheChosenShape) {
    // File names are appended to strProgDir directly, so its trailing slash is needed.
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("shapes/"));
    QDir().mkpath(strProgDir);
    auto write = [](const char* name, const QByteArray& text) {
        QFile file(strProgDir + QString::fromLatin1(name));
        // A failed ASSERT leaves just the lambda and the body of the test would go on. The file is
        // closed when the lambda ends, which is before a form reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("ShapePipe.lst", "// pipes\n 318.5*6.9 \n1\n");
    write("ShapeBox.lst", "300*300*9\n");
    TDefColForm f = NewColumn(1);
    f.RadS = 3;
    f.SetStat();
    // The comment line and the lone "1" are dropped and the blanks around the size are trimmed.
    EXPECT_EQ(f.ShapeItems, QStringList{"318.5*6.9"});
    EXPECT_EQ(f.LabelS1, QStringLiteral("直径 * 板厚"));
    EXPECT_FALSE(f.LabelS2Visible);
    write("ShapePip.lst", "216.3*8.2\n");
    f.RadS = 2;
    f.SetStat();
    EXPECT_EQ(f.ShapeItems, QStringList{"300*300*9"});
    f.RadS = 3;
    f.SetStat();
    // Both pipe lists exist by now, and ShapePip.lst is taken before ShapePipe.lst.
    EXPECT_EQ(f.ShapeItems, QStringList{"216.3*8.2"});
    EXPECT_EQ(f.CboData, "400*200*8*13"); // the typed text stays
}

TEST_F(DialogTest, InpColMuRoundTripAndRefusals) {
    auto rows = [](TInpColMuForm& mu) {
        // The first five values of a row are axial forces in strictly rising order, the last three
        // are moments. Calling this again before each refusal repairs the previous fault, so that
        // one wrong value is left at a time.
        for (auto& row : mu.Cells) row = {"-1000", "-500", "0", "1500", "3000", "200", "400", "300"};
        mu.Edit1 = "250";
        mu.Edit2 = "260.4";
    };
    TInpColMuForm mu;
    mu.SetData();
    EXPECT_EQ(mu.Cells[0][0], "0");
    rows(mu);
    mu.Cells[2][2] = "-500"; // N3 = N2
    EXPECT_FALSE(mu.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("\"Nc > N3 > N2 > N1 > Nt\" になっていません"));
    rows(mu);
    mu.Cells[1][6] = "-1";
    EXPECT_FALSE(mu.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("\"M\" の値に誤りがあります"));
    rows(mu);
    mu.Edit2 = "0";
    EXPECT_FALSE(mu.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("終局せん断強度の値に誤りがあります"));
    EXPECT_EQ(nW68Num, 0);
    rows(mu);
    mu.Cells[3][7] = "333";
    ASSERT_TRUE(mu.Ok());
    EXPECT_EQ(mu.nRec, 1);
    EXPECT_EQ(nW68Num, 1);
    TInpColMuForm second;
    rows(second);
    ASSERT_TRUE(second.Ok());
    EXPECT_EQ(second.nRec, 2);
    // Two records of 160 bytes each; the refused attempts above wrote nothing.
    EXPECT_EQ(QFile(WorkFileName(68)).size(), 320);

    TInpColMuForm back;
    back.nRec = 1;
    back.SetData();
    EXPECT_EQ(back.Cells[3][7], "333");
    EXPECT_EQ(back.Cells[0][0], "-1000");
    // Values are stored whole, so 260.4 comes back as 260.
    EXPECT_EQ(back.Edit2, "260");
    EXPECT_EQ(back.CurData[34], 0);
    // A record beyond the count reads as none; storing it takes a new one.
    back.nRec = 9;
    back.SetData();
    EXPECT_EQ(back.CurData, TColMuValues{});
    rows(back);
    ASSERT_TRUE(back.Ok());
    // Two records exist, so the new one is number 3 and not the 9 that was asked for.
    EXPECT_EQ(back.nRec, 3);
}
