#pragma once
// The member mode panel "メニューボックス": display items and section defaults
// of the column, girder and floor-framing modes.  Created by the first paint
// of the main window and kept; it floats or is docked into the main window.
// Its mechanics are shared with KVW2's tool box (common/gui/ModePanels.h:
// the display page, the pop-up button, the page switch).  It stays KV6's
// own for what the user sees: fifteen display items kept by the command
// host, thirteen list editors, column and girder marks, the 保有耐力 button.
#include <QDialog>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace kv {
class TLegendBox;
class TLinkLabel;
} // namespace kv

namespace kv6 {

using kv::TLinkLabel;

class TModeMembDlg : public QDialog {
public:
    explicit TModeMembDlg(QWidget* parent = nullptr);

    // Page 0 "編集", page 1 "表示項目の設定".
    void SetPage(int page);
    int Page() const { return fPage; }
    // Copies the display list into bViewContents and redraws the plan.
    void CheckListBox1Click();
    // A press on the display list at pos (viewport pixels): the item under
    // it changes its state once, on its box or on its text.
    void CheckListBox1MouseDown(const QPoint& pos);
    void CboColMarkClick();
    void CboBeamMarkClick();
    void BtnAllKaiInfoClick();
    // Release on "部材リストの編集": the pop-up menu opens for a plain left
    // button only.
    void SBDefListMouseUp(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods,
                          const QPoint& pos);

    // Page 0
    QWidget* PanelEdit = nullptr;
    QWidget* PanelDefList = nullptr;
    QToolButton* SBDefList = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QComboBox* CboColMark = nullptr;
    QComboBox* CboBeamMark = nullptr;
    QPushButton* BtnInput = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnBldInfo = nullptr;
    QPushButton* BtnKaiInfo = nullptr;
    QPushButton* BtnAllKaiInfo = nullptr;
    QPushButton* BtnMatInfo = nullptr;
    QPushButton* BtnExInfo = nullptr;
    TLinkLabel* LabelViewContents = nullptr;
    // Page 1
    QWidget* PanelView = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    TLinkLabel* LabelReturn = nullptr;
    // Items of the pop-up menu.
    QAction* Col1 = nullptr;
    QAction* Beam1 = nullptr;
    QAction* Slab1 = nullptr;
    QAction* SubBeam1 = nullptr;
    QAction* BeamLoad1 = nullptr;
    QAction* Wall1 = nullptr;
    QAction* Brace1 = nullptr;
    QAction* Joint1 = nullptr;
    QAction* Base1 = nullptr;
    QAction* SlabBar1 = nullptr;
    QAction* FootA1 = nullptr;
    QAction* FootB1 = nullptr;
    QAction* ZWall1 = nullptr;

private:
    int fPage = 0;
};

extern TModeMembDlg* ModeMembDlg;

} // namespace kv6
