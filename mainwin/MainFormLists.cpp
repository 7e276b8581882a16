// Section combos of the member mode panel, kept in step with the column and
// girder section lists.
#include "common/ListEntry.h"
#include "mainwin/MainForm.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/PlanEditing.h"
#include "model/Globals.h"

#include <QAction>
#include <QComboBox>
#include <algorithm>

namespace kv6 {

namespace {

// The order of a sorted combo box: case-insensitive, ties by the exact text.
bool ComboLess(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Fills one combo with the sorted name parts of a section list and selects
// the entry that new members receive (by name, when current names one),
// else item 0; returns the list index of that entry (-1 when the list is
// empty).
int RefreshMarkCombo(QComboBox* box, QAction* placeAll, const QStringList& names, int current) {
    if (names.isEmpty()) {
        if (box) {
            box->clear();
            box->setEnabled(false);
            box->setCurrentIndex(-1);
        }
        if (placeAll) placeAll->setEnabled(false);
        return -1;
    }
    QStringList parts;
    for (const QString& entry : names) parts << kv::ListEntryName(entry);
    std::sort(parts.begin(), parts.end(), ComboLess);
    if (placeAll) placeAll->setEnabled(true);
    const bool valid = current >= 0 && current < names.size();
    if (!box) return valid ? current : kv::FindListEntry(names, parts.first());
    box->clear();
    box->addItems(parts);
    box->setEnabled(true);
    box->setCurrentIndex(valid ? ComboIndexOf(box, kv::ListEntryName(names[current])) : 0);
    return valid ? current : kv::FindListEntry(names, box->itemText(0));
}

} // namespace

int ComboIndexOf(const QComboBox* combo, const QString& text) {
    if (!combo) return 0;
    const QString wanted = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == wanted) return i;
    return 0;
}

void TMainForm::RefreshModeMarks(int which) {
    TModeMembDlg* panel = ModeMembDlg;
    if (which == 0 || which == 2)
        fEditing->SetPlaceColMark(RefreshMarkCombo(panel ? panel->CboColMark : nullptr,
                                                   Commands().Action("PlaceCol1"), ColumnName,
                                                   fEditing->PlaceColMark()));
    if (which == 1 || which == 2)
        fEditing->SetPlaceBeamMark(RefreshMarkCombo(panel ? panel->CboBeamMark : nullptr,
                                                    Commands().Action("PlaceBeam1"), BeamName,
                                                    fEditing->PlaceBeamMark()));
}

} // namespace kv6
