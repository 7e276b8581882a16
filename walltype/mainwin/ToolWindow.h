#pragma once
// KVW2's tool window: lists of the current floor's main beams, floor
// framings and grid points, from which members are picked and edited
// without the mouse on the plan ("大梁", "床組", "節点").  Its "新規作成"
// opens the quick beam form.  Created by the main window and kept.
// The pages and the fills of their lists are shared with KV6's tool window
// (common/gui/ToolLists.h).  What stays KVW2's own: no column page, a blank
// tabless page for the result mode, the node page's six commands, the pick
// handlers (KVW2's NodeView items, its DrawBeam argument order) and the
// rule that lists a girder only where its row is inside BeamInfo.
#include "common/gui/PlanView.h"
#include "walltype/core/ZelEditW0.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QCloseEvent;
class QListWidget;
class QTabWidget;
class QWidget;

namespace kv {
class TCommands;
class TLinkLabel;
class TMakeBeamDlg;
class TMakeBeamModel;
} // namespace kv

namespace kvw2 {

class TDockSite;
class TEditModes;
class TPlanDrawing;
class TPlanEditing;
struct TFormWidgets;

class TToolDlg : public QDialog {
public:
    // window: its owner, and the owner of the quick beam form; plan: the
    // selection counts of the picks; modes: the edit mode changed by the
    // pages, the selection ended and the status bar after a run removed;
    // drawing: the picks drawn on the plan, and the plan redrawn after a
    // run removed; editing: the deletion of the selection and the quick
    // beam form's runs placed; dockSite: the tool window's
    // switch; commands: the labels' commands and the "ツールウィンドウ"
    // item; widgets: the plan and the window's pointer to this window.
    TToolDlg(QWidget& window, kv::TPlanViewOf<9>& plan, TEditModes& modes, TPlanDrawing& drawing,
             TPlanEditing& editing, TDockSite& dockSite, kv::TCommands& commands, TFormWidgets& widgets);
    ~TToolDlg() override;

    // Refills every page, or one, from the current floor (labels disabled).
    void UpdateAll();
    void UpdateBeam();
    void UpdateSubFrame();
    void UpdateNode();
    // Deselects a page's rows (a selection on the plan ended).
    void InitBeam();
    void InitSubFrame();
    void InitNode();
    // Selects the row of a member picked on the plan, when it is listed,
    // and enables its page's labels.
    void SetSelectBeam(int nx, int ny, int xy);
    void SetSelectSubFrame(int n);
    void SetSelectNode(int nx, int ny);

    // The page chosen becomes the plan's edit mode.
    void ToolPageChange(int index);
    // Shows page index without changing the edit mode; kNoPage (or above)
    // leaves no list page active.
    void ShowPage(int index);
    static constexpr int kNoPage = 3;
    // The rows selected taken into the plan (the mouse-up on a list).
    void lstBeamMouseUp();
    void lstSubFrameMouseUp();
    void lstNodeMouseUp();
    // "新規作成", "節点状態の変更" and "節点荷重".
    void LabelMakeBeamClick();
    // The quick beam form, made once (owned by the main window) on this
    // window's beam runs: KVW2's axes, beam marks and runs placed through
    // editing.  Deleted with this window.
    kv::TMakeBeamDlg& MakeBeamForm();
    void LabelNode0Click();
    void LabelNode1Click();

    QTabWidget* ToolPage = nullptr; // "大梁", "床組", "節点"
    QListWidget* lstBeam = nullptr;
    QListWidget* lstSubFrame = nullptr;
    QListWidget* lstNode = nullptr;
    kv::TLinkLabel* LabelInpBeam = nullptr;
    kv::TLinkLabel* LabelDelBeam = nullptr;
    kv::TLinkLabel* LabelEscBeam = nullptr;
    kv::TLinkLabel* LabelMakeBeam = nullptr;
    kv::TLinkLabel* LabelInpSubFrame = nullptr;
    kv::TLinkLabel* LabelDelSubFrame = nullptr;
    kv::TLinkLabel* LabelEscSubFrame = nullptr;
    // "節点状態の変更", "節点荷重", "平行移動", "回転移動", "高さ方向の移動",
    // "選択解除".
    std::array<kv::TLinkLabel*, 6> LabelNode{};

    // Per grid point [x][y]: item 1 the row of its X beam, 2 of its Y beam,
    // 3 of the point on the node page; -1 none (items 0 and 4 unused).
    std::array<std::array<std::array<int16_t, 5>, kMaxAxis>, kMaxAxis> TempData{};
    // Floor-framing row -> index of its span in SpanList.
    std::array<int16_t, kSpanListCount> SubFrameID{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void EnablePage(int page, bool on);
    void FormClose();

    QWidget& fWindow;
    kv::TPlanViewOf<9>& fPlan;
    TEditModes& fModes;
    TPlanDrawing& fDrawing;
    TPlanEditing& fEditing;
    TDockSite& fDockSite;
    kv::TCommands& fCommands;
    TFormWidgets& fWidgets;
    std::unique_ptr<kv::TMakeBeamModel> fBeamRuns;
    bool fShowingPage = false;
};

} // namespace kvw2
