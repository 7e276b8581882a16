#pragma once
// Message boxes with Japanese texts.  Every box goes, in this order, to a
// test answerer when one is alive, to the installed message sink (the GUI
// library's modal QMessageBox, see platform/MessageBoxGui.h), or, with no
// sink, to the debug output with the unattended answer below, so that code
// running with no window (a calculation, a test) never blocks.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// The receiver that shows a box to a person and returns the choice.
using TMessageSink = std::function<TBoxAnswer(const TBoxRecord& box)>;

// Installs the sink (an empty function removes it) and returns the one
// installed before.
TMessageSink SetMessageSink(TMessageSink sink);

// The answer of a box when no sink is installed: Ok for the boxes that only
// inform, No for the Yes/No question and Cancel for the Yes/No/Cancel one,
// the same as closing the box without a choice, so that nothing is
// overwritten or deleted without a person's word.
TBoxAnswer UnattendedAnswer(TBoxKind kind);

// While one lives, boxes are neither shown nor recorded: each gets its
// unattended answer at once.  For a read-through of fields that only wants
// to know what they hold (a warning there is no warning to the user).
class TQuietBoxes {
public:
    TQuietBoxes();
    ~TQuietBoxes();
    TQuietBoxes(const TQuietBoxes&) = delete;
    TQuietBoxes& operator=(const TQuietBoxes&) = delete;
};

// A test answerer: records every box and returns scripted answers in order
// (Ok for informational boxes; Yes when the script runs out).  It takes
// precedence over the sink while it lives.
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
