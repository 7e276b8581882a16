#pragma once
// Modal message boxes with Japanese texts.  Tests install an answerer so
// that nothing waits for a person.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace kv {

enum class TBoxKind { Warning, Question, QuestionCancel, Error, Information };
enum class TBoxAnswer { Ok, Yes, No, Cancel };

struct TBoxRecord {
    TBoxKind kind;
    QString text;
    QStringList buttons;
};

// The warning box with one OK button.
void ShowWarning(const QString& message);
// The Yes/No question; true when Yes was chosen.
bool AskYesNo(const QString& message);
// The Yes/No/Cancel question.
TBoxAnswer AskYesNoCancel(const QString& message);
void ShowError(const QString& message);
void ShowInformation(const QString& message);

// Parent window of the boxes (the main window); null gives a box of its own.
void SetMessageBoxParent(QWidget* parent);

// A test answerer: records every box and returns scripted answers in order
// (Ok for informational boxes; Yes when the script runs out).
class TBoxAnswerer {
public:
    TBoxAnswerer();
    ~TBoxAnswerer();
    TBoxAnswerer(const TBoxAnswerer&) = delete;
    TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;

    void Script(std::vector<TBoxAnswer> answers);
    const std::vector<TBoxRecord>& Boxes() const { return fBoxes; }
    // Text of the last box, empty when none was shown.
    QString LastText() const;
    void Clear();

    TBoxAnswer Answer(const TBoxRecord& box);

private:
    std::vector<TBoxAnswer> fScript;
    std::size_t fNext = 0;
    std::vector<TBoxRecord> fBoxes;
    TBoxAnswerer* fPrevious = nullptr;
};

} // namespace kv
