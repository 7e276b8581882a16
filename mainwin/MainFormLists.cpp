// Section combos of the member mode panel, kept in step with the column and
// girder section lists.
#include "common/ListEntry.h"
#include "mainwin/MainForm.h"
#include "mainwin/ModeMemb.h"
#include "model/Globals.h"

#include <QAction>
#include <QComboBox>
#include <algorithm>

namespace kv6 {

namespace {

// Fills one combo with the sorted name parts of a section list and selects
// the entry that new members receive; returns the list index of that entry
// (-1 when the list is empty).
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
    parts.sort();
    if (placeAll) placeAll->setEnabled(true);
    const bool valid = current >= 0 && current < names.size();
    const QString chosen = valid ? kv::ListEntryName(names[current]) : parts.first();
    if (box) {
        box->clear();
        box->addItems(parts);
        box->setEnabled(true);
        box->setCurrentIndex(std::max(0, static_cast<int>(parts.indexOf(chosen))));
    }
    return valid ? current : kv::FindListEntry(names, chosen);
}

} // namespace

int TMainForm::ComboIndexOf(const QComboBox* combo, const QString& text) {
    if (!combo) return 0;
    const QString wanted = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == wanted) return i;
    return 0;
}

void TMainForm::RefreshModeMarks(int which) {
    TModeMembDlg* panel = ModeMembDlg;
    if (which == 0 || which == 2)
        nPlaceColMark =
            RefreshMarkCombo(panel ? panel->CboColMark : nullptr, PlaceCol1, ColumnName, nPlaceColMark);
    if (which == 1 || which == 2)
        nPlaceBeamMark =
            RefreshMarkCombo(panel ? panel->CboBeamMark : nullptr, PlaceBeam1, BeamName, nPlaceBeamMark);
}

} // namespace kv6
