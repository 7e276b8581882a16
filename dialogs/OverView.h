#pragma once
// Form "定義済みリスト一覧" (OverViewDlg): a window beside the editors that
// lists the entries of one defined list with a line of description each:
// column, girder and sub-beam sections, floor loads or additional member
// loads.  It does not block; the list editors lock it to their own list
// while they are open and refresh it after every change.  Created once at
// start-up.
//
// KVW2's overview (walltype/dialogs/OverView.h) lists its own four lists
// and describes a section by its sizes only; KV6's lists columns too and
// describes steel, RC and SRC sections.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace kv6 {

// The overview is showing (set on showing, cleared on closing); the editors
// refresh it only while it is set.
extern bool bOverViewOpen;
// An open list editor decides the list shown, and the girder, sub-beam and
// floor-load lists are read from its working name list.
extern bool bOverViewLocked;

// Status: the list shown, in the order of CboContents.
inline constexpr int kOverColumns = 0;  // "柱"
inline constexpr int kOverGirders = 1;  // "大梁"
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

// The description of a column section ("○-318.5x6.9", "600x600 ( RC )").
QString ColumnSectionText(std::span<const int16_t> items);
// Girders: "H-" and tenths for steel, " ( RC )" or " ( SRC )".
QString GirderSectionText(std::span<const int16_t> items);
// Sub-beams: as girders without the kind.
QString SubBeamSectionText(std::span<const int16_t> items);

// The rows of list status.  names: the open editor's working name list,
// read for the girder, sub-beam and floor-load lists while bOverViewLocked
// (null: the model's name list).
TOverViewTable OverViewTable(int status, const QStringList* names);

class TOverViewDlg : public QDialog {
public:
    explicit TOverViewDlg(QWidget* parent = nullptr);
    // CboContents follows Status and is disabled while locked.
    void SetStat();
    // Rebuilds ListView1 for Status.
    void SetData();
    void CboContentsClick(int index);

    int32_t Status = 0;
    // The working name list of the editor that locked the overview.
    const QStringList* LockedNames = nullptr;

    QComboBox* CboContents = nullptr;
    QTreeWidget* ListView1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

extern TOverViewDlg* OverViewDlg;

// The list editors' side.  On activation an editor locks the overview to its
// kind with its working name list, and refreshes it while it is showing.
void LockOverView(int kind, const QStringList* names);
// The editor closes: its name list is read no longer, and when it holds the
// lock the overview is unlocked.
void ReleaseOverView(const QStringList* names);
// After a change: SetData while the overview is showing.
void RefreshOverView();
// The link "リスト一覧の表示": shows the overview beside the editor and fills it.
void ShowOverView();

} // namespace kv6
