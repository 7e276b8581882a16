// Column and girder input on the selected members of the current floor.
//
// The dialog shows the clicked member; on OK the ticked groups are written
// into every selected member with SetShort, so that only real changes count.
// The change counters are raised once per command for the groups that
// changed.  When only section-independent items changed and the first-stage
// results still stand, the member's data part in its work file (W2 girders,
// W3 columns) is patched in place instead of asking for a new analysis
// model.
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/InpBeam.h"
#include "dialogs/InpCol.h"
#include "mainwin/Commands.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/MemberInput.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "model/DesignDefaults.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <array>
#include <vector>

namespace kv6 {

namespace {

using kv::SetShort;

// A member work file opened for patching data parts in place.  It is opened
// only while the first-stage results stand and the analysis model is not yet
// due for a rebuild; a record that does not lie wholly inside the file
// cannot be patched, and then the analysis model is marked for a rebuild
// (nModPre), after which no further record is patched.
class TWorkPatch {
public:
    TWorkPatch(int file, int recordBytes) : FRecordBytes(recordBytes), FFile(kv::TIOCheck::Raise) {
        if (bRsltPre && nModPre == 0) FOpen = FFile.OpenUpdate(WorkFileName(file));
    }
    ~TWorkPatch() { FFile.Cancel(); }
    TWorkPatch(const TWorkPatch&) = delete;
    TWorkPatch& operator=(const TWorkPatch&) = delete;

    // Reads the first `words` words of record number (1-based), lets set()
    // change them and writes them back.  False when the record does not lie
    // wholly inside the file; nothing is patched while the file is closed
    // or nModPre is raised.
    template <class Set> bool Patch(int number, int words, Set set) {
        if (!FOpen || nModPre != 0) return true;
        const qint64 at = static_cast<qint64>(number - 1) * FRecordBytes;
        if (number < 1 || at + FRecordBytes > FFile.Size()) return false;
        std::vector<int16_t> data(static_cast<std::size_t>(words));
        Guard([&] {
            FFile.Seek(at);
            FFile.ReadInt16s(data);
            set(data);
            FFile.Seek(at);
            FFile.WriteInt16s(data);
        });
        return true;
    }
    void Close() {
        if (FOpen) Guard([&] { FFile.Close(); });
        FOpen = false;
    }

private:
    // A failed read or write leaves the work file behind the model: the next
    // run must rebuild the analysis model before the error goes on.
    template <class Work> void Guard(Work work) {
        try {
            work();
        } catch (...) {
            FOpen = false;
            if (nModPre == 0) ++nModPre;
            throw;
        }
    }

    int FRecordBytes;
    kv::TBinaryFile FFile;
    bool FOpen = false;
};

// Raises nModPre at most once per command.
class TPreRaise {
public:
    void operator()() {
        if (FDone) return;
        ++nModPre;
        FDone = true;
    }

private:
    bool FDone = false;
};

// 1 + the position in names ("user number;slot") of the entry whose user
// number is number; 0 ("なし") when none or number is 0.
int16_t WindLoadComboIndex(const QStringList& names, int number) {
    if (number <= 0) return 0;
    for (int k = 0; k < names.size(); ++k) {
        int n = 0;
        if (kv::ParseInteger(kv::ListEntryName(names[k]), n) && n == number)
            return static_cast<int16_t>(k + 1);
    }
    return 0;
}

bool ValidGrid(int ix, int iy) {
    return ix >= 0 && iy >= 0 && ix <= JikuKaiNum[0] && iy <= JikuKaiNum[1] && ix < kMaxAxis && iy < kMaxAxis;
}

int ColumnRowAt(int ix, int iy) {
    const int row = NodeInfo[ix][iy][kNodeColumn];
    return row >= 0 && row < static_cast<int>(ColumnInfo.size()) ? row : -1;
}

int BeamRowAt(int ix, int iy, int xy) {
    const int row = NodeInfo[ix][iy][kNodeBeamX + xy];
    return row >= 0 && row < static_cast<int>(BeamInfo.size()) ? row : -1;
}

// Items of the dialog's Temp that the girder dialog's OK left as they were.
bool Given(int16_t v) {
    return v != kNotGiven;
}

// What the girder dialog answered, applied to every selected girder.
struct TGirderAnswer {
    std::array<bool, kBeamGroups> sel;
    decltype(TInpBeamDlg::Temp) temp;
    decltype(TInpBeamDlg::TempWind) wind;
    decltype(TInpBeamDlg::TempWallOpen) wallOpen;
    int16_t matCtrl;
    // An unknown mark leaves the sections alone (-1 would free the row).
    int section;
};

// Changed items of the selected girders by group.
struct TGirderChanges {
    int nMark = 0, nWall = 0, nWallBar = 0, nLoad = 0, nWeight = 0, nCanti = 0, nPin = 0, nWind = 0,
        nDirect = 0;
};

// Fills the girder dialog from row b, the girder clicked in direction
// xyClicked; names holds the member loads by user number while it is open.
void FillGirderDialog(TInpBeamDlg& dlg, BeamRow& b, int selected, int xyClicked, int gx, int gy,
                      QStringList& names) {
    dlg.SetMembers(selected);
    dlg.nMatCtrl = NodeInfo[gx][gy][kNodeContinuityX + xyClicked];
    dlg.ChkMatCtrl->setChecked(dlg.nMatCtrl == 1);

    dlg.CboBeamMark->clear();
    for (const QString& e : BeamName) dlg.CboBeamMark->addItem(kv::ListEntryName(e));
    dlg.CboBeamMark->setCurrentIndex(
        b[kBeamSection] >= 0 && b[kBeamSection] < BeamName.size()
            ? ComboIndexOf(dlg.CboBeamMark, kv::ListEntryName(BeamName[b[kBeamSection]]))
            : 0);

    // The dialog's working row: Temp[0..9] items 2..11, Temp[10] item 13,
    // Temp[14..31] and Temp[39..44] the items of the same number.
    dlg.Temp.fill(0);
    for (int i = 0; i <= 9; ++i) dlg.Temp[i] = b[2 + i];
    dlg.Temp[10] = b[13];
    for (int i = 14; i <= 31; ++i) dlg.Temp[i] = b[i];
    for (int i = 39; i <= 44; ++i) dlg.Temp[i] = b[i];
    if (b[kBeamWeight] < 100) b[kBeamWeight] = 100;
    dlg.Temp[23] = b[kBeamWeight];
    if (dlg.Temp[28] < 0) dlg.Temp[28] = 0;
    dlg.TempWind.fill(0);
    for (int i = 0; i <= 4; ++i) dlg.TempWind[i] = b[kBeamWind + i];

    // Member loads by user number; the wind loads as combo items.
    names = MemberLoadNames(dlg.LoadUserNum);
    dlg.TempName = &names;
    const std::array<int, 4> windNum = {b[kBeamWindLoad1] % 100, b[kBeamWindLoad1] / 100,
                                        b[kBeamWindLoad2] % 100, b[kBeamWindLoad2] / 100};
    for (int i = 0; i < 4; ++i) dlg.TempWind[5 + i] = WindLoadComboIndex(names, windNum[i]);
    dlg.SetLoadList();

    // The cantilever slab mark as its item in the combo (0 when the stored
    // mark is not in the list).
    dlg.SetLists();
    if (!SlabName.isEmpty()) {
        int at = 0;
        const int mark = dlg.Temp[21];
        if (mark >= 0 && mark < SlabName.size()) {
            const QString name = kv::ListEntryName(SlabName[mark]);
            for (int k = 0; k < dlg.CboCantiSlab->count(); ++k)
                if (dlg.CboCantiSlab->itemText(k) == name) at = k;
        }
        dlg.Temp[21] = static_cast<int16_t>(at);
    } else {
        dlg.bSel[kGrpCanti] = false;
    }

    // A multi-opening wall brings its openings; a reference outside the
    // list is taken as none.
    dlg.TempWallOpen.fill(0);
    if (dlg.Temp[0] == kWallMultiOpen) {
        if (dlg.Temp[15] < 0 || dlg.Temp[15] > nWallList3) dlg.Temp[15] = 0;
        if (dlg.Temp[15] > 0) dlg.TempWallOpen = WallList3[static_cast<std::size_t>(dlg.Temp[15])];
    }
    dlg.UserSlit = dlg.Temp[14] < 3 ? 1111 : dlg.Temp[14] / 10;
    dlg.SetData();
    dlg.SetUserSlit();
}

// Applies the answer to girder row of grid point (ix, iy) in direction xy:
// counts the changes, raises the pre-stage for a new section and patches
// the girder's work record for walls, wall bars and pins.
void ApplyGirderAnswer(const TGirderAnswer& a, int row, int ix, int iy, int xy, TGirderChanges& c,
                       TPreRaise& raisePre, TWorkPatch& w2) {
    BeamRow& g = BeamInfo[row];
    int mark = 0, wall = 0, wallBar = 0, pin = 0;
    if (a.sel[kGrpMark]) {
        if (a.section >= 0) SetShort(mark, g[kBeamSection], static_cast<int16_t>(a.section));
        SetShort(mark, NodeInfo[ix][iy][kNodeContinuityX + xy], a.matCtrl);
    }
    if (a.sel[kGrpWall]) {
        auto put = [&](int item, int16_t v) {
            if (Given(v)) SetShort(wall, g[item], v);
        };
        put(kBeamWall, a.temp[0]);
        for (int i = 3; i <= 10; ++i) put(i, a.temp[i - 2]);
        put(13, a.temp[10]);
        put(14, a.temp[14]);
        for (int i = 16; i <= 19; ++i) put(i, a.temp[i]);
        put(kBeamFromAxis, a.temp[29]);
        if (Given(a.temp[30])) SetShort(wallBar, g[kBeamWallBar], a.temp[30]);
        put(kBeamBraceList, a.temp[31]);
        if (g[kBeamWall] == kWallMultiOpen) {
            if (g[kBeamWallOpen] < 0 || g[kBeamWallOpen] > nWallList3) SetShort(wall, g[kBeamWallOpen], 0);
            if (g[kBeamWallOpen] == 0) {
                const int n = AddWallOpen(a.wallOpen);
                SetShort(wall, g[kBeamWallOpen], static_cast<int16_t>(n));
                // No room for the openings: the wall is dropped
                // rather than stored as a wall without openings.
                if (n == 0) SetShort(wall, g[kBeamWall], -1);
            } else {
                auto& entry = WallList3[static_cast<std::size_t>(g[kBeamWallOpen])];
                for (std::size_t k = 0; k < entry.size(); ++k) SetShort(wall, entry[k], a.wallOpen[k]);
            }
        } else {
            SetShort(wall, g[kBeamWallOpen], 0);
        }
    }
    if (a.sel[kGrpLoad] && Given(a.temp[9])) SetShort(c.nLoad, g[kBeamLoad], a.temp[9]);
    if (a.sel[kGrpWeight] && Given(a.temp[23])) SetShort(c.nWeight, g[kBeamWeight], a.temp[23]);
    if (a.sel[kGrpCanti]) {
        for (int i = kBeamCanti; i <= kBeamCantiLen; ++i)
            if (Given(a.temp[i])) SetShort(c.nCanti, g[i], a.temp[i]);
        if (Given(a.temp[28])) SetShort(c.nCanti, g[kBeamCantiLoad], a.temp[28]);
        for (int i : {39, 40, 44})
            if (Given(a.temp[i])) SetShort(c.nCanti, g[i], a.temp[i]);
    }
    if (a.sel[kGrpPin])
        for (int i = kBeamJointStart; i <= kBeamSpringEnd; ++i)
            if (Given(a.temp[i])) SetShort(pin, g[i], a.temp[i]);
    if (a.sel[kGrpWind]) {
        for (int i = 0; i <= 4; ++i) SetShort(c.nWind, g[kBeamWind + i], a.wind[i]);
        SetShort(c.nWind, g[kBeamWindLoad1], static_cast<int16_t>(a.wind[5] + a.wind[6] * 100));
        SetShort(c.nWind, g[kBeamWindLoad2], static_cast<int16_t>(a.wind[7] + a.wind[8] * 100));
    }
    if (a.sel[kGrpDirect])
        for (int i = kBeamStiff; i <= kBeamStiff + 2; ++i)
            if (Given(a.temp[i])) SetShort(c.nDirect, g[i], a.temp[i]);
    if (mark > 0) raisePre();
    if (wall + pin + wallBar > 0) {
        const bool patched = w2.Patch(g[kBeamNumber], kBeamDataItems, [&](std::vector<int16_t>& d) {
            // Words 2..11 and 16..27; the section words 0, 1 and
            // the spare words 12..15 stay.
            const auto now = BeamWorkData(row);
            for (int i = 2; i <= 11; ++i) d[static_cast<std::size_t>(i)] = now[static_cast<std::size_t>(i)];
            for (int i = 16; i <= 27; ++i) d[static_cast<std::size_t>(i)] = now[static_cast<std::size_t>(i)];
        });
        if (!patched) raisePre();
    }
    c.nMark += mark;
    c.nWall += wall;
    c.nWallBar += wallBar;
    c.nPin += pin;
}

} // namespace

void TMemberInput::InputColumn() {
    if (!InpColDlg || !ValidGrid(Plan().SelectMembX, Plan().SelectMembY)) return;
    const int clicked = ColumnRowAt(Plan().SelectMembX, Plan().SelectMembY);
    if (clicked < 0) return;
    TInpColDlg& dlg = *InpColDlg;
    const int count = std::max<int>(Plan().SelectCol, 1);
    dlg.LabelNumMemb->setText(QString::number(count));
    dlg.SetGroups(count, nCurKai);
    // Fills the dialog from the clicked column; a self-weight factor below
    // 1.0 is raised to 1.0 in the model as well, even when cancelled.
    dlg.SetData(ColumnInfo[clicked]);
    dlg.SetStat();
    if (fHost.ExecDialog(dlg) != 1) {
        dlg.TempName.clear();
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }

    const std::array<bool, kColGroups> sel = dlg.bSel;
    const ColumnRow temp = dlg.Temp;
    const auto wind = dlg.TempWind;
    // The section chosen, by name; an empty list leaves the sections alone
    // (an index of -1 would free the column's row).
    const QString markName =
        temp[0] >= 0 && temp[0] < dlg.Form.MarkItems.size() ? dlg.Form.MarkItems[temp[0]] : QString();
    const int section = kv::FindListEntry(ColumnName, markName);

    TPreRaise raisePre;
    TWorkPatch w3(kColumnWorkFile, kColumnRecordBytes);
    int nMark = 0, nLoad = 0, nWeight = 0, nAngle = 0, nPin = 0, nWind = 0, nDirect = 0, nFoot = 0;
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int ix = 0; ix <= nx; ++ix) {
        for (int iy = 0; iy <= ny; ++iy) {
            auto& link = kv6::NodeView[ix][iy];
            if (link[kLinkColumn] != 2) continue;
            const int row = ColumnRowAt(ix, iy);
            if (row < 0) continue;
            ColumnRow& c = ColumnInfo[row];
            Drawing().DrawColumn(ix, iy, -1);
            int mark = 0, load = 0, angle = 0, pin = 0;
            if (sel[kColGroupMark] && section >= 0)
                SetShort(mark, c[kColSection], static_cast<int16_t>(section));
            if (sel[kColGroupLoad]) {
                SetShort(load, c[kColLoad], temp[2]);
                SetShort(load, c[kColLoadDir], temp[3]);
            }
            if (sel[kColGroupWeight]) SetShort(nWeight, c[kColWeight], temp[4]);
            if (sel[kColGroupAngle]) SetShort(angle, c[kColAngle], temp[5]);
            if (sel[kColGroupPin])
                for (int i = kColPinTopX; i <= kColSpringFracY; ++i) SetShort(pin, c[i], temp[i]);
            if (sel[kColGroupWind]) {
                SetShort(nWind, c[kColWindLoadX], static_cast<int16_t>(wind[0] + wind[1] * 100));
                SetShort(nWind, c[kColWindLoadY], static_cast<int16_t>(wind[2] + wind[3] * 100));
                for (int i = 0; i < 8; ++i) SetShort(nWind, c[kColWind + i], wind[4 + i]);
            }
            if (sel[kColGroupDirect])
                for (int i = kColStiffX; i <= kColRigidY2; ++i) SetShort(nDirect, c[i], temp[i]);
            if (sel[kColGroupFoot]) {
                SetShort(nFoot, c[kColFoundation], temp[30]);
                SetShort(nFoot, c[kColFoundEntry], temp[31]);
            }
            if (mark > 0) raisePre();
            if (load + angle + pin > 0) {
                const bool patched = w3.Patch(c[kColNumber], kColumnDataItems, [&](std::vector<int16_t>& d) {
                    const auto now = ColumnWorkData(ix, iy);
                    for (int i = 6; i <= 15; ++i)
                        d[static_cast<std::size_t>(i)] = now[static_cast<std::size_t>(i)];
                });
                if (!patched) raisePre();
            }
            nMark += mark;
            nLoad += load;
            nAngle += angle;
            nPin += pin;
            link[kLinkColumn] = 1;
            Drawing().DrawColumn(ix, iy, 0);
        }
    }
    Plan().SelectCol = 0;
    Plan().SelectMembX = Plan().SelectMembY = -1;
    if (nMark + nLoad + nWeight + nAngle + nPin + nWind + nDirect + nFoot > 0) {
        ++nModify;
        ++nModGeom;
    }
    if (nMark + nLoad + nWeight + nWind + nDirect > 0) ++nModCalc;
    if (nAngle + nPin > 0) ++nModStr;
    w3.Close();
    if (nAngle > 0 || (nFoot > 0 && Plan().bViewContents[14])) {
        fModes.TheClear();
        Drawing().ReDraw();
    }
    dlg.TempName.clear();
    fModes.SetStat();
}

void TMemberInput::InputBeam() {
    if (!InpBeamDlg || !ValidGrid(Plan().SelectMembX, Plan().SelectMembY) ||
        (Plan().SelectBeamXY != 0 && Plan().SelectBeamXY != 1))
        return;
    const int xyClicked = Plan().SelectBeamXY;
    const int clicked = BeamRowAt(Plan().SelectMembX, Plan().SelectMembY, xyClicked);
    if (clicked < 0) return;
    TInpBeamDlg& dlg = *InpBeamDlg;
    BeamRow& b = BeamInfo[clicked];
    QStringList names;
    FillGirderDialog(dlg, b, std::max<int>(Plan().SelectBeam, 1), xyClicked, Plan().SelectMembX,
                     Plan().SelectMembY, names);

    const int result = fHost.ExecDialog(dlg);
    const QString markName = dlg.CboBeamMark->currentText();
    dlg.TempName = nullptr;
    if (result != 1) {
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }

    const TGirderAnswer answer{dlg.bSel,
                               dlg.Temp,
                               dlg.TempWind,
                               dlg.TempWallOpen,
                               static_cast<int16_t>(dlg.nMatCtrl),
                               kv::FindListEntry(BeamName, markName)};

    TPreRaise raisePre;
    TWorkPatch w2(kBeamWorkFile, kBeamRecordBytes);
    TGirderChanges c;
    const int nx = LastAxis(0);
    const int ny = LastAxis(1);
    for (int ix = 0; ix <= nx; ++ix) {
        for (int iy = 0; iy <= ny; ++iy) {
            if (NodeInfo[ix][iy][kNodeState] == -1) continue;
            for (int xy = 0; xy < 2; ++xy) {
                auto& link = kv6::NodeView[ix][iy][kLinkOutX + xy];
                if (link != 2) continue;
                const int row = BeamRowAt(ix, iy, xy);
                if (row < 0) continue;
                Drawing().DrawBeam(ix, iy, -1, xy);
                ApplyGirderAnswer(answer, row, ix, iy, xy, c, raisePre, w2);
                link = 1;
                Drawing().DrawBeam(ix, iy, 0, xy);
            }
        }
    }
    Plan().SelectBeam = 0;
    Plan().ForgetLastPicked();
    if (c.nMark + c.nWall + c.nWallBar + c.nLoad + c.nWeight + c.nCanti + c.nPin + c.nWind + c.nDirect > 0) {
        ++nModify;
        ++nModGeom;
    }
    if (c.nMark + c.nWall + c.nLoad + c.nWeight + c.nCanti + c.nWind + c.nDirect > 0) ++nModCalc;
    if (c.nPin > 0) ++nModStr;
    if (c.nWallBar > 0) ++nModMat;
    w2.Close();
    if (c.nCanti > 0 || (c.nLoad > 0 && Plan().bViewContents[5]) ||
        (c.nPin > 0 && Plan().bViewContents[10])) {
        fModes.TheClear();
        Drawing().ReDraw();
    }
    fModes.SetStat();
}

} // namespace kv6
