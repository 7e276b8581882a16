#pragma once
// Form "荷重名称の編集" (LoadNameDlg): the dead-load item names that the
// floor load list offers in its seven name combos, kept in the section
// "LoadName" of the user's settings file "ZelEdit.Ini" as "Name1".."Name"n.
// Created once at start-up; an edition's floor load editor opens it from its
// link "荷重名称の編集" (LabelEditNameClick) and names its settings file.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <span>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class QComboBox;

namespace kv {

class TIniFile;

// The six names offered while the file holds none.
QStringList DefaultLoadNames();
// "Name1", "Name2", ... of "LoadName" up to the first empty one; the
// defaults when "Name1" is missing or empty.
QStringList ReadLoadNames(const kv::TIniFile& ini);
// Replaces the section "LoadName" by names and writes the file; false (the
// file as it was) when it could not be written.
[[nodiscard]] bool WriteLoadNames(kv::TIniFile& ini, const QStringList& names);

// The editing of the name list, free of widgets.
class TLoadNameForm {
public:
    QStringList ListName; // the names in list order
    QString EditName;
    int Selected = -1; // ListName item chosen, -1 none
    bool AddEnabled = false;
    bool DeleteEnabled = false;

    // The dialog opens: EditName empty, both links off, nothing chosen.
    void Start(const QStringList& names);
    void EditNameChange(const QString& text);
    // LabelAdd: a non-empty EditName joins the list (repeats allowed).
    void AddClick();
    void ListNameClick(int index);
    // LabelDelete: false with "唯一の項目を削除することは出来ません" for the
    // only name.
    bool DeleteClick();
};

class TLoadNameDlg : public QDialog {
public:
    explicit TLoadNameDlg(QWidget* parent = nullptr);
    TLoadNameForm Form;

    // Shows Form in the widgets.
    void ToForm();

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelAdd = nullptr;
    QListWidget* ListName = nullptr;
    QLabel* LabelDelete = nullptr;
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2

private:
    bool FShowing = false;
};

// The floor load editor's side of the names: its seven dead-load name
// combos, its settings file iniPath and the name dialog made at start-up
// (null: none).
// SetLoadList: the names into the combos (and the name dialog's list).
void FillLoadNameCombos(std::span<QComboBox* const> combos, const QStringList& names, TLoadNameDlg* dialog);
// The dialog closed with "完了": the names into the file and the combos,
// each combo keeping the text it showed; false (message shown) when the file
// could not be written (the combos take the names all the same).
bool StoreLoadNames(std::span<QComboBox* const> combos, const QStringList& names, const QString& iniPath);
// LabelEditNameClick: opens the dialog (the shared one, or one of its own)
// 100 pixels right of and below the editor and applies "完了".
void RunLoadNameDlg(QWidget& editor, std::span<QComboBox* const> combos, const QString& iniPath,
                    TLoadNameDlg* shared);

} // namespace kv
