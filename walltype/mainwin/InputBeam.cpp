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
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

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

} // namespace

void BuildBeamCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("InputBeam"), [&form] { InputBeam(form); });
}

void InputBeam(TMainForm& form) {
    // Preparation 1: the picked beam.
    const int picked = InpBeamRowAt(form.Plan().SelectMembX, form.Plan().SelectMembY, form.Plan().SelectBeamXY);
    if (picked < 0) return;
    std::unique_ptr<TInpBeamDlg> own;
    if (!InpBeamDlg) own = std::make_unique<TInpBeamDlg>(&form);
    TInpBeamDlg& dlg = InpBeamDlg ? *InpBeamDlg : *own;
    BeamRow& pick = BeamInfo[static_cast<std::size_t>(picked)];

    // 2: the groups.
    dlg.SetMembers(form.Plan().SelectBeam);
    // 3: mark and supports.
    dlg.CboBeamMark->clear();
    for (const QString& entry : BeamName) dlg.CboBeamMark->addItem(kv::ListEntryName(entry));
    const int mark = pick[kBeamMark];
    dlg.CboBeamMark->setCurrentIndex(
        mark >= 0 && mark < BeamName.size()
            ? form.Modes().FindComboItem(dlg.CboBeamMark, kv::ListEntryName(BeamName[mark]))
            : 0);
    dlg.ChkSup1->setChecked(pick[kBeamSupportStart] > 0);
    dlg.ChkSup2->setChecked(pick[kBeamSupportEnd] > 0);
    // 4: Temp from the row.
    if (pick[kBeamWeight] < 100) pick[kBeamWeight] = 100;
    if (pick[32] < 0) pick[32] = 0;
    dlg.Temp.fill(0);
    for (int i = 0; i <= 9; ++i) dlg.Temp[i] = pick[2 + i];
    dlg.Temp[10] = pick[13];
    for (int i = 13; i <= 32; ++i) dlg.Temp[i] = pick[i];
    for (int i = 39; i <= 42; ++i) dlg.Temp[i] = pick[i];
    for (int i : {24, 25, 28}) dlg.Temp[i] = std::max<int16_t>(dlg.Temp[i], 0);
    // 5: the member loads.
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
    // 6: the cantilever slab's mark as a combo index.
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
                ? form.Modes().FindComboItem(dlg.CboCantiSlab, kv::ListEntryName(SlabName[s]))
                : 0);
    }
    // 7: wall bars and footings.
    dlg.CboWallBar->clear();
    dlg.CboWallBar->addItem(QStringLiteral("初期値"));
    for (int i = 1; i <= std::min(nWallList2, kWallList2Rows - 1); ++i)
        dlg.CboWallBar->addItem(QString::number(i));
    dlg.CboBase->clear();
    dlg.CboBase->addItem(QStringLiteral("なし"));
    for (int i = 1; i <= std::min(nFootBMax, kFootBCount - 1); ++i)
        dlg.CboBase->addItem(FootBList[static_cast<std::size_t>(i)].Name);
    // 8.
    dlg.SetData();
    const int result = form.RunDialog(dlg);

    if (result == 1) {
        const auto& T = dlg.Temp;
        const auto& on = dlg.bSel;
        // 1: the write-through while the frames are valid.
        TBeamWorkPatch w2;
        if (bRsltPre && nModPre == 0) {
            w2.Open();
            // W2 unreadable: the frames are rebuilt instead.
            if (!w2.IsOpen()) ++nModPre;
        }
        // 2.
        int A = 0, W = 0, B = 0, C = 0, L = 0, G = 0;
        bool footing = false;
        const int markRow = kv::FindListEntry(BeamName, dlg.CboBeamMark->currentText());
        const int16_t sup1 = dlg.ChkSup1->isChecked() ? 1 : 0, sup2 = dlg.ChkSup2->isChecked() ? 1 : 0;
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
                    // 3.2: the mark changes the section words of W2.
                    int marks = 0;
                    if (on[kGrpMark] && markRow >= 0)
                        kv::SetShort(marks, b[kBeamMark], static_cast<int16_t>(markRow));
                    // 3.3.
                    int wall = 0, bar = 0, weight = 0;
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
                        kv::SetShort(supports, b[kBeamSupportStart], sup1);
                        kv::SetShort(supports, b[kBeamSupportEnd], sup2);
                    }
                    A += marks + supports;
                    if (marks + supports > 0) ++nModPre;
                    // 3.5 to 3.7.
                    if (on[kGrpLoad]) InpBeamSetGiven(L, b[kBeamLoad], T[9]);
                    if (on[kGrpWeight]) InpBeamSetGiven(weight, b[kBeamWeight], T[23]);
                    if (on[kGrpCanti])
                        for (int i : {20, 21, 22, 28, 39, 40}) InpBeamSetGiven(C, b[i], T[i]);
                    // 3.8.
                    if (on[kGrpBase] && T[41] != kTempUnchanged && b[41] != T[41]) {
                        b[41] = T[41];
                        footing = true;
                    }
                    // 3.9.
                    kvw2::NodeView[x][y][3 + xy] = 1;
                    form.Drawing().DrawBeam(x, y, xy, 0);
                    W += wall;
                    B += bar;
                    G += weight;
                    if (w2.IsOpen() && nModPre == 0 && wall + bar + weight > 0 &&
                        !w2.Patch(b[kBeamNumber], b)) {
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
        if (A + W + C + L + G > 0) {
            ++nModify;
            ++nModGeom;
            ++nModCalc;
            if (C > 0 || (L > 0 && form.Plan().bViewContents[3])) {
                form.Drawing().TheClear();
                form.Drawing().ReDraw();
            }
        }
        // 6.
        if (B > 0) {
            ++nModMat;
            ++nModGeom;
            ++nModify;
        }
        // The footing carries the foundation loads: the document and the
        // calculation are stale as well as the floor file.
        if (footing) {
            ++nModGeom;
            ++nModify;
            ++nModCalc;
        }
        if (form.State().bShowTool && form.Layout().ToolDlg) form.Layout().ToolDlg->InitBeam();
        // The edits stay; the user hears of the file that failed.
        if (!w2.Result().Ok()) kv::ShowIOError(w2.Result(), QStringLiteral("InputBeam"));
    } else {
        form.Modes().SelectEnd(false, 0);
    }
    dlg.TempName.clear();
    // The beams were drawn into the plan's image: show it.
    if (form.Layout().TheView) form.Layout().TheView->update();
    form.Modes().SetStat();
}

} // namespace kvw2
