#pragma once
// Dialog "未使用リストの削除" (DelListDlg) of both editions: finds the slab
// marks or sub-beam marks that no floor uses and deletes them from their
// name lists.  The form, the search and delete buttons and the deletion of a
// slab mark are shared; an edition counts the uses over its floor files and
// deletes a sub-beam mark, which its floors' patterns refer to.  Made by its
// command, shown modally and released.
#include "common/Records.h"

#include <QDialog>
#include <QStringList>
#include <span>
#include <vector>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace kv {

class TDelListDlg : public QDialog {
public:
    explicit TDelListDlg(QWidget* parent = nullptr);

    void btnSearchClick();
    void btnDeleteClick();

    // Use counts over every floor (the current floor reloaded afterwards);
    // the number of marks nothing uses.  A slab entry with an empty text
    // counts -1.  Pattern counts beyond the pattern's tables and marks
    // beyond the name lists count nothing.
    virtual int CountSlabUse() = 0;
    virtual int CountSubBeamUse() = 0;
    // Empties slab name entry index (it keeps its place) and clears the slab
    // load entries' marks of it.  The floor files are not touched.
    void DeleteSlabMark(int index);
    // Removes sub-beam name entry index and lowers the higher marks in the
    // floors' patterns, once per pattern and floor.  The floor files that
    // change are replaced together, and the entry is removed only when all
    // of them are in; a failure raises with every file as it was.
    virtual void DeleteSubBeamMark(int index) = 0;
    // The sub-beams of a pattern (Data item 20), 0 when the count is not one
    // the pattern can hold.
    static int SubBeamCount(const SubFrame& pattern);

    QRadioButton* radSlab = nullptr;
    QRadioButton* radBeam = nullptr;
    QListWidget* lstMark = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    // Use count per entry of the slab names and of the sub-beam names.
    std::vector<int> SlabInfo;
    std::vector<int> BeamInfo;
    int CurKai = 0;
    int Modified = 0;
    // What the last search found: the entries behind the rows of lstMark,
    // and whether they are slab marks.
    std::vector<int> FoundIndex;
    bool FoundSlab = true;

protected:
    // The edition's slab and sub-beam name lists and its floor load rows in
    // use (0..nSlabList).
    virtual QStringList& SlabNames() = 0;
    virtual QStringList& SubBeamNames() = 0;
    virtual std::span<SlabLoad> SlabLoads() = 0;
    // A deleted slab mark is no longer the mark the editor offers first.
    virtual void ForgetSlabMark(int /*index*/) {}

    // SlabInfo sized to the slab names, an empty entry counting -1;
    // BeamInfo sized to the sub-beam names.
    void StartSlabCounts();
    void StartSubBeamCounts();
    // One use of mark (nothing for a mark beyond the list or an empty entry).
    static void Count(std::vector<int>& counts, int mark);
    // The number of counters at 0.
    static int Unused(const std::vector<int>& counts);
};

} // namespace kv
