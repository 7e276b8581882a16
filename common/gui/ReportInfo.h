#pragma once
// The report-information pages of the building data dialogs: the controls
// that carry a TProfile's entries, moved to and from the profile, and the
// comment editor run on the report comment file.
#include "common/Profile.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kv {

// The edits of the report information common to both editions.  A dialog
// derives from it, creates the controls and calls the two transfers; the
// entries it has of its own it moves itself.
struct TProfileEdits {
    QLineEdit *EditTitle = nullptr, *EditOwner = nullptr;
    QLineEdit *EditCompany2 = nullptr, *EditName2 = nullptr, *EditAddress2 = nullptr, *EditPhone2 = nullptr,
              *EditRegist2 = nullptr;
    QLineEdit *EditCompany3 = nullptr, *EditName3 = nullptr, *EditAddress3 = nullptr, *EditPhone3 = nullptr,
              *EditRegist3 = nullptr;
    QLineEdit *EditUser = nullptr, *EditMachine = nullptr, *EditOS = nullptr;
    QLineEdit *EditBasho = nullptr, *EditYoto = nullptr, *EditShiage = nullptr, *EditFuzoku = nullptr;
    QLineEdit *EditMenseki1 = nullptr, *EditMenseki2 = nullptr, *EditTakasa1 = nullptr,
              *EditTakasa2 = nullptr;
    QLineEdit *EditNeire = nullptr, *EditZochiku = nullptr, *EditSpanNumX = nullptr, *EditSpanNumY = nullptr;
    QLineEdit *EditMaxSpanX = nullptr, *EditMaxSpanY = nullptr;
    QComboBox *CboShubetsu = nullptr, *CboKiso = nullptr;

    // Shows p's entries: reals as RealToStr3 writes them, an unset span
    // count (0 or less) as an empty edit, a building use out of the list
    // as no selection.
    void ShowProfileEdits(const TProfile& p) const;
    // Reads the entries back into p: texts trimmed, reals and counts by
    // EditToReal and EditToInt, no building use selected as the first.
    void ReadProfileEdits(TProfile& p) const;
};

// Runs the comment editor on commentFile with the dialog and its owner
// window disabled, the file handed over as one argument.  The editor's save
// count "Saved" under startupKey is cleared first, so that a count left from
// an earlier run is not taken for this one.  Returns whether the editor
// counted a save; a missing editor or a failed start is warned about and
// gives false.
bool EditCommentFile(QWidget* dialog, const QString& startupKey, const QString& commentFile);

} // namespace kv
