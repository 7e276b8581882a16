/*
 * Turns the girder sections of the loaded floor into three grid rows each and reads those rows
 * back into the section list. On loading, the base form calls AddSectionRows for a list row that
 * IsConcrete accepts; on writing, it calls StoreSection with the first of the same three rows. The
 * two must therefore agree on the column order and on the ends item 18. Both work on the global
 * BeamList, which must hold the right floor at the time of the call.
 */
#include "dialogs/BeamBar.h"

#include <QTableWidget>

namespace kv6 {

namespace {

// Items of a girder section entry.
constexpr int kMainBar = 7;
constexpr int kStirrupBar = 8;
constexpr int kTopBars = 9;     // 9 + 2k: first end, centre, second end
constexpr int kBottomBars = 10; // 10 + 2k
constexpr int kStirrups = 15;   // 15 + k: legs x 1000 + pitch
constexpr int kEnds = 18;       // 0 left/right, 1 both alike, else outer/inner

const QString kDash = QStringLiteral("-");

// An index outside the name list gives an empty text. StoreSection finds no index for that, so the
// item keeps its value.
QString SizeName(int index) {
    return BarSizeNames().value(index);
}

} // namespace

// StoreSection reads the cells by these positions, for example 3 for the top bars and 8 for the
// stirrup pitch.
TBeamBarForm::TBeamBarForm()
    : TBarGridForm(3, 9,
                   {QStringLiteral("階"), QStringLiteral("符号"), QStringLiteral("位置"),
                    QStringLiteral("上端筋"), QStringLiteral("下端筋"), QStringLiteral("主筋径"),
                    QStringLiteral("ST本数"), QStringLiteral("ST径"), QStringLiteral("ST間隔")}) {}

int TBeamBarForm::TopFloor() const {
    return JikuKaiNum[2];
}

// The range test comes first so that a row outside the list never indexes BeamList.
bool TBeamBarForm::IsConcrete(int row) const {
    return row >= 0 && row < kListCount && BeamList[static_cast<std::size_t>(row)][0] != 1;
}

const QStringList& TBeamBarForm::Names() const {
    return BeamName;
}

void TBeamBarForm::AddSectionRows(int floor, const QString& name, int row) {
    const auto& item = BeamList[static_cast<std::size_t>(row)];
    const int ends = item[kEnds];
    // An item of 2100 shows as 2 legs and pitch 100.
    auto legs = [&](int k) { return QString::number(item[kStirrups + k] / 1000); };
    auto pitch = [&](int k) { return QString::number(item[kStirrups + k] % 1000); };
    const QString first = ends == 0   ? QStringLiteral("左端")
                          : ends == 1 ? QStringLiteral("両端")
                                      : QStringLiteral("外端");
    AppendRow(floor, {JikuKaiName[kFloorNameBase + floor], name, first, BarNumText(item[kTopBars]),
                      BarNumText(item[kBottomBars]), SizeName(item[kMainBar]), legs(0),
                      SizeName(item[kStirrupBar]), pitch(0)});
    AppendRow(floor, {QString(), QString(), QStringLiteral("中央"), BarNumText(item[kTopBars + 2]),
                      BarNumText(item[kBottomBars + 2]), kDash, legs(1), kDash, pitch(1)});
    // The third row is kept even when both ends are alike, because FirstRowOf steps by three rows
    // a section. Its "-" cells refuse typing.
    if (ends == 1) {
        AppendRow(floor, {QString(), QString(), QString(), kDash, kDash, kDash, kDash, kDash, kDash});
    } else {
        AppendRow(floor, {QString(), QString(), ends == 0 ? QStringLiteral("右端") : QStringLiteral("内端"),
                          BarNumText(item[kTopBars + 4]), BarNumText(item[kBottomBars + 4]), kDash, legs(2),
                          kDash, pitch(2)});
    }
}

bool TBeamBarForm::StoreSection(int first, int row) {
    auto& item = BeamList[static_cast<std::size_t>(row)];
    // Only the items the grid gives are written; a cell that cannot be read
    // leaves its item as it was.
    std::array<std::optional<int16_t>, 45> given{};
    if (const int i = BarSizeIndex(Cell(first, 5), kDeformedBarNames); i >= 0) given[kMainBar] = int16_t(i);
    // One name more than the deformed bars is accepted, so "101" (index 11) passes and "102" does
    // not.
    if (const int i = BarSizeIndex(Cell(first, 7), kDeformedBarNames + 1); i >= 0)
        given[kStirrupBar] = int16_t(i);
    for (int k = 0; k < 3; ++k) {
        // The third row holds only "-" here, so items 13, 14 and 17 are left alone.
        if (k == 2 && item[kEnds] == 1) continue;
        const int r = first + k;
        given[static_cast<std::size_t>(kTopBars + 2 * k)] = StrToBarNum(Cell(r, 3));
        given[static_cast<std::size_t>(kBottomBars + 2 * k)] = StrToBarNum(Cell(r, 4));
        given[static_cast<std::size_t>(kStirrups + k)] = StrToST(Cell(r, 6), Cell(r, 8));
    }
    bool changed = false;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i] && item[i] != *given[i]) {
            item[i] = *given[i];
            changed = true;
        }
    return changed;
}

// With top floor 4, floor 0 gives 100 / 5 = 20 and floor 4 gives 500 / 5 = 100.
int TBeamBarForm::ProgressAt(int floor) const {
    return (floor * 100 + 100) / (JikuKaiNum[2] + 1);
}

bool TBeamBarForm::ExtraKey(int col, QChar key) const {
    return key == QLatin1Char('/') && (col == 3 || col == 4);
}

// The holder base is listed before TBarGridDlg, so Form is already constructed when the dialog
// base binds its references to it.
TBeamBarDlg::TBeamBarDlg(QWidget* parent)
    : TBarGridDlg(Form, QStringLiteral("RC・SRC大梁の配筋の一括入力"), parent) {
    setObjectName("BeamBarDlg");
}

} // namespace kv6
