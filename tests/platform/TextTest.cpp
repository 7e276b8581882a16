/*
 * Checks the conversion between Unicode text and code page 932 bytes, the cutting of such bytes,
 * rounding, number texts and message boxes. The text and number functions are tested as plain
 * calls with literal expectations. The message box test first creates a TBoxAnswerer, which
 * supplies the scripted answers and keeps a record of the boxes shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/MessageBox.h"
#include "platform/Text.h"

using namespace kv;

TEST(Text, Cp932OfJapaneseText) {
    EXPECT_EQ(ToAnsi("柱梁"), QByteArray("\x92\x8C\x97\xC0"));
    EXPECT_EQ(FromAnsi(QByteArray("\x92\x8C\x97\xC0")), QString("柱梁"));
    // The length is in bytes, not characters: 1 + 1 + 2 = 4.
    EXPECT_EQ(AnsiLength("C1柱"), 4);
}

TEST(Text, CharactersTypedOnLinuxMapToCp932Forms) {
    // WAVE DASH and MINUS SIGN come back as their code page 932 forms.
    EXPECT_EQ(ToAnsi(QString(QChar(0x301C))), QByteArray("\x81\x60"));
    EXPECT_EQ(ToAnsi(QString(QChar(0x2212))), QByteArray("\x81\x7C"));
    EXPECT_EQ(FromAnsi(ToAnsi(QString(QChar(0x301C)))), QString(QChar(0xFF5E)));
    EXPECT_EQ(FromAnsi(ToAnsi(QString(QChar(0x2212)))), QString(QChar(0xFF0D)));
    // NEC special characters round-trip.
    EXPECT_EQ(ToAnsi("①"), QByteArray("\x87\x40"));
    EXPECT_EQ(FromAnsi(ToAnsi("①㎜")), QString("①㎜"));
    // A character without a code page 932 form becomes "?", nothing is lost around it.
    EXPECT_EQ(ToAnsi(QString("A") + QChar(0x0E01) + "B"), QByteArray("A?B"));
}

TEST(Text, CutNeverSplitsADoubleByteCharacter) {
    QByteArray b = ToAnsi("A柱梁");  // 1 + 2 + 2 bytes
    EXPECT_EQ(CutAnsiBytes(b, 5), b);
    // Byte 4 is only the lead byte of the second double-byte character, so the cut falls back to 3
    // bytes. A limit of 2 falls back to 1 in the same way.
    EXPECT_EQ(CutAnsiBytes(b, 4), ToAnsi("A柱"));
    EXPECT_EQ(CutAnsiBytes(b, 2), ToAnsi("A"));
    EXPECT_EQ(CutAnsiBytes(b, 0), QByteArray());
    // A lead byte alone at the end is half a character, however short the text.
    EXPECT_EQ(CutAnsiBytes(b.left(4), 10), ToAnsi("A柱"));
    EXPECT_EQ(CutAnsiBytes(b.left(2), 2), ToAnsi("A"));
    EXPECT_EQ(CutAnsiBytes(QByteArray("AB"), 10), QByteArray("AB"));
}

TEST(Text, RoundHalvesToEvenAndTruncCuts) {
    // The halves show both directions: 2.5 goes down to 2 and 3.5 goes up to 4. Trunc cuts toward
    // zero, so -1.7 gives -1 where Round gives -2.
    struct {
        double v;
        int round, trunc;
    } cases[] = {{2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {1.49, 1, 1}, {-1.7, -2, -1}};
    for (auto& c : cases) {
        EXPECT_EQ(Round(c.v), c.round) << c.v;
        EXPECT_EQ(Trunc(c.v), c.trunc) << c.v;
    }
    // Out of range and non-finite values saturate instead of overflowing.
    const int hi = std::numeric_limits<int>::max(), lo = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double v;
        int expected;
    } edges[] = {{1e30, hi}, {-1e30, lo}, {inf, hi}, {-inf, lo}, {std::nan(""), 0}, {2147483647.4, hi}};
    for (auto& c : edges) {
        EXPECT_EQ(Round(c.v), c.expected) << c.v;
        EXPECT_EQ(Trunc(c.v), c.expected) << c.v;
    }
}

TEST(Text, NumberTexts) {
    EXPECT_EQ(FormatFloat("%8.1f", 12.34), "    12.3");
    EXPECT_EQ(FormatFloat("%4.2f", 1.0), "1.00");
    EXPECT_EQ(FormatInt("%6d", 42), "    42");
    EXPECT_EQ(FloatToStr(2.0), "2");
    EXPECT_EQ(FloatToStr(1.25), "1.25");
    EXPECT_EQ(FloatToStr(-0.5), "-0.5");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    // Values below 0.0001 switch to the exponent form, without padding zeros in the exponent.
    EXPECT_EQ(FloatToStr(0.00001), "1E-5");
    // Widening the float to double brings out its error, and the text shows 15 significant digits
    // of it.
    EXPECT_EQ(FloatToStr(0.1f), "0.100000001490116");
}

TEST(MessageBoxes, AnswererRecordsAndAnswersAsScripted) {
    TBoxAnswerer answerer;
    // Three answers serve four boxes: the warning takes none, so No goes to the first question.
    answerer.Script({TBoxAnswer::No, TBoxAnswer::Cancel, TBoxAnswer::Yes});
    ShowWarning("警告です");
    EXPECT_FALSE(AskYesNo("削除しますか？"));
    EXPECT_EQ(AskYesNoCancel("保存しますか？"), TBoxAnswer::Cancel);
    EXPECT_EQ(AskYesNoCancel("保存しますか？"), TBoxAnswer::Yes);
    ASSERT_EQ(answerer.Boxes().size(), 4u);
    EXPECT_EQ(answerer.Boxes()[0].kind, TBoxKind::Warning);
    EXPECT_EQ(answerer.Boxes()[0].text, "警告です");
    // Index 2 is the first three-way question, because the warning is recorded as well and holds
    // index 0.
    EXPECT_EQ(answerer.Boxes()[2].buttons.size(), 3);
    EXPECT_EQ(answerer.LastText(), "保存しますか？");
}
