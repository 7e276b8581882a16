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

void TMainForm::SetCommand(const QString& name, std::function<void()> command) {
    fCommands[name] = std::move(command);
}

bool TMainForm::HasCommand(const QString& name) const {
    const auto it = fCommands.find(name);
    return it != fCommands.end() && it->second;
}

void TMainForm::RunCommand(const QString& name) {
    const auto it = fCommands.find(name);
    if (it == fCommands.end() || !it->second) return;
    const std::function<void()> command = it->second;
    kv::RunGuarded(name.toLatin1().constData(), command);
}

void TMainForm::EnableItem(QAction* item, bool rule) {
    if (item) item->setEnabled(rule && HasCommand(item->objectName()));
}

void TMainForm::BuildPlanMenus() {
    // An item runs the command registered under its own name, or under the
    // name of the menu item it stands for.
    auto item = [this](QMenu* menu, QAction*& a, const char* name, const QString& caption,
                       const char* command) {
        a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        const QString target = QString::fromLatin1(command ? command : name);
        connect(a, &QAction::triggered, this, [this, target] { RunCommand(target); });
    };
    auto menu = [this](QMenu*& m, const char* name, const QString& caption) {
        m = menuBar()->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
    };
    menu(InpKai1, "InpKai1", QStringLiteral("階の編集(&S)"));
    menu(InpAxis1, "InpAxis1", QStringLiteral("軸の編集(&A)"));
    menu(InpMemb1, "InpMemb1", QStringLiteral("部材の編集(&M)"));
    item(InpMemb1, InpData1, "InpData1", QStringLiteral("データ入力(&P)..."), nullptr);
    InpData1->setShortcut(QKeySequence(Qt::Key_F3));
    item(InpMemb1, DelMemb1, "DelMemb1", QStringLiteral("部材削除(&D) Del"), nullptr);
    item(InpMemb1, SelEnd1, "SelEnd1", QStringLiteral("選択解除(&E) Esc"), nullptr);
    item(InpMemb1, SelAllMemb1, "SelAllMemb1", QStringLiteral("全部材を選択(&S)"), nullptr);
    InpMemb1->addSeparator();
    item(InpMemb1, PlaceBeam1, "PlaceBeam1", QStringLiteral("大梁の一括配置(&H)"), nullptr);

    menu(Show1, "Show1", QStringLiteral("表示(&V)"));
    item(Show1, ZoomIn1, "ZoomIn1", QStringLiteral("拡大表示(&U) PageUp"), nullptr);
    item(Show1, ZoomOut1, "ZoomOut1", QStringLiteral("縮小表示(&D) PageDown"), nullptr);
    ZoomScale1 = Show1->addMenu(QStringLiteral("表示倍率(&S)"));
    ZoomScale1->setObjectName("ZoomScale1");
    static const char* const kScaleTexts[8] = {"50%", "75%", "100%", "125%", "150%", "175%", "200%", "250%"};
    for (int i = 0; i < 8; ++i) {
        QAction*& s = Scale[static_cast<std::size_t>(i)];
        s = ZoomScale1->addAction(QString::fromLatin1(kScaleTexts[i]));
        s->setObjectName(QStringLiteral("Scale%1").arg(i));
        s->setCheckable(true);
        s->setChecked(i == Plan().ZoomNum);
        connect(s, &QAction::triggered, this, kv::Guarded("Scale0Click", [this, i] { Plan().SetZoom(i); }));
    }
    item(Show1, ReDraw1, "ReDraw1", QStringLiteral("再描画(&R)"), nullptr);
    ReDraw1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Show1->addSeparator();
    item(Show1, ToolWin1, "ToolWin1", QStringLiteral("ツールウィンドウ(&T)"), nullptr);
    ToolWin1->setCheckable(true);
    Show1->addSeparator();
    item(Show1, ViewOpt1, "ViewOpt1", QStringLiteral("設定(&O)..."), nullptr);

    // The plan's pop-up menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    static const char* const kModes[5] = {"大梁の編集", "床組の編集", "節点の編集", "結果の表示",
                                          "断面計算指定"};
    for (int n = 1; n <= 5; ++n) {
        QAction*& a = SelMode[static_cast<std::size_t>(n - 1)];
        a = PopupMenu1->addAction(QString::fromUtf8(kModes[n - 1]));
        a->setObjectName(QStringLiteral("SelMode%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == 1);
        connect(a, &QAction::triggered, this, kv::Guarded("SelModeClick", [this, n] { SelModeClick(n); }));
    }
    PopupMenu1->addSeparator();
    item(PopupMenu1, InpData2, "InpData2", QStringLiteral("データ入力..."), "InpData1");
    item(PopupMenu1, DelMemb2, "DelMemb2", QStringLiteral("部材削除"), "DelMemb1");
    item(PopupMenu1, SelEnd2, "SelEnd2", QStringLiteral("選択解除"), "SelEnd1");
    item(PopupMenu1, SelAllMemb2, "SelAllMemb2", QStringLiteral("全部材を選択"), "SelAllMemb1");

    // The commands of this unit.
    SetCommand(QStringLiteral("ZoomIn1"), [this] { ZoomIn1Click(); });
    SetCommand(QStringLiteral("ZoomOut1"), [this] { ZoomOut1Click(); });
    SetCommand(QStringLiteral("ReDraw1"), [this] { ReDraw1Click(); });
    SetCommand(QStringLiteral("ViewOpt1"), [this] { ViewOpt1Click(); });
    SetCommand(QStringLiteral("SelEnd1"), [this] { SelectEnd(false, 0); });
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
    EnableItem(InpData1, input && HasCommand(inputCommand));
    EnableItem(SelEnd1, selEnd);
    EnableItem(DelMemb1, del);
    EnableItem(SelAllMemb1, selAll);
    if (ModeMembDlg) {
        ModeMembDlg->BtnInput->setEnabled(InpData1->isEnabled());
        ModeMembDlg->BtnDelete->setEnabled(input && HasCommand(QStringLiteral("DelMemb1")));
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
    SBBefore->setEnabled(nCurKai != 0 && HasButtonCommand(SBBefore));
    SBNext->setEnabled(nCurKai != JikuKaiNum[2] && HasButtonCommand(SBNext));
    EnableItem(ZoomIn1, Plan().CanZoomIn());
    EnableItem(ZoomOut1, Plan().CanZoomOut());
    SBZoomIn->setEnabled(ZoomIn1->isEnabled() && HasButtonCommand(SBZoomIn));
    SBZoomOut->setEnabled(ZoomOut1->isEnabled() && HasButtonCommand(SBZoomOut));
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
            if (BetaOpt[0] == 1)
                text += QStringLiteral("( ) 内は連続基礎による単位長さあたりの地反力 (kN/m).");
            else if (BetaOpt[0] == 2)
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
                    kvw2::NodeView[x][y][0] = NodeInfo[x][y][0] >= 0 ? 1 : 0;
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
