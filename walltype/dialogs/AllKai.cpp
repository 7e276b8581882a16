/*
 * Edits one quantity per floor, or the names of the floors or axes, in a grid whose content nStat
 * selects. Tables() describes the rows, value columns and number format for each number;
 * TAllKaiTable maps rows to floors, formats, checks and stores, while TAllKaiDlg moves text
 * between it and the widgets. Names go straight into JikuKaiName, but numbers pass through
 * KaiStory, which has to be filled before SetData and holds the result after OK. Set nStat first,
 * then call SetStat, which sizes the grid, then SetData.
 */
#include "walltype/dialogs/AllKai.h"

#include "common/BuildingLength.h"
#include "common/TextNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int kStoryRows = 11;
constexpr int kStoryCells = 21;

// Which rows a table shows, top to bottom.
enum TRows {
    kStoreysDown, // floors N-1 .. 0
    kFloorsDown,  // floors N .. 0
    kUpperDown,   // floors N .. 1
    kFloorNumbers,
    kXAxes,
    kYAxes
};

// How a value is shown: a whole number, Trunc(v + 0.1), or n decimals.
constexpr int kWhole = -1;
constexpr int kTruncated = -2;

// One grid layout. cells needs one entry per value column, since Slot indexes it without a check.
// With columns empty that means one entry, except in the name tables, whose text does not come
// from KaiStory and which leave cells empty.
struct TTableDef {
    int nStat;
    const char* caption;
    const char* label;
    std::vector<const char*> columns; // empty: one column without heading
    TRows rows;
    std::vector<int> cells; // KaiStory cells of the value columns
    int shown;
    bool zeroAllowed;
};

// The nStat numbers have gaps, so a table is found by search, not by position. The storey heights
// must stay first because Def falls back to the front entry. The list is built on first use and
// lasts for the whole run, which keeps the references Def hands out valid.
const std::vector<TTableDef>& Tables() {
    static const std::vector<TTableDef> t{
        {0, "階高の一括入力", "階高 mm", {}, kStoreysDown, {0}, kWhole, false},
        {1, "層せん断力係数の入力", "層せん断力係数", {"X方向", "Y方向"}, kStoreysDown, {0, 1}, 3, false},
        {2, "階名称の変更", "階名称", {}, kFloorNumbers, {}, 0, false},
        {3, "X軸名称の変更", "X軸名称", {}, kXAxes, {}, 0, false},
        {4, "Y軸名称の変更", "Y軸名称", {}, kYAxes, {}, 0, false},
        {5, "各階床面積の直接入力", "各階床面積  m2", {}, kUpperDown, {kFloorAreaCell}, 2, false},
        {6, "各階の標準梁せい", "標準梁せい  mm", {}, kFloorsDown, {0}, kWhole, true},
        {7, "各階の標準スラブ厚", "標準スラブ厚  mm", {}, kFloorsDown, {0}, kWhole, true},
        {8,
         "各階の鉄筋コンクリートの単位体積重量",
         "鉄筋コンクリートの単位重量  kN/m3",
         {"壁", "大梁", "小梁"},
         kFloorsDown,
         {0, 1, 2},
         3,
         false},
        {9, "各階の部材の仕上げ重量", "部材の仕上げ重量  kN/m2", {"梁"}, kFloorsDown, {0}, 3, true},
        {12,
         "各階のコンクリート強度",
         "梁のコンクリート強度  N/mm2",
         {},
         kFloorsDown,
         {0},
         kTruncated,
         false},
        {15,
         "各階の層せん断力の割増し率",
         "層せん断力の割増し率",
         {"X方向", "Y方向"},
         kStoreysDown,
         {0, 1},
         2,
         false},
        {16,
         "各階の追加地震力",
         "床位置に作用する追加地震時外力  kN",
         {"X方向", "Y方向"},
         kUpperDown,
         {0, 1},
         1,
         true},
        {18, "層せん断力の入力", "層せん断力  kN", {"X方向", "Y方向"}, kStoreysDown, {2, 3}, 1, false},
        {19, "反曲点高比の入力", "反曲点高比", {"X方向", "Y方向"}, kStoreysDown, {4, 5}, 3, false},
    };
    return t;
}

// The table of nStat; an unknown number shows the storey heights.
const TTableDef& Def(int nStat) {
    for (const TTableDef& d : Tables())
        if (d.nStat == nStat) return d;
    return Tables().front();
}

// Meaningful for the name tables 2, 3 and 4 only; other numbers fall through to the Y axis base,
// so callers test IsNameTable first.
int NameBase(int nStat) {
    return nStat == 2 ? kFloorNameBase : (nStat == 3 ? 0 : kYAxisNameBase);
}

QString ValueText(const TTableDef& d, float v) {
    if (d.shown == kWhole) return QString::number(kv::Round(v));
    // The 0.1 lifts a Single that lies just under a whole number: 20.999998 shows as 21, while
    // 20.5 still shows as 20.
    if (d.shown == kTruncated) return QString::number(kv::Trunc(static_cast<double>(v) + 0.1));
    // Rounding in double removes the tail of the Single: 0.2 is held as about 0.200000003, which
    // times 1000 rounds to 200 and divides back to 0.2.
    const double p = std::pow(10.0, d.shown);
    double r = std::round(static_cast<double>(v) * p) / p;
    if (r == 0.0) r = 0.0; // no "-0"
    return kv::FloatToStr(r);
}

} // namespace

// Row 2, cell 3 lies at byte 4 x (2 x 21 + 3) = 180. A position outside the table gives 0, which a
// caller cannot tell from a stored zero.
float KaiStoryValue(int row, int cell) {
    float v = 0;
    if (row < 0 || row >= kStoryRows || cell < 0 || cell >= kStoryCells) return v;
    std::memcpy(&v, KaiStory.data() + 4 * (row * kStoryCells + cell), 4);
    return v;
}

void SetKaiStoryValue(int row, int cell, float value) {
    if (row < 0 || row >= kStoryRows || cell < 0 || cell >= kStoryCells) return;
    std::memcpy(KaiStory.data() + 4 * (row * kStoryCells + cell), &value, 4);
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

// Row mapping and SetStat over this edition's tables (kStoreysDown/kFloorsDown...).
// dialogs/AllKai.cpp: the same steps by the same names, but its SetStat
// swaps in the nStat 17 direct-rigidity caption and clamps MaxLine at 0; this one
// sets GridWidth (330 for table 8) and clamps the floor count to kMaxFloor - 1.
int TAllKaiTable::RowFloor(int row) const {
    // With N = 2, the storey rows 1 and 2 are floors 1 and 0, and the floor rows 1 to 3 are floors
    // 2, 1 and 0. kUpperDown shares the formula of kFloorsDown; MaxLine ends it one row earlier,
    // which leaves out floor 0.
    const int n = JikuKaiNum[2];
    switch (Def(nStat).rows) {
    case kStoreysDown:
        return n - row;
    case kFloorsDown:
    case kUpperDown:
        return n + 1 - row;
    default:
        return row - 1;
    }
}

// With N = 2, rows 1 and 2 of the storey heights use records 2 and 1, so record 0 plays no part
// there. Code that fills or reads KaiStory for this table must shift by one in the same way.
int TAllKaiTable::RowRecord(int row) const {
    // The storey heights: the row after the floor's own.
    return nStat == 0 ? RowFloor(row) + 1 : RowFloor(row);
}

int TAllKaiTable::Slot(int column) const {
    return Def(nStat).cells[static_cast<std::size_t>(column)];
}

void TAllKaiTable::SetStat() {
    const TTableDef& d = Def(nStat);
    Caption = QString::fromUtf8(d.caption);
    Label = QString::fromUtf8(d.label);
    GridWidth = nStat == 8 ? 330 : 210;
    Headers.clear();
    Headers << (nStat == 2 ? QStringLiteral("階番号")
                           : (nStat == 3 || nStat == 4 ? QStringLiteral("軸番号") : QStringLiteral("階名")));
    if (d.columns.empty())
        Headers << QString();
    else
        for (const char* c : d.columns) Headers << QString::fromUtf8(c);
    // The highest value column, counted from 0: a name heading and two directions make 3 headings,
    // so 1.
    MaxTarget = static_cast<int>(Headers.size()) - 2;
    // A building with one floor has n = 0: the storey and upper-floor tables then have no rows,
    // the floor tables one.
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    switch (d.rows) {
    case kStoreysDown:
    case kUpperDown:
        MaxLine = n;
        break;
    case kFloorsDown:
    case kFloorNumbers:
        MaxLine = n + 1;
        break;
    case kXAxes:
        MaxLine = JikuKaiNum[0] + 1;
        break;
    case kYAxes:
        MaxLine = JikuKaiNum[1] + 1;
        break;
    }
    RowLabels.clear();
    for (int r = 1; r <= MaxLine; ++r)
        RowLabels << (IsNameTable() ? QString::number(r) : JikuKaiName[kFloorNameBase + RowFloor(r)]);
    Cells.assign(static_cast<std::size_t>(MaxLine), QStringList());
    ModifiedFlag = 0;
}

void TAllKaiTable::SetData() {
    const TTableDef& d = Def(nStat);
    Cells.assign(static_cast<std::size_t>(MaxLine), QStringList());
    for (int r = 1; r <= MaxLine; ++r) {
        QStringList& row = Cells[static_cast<std::size_t>(r - 1)];
        if (IsNameTable()) {
            row << JikuKaiName[NameBase(nStat) + r - 1];
            continue;
        }
        for (int c = 0; c <= MaxTarget; ++c) row << ValueText(d, KaiStoryValue(RowRecord(r), Slot(c)));
    }
}

bool TAllKaiTable::GetGridData() {
    if (IsNameTable()) {
        // All names are checked before one is changed, so a blank in the last row leaves the
        // earlier names as they were.
        for (int r = 1; r <= MaxLine; ++r)
            if (Cells[static_cast<std::size_t>(r - 1)].value(0).trimmed().isEmpty()) {
                kv::ShowWarning(QStringLiteral("名称を省略することは出来ません"));
                return false;
            }
        for (int r = 1; r <= MaxLine; ++r) {
            const QString name = Cells[static_cast<std::size_t>(r - 1)].value(0).trimmed();
            QString& old = JikuKaiName[NameBase(nStat) + r - 1];
            if (old != name) {
                old = name;
                ++ModifiedFlag;
            }
        }
        return true;
    }
    // Every cell is read and checked before any is stored, so that a refused
    // table leaves the exchange table as it was.
    const TTableDef& d = Def(nStat);
    std::vector<std::vector<float>> values(static_cast<std::size_t>(MaxLine));
    for (int r = 1; r <= MaxLine; ++r) {
        for (int c = 0; c <= MaxTarget; ++c) {
            float v = 0;
            if (!kv::TextToReal(Cells[static_cast<std::size_t>(r - 1)].value(c).trimmed(), nStat != 16, v))
                return false;
            // A NaN would slip past the range tests below, as each comparison is false for it.
            if (!std::isfinite(v)) return false;
            // Refuses negative values along with those too close to zero.
            if (!d.zeroAllowed && v < 0.001f) {
                kv::ShowWarning(QStringLiteral("値を 0 にすることは出来ません"));
                return false;
            }
            // A storey height beyond what a building has is no document's.
            if (nStat == 0 && v > kv::kMaxBuildingLength) {
                kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
                return false;
            }
            // These three are corrected without a message: a shear coefficient of 35 becomes 30,
            // an increase factor of 0.9 becomes 1, and an inflection point ratio of 1.2 becomes 1.
            // The corrected value is the one compared and stored.
            if (nStat == 1 && v > 30.0f) v = 30.0f;
            if (nStat == 15 && v < 1.0f) v = 1.0f;
            if (nStat == 19 && v > 1.001f) v = 1.0f;
            // The limits are 18 and 60, with a margin of 0.01 so that rounding does not refuse a
            // value on the limit.
            if (nStat == 12 && (v < 17.99f || v > 60.01f)) {
                kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
                return false;
            }
            values[static_cast<std::size_t>(r - 1)].push_back(v);
        }
    }
    for (int r = 1; r <= MaxLine; ++r)
        for (int c = 0; c <= MaxTarget; ++c) {
            const float v = values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
            const float old = KaiStoryValue(RowRecord(r), Slot(c));
            // Cell text is rounded, so an untouched value can come back slightly changed; at three
            // decimals the shift is at most about 0.0005, which the tolerance ignores. The value
            // is stored either way, so KaiStory takes the rounded figure even when no change is
            // counted.
            if (std::fabs(static_cast<double>(v) - old) > 0.001) ++ModifiedFlag;
            SetKaiStoryValue(RowRecord(r), Slot(c), v);
        }
    return true;
}

// Returns 0 when the input is refused, 1 when something changed and 2 when the input is valid but
// no different.
int TAllKaiTable::Ok() {
    if (!GetGridData()) return 0;
    if (nStat == 1 || nStat == 18) {
        // Both directions of every storey must carry a value.
        for (int r = 1; r <= MaxLine; ++r)
            for (int c = 0; c <= MaxTarget; ++c)
                if (KaiStoryValue(RowRecord(r), Slot(c)) < 0.001f) {
                    kv::ShowWarning(QStringLiteral("XまたはY方向の値を 0 にすることは出来ません"));
                    return 0;
                }
    }
    return ModifiedFlag >= 1 ? 1 : 2;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TAllKaiDlg::TAllKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AllKaiDlg");
    setWindowTitle(QStringLiteral("階高の一括入力"));
    LabelStat = new QLabel(this);
    LabelStat->setObjectName("LabelStat");
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->setDefaultSectionSize(60);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setTabKeyNavigation(true);
    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelStat);
    all->addWidget(StringGrid1);
    all->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TAllKaiDlg::BtnOkClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAllKaiDlg::SetStat() {
    Table.nStat = nStat;
    Table.SetStat();
    ModifiedFlag = 0;
    MaxLine = Table.MaxLine;
    MaxTarget = Table.MaxTarget;
    setWindowTitle(Table.Caption);
    LabelStat->setText(Table.Label);
    StringGrid1->clear();
    StringGrid1->setColumnCount(static_cast<int>(Table.Headers.size()));
    StringGrid1->setRowCount(MaxLine + 1);
    StringGrid1->setFixedWidth(Table.GridWidth);
    // Each row adds 23 pixels, heading included: 9 rows give 60 + 230 + 60 = 350, while 4 rows
    // give 235 and are raised to 240.
    resize(kv::Trunc(Table.GridWidth * 1.2), std::max(240, 60 + 23 * (MaxLine + 1) + 60));
    const QColor fixed(0xFF, 0xFF, 0x80); // $80FFFF
    auto fixedItem = [&](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(fixed);
        return item;
    };
    for (int c = 0; c < Table.Headers.size(); ++c) StringGrid1->setItem(0, c, fixedItem(Table.Headers[c]));
    for (int r = 1; r <= MaxLine; ++r) StringGrid1->setItem(r, 0, fixedItem(Table.RowLabels[r - 1]));
}

// Needs the grid size from SetStat. Column 0 holds the row labels, hence c + 1; setItem takes
// ownership and deletes the item it replaces, so a repeated call leaves none behind.
void TAllKaiDlg::SetData() {
    Table.SetData();
    for (int r = 1; r <= MaxLine; ++r)
        for (int c = 0; c <= MaxTarget; ++c)
            StringGrid1->setItem(r, c + 1,
                                 new QTableWidgetItem(Table.Cells[static_cast<std::size_t>(r - 1)].value(c)));
}

void TAllKaiDlg::BtnOkClick() {
    // A cell still being edited holds its text in the editor.
    if (QWidget* editor = StringGrid1->focusWidget(); editor && editor != StringGrid1)
        StringGrid1->setFocus();
    Table.nStat = nStat;
    for (int r = 1; r <= MaxLine; ++r) {
        QStringList row;
        for (int c = 0; c <= MaxTarget; ++c) {
            // A cell without an item counts as empty text, which a name table then refuses.
            const QTableWidgetItem* item = StringGrid1->item(r, c + 1);
            row << (item ? item->text() : QString());
        }
        Table.Cells[static_cast<std::size_t>(r - 1)] = row;
    }
    Table.ModifiedFlag = ModifiedFlag;
    const int result = Table.Ok();
    ModifiedFlag = Table.ModifiedFlag;
    // Valid input without a change ends as a reject, so the caller sees the same result as after
    // cancelling. A result of 0 matches neither branch and leaves the dialog open for correction.
    if (result == 1)
        done(1);
    else if (result == 2)
        reject();
}

} // namespace kvw2
