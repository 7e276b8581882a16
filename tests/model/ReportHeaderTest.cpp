// The report header: title and version, certification numbers or the
// reason they are withheld, project name and the run's time stamps.
#include "model/ReportHeader.h"

#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/Version.h"
#include "support/Fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// The first code of the message texts whose class is cls.
int CodeOfClass(int cls) {
    // Codes without a text are passed over, so the code found is one that can really be shown.
    // With no match the result is 0, which the caller has to check.
    for (int code = 101; code <= 1163; ++code) {
        QString text;
        if (CheckMessageBaseText(code, text) && CheckMessageClass(code) == cls) return code;
    }
    return 0;
}

void AddMessageOfClass(int cls) {
    // A failed ASSERT leaves just this helper, so the test case would go on without its message,
    // though the failure stays recorded.
    const int code = CodeOfClass(cls);
    ASSERT_NE(code, 0) << "no message of class " << cls;
    AddCheckMessage(code, -1, -1, -1, -1);
}

// Lays down the state in which a certified header is granted: a complete run from the beginning,
// nothing modified, route 1 in both directions and no messages. The cases then break one condition
// at a time, so each expected reason has a single cause.
class ReportHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetFloors({0, 3500, 3500});
        KaiKind[0] = {1, 0};
        KaiKind[1] = {1, 0};
        KaiKind[2] = {1, 0};
        // A run from the beginning, every stage done and nothing changed since.
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = true;
        nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
        nReCalcMark = 1;
        nCalcStartDate = 20260401;
        // Times are plain integers of the form HHMMSS, so 9:30:05 loses its leading zero and
        // becomes 93005. The header must put it back as 09:30:05.
        nCalcStartTime = 93005;
        nCalcEndDate = 20260401;
        nCalcEndTime = 101510;
        GlobalOpt[kOptRouteX] = kRoute1;
        GlobalOpt[kOptRouteY] = kRoute1;
        nMsg = 0;
        strProjectName = QStringLiteral("○○ビル新築工事");
        kv::GetExeVersion(version);
    }
    // Reads the version filled in by SetUp, so the expected title follows the running program
    // rather than a fixed text.
    QString Title() const { return QStringLiteral("Kelvane Ver.") + version; }
    QString version;
};

// One row of the run table. The setup function changes the fixture's good state before the header
// is made, and stamps tells whether both time lines are expected or both must be empty.
struct HeaderCase {
    const char* name;
    bool certified;
    std::function<void()> setup;
    const char* tail; // what follows title and version (UTF-8)
    int reason;
    bool stamps;
};

TEST_F(ReportHeaderTest, TableOfRuns) {
    const HeaderCase cases[] = {
        {"full run, certified", true, [] {}, "/TPRG-XXXX/BCJ基評-XXXX/○○ビル新築工事", kHeaderCertified,
         true},
        {"ordinary run, certified", true, [] { nReCalcMark = 0; }, "", kHeaderNotFromStart, false},
        {"start stamp missing", true,
         [] {
             // The run still counts as started from the beginning by its mark, but without dates
             // it is treated as not from start. Unlike an ordinary run, the header keeps the
             // out-of-scope text and the project name.
             nCalcStartDate = 0;
             nCalcEndDate = 0;
         },
         "/適用範囲外/○○ビル新築工事", kHeaderNotFromStart, false},
        {"section design not run", true, [] { bRsltMat = false; }, "/適用範囲外/○○ビル新築工事",
         kHeaderNotDesigned, true},
        {"changed after the run", true, [] { nModStr = 1; }, "/適用範囲外/○○ビル新築工事", kHeaderChanged,
         true},
        {"route 3 in Y without ultimate", true,
         [] {
             // Route 3 in one direction is enough to require a finished and unchanged ultimate
             // calculation. The next case keeps the result but counts changes after it, with the
             // same outcome.
             GlobalOpt[kOptRouteY] = kRoute3;
             bRsltEx = false;
         },
         "/適用範囲外/○○ビル新築工事", kHeaderNoUltimate, true},
        {"route 3 with a changed ultimate", true,
         [] {
             GlobalOpt[kOptRouteX] = kRoute3;
             nModEx = 2;
         },
         "/適用範囲外/○○ビル新築工事", kHeaderNoUltimate, true},
        {"route 3 with ultimate done", true, [] { GlobalOpt[kOptRouteX] = kRoute3; },
         "/TPRG-XXXX/BCJ基評-XXXX/○○ビル新築工事", kHeaderCertified, true},
        {"class 1 message", true, [] { AddMessageOfClass(CheckClassOutOfScopeModel); },
         "/適用範囲外/○○ビル新築工事", kHeaderOutOfScope, true},
        {"note message alone", true, [] { AddMessageOfClass(CheckClassNote); },
         "/TPRG-XXXX/BCJ基評-XXXX/○○ビル新築工事", kHeaderCertified, true},
        {"empty project", true, [] { strProjectName.clear(); }, "/TPRG-XXXX/BCJ基評-XXXX/工事名称：未指定",
         kHeaderCertified, true},
        {"other framing kind", true, [] { KaiKind[0][kKaiKindFraming] = 3; }, "///○○ビル新築工事", kHeaderCertified, true},
        {"lowest general floor decides", true,
         [] {
             // Floor 0 would spoil the numbers with its framing kind 3, but its first item is not
             // 1, so the search moves on to floor 1.
             KaiKind[0] = {0, 3}; // a basement of another kind is passed over
             KaiKind[1] = {1, 1};
         },
         "/TPRG-XXXX/BCJ基評-XXXX/○○ビル新築工事", kHeaderCertified, true},
        {"not certified, full run", false, [] {}, "/○○ビル新築工事", kHeaderNotAsked, true},
        {"not certified, ordinary run", false, [] { nReCalcMark = 0; }, "/○○ビル新築工事", kHeaderNotAsked,
         false},
        {"not certified, no project", false, [] { strProjectName.clear(); }, "", kHeaderNotAsked, true},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once for the whole test, so it is repeated here; otherwise the
        // changes of one case would leak into the next.
        SetUp();
        c.setup();
        // The outputs start with leftover text so that a value the function fails to overwrite or
        // clear is noticed.
        QString header = QStringLiteral("old"), start = QStringLiteral("old"), end = QStringLiteral("old"),
                reason = QStringLiteral("old");
        int code = -1;
        MakeReportHeader(c.certified, header, start, end, reason, &code);
        // Title, two numbers and project are joined with slashes. With both numbers empty the
        // slashes remain, which gives the "///" of the other framing kind.
        EXPECT_EQ(header, Title() + QString::fromUtf8(c.tail));
        EXPECT_EQ(code, c.reason);
        EXPECT_EQ(reason, ReportHeaderReasonText(c.reason));
        EXPECT_EQ(start, c.stamps ? QStringLiteral("計算開始 2026/04/01 09:30:05") : QString());
        EXPECT_EQ(end, c.stamps ? QStringLiteral("計算終了 2026/04/01 10:15:10") : QString());
    }
}

TEST_F(ReportHeaderTest, ReasonTexts) {
    EXPECT_TRUE(ReportHeaderReasonText(kHeaderCertified).isEmpty());
    EXPECT_EQ(ReportHeaderReasonText(kHeaderNotFromStart),
              QStringLiteral("「最初から計算」が実行されていないため"));
    EXPECT_EQ(ReportHeaderReasonText(kHeaderOutOfScope),
              QStringLiteral("データに認定外となる内容が含まれているため"));
    EXPECT_EQ(ReportHeaderReasonText(kHeaderNotAsked),
              QStringLiteral("認定版としての出力を行わないとされているため"));
}

TEST_F(ReportHeaderTest, ProgramTitleAndCertificationNumbers) {
    QString title, no1 = QStringLiteral("x"), no2 = QStringLiteral("x");
    GetProgramTitle(true, title, no1, no2);
    EXPECT_EQ(title, QStringLiteral("ケルヴェイン"));
    EXPECT_EQ(no1, QStringLiteral("TPRG-XXXX"));
    EXPECT_EQ(no2, QStringLiteral("BCJ基評-XXXX"));
    // Only floors below the highest level are searched.
    KaiKind[0] = {0, 1};
    // Floor 2 still holds the {1, 0} of SetUp. If the search reached it, the numbers would not
    // come back empty.
    KaiKind[1] = {2, 1};
    GetProgramTitle(false, title, no1, no2);
    EXPECT_EQ(title, QStringLiteral("Kelvane"));
    EXPECT_TRUE(no1.isEmpty());
    EXPECT_TRUE(no2.isEmpty());
}

} // namespace
