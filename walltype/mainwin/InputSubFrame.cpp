// The floor framing of the selected spans in the shared editor: the editor
// filled from the picked span's pattern, the selected spans checked for the
// same open sides, and after OK the pattern copied into every selected span,
// each in a slot of its own.
#include "walltype/mainwin/InputSubFrame.h"

#include "common/BuildingNames.h"
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/SubGrid.h"
#include "common/gui/SubFrameEdit.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeamLoad.h"
#include "walltype/dialogs/OverView.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

namespace kvw2 {

kv::TSubForm* SubForm = nullptr;

namespace {

const QString kBadSubBeamMark =
    QStringLiteral("小梁符号に誤りがあります。この床組を削除して作成し直してください。");
const QString kBadSlabMark =
    QStringLiteral("スラブ符号に誤りがあります。この床組を削除して作成し直してください。");
const QString kCantiMismatch =
    QStringLiteral("片持梁に関する情報が異なった床組を同時に指定することはできません");
const QString kNoFreeSlot = QStringLiteral("これ以上床組データを追加できません");

class TWallFramingLists final : public kv::TFramingLists {
public:
    const QStringList& SubBeamNames() const override { return SubBeamName; }
    const QStringList& SlabNames() const override { return SlabName; }
    std::span<const kv::BeamLoad> MemberLoads() const override { return MemberLoad; }
    int32_t& LastSubBeamMark() const override { return nCurSubBeamMark; }
    int32_t& LastSlabMark() const override { return nCurSlabMark; }
};

// The span's axis indices, false for a row outside the list or the plan.
bool SpanBounds(int n, int& x0, int& x1, int& y0, int& y1) {
    if (n < 0 || n > nSpanList || n >= kSpanListCount) return false;
    const auto& s = SpanList[static_cast<std::size_t>(n)];
    x0 = s[0], x1 = s[1], y0 = s[2], y1 = s[3];
    return x0 >= 0 && y0 >= 0 && x0 < x1 && y0 < y1 && x1 <= std::min(JikuKaiNum[0], kMaxAxis - 1) &&
           y1 <= std::min(JikuKaiNum[1], kMaxAxis - 1);
}

bool ValidSlot(int s) {
    return s >= 0 && s < kSlabInfoCount;
}

// The first warning that the pattern's marks give against the lists, empty
// when they are sound.
QString BadMarkMessage(const SubFrame& p) {
    for (const auto& b : p.Beam)
        if (b[kv::kSubBeamMark] >= SubBeamName.size()) return kBadSubBeamMark;
    for (int8_t slab : p.Slab)
        if (slab >= 0 && slab >= SlabName.size()) return kBadSlabMark;
    return {};
}

// Whether a span other than the one at [x, y] names slot s.  The derivation
// leaves a pattern only on span corners, but a span beyond the full span
// list keeps its pattern without a list entry, so the floor's grid points
// are searched rather than the list.
bool SlotSharedWithOtherSpan(int s, int x, int y) {
    for (int px = 0; px < kMaxAxis; ++px)
        for (int py = 0; py < kMaxAxis; ++py)
            if ((px != x || py != y) && NodeInfo[px][py][kNodeFraming] == s) return true;
    return false;
}

int FreeSlot() {
    for (int s = 0; s < kSlabInfoCount; ++s)
        if (SubFrameSlotFree(s)) return s;
    return -1;
}

// The member monitor lists the sub-beams or the slabs and its box says so.
void PointOverView(int status, bool show) {
    if (!OverViewDlg && !show) return;
    TOverViewDlg& o = OverViewForm();
    o.Status = status;
    {
        const QSignalBlocker block(o.CboContents);
        if (status < o.CboContents->count()) o.CboContents->setCurrentIndex(status);
    }
    o.SetStat();
    if (show) {
        o.SetData();
        o.show();
    } else if (bOverViewOpen) {
        o.SetData();
    }
}

} // namespace

kv::TFramingLists& WallFramingLists() {
    static TWallFramingLists lists;
    return lists;
}

kv::TSubForm* NewSubForm(QWidget* owner) {
    auto* form = new kv::TSubForm(WallFramingLists(), owner);
    // The dialogs are looked up at each use: they are created after the form.
    form->EqualSpanDialog = [form](int dir, int& count) {
        return kv::TSubForm::RunEqualSpans(SubSpan0Dlg, form, dir, count);
    };
    form->UnequalSpanDialog = [form](kv::TUnequalSpans& s) {
        return kv::TSubForm::RunUnequalSpans(SubSpan1Dlg, form, s);
    };
    form->SlabDialog = [form](QString& name) {
        return kv::TSubForm::RunSlabInput(InpSlabDlg, form, form->CboSlabMark, name);
    };
    form->SubBeamDialog = [form](kv::TSubBeamAttrs& a, bool single) {
        return InpSubBeamDlg && InpSubBeamDlg->Input(form, form->CboSubBeamMark, form->Lists, a, single);
    };
    form->OverViewHook = PointOverView;
    return form;
}

kv::TInpSubBeamDlg* NewInpSubBeamDlg(QWidget* owner, std::function<int(QDialog&)> run) {
    auto* dlg = new kv::TInpSubBeamDlg(owner);
    // As the main window runs its dialogs (its hook in tests).
    dlg->RunModal = run;
    // The member load list keeps its entries by number as text.
    dlg->LoadOrder = [](const QString& a, const QString& b) {
        const int c = kv::ListEntryName(a).compare(kv::ListEntryName(b));
        if (c != 0) return c < 0;
        return kv::TryListEntryNumber(a).value_or(-1) < kv::TryListEntryNumber(b).value_or(-1);
    };
    dlg->EditLoadList = [dlg, run](QStringList& names, int32_t& userNum) {
        TDefBeamLoadDlg list(dlg);
        list.move(dlg->pos() + QPoint(50, 50));
        TDefBeamLoadForm& f = list.Form;
        f.CurKai = nCurKai;
        f.TempName = names;
        f.UserNum = userNum;
        f.Open();
        list.SetData();
        list.BtnDelete->setEnabled(false);
        run(list);
        // The list belongs to the current floor: a change must reach its
        // file and the save question; a changed load also the calculation.
        if (f.ModifiedFlag1 + f.ModifiedFlag2 + f.ModifiedFlag3 > 0) {
            ++nModify;
            ++nModGeom;
            if (f.ModifiedFlag1 + f.ModifiedFlag3 > 0) ++nModCalc;
        }
        names = f.TempName;
        userNum = f.UserNum;
    };
    return dlg;
}

std::array<int32_t, 4> SpanCantiLine(int n) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!SpanBounds(n, x0, x1, y0, y1)) return {0, 0, 0, 0};
    kv::SubFrameWork work{};
    const std::span<const QString> names(JikuKaiName);
    kv::SetCantiLine(names.first(kYAxisNameBase), names.subspan(kYAxisNameBase, kMaxAxis), y0, y1, x0, x1,
                     work);
    return work.CantiLine;
}

bool SubFrameSlotFree(int s) {
    if (!ValidSlot(s)) return false;
    const SubFrame& p = SlabInfo[static_cast<std::size_t>(s)];
    if (p.Data[kv::kSubSlabTop] != -1 || p.Beam[0][kv::kSubBeamMark] != -1) return false;
    // A slot some point still names is not free, however empty it looks:
    // handing it out would make two spans share one pattern unawares.
    for (int x = 0; x < kMaxAxis; ++x)
        for (int y = 0; y < kMaxAxis; ++y)
            if (NodeInfo[x][y][kNodeFraming] == s) return false;
    return true;
}

void BuildFramingCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("InputSubFrame"), [&form] { InputSubFrame(form); });
}

void InputSubFrame(TMainForm& form) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (form.Plan().SelectMembX == -1 || !SubForm || !SpanBounds(form.Plan().SelectMembX, x0, x1, y0, y1)) return;
    kv::TSubForm& dlg = *SubForm;

    // 1: the picked span's pattern, its marks checked against the lists.
    const int slot = NodeInfo[x0][y0][kNodeFraming];
    if (ValidSlot(slot)) {
        const SubFrame& p = SlabInfo[static_cast<std::size_t>(slot)];
        const QString bad = BadMarkMessage(p);
        if (!bad.isEmpty()) {
            kv::ShowWarning(bad);
            form.Modes().SetStat();
            return;
        }
        dlg.SubData.Data = p.Data;
        dlg.SubData.Beam = p.Beam;
        dlg.SubData.Slab = p.Slab;
    } else {
        kv::TSubFrameEdit::EmptyPattern(dlg.SubData);
    }

    // 2: the corners relative to the first one, and the open sides.
    const float ox = GetNodePos(x0, y0, 0), oy = GetNodePos(x0, y0, 1);
    auto corner = [&](int ix, int iy) {
        return kv::SinglePoint{GetNodePos(ix, iy, 0) - ox, GetNodePos(ix, iy, 1) - oy};
    };
    const std::array<int32_t, 4> tips = SpanCantiLine(form.Plan().SelectMembX);

    // 3: every selected span must have the same open sides.
    if (form.Plan().SelectSubFrame > 0)
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n)
            if (SpanList[static_cast<std::size_t>(n)][4] == 2 && SpanCantiLine(n) != tips) {
                kv::ShowWarning(kCantiMismatch);
                form.Modes().SetStat();
                return;
            }
    dlg.SubWork.MainGrid = {kv::SinglePoint{0.0f, 0.0f}, corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    dlg.SubWork.CantiLine = tips;

    // 4, 5: the marks, the contents, colours and switches, the working form.
    dlg.FillMarkCombos();
    dlg.Edit.Contents = kv::kContentsBeams;
    dlg.CboContents->setCurrentIndex(0);
    dlg.SBMode0->setChecked(true);
    dlg.SelectColor = kv::ToQColor(form.Settings().SelectColor);
    dlg.SubBeamColor = kv::ToQColor(form.Settings().SubBeamColor);
    dlg.SlabColor = kv::ToQColor(form.Settings().SlabColor);
    dlg.WallColor = kv::ToQColor(form.Settings().WallColor);
    dlg.ChkBeamMark->setChecked(form.Settings().bShowSubMark[0]);
    dlg.ChkSlabMark->setChecked(form.Settings().bShowSubMark[1]);
    dlg.ChkDrawWall->setChecked(form.Settings().bShowSubWall);
    dlg.ModifiedFlag = 0;
    dlg.ToolPos = form.SubToolPos();
    dlg.InitData();
    const bool open = tips == std::array<int32_t, 4>{0, 0, 0, 0};
    dlg.LabelPlaceBeam->setEnabled(open);

    // 6.
    HoldOverView(form, 1);
    const bool ok = form.RunDialog(dlg) == 1;
    if (ok) {
        // Every selected span takes the edited pattern, in a slot of its own.
        int failed = 0;
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[static_cast<std::size_t>(n)];
            if (s[4] != 2) continue;
            s[4] = 1;
            int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
            if (!SpanBounds(n, a0, a1, b0, b1)) continue;
            int16_t& named = NodeInfo[a0][b0][kNodeFraming];
            int k = named;
            if (!ValidSlot(k) || SlotSharedWithOtherSpan(k, a0, b0)) {
                k = FreeSlot();
                if (k < 0) {
                    ++failed;
                    continue;
                }
                if (named == -1) ++nSpanFramed;
                named = static_cast<int16_t>(k);
            }
            SubFrame& target = SlabInfo[static_cast<std::size_t>(k)];
            target.Data = dlg.SubData.Data;
            target.Beam = dlg.SubData.Beam;
            target.Slab = dlg.SubData.Slab;
        }
        if (failed > 0) kv::ShowWarning(kNoFreeSlot);
        form.Plan().SelectSubFrame = 0;
        form.Plan().SelectMembX = form.Plan().SelectMembY = -1;
        ++nModMemb;
        ++nModify;
        ++nModGeom;
        ++nModCalc;
        if (form.DockSite().ToolShown() && form.Widgets().ToolDlg) form.Widgets().ToolDlg->InitSubFrame();
        form.Modes().UpdateStatusBar();
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
    } else {
        form.Modes().SelectEnd(false, 0);
    }
    form.KeepSubToolPos(dlg.ToolPos);
    HoldOverView(form, 2);
    form.Modes().SetStat();
}

} // namespace kvw2
