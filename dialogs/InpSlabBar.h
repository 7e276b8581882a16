#pragma once
// Form "スラブ配筋リスト" (InpSlabBarDlg): the slab bar sets keyed by slab
// mark that the design of slabs uses, the building's default set and the
// slab's edge-to-bar distance (MatOpt item 103).  The list belongs to no
// building: it lives in the section "SlabList" of the user's settings file
// "ZelEdit.Ini" as "List1".."List"n and serves every building.  Created on
// demand by the main window (DefSlabBar1Click).
#include "dialogs/InpSlabBarData.h"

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
}

namespace kv6 {

// "List1", "List2", ... of "SlabList" up to the first empty one.
QStringList ReadSlabBarList(const kv::TIniFile& ini);
// Replaces the section "SlabList" by the entries and writes the file; an
// empty list leaves no section.  False (the file as it was) when it could
// not be written.
[[nodiscard]] bool WriteSlabBarList(kv::TIniFile& ini, const QStringList& entries);

// The building's default set (SlabBarDefault): the four name indices, then
// the four pitches (mm), kept in SlabBar[1..4] and SlabPitch[1..4].
std::array<int16_t, 8> SlabBarDefault();
void SetSlabBarDefault(const std::array<int16_t, 8>& set);

// The widget-free state of the list dialog.
class TInpSlabBarForm {
public:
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

    // FormCreate: the list from the settings file, the distance from MatOpt.
    void Create(const kv::TIniFile& ini);
    // The rows: mark, then the four specifications.
    std::vector<QStringList> Rows() const;
    void Select(int row);
    // SetStat: "更新" and "削除" while a row is selected and the list has the focus.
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
    bool OKClick(kv::TIniFile& ini);
};

class TInpSlabBarDlg : public QDialog {
public:
    explicit TInpSlabBarDlg(QWidget* parent = nullptr);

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

} // namespace kv6
