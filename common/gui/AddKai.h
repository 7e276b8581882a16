#pragma once
// Form "階の追加" as both editions lay it out: the floor name, the note that
// an existing name is overwritten, the items of the current floor to copy
// (two a row) with the two fixed notes below them, and the buttons 完了 and
// the cancel button.  The editions differ in the items they offer, in their
// buttons' object names and cancel text, and in how their boxes lock one
// another (KV6's columns), so each builds its form here with its own items
// and connects its own boxes.
#include <span>
#include <vector>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace kv {

// A box to copy: its object name and its text (UTF-8).
struct TAddKaiItem {
    const char* name;
    const char* text;
};

// The edition's buttons: the object names of 完了 and of the cancel button
// and the cancel button's text (UTF-8).
struct TAddKaiButtons {
    const char* okName;
    const char* cancelName;
    const char* cancelText;
};

struct TAddKaiParts {
    QLineEdit* EditKai = nullptr;
    std::vector<QCheckBox*> Boxes; // in the order of the items
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// Builds the form on dlg (its object name, title and layout); nothing is
// connected.
TAddKaiParts BuildAddKaiForm(QDialog* dlg, std::span<const TAddKaiItem> items, const TAddKaiButtons& buttons);

// The beam boxes: with the girders placed their section list is ticked and
// locked; without them floor framing and member loads (which hang on the
// girders) are cleared and locked.
void SetAddKaiBeamStat(QCheckBox* beamPlace, QCheckBox* beamList, QCheckBox* subFrame, QCheckBox* beamLoad);

// 完了's check: true when the name is not blank; otherwise the warning is
// shown, the name field takes the focus and false.
bool AddKaiNameGiven(QLineEdit* editKai);

} // namespace kv
