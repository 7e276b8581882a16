// Exposed column bases: the product table file and its commands, the
// building's base list with the renumbering of the column sections on every
// floor, the entry checks, the strength points and their direct input.
#include "DialogFixture.h"
#include "dialogs/BaseProduct.h"
#include "dialogs/DefCol.h"
#include "dialogs/InpBase.h"
#include "dialogs/InpBaseDetail.h"
#include "dialogs/InpBaseLoad.h"
#include "dialogs/InpBaseMN.h"
#include "model/FloorFile.h"
#include "model/JointTables.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <numbers>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Each test gets its own program directory, so a product table written by one test is not there
// when the next one looks for BaseProduct.tbl.
class ColumnBaseTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        static int run = 0;
        // run is static and counts across the tests of one process: bases1/, bases2/ and so on.
        // The closing slash matters, because a later test appends a folder name straight to
        // strProgDir.
        strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("bases%1/").arg(++run));
        QDir().mkpath(strProgDir);
    }
};

// The seed makes every value traceable to its product and place: seed 2 gives Data[10] = 210,
// Res1[4][0] = 3 and Res2[4][0] = -4. The steps of 0.25 and 0.5 are exact in a float, so values
// read back can be compared for equality.
BaseSection Product(const QString& comment, int seed) {
    BaseSection b;
    ClearBaseSection(b);
    b.Comment = comment;
    for (int i = 0; i < 15; ++i) b.Data[i] = seed * 100 + i;
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 4; ++j) {
            b.Res1[k][j] = seed + k * 0.25f + j;
            b.Res2[k][j] = -(seed + k * 0.5f + j);
        }
    return b;
}

// An ASSERT leaves only the function it stands in, so after a failed write the calling test is
// marked failed but still runs on.
void WriteProducts(const std::vector<BaseSection>& products) {
    ASSERT_TRUE(WriteBaseProducts(BaseProductPath(), products).Ok());
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lowest byte first, whatever the byte order of the machine: 100 becomes 64 00 00 00. The cast to
// unsigned makes the shifts of -1 plain bit moves, giving four FF bytes.
QByteArray Int32Bytes(int32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    return b;
}

// Copied with memcpy because the floats in the file are not aligned; the first lies at offset 95.
// The caller must keep offset + 4 within the array, since nothing is checked here.
float SingleAt(const QByteArray& bytes, int offset) {
    float v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

// A plate the entry form accepts: square 500, d1 400, d2 200, bolts.
void FillPlate(TInpBaseDetailForm& f, int bolts) {
    // InitData goes first so that the values typed below stay. Edit[8], the F value of the bolts,
    // is not typed here: the tests count on the 490 it holds after InitData.
    f.InitData();
    f.EditComment = "BASE";
    f.Edit[0] = "500";
    f.Edit[1] = "400";
    f.Edit[2] = "200";
    f.Edit[6] = QString::number(bolts);
    f.Edit[7] = "24";
}

} // namespace

// ---------------------------------------------------------------------------
// Product table file
// ---------------------------------------------------------------------------

TEST_F(ColumnBaseTest, ProductFileLayoutAndRoundTrip) {
    // 29 characters are the longest comment that still leaves room for the zero byte in the
    // 30-byte text field.
    const QString comment29 = QString(29, QLatin1Char('A'));
    WriteProducts({Product(comment29, 1), Product(QStringLiteral("露出柱脚"), 2)});
    const QByteArray bytes = FileBytes(BaseProductPath());
    // The file is a 4-byte count followed by records of fixed length. In a record the 15 integers
    // run from 31 to 91, and the 20 Res1/Res2 pairs of 8 bytes from 91 to 251.
    ASSERT_EQ(bytes.size(), 4 + 2 * kBaseRecordBytes);
    EXPECT_EQ(bytes.mid(4, 29), QByteArray(29, 'A'));
    EXPECT_EQ(bytes[4 + 29], '\0'); // the 30th byte of the field ends the text
    // Data[0] of product 0 at 31, then the interleaved pairs from 91.
    EXPECT_EQ(bytes.mid(4 + 31, 4), Int32Bytes(100));
    EXPECT_FLOAT_EQ(SingleAt(bytes, 4 + 91), 1.0f);             // Res1[0][0]
    EXPECT_FLOAT_EQ(SingleAt(bytes, 4 + 95), -1.0f);            // Res2[0][0]
    EXPECT_FLOAT_EQ(SingleAt(bytes, 4 + 99), 2.0f);             // Res1[0][1]
    // A row k holds 4 pairs of 8 bytes, so row 4 starts 4 * 4 * 8 = 128 bytes after the first
    // pair.
    EXPECT_FLOAT_EQ(SingleAt(bytes, 4 + 91 + 8 * 4 * 4), 2.0f); // Res1[4][0] = 1 + 1.0

    TBaseProductForm f;
    ASSERT_TRUE(f.InitData());
    ASSERT_EQ(f.NumBaseProduct, 2);
    // The buffer has one element more than there are products, so loops over it must end at
    // NumBaseProduct and not at size().
    EXPECT_EQ(f.BufBaseProduct.size(), 3u);
    EXPECT_EQ(f.BufBaseProduct[0].Comment, comment29);
    EXPECT_EQ(f.BufBaseProduct[1].Comment, QStringLiteral("露出柱脚"));
    const BaseSection want = Product("", 2);
    EXPECT_EQ(f.BufBaseProduct[1].Data, want.Data);
    EXPECT_EQ(f.BufBaseProduct[1].Res1, want.Res1);
    EXPECT_EQ(f.BufBaseProduct[1].Res2, want.Res2);
    EXPECT_EQ(f.Rows()[1][10], "21"); // Data[10] = 210 shown / 10
}

// A count that does not fit the bytes behind it must reject the file as a whole, with no product
// kept from the part that could be read.
TEST_F(ColumnBaseTest, DamagedProductFilesAreRefusedWhole) {
    WriteProducts({Product("P1", 1), Product("P2", 2)});
    const QByteArray good = FileBytes(BaseProductPath());
    const QByteArray records = good.mid(4);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // All but the last case keep real records behind the count, so only the comparison of count
    // and length can catch them. The cut file still holds one complete record, and the last file
    // ends inside the count itself.
    const Case cases[] = {
        {"negative count", Int32Bytes(-1) + records},
        {"huge count", Int32Bytes(1000000000) + records},
        {"one more than the records", Int32Bytes(3) + records},
        {"a cut record", Int32Bytes(2) + records.left(kBaseRecordBytes + 100)},
        {"no count", QByteArray(2, '\0')},
    };
    for (const Case& c : cases) {
        WriteBytes(BaseProductPath(), c.bytes);
        TBaseProductForm f;
        // Without this, the message of the previous case would satisfy the check of LastText.
        Boxes.Clear();
        EXPECT_FALSE(f.InitData()) << c.what;
        EXPECT_EQ(Boxes.LastText(),
                  QStringLiteral("ファイル BaseProduct.tbl の読込み中にエラーが発生しました"))
            << c.what;
        EXPECT_EQ(f.NumBaseProduct, 0) << c.what;
    }
    // A missing file has its own message, different from the one for a damaged file.
    QFile::remove(BaseProductPath());
    TBaseProductForm f;
    EXPECT_FALSE(f.InitData());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("ファイル BaseProduct.tbl が見つかりません"));
}

// ---------------------------------------------------------------------------
// Product table commands
// ---------------------------------------------------------------------------

TEST_F(ColumnBaseTest, ProductDeleteKeepsTheLastOne) {
    WriteProducts({Product("P1", 1), Product("P2", 2)});
    TBaseProductForm f;
    ASSERT_TRUE(f.InitData());
    // nStat 1 is the edit mode of the table; 0 is the mode that picks a product.
    f.nStat = 1;
    f.Selected = 0;
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(f.NumBaseProduct, 1);
    EXPECT_EQ(f.BufBaseProduct[0].Comment, "P2");
    // Selected again, so that the refusal is due to the last product and not to an empty
    // selection.
    f.Selected = 0;
    Boxes.Clear();
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("全データを削除することはできません"));
    EXPECT_EQ(f.NumBaseProduct, 1);
    // The edit reaches the file only through "完了".
    EXPECT_EQ(FileBytes(BaseProductPath()).size(), 4 + 2 * kBaseRecordBytes);
    ASSERT_TRUE(f.Ok());
    TBaseProductForm g;
    ASSERT_TRUE(g.InitData());
    ASSERT_EQ(g.NumBaseProduct, 1);
    EXPECT_EQ(g.BufBaseProduct[0].Comment, "P2");
}

// The limit is tested on both sides: 255 products can be reordered, 256 cannot.
TEST_F(ColumnBaseTest, ProductSortLimit) {
    std::vector<BaseSection> many;
    for (int i = 0; i < 256; ++i) many.push_back(Product(QStringLiteral("P%1").arg(i), i));
    for (int n : {255, 256}) {
        WriteProducts(std::vector<BaseSection>(many.begin(), many.begin() + n));
        TBaseProductForm f;
        ASSERT_TRUE(f.InitData());
        f.nStat = 1;
        int asked = 0;
        // The reorder dialog answers with the list reversed.
        f.AskOrder = [&](const QStringList& comments, std::vector<int>& order) {
            ++asked;
            order.clear();
            // order lists the old indices in their new sequence. For 255 products it runs from 254
            // down to 0, which puts P254 first.
            for (int j = static_cast<int>(comments.size()) - 1; j >= 0; --j) order.push_back(j);
            return true;
        };
        Boxes.Clear();
        const bool sorted = f.Sort();
        if (n == 255) {
            EXPECT_TRUE(sorted);
            EXPECT_EQ(f.BufBaseProduct[0].Comment, "P254");
            EXPECT_EQ(f.BufBaseProduct[254].Comment, "P0");
            EXPECT_EQ(f.Modified, 1);
        } else {
            EXPECT_FALSE(sorted);
            // The count is checked before the reorder dialog opens, so the user does not arrange a
            // list that is then refused.
            EXPECT_EQ(asked, 0);
            EXPECT_EQ(Boxes.LastText(), QStringLiteral("データ数が多すぎるため並べ替えができません"));
        }
    }
}

TEST_F(ColumnBaseTest, ProductPickAndUnchangedEdit) {
    WriteProducts({Product("P1", 1), Product("P2", 2)});
    const QByteArray before = FileBytes(BaseProductPath());
    TBaseProductForm f;
    ASSERT_TRUE(f.InitData());
    f.nStat = 0;
    // Picking needs a selection; without one the dialog stays open with a message.
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("データを選択してください"));
    f.Selected = 1;
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.SelBaseProduct.Comment, "P2");
    // The picked product carries the stored value 210, not the 21 shown in the row.
    EXPECT_EQ(f.SelBaseProduct.Data[10], 210);

    // Edit mode with nothing changed: "完了" keeps the dialog open and the
    // file as it was.
    f.nStat = 1;
    f.Modified = 0;
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(FileBytes(BaseProductPath()), before);

    // A failed write is reported and the dialog stays open.
    f.Modified = 1;
    const QString keep = strProgDir;
    // This folder is not created, so the table cannot be opened for writing there.
    strProgDir = keep + QStringLiteral("missing/");
    Boxes.Clear();
    EXPECT_FALSE(f.Ok());
    EXPECT_FALSE(Boxes.LastText().isEmpty());
    // Restored before the comparison, because BaseProductPath() has to lead to the first file
    // again.
    strProgDir = keep;
    EXPECT_EQ(FileBytes(BaseProductPath()), before);
}

// ---------------------------------------------------------------------------
// Building list
// ---------------------------------------------------------------------------

TEST_F(ColumnBaseTest, BaseListHoldsTwentyEntries) {
    TInpBaseForm f;
    int shown = 0;
    f.EditEntry = [&](BaseSection& e, bool fresh) {
        // Add passes fresh as true to the entry callback.
        EXPECT_TRUE(fresh);
        ++shown;
        e.Comment = QStringLiteral("B%1").arg(shown);
        return true;
    };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.Add());
    EXPECT_EQ(nBaseList, 20);
    // The base list counts from 1: the 20th entry is BaseList[20], and a 0 in a column section
    // means no base.
    EXPECT_EQ(BaseList[20].Comment, "B20");
    EXPECT_FALSE(f.CloseBoxEnabled);
    EXPECT_FALSE(f.Add());
    // The full list is noticed before the entry form opens, so the callback does not run a 21st
    // time.
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("これ以上リストを追加することは出来ません"));
    // The flag grows by one per added entry; the refused one does not count.
    EXPECT_EQ(f.ModifiedFlag, 20);
}

// Deleting base 2 of 3 has three effects on the sections: 2 becomes 0, 3 moves down to 2, and 1
// stays. The floors are laid out so that each effect occurs, one of them on a floor that needs no
// change.
TEST_F(ColumnBaseTest, DeletingABaseRenumbersEveryFloor) {
    nBaseList = 3;
    for (int i = 1; i <= 3; ++i) BaseList[i] = Product(QStringLiteral("B%1").arg(i), i);
    // Floor 0: sections using bases 2 and 3; floor 1: base 3; floor 2: base 1.
    const int uses[3][2] = {{2, 3}, {3, 0}, {1, 1}};
    for (int k = 0; k < 3; ++k) {
        LoadFloor(k, 1);
        for (int s = 0; s < 2; ++s) {
            ColumnList[s][0] = 1;
            ColumnList[s][2] = 4000;
            ColumnList[s][kColBaseItem] = static_cast<int16_t>(uses[k][s]);
        }
        // nColumnList is the index of the last section, not the number of sections, so 1 stands
        // for two.
        nColumnList = 1;
        kvtest::SaveFloor(k);
    }
    // Floor 2 uses only base 1, which keeps its number, so its file should stay the same byte for
    // byte.
    const QByteArray floor2 = FileBytes(FloorFileName(2));
    // The loop leaves floor 2 in the shared model lists. Floor 0 is loaded again so that the lists
    // and nCurKai name the same floor.
    LoadFloor(0, 1);
    nCurKai = 0;

    TInpBaseForm f;
    // Selected counts from 0 while the bases count from 1, so this is base 2.
    f.Selected = 1;
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(f.Delete());
    EXPECT_EQ(nBaseList, 2);
    EXPECT_EQ(BaseList[1].Comment, "B1");
    EXPECT_EQ(BaseList[2].Comment, "B3");
    EXPECT_EQ(ColumnList[0][kColBaseItem], 0); // the current floor is shown again
    EXPECT_EQ(ColumnList[1][kColBaseItem], 2);
    // Floor 1 is not the current floor, so its new numbers can be seen only after loading it from
    // its file.
    LoadFloor(1, 1);
    EXPECT_EQ(ColumnList[0][kColBaseItem], 2);
    EXPECT_EQ(ColumnList[1][kColBaseItem], 0);
    EXPECT_EQ(FileBytes(FloorFileName(2)), floor2); // not rewritten
    EXPECT_EQ(f.ModifiedFlag, 1);
}

// The deletion is all or nothing. Floor 0 would need its 2 changed to 1, and it comes before the
// unreadable floor 2; its unchanged bytes show that no half-done renumbering stays on disk.
TEST_F(ColumnBaseTest, AFloorThatCannotBeReadLeavesListAndFloorsAsTheyWere) {
    nBaseList = 2;
    for (int i = 1; i <= 2; ++i) BaseList[i] = Product(QStringLiteral("B%1").arg(i), i);
    LoadFloor(0, 1);
    ColumnList[0][0] = 1;
    ColumnList[0][2] = 4000;
    ColumnList[0][kColBaseItem] = 2;
    nColumnList = 0;
    kvtest::SaveFloor(0);
    const QByteArray floor0 = FileBytes(FloorFileName(0));
    // The file exists but is only 3 bytes long, which makes reading it fail.
    WriteBytes(FloorFileName(2), QByteArray(3, '\0'));
    nCurKai = 0;

    TInpBaseForm f;
    f.Selected = 0;
    Boxes.Script({kv::TBoxAnswer::Yes});
    EXPECT_FALSE(f.Delete());
    EXPECT_EQ(nBaseList, 2);
    EXPECT_EQ(BaseList[1].Comment, "B1");
    EXPECT_EQ(FileBytes(FloorFileName(0)), floor0);
    EXPECT_EQ(f.ModifiedFlag, 0);
}

// ---------------------------------------------------------------------------
// Entry form
// ---------------------------------------------------------------------------

TEST_F(ColumnBaseTest, EntryChecks) {
    struct Case {
        int edit;
        const char* text;
        const char* message;
    };
    // Each case spoils one field of an otherwise accepted plate. Six bolts pass the minimum of 4
    // but are still refused, because the strength is computed only for 4 or 8.
    const Case refused[] = {
        {0, "", "D または d1 の値に誤りがあります"},
        {1, "0.05", "D または d1 の値に誤りがあります"},
        {1, "600", "D または d1 の値に誤りがあります"}, // d1 beyond D
        {6, "3", "ボルト本数は 4 以上にしてください"},
        {7, "x", "ボルト径の値に誤りがあります"},
        {8, "", "ボルトのF値に誤りがあります"},
        {6, "6", "ボルト本数が 4 または 8 本以外の場合は耐力を直接入力してください"},
    };
    for (const Case& c : refused) {
        // A new form for each case keeps the spoiled field of one case out of the next.
        TInpBaseDetailForm f;
        FillPlate(f, 4);
        f.Edit[static_cast<std::size_t>(c.edit)] = QString::fromLatin1(c.text);
        Boxes.Clear();
        EXPECT_FALSE(f.Ok()) << c.text;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
    }
    // A square plate copies the strong-axis values.
    TInpBaseDetailForm f;
    FillPlate(f, 8);
    // A weak-axis size that contradicts the square plate. It must be ignored: Data[4] becomes 500,
    // copied from the strong axis, and not 900.
    f.Edit[3] = "900";
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.TempBase.Data[0], 0);
    EXPECT_EQ((std::array{f.TempBase.Data[4], f.TempBase.Data[5], f.TempBase.Data[6]}),
              (std::array{500, 400, 200}));
    EXPECT_EQ(f.TempBase.Data[9], 490);
    TInpBaseMNForm mn;
    mn.TempBase = f.TempBase;
    // With Data[0] = 0, the square shape, the strength form has no weak-axis points to show.
    EXPECT_FALSE(mn.WeakShown());
}

// Ticking direct input is not enough for six bolts. The points must also be confirmed in the
// strength dialog, which sets Data[12] to 1, and only then does Ok accept the entry.
TEST_F(ColumnBaseTest, SixBoltsNeedConfirmedDirectPoints) {
    TInpBaseDetailForm f;
    FillPlate(f, 6);
    f.ChkDirect = true;
    EXPECT_FALSE(f.Ok()); // checked, but no points confirmed yet
    int opened = 0;
    // Stands in for the strength dialog. Returning true confirms the points, and the value written
    // to b must arrive in TempBase.
    f.OpenMN = [&](BaseSection& b, int mnStat) {
        ++opened;
        EXPECT_EQ(mnStat, 0);
        b.Res2[4][0] = 1234;
        return true;
    };
    f.InpMN();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.TempBase.Data[12], 1);
    EXPECT_FLOAT_EQ(f.TempBase.Res2[4][0], 1234);
    EXPECT_TRUE(f.Ok());
    // The computed points cannot be shown for six bolts.
    f.ShowMN();
    // Still 1: the request is refused with a message before the dialog is opened a second time.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Boxes.LastText(),
              QStringLiteral("ボルト本数が 4 または 8 本以外のものの耐力を自動計算することはできません"));
}

TEST_F(ColumnBaseTest, PickedProductKeepsNoSpringInTheBuildingList) {
    TInpBaseDetailForm f;
    // nStat 1 is an entry of the building list, 0 an entry of the product table. Only the latter
    // keeps a spring stiffness.
    f.nStat = 1;
    f.PickProduct = [](BaseSection& p) {
        // Seed 3 leaves 310 in Data[10], so the product does have a stiffness that the copy has to
        // drop.
        p = Product("PRODUCT", 3);
        p.Data[0] = 1;
        p.Data[1] = 600;
        p.Data[2] = 400;
        p.Data[4] = 500;
        p.Data[5] = 300;
        p.Data[7] = 8;
        p.Data[11] = 0;
        return true;
    };
    f.CopyData();
    EXPECT_EQ(f.EditComment, "PRODUCT");
    EXPECT_TRUE(f.Edit[9].isEmpty());
    EXPECT_TRUE(f.WeakEnabled);
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.TempBase.Data[10], 0);
    // The plate is rectangular (Data[0] = 1), so the weak axis keeps its own 500 and is not
    // overwritten with the 600 of the strong axis.
    EXPECT_EQ(f.TempBase.Data[4], 500);
    // A product entry keeps its spring stiffness (typed in 10^6 N.m/rad).
    TInpBaseDetailForm p;
    p.nStat = 0;
    FillPlate(p, 4);
    p.Edit[9] = "12.5";
    ASSERT_TRUE(p.Ok());
    // Stored in tenths: 12.5 becomes 125.
    EXPECT_EQ(p.TempBase.Data[10], 125);
}

// ---------------------------------------------------------------------------
// Strength points
// ---------------------------------------------------------------------------

TEST(CalcBaseMN, LeverArmAndShortTermFactor) {
    struct Case {
        int bolts, d1, d2;
        double dt;
    };
    // dt is the expected lever arm. For 8 bolts 150 equals the mean of half d1 and half d2, (200 +
    // 100) / 2; for 4 bolts 200 equals half d1.
    for (const Case c : {Case{8, 400, 200, 150}, Case{4, 400, 200, 200}}) {
        BaseSection b;
        ClearBaseSection(b);
        b.Data = {0, 600, c.d1, c.d2, 600, c.d1, c.d2, c.bolts, 24, 490, 0, 0, 0, 0, 0};
        CalcBaseMN(b, 0, 21);
        const int nt = c.bolts == 4 ? 2 : 4;
        // tu is the tension of half the bolts, bolt area times F value. For 4 bolts this is 2 *
        // 452.4 * 490, about 443.3 kN, so the first point lies at twice that, N = -886.7 kN.
        const double tu = nt * std::numbers::pi * 24 * 24 / 4 * 490;
        // 0.9 * 21 * 600 * 600 = 6804000 N, which gives 6804 kN at the last point.
        const double nc = 0.9 * 21 * 600 * 600;
        EXPECT_NEAR(b.Res2[0][0], -2 * tu * 1e-3, 1e-2) << c.bolts;
        EXPECT_NEAR(b.Res2[1][1], tu * c.dt * 1e-6, 1e-3) << c.bolts;
        // The third point adds the share of the compressed plate, 6804 kN * 0.6 m / 8 = 510.3
        // kN.m, to the bolt moment. For 4 bolts that is 88.7 + 510.3 = 599.0 kN.m.
        EXPECT_NEAR(b.Res2[2][1], (tu * c.dt + nc * 600 / 8) * 1e-6, 1e-2) << c.bolts;
        EXPECT_NEAR(b.Res2[4][0], nc * 1e-3, 1) << c.bolts;
        // Res1 is 0.75 times Res2 at all five points, for the axial force in column 0 and the
        // moment in column 1 alike.
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < 2; ++j) EXPECT_NEAR(b.Res1[k][j], 0.75 * b.Res2[k][j], 1e-2) << k << j;
    }
}

TEST_F(ColumnBaseTest, DirectPointChecks) {
    // Builds a form that Ok accepts, so each case below differs from it in one field.
    auto form = [] {
        TInpBaseMNForm f;
        f.TempBase.Data.fill(0);
        // Edit is indexed by axis, by set (0 goes to Res1, 1 to Res2) and by field. Fields 0 to 4
        // are the five N values in rising order; fields 5 to 7 are the M values of the second to
        // fourth points.
        for (auto& set : f.Edit[0]) set = {"-500", "0", "1000", "2000", "3000", "50", "200", "50"};
        return f;
    };
    struct Case {
        int set, index;
        const char* text;
        const char* message; // null: accepted
    };
    // N1 may be 0, even though N2 is 0 too, but not positive. N3 = -300 falls below N2 = 0 and
    // breaks the order.
    const Case cases[] = {
        {0, 0, "0", nullptr},
        {1, 0, "0.5", "N1の値は負にしてください"},
        {0, 2, "-300", "Nの値の大小関係に誤りがあります"},
        {1, 6, "-1", "Mの値を負にすることはできません"},
    };
    for (const Case& c : cases) {
        TInpBaseMNForm f = form();
        f.Edit[0][static_cast<std::size_t>(c.set)][static_cast<std::size_t>(c.index)] =
            QString::fromLatin1(c.text);
        Boxes.Clear();
        const bool ok = f.Ok();
        EXPECT_EQ(ok, c.message == nullptr) << c.text;
        if (c.message) {
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.text;
        }
    }
    TInpBaseMNForm f = form();
    ASSERT_TRUE(f.Ok());
    EXPECT_FLOAT_EQ(f.TempBase.Res1[2][0], 1000);
    EXPECT_FLOAT_EQ(f.TempBase.Res2[3][1], 50);
    // The first point has no M field, so its moment is stored as 0.
    EXPECT_FLOAT_EQ(f.TempBase.Res1[0][1], 0);
    // A rectangular plate also needs its weak-axis points.
    f.TempBase.Data[0] = 1;
    f.Edit[1][0][0] = "1";
    // The same form passed while Data[0] was 0: the weak-axis fields are checked only for a
    // rectangular plate.
    EXPECT_FALSE(f.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("N1の値は負にしてください"));
    // Shown back with two decimals, or rounded when only checked.
    f.TempBase.Res1[0][0] = -12.345f;
    f.SetData();
    // The float nearest to 12.345 is slightly larger than it, so two decimals give 12.35 and not
    // 12.34.
    EXPECT_EQ(f.Edit[0][0][0], "-12.35");
    f.nStat = 1;
    f.SetData();
    EXPECT_EQ(f.Edit[0][0][0], "-12");
}

TEST(InpBaseLoad, ValuesInHundredths) {
    // These tests run without the dialog fixture, so they need their own answerer for the message
    // boxes.
    kv::TBoxAnswerer boxes;
    TInpBaseLoadForm f{"12.34", ""};
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.TempW1, 1234);
    // An empty field counts as 0, while a negative load is refused.
    EXPECT_EQ(f.TempW2, 0);
    TInpBaseLoadForm g{"-1", "5"};
    EXPECT_FALSE(g.Ok());
}

// ---------------------------------------------------------------------------
// From the product table to a column section and back through a deletion
// ---------------------------------------------------------------------------

TEST(ColumnBaseEndToEnd, PickedBaseFollowsADeletionInTheFloorFile) {
    kv::TBoxAnswerer boxes;
    kvtest::BuildRegularBuilding({6000}, {6000}, {0, 3500});
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("bases-e2e/"));
    QDir().mkpath(strProgDir);
    BaseSection product = Product("HB-500", 4);
    // The seeded integers are replaced by a plate the entry form accepts. The stiffness of 35 is
    // there to be dropped on the way into the building list.
    product.Data = {0, 500, 400, 200, 500, 400, 200, 4, 24, 490, 35, 0, 0, 0, 0};
    ASSERT_TRUE(WriteBaseProducts(BaseProductPath(), std::vector<BaseSection>{product}).Ok());

    // Two bases: one typed, one picked from the product table.
    TInpBaseForm list;
    int added = 0;
    list.EditEntry = [&](BaseSection& e, bool) {
        TInpBaseDetailForm d;
        d.nStat = 1;
        // The first call types a plate by hand; the second takes the product from the table.
        if (added++ == 0) {
            FillPlate(d, 4);
        } else {
            d.PickProduct = [](BaseSection& p) {
                TBaseProductForm table;
                if (!table.InitData()) return false;
                table.nStat = 0;
                table.Selected = 0;
                if (!table.Ok()) return false;
                p = table.SelBaseProduct;
                return true;
            };
            d.CopyData();
        }
        if (!d.Ok()) return false;
        // The entry is handed over only after the form has accepted it; a refusal returns false
        // before this line.
        e = d.TempBase;
        return true;
    };
    ASSERT_TRUE(list.Add());
    ASSERT_TRUE(list.Add());
    ASSERT_EQ(nBaseList, 2);
    EXPECT_EQ(BaseList[2].Comment, "HB-500");
    EXPECT_EQ(BaseList[2].Data[10], 0);

    // An S column section of floor 0 uses base 2.
    LoadFloor(0, 1);
    nCurKai = 0;
    TDefColForm col;
    col.InitFromModel(0);
    col.EditName = "SC1";
    col.Mat = 1;
    col.RadS = 2;
    col.CboData = "400*400*19";
    col.CboBaseList = 2;
    col.SetStat();
    ASSERT_TRUE(col.Regist());
    ASSERT_TRUE(col.CloseOk());
    col.StoreNames();
    // A new name is appended to the list and carries the slot of its section, which is needed to
    // find the row in ColumnList.
    const int slot = TListEditor::EntrySlot(ColumnName.last());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ColumnList[slot][kColBaseItem], 2);
    // Saved before the deletion, so that the floor file holds the 2 that has to be renumbered.
    kvtest::SaveFloor(0);

    list.Selected = 0;
    boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(list.Delete());
    EXPECT_EQ(nBaseList, 1);
    EXPECT_EQ(BaseList[1].Comment, "HB-500");
    // Loading another floor first replaces the lists in memory, so the 1 checked below comes from
    // the file of floor 0.
    LoadFloor(1, 1);
    LoadFloor(0, 1);
    EXPECT_EQ(ColumnList[slot][kColBaseItem], 1);
}
