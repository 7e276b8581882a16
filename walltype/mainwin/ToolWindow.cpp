/*
 * Fills three lists with the current floor's girders, floor framings and grid points, and turns
 * the rows clicked there into picks on the plan. The fills tie rows to members in TempData and
 * SubFrameID; the mouse-up handlers look the rows up there, write the mark 2 into NodeView or
 * SpanList and count the picks in the plan view. The labels' handlers are passed no rows and work
 * from that selection. The row tables go stale when members change, so a list is refilled after a
 * change, which also disables its page's selection labels. A nested model lets the shared quick
 * beam form read and edit the same floor tables.
 */
#include "walltype/mainwin/ToolWindow.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/gui/MakeBeam.h"
#include "common/gui/ModePanels.h"
#include "common/gui/ToolLists.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Queries.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace kvw2 {

namespace {

// Indexes into the last dimension of TempData: the X beam's row is item 1, the Y beam's item 2, so
// the direction xy (0 or 1) can simply be added. The point's own row follows at 3.
constexpr int kTempBeamX = 1; // + 1 for the Y beam
constexpr int kTempNode = 3;

// nSpanList is used as the last valid index, not as a count: -1 means no span, and a loop up to
// and including this value then does nothing. The upper clamp keeps a too large value inside
// SpanList.
int Spans() {
    return std::clamp<int>(nSpanList, -1, kSpanListCount - 1);
}
// Tests against the size of the tables, not against the axes in use. A point beyond the last axis
// passes, but its TempData entry is -1 as long as no fill has listed it.
bool OnGrid(int nx, int ny) {
    return nx >= 0 && nx < kMaxAxis && ny >= 0 && ny < kMaxAxis;
}

// KVW2's floor as the tool window's lists read it.  A girder is listed
// only where its point holds a row of BeamInfo.
class TListGrid : public kv::TToolListGrid {
public:
    // The qualified name reaches the function of the namespace; unqualified, the method would call
    // itself without end. The same holds for Spans below.
    int LastAxis(int dir) const override { return kvw2::LastAxis(dir); }
    // Both directions share one name table: X names start at 0, Y names at kYAxisNameBase. The
    // result refers into that table and is no copy.
    const QString& AxisName(int dir, int i) const override {
        return JikuKaiName[dir == 0 ? i : kYAxisNameBase + i];
    }
    bool ListsBeam(int ix, int iy, int xy) const override { return ValidBeamRow(NodeInfo[ix][iy][kNodeBeamX + xy]); }
    int Spans() const override { return kvw2::Spans(); }
    // Items 0 and 2 of a span are the X and Y axis of its starting point. n is not checked here
    // and has to lie within 0..Spans().
    bool SpanStartsAt(int n, int ix, int iy) const override {
        const auto& s = SpanList[static_cast<std::size_t>(n)];
        return s[0] == ix && s[2] == iy;
    }
};
// Holds no data of its own and reads the floor tables at each call, so one constant object stays
// right when another floor is loaded.
const TListGrid kListGrid;

using kv::AddToolPage;
using kv::SelectedRows;
using kv::SelectEntry;

// The label becomes a child of the widget that carries the grid, so the grid must already be set
// on its page. OnClick is left empty here; the constructor assigns it once the pages are built.
kv::TLinkLabel* AddLabel(QGridLayout* grid, const char* name, const char* caption, int row, int column) {
    auto* label = new kv::TLinkLabel(QString::fromUtf8(caption), grid->parentWidget());
    label->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, column);
    return label;
}


// The tool window's axes, beam marks and beam runs for the shared quick
// beam form: a run is placed by editing and, once removed, the floor is
// derived anew, the plan redrawn and the status bar refreshed.
class TBeamRuns : public kv::TMakeBeamModel {
public:
    TBeamRuns(TPlanEditing& editing, TPlanDrawing& drawing, TEditModes& modes)
        : fEditing(editing), fDrawing(drawing), fModes(modes) {}

    QStringList AxisNames(int dir) const override {
        QStringList names;
        for (int i = 0; i <= LastAxis(dir); ++i) names << JikuKaiName[dir == 0 ? i : kYAxisNameBase + i];
        return names;
    }
    // One name per entry of BeamName, in its order and with none skipped, so a position in this
    // list is also the index of the mark.
    QStringList MarkNames() const override {
        QStringList names;
        for (const QString& e : BeamName) names << kv::ListEntryName(e);
        return names;
    }
    bool PointInUse(int xy, int line, int k) const override { return Point(xy, line, k)[kNodeState] != -1; }
    bool StartsBeam(int xy, int line, int k) const override {
        return Point(xy, line, k)[kNodeBeamX + xy] != -1;
    }
    bool PlaceBeam(int xy, int line, int start, int end, int mark) override {
        return fEditing.MakeBeam(xy, line, start, end, true, mark);
    }
    // Removes the beams that start at the points from start up to, but not including, end. A beam
    // that starts before start stays, even if it reaches into the run; one that starts inside goes
    // as a whole, even if it reaches past end.
    void RemoveRun(int xy, int l, int start, int end) override {
        const int last = LastAxis(xy);
        for (int i = std::max(start, 0); i < end && i <= last; ++i) {
            GridPoint& p = Point(xy, l, i);
            const int row = p[kNodeBeamX + xy];
            if (p[kNodeState] == -1 || !ValidBeamRow(row)) continue;
            const int e = std::min(i + BeamInfo[row][kBeamSpans], last);
            // Item 3 + xy marks the span leaving a point, item 5 + xy the span arriving at it. A
            // beam at i = 2 with 3 spans gives e = 5: the leaving marks of points 2, 3 and 4 are
            // cleared, and the arriving marks of 3, 4 and 5. The end is capped at the last axis.
            for (int k = i; k <= e; ++k) {
                auto& v = xy == 0 ? kvw2::NodeView[k][l] : kvw2::NodeView[l][k];
                if (k < e) v[3 + xy] = 0;
                if (k > i) v[5 + xy] = 0;
            }
            // The row is emptied in place and no later row moves up, so the row numbers held by
            // other points stay valid while the loop runs.
            BeamInfo[row][kBeamMark] = -1;
            p[kNodeBeamX + xy] = -1;
            --nBeamCount;
        }
        // The floor is derived once after the loop, and before the drawing, so that the plan is
        // drawn from the new state.
        UpdateFloor();
        fDrawing.TheClear();
        fDrawing.ReDraw();
        fModes.UpdateStatusBar();
    }

private:
    // k counts along the beam and line is the axis it lies on: for xy = 0, k is the X index,
    // otherwise the Y index. The reference leads into NodeInfo itself, so RemoveRun's writes
    // change the floor. Neither index is checked.
    static GridPoint& Point(int xy, int line, int k) {
        return xy == 0 ? NodeInfo[k][line] : NodeInfo[line][k];
    }

    TPlanEditing& fEditing;
    TPlanDrawing& fDrawing;
    TEditModes& fModes;
};

// Null until the form has been made. Looking it up among the window's children, instead of keeping
// a pointer, means that a form the window has already deleted is simply not found.
kv::TMakeBeamDlg* FindMakeBeamForm(QWidget& window) {
    return window.findChild<kv::TMakeBeamDlg*>(QStringLiteral("MakeBeamDlg"), Qt::FindDirectChildrenOnly);
}

} // namespace

kv::TMakeBeamDlg& TToolDlg::MakeBeamForm() {
    auto* dlg = FindMakeBeamForm(fWindow);
    if (!dlg) dlg = new kv::TMakeBeamDlg(*fBeamRuns, &fWindow);
    return *dlg;
}

// The pages must be added in the order beam, framing, node, blank, because their positions serve
// as the page numbers 0 to 3 elsewhere. UpdateAll comes last: it needs the lists, and through
// EnablePage the labels as well, and the row tables must have been set to -1 before the fills.
TToolDlg::TToolDlg(QWidget& window, kv::TPlanViewOf<9>& plan, TEditModes& modes, TPlanDrawing& drawing,
                   TPlanEditing& editing, TDockSite& dockSite, kv::TCommands& commands, TFormWidgets& widgets)
    : QDialog(&window, Qt::Tool), fWindow(window), fPlan(plan), fModes(modes), fDrawing(drawing), fEditing(editing),
      fDockSite(dockSite), fCommands(commands), fWidgets(widgets),
      fBeamRuns(std::make_unique<TBeamRuns>(editing, drawing, modes)) {
    setObjectName("ToolDlg");
    setWindowTitle(QStringLiteral("ツールウィンドウ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("マウスのドラッグや右クリックを使わずに部材の作成\n選択が行えます"), this));
    ToolPage = new QTabWidget(this);
    ToolPage->setObjectName("ToolPage");
    QGridLayout* grid = nullptr;

    lstBeam = AddToolPage(ToolPage, "大梁", "通り名 / 始端", grid);
    lstBeam->setObjectName("lstBeam");
    LabelInpBeam = AddLabel(grid, "LabelInpBeam", "入力", 0, 0);
    LabelDelBeam = AddLabel(grid, "LabelDelBeam", "削除", 0, 1);
    LabelEscBeam = AddLabel(grid, "LabelEscBeam", "選択解除", 1, 0);
    LabelMakeBeam = AddLabel(grid, "LabelMakeBeam", "新規作成", 1, 1);

    lstSubFrame = AddToolPage(ToolPage, "床組", "床組左下の節点の X軸名 / Y軸名", grid);
    lstSubFrame->setObjectName("lstSubFrame");
    LabelInpSubFrame = AddLabel(grid, "LabelInpSubFrame", "入力", 0, 0);
    LabelDelSubFrame = AddLabel(grid, "LabelDelSubFrame", "削除", 0, 1);
    LabelEscSubFrame = AddLabel(grid, "LabelEscSubFrame", "選択解除", 1, 0);

    lstNode = AddToolPage(ToolPage, "節点", "X軸名 / Y軸名", grid);
    lstNode->setObjectName("lstNode");
    static const char* const kNodeCaptions[6] = {"節点状態の変更", "節点荷重",       "平行移動",
                                                 "回転移動",       "高さ方向の移動", "選択解除"};
    // Two labels to a row: i = 3 goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "LabelNode" + QByteArray::number(i);
        LabelNode[static_cast<std::size_t>(i)] =
            AddLabel(grid, name.constData(), kNodeCaptions[i], i / 2, i % 2);
    }
    // A blank page without a tab, current while no list page is active
    // (the result mode has none).
    ToolPage->addTab(new QWidget(ToolPage), QString());
    ToolPage->setTabVisible(kNoPage, false);
    layout->addWidget(ToolPage, 1);
    resize(220, 360);

    // The labels' commands: the main window's.
    auto run = [this](const char* name) {
        // The command is looked up by name at the click, so it may be registered after this window
        // is built. The bare pointer is kept in the handler, which is why name has to be a string
        // literal.
        return [this, name] { fCommands.Run(QString::fromLatin1(name)); };
    };
    auto escape = [this](const char* name) {
        return kv::Guarded(name, [this] { fModes.SelectEnd(false, 0); });
    };
    LabelInpBeam->OnClick = run("InputBeam");
    // DeleteMemb takes no argument and works on the current selection, so the beam page and the
    // framing page can share it.
    LabelDelBeam->OnClick = kv::Guarded("LabelDelBeam", [this] { fEditing.DeleteMemb(); });
    LabelEscBeam->OnClick = escape("LabelEscBeam");
    LabelMakeBeam->OnClick = kv::Guarded("LabelMakeBeam", [this] { LabelMakeBeamClick(); });
    LabelInpSubFrame->OnClick = run("InputSubFrame");
    LabelDelSubFrame->OnClick = kv::Guarded("LabelDelSubFrame", [this] { fEditing.DeleteMemb(); });
    LabelEscSubFrame->OnClick = escape("LabelEscSubFrame");
    LabelNode[0]->OnClick = kv::Guarded("LabelNode0", [this] { LabelNode0Click(); });
    LabelNode[1]->OnClick = kv::Guarded("LabelNode1", [this] { LabelNode1Click(); });
    LabelNode[2]->OnClick = run("MoveNodePararel");
    LabelNode[3]->OnClick = run("MoveNodeRotate");
    LabelNode[4]->OnClick = run("MoveNodeHeight");
    LabelNode[5]->OnClick = escape("LabelNode5");

    // The hook sits on the viewport because a Qt item view receives its mouse events there, not on
    // the list itself. Reacting to the release instead of a selection signal also means that rows
    // selected or cleared by code do not start a pick.
    auto onMouseUp = [](QListWidget* list, std::function<void()> handler) {
        new kv::TEventHook(list->viewport(), [handler = std::move(handler)](QEvent* event) {
            if (event->type() == QEvent::MouseButtonRelease) handler();
            return false;
        });
    };
    onMouseUp(lstBeam, kv::Guarded("lstBeamMouseUp", [this] { lstBeamMouseUp(); }));
    onMouseUp(lstSubFrame, kv::Guarded("lstSubFrameMouseUp", [this] { lstSubFrameMouseUp(); }));
    onMouseUp(lstNode, kv::Guarded("lstNodeMouseUp", [this] { lstNodeMouseUp(); }));
    // Connected after the pages are added, since adding the first tab already emits
    // currentChanged. fShowingPage holds back the changes that ShowPage makes itself.
    connect(ToolPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (fShowingPage) return;
        kv::RunGuarded("ToolPageChange", [this, index] { ToolPageChange(index); });
    });

    // -1 stands for "not listed"; the zeros from the member initializer would point to row 0.
    for (auto& column : TempData)
        for (auto& record : column) record.fill(-1);
    SubFrameID.fill(-1);

    // FormCreate.
    fDockSite.SetToolShown(true);
    if (QAction* item = fCommands.Action(QStringLiteral("ToolWin1"))) item->setChecked(true);
    for (int page = 0; page < 3; ++page) EnablePage(page, false);
    UpdateAll();
}

TToolDlg::~TToolDlg() {
    // The pointer is cleared only while it still names this window, so that of another tool window
    // would be left alone.
    if (fWidgets.ToolDlg == this) fWidgets.ToolDlg = nullptr;
    // The quick beam form reads this window's beam runs: it goes first.
    delete FindMakeBeamForm(fWindow);
}

void TToolDlg::FormClose() {
    fDockSite.SetToolShown(false);
    if (QAction* item = fCommands.Action(QStringLiteral("ToolWin1"))) item->setChecked(false);
}

void TToolDlg::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject without a close event, so the switch and the menu item
// are reset here too. Closing by the title bar can pass through both overrides; FormClose sets
// fixed states and does not toggle, so a second pass changes nothing.
void TToolDlg::reject() {
    FormClose();
    QDialog::reject();
}

// Sets the selection labels of one page. When switching on, labels whose command is not registered
// are then disabled again; that step goes over the labels of the other pages too, and its
// isEnabled() test keeps it from switching on any that were off.
void TToolDlg::EnablePage(int page, bool on) {
    switch (page) {
    case 0:
        for (kv::TLinkLabel* l : {LabelInpBeam, LabelDelBeam, LabelEscBeam}) l->setEnabled(on);
        break;
    case 1:
        for (kv::TLinkLabel* l : {LabelInpSubFrame, LabelDelSubFrame, LabelEscSubFrame}) l->setEnabled(on);
        break;
    case 2:
        for (kv::TLinkLabel* l : LabelNode) l->setEnabled(on);
        break;
    default:
        break;
    }
    // Commands not built yet stay disabled.
    if (on) {
        LabelInpBeam->setEnabled(LabelInpBeam->isEnabled() && fCommands.Has(QStringLiteral("InputBeam")));
        LabelInpSubFrame->setEnabled(LabelInpSubFrame->isEnabled() &&
                                     fCommands.Has(QStringLiteral("InputSubFrame")));
        static const char* const kNodeCommands[3] = {"MoveNodePararel", "MoveNodeRotate", "MoveNodeHeight"};
        // i = 0..2 stands for LabelNode[2..4], the three moves. Labels 0 and 5 need no entry, as
        // their handlers run no named command.
        for (int i = 0; i < 3; ++i)
            LabelNode[static_cast<std::size_t>(2 + i)]->setEnabled(
                LabelNode[static_cast<std::size_t>(2 + i)]->isEnabled() &&
                fCommands.Has(QString::fromLatin1(kNodeCommands[i])));
        LabelNode[1]->setEnabled(LabelNode[1]->isEnabled() &&
                                 fCommands.Has(QStringLiteral("InputNodeLoad")));
    }
    // Making a new beam needs no selection, so this label stays enabled even when its page is
    // switched off.
    LabelMakeBeam->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

void TToolDlg::UpdateAll() {
    UpdateBeam();
    UpdateSubFrame();
    UpdateNode();
}

// Refill or clear one list, then disable its page's buttons.  This edition has
// no column page, so beam/floor framing/node are pages 0/1/2; mainwin/ToolDlg.cpp
// puts a column page (UpdateCol/InitCol) first and uses pages 1/2/3 - otherwise
// the same steps.
void TToolDlg::UpdateBeam() {
    // The fill also sets the beams' rows in TempData, which SetSelectBeam and lstBeamMouseUp read
    // back, so list and table must be refreshed together.
    kv::FillBeamList(lstBeam, TempData, kTempBeamX, kListGrid);
    EnablePage(0, false);
}

void TToolDlg::UpdateSubFrame() {
    // This table runs the other way, from row to span, so finding the row of a span takes a
    // search.
    kv::FillSubFrameList(lstSubFrame, SubFrameID, kListGrid);
    EnablePage(1, false);
}

void TToolDlg::UpdateNode() {
    kv::FillPointList(lstNode, TempData, kTempNode, kListGrid);
    EnablePage(2, false);
}

// Clears the rows and labels only; the marks on the plan and the row table stay as they are.
void TToolDlg::InitBeam() {
    lstBeam->clearSelection();
    EnablePage(0, false);
}

void TToolDlg::InitSubFrame() {
    lstSubFrame->clearSelection();
    EnablePage(1, false);
}

void TToolDlg::InitNode() {
    lstNode->clearSelection();
    EnablePage(2, false);
}

// The range tests must come first, as they guard the index into TempData. An xy of 2 would read
// item 3, the point's row on the node page. A beam that is not listed leaves the labels as they
// were.
void TToolDlg::SetSelectBeam(int nx, int ny, int xy) {
    if (OnGrid(nx, ny) && (xy == 0 || xy == 1) && SelectEntry(lstBeam, TempData[nx][ny][kTempBeamX + xy]))
        EnablePage(0, true);
}

void TToolDlg::SetSelectSubFrame(int n) {
    // Unused entries of SubFrameID hold -1, so a negative n could match one of them.
    if (n < 0) return;
    for (int k = 0; k < lstSubFrame->count() && k < kSpanListCount; ++k) {
        if (SubFrameID[static_cast<std::size_t>(k)] != n) continue;
        lstSubFrame->item(k)->setSelected(true);
        EnablePage(1, true);
        return;
    }
}

void TToolDlg::SetSelectNode(int nx, int ny) {
    if (OnGrid(nx, ny) && SelectEntry(lstNode, TempData[nx][ny][kTempNode])) EnablePage(2, true);
}

// ---------------------------------------------------------------------------
// Selection from a list: a stale row whose member has gone is not picked.
// ---------------------------------------------------------------------------

void TToolDlg::lstBeamMouseUp() {
    // Ends the former selection before the new one is counted. The rows are read afterwards, so
    // this call has to leave the list's own selection standing.
    fModes.SelectEnd(false, 1);
    fPlan.SelectBeam = 0;
    for (int k : SelectedRows(lstBeam))
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy)
                for (int xy = 0; xy < 2; ++xy) {
                    // TempData leads from point to row, so the beam of a row is found by going
                    // through the grid.
                    if (TempData[ix][iy][kTempBeamX + xy] != k) continue;
                    if (!ValidBeamRow(NodeInfo[ix][iy][kNodeBeamX + xy])) continue;
                    kvw2::NodeView[ix][iy][3 + xy] = 2;
                    fDrawing.DrawBeam(ix, iy, xy, -2);
                    // With several rows selected these keep the last beam visited, while
                    // SelectBeam holds the number of picks.
                    fPlan.SelectMembX = ix, fPlan.SelectMembY = iy,
                    fPlan.SelectBeamXY = xy;
                    ++fPlan.SelectBeam;
                }
    EnablePage(0, true);
    if (fWidgets.TheView) fWidgets.TheView->update();
    fModes.SetStat();
}

void TToolDlg::lstSubFrameMouseUp() {
    fModes.SelectEnd(false, 1);
    fPlan.SelectSubFrame = 0;
    for (int k : SelectedRows(lstSubFrame)) {
        if (k >= kSpanListCount) break;
        const int s = SubFrameID[static_cast<std::size_t>(k)];
        if (s < 0 || s > Spans()) continue;
        SpanList[static_cast<std::size_t>(s)][4] = 2;
        fDrawing.DrawSubFrame(s, -2);
        // For a framing SelectMembX holds the index of the span, not an X axis.
        fPlan.SelectMembX = s;
        ++fPlan.SelectSubFrame;
    }
    EnablePage(1, true);
    if (fWidgets.TheView) fWidgets.TheView->update();
    fModes.SetStat();
}

void TToolDlg::lstNodeMouseUp() {
    fModes.SelectEnd(false, 1);
    fPlan.SelectCol = 0;
    for (int k : SelectedRows(lstNode))
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy) {
                // Unlike the beam handler, this one does not test the member's state: points not
                // in use can be picked too, and LabelNode1Click turns them away for itself.
                if (TempData[ix][iy][kTempNode] != k) continue;
                kvw2::NodeView[ix][iy][0] = 2;
                fDrawing.DrawNode(ix, iy, -2);
                fPlan.SelectMembX = ix, fPlan.SelectMembY = iy;
                ++fPlan.SelectCol;
            }
    EnablePage(2, true);
    if (fWidgets.TheView) fWidgets.TheView->update();
    fModes.SetStat();
}

// ---------------------------------------------------------------------------
// Pages and commands
// ---------------------------------------------------------------------------

void TToolDlg::ToolPageChange(int index) {
    // The blank page and -1 (no page) have no edit mode. For the three list pages the page number
    // is passed on as the mode number.
    if (index < 0 || index > 2) return;
    fModes.SelectViewMode(index);
}

void TToolDlg::ShowPage(int index) {
    // setCurrentIndex emits currentChanged before it returns, so the flag needs to be set just
    // around this call.
    fShowingPage = true;
    // Index 3 is the blank page without a tab: no list page is active.
    ToolPage->setCurrentIndex(std::clamp(index, 0, kNoPage));
    fShowingPage = false;
}

void TToolDlg::LabelMakeBeamClick() {
    // Tested before SelectEnd, so the selection survives the warning.
    if (BeamName.isEmpty()) {
        kv::ShowWarning(QStringLiteral("大梁の部材リストが定義されていません"));
        return;
    }
    fModes.SelectEnd(false, 0);
    kv::TMakeBeamDlg& dlg = MakeBeamForm();
    // The form is kept between uses, so the result and the undo button of the last use have to be
    // reset before it is shown.
    dlg.Done = 0;
    dlg.btnUndo->setEnabled(false);
    dlg.SetData();
    dlg.exec();
    if (dlg.Done > 0) UpdateBeam();
}

void TToolDlg::LabelNode0Click() {
    // The picks first: the floor derived anew after a change clears the
    // marks of the points not yet visited.
    std::vector<std::pair<int, int>> picked;
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (kvw2::NodeView[ix][iy][0] == 2) picked.emplace_back(ix, iy);
    bool changed = false;
    for (const auto& [ix, iy] : picked) {
        if (!ModifyNodeCondition(ix, iy)) continue;
        UpdateFloor();
        fDrawing.DrawNode(ix, iy, 0);
        changed = true;
    }
    if (changed) {
        // Drawn a second time because the floor was derived again after the earlier points were
        // drawn: with two picks, the first was drawn before the second was changed.
        for (const auto& [ix, iy] : picked) fDrawing.DrawNode(ix, iy, 0);
        // A point taken into use splits beams and changes the spans.
        UpdateBeam();
        UpdateSubFrame();
    }
    fModes.SelectEnd(false, 0);
    if (fWidgets.TheView) fWidgets.TheView->update();
}

void TToolDlg::LabelNode1Click() {
    // The whole grid is checked before the command runs, so a single picked point that is not in
    // use stops it, and the selection stays for correction.
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (kvw2::NodeView[ix][iy][0] == 2 && NodeInfo[ix][iy][kNodeState] == -1) {
                kv::ShowWarning(QStringLiteral("無効な節点が選択されています"));
                return;
            }
    fCommands.Run(QStringLiteral("InputNodeLoad"));
}

} // namespace kvw2
