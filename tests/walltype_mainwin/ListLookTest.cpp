// Looking at a list changes nothing: every list editor of KVW2 opened on the
// sample, switched to データ更新, stepped through every entry and closed
// leaves the document as it was (no change counted, every list and its
// names as stored, the results kept).
#include "common/gui/ListEditorControls.h"
#include "platform/MessageBox.h"
#include "support/TestEnv.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvw2;

namespace walllistlook {

const QString kSample = QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kvw");

QString ProgramFolder() {
    for (const QString& folder : {qEnvironmentVariable("KV_TEST_BIN") + "/../bin",
                                  QCoreApplication::applicationDirPath() + "/../bin"})
        if (QFileInfo(folder + "/KVW2mat").isExecutable()) return QFileInfo(folder).absoluteFilePath();
    return QString();
}

// What the lists hold: compared whole before and after.
struct TLists {
    decltype(BeamList) beams;
    QStringList beamNames;
    decltype(SubBeamList) subBeams;
    QStringList subBeamNames;
    std::vector<std::array<int16_t, 5>> totals;
    std::vector<std::array<std::array<int16_t, 2>, 7>> dead;
    QStringList slabNames;
    std::vector<int32_t> loads;
    bool operator==(const TLists&) const = default;
};

TLists Snapshot() {
    TLists l;
    l.beams = BeamList;
    l.beamNames = BeamName;
    l.subBeams = SubBeamList;
    l.subBeamNames = SubBeamName;
    for (const auto& s : SlabList) {
        l.totals.push_back(s.TotalLoad);
        l.dead.push_back(s.DeadLoad);
    }
    l.slabNames = SlabName;
    for (const auto& m : MemberLoad) {
        l.loads.push_back(m.UserNum);
        l.loads.push_back(m.WLoad);
        l.loads.insert(l.loads.end(), m.Data.begin(), m.Data.end());
    }
    return l;
}

TEST(WallListLookTest, EveryListEditorLookedThroughChangesNothing) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    ASSERT_TRUE(form.DocumentSide().ReadDataFile(kSample));
    form.Documents().AfterOpen(kSample);
    // Calculated to the section design, so that a change would also drop
    // results.
    const QString bin = ProgramFolder();
    ASSERT_FALSE(bin.isEmpty()) << "KVW2mat is not built";
    const kvtest::TEnvSetting env("KV_BIN_DIR", bin.toUtf8());
    nCalcOpt = 3;
    bMakeEcho = false;
    RunCalc(form, 1, 0);
    ASSERT_TRUE(bRsltCalc && bRsltStr && bRsltMat);
    const std::array<int32_t, 7> counters = {nModify, nModGeom, nModMemb, nModPre, nModCalc, nModStr, nModMat};
    boxes.Clear();

    int stepped = 0;
    form.Hooks().ExecDialog = [&](QDialog& d) {
        auto* e = dynamic_cast<kv::TListEditorDlg*>(&d);
        if (!e) return 0;
        // データ更新, then every entry in turn, then 閉じる.
        if (e->CboName->count() > 0) e->CboModeClick(1);
        for (int i = 1; i < e->CboName->count(); ++i) {
            e->SBNextClick();
            ++stepped;
        }
        e->OkBtnClick();
        return e->result();
    };
    for (int floor = 0; floor <= JikuKaiNum[2]; ++floor) {
        SCOPED_TRACE(floor);
        form.Floors().Select(floor);
        const TLists before = Snapshot();
        for (const char* command : {"DefBeam1", "DefSubBeam1", "DefSlab1", "DefBeamLoad1"}) {
            SCOPED_TRACE(command);
            form.Commands().Run(QString::fromLatin1(command));
            EXPECT_EQ((std::array<int32_t, 7>{nModify, nModGeom, nModMemb, nModPre, nModCalc, nModStr, nModMat}),
                      counters);
            EXPECT_TRUE(Snapshot() == before);
        }
    }
    EXPECT_GT(stepped, 0);
    EXPECT_TRUE(bRsltCalc && bRsltStr && bRsltMat);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

} // namespace walllistlook
