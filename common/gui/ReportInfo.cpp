/*
 * Moves report entries between a profile and the edits of a dialog, and runs the external comment
 * editor. Two tables of member pointers pair the text and real edits with their profile fields, so
 * showing and reading walk the same pairs and cannot drift apart. Counts and the two combo boxes
 * need their own rules and are handled singly after the tables. The editor run reports its outcome
 * through a registry count, not through the process result.
 */
#include "common/gui/ReportInfo.h"

#include "common/TextNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace kv {

namespace {

using TProfileEdit = QLineEdit* TProfileEdits::*;

// The text and real entries by their edits.
constexpr std::pair<TProfileEdit, QString TProfile::*> kProfileTexts[] = {
    {&TProfileEdits::EditTitle, &TProfile::strTitle},
    {&TProfileEdits::EditOwner, &TProfile::strOwner},
    {&TProfileEdits::EditCompany2, &TProfile::strCompany2},
    {&TProfileEdits::EditName2, &TProfile::strName2},
    {&TProfileEdits::EditAddress2, &TProfile::strAddress2},
    {&TProfileEdits::EditPhone2, &TProfile::strPhone2},
    {&TProfileEdits::EditRegist2, &TProfile::strRegist2},
    {&TProfileEdits::EditCompany3, &TProfile::strCompany3},
    {&TProfileEdits::EditName3, &TProfile::strName3},
    {&TProfileEdits::EditAddress3, &TProfile::strAddress3},
    {&TProfileEdits::EditPhone3, &TProfile::strPhone3},
    {&TProfileEdits::EditRegist3, &TProfile::strRegist3},
    {&TProfileEdits::EditUser, &TProfile::strUser},
    {&TProfileEdits::EditMachine, &TProfile::strMachine},
    {&TProfileEdits::EditOS, &TProfile::strOS},
    {&TProfileEdits::EditBasho, &TProfile::strBasho},
    {&TProfileEdits::EditYoto, &TProfile::strYoto},
    {&TProfileEdits::EditShiage, &TProfile::strShiage},
    {&TProfileEdits::EditFuzoku, &TProfile::strFuzoku}};
// A new real entry needs only a row here; both transfers pick it up. The edit must be created by
// the dialog before either transfer runs, since the loops use the pointers without a null check.
constexpr std::pair<TProfileEdit, float TProfile::*> kProfileReals[] = {
    {&TProfileEdits::EditMenseki1, &TProfile::fMenseki1},
    {&TProfileEdits::EditMenseki2, &TProfile::fMenseki2},
    {&TProfileEdits::EditTakasa1, &TProfile::fTakasa1},
    {&TProfileEdits::EditTakasa2, &TProfile::fTakasa2},
    {&TProfileEdits::EditNeire, &TProfile::fNeire},
    {&TProfileEdits::EditMaxSpanX, &TProfile::fSpanX},
    {&TProfileEdits::EditMaxSpanY, &TProfile::fSpanY}};

} // namespace

void TProfileEdits::ShowProfileEdits(const TProfile& p) const {
    for (const auto& [e, v] : kProfileTexts) (this->*e)->setText(p.*v);
    for (const auto& [e, v] : kProfileReals) (this->*e)->setText(RealToStr3(p.*v));
    EditZochiku->setText(QString::number(p.nZochiku));
    EditSpanNumX->setText(p.nSpanX > 0 ? QString::number(p.nSpanX) : QString());
    EditSpanNumY->setText(p.nSpanY > 0 ? QString::number(p.nSpanY) : QString());
    // Index -1 clears the selection, so a stored number beyond the list is not shown as some other
    // building use.
    CboShubetsu->setCurrentIndex(p.nShubetsu >= 0 && p.nShubetsu < CboShubetsu->count() ? p.nShubetsu : -1);
    CboKiso->setCurrentText(p.strKiso);
}

void TProfileEdits::ReadProfileEdits(TProfile& p) const {
    for (const auto& [e, v] : kProfileTexts) p.*v = (this->*e)->text().trimmed();
    for (const auto& [e, v] : kProfileReals) p.*v = EditToReal((this->*e)->text());
    p.nZochiku = EditToInt(EditZochiku->text());
    p.nSpanX = EditToInt(EditSpanNumX->text());
    p.nSpanY = EditToInt(EditSpanNumY->text());
    // With nothing selected currentIndex is -1, which becomes 0. An out-of-range number that was
    // shown as no selection is therefore stored as 0 after a round trip.
    p.nShubetsu = std::max(0, CboShubetsu->currentIndex());
    p.strKiso = CboKiso->currentText().trimmed();
}

bool EditCommentFile(QWidget* dialog, const QString& startupKey, const QString& commentFile) {
    const QString editor = ResolveProgram(QStringLiteral("Tools\\KVCom.exe"));
    if (editor.isEmpty()) {
        ShowWarning(QStringLiteral("KVCom.exe が見つかりません"));
        return false;
    }
    const QString saved = QStringLiteral("Saved");
    if (!WriteRegInt(startupKey, saved, 0)) {
        // A count left from an earlier run would be taken for this one.
        ShowWarning(QStringLiteral("KVCom.exe を起動できませんでした"));
        return false;
    }
    // The path is handed over as one argument, never through a shell.
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    // The owner is the top-level window of the dialog's parent, or null for a dialog without one.
    // Both windows are enabled again right after the wait and before the result is looked at, so a
    // failed start does not leave them locked.
    if (owner) owner->setEnabled(false);
    dialog->setEnabled(false);
    const bool started = RunAndWait(editor, {commentFile});
    dialog->setEnabled(true);
    if (owner) owner->setEnabled(true);
    if (!started) {
        ShowWarning(QStringLiteral("KVCom.exe を起動できませんでした"));
        return false;
    }
    // The default 0 and the 0 written above both mean that no save was counted, so closing the
    // editor without saving gives false.
    return ReadRegInt(startupKey, saved, 0) > 0;
}

} // namespace kv
