// The floors service over a model of its own: the renumbering commands move
// the floor files and the per-floor entries together, and an order that
// moves nothing changes nothing.
#include "common/gui/Floors.h"
#include "common/gui/SortKai.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Floors with a name, one entry each and a file holding the floor's name.
struct TModel {
    QTemporaryDir dir;
    std::vector<QString> names;
    // One number per floor stands in for all the per-floor data, so a test can tell from the value
    // which floor's entries ended up in a slot.
    std::vector<int> entries;
    // top is the index of the highest floor, not a count: three floors give 2, and -1 means there
    // is none. counted and loads only ever go up, so a test reads them as the number of calls
    // made.
    int top = -1, current = 0, counted = 0, loads = 0;
    std::vector<int> kept;
};

// The fake holds the model and the sort dialog by reference, so what the service changes through
// the hooks can be read from the fixture at once. Hooks that would touch the view do nothing.
class TFakeHooks final : public kv::TFloorHooks {
public:
    TFakeHooks(TModel& m, kv::TSortKaiDlg& sort, std::function<int(QDialog&)> run)
        : M(m), fSort(sort), fRun(std::move(run)) {}
    QString NoFloorsToSortText() const override { return QStringLiteral("none"); }
    QString DeleteQuestionText() const override { return QStringLiteral("delete?"); }
    int TopFloor() const override { return M.top; }
    void SetTopFloor(int top) override { M.top = top; }
    // The model's vectors hold five slots, one more than this number, so index 4 is still a valid
    // slot for names and entries.
    int FloorCapacity() const override { return 4; }
    int CurrentFloor() const override { return M.current; }
    void SetCurrentFloor(int floor) override { M.current = floor; }
    QString& FloorName(int floor) override { return M.names[static_cast<std::size_t>(floor)]; }
    QString FloorFile(int floor) const override { return M.dir.filePath(QStringLiteral("F%1").arg(floor)); }
    kv::TIOResult SaveFloor(int) override { return {}; }
    kv::TIOResult LoadFloor(int) override { return ++M.loads, kv::TIOResult{}; }
    void ClearGeometryChange() override {}
    void CountFloorChange() override { ++M.counted; }
    // The snapshot lets a reordering read old values after their slots are overwritten. With {10,
    // 20, 30} kept and the order 3F, 1F, 2F, slot 0 takes kept[2] = 30 and slot 1 takes kept[0] =
    // 10, although entries[0] is already 30.
    void KeepEntries() override { M.kept = M.entries; }
    void RestoreEntries() override { M.entries = M.kept; }
    void TakeKeptEntries(int to, int from) override { At(to) = M.kept[static_cast<std::size_t>(from)]; }
    void CopyEntries(int from, int to) override { At(to) = At(from); }
    // A move leaves the source value standing, just as a copy does. A vacated slot becomes 0 only
    // through ClearEntries or by taking the value of an empty slot.
    void MoveEntries(int from, int to) override { At(to) = At(from); }
    void ClearEntries(int floor) override { At(floor) = 0; }
    bool AskNewFloor(QString&) override { return false; }
    void ThinCopy() override {}
    kv::TSortKaiDlg& SortDialog() override { return fSort; }
    // No dialog opens: the test's callback works the controls itself, and its return value serves
    // as the dialog's result.
    int RunDialog(QDialog& dialog) override { return fRun(dialog); }
    bool PlanShown() const override { return true; }
    std::optional<int> FrameShown() const override { return std::nullopt; }
    void ShowFrame(int) override {}
    void DeriveFloor() override {}
    void UpdateCommands() override {}
    void ClearView() override {}
    void LayOutPlan() override {}
    void RedrawPlan() override {}
    void EndSelection() override {}
    void UpdateStatusBar() override {}
    void UpdateToolWindow() override {}
    void RefreshMarks() override {}
    void FloorLoaded() override {}

private:
    // The index is not checked, so a floor must lie within 0 to 4; a negative one turns into a
    // huge unsigned index.
    int& At(int floor) { return M.entries[static_cast<std::size_t>(floor)]; }
    TModel& M;
    kv::TSortKaiDlg& fSort;
    std::function<int(QDialog&)> fRun;
};

class FloorsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(M.dir.isValid());
        M.names = {"1F", "2F", "3F", "", ""};
        M.entries = {10, 20, 30, 0, 0};
        M.top = 2;
        // Needs names and top set first. Only floors 0 to 2 get a file; slots 3 and 4 stay without
        // one, as above a real top floor.
        for (int f = 0; f <= M.top; ++f) Write(f, M.names[static_cast<std::size_t>(f)]);
        for (const char* n : {"1F", "2F", "3F"}) box.addItem(QString::fromLatin1(n));
    }
    // ASSERT_TRUE returns from the function it stands in, so this has to be void, and a failure
    // ends only Write, not the calling test.
    void Write(int f, const QString& text) {
        QFile file(M.dir.filePath(QStringLiteral("F%1").arg(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString Read(int f) {
        QFile file(M.dir.filePath(QStringLiteral("F%1").arg(f)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }
    // The service works on the fixture's model, sort dialog and combo box by reference or pointer
    // and must not outlive the fixture. The default callback returns 0, the value of a rejected
    // dialog.
    kv::TFloors Service(std::function<int(QDialog&)> run = [](QDialog&) { return 0; }) {
        return kv::TFloors(std::make_unique<TFakeHooks>(M, sort, std::move(run)), &box);
    }
    TModel M;
    kv::TSortKaiDlg sort;
    QComboBox box;
    kv::TBoxAnswerer answers;
};

TEST_F(FloorsServiceTest, DeletingTheMiddleFloorMovesTheFloorsAboveDown) {
    M.current = 1;
    kv::TFloors floors = Service();
    // The answer has to be queued before Delete, which asks its question while it runs.
    answers.Script({kv::TBoxAnswer::Yes});
    floors.Delete();
    EXPECT_EQ(M.top, 1);
    EXPECT_EQ(M.current, 1);
    EXPECT_EQ(Read(0), "1F");
    // The file content is the old floor 2's, which shows that the file itself moved down and not
    // just the name in the list.
    EXPECT_EQ(Read(1), "3F");
    EXPECT_EQ(Read(2), "<none>");
    EXPECT_FALSE(QFile::exists(M.dir.filePath("F101"))); // the parked file is gone
    EXPECT_EQ(M.names[1], "3F");
    EXPECT_EQ(M.names[2], "");
    EXPECT_EQ(M.entries, (std::vector<int>{10, 30, 0, 0, 0}));
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(M.counted, 1);
}

TEST_F(FloorsServiceTest, DeletingTheTopFloorMakesTheOneBelowCurrent) {
    M.current = 2;
    kv::TFloors floors = Service();
    answers.Script({kv::TBoxAnswer::No});
    floors.Delete(); // answered No: nothing moves
    EXPECT_EQ(M.top, 2);
    // The refused deletion needed an answer of its own, so the second attempt gets a new script.
    answers.Script({kv::TBoxAnswer::Yes});
    floors.Delete();
    EXPECT_EQ(M.top, 1);
    // Floor 2 was current and no longer exists once top is 1, so the current index has to drop
    // with it.
    EXPECT_EQ(M.current, 1);
    EXPECT_EQ(Read(2), "<none>");
    EXPECT_EQ(M.entries, (std::vector<int>{10, 20, 0, 0, 0}));
}

TEST_F(FloorsServiceTest, SortMovesFilesNamesAndEntriesTogether) {
    // The order 3F, 1F, 2F from the bottom.
    kv::TFloors floors = Service([](QDialog& d) {
        // The cast holds only because the dialog run for sorting is the fixture's own TSortKaiDlg.
        auto& s = static_cast<kv::TSortKaiDlg&>(d);
        // Row 2 is 3F. The first click gives 1F, 3F, 2F and the second 3F, 1F, 2F, which works
        // only if the selection follows the moved row.
        s.ListKai->setCurrentRow(2);
        s.BtnUpClick();
        s.BtnUpClick();
        return 1;
    });
    floors.Sort();
    EXPECT_EQ(Read(0), "3F");
    EXPECT_EQ(Read(1), "1F");
    EXPECT_EQ(Read(2), "2F");
    EXPECT_EQ(M.names[0], "3F");
    EXPECT_EQ(box.itemText(0), "3F");
    EXPECT_EQ(M.entries, (std::vector<int>{30, 10, 20, 0, 0}));
    EXPECT_EQ(M.counted, 1);
}

TEST_F(FloorsServiceTest, AnOrderThatMovesNothingChangesNothing) {
    // Up and down again: the dialog counts two moves, the order is the old one.
    kv::TFloors floors = Service([](QDialog& d) {
        auto& s = static_cast<kv::TSortKaiDlg&>(d);
        // 2F goes up to give 2F, 1F, 3F and comes back down to 1F, 2F, 3F. The callback still
        // returns 1, so the dialog counts as accepted and only the unchanged order can stop the
        // work.
        s.ListKai->setCurrentRow(1);
        s.BtnUpClick();
        s.BtnDownClick();
        return 1;
    });
    // Taken after the service is built, so the comparison below covers Sort alone.
    const int loads = M.loads;
    floors.Sort();
    EXPECT_EQ(M.counted, 0);
    EXPECT_EQ(M.loads, loads);
    EXPECT_EQ(Read(0), "1F");
    EXPECT_EQ(M.entries, (std::vector<int>{10, 20, 30, 0, 0}));
}

TEST_F(FloorsServiceTest, StepsStopAtTheLowestAndTheHighestFloor) {
    kv::TFloors floors = Service();
    floors.Step(-1);
    EXPECT_EQ(M.current, 0);
    EXPECT_EQ(M.loads, 0);
    // From floor 0 the steps reach 1 and 2, and the third finds no higher floor. Two loads for
    // three calls show that a blocked step does not reload the current floor.
    floors.Step(1);
    floors.Step(1);
    floors.Step(1);
    EXPECT_EQ(M.current, 2);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(M.loads, 2);
}

TEST_F(FloorsServiceTest, OneFloorIsNeitherSortedNorDeleted) {
    // The combo box still lists three names, so the refusals below follow from the top floor, not
    // from the box.
    M.top = 0;
    // Reaching the dialog at all fails the test; the comma expression then still supplies the int
    // the callback must return.
    kv::TFloors floors = Service([](QDialog&) { return ADD_FAILURE(), 0; });
    floors.Sort();
    EXPECT_EQ(answers.LastText(), "none");
    floors.Delete();
    EXPECT_EQ(answers.LastText(), QStringLiteral("唯一の階を削除することはできません"));
    EXPECT_EQ(M.top, 0);
}

} // namespace
