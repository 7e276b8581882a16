#pragma once
// Dialog "未使用リストの削除" (DelListDlg): finds the slab marks or sub-beam
// marks that no floor uses and deletes them from their name lists.  Every
// floor is read from its floor file, since only the current floor is in
// memory.  Made by its command, shown modally and released.
#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace kv6 {

class TDelListDlg : public QDialog {
public:
    explicit TDelListDlg(QWidget* parent = nullptr);

    void btnSearchClick();
    void btnDeleteClick();

    // Use counts over every floor (the current floor reloaded afterwards);
    // the number of marks nothing uses.  A slab entry with an empty text
    // counts -1.  Pattern counts beyond the pattern's tables and marks
    // beyond the name lists count nothing.
    int CountSlabUse();
    int CountSubBeamUse();
    // Empties SlabName entry index (it keeps its place) and clears the slab
    // load entries' marks of it.  The floor files are not touched.
    void DeleteSlabMark(int index);
    // Removes SubBeamName entry index and lowers the higher marks in the
    // floors' patterns, once per pattern and floor.  The floor files that
    // change are replaced together, and the entry is removed only when all
    // of them are in; a failure raises with every file as it was.
    void DeleteSubBeamMark(int index);

    QRadioButton* radSlab = nullptr;
    QRadioButton* radBeam = nullptr;
    QListWidget* lstMark = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    // Use count per entry of SlabName and of SubBeamName.
    std::vector<int> SlabInfo;
    std::vector<int> BeamInfo;
    int CurKai = 0;
    int Modified = 0;
    // What the last search found: the entries behind the rows of lstMark,
    // and whether they are slab marks.
    std::vector<int> FoundIndex;
    bool FoundSlab = true;
};

} // namespace kv6
