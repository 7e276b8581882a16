#pragma once
// The shared controls of the list editors and the dialog that carries them:
// the mode combo with its pop-up menu, Panel1 (name combo, previous and next
// buttons, delete), register, close, the label links and the caption and
// progress bar of the all-floor passes.  The dialog has no close box:
// neither Esc nor closing the window leaves it, only OkBtn does.  Both
// editions use it; each hands its list overview in as a TOverViewLink.
#include "common/gui/ListEditor.h"

#include <QDialog>

class QAction;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kv {

// An edition's list overview as the editors reach it.
class TOverViewLink {
public:
    virtual ~TOverViewLink() = default;
    // The link "リストの一覧表示": shows the overview and fills it.
    virtual void Show() = 0;
    // After a change: refills the overview while it is showing.
    virtual void Refresh() = 0;
    // On activation: the overview shows list kind from the editor's working
    // names and its choice is locked.
    virtual void Lock(int kind, const QStringList* names) = 0;
    // The editor goes: its names are read no longer; the lock ends when it
    // holds it.
    virtual void Release(const QStringList* names) = 0;
};

class TListEditorDlg : public QDialog {
public:
    QComboBox* CboMode = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* CboName = nullptr;
    QToolButton* SBBefore = nullptr;
    QToolButton* SBNext = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnRegist = nullptr;
    QPushButton* OkBtn = nullptr;
    QLabel* LabelAutoName = nullptr; // null for the floor loads
    QLabel* LabelOverView = nullptr;
    QLabel* LabelMsg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelMode0 = nullptr;
    QAction* SelMode1 = nullptr;

    // The handlers of the shared controls, as the widgets call them.
    void CboModeClick(int mode);
    void SBBeforeClick();
    void SBNextClick();
    void CboNameClick(int index);
    void BtnRegistClick();
    void BtnDeleteClick();
    void OkBtnClick();

    // Filled from the model and shown (the opening protocol up to ShowModal);
    // the enabling of the controls from the editor's state.
    virtual void SetData();
    void SetStat();

    void reject() override; // Esc: stays open
    ~TListEditorDlg() override;

    // Activation: locks the list overview to this editor's list (when it
    // has a kind) and refreshes it while it is showing.
    void LockOverView();

protected:
    // autoName: the editor has LabelAutoName; overView: the caption of the
    // overview link.
    TListEditorDlg(QWidget* parent, TOverViewLink& overViewLink, bool autoName, const QString& overView);
    // The widget-free editor and the copies between it and the widgets.
    virtual TListEditor& Core() = 0;
    virtual void FromForm() = 0;
    virtual void ToForm() = 0;
    // After a successful registration in new mode (focus, first page).
    virtual void AfterRegist() {}
    // LabelAutoName: an automatic name into EditName.
    virtual void AutoNameClick() {}
    // The mode, names and enabling of the shared controls from the core.
    void ShowShared();
    // Runs a handler of the core between the two copies.
    void Run(const std::function<void()>& handler);
    // The shared controls in a column: mode row, Panel1, links, buttons, scan.
    QBoxLayout* SharedTop();
    QBoxLayout* SharedBottom();
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The overview's list kind of this editor (1 girders, 2 sub-beams, 3
    // floor loads, 4 member loads); -1: the kind the opener set stays.
    virtual int OverViewKind() const { return -1; }

private:
    TOverViewLink& FOverView;
    bool FShowing = false;  // ShowShared is filling the widgets
    bool FScanning = false; // a handler is in its all-floor pass
    // The working names the overview reads while this editor locks it.
    const QStringList* FLockedNames = nullptr;
};

// The section editors (columns, girders, sub-beams): their fields stand on
// pages (PageControl1) led by the name (EditName).  On showing, the enabling
// is refreshed and the name gets the focus when the first page shows; after
// a registration in new mode the first page comes back with the focus on the
// name.  The derived editor creates both controls.
class TSectionEditorDlg : public TListEditorDlg {
public:
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EditName = nullptr;

protected:
    using TListEditorDlg::TListEditorDlg;
    // The widget-free section editor of the dialog.
    virtual TSectionEditor& Section() = 0;
    TListEditor& Core() override { return Section(); }
    void AutoNameClick() override { Section().AutoName(); }
    void AfterRegist() override;
    void showEvent(QShowEvent* event) override;
};

} // namespace kv
