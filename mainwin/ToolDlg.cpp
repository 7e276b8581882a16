/*
 * A floating window with four pages listing the current floor's columns, girders, floor framings
 * and nodes, for selecting and editing them without dragging in the plan. The Update methods fill
 * the lists and record which row belongs to which member, in TempData by grid point and in
 * SubFrameID by row. The mouse-up handlers use these records to mark picked members in the plan,
 * and the SetSelect methods use them to highlight a member in its list. The labels then run
 * main-window commands. Bind must come first, since the handlers that reach the plan do nothing
 * before it.
 */
#include "mainwin/ToolDlg.h"

#include "common/CommandGuard.h"
#include "common/gui/ToolLists.h"
#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/MakeBeam.h"
#include "mainwin/MakeCol.h"
#include "mainwin/PanelWidgets.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace kv6 {

// The destructor resets this when it points to the window being destroyed.
TToolDlg* ToolDlg = nullptr;

namespace {

// Items of a TempData record.
constexpr int kTempColumn = 0;
constexpr int kTempBeamX = 1; // +1 for the girder toward +Y
constexpr int kTempNode = 3;

int Spans() {
    // This is the last valid index of SpanList, not a count: -1 means no entries, and loops run up
    // to and including it. The clamp keeps it inside the array whatever nSpanList holds.
    return std::clamp<int>(nSpanList, -1, kSpanListCount - 1);
}

// KV6's floor as the tool window's lists read it.  A girder is listed
// wherever its point holds a row (any row not negative).
class TListGrid : public kv::TToolListGrid {
public:
    // The kv6:: prefix is needed to reach the free function; without it the call would find this
    // member and recurse without end. The same holds for Spans below.
    int LastAxis(int dir) const override { return kv6::LastAxis(dir); }
    const QString& AxisName(int dir, int i) const override {
        // X and Y axis names share one array, with the Y names starting at kYAxisNameBase.
        return JikuKaiName[dir == 0 ? i : kYAxisNameBase + i];
    }
    // xy is 0 for the girder toward +X and 1 for the one toward +Y. Picking from the list asks
    // ValidBeamRow instead, so a listed girder may still be passed over there.
    bool ListsBeam(int ix, int iy, int xy) const override { return NodeInfo[ix][iy][kNodeBeamX + xy] >= 0; }
    int Spans() const override { return kv6::Spans(); }
    bool SpanStartsAt(int n, int ix, int iy) const override {
        // Fields 0 and 2 of a span entry are the X and Y axis indexes of its starting point.
        return SpanList[n][0] == ix && SpanList[n][2] == iy;
    }
};
const TListGrid kListGrid;

using kv::AddToolPage;
using kv::SelectedRows;
using kv::SelectEntry;

TLinkLabel* AddLabel(QGridLayout* grid, const char* name, const char* caption, int row, int column) {
    auto* label = new TLinkLabel(QString::fromUtf8(caption), grid->parentWidget());
    label->setObjectName(QString::fromLatin1(name));
    // Navy text, as the command labels of the window have always looked.
    label->setStyleSheet(QStringLiteral("QLabel { color: #000080; } QLabel:disabled { color: #808080; }"));
    grid->addWidget(label, row, column);
    return label;
}

// Hands the mouse-up on a list's items to handler.
void OnMouseUp(QListWidget* list, std::function<void()> handler) {
    // An item view gets its mouse events on the viewport, so a hook on the list itself would miss
    // them.
    new TEventHook(list->viewport(), [handler = std::move(handler)](QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease) handler();
        return false;
    });
}

} // namespace

// The pages are added in the order of the view modes, column, girder, framing and node, as 0 to 3.
// ToolPageChange, ShowPage and EnablePage all rely on that order.
TToolDlg::TToolDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg");
    setWindowTitle(QStringLiteral("ツールウィンドウ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("マウスのドラッグや右クリックを使わずに部材の作成\n選択が行えます"), this));
    ToolPage = new QTabWidget(this);
    ToolPage->setObjectName("ToolPage");
    QGridLayout* grid = nullptr;

    // AddToolPage hands back the new page's grid through the last argument, so a page's labels
    // must be added before the next call replaces it.
    lstCol = AddToolPage(ToolPage, "柱", "X軸名 / Y軸名", grid);
    lstCol->setObjectName("lstCol");
    LabelInpCol = AddLabel(grid, "LabelInpCol", "入力", 0, 0);
    LabelDelCol = AddLabel(grid, "LabelDelCol", "削除", 0, 1);
    LabelEscCol = AddLabel(grid, "LabelEscCol", "選択解除", 1, 0);
    LabelMakeCol = AddLabel(grid, "LabelMakeCol", "新規作成", 1, 1);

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
    static const char* const kNodeCaptions[] = {"節点状態の変更", "節点荷重",       "平行移動",
                                                "回転移動",       "高さ方向の移動", "拘束条件の変更",
                                                "節点の同一化",   "支点の耐力"};
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "LabelNode" + QByteArray::number(i);
        // Two labels to a row: number 5 goes to row 2, column 1. The deselect label follows in row
        // 4.
        LabelNode[i] = AddLabel(grid, name.constData(), kNodeCaptions[i], i / 2, i % 2);
    }
    LabelEscNode = AddLabel(grid, "LabelEscNode", "選択解除", 4, 0);
    layout->addWidget(ToolPage, 1);
    resize(220, 360);

    // Commands of the labels.
    auto run = [this](const char* name) { return [this, name] { RunFormCommand(name); }; };
    auto escape = [this] {
        if (Bound()) fEditing->SelectEnd(false, 0);
    };
    LabelInpCol->OnClick = run("InputColumn");
    // The column, girder and framing pages share this command. The label passes only the name, so
    // the command has to find the marked members itself.
    LabelDelCol->OnClick = run("DelMemb1");
    LabelEscCol->OnClick = kv::Guarded("LabelEscCol", escape);
    LabelMakeCol->OnClick = kv::Guarded("LabelMakeCol", [this] { LabelMakeColClick(); });
    LabelInpBeam->OnClick = run("InputBeam");
    LabelDelBeam->OnClick = run("DelMemb1");
    LabelEscBeam->OnClick = kv::Guarded("LabelEscBeam", escape);
    LabelMakeBeam->OnClick = kv::Guarded("LabelMakeBeam", [this] { LabelMakeBeamClick(); });
    LabelInpSubFrame->OnClick = run("InputSubFrame");
    LabelDelSubFrame->OnClick = run("DelMemb1");
    LabelEscSubFrame->OnClick = kv::Guarded("LabelEscSubFrame", escape);
    LabelNode[0]->OnClick = kv::Guarded("LabelNode0", [this] { LabelNode0Click(); });
    // The dialog is opened only if no marked node is invalid; otherwise CheckValidNodes has
    // already shown its warning.
    LabelNode[1]->OnClick = [this] {
        if (CheckValidNodes()) RunFormCommand("InputNodeLoad");
    };
    // The moves need no valid-node test: their dialogs look at the nodes.
    LabelNode[2]->OnClick = run("MoveNodePararel");
    LabelNode[3]->OnClick = run("MoveNodeRotate");
    LabelNode[4]->OnClick = run("MoveNodeHeight");
    LabelNode[5]->OnClick = [this] {
        if (CheckValidNodes()) RunFormCommand("InputNodeSup");
    };
    LabelNode[6]->OnClick = kv::Guarded("LabelNode6", [this] { LabelNode6Click(); });
    LabelNode[7]->OnClick = [this] {
        if (CheckValidNodes()) RunFormCommand("InputNodeBase");
    };
    LabelEscNode->OnClick = kv::Guarded("LabelEscNode", escape);

    // The lists and the pages.
    OnMouseUp(lstCol, kv::Guarded("lstColMouseUp", [this] { lstColMouseUp(); }));
    OnMouseUp(lstBeam, kv::Guarded("lstBeamMouseUp", [this] { lstBeamMouseUp(); }));
    OnMouseUp(lstSubFrame, kv::Guarded("lstSubFrameMouseUp", [this] { lstSubFrameMouseUp(); }));
    OnMouseUp(lstNode, kv::Guarded("lstNodeMouseUp", [this] { lstNodeMouseUp(); }));
    connect(ToolPage, &QTabWidget::currentChanged, this, [this](int index) {
        // ShowPage also triggers this signal, and the flag keeps a page set by the program from
        // switching the view mode in turn.
        if (fShowingPage) return;
        kv::RunGuarded("ToolPageChange", [this, index] { ToolPageChange(index); });
    });

    // -1 means "in no list". Row numbers start at 0, so zero-filled records would point every grid
    // point at the first row.
    for (auto& column : TempData)
        for (auto& record : column) record.fill(-1);
    SubFrameID.fill(-1);
    // The lists are not kept while the window is hidden: each showing
    // rebuilds them from the floor as it is now.
    new TEventHook(this, [this](QEvent* event) {
        if (event->type() == QEvent::Show) UpdateAll();
        return false;
    });

    // Only the new-member labels work before anything is picked.
    for (int page = 0; page < 4; ++page) EnablePage(page, false);
}

void TToolDlg::Bind(TPlanEditing& editing, TEditModes& modes, TDockSite& dock, kv::TCommands& commands,
                    kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing, TCommandHost& host,
                    TFormWidgets& widgets) {
    // Only addresses are kept, so these objects must stay alive for as long as the window may use
    // them.
    fEditing = &editing;
    fModes = &modes;
    fDock = &dock;
    fCommands = &commands;
    fPlan = &plan;
    fDrawing = &drawing;
    fHost = &host;
    fWidgets = &widgets;
    // FormCreate: the window is on.
    fDock->SetToolShown(true);
    // The action may be absent, so it is tested here and again in MarkHidden.
    if (QAction* item = fCommands->Action(QStringLiteral("ToolWin1"))) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}

TToolDlg::~TToolDlg() {
    // Another instance may be the registered one, and destroying this window must then leave the
    // pointer alone.
    if (ToolDlg == this) ToolDlg = nullptr;
}

void TToolDlg::MarkHidden() {
    // Can run twice for one close, because QDialog::closeEvent itself calls reject on a visible
    // dialog. The second pass only sets the same values again.
    if (!Bound()) return;
    fDock->SetToolShown(false);
    if (QAction* item = fCommands->Action(QStringLiteral("ToolWin1"))) item->setChecked(false);
}

void TToolDlg::closeEvent(QCloseEvent* event) {
    // FormClose: closing only hides the window; the menu item shows it again.
    MarkHidden();
    QDialog::closeEvent(event);
}

void TToolDlg::reject() {
    // Esc and the close box: the window hides, the menu item shows it again.
    MarkHidden();
    QDialog::reject();
}

void TToolDlg::EnablePage(int page, bool on) {
    switch (page) {
    case 0:
        for (TLinkLabel* l : {LabelInpCol, LabelDelCol, LabelEscCol}) l->setEnabled(on);
        break;
    case 1:
        for (TLinkLabel* l : {LabelInpBeam, LabelDelBeam, LabelEscBeam}) l->setEnabled(on);
        break;
    case 2:
        for (TLinkLabel* l : {LabelInpSubFrame, LabelDelSubFrame, LabelEscSubFrame}) l->setEnabled(on);
        break;
    case 3:
        for (TLinkLabel* l : LabelNode) l->setEnabled(on);
        LabelEscNode->setEnabled(on);
        break;
    default:
        break;
    }
    // Creating a member needs no selection, so these two stay enabled whatever page and state were
    // asked for.
    LabelMakeCol->setEnabled(true);
    LabelMakeBeam->setEnabled(true);
}

void TToolDlg::RunFormCommand(const char* name) {
    if (Bound()) fCommands->Run(name);
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

void TToolDlg::UpdateAll() {
    UpdateCol();
    UpdateBeam();
    UpdateSubFrame();
    UpdateNode();
}

void TToolDlg::UpdateCol() {
    // Only points whose column entry is not negative get a row. The new list has no selection, so
    // the labels that act on one are disabled afterwards.
    kv::FillPointList(lstCol, TempData, kTempColumn, kListGrid,
                      [](int ix, int iy) { return NodeInfo[ix][iy][kNodeColumn] >= 0; });
    EnablePage(0, false);
}

// Refill or clear one list, then disable its page's buttons.  This edition has a
// column page first, so beam/floor framing/node are pages 1/2/3;
// walltype/mainwin/ToolWindow.cpp has no column page and uses pages 0/1/2 for
// the same lists - otherwise the same steps.
void TToolDlg::UpdateBeam() {
    // Each grid point has two girder items in TempData, at kTempBeamX for +X and one higher for
    // +Y, so both girders starting there can have a row.
    kv::FillBeamList(lstBeam, TempData, kTempBeamX, kListGrid);
    EnablePage(1, false);
}

void TToolDlg::UpdateSubFrame() {
    // SubFrameID runs the other way from TempData: it is indexed by list row and gives the span
    // number.
    kv::FillSubFrameList(lstSubFrame, SubFrameID, kListGrid);
    EnablePage(2, false);
}

void TToolDlg::UpdateNode() {
    // Unlike the column list, no condition is passed, so invalid nodes are not filtered out here.
    // CheckValidNodes catches them before commands that need valid ones.
    kv::FillPointList(lstNode, TempData, kTempNode, kListGrid);
    EnablePage(3, false);
}

void TToolDlg::InitCol() {
    // Drops the highlight but keeps the rows and their TempData numbers, so no refill is needed.
    // The other Init methods work the same way.
    lstCol->clearSelection();
    EnablePage(0, false);
}

void TToolDlg::InitBeam() {
    lstBeam->clearSelection();
    EnablePage(1, false);
}

void TToolDlg::InitSubFrame() {
    lstSubFrame->clearSelection();
    EnablePage(2, false);
}

void TToolDlg::InitNode() {
    lstNode->clearSelection();
    EnablePage(3, false);
}

namespace {

// Callers test this before indexing TempData; the && in their conditions stops an outside point
// from being read.
bool OnGrid(int nx, int ny) {
    return nx >= 0 && nx < kMaxAxis && ny >= 0 && ny < kMaxAxis;
}

} // namespace

// Highlights the list row of a column. Selecting by code sends no mouse release, so lstColMouseUp
// does not run and the plan is not marked a second time. The labels are enabled only if
// SelectEntry succeeds.
void TToolDlg::SetSelectCol(int nx, int ny) {
    if (OnGrid(nx, ny) && SelectEntry(lstCol, TempData[nx][ny][kTempColumn])) EnablePage(0, true);
}

void TToolDlg::SetSelectBeam(int nx, int ny, int xy) {
    if (OnGrid(nx, ny) && (xy == 0 || xy == 1) && SelectEntry(lstBeam, TempData[nx][ny][kTempBeamX + xy]))
        EnablePage(1, true);
}

void TToolDlg::SetSelectSubFrame(int n) {
    // Unused entries of SubFrameID hold -1 from the constructor, so a negative n must not reach
    // the search.
    if (n < 0) return;
    for (int k = 0; k < lstSubFrame->count() && k < kSpanListCount; ++k) {
        // The span number has to be searched for: with SubFrameID starting 0, 3, 7, span 7 selects
        // row 2.
        if (SubFrameID[k] != n) continue;
        lstSubFrame->item(k)->setSelected(true);
        EnablePage(2, true);
        return;
    }
}

void TToolDlg::SetSelectNode(int nx, int ny) {
    if (OnGrid(nx, ny) && SelectEntry(lstNode, TempData[nx][ny][kTempNode])) EnablePage(3, true);
}

// ---------------------------------------------------------------------------
// Selection from a list
// ---------------------------------------------------------------------------

// A list describes the floor as it was at its last update; a stale entry
// whose member has gone since is not picked.

void TToolDlg::lstColMouseUp() {
    if (!Bound()) return;
    // The previous selection is ended before new marks are set, and the count starts again from
    // zero. The other three list handlers keep this order too.
    fEditing->SelectEnd(false, 1);
    fPlan->SelectCol = 0;
    for (int k : SelectedRows(lstCol))
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy) {
                if (TempData[ix][iy][kTempColumn] != k || NodeInfo[ix][iy][kNodeColumn] < 0) continue;
                // 2 is the mark of a selected member. The node commands below look for this same
                // value in NodeView.
                NodeView[ix][iy][kLinkColumn] = 2;
                fDrawing->DrawColumn(ix, iy, -2);
                // Each pick overwrites the position while the count goes up: after three columns
                // SelectCol is 3 and SelectMembX and SelectMembY hold the last one.
                fPlan->SelectMembX = ix;
                fPlan->SelectMembY = iy;
                ++fPlan->SelectCol;
            }
    EnablePage(0, true);
    if (fWidgets->TheView) fWidgets->TheView->update();
    fModes->SetStat();
}

void TToolDlg::lstBeamMouseUp() {
    if (!Bound()) return;
    fEditing->SelectEnd(false, 1);
    fPlan->SelectBeam = 0;
    for (int k : SelectedRows(lstBeam))
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy)
                for (int xy = 0; xy < 2; ++xy) {
                    if (TempData[ix][iy][kTempBeamX + xy] != k) continue;
                    // The row was listed when the floor was last read. This test skips a girder
                    // whose entry has stopped being valid since.
                    if (!ValidBeamRow(NodeInfo[ix][iy][kNodeBeamX + xy])) continue;
                    // The mark sits at the girder's starting point, in the link item of its
                    // direction, so both girders of one point can be marked independently.
                    NodeView[ix][iy][kLinkOutX + xy] = 2;
                    fPlan->SelectMembX = ix;
                    fPlan->SelectMembY = iy;
                    fPlan->SelectBeamXY = xy;
                    fDrawing->DrawBeam(ix, iy, -2, xy);
                    ++fPlan->SelectBeam;
                }
    EnablePage(1, true);
    if (fWidgets->TheView) fWidgets->TheView->update();
    fModes->SetStat();
}

void TToolDlg::lstSubFrameMouseUp() {
    if (!Bound()) return;
    fEditing->SelectEnd(false, 1);
    fPlan->SelectSubFrame = 0;
    for (int k : SelectedRows(lstSubFrame)) {
        // Rows past the end of SubFrameID have no span number. Stopping here instead of skipping
        // relies on the rows coming in ascending order.
        if (k >= kSpanListCount) break;
        const int s = SubFrameID[k];
        // Spans may have been removed since the list was filled, so the stored number is checked
        // against the current last index.
        if (s < 0 || s > Spans()) continue;
        SpanList[s][4] = 2;
        // For a framing SelectMembX holds the span number, not an axis index, and SelectMembY is
        // left as it was.
        fPlan->SelectMembX = s;
        fDrawing->DrawSubFrame(s, -2);
        ++fPlan->SelectSubFrame;
    }
    EnablePage(2, true);
    if (fWidgets->TheView) fWidgets->TheView->update();
    fModes->SetStat();
}

void TToolDlg::lstNodeMouseUp() {
    if (!Bound()) return;
    fEditing->SelectEnd(false, 1);
    fPlan->SelectCol = 0;
    for (int k : SelectedRows(lstNode))
        for (int ix = 0; ix <= LastAxis(0); ++ix)
            for (int iy = 0; iy <= LastAxis(1); ++iy) {
                if (TempData[ix][iy][kTempNode] != k) continue;
                // Nodes share the mark item and the SelectCol counter with columns; there is no
                // separate node count here. Invalid nodes are marked as well.
                NodeView[ix][iy][kLinkColumn] = 2;
                fDrawing->DrawNode(ix, iy, -2);
                fPlan->SelectMembX = ix;
                fPlan->SelectMembY = iy;
                ++fPlan->SelectCol;
            }
    EnablePage(3, true);
    if (fWidgets->TheView) fWidgets->TheView->update();
    fModes->SetStat();
}

// ---------------------------------------------------------------------------
// Pages and commands
// ---------------------------------------------------------------------------

void TToolDlg::ToolPageChange(int index) {
    // A page of the mode shown already changes nothing; the tool window has
    // pages for the first four modes only.
    if (!Bound() || index < 0 || index > kModeNode || fModes->ViewMode() == index) return;
    // Page and mode numbers agree for the first four modes, so the index is passed on unchanged.
    fModes->SelectViewMode(index);
}

void TToolDlg::ShowPage(int index) {
    // setCurrentIndex emits currentChanged before it returns, so the flag has to be set around the
    // call.
    fShowingPage = true;
    ToolPage->setCurrentIndex(index);
    fShowingPage = false;
}

bool TToolDlg::CheckValidNodes() {
    // Counts marked nodes whose state is -1. With nothing marked the count is 0 and the answer is
    // true, so the command still runs and must cope with an empty selection.
    int invalid = 0;
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (NodeView[ix][iy][kLinkColumn] == 2 && NodeInfo[ix][iy][kNodeState] == -1) ++invalid;
    if (invalid == 0) return true;
    kv::ShowWarning(QStringLiteral("無効な節点が選択されています"));
    return false;
}

void TToolDlg::LabelNode6Click() {
    if (!CheckValidNodes()) return;
    int picked = 0;
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (NodeView[ix][iy][kLinkColumn] == 2) ++picked;
    // Only more than one pick is refused here; with none the command is still run.
    if (picked > 1) {
        kv::ShowWarning(QStringLiteral("節点を一つだけ選択してください"));
        return;
    }
    RunFormCommand("InputNodeSame");
}

void TToolDlg::LabelNode0Click() {
    // Changes the condition of every marked node. It makes no valid-node test, so invalid nodes
    // are handed to ModifyNodeCondition too.
    if (!Bound()) return;
    // The picks are taken first: rebuilding the floor's links after a change
    // clears the selection marks of the points not yet visited.
    std::vector<std::pair<int, int>> picked;
    for (int ix = 0; ix <= LastAxis(0); ++ix)
        for (int iy = 0; iy <= LastAxis(1); ++iy)
            if (NodeView[ix][iy][kLinkColumn] == 2) picked.emplace_back(ix, iy);
    bool changed = false;
    for (const auto& [ix, iy] : picked) {
        // A false result means this node was left unchanged, so the floor need not be rebuilt for
        // it.
        if (!fEditing->ModifyNodeCondition(ix, iy)) continue;
        // Rebuilt after each changed node, so that the next one is worked on with up-to-date
        // links.
        UpdateFloor();
        fDrawing->DrawNode(ix, iy, 0);
        changed = true;
    }
    if (changed) {
        // The rebuilt links no longer mark the picks: draw them normally here.
        for (const auto& [ix, iy] : picked) fDrawing->DrawNode(ix, iy, 0);
        // A new node splits the girders over it and renumbers the spans.
        UpdateBeam();
        UpdateSubFrame();
    }
    fEditing->SelectEnd(false, 0);
}

void TToolDlg::LabelMakeColClick() {
    if (!Bound()) return;
    // A new column takes its member from this list, so with an empty list the dialog is not
    // opened.
    if (ColumnName.isEmpty()) {
        kv::ShowWarning(QStringLiteral("柱の部材リストが定義されていません"));
        return;
    }
    fEditing->SelectEnd(false, 0);
    TMakeColDlg local(fHost->HostWindow());
    // An existing MakeColDlg is used in preference to the local one, which is constructed either
    // way and released on return.
    TMakeColDlg& dlg = MakeColDlg ? *MakeColDlg : local;
    // An existing dialog may still hold the count and undo state of its last use, so both are
    // reset before SetData and showing.
    dlg.Done = 0;
    dlg.btnUndo->setEnabled(false);
    dlg.SetData();
    fHost->ExecDialog(dlg);
    // The list is refilled only if the dialog reports at least one column made; otherwise its rows
    // still fit the floor.
    if (dlg.Done > 0) UpdateCol();
}

void TToolDlg::LabelMakeBeamClick() {
    if (!Bound()) return;
    // Same course as LabelMakeColClick, with the girder list and dialog: check the member list,
    // end the selection, reset the dialog, show it, and refill the girder page if Done has risen
    // above 0.
    if (BeamName.isEmpty()) {
        kv::ShowWarning(QStringLiteral("大梁の部材リストが定義されていません"));
        return;
    }
    fEditing->SelectEnd(false, 0);
    TMakeBeamDlg local(fHost->HostWindow());
    TMakeBeamDlg& dlg = MakeBeamDlg ? *MakeBeamDlg : local;
    dlg.Done = 0;
    dlg.btnUndo->setEnabled(false);
    dlg.SetData();
    fHost->ExecDialog(dlg);
    if (dlg.Done > 0) UpdateBeam();
}

} // namespace kv6
