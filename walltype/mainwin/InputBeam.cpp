// KVW2's main beam input: the beam picked last on the plan fills the dialog
// "大梁の入力", whose groups ticked go into every selected beam of the
// current floor, each item only where it differs.  While the frames are
// built and valid, a beam whose wall or self-weight changed has its W2
// record patched in place, so that such an edit keeps the frames valid;
// what the record cannot follow (marks, supports) marks them stale.
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/PaintBox.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/InpBeam.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

namespace kvw2 {

namespace {

// Bytes of beam data at the head of a W2 record (30 SmallInt).
constexpr int kInpBeamW2DataBytes = 60;

// The BeamInfo row of the beam starting at [x, y] in direction xy; -1 when
// there is none.
int InpBeamRowAt(int x, int y, int xy) {
    const int nx = LastAxis(0), ny = LastAxis(1);
    if (x < 0 || y < 0 || x > nx || y > ny || xy < 0 || xy > 1) return -1;
    if ((xy == 0 && x >= nx) || (xy == 1 && y >= ny)) return -1;
    if (NodeInfo[x][y][kNodeState] == -1) return -1;
    const int row = NodeInfo[x][y][kNodeBeamX + xy];
    return row >= 0 && row < static_cast<int>(BeamInfo.size()) ? row : -1;
}

// Member load entries in the order of their numbers as text, as the load
// list editor keeps them.
bool InpBeamLoadLess(const QString& a, const QString& b) {
    const int c = kv::ListEntryName(a).compare(kv::ListEntryName(b));
    if (c != 0) return c < 0;
    return kv::TryListEntryNumber(a).value_or(-1) < kv::TryListEntryNumber(b).value_or(-1);
}

// Stores value unless it is the dialog's "unchanged".
void InpBeamSetGiven(int& counter, int16_t& item, int16_t value) {
    if (value != kTempUnchanged) kv::SetShort(counter, item, value);
}

// The W2 patch of one command: open while the frames are valid, the
// records of the changed beams rewritten in memory and the file written
// back at the end.  A failure stops it and is kept for the message.
class TBeamWorkPatch {
public:
    void Open() {
        FResult = kv::TIOResult::Of([this] {
            FFile.OpenUpdate(WorkFileName(kBeamWorkFile));
            FSize = FFile.Size();
        });
        FOpen = FResult.Ok();
        if (!FOpen) FFile.Cancel();
    }
    bool IsOpen() const { return FOpen; }
    // False when record n does not lie wholly inside W2 (the frames must be
    // rebuilt) or the file failed.
    bool Patch(int n, const BeamRow& beam) {
        if (!FOpen) return false;
        if (n < 1 || static_cast<qint64>(n - 1) * kBeamWorkBytes + kInpBeamW2DataBytes > FSize) return false;
        const kv::TIOResult r = kv::TIOResult::Of([&] {
            std::array<int16_t, 30> data{};
            FFile.Seek(static_cast<qint64>(n - 1) * kBeamWorkBytes);
            FFile.ReadInt16s(data);
            SetBeamWorkItems(beam, data);
            FFile.Seek(static_cast<qint64>(n - 1) * kBeamWorkBytes);
            FFile.WriteInt16s(data);
        });
        if (!r) Fail(r);
        return r.Ok();
    }
    // Writes W2 back when it is open; false when that failed.
    bool Close() {
        if (!FOpen) return true;
        FOpen = false;
        const kv::TIOResult r = kv::TIOResult::Of([this] {
            if (!FFile.Close()) kv::TIOResult::Failure(FFile.IOResult(), FFile.FileName(), QString()).Raise();
        });
        if (!r) Fail(r);
        return r.Ok();
    }
    void Abandon() {
        if (FOpen) FFile.Cancel();
        FOpen = false;
    }
    const kv::TIOResult& Result() const { return FResult; }

private:
    void Fail(const kv::TIOResult& r) {
        FResult = r;
        FFile.Cancel();
        FOpen = false;
    }
    kv::TBinaryFile FFile{kv::TIOCheck::Raise};
    qint64 FSize = 0;
    bool FOpen = false;
    kv::TIOResult FResult;
};

// Preparation 3: the mark list at the picked beam's mark, and its supports.
void InpBeamFillMark(TInpBeamDlg& dlg, const BeamRow& pick) {
    dlg.CboBeamMark->clear();
    for (const QString& entry : BeamName) dlg.CboBeamMark->addItem(kv::ListEntryName(entry));
    const int mark = pick[kBeamMark];
    dlg.CboBeamMark->setCurrentIndex(
        mark >= 0 && mark < BeamName.size()
            ? TEditModes::FindComboItem(dlg.CboBeamMark, kv::ListEntryName(BeamName[mark]))
            : 0);
    dlg.ChkSup1->setChecked(pick[kBeamSupportStart] > 0);
    dlg.ChkSup2->setChecked(pick[kBeamSupportEnd] > 0);
}

// Preparation 4: Temp from the picked row (whose weight and item 32 are
// brought into their ranges first).
void InpBeamFillTemp(TInpBeamDlg& dlg, BeamRow& pick) {
    if (pick[kBeamWeight] < 100) pick[kBeamWeight] = 100;
    if (pick[32] < 0) pick[32] = 0;
    dlg.Temp.fill(0);
    for (int i = 0; i <= 9; ++i) dlg.Temp[i] = pick[2 + i];
    dlg.Temp[10] = pick[13];
    for (int i = 13; i <= 32; ++i) dlg.Temp[i] = pick[i];
    for (int i = 39; i <= 42; ++i) dlg.Temp[i] = pick[i];
    for (int i : {24, 25, 28}) dlg.Temp[i] = std::max<int16_t>(dlg.Temp[i], 0);
}

// Preparation 5: the member loads in use, by their user numbers, and the
// number a new one would take.
void InpBeamFillLoads(TInpBeamDlg& dlg) {
    dlg.TempName.clear();
    int highest = 0;
    for (int s = 0; s < kListCount; ++s) {
        const int user = MemberLoad[static_cast<std::size_t>(s)].UserNum;
        if (user == -1) continue;
        dlg.TempName << kv::MakeListEntry(QString::number(user), s);
        highest = std::max(highest, user);
    }
    std::stable_sort(dlg.TempName.begin(), dlg.TempName.end(), InpBeamLoadLess);
    dlg.LoadUserNum = highest + 1;
    dlg.FillLoadCombo();
}

// Preparation 6: the cantilever slab's mark as a combo index; with no slab
// list the group is off and cannot be ticked.
void InpBeamFillCantiSlab(TInpBeamDlg& dlg) {
    dlg.CboCantiSlab->clear();
    if (SlabName.isEmpty()) {
        dlg.bSel[kGrpCanti] = false;
        const QSignalBlocker quiet(dlg.ChkCanti);
        dlg.ChkCanti->setChecked(false);
        dlg.ChkCanti->setEnabled(false);
    } else {
        for (const QString& entry : SlabName) dlg.CboCantiSlab->addItem(kv::ListEntryName(entry));
        const int s = dlg.Temp[21];
        dlg.Temp[21] = static_cast<int16_t>(
            s >= 0 && s < SlabName.size()
                ? TEditModes::FindComboItem(dlg.CboCantiSlab, kv::ListEntryName(SlabName[s]))
                : 0);
    }
}

// Preparation 7: the wall bar and footing lists.
void InpBeamFillBarsAndFootings(TInpBeamDlg& dlg) {
    dlg.CboWallBar->clear();
    dlg.CboWallBar->addItem(QStringLiteral("初期値"));
    for (int i = 1; i <= std::min(nWallList2, kWallList2Rows - 1); ++i)
        dlg.CboWallBar->addItem(QString::number(i));
    dlg.CboBase->clear();
    dlg.CboBase->addItem(QStringLiteral("なし"));
    for (int i = 1; i <= std::min(nFootBMax, kFootBCount - 1); ++i)
        dlg.CboBase->addItem(FootBList[static_cast<std::size_t>(i)].Name);
}

// What the dialog's result changed over the selected beams: marks and
// supports (A), walls (W), wall bars (B), cantilever slabs (C), member
// loads (L), self weights (G), and whether a footing changed.
struct TInpBeamChanges {
    int A = 0, W = 0, B = 0, C = 0, L = 0, G = 0;
    bool footing = false;
};

// The mark row and the support ticks the dialog chose.
struct TInpBeamChoice {
    int markRow;
    int16_t sup1, sup2;
};

// Steps 3.2 to 3.8 for one selected beam b: the groups ticked go into it,
// each item only where it differs.  A changed mark or support makes the
// frames stale (nModPre).  wall, bar and weight: the items changed in the
// groups that the W2 record follows.
void InpBeamApplyTo(const TInpBeamDlg& dlg, const TInpBeamChoice& choice, BeamRow& b, TInpBeamChanges& n,
                    int& wall, int& bar, int& weight) {
    const auto& T = dlg.Temp;
    const auto& on = dlg.bSel;
    // 3.2: the mark changes the section words of W2.
    int marks = 0;
    if (on[kGrpMark] && choice.markRow >= 0)
        kv::SetShort(marks, b[kBeamMark], static_cast<int16_t>(choice.markRow));
    // 3.3.
    wall = bar = weight = 0;
    if (on[kGrpWall]) {
        InpBeamSetGiven(wall, b[kBeamWall], T[0]);
        for (int i = 1; i <= 8; ++i) InpBeamSetGiven(wall, b[2 + i], T[i]);
        for (int i = 16; i <= 19; ++i) InpBeamSetGiven(wall, b[i], T[i]);
        for (int i : {29, 31, 32, 24, 25}) InpBeamSetGiven(wall, b[i], T[i]);
        InpBeamSetGiven(bar, b[30], T[30]);
    }
    // 3.4.
    int supports = 0;
    if (on[kGrpSup]) {
        kv::SetShort(supports, b[kBeamSupportStart], choice.sup1);
        kv::SetShort(supports, b[kBeamSupportEnd], choice.sup2);
    }
    n.A += marks + supports;
    if (marks + supports > 0) ++nModPre;
    // 3.5 to 3.7.
    if (on[kGrpLoad]) InpBeamSetGiven(n.L, b[kBeamLoad], T[9]);
    if (on[kGrpWeight]) InpBeamSetGiven(weight, b[kBeamWeight], T[23]);
    if (on[kGrpCanti])
        for (int i : {20, 21, 22, 28, 39, 40}) InpBeamSetGiven(n.C, b[i], T[i]);
    // 3.8.
    if (on[kGrpBase] && T[41] != kTempUnchanged && b[41] != T[41]) {
        b[41] = T[41];
        n.footing = true;
    }
}

// The dialog's OK: every selected beam of the current floor takes the
// groups ticked and is drawn again; W2 follows while the frames are valid;
// the change counters and the tool window follow the changes.
void InpBeamApplyAll(TMainForm& form, const TInpBeamDlg& dlg) {
    // 1: the write-through while the frames are valid.
    TBeamWorkPatch w2;
    if (bRsltPre && nModPre == 0) {
        w2.Open();
        // W2 unreadable: the frames are rebuilt instead.
        if (!w2.IsOpen()) ++nModPre;
    }
    // 2.
    TInpBeamChanges n;
    const TInpBeamChoice choice{kv::FindListEntry(BeamName, dlg.CboBeamMark->currentText()),
                                static_cast<int16_t>(dlg.ChkSup1->isChecked() ? 1 : 0),
                                static_cast<int16_t>(dlg.ChkSup2->isChecked() ? 1 : 0)};
    // 3.
    const int nx = LastAxis(0), ny = LastAxis(1);
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y)
            for (int xy = 0; xy < 2; ++xy) {
                if (kvw2::NodeView[x][y][3 + xy] != 2) continue;
                const int row = InpBeamRowAt(x, y, xy);
                if (row < 0) continue;
                BeamRow& b = BeamInfo[static_cast<std::size_t>(row)];
                // 3.1.
                form.Drawing().DrawBeam(x, y, xy, -1);
                int wall = 0, bar = 0, weight = 0;
                InpBeamApplyTo(dlg, choice, b, n, wall, bar, weight);
                // 3.9.
                kvw2::NodeView[x][y][3 + xy] = 1;
                form.Drawing().DrawBeam(x, y, xy, 0);
                n.W += wall;
                n.B += bar;
                n.G += weight;
                if (w2.IsOpen() && nModPre == 0 && wall + bar + weight > 0 && !w2.Patch(b[kBeamNumber], b)) {
                    // Not numbered yet, beyond W2, or W2 failed: the
                    // frames are rebuilt and nothing more is patched.
                    ++nModPre;
                    w2.Abandon();
                }
            }
    // 4.
    form.Plan().SelectBeam = 0;
    form.Plan().ForgetLastPicked();
    // 7: W2 first, so that a failure is counted with the rest.
    if (!w2.Close()) ++nModPre;
    // 5.
    if (n.A + n.W + n.C + n.L + n.G > 0) {
        ++nModify;
        ++nModGeom;
        ++nModCalc;
        if (n.C > 0 || (n.L > 0 && form.Plan().bViewContents[3])) {
            form.Drawing().TheClear();
            form.Drawing().ReDraw();
        }
    }
    // 6.
    if (n.B > 0) {
        ++nModMat;
        ++nModGeom;
        ++nModify;
    }
    // The footing carries the foundation loads: the document and the
    // calculation are stale as well as the floor file.
    if (n.footing) {
        ++nModGeom;
        ++nModify;
        ++nModCalc;
    }
    if (form.DockSite().ToolShown() && form.Widgets().ToolDlg) form.Widgets().ToolDlg->InitBeam();
    // The edits stay; the user hears of the file that failed.
    if (!w2.Result().Ok()) kv::ShowIOError(w2.Result(), QStringLiteral("InputBeam"));
}

} // namespace

void BuildBeamCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("InputBeam"), [&form] { InputBeam(form); });
}

void InputBeam(TMainForm& form) {
    // Preparation 1: the picked beam.
    const int picked =
        InpBeamRowAt(form.Plan().SelectMembX, form.Plan().SelectMembY, form.Plan().SelectBeamXY);
    if (picked < 0) return;
    std::unique_ptr<TInpBeamDlg> own;
    if (!InpBeamDlg) own = std::make_unique<TInpBeamDlg>(&form);
    TInpBeamDlg& dlg = InpBeamDlg ? *InpBeamDlg : *own;
    BeamRow& pick = BeamInfo[static_cast<std::size_t>(picked)];

    // 2: the groups.
    dlg.SetMembers(form.Plan().SelectBeam);
    InpBeamFillMark(dlg, pick);
    InpBeamFillTemp(dlg, pick);
    InpBeamFillLoads(dlg);
    InpBeamFillCantiSlab(dlg);
    InpBeamFillBarsAndFootings(dlg);
    // 8.
    dlg.SetData();
    if (form.RunDialog(dlg) == 1)
        InpBeamApplyAll(form, dlg);
    else
        form.Modes().SelectEnd(false, 0);
    dlg.TempName.clear();
    // The beams were drawn into the plan's image: show it.
    if (form.Widgets().TheView) form.Widgets().TheView->update();
    form.Modes().SetStat();
}

} // namespace kvw2
