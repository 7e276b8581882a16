// The five edit modes of the plan: the menus of the plan, the switch between
// the modes and their tool boxes, the enabling of menus and buttons by mode,
// selection, floor and zoom step, the zoom and redraw commands, the mode
// text of the status bar, the end of a selection and the display settings.
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/SetViewOpt.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ViewFrame.h"
#include "walltype/mainwin/ViewText.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kvw2 {

namespace {

// The message panel never stays collapsed (pixels).
constexpr int kMessageMinHeight = 50;

} // namespace

void TMainForm::EnableItem(QAction* item, bool rule) {
    if (item) item->setEnabled(rule && fCommands.Has(item->objectName()));
}

void TMainForm::BuildPlanCommands() {
    for (int i = 0; i < 8; ++i)
        fCommands.Set(QStringLiteral("Scale%1").arg(i), [this, i] { Plan().SetZoom(i); }, {}, "Scale0Click");
    // The plan's pop-up menu: the edit modes, then the member commands of
    // the menu items they stand for.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    fCommands.BuildMenus(PopupMenu1, this, PlanPopupRows(), [this](const TMenuRow& r, QMenu*, QAction* a) {
        if (r.ActionField) this->*r.ActionField = a;
    });
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("SelMode%1").arg(n);
        QAction* a = fCommands.Action(name);
        SelMode[static_cast<std::size_t>(n - 1)] = a;
        a->setCheckable(true);
        a->setChecked(n == 1);
        fCommands.Set(name, [this, n] { SelModeClick(n); }, {}, "SelModeClick");
    }

    // The commands of this unit.
    fCommands.Set(QStringLiteral("ZoomIn1"), [this] { ZoomIn1Click(); });
    fCommands.Set(QStringLiteral("ZoomOut1"), [this] { ZoomOut1Click(); });
    fCommands.Set(QStringLiteral("ReDraw1"), [this] { ReDraw1Click(); });
    fCommands.Set(QStringLiteral("ViewOpt1"), [this] { ViewOpt1Click(); });
    fCommands.Set(QStringLiteral("SelEnd1"), [this] { SelectEnd(false, 0); });
}

void TMainForm::CreateModeBoxes() {
    ModeMembDlg = new TModeMembDlg(*this);
    ModeNodeDlg = new TModeNodeDlg(*this);
    ModeRsltDlg = new TModeRsltDlg(*this);
    ModeMatDlg = new TModeMatDlg(*this);
    auto* text = new TViewTextForm(this, MemoRslt);
    auto* frame = new TViewFrameForm(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{ModeMembDlg, ModeNodeDlg, ModeRsltDlg, ModeMatDlg, text, frame})
        w->hide();
    // The mouse editing decides when the plan's pop-up menu is wanted.
    BuildMouseEditing();
    BuildDocking();
}

void TMainForm::ShowModeBox(QWidget* box, int16_t& counter) {
    if (!box) return;
    if (bDocking1) {
        if (counter == 0) {
            ++counter;
            box->setParent(PageControl1, Qt::Widget);
            PageControl1->layout()->addWidget(box);
        }
        PageControl1->show();
        PageControl1DockDrop(box);
    } else {
        if (box->parentWidget() == PageControl1) {
            box->setParent(this, Qt::Tool);
            counter = 0;
        }
        box->move(ModeDlgLeft, ModeDlgTop);
        AllowDockReturn(box);
    }
    box->show();
}

void TMainForm::ChangeMode() {
    QWidget* const boxes[] = {ModeMembDlg, ModeNodeDlg, ModeRsltDlg, ModeMatDlg, dynamic_cast<QWidget*>(ViewTextDlg),
                              dynamic_cast<QWidget*>(ViewFrameDlg)};
    const bool plan = ViewContents == 0;
    // 1: the box shown now is put away, except the member box that serves
    // the next mode as well.
    for (QWidget* w : boxes) {
        if (!w || w->isHidden()) continue;
        if (w == ModeMembDlg && ViewMode < 2 && plan) break;
        if (!bDocking1) {
            ModeDlgTop = w->y();
            ModeDlgLeft = w->x();
        }
        w->hide();
        break;
    }
    // The frame and text pages bring their views' boxes; the rest is the
    // plan's.
    if (!plan) {
        PlaceToolWindow();
        return;
    }
    // 2: the box of the mode.
    switch (ViewMode) {
    case 0:
    case 1:
        if (ModeMembDlg->isHidden()) ShowModeBox(ModeMembDlg, ShowMemb);
        if (ViewMode == 1 && nModMemb > 0) UpdateFloor();
        break;
    case 2:
        ShowModeBox(ModeNodeDlg, ShowNode);
        break;
    case 3: {
        // Results only as far as they are valid.
        const bool calc = bRsltCalc && nModCalc == 0;
        const bool stress = calc && bRsltStr && nModStr == 0;
        for (int i = 1; i <= 5; ++i)
            ModeRsltDlg->RadRslt[static_cast<std::size_t>(i)]->setEnabled(i == 1 ? calc : stress);
        ModeRsltDlg->RadRslt[0]->setChecked(true);
        RsltView = 0;
        ShowModeBox(ModeRsltDlg, ShowRslt);
        break;
    }
    case 4:
        ShowModeBox(ModeMatDlg, ShowMat);
        break;
    default:
        break;
    }
    // 3: the mode's entries.
    for (int k = 0; k < 5; ++k) {
        SelMode[static_cast<std::size_t>(k)]->setChecked(k == ViewMode);
        if (BtnMode[static_cast<std::size_t>(k)])
            BtnMode[static_cast<std::size_t>(k)]->setChecked(k == ViewMode);
    }
    if (CboViewMode && CboViewMode->currentIndex() != ViewMode) CboViewMode->setCurrentIndex(ViewMode);
    // 4.
    SelectEnd(false, 0);
    TheClear();
    ReDraw();
    SetStat();
    UpdateStatusBar();
    PlaceToolWindow();
}

void TMainForm::PlaceToolWindow() {
    // 5: the tool window serves the plan in modes 0 to 3; it is put away on
    // the frame and text pages and in mode 4, and comes back with its lists
    // refilled (they are not kept while it is hidden).
    const bool serves = ViewContents == 0 && ViewMode >= 0 && ViewMode <= 3;
    if (bShowTool && ToolDlg) {
        if (!serves) {
            ToolDlg->hide();
        } else {
            if (ToolDlg->isHidden()) {
                ToolDlg->UpdateAll();
                ToolDlg->show();
            }
            // Mode 3 has no page of its own: none is active.
            ToolDlg->ShowPage(ViewMode);
        }
    }
    ToolWin1->setChecked(bShowTool);
    EnableItem(ToolWin1, serves);
}

void TMainForm::SetStat() {
    const bool member = ViewMode == 0 || ViewMode == 1;
    bool input = false, selEnd = false, del = false, selAll = false;
    bool move = false, load = false;
    if (member) {
        InpKai1->menuAction()->setVisible(true);
        InpAxis1->menuAction()->setVisible(true);
        InpMemb1->menuAction()->setVisible(true);
        input = Plan().SelectCol + Plan().SelectBeam + Plan().SelectSubFrame != 0;
        selEnd = del = input;
        selAll = true;
    } else {
        InpKai1->menuAction()->setVisible(ViewMode != 3);
        InpAxis1->menuAction()->setVisible(ViewMode != 3);
        InpMemb1->menuAction()->setVisible(false);
        if (ViewMode == 2 && (NodeView == 1 || NodeView == 2)) {
            // A point can be picked: the clear command is live, the input
            // once a point is picked.
            selEnd = true;
            (NodeView == 1 ? move : load) = Plan().SelectCol >= 1;
        }
    }
    // The input of the mode runs only once its command exists.
    const QString inputCommand = QString::fromLatin1(ViewMode == 0 ? "InputBeam" : "InputSubFrame");
    EnableItem(InpData1, input && fCommands.Has(inputCommand));
    EnableItem(SelEnd1, selEnd);
    EnableItem(DelMemb1, del);
    EnableItem(SelAllMemb1, selAll);
    if (ModeMembDlg) {
        ModeMembDlg->BtnInput->setEnabled(InpData1->isEnabled());
        ModeMembDlg->BtnDelete->setEnabled(input && fCommands.Has(QStringLiteral("DelMemb1")));
        ModeMembDlg->UpdateCommands();
    }
    if (ModeNodeDlg) ModeNodeDlg->EnableLabels(move, load);
    // 3: the pop-up takes the states of the menu.
    InpData2->setEnabled(InpData1->isEnabled());
    SelEnd2->setEnabled(SelEnd1->isEnabled());
    DelMemb2->setEnabled(DelMemb1->isEnabled());
    SelAllMemb2->setEnabled(SelAllMemb1->isEnabled());
    EnableItem(PlaceBeam1, !BeamName.isEmpty());
    if (ViewContents != 0) return; // the frame view sets the rest on its page
    SBBefore->setEnabled(nCurKai != 0 && fCommands.HasBound(SBBefore));
    SBNext->setEnabled(nCurKai != JikuKaiNum[2] && fCommands.HasBound(SBNext));
    EnableItem(ZoomIn1, Plan().CanZoomIn());
    EnableItem(ZoomOut1, Plan().CanZoomOut());
    SBZoomIn->setEnabled(ZoomIn1->isEnabled() && fCommands.HasBound(SBZoomIn));
    SBZoomOut->setEnabled(ZoomOut1->isEnabled() && fCommands.HasBound(SBZoomOut));
}

void TMainForm::UpdateStatusBar() {
    QString text;
    switch (ViewMode) {
    case 0:
    case 1:
        text = QStringLiteral("大梁の数： %1,  定義済み床組の数： %2").arg(nBeamCount).arg(nSpanFramed);
        break;
    case 2:
        if (NodeView == 0)
            text = QStringLiteral("節点の状態を変更します");
        else if (NodeView == 1)
            text = QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）");
        else if (NodeView == 2)
            text = QStringLiteral("節点位置に作用する鉛直荷重 (kN)");
        break;
    case 3:
        switch (RsltView) {
        case 1:
            text = QStringLiteral("壁量に算入される耐力壁の長さ (mm)，( ) 内は壁厚 (mm)");
            break;
        case 2:
            text = QStringLiteral("耐力壁が負担する常時の軸力 (kN)");
            break;
        case 3:
            text = QStringLiteral("上段 ： 最下階耐力壁の基礎設計用の常時の軸力 (kN).");
            if (BetaOpt[kBetaKind] == 1)
                text += QStringLiteral("( ) 内は連続基礎による単位長さあたりの地反力 (kN/m).");
            else if (BetaOpt[kBetaKind] == 2)
                text += QStringLiteral("( ) 内はべた基礎による単位面積あたりの地反力 (kN/m2).");
            text += QStringLiteral("  下段 ： 地震時の支点反力 (kN).");
            break;
        case 4:
            text = QStringLiteral("耐力壁が負担する地震時せん断力 (kN)");
            break;
        case 5:
            text = QStringLiteral("耐力壁の地震時応力の補正値. G：重心位置, L：剛心位置");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (StatusText) StatusText->setText(text);
}

void TMainForm::SelModeClick(int n) {
    if (n < 1 || n > 5) return;
    ViewMode = n - 1;
    if (CboViewMode) CboViewMode->setCurrentIndex(ViewMode);
    ChangeMode();
}

void TMainForm::CboViewModeClick() {
    ViewMode = std::clamp(CboViewMode->currentIndex(), 0, 4);
    ChangeMode();
}

void TMainForm::ZoomIn1Click() {
    if (ViewContents == 0) {
        Plan().ZoomBy(1);
    } else if (ViewContents == 1 && ViewFrameDlg) {
        if (ViewFrameDlg->ZoomNum < 7) ++ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

void TMainForm::ZoomOut1Click() {
    if (ViewContents == 0) {
        Plan().ZoomBy(-1);
    } else if (ViewContents == 1 && ViewFrameDlg) {
        if (ViewFrameDlg->ZoomNum > 0) --ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

void TMainForm::Splitter1Moved() {
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() != 2 || sizes[1] != 0) return;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    Splitter1->setSizes({std::max(0, total - kMessageMinHeight), kMessageMinHeight});
}

void TMainForm::SelectEnd(bool bAll, int nFlag) {
    const bool tool = bShowTool && ToolDlg && nFlag == 0;
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    // 1: points.
    if (bAll || Plan().SelectCol > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                if (kvw2::NodeView[x][y][0] == 2) {
                    kvw2::NodeView[x][y][0] = NodeInfo[x][y][kNodeColumn] >= 0 ? 1 : 0;
                    DrawNode(x, y, 0);
                }
        Plan().SelectCol = 0;
        if (tool) ToolDlg->InitNode();
    }
    // 2: beams.
    if (bAll || Plan().SelectBeam > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                for (int xy = 0; xy < 2; ++xy)
                    if (kvw2::NodeView[x][y][3 + xy] == 2) {
                        kvw2::NodeView[x][y][3 + xy] = 1;
                        DrawBeam(x, y, xy, 0);
                    }
        Plan().SelectBeam = 0;
        if (tool) ToolDlg->InitBeam();
    }
    // 3: spans, whose outline the beams along their sides cover again.
    if (bAll || Plan().SelectSubFrame > 0) {
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[static_cast<std::size_t>(n)];
            if (s[4] != 2) continue;
            s[4] = 0;
            if (s[0] < 0 || s[1] > nx || s[2] < 0 || s[3] > ny) continue;
            for (int x = s[0]; x < s[1]; ++x) {
                DrawBeam(x, s[2], 0, 0);
                DrawBeam(x, s[3], 0, 0);
            }
            for (int y = s[2]; y < s[3]; ++y) {
                DrawBeam(s[0], y, 1, 0);
                DrawBeam(s[1], y, 1, 0);
            }
        }
        Plan().SelectSubFrame = 0;
        if (tool) ToolDlg->InitSubFrame();
    }
    // 4.
    Plan().ForgetLastPicked();
    SetStat();
}

void TMainForm::ViewOpt1Click() {
    if (!SetViewOptDlg) return;
    kv::TViewOptions options{FontID, AxisLine, ViewMarginX, ColorID, CustomColor};
    if (!kv::EditViewOptions(*SetViewOptDlg, options)) return;
    FontID = options.FontID;
    AxisLine = options.AxisLine;
    ViewMarginX = options.ViewMarginX;
    ColorID = options.ColorID;
    CustomColor = options.CustomColor;
    ApplyColors();
    ApplyViewFont();
    UpdateScale();
    ReDraw1Click();
    SetStat();
}

void TMainForm::UpdateBeamMarkList(int mode) {
    if (mode == 0 || !ModeMembDlg) return;
    QComboBox* combo = ModeMembDlg->CboBeamMark;
    combo->clear();
    if (BeamName.isEmpty()) {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
        EnableItem(PlaceBeam1, false);
        nCurBeamMark = -1;
        return;
    }
    combo->setEnabled(true);
    for (const QString& entry : BeamName) combo->addItem(kv::ListEntryName(entry));
    if (nCurBeamMark >= 0 && nCurBeamMark < BeamName.size()) {
        combo->setCurrentIndex(FindComboItem(combo, kv::ListEntryName(BeamName[nCurBeamMark])));
    } else {
        combo->setCurrentIndex(0);
        nCurBeamMark = kv::FindListEntry(BeamName, combo->itemText(0));
    }
    EnableItem(PlaceBeam1, true);
}

int TMainForm::FindComboItem(const QComboBox* combo, const QString& text) {
    const QString t = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == t) return i;
    return 0;
}

} // namespace kvw2
