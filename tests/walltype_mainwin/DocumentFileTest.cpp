// KVW2's window and its document: a document named on the command line
// opens with its floors, a damaged one leaves an untitled window, and the
// save writes the document and keeps the current floor.
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

void ShowAndPaint(TMainForm& form) {
    form.show();
    form.repaint();
    QApplication::processEvents();
}

// Writes a two-floor house as path (through a window's work folder).
void WriteHouse(const QString& path) {
    TMainForm writer({});
    kvw2test::TWallBuilding b;
    b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F"});
    const int mark = b.Section(QStringLiteral("WG1"));
    b.Beam(0, 0, 0, 2, mark, 180);
    KaiBasic[kBasicBeamDepth] = 600;
    WriteFloorFile(0);
    KaiBasic[kBasicBeamDepth] = 700;
    WriteFloorFile(1);
    WriteDataFile(path);
}

QStringList ComboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

TEST(WallDocumentFileTest, CommandLineDocumentOpens) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("house.kvw"));
    WriteHouse(path);
    kv::TBoxAnswerer boxes;
    TMainForm form({path});
    ShowAndPaint(form);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(form.windowTitle(), "house - Kelvane/W Ver.2");
    EXPECT_EQ(form.Documents().CurPath, path);
    EXPECT_EQ(ComboItems(form.Widgets().CboTarget), (QStringList{"1F", "2F"}));
    EXPECT_EQ(form.Widgets().CboTarget->currentIndex(), 0);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(BeamName.size(), 1);
    EXPECT_EQ(form.Documents().NumNewFiles, 1);
    EXPECT_EQ(form.Documents().NewFiles[0], path);
}

TEST(WallDocumentFileTest, DamagedDocumentLeavesAnUntitledWindow) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("house.kvw"));
    WriteHouse(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    file.resize(whole.size() / 2);
    file.close();
    kv::TBoxAnswerer boxes;
    TMainForm form({path});
    ShowAndPaint(form);
    EXPECT_EQ(boxes.LastText(), "データ読込み時にエラーが発生しました。");
    EXPECT_EQ(form.windowTitle(), "無題 - Kelvane/W Ver.2");
    EXPECT_TRUE(form.Documents().CurPath.isEmpty());
    EXPECT_EQ(ComboItems(form.Widgets().CboTarget), QStringList{"Z1"});
    EXPECT_EQ(form.Documents().NumNewFiles, 0);
    // The document itself is never written by the reader.
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.size(), whole.size() / 2);
}

TEST(WallDocumentFileTest, SaveWritesTheDocumentAndKeepsTheCurrentFloor) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("house.kvw"));
    WriteHouse(path);
    TMainForm form({path});
    ShowAndPaint(form);
    // Floor 1F current, saved under a new name.
    const QString copy = QDir(kvtest::TempRoot()).filePath(QStringLiteral("copy.kvw"));
    form.Documents().CurPath.clear();
    form.Documents().ChooseSaveFile = [&copy](const QString&) { return copy; };
    nModify = 1;
    ASSERT_TRUE(form.Documents().Save());
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(form.windowTitle(), "copy - Kelvane/W Ver.2");
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(KaiBasic[kBasicBeamDepth], 600); // the writer left the top floor: reloaded
    // The progress text gives way to the mode's text.
    EXPECT_TRUE(form.Widgets().StatusText->text().startsWith(QStringLiteral("大梁の数： ")));
    // Saved again under another name: the same bytes; and it reads back.
    const QString second = QDir(kvtest::TempRoot()).filePath(QStringLiteral("second.kvw"));
    form.Documents().ChooseSaveFile = [&second](const QString&) { return second; };
    form.Documents().CurPath.clear();
    ASSERT_TRUE(form.Documents().Save());
    QFile a(copy), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    ASSERT_TRUE(form.DocumentSide().ReadDataFile(copy));
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
}

} // namespace

// A cantilever slab's mark and the slab list's names come back with the
// document opened in a window.
TEST(WallDocumentFileTest, SlabNamesSurviveSaveAndOpen) {
    const QString path = QDir(kvtest::TempRoot()).filePath(QStringLiteral("slabs.kvw"));
    {
        TMainForm writer({});
        kvw2test::TWallBuilding b;
        b.Axes({5000, 4000}, {6000}).Floors({"1F", "2F"});
        const int mark = b.Section(QStringLiteral("WG1"));
        const int row = b.Beam(0, 0, 0, 2, mark, 180);
        nSlabList = 0;
        SlabList[0].Thick = 150;
        SlabList[0].Mark[0] = 0;
        SlabName = QStringList{QStringLiteral("CS1;0")};
        BeamInfo[row][kBeamCantiFlag] = 1;   // cantilever below the beam
        BeamInfo[row][kBeamCantiSlab] = 0;   // its slab mark
        BeamInfo[row][kBeamCantiLen] = 1000; // projection, mm
        WriteFloorFile(0);
        WriteFloorFile(1);
        WriteDataFile(path);
    }
    kv::TBoxAnswerer boxes;
    TMainForm form({path});
    ShowAndPaint(form);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(SlabName, QStringList{QStringLiteral("CS1;0")});
    const int row = NodeInfo[0][0][kNodeBeamX];
    ASSERT_GE(row, 0);
    EXPECT_EQ(BeamInfo[row][kBeamCantiFlag], 1);
    EXPECT_EQ(BeamInfo[row][kBeamCantiSlab], 0);
    EXPECT_EQ(BeamInfo[row][kBeamCantiLen], 1000);
}
