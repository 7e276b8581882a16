/*
 * Collects the messages of a calculation run in MsgList and turns its rows into display text,
 * class and help topic. AddCheckMessage fills the entries from 1 on, with nMsg as the index of the
 * last one used, and either counts a repeated code on its first entry or stores a new one;
 * AppendMergeNote adds the closing row. For display, CheckMessageText finds the base text by code,
 * then adds a prefix chosen by class and a suffix made from the location or count. Class and help
 * group depend on the code alone and come from constant range tables.
 */
#include "model/CheckMessages.h"

#include "model/Globals.h"

#include <algorithm>
#include <limits>

namespace kv6 {

// Entry 0 stays unused, so 100 messages need an array of 101.
static_assert(MaxCheckMessages == kMsgListCount - 1, "MsgList holds entries 1..MaxCheckMessages");
// The number 201 is written out in the text in OwnTexts; a new capacity needs a new text.
static_assert(kSpanListCount == 201, "the text of the span-list message names its capacity");

namespace {

// Both ends belong to the range; a single code is written with From equal to To.
struct CodeRange {
    int From;
    int To;
};

struct ClassRanges {
    int Class;
    std::span<const CodeRange> Codes;
};

// Codes of each class other than the warnings (class 0, every other code).
// Codes 106, 1111 and 405 carry a class although they have no text.
constexpr CodeRange FatalCodes[] = {
    {101, 106}, {204, 204}, {237, 237}, {260, 260},   {271, 272},   {301, 304},   {306, 308},
    {315, 316}, {403, 404}, {516, 517}, {1100, 1100}, {1103, 1105}, {1107, 1124},
};
constexpr CodeRange OutOfScopeModelCodes[] = {
    {210, 211}, {214, 216}, {218, 220}, {228, 228}, {239, 239}, {242, 244}, {249, 249},
    {405, 406}, {408, 409}, {412, 413}, {420, 420}, {424, 424}, {428, 428}, {501, 502},
    {kSpanOverflowCode, kSpanOverflowCode},
};
constexpr CodeRange OutOfScopeResultCodes[] = {
    {410, 411}, {416, 417}, {505, 514}, {521, 522}, {527, 527}, {529, 530},
    {541, 542}, {544, 545}, {551, 552}, {561, 564}, {567, 568}, {581, 586},
    {592, 592}, {596, 598}, {601, 601}, {604, 606}, {613, 614}, {1150, 1153},
};
constexpr CodeRange NoteCodes[] = {
    {231, 231}, {234, 234}, {247, 248},   {253, 259},   {425, 426},
    {751, 751}, {998, 999}, {1126, 1129}, {1160, 1163},
};

// No code lies in two of these rows, so their order does not matter; keep it so when adding
// ranges, since the first match wins.
constexpr ClassRanges ClassTable[] = {
    {CheckClassFatal, FatalCodes},
    {CheckClassOutOfScopeModel, OutOfScopeModelCodes},
    {CheckClassOutOfScopeResult, OutOfScopeResultCodes},
    {CheckClassNote, NoteCodes},
};

// Group is the topic number returned for each code in the ranges. It need not be the lowest of
// them: 237 and 238 both give 238.
struct GroupRanges {
    int Group;
    std::span<const CodeRange> Codes;
};

// Codes that share a help topic with others; every other code with a text
// is its own topic.
constexpr CodeRange G101[] = {{101, 102}};
constexpr CodeRange G103[] = {{103, 104}};
constexpr CodeRange G201[] = {{201, 203}};
constexpr CodeRange G206[] = {{206, 206}, {221, 221}, {226, 226}};
constexpr CodeRange G208[] = {{208, 211}};
constexpr CodeRange G214[] = {{214, 214}, {218, 220}};
constexpr CodeRange G216[] = {{216, 216}, {239, 242}};
constexpr CodeRange G224[] = {{224, 225}};
constexpr CodeRange G231[] = {{231, 231}, {253, 253}, {256, 259}, {1126, 1126}, {1128, 1129}, {1160, 1163}};
constexpr CodeRange G238[] = {{237, 238}};
constexpr CodeRange G243[] = {{243, 245}};
constexpr CodeRange G247[] = {{247, 248}};
constexpr CodeRange G254[] = {{254, 255}};
constexpr CodeRange G301[] = {{301, 302}, {304, 304}};
constexpr CodeRange G307[] = {{307, 308}};
constexpr CodeRange G310[] = {{310, 311}};
constexpr CodeRange G312[] = {{312, 314}, {561, 562}};
constexpr CodeRange G315[] = {{315, 316}};
constexpr CodeRange G410[] = {{410, 411}};
constexpr CodeRange G414[] = {{414, 415}};
constexpr CodeRange G416[] = {{416, 419}};
constexpr CodeRange G421[] = {{421, 423}};
constexpr CodeRange G425[] = {{425, 426}};
constexpr CodeRange G429[] = {{429, 430}};
constexpr CodeRange G501[] = {{501, 502}};
constexpr CodeRange G503[] = {{503, 504}};
constexpr CodeRange G505[] = {{505, 514}};
constexpr CodeRange G516[] = {{516, 516}, {1109, 1109}};
constexpr CodeRange G517[] = {{517, 517}, {1103, 1103}};
constexpr CodeRange G518[] = {{518, 519}};
constexpr CodeRange G521[] = {{521, 522}, {530, 531}, {541, 542}, {551, 552}, {567, 570}, {581, 582},
                              {585, 588}, {592, 592}, {596, 597}, {622, 623}, {701, 702}, {705, 706},
                              {711, 712}, {718, 719}, {721, 722}, {731, 734}, {741, 741}};
constexpr CodeRange G523[] = {{523, 526}, {543, 547}, {549, 549}, {563, 563}, {583, 584},
                              {591, 591}, {593, 594}, {598, 598}, {604, 609}, {611, 614},
                              {624, 624}, {703, 703}, {713, 717}, {735, 735}, {742, 743}};
constexpr CodeRange G527[] = {{527, 527}, {564, 564}, {704, 704}};
constexpr CodeRange G528[] = {{528, 528}, {550, 550}};
constexpr CodeRange G529[] = {{529, 529}, {548, 548}};
constexpr CodeRange G565[] = {{565, 566}};
constexpr CodeRange G602[] = {{602, 603}};
constexpr CodeRange G615[] = {{615, 616}};
constexpr CodeRange G617[] = {{617, 618}};
constexpr CodeRange G1101[] = {{1101, 1102}, {1130, 1145}};
constexpr CodeRange G1104[] = {{1104, 1105}};
constexpr CodeRange G1107[] = {{1107, 1108}};
constexpr CodeRange G1112[] = {{1112, 1121}};
constexpr CodeRange G1150[] = {{1150, 1153}};

// Messages without a help topic although they have a text.
constexpr CodeRange NoTopicCodes[] = {{409, 409}, {412, 412}, {420, 420}, {428, 428}, {601, 601}};

constexpr GroupRanges GroupTable[] = {
    {101, G101},   {103, G103},   {201, G201}, {206, G206}, {208, G208},   {214, G214},   {216, G216},
    {224, G224},   {231, G231},   {238, G238}, {243, G243}, {247, G247},   {254, G254},   {301, G301},
    {307, G307},   {310, G310},   {312, G312}, {315, G315}, {410, G410},   {414, G414},   {416, G416},
    {421, G421},   {425, G425},   {429, G429}, {501, G501}, {503, G503},   {505, G505},   {516, G516},
    {517, G517},   {518, G518},   {521, G521}, {523, G523}, {527, G527},   {528, G528},   {529, G529},
    {565, G565},   {602, G602},   {615, G615}, {617, G617}, {1101, G1101}, {1104, G1104}, {1107, G1107},
    {1112, G1112}, {1150, G1150},
};

bool InRanges(std::span<const CodeRange> ranges, int code) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const CodeRange& r) { return code >= r.From && code <= r.To; });
}

// Messages of this program's own beyond the worded table: an older document
// named an outside file as its report comment, which is not read; a floor had
// more spans than the span list holds, and the floor loads of the further
// spans are left out of the calculation.
constexpr int kCommentPathNote = 1190;
// Kept apart from the generated table, so these rows need no sorting; FindText scans them one by
// one.
constexpr CheckMessageTextEntry OwnTexts[] = {
    {kSpanOverflowCode, "スパン数が1階あたりの上限（201）を超えています。超えたスパンの床荷重を無視します。",
     nullptr},
    {kCommentPathNote, "旧版のデータが指定していたコメントファイルは読み込まれません。コメントは空になります。", nullptr},
};

// The binary search relies on the generated table being in ascending code order. lower_bound gives
// the first code not below the wanted one, hence the test for equality. The program's own texts
// are tried after that, and null means the code has no text in either table.
const CheckMessageTextEntry* FindText(int code) {
    const auto table = CheckMessageTexts();
    auto it = std::lower_bound(table.begin(), table.end(), code,
                               [](const CheckMessageTextEntry& e, int c) { return e.Code < c; });
    if (it != table.end() && it->Code == code) return &*it;
    for (const CheckMessageTextEntry& e : OwnTexts) {
        if (e.Code == code) return &e;
    }
    return nullptr;
}

// An axis or floor name by its index into JikuKaiName; an index outside the
// table (a damaged entry read from a file) gives an empty name.
QString NameAt(int index) {
    constexpr int nameCount = static_cast<int>(std::size(JikuKaiName));
    if (index < 0 || index >= nameCount) return QString();
    return JikuKaiName[index];
}

// With 6 kinds of 4 checks the codes run from 1200 to 1223; NotComputedCode(6, 0) = 1224 is the
// first one beyond.
bool IsNotComputedCode(int code) {
    return code >= kNotComputedBase && code < NotComputedCode(kNcKinds, 0);
}

// Undoes NotComputedCode, and the two name lists must follow the order of its enums. Code 1206
// gives n = 6, so kind 6 / 4 = 1 (S girder) and check 6 % 4 = 2 (short-term bending). The code
// must have passed IsNotComputedCode, or the indexes leave the arrays.
QString NotComputedText(int code) {
    static const char* const kinds[kNcKinds] = {"RC大梁", "S大梁", "SRC大梁", "RC柱", "S柱", "SRC柱"};
    static const char* const checks[kNcChecks] = {"長期曲げ", "長期せん断", "短期曲げ", "短期せん断"};
    const int n = code - kNotComputedBase;
    return QString::fromUtf8(kinds[n / kNcChecks]) + QStringLiteral("の") +
           QString::fromUtf8(checks[n % kNcChecks]) + QStringLiteral("の検定は未計算です。");
}

} // namespace

std::span<const CheckMessageTextEntry> CheckMessageTexts() {
    return {CheckMessageTextTable, static_cast<size_t>(CheckMessageTextCount)};
}

// JikuKaiNum[1] is used as the highest Y axis index, not as a count. If it is 3, frames 0 to 3
// give direction 0 with the same index, and frame 4 gives direction 1 with axis 0. FrameIndex is
// passed by value, so a caller may use one variable for it and for AxisIndex.
void SplitFrameIndex(int FrameIndex, int& Dir, int& AxisIndex) {
    const int highestY = JikuKaiNum[1];
    if (FrameIndex <= highestY) {
        Dir = 0;
        AxisIndex = FrameIndex;
    } else {
        Dir = 1;
        AxisIndex = FrameIndex - (highestY + 1);
    }
}

// Takes the next entry first by raising nMsg, then gives it back if the code turns out to be a
// repeat. The repeat search comes before the overflow test, so with 99 entries in use a known code
// is still counted and does not trigger the overflow note.
void AddCheckMessage(int Code, int Dir, int Frame, int Floor, int Axis) {
    // Once the list is full, repeats are no longer counted either.
    if (nMsg >= MaxCheckMessages) return;
    ++nMsg;
    const auto code = static_cast<int16_t>(Code);

    // The new entry is already included in nMsg, so the search covers the older ones, 1 to nMsg -
    // 1.
    if (bMergeMsg && nMsg > 1) {
        for (int i = 1; i < nMsg; ++i) {
            if (MsgList[i].Code != code) continue;
            --nMsg;
            auto& first = MsgList[i];
            // The first repeat replaces the direction with 1001, standing for the original report,
            // and the increment makes it 1002, two reports. A third gives 1003. The first report's
            // direction is lost, so a merged row can show no location.
            if (first.Dir < CheckMessageMergeBase) first.Dir = CheckMessageMergeBase + 1;
            // The count stops at the largest value the field holds instead of
            // wrapping into a value that would read as a location.
            if (first.Dir < std::numeric_limits<int16_t>::max()) ++first.Dir;
            return;
        }
    }

    auto& entry = MsgList[nMsg];
    // The hundredth message is not stored itself; its entry becomes the overflow note.
    if (nMsg == MaxCheckMessages) {
        // The last entry only says that the list is full; its location fields
        // are left as they are and never shown.
        entry.Code = CheckMessageOverflowCode;
        return;
    }

    entry.Code = code;
    // The running index in Frame is replaced by the axis index, and Dir becomes 0 or 1 before both
    // are stored.
    if (Dir >= 2) SplitFrameIndex(Frame, Dir, Frame);
    entry.Dir = static_cast<int16_t>(Dir);
    entry.Frame = static_cast<int16_t>(Frame);
    entry.Floor = static_cast<int16_t>(Floor);
    entry.Axis = static_cast<int16_t>(Axis);
}

// With 40 entries the note becomes entry 41. With 100 it overwrites entry 99, and the message
// there is lost.
void AppendMergeNote() {
    int row = nMsg + 1;
    if (nMsg >= MaxCheckMessages) {
        // Entry 100 is the overflow note; the merge note goes in front of it.
        row = MaxCheckMessages - 1;
        MsgList[MaxCheckMessages].Code = CheckMessageOverflowCode;
        nMsg = MaxCheckMessages;
    } else {
        nMsg = static_cast<int16_t>(row);
    }
    MsgList[row] = MsgEntry{CheckMessageMergeNoteCode, -1, -1, -1, -1};
}

// The not-computed codes are composed from their number and are not in the text tables, so they
// are handled before the lookup.
bool CheckMessageBaseText(int Code, QString& Text) {
    if (IsNotComputedCode(Code)) {
        Text = NotComputedText(Code);
        return true;
    }
    const CheckMessageTextEntry* e = FindText(Code);
    if (!e) return false;
    Text = QString::fromUtf8(e->Text);
    if (e->Tail) Text += QString::number(MaxCheckMessages) + QString::fromUtf8(e->Tail);
    return true;
}

// The row is built in a local string and assigned at the end, which keeps Text untouched on the
// early returns.
void CheckMessageText(int Row, QString& Text) {
    if (Row < 1 || Row > nMsg || Row > MaxCheckMessages) return;
    const auto& entry = MsgList[Row];
    QString text;
    if (!CheckMessageBaseText(entry.Code, text)) return;

    switch (CheckMessageClass(entry.Code)) {
    case CheckClassWarning:
        text.prepend(QStringLiteral("[警告] "));
        break;
    case CheckClassOutOfScopeModel:
    case CheckClassOutOfScopeResult:
        text.prepend(QStringLiteral("[適用範囲外] "));
        break;
    case CheckClassFatal:
        text.prepend(QStringLiteral("[致命的エラー] "));
        break;
    default:
        text.prepend(QStringLiteral("[注意] "));
        break;
    }

    // The overflow entry's location fields were not written and may hold old values, so they must
    // not be read here.
    if (entry.Code != 998 && entry.Code != CheckMessageOverflowCode) {
        const int dir = entry.Dir;
        // A direction of 1002 shows a count of 2.
        if (dir > CheckMessageMergeBase) {
            text += QStringLiteral(" ( 計") + QString::number(dir - CheckMessageMergeBase) +
                    QStringLiteral("件 )");
        } else if (dir != -1 && entry.Frame != -1 && entry.Floor != -1 && entry.Axis != -1) {
            // A direction 0 frame stands on a Y axis, so its name is read from kYAxisNameBase on,
            // while its crossing axis is an X axis read from index 0. For direction 1 the two
            // swap, which the product dir * kYAxisNameBase below achieves.
            const QString frameName = dir == 0 ? NameAt(kYAxisNameBase + entry.Frame) : NameAt(entry.Frame);
            text += QStringLiteral(" ( ") + frameName + QStringLiteral("フレーム / ") +
                    NameAt(kFloorNameBase + entry.Floor) + QStringLiteral("階 / ") +
                    NameAt(dir * kYAxisNameBase + entry.Axis) + QStringLiteral("軸 )");
        } else if (dir == -1 && entry.Frame == -1 && entry.Axis == -1 && entry.Floor != -1) {
            // Reached when the floor is the only location given, as for the span overflow. Other
            // partial locations add no suffix.
            text += QStringLiteral(" ( ") + NameAt(kFloorNameBase + entry.Floor) + QStringLiteral("階 )");
        }
    }
    Text = text;
}

// A code found in no table counts as a warning, including unknown codes and the not-computed ones
// from 1200 on.
int CheckMessageClass(int Code) {
    if (Code == kCommentPathNote) return CheckClassNote;
    for (const ClassRanges& c : ClassTable) {
        if (InRanges(c.Codes, Code)) return c.Class;
    }
    return CheckClassWarning;
}

// The tests run from exclusion to default: no text, no topic, shared topic, and finally the code
// as its own topic. The text test must come first, because the last line would otherwise return an
// unknown code as a topic number.
int CheckMessageGroup(int Code) {
    if (!FindText(Code)) return 0; // the not-computed notes too: no help topic
    // The program's own messages have no page among the help topics.
    if (InRanges(NoTopicCodes, Code) || Code == kCommentPathNote || Code == kSpanOverflowCode) return 0;
    for (const GroupRanges& g : GroupTable) {
        if (InRanges(g.Codes, Code)) return g.Group;
    }
    return Code;
}

} // namespace kv6
