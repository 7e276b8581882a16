#pragma once
// The tool window: lists of the current floor's members per editing mode,
// from which members are picked and edited without the mouse on the plan.
// Created by the first paint of the main window and kept.
// The pages and the fills of their lists are shared with KVW2's tool window
// (common/gui/ToolLists.h).  What stays KV6's own: the column page (page
// 0, so the other pages number one higher than KVW2's), the node page's
// eight commands, the pick handlers (KV6's selection marks by name, its
// DrawBeam argument order, the window's parts handed in by Bind) and the
// rule that lists a girder wherever its point holds a row >= 0.
#include "common/gui/PlanView.h"
#include "model/Globals.h"

#include <QDialog>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <vector>

class QListWidget;
class QCloseEvent;

namespace kv {
class TCommands;
class TLegendBox;
class TLinkLabel;
} // namespace kv

namespace kv6 {

class TCommandHost;
class TDockSite;
class TEditModes;
class TPlanDrawing;
class TPlanEditing;
struct TFormWidgets;
using kv::TLinkLabel;

class TToolDlg : public QDialog {
public:
    // The pages, lists and labels.  Standing alone (before Bind) the lists
    // fill from the floor while its labels and picks do nothing.
    explicit TToolDlg(QWidget* parent = nullptr);
    ~TToolDlg() override;
    // The window's parts the tool window works with, handed in by the window
    // right after making it: editing, the plan's selection the picks end and
    // the node states; modes, the mode its pages switch; dock, which knows
    // the window is on; commands, the label commands and the menu item of
    // the window; plan and drawing, the selection marked and drawn by a
    // pick; host, the new-member dialogs run modally and their parent;
    // widgets, the plan's paint box.  Turns the window on.
    void Bind(TPlanEditing& editing, TEditModes& modes, TDockSite& dock, kv::TCommands& commands,
              kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing, TCommandHost& host, TFormWidgets& widgets);

    // Refills every page from the current floor.
    void UpdateAll();
    // Refills one page.
    void UpdateCol();
    void UpdateBeam();
    void UpdateSubFrame();
    void UpdateNode();
    // Deselects every entry of a page (a selection in the plan ended).
    void InitCol();
    void InitBeam();
    void InitSubFrame();
    void InitNode();
    // Selects the entry of a member picked in the plan, when it is listed.
    void SetSelectCol(int nx, int ny);
    void SetSelectBeam(int nx, int ny, int xy);
    void SetSelectSubFrame(int n);
    void SetSelectNode(int nx, int ny);

    // The page shown switches the plan's editing mode (0 columns, 1 girders,
    // 2 floor framings, 3 nodes).
    void ToolPageChange(int index);
    // Shows page index without switching the editing mode (the main window
    // keeps the page in step with its mode).
    void ShowPage(int index);
    // The selection of a list taken into the plan (the mouse-up on a list).
    void lstColMouseUp();
    void lstBeamMouseUp();
    void lstSubFrameMouseUp();
    void lstNodeMouseUp();

    // Command labels of the pages.
    void LabelMakeColClick();
    void LabelMakeBeamClick();
    void LabelNode0Click();
    // The node labels that need valid nodes: false (the user told) when a
    // picked grid point is no node.
    bool CheckValidNodes();
    void LabelNode6Click();

    QTabWidget* ToolPage = nullptr; // pages "柱", "大梁", "床組", "節点"
    QListWidget* lstCol = nullptr;
    QListWidget* lstBeam = nullptr;
    QListWidget* lstSubFrame = nullptr;
    QListWidget* lstNode = nullptr;
    TLinkLabel* LabelInpCol = nullptr;
    TLinkLabel* LabelDelCol = nullptr;
    TLinkLabel* LabelEscCol = nullptr;
    TLinkLabel* LabelMakeCol = nullptr;
    TLinkLabel* LabelInpBeam = nullptr;
    TLinkLabel* LabelDelBeam = nullptr;
    TLinkLabel* LabelEscBeam = nullptr;
    TLinkLabel* LabelMakeBeam = nullptr;
    TLinkLabel* LabelInpSubFrame = nullptr;
    TLinkLabel* LabelDelSubFrame = nullptr;
    TLinkLabel* LabelEscSubFrame = nullptr;
    std::array<TLinkLabel*, 8> LabelNode{}; // LabelNode0 .. LabelNode7
    TLinkLabel* LabelEscNode = nullptr;

    // Per grid point [ix][iy]: the list entry of the column (item 0), of the
    // girder toward +X (1) and +Y (2), and of the node (3); -1 none.
    std::array<std::array<std::array<int16_t, 5>, kMaxAxis>, kMaxAxis> TempData{};
    // Per entry of lstSubFrame: the index of its span in SpanList.
    std::array<int16_t, kSpanListCount> SubFrameID{};

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window the same way as its close box.
    void reject() override;

private:
    // Whether Bind handed in the window's parts.
    bool Bound() const { return fEditing != nullptr; }
    // The window hidden (closed, or Esc): the dock site's flag and the menu
    // item's tick go off.
    void MarkHidden();
    // Enables the command labels of a page (0..3); the two labels of new
    // columns and girders stay enabled.
    void EnablePage(int page, bool on);
    // Runs a command of the main window by name on the picks of the page.
    void RunFormCommand(const char* name);
    bool fShowingPage = false;
    TPlanEditing* fEditing = nullptr;
    TEditModes* fModes = nullptr;
    TDockSite* fDock = nullptr;
    kv::TCommands* fCommands = nullptr;
    kv::TPlanViewOf<15>* fPlan = nullptr;
    TPlanDrawing* fDrawing = nullptr;
    TCommandHost* fHost = nullptr;
    TFormWidgets* fWidgets = nullptr;
};

extern TToolDlg* ToolDlg;

} // namespace kv6
