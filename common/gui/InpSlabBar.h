#pragma once
// Form "スラブ配筋リスト" (InpSlabBarDlg) of both editions: the slab bar sets
// keyed by slab mark that the design of slabs uses, the building's default
// set and the slab's edge-to-bar distance.  The list belongs to no building:
// it lives in the section "SlabList" of the user's settings file
// "ZelEdit.Ini" as "List1".."List"n and serves every building.  Created on
// demand by the main window (DefSlabBar1Click); each edition hands in where
// its default set and its distance live (TSlabBarSettings).
#include "common/gui/InpSlabBarData.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kv {

class TIniFile;

// "List1", "List2", ... of "SlabList" up to the first empty one.
QStringList ReadSlabBarList(const TIniFile& ini);
// Replaces the section "SlabList" by the entries and writes the file; an
// empty list leaves no section.  False (the file as it was) when it could
// not be written.
[[nodiscard]] bool WriteSlabBarList(TIniFile& ini, const QStringList& entries);

// What an edition hands the list: its settings file and the model items.
struct TSlabBarSettings {
    QString IniPath;                           // the edition's "ZelEdit.Ini"
    int16_t* Cover = nullptr;                  // slab edge to the centroid of the tension bars (mm)
    std::array<int16_t, 5>* Bars = nullptr;    // items 1..4: the default set's bar indices
    std::array<int16_t, 5>* Pitches = nullptr; // items 1..4: its pitches (mm)
    // A confirmed change of the default set counts as a change of the
    // document (where the document keeps the set).
    bool DefaultInDocument = false;
    // "更新" and "削除" also need the list to have the focus.
    bool LinksNeedFocus = false;
    // The entry dialog made at start-up; null: one of its own for each entry.
    TInpSlabBarDataDlg* EntryDlg = nullptr;
};

// The default set: the four bar indices, then the four pitches (mm).
std::array<int16_t, 8> SlabBarDefault(const TSlabBarSettings& s);
void SetSlabBarDefault(const TSlabBarSettings& s, const std::array<int16_t, 8>& set);

// The widget-free state of the list dialog.
class TInpSlabBarForm {
public:
    explicit TInpSlabBarForm(TSlabBarSettings settings) : Settings(std::move(settings)) {}

    TSlabBarSettings Settings;
    QStringList strSlabBar; // the entries in list order
    int32_t ModifiedFlag = 0;
    int Selected = -1; // selected entry, -1 none
    bool ListFocused = false;
    bool UpdateEnabled = false;
    bool DeleteEnabled = false;
    QString Edit1; // edge-to-bar distance (mm)

    // The entry dialog on set (markEnabled: the mark can be edited); true
    // when it closed with "完了", set then holding the result.
    std::function<bool(TSlabBarSet& set, bool markEnabled)> EditEntry;

    // FormCreate: the list from the settings file, the distance from the
    // model.
    void Create(const TIniFile& ini);
    // The rows: mark, then the four specifications.
    std::vector<QStringList> Rows() const;
    void Select(int row);
    // SetStat: "更新" and "削除" while a row is selected (and, where the
    // edition asks for it, the list has the focus).
    void SetStat();

    // LabelAddClick, LabelUpdateClick, LabelDeleteClick, LabelDefaultClick:
    // true when the list or the default set changed.
    bool AddClick();
    bool UpdateClick();
    bool DeleteClick();
    bool DefaultClick();
    // OKBtnClick: the list into the file, then the distance; false (the
    // dialog stays open, the message shown) when the file could not be
    // written.
    bool OKClick(TIniFile& ini);
};

class TInpSlabBarDlg : public QDialog {
public:
    TInpSlabBarDlg(QWidget* parent, TSlabBarSettings settings);

    TInpSlabBarForm Form;
    QStringList& strSlabBar = Form.strSlabBar;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    // Refills the list view from strSlabBar.
    void SetData();
    void SetStat();

    QTreeWidget* ListView1 = nullptr;
    QLabel* LabelAdd = nullptr;
    QLabel* LabelUpdate = nullptr;
    QLabel* LabelDelete = nullptr;
    QLabel* LabelDefault = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2

    void OKBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(bool changed);
    bool FShowing = false;
};

} // namespace kv
