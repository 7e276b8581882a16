#pragma once

// The check-message list of a calculation run: the appender, the display
// text of a list row, and the class and help group of every message code.
// The list itself (MsgList, nMsg, bMergeMsg) is part of the model globals.

#include <QString>
#include <cstdint>
#include <span>

namespace kv6 {

// Capacity of MsgList (entries 1..100); the last entry is the overflow note.
constexpr int MaxCheckMessages = 100;
// Code of the overflow note in the last entry.
constexpr int CheckMessageOverflowCode = 999;
// A merged entry holds 1000 + the number of reports in its Dir field.
constexpr int CheckMessageMergeBase = 1000;

// Message classes returned by CheckMessageClass. A caller that wants the
// serious messages asks for a class above CheckClassWarning.
enum CheckMessageClassValue : int {
    CheckClassNote = -1,
    CheckClassWarning = 0,
    CheckClassOutOfScopeModel = 1,
    CheckClassOutOfScopeResult = 2,
    CheckClassFatal = 3,
};

// One row of the generated text table. Tail is null except for the overflow
// note, whose text is Text, the list capacity in decimal, then Tail.
struct CheckMessageTextEntry {
    int16_t Code;
    const char* Text;
    const char* Tail;
};

// Appends a message to MsgList. Dir 0 and 1 say that Frame is a Y or an X
// axis index; Dir 2 or more says that Frame is a running frame index over
// both directions (X frames first), which is turned into Dir 0/1 and an
// axis index. Pass -1 for every location argument that does not apply.
// Values are stored as 16-bit integers. A full list accepts nothing more.
void AddCheckMessage(int Code, int Dir, int Frame, int Floor, int Axis);

// A floor of the load calculation had more spans than the span list holds;
// the floor loads of the spans beyond the list are not calculated. The
// location is the floor alone.
constexpr int kSpanOverflowCode = 274;

// A check that the section program did not compute, said once per member
// kind and check of a run, at the first member it concerns:
// "<kind>の<check>の検定は未計算です。", code NotComputedCode(kind, check).
enum TNotComputedKind : int { kNcBeamRC, kNcBeamS, kNcBeamSRC, kNcColRC, kNcColS, kNcColSRC, kNcKinds };
enum TNotComputedCheck : int { kNcLongM, kNcLongQ, kNcShortM, kNcShortQ, kNcChecks };
constexpr int kNotComputedBase = 1200;
constexpr int NotComputedCode(int kind, int check) {
    return kNotComputedBase + kNcChecks * kind + check;
}

// Code of the closing entry that says that like messages were merged.
constexpr int CheckMessageMergeNoteCode = 998;

// Appends the merge note (code 998, no location) at the end of the list.
// The list never grows past entry MaxCheckMessages: on a full list the note
// takes the entry before the overflow note, which stays last.
void AppendMergeNote();

// Turns a running frame index (0..JikuKaiNum[1] the X frames on the Y axes,
// then the Y frames on the X axes) into the frame's direction and axis index.
void SplitFrameIndex(int FrameIndex, int& Dir, int& AxisIndex);

// Full display text of list row Row (1..nMsg): class prefix, base text and
// location or count suffix. A row out of range or a code without a text
// leaves Text exactly as the caller passed it.
void CheckMessageText(int Row, QString& Text);

// Base text of a code without prefix or suffix; false (Text untouched) when
// the code has no text.
bool CheckMessageBaseText(int Code, QString& Text);

// Class of a code: 3 fatal, 2 and 1 outside the scope, 0 warning, -1 note.
int CheckMessageClass(int Code);

// Help-topic group of a code; 0 = the message has no help topic.
int CheckMessageGroup(int Code);

// Every code that has a text, ascending.
std::span<const CheckMessageTextEntry> CheckMessageTexts();

// The generated table (CheckMessageTexts.cpp).
extern const CheckMessageTextEntry CheckMessageTextTable[];
extern const int CheckMessageTextCount;

} // namespace kv6
