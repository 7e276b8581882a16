#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace kv {

namespace {

TBoxAnswerer* gAnswerer = nullptr;
QPointer<QWidget> gParent;

QString Caption() {
    QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Kelvane") : t;
}

TBoxAnswer Show(TBoxKind kind, const QString& text) {
    TBoxRecord box{kind, text, {}};
    switch (kind) {
    case TBoxKind::Question: box.buttons = {"はい", "いいえ"}; break;
    case TBoxKind::QuestionCancel: box.buttons = {"はい", "いいえ", "キャンセル"}; break;
    default: box.buttons = {"OK"}; break;
    }
    if (gAnswerer) return gAnswerer->Answer(box);

    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case TBoxKind::Warning: break;
    case TBoxKind::Question:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case TBoxKind::QuestionCancel:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case TBoxKind::Error: icon = QMessageBox::Critical; break;
    case TBoxKind::Information: icon = QMessageBox::Information; break;
    }
    QMessageBox mb(icon, Caption(), text, buttons, gParent.data());
    if (auto* b = mb.button(QMessageBox::Yes)) b->setText("はい(&Y)");
    if (auto* b = mb.button(QMessageBox::No)) b->setText("いいえ(&N)");
    if (auto* b = mb.button(QMessageBox::Cancel)) b->setText("キャンセル");
    switch (mb.exec()) {
    case QMessageBox::Yes: return TBoxAnswer::Yes;
    case QMessageBox::No: return TBoxAnswer::No;
    case QMessageBox::Cancel: return TBoxAnswer::Cancel;
    default: break;
    }
    // Closing a question with Esc or the window's close button.
    if (kind == TBoxKind::QuestionCancel) return TBoxAnswer::Cancel;
    if (kind == TBoxKind::Question) return TBoxAnswer::No;
    return TBoxAnswer::Ok;
}

} // namespace

void ShowWarning(const QString& message) { Show(TBoxKind::Warning, message); }

bool AskYesNo(const QString& message) { return Show(TBoxKind::Question, message) == TBoxAnswer::Yes; }

TBoxAnswer AskYesNoCancel(const QString& message) { return Show(TBoxKind::QuestionCancel, message); }

void ShowError(const QString& message) { Show(TBoxKind::Error, message); }

void ShowInformation(const QString& message) { Show(TBoxKind::Information, message); }

void SetMessageBoxParent(QWidget* parent) { gParent = parent; }

TBoxAnswerer::TBoxAnswerer() : fPrevious(gAnswerer) { gAnswerer = this; }

TBoxAnswerer::~TBoxAnswerer() { gAnswerer = fPrevious; }

void TBoxAnswerer::Script(std::vector<TBoxAnswer> answers) {
    fScript = std::move(answers);
    fNext = 0;
}

QString TBoxAnswerer::LastText() const { return fBoxes.empty() ? QString() : fBoxes.back().text; }

void TBoxAnswerer::Clear() {
    fBoxes.clear();
    fScript.clear();
    fNext = 0;
}

TBoxAnswer TBoxAnswerer::Answer(const TBoxRecord& box) {
    fBoxes.push_back(box);
    if (box.kind != TBoxKind::Question && box.kind != TBoxKind::QuestionCancel) return TBoxAnswer::Ok;
    if (fNext < fScript.size()) return fScript[fNext++];
    return TBoxAnswer::Yes;
}

} // namespace kv
