#pragma once
// The member tool box "ツールボックス" of the edit modes 0 and 1: the beam
// mark for new beams, the input and delete of the selection, the building,
// floor and section settings, the list editors, and its second page with
// the nine display items of the plan.  Every command is the main window's.
// Its mechanics are shared with KV6's member panel (common/gui/ModePanels.h:
// the display page, the pop-up button, the page switch).  It stays KVW2's
// own for what the user sees: nine display items kept in the plan state,
// seven list editors (連続基礎 for the footing), the girder mark only, and
// buttons enabled by the commands built.
#include "common/gui/PlanView.h"

#include <QDialog>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace kv {
class TCommands;
class TLinkLabel;
} // namespace kv

namespace kvw2 {

class TPlanDrawing;

class TModeMembDlg : public QDialog {
public:
    // parent: the window the box floats over; plan: the nine display items;
    // drawing: the redraw after a change of them; commands: what the
    // buttons and pop-up items run.
    TModeMembDlg(QWidget* parent, kv::TPlanViewOf<9>& plan, TPlanDrawing& drawing, kv::TCommands& commands);

    // 0 "編集", 1 "表示項目の設定".
    void ShowPanel(int page);
    int Page() const { return fPage; }
    // The nine checks into bViewContents, then the plan is redrawn.
    void CheckListBox1Click();
    void CheckListBox1MouseDown(const QPoint& pos);
    // The chosen mark becomes the mark of new beams (-1 when it is not in
    // BeamName).
    void CboBeamMarkClick();
    void BtnAllKaiInfoClick();
    void SBDefListMouseUp(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods,
                          const QPoint& pos);
    // Buttons and pop-up items follow whether their commands exist.
    void UpdateCommands();

    QWidget* PanelEdit = nullptr;
    QToolButton* SBDefList = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QComboBox* CboBeamMark = nullptr;
    QPushButton* BtnInput = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnBldInfo = nullptr;
    QPushButton* BtnKaiInfo = nullptr;
    QPushButton* BtnAllKaiInfo = nullptr;
    QPushButton* BtnMatInfo = nullptr;
    kv::TLinkLabel* LabelViewContents = nullptr;
    QWidget* PanelView = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    kv::TLinkLabel* LabelReturn = nullptr;

private:
    kv::TPlanViewOf<9>& fPlan;
    TPlanDrawing& fDrawing;
    kv::TCommands& fCommands;
    int fPage = 0;
};

} // namespace kvw2
