#pragma once
// Form "定義済みリスト一覧" (OverViewDlg): a small window, always on top and
// not blocking, that lists the entries of one of KVW2's four named lists:
// main beam sections, sub-beam sections, floor loads or additional member
// loads.  While a list editor is open it shows that editor's list, read from
// the editor's working names, and the choice of list is locked.  Created
// once; the list editors refresh it after every change.
//
// KV6's overview (dialogs/OverView.h) lists columns too and describes
// steel, RC and SRC sections; this one lists KVW2's four lists and
// describes a section by its sizes only.
#include "common/gui/ListEditorControls.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace kvw2 {

// Status: the list shown, in the order of CboContents.
inline constexpr int kOverNone = 0;     // "未指定"
inline constexpr int kOverBeams = 1;    // "大梁"
inline constexpr int kOverSubBeams = 2; // "小梁"
inline constexpr int kOverSlabs = 3;    // "床"
inline constexpr int kOverLoads = 4;    // "追加部材荷重"

struct TOverViewRow {
    QString Caption;
    QString Text;
};

struct TOverViewTable {
    std::array<QString, 2> Heads;
    std::array<int, 2> Widths{};
    std::vector<TOverViewRow> Rows;
};

// The size of a section row: the width (item 2), then "x" and each further
// size item (3 to 6) up to the first that is -1 or 0 ("300x600").
QString SectionSizeText(std::span<const int16_t> items);

// The rows of list status.  names: the open editor's working name list,
// read for the beam, sub-beam and floor-load lists while bListEditOpen
// (null: the model's name list).
TOverViewTable OverViewTable(int status, const QStringList* names);

class TOverViewDlg : public QDialog {
public:
    explicit TOverViewDlg(QWidget* parent = nullptr);
    // With a list editor open: CboContents at Status and disabled;
    // otherwise enabled.
    void SetStat();
    // Refills ListView1 for Status.
    void SetData();
    void CboContentsClick(int index);

    int32_t Status = kOverNone;
    // The working names of the editor that locked the overview.
    const QStringList* LockedNames = nullptr;

    QComboBox* CboContents = nullptr;
    QTreeWidget* ListView1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// The window, made on first use with the main window as its parent.
extern TOverViewDlg* OverViewDlg;
TOverViewDlg& OverViewForm();

// The overview as KVW2's list editors reach it.
kv::TOverViewLink& WallOverViewLink();

} // namespace kvw2
