#pragma once
// The five edit modes of KVW2's plan (MainFormModes.cpp): the switch between
// the modes and their tool boxes, the enabling of menus and buttons by mode,
// selection, floor and zoom step, the zoom commands, the mode text of the
// status bar, the end of a selection and the display settings.  The mode
// and its sub-modes are the window's page state; the window's layout builds
// the menus of the plan and the mode boxes.
class QAction;
class QComboBox;
class QString;

namespace kvw2 {

class TMainForm;
struct TFormLayout;
struct TFormSettings;
struct TPageState;

class TEditModes {
public:
    explicit TEditModes(TMainForm& form);
    TEditModes(const TEditModes&) = delete;
    TEditModes& operator=(const TEditModes&) = delete;

    void SetStat();
    void UpdateStatusBar();
    void ChangeMode();
    // ChangeMode's last step: the tool window shown on the plan in modes 0
    // to 3 (page of the mode; none in mode 3), hidden elsewhere.
    void PlaceToolWindow();
    // SelMode1Click..SelMode5Click: n 1..5.
    void SelModeClick(int n);
    void CboViewModeClick();
    void ZoomIn1Click();
    void ZoomOut1Click();
    void Splitter1Moved();
    // Ends the selection: bAll every kind, else the kinds with a count.
    void SelectEnd(bool bAll, int nFlag);
    void ViewOpt1Click();
    // Refills the member tool box's beam marks (any mode but 0).
    void UpdateBeamMarkList(int mode);
    // The first item equal to the trimmed text; 0 when none is.
    static int FindComboItem(const QComboBox* combo, const QString& text);
    // Enables an item by its rule and its command.
    void EnableItem(QAction* item, bool rule);

private:
    // The menu table's item or menu of that name (the window's commands).
    QAction* Item(const char* name) const;
    QMenu* Menu(const char* name) const;

    TMainForm& fForm;
    // The window's parts it works on.
    TFormLayout& fLayout;
    TPageState& fState;
    TFormSettings& fSettings;
};

} // namespace kvw2
