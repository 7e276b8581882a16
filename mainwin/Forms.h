#pragma once
// The forms that the program creates once at start-up, after the main window,
// and keeps until it ends; each is reached through its form variable
// (InpColDlg, PrintForm, ...).
#include <QDialog>
#include <vector>

namespace kv6 {

// Creates the 57 forms of the registry in its order, owned by owner.
void CreateForms(QWidget* owner);
// Deletes them (when their owner has not done so) and clears their variables.
void FreeForms();
// The forms created, in the order of creation.
const std::vector<QDialog*>& CreatedForms();

} // namespace kv6
