/*
 * Shows each concrete column section as two grid rows, head then foot, and turns the edited rows
 * back into the section's 16-bit items. TBarGridForm runs the grid; the overrides here give it the
 * floor range, the test for concrete sections, the names and the packing in both directions.
 * AddSectionRows and StoreSection find a value by its column number alone, so the columns 0 to 11
 * must mean the same in both. The items are changed directly in ColumnList.
 */
#include "dialogs/ColBar.h"

#include <QTableWidget>

namespace kv6 {

namespace {

// Items of a column section entry.
constexpr int kShape = 1; // 0 rectangular, else circular
constexpr int kMainBar = 8;
constexpr int kHoopBar = 9;
constexpr int kBarsX = 10;   // 10 + 3k: head, foot
constexpr int kBarsY = 11;   // 11 + 3k
constexpr int kBarsAll = 12; // 12 + 3k (circular)
constexpr int kHoopX = 16;   // legs x 1000 + pitch
constexpr int kHoopY = 17;
constexpr int kAlike = 18; // 1 head and foot alike

const QString kDash = QStringLiteral("-");

// Gives nothing for text that is no integer or for a value above 32767, which the item could not
// hold. Small values are raised, not refused: with least 2, a typed 1 becomes 2.
std::optional<int16_t> AtLeast(const QString& text, int least) {
    const std::optional<int> v = CellInteger(text);
    if (!v || *v > 32767) return std::nullopt;
    return static_cast<int16_t>(std::max(*v, least));
}

} // namespace

TColBarForm::TColBarForm()
    : TBarGridForm(2, 12,
                   {QStringLiteral("階"), QStringLiteral("符号"), QStringLiteral("位置"),
                    QStringLiteral("X主筋数"), QStringLiteral("Y主筋数"), QStringLiteral("全主筋数"),
                    QStringLiteral("主筋径"), QStringLiteral("HOOP数X"), QStringLiteral("間隔"),
                    QStringLiteral("HOOP数Y"), QStringLiteral("間隔"), QStringLiteral("HOOP径")}) {}

int TColBarForm::TopFloor() const {
    return JikuKaiNum[2] - 1;
}

// The range test comes first, so that a row of -1 never indexes ColumnList.
bool TColBarForm::IsConcrete(int row) const {
    return row >= 0 && row < kListCount && ColumnList[static_cast<std::size_t>(row)][0] != 1;
}

const QStringList& TColBarForm::Names() const {
    return ColumnName;
}

void TColBarForm::AddSectionRows(int floor, const QString& name, int row) {
    const auto& item = ColumnList[static_cast<std::size_t>(row)];
    const bool alike = item[kAlike] != 0;
    const bool round = item[kShape] != 0;
    auto bars = [&](int k) -> QStringList {
        if (round) return {kDash, kDash, QString::number(item[kBarsAll + 3 * k])};
        return {QString::number(item[kBarsX + 3 * k]), QString::number(item[kBarsY + 3 * k]), kDash};
    };
    QStringList head{JikuKaiName[kFloorNameBase + floor], name,
                     alike ? QStringLiteral("柱頭・柱脚") : QStringLiteral("柱頭")};
    // A hoop item of 3100 shows as 3 legs and a pitch of 100.
    head << bars(0) << BarSizeNames().value(item[kMainBar]) << QString::number(item[kHoopX] / 1000)
         << QString::number(item[kHoopX] % 1000) << QString::number(item[kHoopY] / 1000)
         << QString::number(item[kHoopY] % 1000) << BarSizeNames().value(item[kHoopBar]);
    AppendRow(floor, head);
    QStringList foot{QString(), QString()};
    // An alike section still gets its second row, because StoreSection takes the foot from row
    // first + 1.
    if (alike) {
        foot << QString();
        for (int c = 3; c < ColCount; ++c) foot << kDash;
    } else {
        foot << QStringLiteral("柱脚") << bars(1);
        // Bar size and hoops belong to the whole section and are edited in the head row, so the
        // foot shows dashes from column 6 on.
        for (int c = 6; c < ColCount; ++c) foot << kDash;
    }
    AppendRow(floor, foot);
}

bool TColBarForm::StoreSection(int first, int row) {
    auto& item = ColumnList[static_cast<std::size_t>(row)];
    // Only the items the grid gives are written; a cell that cannot be read
    // leaves its item as it was.
    std::array<std::optional<int16_t>, 55> given{};
    if (const int i = BarSizeIndex(Cell(first, 6), kDeformedBarNames); i >= 0) given[kMainBar] = int16_t(i);
    if (const int i = BarSizeIndex(Cell(first, 11), static_cast<int>(BarSizeNames().size())); i >= 0)
        given[kHoopBar] = int16_t(i);
    for (int k = 0; k < 2; ++k) {
        // The foot row of an alike column holds only dashes, nothing to read.
        if (k == 1 && item[kAlike] == 1) continue;
        const int r = first + k;
        if (item[kShape] == 0) {
            given[static_cast<std::size_t>(kBarsX + 3 * k)] = AtLeast(Cell(r, 3), 2);
            given[static_cast<std::size_t>(kBarsY + 3 * k)] = AtLeast(Cell(r, 4), 2);
        } else {
            given[static_cast<std::size_t>(kBarsAll + 3 * k)] = AtLeast(Cell(r, 5), 4);
        }
    }
    given[kHoopX] = StrToHoop(Cell(first, 7), Cell(first, 8));
    given[kHoopY] = StrToHoop(Cell(first, 9), Cell(first, 10));
    bool changed = false;
    auto put = [&](std::size_t i, int16_t v) {
        if (item[i] == v) return;
        item[i] = v;
        changed = true;
    };
    // The head items 10 to 12 must be written before the copy below takes them over to 13 to 15.
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i]) put(i, *given[i]);
    // The foot of a column alike at both ends is a copy of the head.
    if (item[kAlike] == 1)
        for (std::size_t i = 0; i < 3; ++i) put(13 + i, item[10 + i]);
    return changed;
}

// Floors count from 0: of 4 floors, floor 0 gives 25 and floor 3 gives 100. The test also avoids a
// division by zero.
int TColBarForm::ProgressAt(int floor) const {
    return JikuKaiNum[2] > 0 ? (floor * 100 + 100) / JikuKaiNum[2] : 100;
}

// Form lives in the first base class, so it is already built when TBarGridDlg receives it; a plain
// member would be built too late.
TColBarDlg::TColBarDlg(QWidget* parent)
    : TBarGridDlg(Form, QStringLiteral("ＲＣ・SRC柱の配筋の一括入力"), parent) {
    setObjectName("ColBarDlg");
}

void TColBarDlg::SetColumnWidths() {
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
        const bool narrow = c == 0 || c == 1 || c == 6 || c == 8 || c == 10 || c == 11;
        StringGrid1->setColumnWidth(c, c == 2 ? 64 : narrow ? 44 : 54);
    }
}

} // namespace kv6
