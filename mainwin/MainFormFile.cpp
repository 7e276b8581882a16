// The window after a document was read, the new building with its template
// import and the writing of the current floor.
#include "common/CommandGuard.h"
#include "mainwin/ExReload.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ToolDlg.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "ultimate/ExResults.h"

#include <QComboBox>
#include <QTabWidget>
#include <algorithm>

namespace kv6 {

namespace {

const QString kTemplateIncompatible = QStringLiteral("このファイルのデータ形式は互換性がありません。");
const QString kTemplateOld = QStringLiteral("旧バージョンのデータはインポートできません。");

// Sets a shared file's error style for a scope.
class TCheckScope {
public:
    TCheckScope(kv::TBinaryFile& f, kv::TIOCheck check) : FFile(f), FOld(f.Check()) { f.SetCheck(check); }
    ~TCheckScope() { FFile.SetCheck(FOld); }
    TCheckScope(const TCheckScope&) = delete;
    TCheckScope& operator=(const TCheckScope&) = delete;

private:
    kv::TBinaryFile& FFile;
    kv::TIOCheck FOld;
};

// A template whose counts do not fit the tables or the file.
struct ETemplateRefused {};

void RefillFloorBox(QComboBox* box) {
    box->clear();
    for (int k = 0; k <= std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1); ++k)
        box->addItem(JikuKaiName[kFloorNameBase + k]);
    box->setCurrentIndex(0);
}

} // namespace

TIOResult TMainForm::SaveKai(int nKai) {
    if (nKai == -1 && nModGeom == 0) return {};
    if (nKai == -1) {
        nKai = nCurKai;
        if (nModMemb > 0) UpdateFloor();
    }
    // The floor file is replaced only by a whole record; on failure the
    // tables keep the edits and nModGeom still asks for the save.
    const TIOResult r = TIOResult::Of([nKai] { SaveFloorFile(nKai); });
    if (r) nModGeom = 0;
    return r;
}

void TMainForm::AfterOpen(const QString& path) {
    RefillFloorBox(CboTarget);
    nCurKai = 0;
    LoadFloor(0, 1);
    UpdateFloor();
    Drawing().UpdateScale();
    // Another building: its plan is shown from the top left.
    ScrollPlanHome();
    {
        const QSignalBlocker block(PageControlView);
        PageControlView->setCurrentIndex(0);
    }
    ViewContents = 0;
    ViewMode = 0;
    CboViewMode->setCurrentIndex(0);
    ChangeMode();
    RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = nModMat = nModEx = nModRep = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    if (ResetHooks().SyncOverView) ResetHooks().SyncOverView();
    UpdateCboCalcOpt();
    ClearMessage();
    if (ToolDlg && ToolDlg->isVisible()) {
        ToolDlg->UpdateAll();
        ToolDlg->ToolPage->setCurrentIndex(0);
    }
    // The ultimate results the file keeps are loaded back; without them no
    // table of another document may stay in memory.  Results that cannot be
    // read show their I/O error; the document keeps its flags and files as
    // they are, so that opening it changes nothing of it.
    if (!bRsltEx) {
        ClearExResults();
    } else {
        (void)ReloadExResults();
    }
    Documents().SetDocument(path);
    Documents().ArchiveIndex = -1;
    SetCaption();
}

void TMainForm::NewBuilding() {
    // The building dialog is what the command is for; without it there is
    // nothing to ask.
    if (!ShowNewBuildingDialog) return;
    if (!Documents().AskSaveQuestion()) return;
    TNewBuildingInput input;
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            input.m_Jiku[d][i] = JikuKaiName[51 * d + i];
            input.m_Span[d][i] = SpanLen[d][i];
        }
        input.m_SpanNum[d] = JikuKaiNum[d];
    }
    input.EditKaiName = JikuKaiName[kFloorNameBase];
    if (!ShowNewBuildingDialog(input)) return;
    MakeNewBuilding(input);
}

void TMainForm::MakeNewBuilding(const TNewBuildingInput& input) {
    Plan().bReDraw = false;
    int k = input.nImport;
    if (k > 0) k = ReadTemplateGlobals(k, input.EditImpFile1);
    ResetModel(k);
    SetStat();
    RefreshModeMarks(2);
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < kMaxAxis; ++i) {
            JikuKaiName[51 * d + i] = input.m_Jiku[d][i];
            SpanLen[d][i] = input.m_Span[d][i];
        }
        JikuKaiNum[d] = std::clamp(input.m_SpanNum[d], 1, kMaxAxis - 1);
    }
    JikuKaiName[kFloorNameBase] = input.EditKaiName;
    // The storey above floor 0.
    SpanLen[2][1] = input.Kaidaka;
    RefillFloorBox(CboTarget);
    nCurKai = 0;
    UpdateFloor();
    ViewMode = 0;
    CboViewMode->setCurrentIndex(0);
    ChangeMode();
    RefreshModeMarks(2);
    nModify = nModGeom = nModPre = nModCalc = 0;
    nLastSubBeamMark = nLastSlabMark = -1;
    nModGeom = 1;
    ReportFailure("MakeNewBuilding", SaveKai(-1));
    Plan().bReDraw = true;
    TheClear();
    Drawing().UpdateScale();
    Drawing().ReDraw();
    SetStat();
    UpdateStatusBar();
    ++nModify;
    ++nModPre;
    ++nModCalc;
    if (ToolDlg && ToolDlg->isVisible()) ToolDlg->UpdateAll();
}

int TMainForm::ReadTemplateGlobals(int k, const QString& path) {
    kv::TBinaryFile& F = FileVar1;
    const TCheckScope check(F, kv::TIOCheck::Raise);
    if (F.IsOpen()) F.Cancel();
    F.ResetIOResult();
    // Whatever happens, the floor files of the run keep the current layout.
    struct TLayoutReset {
        ~TLayoutReset() { nKaiFileVer = kFloorLayoutVersion; }
    } layoutReset;

    // The lists are collected apart and taken over only from a whole read.
    std::array<std::array<int16_t, 20>, kListCount> subBeams{};
    for (auto& e : subBeams) {
        std::fill(e.begin(), e.begin() + 8, int16_t(-1));
        e[8] = 4;
        e[9] = 0;
        std::fill(e.begin() + 10, e.begin() + 16, int16_t(200));
        e[16] = 2200;
        e[17] = 1;
        e[18] = 2;
        e[19] = 2;
    }
    int16_t subBeamCount = -1;
    QStringList subBeamNames;
    std::array<SlabLoad, kListCount> slabs = SlabList;
    int16_t slabCount = -1;
    QStringList slabNames;

    bool cursor = false;
    try {
        F.OpenRead(path);
        const int16_t v = F.ReadInt16();
        if (v < kDataFileOldest || v > kDataFileVersion) {
            F.Close();
            kv::ShowWarning(kTemplateIncompatible);
            return 0;
        }
        if (v <= kDataFileVer35Last) {
            F.Close();
            kv::ShowWarning(kTemplateOld);
            return 0;
        }
        // The same layout gates and text fields as the data file reader.
        const TDataFileGates G = DataFileGates(v);
        nKaiFileVer = static_cast<int16_t>(G.V);
        ChangeCursor(false);
        cursor = true;
        auto need = [](bool ok) {
            if (!ok) throw ETemplateRefused{};
        };
        auto remaining = [&F] { return F.Size() - F.Position(); };
        auto skip = [&](qint64 bytes) {
            need(bytes >= 0 && bytes <= remaining());
            F.Seek(F.Position() + bytes);
        };
        auto readNames = [&](QStringList& names, int width) {
            names.clear();
            const int32_t count = F.ReadInt32();
            need(count >= 0 && qint64(count) * width <= remaining());
            for (int32_t i = 0; i < count; ++i) names << F.ReadText(width);
        };

        // Header, grid, building block, floor tables and floor records are
        // passed over; the reset that follows discards what they leave.
        F.ReadInt32();
        F.ReadInt16();
        if (G.ProgVer) F.ReadInt16();
        if (G.Capacities) {
            const int32_t nBeam = F.ReadInt32();
            const int32_t nCol = F.ReadInt32();
            need(nBeam >= 0 && nCol >= 0 && nBeam <= kMaxMemberCapacity && nCol <= kMaxMemberCapacity);
            if (nBeam > nMaxBeam || nCol > nMaxCol) need(GrowCapacity(nBeam, nCol) == kGrowOk);
        }
        F.ReadInt32s(JikuKaiNum);
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        need(nX >= 1 && nX < kMaxAxis && nY >= 1 && nY < kMaxAxis && nF >= 0 && nF < kMaxFloor);
        const qint64 entries = (nX + 1) + (nY + 1) + (nF + 1);
        skip(entries * 4);
        skip(entries * 5);
        skip(qint64(G.GlobalOptWords) * 2);
        skip(qint64(nF + 1) * (2 + 6 * 2));
        skip(qint64(nF + 1) * 4);
        skip(qint64(G.MatOptWords) * 2);
        for (int n = 0; n <= nF; ++n) need(ReadFloorData(G.LongNames ? 1 : 0));

        subBeamCount = F.ReadInt16();
        need(subBeamCount >= -1 && subBeamCount < kListCount);
        for (int i = 0; i <= subBeamCount; ++i)
            F.ReadInt16s(std::span<int16_t>(subBeams[i].data(), G.SubBeamWords));
        readNames(subBeamNames, 11);

        if (k == 1 || k == 3) {
            for (SlabLoad& s : slabs) s.Mark.fill(-1);
            slabCount = F.ReadInt16();
            need(slabCount >= -1 && slabCount < kListCount);
            for (int i = 0; i <= slabCount; ++i) {
                ReadSlabListEntry(F, slabs[i], G.SlabThick);
            }
            readNames(slabNames, 11);
        }
        F.Close();
    } catch (const kv::EInOutError&) {
        if (F.IsOpen()) F.Cancel();
        F.ResetIOResult();
        if (cursor) ChangeCursor(true);
        kv::ShowWarning(kMsgReadError);
        return 0;
    } catch (const ETemplateRefused&) {
        if (F.IsOpen()) F.Cancel();
        F.ResetIOResult();
        if (cursor) ChangeCursor(true);
        kv::ShowWarning(kMsgReadError);
        return 0;
    }

    if (k == 2 || k == 3) {
        SubBeamList = subBeams;
        nSubBeamList = subBeamCount;
        SubBeamName = subBeamNames;
    }
    if (k == 1 || k == 3) {
        SlabList = slabs;
        nSlabList = slabCount;
        SlabName = slabNames;
        ClearSlabList();
    }
    ChangeCursor(true);
    return k;
}

} // namespace kv6
