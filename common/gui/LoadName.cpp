/*
 * Edits a list of load names that is kept in an ini section and offered in a set of combo boxes.
 * RunLoadNameDlg takes the names from the first combo, lets the dialog change a working copy and,
 * only on result 1, has StoreLoadNames write them and refill the combos. TLoadNameForm holds the
 * state and the rules without widgets; the dialog passes user actions to it and then redraws
 * itself with ToForm.
 */
#include "common/gui/LoadName.h"

#include "common/gui/DlgNumbers.h"
#include "platform/IOResult.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace kv {

namespace {
const QString kSection = QStringLiteral("LoadName");

QString NameKey(int i) {
    // Keys count from one: index 0 gives "Name1".
    return QStringLiteral("Name%1").arg(i + 1);
}
} // namespace

QStringList DefaultLoadNames() {
    return {QStringLiteral("仕上げ"),     QStringLiteral("ﾓﾙﾀﾙ"), QStringLiteral("ｺﾝｸﾘｰﾄ床"),
            QStringLiteral("軽量ｺﾝｸﾘｰﾄ"), QStringLiteral("天井"), QStringLiteral("ﾃﾞｯｷﾌﾟﾚｰﾄ")};
}

QStringList ReadLoadNames(const TIniFile& ini) {
    QStringList names;
    for (int i = 0;; ++i) {
        const QString name = ini.ReadString(kSection, NameKey(i));
        // The first name that reads as empty ends the list: if Name3 is empty, Name4 is not looked
        // at and two names result.
        if (name.isEmpty()) break;
        names << name;
    }
    return names.isEmpty() ? DefaultLoadNames() : names;
}

bool WriteLoadNames(TIniFile& ini, const QStringList& names) {
    // The whole section is replaced, so that no key of a longer old list
    // stays behind the new one.
    ini.EraseSection(kSection);
    // Numbered without gaps, because ReadLoadNames stops at the first one.
    for (int i = 0; i < names.size(); ++i) ini.WriteString(kSection, NameKey(i), names[i]);
    return ini.UpdateFile();
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TLoadNameForm::Start(const QStringList& names) {
    // A shared dialog is started again on each opening, so typed text, selection and enabling from
    // the last time are all reset.
    ListName = names;
    EditName.clear();
    Selected = -1;
    AddEnabled = DeleteEnabled = false;
}

void TLoadNameForm::EditNameChange(const QString& text) {
    EditName = text;
    // Any edit enables the link, even one that empties the field; AddClick tests for empty text
    // itself.
    AddEnabled = true;
}

void TLoadNameForm::AddClick() {
    // Appending moves no existing row, so Selected stays valid.
    if (!EditName.isEmpty()) ListName << EditName;
    EditName.clear();
    AddEnabled = false;
}

void TLoadNameForm::ListNameClick(int index) {
    // Anything outside the list becomes -1, including the -1 the widget reports for no row. With
    // six names, 5 is kept and 6 becomes -1.
    Selected = index >= 0 && index < ListName.size() ? index : -1;
    DeleteEnabled = Selected >= 0;
}

bool TLoadNameForm::DeleteClick() {
    if (Selected < 0 || Selected >= ListName.size()) return false;
    // The last name stays, since an empty list written to the ini file would be read back as the
    // default names.
    if (ListName.size() <= 1) {
        ShowWarning(QStringLiteral("唯一の項目を削除することは出来ません"));
        return false;
    }
    ListName.removeAt(Selected);
    // The old index would now mean the following name, or lie past the end, so a new selection is
    // needed before the next deletion.
    Selected = -1;
    DeleteEnabled = false;
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TLoadNameDlg::TLoadNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("LoadNameDlg");
    setWindowTitle(QStringLiteral("荷重名称の編集"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* add = new QWidget(PageControl1);
    EditName = dlg::NewEdit(add, "EditName", 200);
    LabelAdd = dlg::NewLink(add, "LabelAdd", "この荷重名称を登録", [this] {
        Form.AddClick();
        ToForm();
    });
    auto* addLayout = new QVBoxLayout(add);
    addLayout->addWidget(EditName);
    addLayout->addWidget(LabelAdd);
    addLayout->addStretch();
    PageControl1->addTab(add, QStringLiteral("荷重名称の追加"));
    auto* del = new QWidget(PageControl1);
    ListName = new QListWidget(del);
    ListName->setObjectName("ListName");
    LabelDelete = dlg::NewLink(del, "LabelDelete", "この荷重名称を削除", [this] {
        Form.DeleteClick();
        ToForm();
    });
    auto* delLayout = new QVBoxLayout(del);
    delLayout->addWidget(new QLabel(QStringLiteral("荷重名称一覧"), del));
    delLayout->addWidget(ListName);
    delLayout->addWidget(LabelDelete);
    PageControl1->addTab(del, QStringLiteral("荷重名称の削除"));
    PageControl1->setCurrentIndex(0);

    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    // RunLoadNameDlg stores the names on result 1 only; the 2 of the other button and the 0 of Esc
    // or the close box both drop the edits.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(EditName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (FShowing) return;
        Form.EditNameChange(t);
        ToForm();
    });
    connect(ListName, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing) return;
        Form.ListNameClick(row);
        ToForm();
    });
    ToForm();
}

void TLoadNameDlg::ToForm() {
    // Together with the blockers this keeps the refill from acting as user input. Otherwise
    // clear() could report row -1, and ListNameClick would wipe Form.Selected before it is used to
    // restore the row.
    FShowing = true;
    {
        const QSignalBlocker b1(EditName);
        const QSignalBlocker b2(ListName);
        EditName->setText(Form.EditName);
        ListName->clear();
        ListName->addItems(Form.ListName);
        ListName->setCurrentRow(Form.Selected);
    }
    LabelAdd->setEnabled(Form.AddEnabled);
    LabelDelete->setEnabled(Form.DeleteEnabled);
    FShowing = false;
}

// ---------------------------------------------------------------------------
// The floor load editor's side
// ---------------------------------------------------------------------------

void FillLoadNameCombos(std::span<QComboBox* const> combos, const QStringList& names, TLoadNameDlg* dialog) {
    for (QComboBox* c : combos) {
        // The refill sends no change signals to whatever the editor has connected to the combo.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(names);
        // Adding items to an empty combo makes the first one current; this takes that back, so no
        // name is preselected.
        c->setCurrentIndex(-1);
        c->setCurrentText(QString());
    }
    if (dialog) {
        dialog->Form.Start(names);
        dialog->ToForm();
    }
}

bool StoreLoadNames(std::span<QComboBox* const> combos, const QStringList& names, const QString& iniPath) {
    std::vector<QString> texts;
    // The texts are saved before any refill, because clear() wipes them. texts[i] belongs to
    // combos[i].
    for (QComboBox* c : combos) texts.push_back(c->currentText());
    TIniFile ini(iniPath);
    // The result is only kept for now: the combos get the new names even when writing fails, and
    // the warning follows afterwards.
    const bool written = WriteLoadNames(ini, names);
    for (std::size_t i = 0; i < combos.size(); ++i) {
        QComboBox* c = combos[i];
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(names);
        // A text that is not among the names stays as it was typed.
        c->setCurrentIndex(static_cast<int>(names.indexOf(texts[i])));
        // For a name in the list this changes nothing. Otherwise indexOf gave -1, and in an
        // editable combo this puts the typed text back.
        c->setCurrentText(texts[i]);
    }
    if (!written)
        ShowIOWarning(TIOResult::Failure(ioWriteError, ini.FileName(), QStringLiteral("settings not written")));
    return written;
}

void RunLoadNameDlg(QWidget& editor, std::span<QComboBox* const> combos, const QString& iniPath,
                    TLoadNameDlg* shared) {
    // Filled only when no shared dialog is given, and deletes its dialog on return; a shared one
    // remains with the caller.
    std::unique_ptr<TLoadNameDlg> own;
    if (!shared) own = std::make_unique<TLoadNameDlg>(&editor);
    TLoadNameDlg& d = shared ? *shared : *own;
    // The list as the combos offer it: "中止" last time dropped the edits.
    QStringList names;
    // Only the first combo is read, so the combos are expected to offer the same names. Without
    // combos the list starts empty.
    if (!combos.empty())
        for (int i = 0; i < combos[0]->count(); ++i) names << combos[0]->itemText(i);
    d.Form.Start(names);
    d.ToForm();
    d.move(editor.pos() + QPoint(100, 100));
    // The edited names are still in d.Form after exec, since closing the dialog only hides it.
    if (d.exec() == 1) StoreLoadNames(combos, d.Form.ListName, iniPath);
    // "中止" (and the close box) drops the edits: the next opening starts
    // from the combos again.
}

} // namespace kv
