// The text result view of KVW2: the make-up of each floor's weight, the
// design seismic forces, the wall-quantity check and the centres of gravity
// and rigidity with the eccentricity.  Columns line up in a fixed-pitch font
// in which a double-byte character is two columns wide (labels are padded by
// their code page 932 length).
#include "walltype/mainwin/ViewText.h"

#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// Work file number that ShowWeights hands to WorkFileName to get the path of the weight list.
constexpr int kWeightFile = 5;

// The value is rounded to a whole number before it reaches the integer format, so callers can pass
// a quotient such as a weight divided by 1000 as it is.
QString Int(const char* format, double v) {
    return kv::FormatInt(format, kv::Round(v));
}
QString Real(const char* format, double v) {
    return kv::FormatFloat(format, v);
}
// For numbers inside a sentence rather than a column: the blanks that the format's width puts in
// front are dropped, so 9.5 with "%6.2f" gives "9.50" and not "  9.50".
QString Trimmed(const char* format, double v) {
    return Real(format, v).trimmed();
}
// text is taken by value because PadAnsiText changes its argument in place; the caller's string,
// such as the label kept by ShowWeights, stays unpadded.
QString Padded(QString text, int width) {
    kv::PadAnsiText(text, width);
    return text;
}

// Name of floor f (nothing outside the floors).
QString FloorName(int f) {
    // The tables number their rows one above the floors, so callers pass j - 1 for row j and name
    // the foundation row 0 themselves.
    return f >= 0 && f < kMaxFloor ? JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] : QString();
}

// Kind of the storey of row j (the storey above floor j - 1).
int StoreyKind(int j) {
    // A row outside 1..kMaxFloor counts as kind 0, which ShowWallQuantity prints without the third
    // check.
    return j >= 1 && j <= kMaxFloor ? KaiKind[static_cast<std::size_t>(j - 1)][kKaiKindFloor] : 0;
}

QString DirectionTitle(int d) {
    return d == 0 ? QStringLiteral(" X方向") : QStringLiteral(" Y方向");
}

} // namespace

// The memo belongs to the main window and is held in a QPointer, so it reads as null once the
// window has destroyed it; the methods that write to it test for that.
TViewTextForm::TViewTextForm(QWidget* parent, QPlainTextEdit* memo)
    : QDialog(parent, Qt::Tool), MemoRslt(memo) {
    setObjectName("ViewTextDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("表示内容"), this);
    box->setObjectName("Panel1");
    auto* buttons = new QVBoxLayout(box);
    // The order matters: the loop numbers the object names from 0 and stores each button through
    // its slot, so entry n must be the member RadRsltn.
    const std::pair<QRadioButton**, const char*> captions[] = {{&RadRslt0, "なし"},
                                                               {&RadRslt1, "建物重量の内訳"},
                                                               {&RadRslt2, "設計地震力"},
                                                               {&RadRslt3, "壁量"},
                                                               {&RadRslt4, "偏心率 ( 参考値 )"}};
    int i = 0;
    for (auto [slot, caption] : captions) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), box);
        r->setObjectName(QStringLiteral("RadRslt%1").arg(i++));
        buttons->addWidget(r);
        *slot = r;
        // The clicked signal also comes when the button already checked is clicked again, so a
        // click on it rebuilds the same table from the current results.
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadRsltClick", [this] { ShowResult(); }));
    }
    // setChecked does not emit clicked, so this first choice does not run ShowResult and leaves
    // the memo as it is.
    RadRslt0->setChecked(true);
    layout->addWidget(box);
    layout->addStretch(1);
    if (MemoRslt) {
        // A fixed-pitch Gothic in which a full-width character is two
        // half-widths.
        QFont mono(QStringLiteral("IPAGothic"));
        // The hint and the fixed pitch guide Qt's substitute where the named font is not
        // installed; kerning is off because it would shift characters out of their columns.
        mono.setStyleHint(QFont::TypeWriter);
        mono.setFixedPitch(true);
        mono.setKerning(false);
        mono.setPointSize(10);
        MemoRslt->setFont(mono);
    }
    ViewTextDlg = this;
}

TViewTextForm::~TViewTextForm() {
    // The pointer is cleared only while it still names this form, so a form made later keeps its
    // registration when an older one goes.
    if (ViewTextDlg == this) ViewTextDlg = nullptr;
}

void TViewTextForm::ShowResult() {
    if (MemoRslt) MemoRslt->clear();
    // Goes together with the clearing of the memo: AddLine takes a count of 0 to mean that the
    // document's single empty block is still free.
    fLines = 0;
    if (RadRslt1->isChecked())
        ShowWeights();
    else if (RadRslt2->isChecked())
        ShowSeismic();
    else if (RadRslt3->isChecked())
        ShowWallQuantity();
    else if (RadRslt4->isChecked())
        ShowEccentricity();
}

void TViewTextForm::AddLine(const QString& text) {
    if (!MemoRslt) return;
    // Block by block, so that empty lines at the top are kept too.
    QTextCursor c(MemoRslt->document());
    c.movePosition(QTextCursor::End);
    // An empty document already holds one block, so the first line goes into it and each later
    // line opens its own. Writing "" and then "abc" gives two blocks, the first one empty.
    if (fLines++ > 0) c.insertBlock();
    c.insertText(text);
}

void TViewTextForm::AddRule(int n) {
    AddLine(QString(n, QLatin1Char('-')));
}

// The file holds the entries of all floors in one run with a count per row. Running totals turn
// the counts into ranges, and the rows are then written from the top floor down to row 0, the
// foundation.
void TViewTextForm::ShowWeights() {
    const int n = TopFloor();
    const QString path = WorkFileName(kWeightFile);
    TWeightList list;
    // A header that does not describe the file (counts that do not add up
    // to the entry count, or a size other than the header's) is a damaged
    // file: nothing of it is shown.
    if (!ReadWeightList(path, n, list)) {
        kv::ShowIOError(kv::TIOResult::Failure(kv::ioReadError, path,
                                               QStringLiteral("the weight list's header does not describe the file")),
                        QStringLiteral("ShowWeights"));
        return;
    }
    // Row j owns the entries from first[j] up to, but not including, first[j + 1]; hence n + 2
    // elements for rows 0..n. With n = 2, counts 2, 3, 1 give 0, 2, 5, 6, so row 1 has entries 2
    // to 4. The indexing below relies on the header check above.
    std::vector<std::size_t> first(static_cast<std::size_t>(n) + 2, 0);
    for (int j = 0; j <= n; ++j)
        first[static_cast<std::size_t>(j) + 1] =
            first[static_cast<std::size_t>(j)] + static_cast<std::size_t>(list.counts[static_cast<std::size_t>(j)]);
    AddLine({});
    // Lives outside both loops because each call of WeightEntryLabel receives the label of the
    // entry before it, also across the change from one floor to the next.
    QString label;
    for (int j = n; j >= 0; --j) {
        const QString title =
            j == 0 ? QStringLiteral("*基礎用") : QStringLiteral("*") + FloorName(j - 1) + QStringLiteral("階柱用");
        // The total comes from the result row and is not summed from the lines below it; as each
        // of those is rounded by itself, they need not add up to it exactly.
        AddLine(title + QStringLiteral(" (合計荷重 ") + QString::number(kv::Round(FloorResult(j, 0))) +
                QStringLiteral(")"));
        AddRule(35);
        AddLine(QStringLiteral(" 荷重名称             荷重の値") + QStringLiteral("(kN)"));
        AddRule(35);
        for (std::size_t i = first[static_cast<std::size_t>(j)]; i < first[static_cast<std::size_t>(j) + 1]; ++i) {
            const TWeightEntry& e = list.entries[i];
            label = WeightEntryLabel(e.code, label);
            // Values are divided by 1000 for the kN column: 12600 is written as 13.
            AddLine(QStringLiteral(" ") + Padded(label, 22) + Int("%8d", e.value / 1000.0));
        }
        AddLine({});
        AddLine({});
    }
}

void TViewTextForm::ShowSeismic() {
    // Printed as the 地域係数 in the default heading and also multiplied into the Ci columns of every
    // storey row, whichever heading is chosen.
    const float z = ELoadCoef(5);
    AddLine({});
    // The option only selects the heading; the table after it is written the same way in all three
    // cases.
    switch (GlobalOpt[kOptSeismicForce]) {
    case 1:
        AddLine(QStringLiteral("層せん断力係数の直接入力による"));
        break;
    case 2:
        AddLine(QStringLiteral("層せん断力の直接入力による"));
        break;
    default:
        AddLine(QStringLiteral(" 建物の高さ(m)：") + Trimmed("%6.2f", ELoadCoef(0) / 1000.0) +
                QStringLiteral(", 地域係数：") + Trimmed("%5.2f", z));
        AddLine(QStringLiteral(" 建物の固有周期(sec)：") + Trimmed("%7.3f", ELoadCoef(1)) + QStringLiteral("(X)") +
                QStringLiteral(",") + Trimmed("%7.3f", ELoadCoef(2)) + QStringLiteral("(Y)"));
        // The ground type is stored from 0 and shown from 1, so a stored 1 reads "2種".
        AddLine(QStringLiteral(" 地盤種別：") + QString::number(GlobalOpt[kOptGroundType] + 1) + QStringLiteral("種") +
                QStringLiteral(", 振動特性係数：") + Trimmed("%7.3f", ELoadCoef(3)) + QStringLiteral("(X)") +
                QStringLiteral(",") + Trimmed("%7.3f", ELoadCoef(4)) + QStringLiteral("(Y)"));
        break;
    }
    AddLine({});
    AddRule(88);
    AddLine(QStringLiteral(
        "     階          Wi    ΣWi   αi  Ai(X) Ai(Y) 震度  Ci(X) Ci(Y)   Qi(X)   Qi(Y)   Wi/A"));
    AddRule(88);
    // Values up to 0.001, zero and negative ones included, become a dash. Its text is six
    // characters wide like "%6.3f", so the columns after it stay in line.
    const auto factor = [](double v) { return v <= 0.001 ? QStringLiteral("   -  ") : Real("%6.3f", v); };
    for (int j = TopFloor(); j >= 0; --j) {
        const auto item = [j](int i) { return static_cast<double>(FloorResult(j, i)); };
        const QString name = j == 0 ? QStringLiteral("基礎用") : FloorName(j - 1) + QStringLiteral("階用");
        QString line = QStringLiteral(" ") + Padded(name, 10) + Int("%8d", item(0)) + Int("%8d", item(2));
        if (j >= 1) {
            // Items 3 to 6 fill αi, Ai(X), Ai(Y) and 震度 in the order of the heading; changing the
            // one means changing the other.
            for (int i = 3; i <= 6; ++i) line += factor(item(i));
            // Ci is stored without the factor z, which is applied here: 0.2 with z = 0.9 prints
            // 0.180. The dash test sees the product.
            line += factor(item(7) * z) + factor(item(8) * z);
            line += Int("%8d", item(9)) + Int("%8d", item(10));
        } else if (item(1) > 0.1) {
            // The foundation row has no factors and no forces: blanks keep
            // its Wi/A in the column of the rows above.
            line += QString(6 * 6 + 2 * 8, QLatin1Char(' '));
        }
        // Every row with a floor area, the foundation's too, has its Wi/A.
        if (item(1) > 0.1) line += Real("%8.2f", item(0) / item(1));
        AddLine(line);
    }
    AddRule(88);
}

// Writes one table per direction. Results that differ by direction lie in neighbouring items, X
// then Y, and are read as base + d; the floor area (13), t0 (14), Lwo (15) and β (22) are common
// to both.
void TViewTextForm::ShowWallQuantity() {
    AddLine({});
    AddLine(QStringLiteral(" Σlw(mm)：耐力壁の長さの合計, A(m2)：床面積, Lw(mm/m2)：壁量,"));
    AddLine(QStringLiteral(" t0(mm)：告示による壁厚, Lwo(mm/m2)：告示による壁量, α･β：告示による値"));
    AddLine(QStringLiteral(" ①式：Lw/(Lwo･α･β･Z)による検定, ②式：Lw/(Lwo-50)による検定"));
    AddLine(QStringLiteral(" ΣAw(x100000mm2)：耐力壁の断面積の合計, ③式：2.5ΣAw/(Z･W･Ai･β)による検定"));
    AddLine({});
    for (int d = 0; d < 2; ++d) {
        AddLine(DirectionTitle(d));
        AddRule(85);
        AddLine(QStringLiteral(
            " 階    Σlw    ΣAw      A     Lw    t0    Lwo   α    β   ①式  ②式  ③式  判定"));
        AddRule(85);
        // Stops at row 1, as the foundation has no storey whose walls could be checked.
        for (int j = TopFloor(); j >= 1; --j) {
            const auto item = [j](int i) { return static_cast<double>(FloorResult(j, i)); };
            const int kind = StoreyKind(j);
            QString line = QStringLiteral(" ") + Padded(FloorName(j - 1), 5) + Int("%6d", item(16 + d)) +
                           Real("%7.2f", item(27 + d) / 100000.0);
            // A storey of kind 2 shows only its wall sums: no checks and no verdict.
            if (kind != 2) {
                line += Real("%8.2f", item(13)) + Real("%7.1f", item(18 + d)) + Int("%6d", item(14)) +
                        Int("%6d", item(15)) + Real("%6.2f", item(20 + d)) + Real("%6.2f", item(22)) +
                        Real("%6.2f", item(23 + d)) + Real("%6.2f", item(25 + d));
                // The verdict uses the unrounded ratios, so 0.997 is printed as 1.00 and still
                // gives NO; exactly 1.0 passes.
                bool fails = item(23 + d) < 1.0 || item(25 + d) < 1.0;
                // Only kind 1 has the third check, and only there does it count towards the
                // verdict.
                if (kind == 1) {
                    line += Real("%6.2f", item(29 + d));
                    fails = fails || item(29 + d) < 1.0;
                } else {
                    line += QStringLiteral("  -   ");
                }
                line += fails ? QStringLiteral("   NO") : QStringLiteral("   OK");
            }
            AddLine(line);
        }
        AddRule(85);
        AddLine({});
    }
}

void TViewTextForm::ShowEccentricity() {
    for (int d = 0; d < 2; ++d) {
        AddLine({});
        AddLine(DirectionTitle(d));
        AddRule(52);
        AddLine(d == 0 ? QStringLiteral(" 階       gy      ly      ey      rex       Rex")
                       : QStringLiteral(" 階       gx      lx      ex      rey       Rey"));
        AddRule(52);
        // X: gy, ly, rex, Rex; Y: gx, lx, rey, Rey.
        const int g = d == 0 ? 37 : 36, l = d == 0 ? 39 : 38, r = 44 + d, ratio = 46 + d;
        for (int j = TopFloor(); j >= 1; --j) {
            const auto item = [j](int i) { return static_cast<double>(FloorResult(j, i)); };
            // A ratio of -1 was not computed (no walls in the direction):
            // "-" for it and for what needs those walls.
            if (item(ratio) < 0) {
                // The centre of gravity does not depend on the walls and is still shown. The
                // dashes stand at the right edges of the 8, 8, 10 and 9 column cells of a normal
                // row.
                AddLine(QStringLiteral(" ") + Padded(FloorName(j - 1), 5) + Int("%8d", item(g)) +
                        QStringLiteral("       -       -         -        -"));
                continue;
            }
            // The eccentricity is the distance between the two unrounded centres, so it can differ
            // by one from the printed figures: 100.4 and 99.6 both print as 100, their distance as
            // 1.
            AddLine(QStringLiteral(" ") + Padded(FloorName(j - 1), 5) + Int("%8d", item(g)) + Int("%8d", item(l)) +
                    Int("%8d", std::fabs(item(g) - item(l))) + Int("%10d", item(r)) +
                    Real("%9.3f", item(ratio)));
        }
        AddRule(52);
        AddLine({});
    }
}

} // namespace kvw2
