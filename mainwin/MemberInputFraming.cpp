// Floor-framing, node-load and support-strength input on the selection.
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBaseLoad.h"
#include "dialogs/InpNodeLoad.h"
#include "dialogs/SubForm.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/ListEditors.h"
#include "mainwin/MemberInput.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/SettingsGlobals.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace kv6 {

namespace {

const QString kBadSubBeamMark =
    QStringLiteral("小梁符号に誤りがあります。この床組を削除して作成し直してください。");
const QString kBadSlabMark =
    QStringLiteral("スラブ符号に誤りがあります。この床組を削除して作成し直してください。");
const QString kCantiMismatch =
    QStringLiteral("片持梁に関する情報が異なった床組を同時に指定することはできません");
const QString kSlabInfoFull = QStringLiteral("これ以上床組データを追加できません");
const QString kNodeLoadFull = QStringLiteral("これ以上リストを追加できません");

// A node-load comment is stored in at most 19 bytes of code page 932.
constexpr int kNodeLoadCommentLimit = 20;
// Selection mark of a span in item 4 of its SpanList entry.
constexpr int16_t kSpanSelected = 2;
constexpr int16_t kSpanUnselected = 1;

bool ValidPoint(int x, int y) {
    return x >= 0 && x <= LastAxis(0) && y >= 0 && y <= LastAxis(1);
}
bool ValidSlot(int slot) {
    return slot >= 0 && slot < kSlabInfoCount;
}
bool ValidNodeLoad(int entry) {
    return entry >= 0 && entry < kNodeLoadCount;
}

int RunModal(const std::function<int(QWidget&)>& exec, QDialog& dialog) {
    return exec ? exec(dialog) : dialog.exec();
}

// Span n of the span list, when it names a rectangle inside the grid.
bool SpanBounds(int n, int& x0, int& x1, int& y0, int& y1) {
    if (n < 0 || n > nSpanList || n >= kSpanListCount) return false;
    const auto& s = SpanList[n];
    x0 = s[0];
    x1 = s[1];
    y0 = s[2];
    y1 = s[3];
    return ValidPoint(x0, y0) && ValidPoint(x1, y1) && x0 < x1 && y0 < y1;
}

// The open (cantilever-tip) sides of span n: lower Y, upper Y, left X, right X.
std::array<int32_t, 4> SpanTips(int x0, int x1, int y0, int y1) {
    kv::SubFrameWork work{};
    SetCantiLine(y0, y1, x0, x1, work);
    return work.CantiLine;
}

// Whether some grid point of the floor refers to pattern slot `slot`.
bool SlotReferenced(int slot) {
    for (const auto& column : NodeInfo)
        for (const GridPoint& g : column)
            if (g[kNodeSlab] == slot) return true;
    return false;
}

// Whether a span other than the one at corner (cx, cy) carries pattern
// `slot`.  The derivation leaves a pattern only on span corners, but a span
// beyond the full span list keeps its pattern without a list entry, so the
// floor's grid points are searched rather than the list.
bool SlotSharedWithOtherSpan(int slot, int cx, int cy) {
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if ((x != cx || y != cy) && NodeInfo[x][y][kNodeSlab] == slot) return true;
    return false;
}

// First free pattern slot, -1 when none.  Besides the free marks of the slot
// no grid point may still refer to it: a pattern with neither slabs nor a
// first sub-beam carries the free marks while a span uses it.
int FreePatternSlot() {
    for (int k = 0; k < kSlabInfoCount; ++k) {
        const SubFrame& p = SlabInfo[k];
        if (p.Data[kSubSlabTop] == -1 && p.Beam[0][kSubBeamMark] == -1 && !SlotReferenced(k)) return k;
    }
    return -1;
}

// The message of the first stored mark outside its list, empty when every
// mark is valid.
QString BadMarkMessage(const SubFrame& p) {
    for (const auto& beam : p.Beam)
        if (beam[kSubBeamMark] >= SubBeamName.size()) return kBadSubBeamMark;
    for (int8_t mark : p.Slab)
        if (mark >= SlabName.size()) return kBadSlabMark;
    return QString();
}

// Whether some grid point of the floor refers to node-load entry `entry`.
bool NodeLoadReferenced(int entry) {
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if (NodeInfo[x][y][kNodeLoad] == entry) return true;
    return false;
}

// First node-load entry that is free: no node refers to it.  Only item 9 of
// a node reaches an entry, so an entry left with its Flag by a removal in an
// older document is free as well.
int FreeNodeLoad() {
    for (int k = 0; k < kNodeLoadCount; ++k)
        if (!NodeLoadReferenced(k)) return k;
    return -1;
}

// The node mark after its input: 1 where a column stands, else 0.
void UnmarkNode(int x, int y) {
    kv6::NodeView[x][y][kLinkColumn] = NodeInfo[x][y][kNodeColumn] >= 0 ? 1 : 0;
}

// Ends the marks of every node still selected (a visit stopped early).
void UnmarkSelectedNodes() {
    for (int x = 0; x <= LastAxis(0); ++x)
        for (int y = 0; y <= LastAxis(1); ++y)
            if (kv6::NodeView[x][y][kLinkColumn] == 2) UnmarkNode(x, y);
}

// The dialog's results, one per stored value of a node load.
struct TNodeValues {
    int32_t PLoad, XLoad, YLoad, MLoadX, MLoadY, PLoadX, PLoadY, XLoadM, XLoadV, YLoadM, YLoadV;
};

TNodeValues ResultsOf(const TInpNodeLoadDlg& d) {
    return {d.TempV,  d.TempX,  d.TempY,  d.TempMX, d.TempMY, d.TempVX,
            d.TempVY, d.TempXM, d.TempXV, d.TempYM, d.TempYV};
}

// The ten values besides the vertical load, in one order for comparing.
std::array<int32_t, 10> OtherValues(const TNodeValues& v) {
    return {v.XLoad, v.YLoad, v.MLoadX, v.MLoadY, v.PLoadX, v.PLoadY, v.XLoadM, v.XLoadV, v.YLoadM, v.YLoadV};
}
std::array<int32_t, 10> OtherValues(const NodeLoad& l) {
    return {l.XLoad, l.YLoad, l.MLoadX, l.MLoadY, l.PLoadX, l.PLoadY, l.XLoadM, l.XLoadV, l.YLoadM, l.YLoadV};
}

void StoreValues(NodeLoad& l, const TNodeValues& v) {
    l.PLoad = v.PLoad;
    l.XLoad = v.XLoad;
    l.YLoad = v.YLoad;
    l.MLoadX = v.MLoadX;
    l.MLoadY = v.MLoadY;
    l.PLoadX = v.PLoadX;
    l.PLoadY = v.PLoadY;
    l.XLoadM = v.XLoadM;
    l.XLoadV = v.XLoadV;
    l.YLoadM = v.YLoadM;
    l.YLoadV = v.YLoadV;
}

} // namespace

// ---------------------------------------------------------------------------
// Floor framing
// ---------------------------------------------------------------------------

void TMemberInput::InputSubFrame() {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!SubForm || !SpanBounds(Plan().SelectMembX, x0, x1, y0, y1)) return;
    TSubForm& dlg = *SubForm;

    // 1, 2: the clicked span's pattern (a stored index outside the table is
    // no pattern), its marks checked against the lists.
    const int slot = NodeInfo[x0][y0][kNodeSlab];
    if (ValidSlot(slot)) {
        const QString bad = BadMarkMessage(SlabInfo[slot]);
        if (!bad.isEmpty()) {
            kv::ShowWarning(bad);
            fModes.SetStat();
            return;
        }
        dlg.SubData.Data = SlabInfo[slot].Data;
        dlg.SubData.Beam = SlabInfo[slot].Beam;
        dlg.SubData.Slab = SlabInfo[slot].Slab;
    } else {
        TSubFrameEdit::EmptyPattern(dlg.SubData);
    }

    // 3: the span's corners relative to its lower-left one, its open sides.
    const float ox = GetNodePos(x0, y0, 0), oy = GetNodePos(x0, y0, 1);
    auto corner = [&](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0) - ox, GetNodePos(ix, iy, 1) - oy};
    };
    const std::array<int32_t, 4> tips = SpanTips(x0, x1, y0, y1);

    // 4: every selected span must have the same open sides.
    if (Plan().SelectSubFrame > 0) {
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
            if (SpanList[n][4] != kSpanSelected || !SpanBounds(n, a0, a1, b0, b1)) continue;
            if (SpanTips(a0, a1, b0, b1) != tips) {
                kv::ShowWarning(kCantiMismatch);
                fModes.SetStat();
                return;
            }
        }
    }
    dlg.SubWork.MainGrid = {kv::SinglePoint{0.0f, 0.0f}, corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    dlg.SubWork.CantiLine = tips;

    // 5, 6: the mark lists, the display switches and the working form.
    dlg.FillMarkCombos();
    dlg.Edit.Contents = kContentsBeams;
    dlg.CboContents->setCurrentIndex(0);
    dlg.SBMode0->setChecked(true);
    dlg.SelectColor = Drawing().SelectColor;
    dlg.SubBeamColor = Drawing().SubBeamColor;
    dlg.SlabColor = Drawing().SlabColor;
    dlg.WallColor = Drawing().WallColor;
    dlg.ChkBeamMark->setChecked(SubViewOpt[0] != 0);
    dlg.ChkSlabMark->setChecked(SubViewOpt[1] != 0);
    dlg.ChkDrawWall->setChecked(SubViewOpt[2] != 0);
    dlg.ModifiedFlag = 0;
    // InitData also disables the bulk placement (CboBeamXY) of a span with
    // an open side.
    dlg.InitData();
    dlg.ToolPos = fSubToolPos;
    fLists.SyncOverView(1);
    const bool ok = RunModal(fState.ExecFloorDialog, dlg) == 1;

    if (ok) {
        // 7: every selected span gets the edited pattern, in a slot of its own.
        int refused = 0;
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[n];
            if (s[4] != kSpanSelected) continue;
            s[4] = kSpanUnselected;
            int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
            if (!SpanBounds(n, a0, a1, b0, b1)) continue;
            int16_t& index = NodeInfo[a0][b0][kNodeSlab];
            int target = index;
            if (!ValidSlot(target) || SlotSharedWithOtherSpan(target, a0, b0)) {
                target = FreePatternSlot();
                if (target < 0) {
                    ++refused;
                    continue;
                }
                // The status bar counts the spans that carry a pattern.
                if (index == -1) ++nSpanSlab;
                index = static_cast<int16_t>(target);
            }
            SlabInfo[target].Data = dlg.SubData.Data;
            SlabInfo[target].Beam = dlg.SubData.Beam;
            SlabInfo[target].Slab = dlg.SubData.Slab;
        }
        if (refused > 0) kv::ShowWarning(kSlabInfoFull);

        // 8.
        Plan().SelectSubFrame = 0;
        Plan().SelectMembX = Plan().SelectMembY = -1;
        ++nModify;
        ++nModGeom;
        ++nModMemb;
        ++nModCalc;
        if (fDock.ToolShown() && ToolDlg) ToolDlg->InitSubFrame();
        fModes.UpdateStatusBar();
        fModes.TheClear();
        Drawing().ReDraw();
    }
    fSubToolPos = dlg.ToolPos;
    fLists.SyncOverView(2);
    if (!ok) Editing().SelectEnd(false, 0);
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Node loads
// ---------------------------------------------------------------------------

void TMemberInput::InputNodeLoad() {
    if (!InpNodeLoadDlg || !ValidPoint(Plan().SelectMembX, Plan().SelectMembY)) return;
    TInpNodeLoadDlg& dlg = *InpNodeLoadDlg;

    // 1: the clicked node's load, or every value "0" and no comment.
    const int clicked = NodeInfo[Plan().SelectMembX][Plan().SelectMembY][kNodeLoad];
    dlg.SetLoad(ValidNodeLoad(clicked) ? &NodeLoadList[clicked] : nullptr);
    if (RunModal(fState.ExecFloorDialog, dlg) != 1) {
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }

    // 2 to 4: every selected node in X-major order.
    const TNodeValues v = ResultsOf(dlg);
    const int32_t flag = dlg.TempFlag;
    QString comment;
    CutAnsi(dlg.EditCom->text(), kNodeLoadCommentLimit, comment);
    bool vertical = false, horizontal = false;
    bool full = false;
    for (int x = 0; x <= LastAxis(0) && !full; ++x) {
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (kv6::NodeView[x][y][kLinkColumn] != 2) continue;
            int16_t& item = NodeInfo[x][y][kNodeLoad];
            if (flag != 0) {
                int entry = item;
                if (ValidNodeLoad(entry)) {
                    const NodeLoad& old = NodeLoadList[entry];
                    if (old.PLoad != v.PLoad) vertical = true;
                    if (OtherValues(old) != OtherValues(v)) horizontal = true;
                } else {
                    entry = FreeNodeLoad();
                    if (entry < 0) {
                        kv::ShowWarning(kNodeLoadFull);
                        full = true;
                        break;
                    }
                    nNodeLoad = static_cast<int16_t>(std::max<int>(nNodeLoad, entry));
                    if (v.PLoad != 0) vertical = true;
                    for (int32_t other : OtherValues(v))
                        if (other != 0) horizontal = true;
                }
                Drawing().DrawNode(x, y, -1);
                item = static_cast<int16_t>(entry);
                NodeLoad& load = NodeLoadList[entry];
                load.Comment = comment;
                StoreValues(load, v);
                load.Flag = flag;
                Drawing().DrawNode(x, y, 0);
            } else if (item != -1) {
                const int entry = item;
                item = -1;
                if (ValidNodeLoad(entry)) {
                    vertical = horizontal = true;
                    NodeLoad& load = NodeLoadList[entry];
                    StoreValues(load, TNodeValues{});
                    // An entry no node refers to any more is free again.
                    if (!NodeLoadReferenced(entry)) {
                        load.Flag = 0;
                        load.Comment.clear();
                    }
                }
            }
            UnmarkNode(x, y);
        }
    }
    // A stopped visit leaves no node selected either.
    if (full) UnmarkSelectedNodes();

    // 5.
    fModes.TheClear();
    Drawing().ReDraw();
    Plan().SelectCol = 0;
    Plan().SelectMembX = Plan().SelectMembY = -1;
    ++nModify;
    ++nModGeom;
    if (vertical) ++nModCalc;
    if (horizontal) ++nModStr;
    Editing().SelectEnd(false, 0);
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Support strengths
// ---------------------------------------------------------------------------

void TMemberInput::InputNodeBase() {
    if (!InpBaseLoadDlg || !ValidPoint(Plan().SelectMembX, Plan().SelectMembY)) return;
    TInpBaseLoadDlg& dlg = *InpBaseLoadDlg;
    const auto& cap = SupportCap[Plan().SelectMembX][Plan().SelectMembY];
    dlg.Edit1->setText(dlg::DecimalText(cap[0] / 100.0, 2));
    dlg.Edit2->setText(dlg::DecimalText(cap[1] / 100.0, 2));
    if (RunModal(fState.ExecFloorDialog, dlg) != 1) {
        Editing().SelectEnd(false, 0);
        fModes.SetStat();
        return;
    }

    bool changed = false;
    for (int x = 0; x <= LastAxis(0); ++x) {
        for (int y = 0; y <= LastAxis(1); ++y) {
            if (kv6::NodeView[x][y][kLinkColumn] != 2) continue;
            auto& c = SupportCap[x][y];
            if (c[0] != dlg.TempW1 || c[1] != dlg.TempW2) changed = true;
            c[0] = dlg.TempW1;
            c[1] = dlg.TempW2;
            UnmarkNode(x, y);
        }
    }
    fModes.TheClear();
    Drawing().ReDraw();
    Plan().SelectCol = 0;
    Plan().SelectMembX = Plan().SelectMembY = -1;
    ++nModify;
    if (changed) ++nModEx;
    Editing().SelectEnd(false, 0);
    fModes.SetStat();
}

} // namespace kv6
