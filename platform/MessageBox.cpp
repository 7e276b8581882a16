/*
 * Routes each box request through Show(), which builds the record with its button captions and
 * takes the answer from the first source that applies: quiet mode, a living answerer, the
 * installed sink, or the unattended default. The public functions that raise a box differ only in
 * the kind they pass and in what they make of the answer. Quiet depth, answerer and sink are state
 * shared by the whole program.
 */
#include "platform/MessageBox.h"

#include <QLoggingCategory>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(lcBox, "kv.messagebox")

TBoxAnswerer* gAnswerer = nullptr;
// A count and not a flag, so that TQuietBoxes objects can nest: with two alive, the end of one
// leaves 1 and boxes stay quiet.
int gQuiet = 0;

TMessageSink& BoxSink() {
    static TMessageSink sink;
    return sink;
}

const char* AnswerName(TBoxAnswer a) {
    switch (a) {
    case TBoxAnswer::Ok: return "Ok";
    case TBoxAnswer::Yes: return "Yes";
    case TBoxAnswer::No: return "No";
    case TBoxAnswer::Cancel: return "Cancel";
    }
    return "?";
}

TBoxAnswer Show(TBoxKind kind, const QString& text) {
    TBoxRecord box{kind, text, {}};
    switch (kind) {
    case TBoxKind::Question: box.buttons = {"はい", "いいえ"}; break;
    case TBoxKind::QuestionCancel: box.buttons = {"はい", "いいえ", "キャンセル"}; break;
    default: box.buttons = {"OK"}; break;
    }
    // Tested before the answerer, so a quiet box does not use up a scripted answer.
    if (gQuiet > 0) return UnattendedAnswer(kind);
    if (gAnswerer) return gAnswerer->Answer(box);
    if (const TMessageSink& sink = BoxSink()) return sink(box);

    const TBoxAnswer answer = UnattendedAnswer(kind);
    qCInfo(lcBox).noquote() << "unattended box:" << text << "->" << AnswerName(answer);
    return answer;
}

} // namespace

void ShowWarning(const QString& message) { Show(TBoxKind::Warning, message); }

bool AskYesNo(const QString& message) { return Show(TBoxKind::Question, message) == TBoxAnswer::Yes; }

TBoxAnswer AskYesNoCancel(const QString& message) { return Show(TBoxKind::QuestionCancel, message); }

void ShowError(const QString& message) { Show(TBoxKind::Error, message); }

void ShowInformation(const QString& message) { Show(TBoxKind::Information, message); }

TMessageSink SetMessageSink(TMessageSink sink) {
    TMessageSink previous = std::move(BoxSink());
    BoxSink() = std::move(sink);
    return previous;
}

TBoxAnswer UnattendedAnswer(TBoxKind kind) {
    switch (kind) {
    case TBoxKind::Question: return TBoxAnswer::No;
    case TBoxKind::QuestionCancel: return TBoxAnswer::Cancel;
    default: return TBoxAnswer::Ok;
    }
}

TQuietBoxes::TQuietBoxes() { ++gQuiet; }

TQuietBoxes::~TQuietBoxes() { --gQuiet; }

TBoxAnswerer::TBoxAnswerer() : fPrevious(gAnswerer) { gAnswerer = this; }

// Puts back the answerer that was current before this one, so nested answerers must end in the
// reverse order of their making.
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

// Informational boxes use no script entry: with the script {No}, a warning gets Ok, the next
// question No and the one after it Yes.
TBoxAnswer TBoxAnswerer::Answer(const TBoxRecord& box) {
    fBoxes.push_back(box);
    if (box.kind != TBoxKind::Question && box.kind != TBoxKind::QuestionCancel) return TBoxAnswer::Ok;
    if (fNext < fScript.size()) return fScript[fNext++];
    return TBoxAnswer::Yes;
}

} // namespace kv
