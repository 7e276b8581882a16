/*
 * Edits one table of per-floor values, or a list of floor or axis names, in a grid and stores the
 * outcome in the shared globals. nStat picks a table definition, which fixes the captions, the
 * rows, the exchange slots and the checks. The dialog passes nStat to a widget-free table object,
 * copies its headings and cell texts into the grid, and on OK sends the edited texts back for
 * checking and storing. SetStat must run before SetData and before OK, because it sets the row and
 * column counts that both rely on.
 */
#include "dialogs/AllKai.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "model/CalcShared.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace kv6 {

TAllKaiDlg* AllKaiDlg = nullptr;

namespace {

// Decides which floors the rows stand for. With JikuKaiNum[2] = 3, kStoreys covers floors 2 to 0,
// kLevels 3 to 0 and kUpper 3 to 1, highest index first; the name sets run upward from index 0.
enum TRows { kStoreys, kLevels, kUpper, kFloorNames, kXNames, kYNames };

// slotIndex holds one KaiStory slot per value column. It is empty for the name tables, which
// therefore must not reach Slot().
struct TTableDef {
    const char* caption;
    const char* label;
    std::vector<const char*> columns; // empty = one unnamed value column
    TRows rows;
    std::vector<int> slotIndex;
    int decimals; // -1 integer, -2 Trunc(v + 0.1)
    // When false, an empty cell is refused too, since empty reads as 0.
    bool zeroAllowed;
    // Serves the SmallInt range check only; the exchange slot receives the unscaled value.
    double scale; // caller's storage factor into a SmallInt item, 0 none
};

// The position in this list is the nStat value, counted from 0. SetStat and Ok also test those
// numbers directly, so inserting or moving an entry would attach their special cases to the wrong
// tables: entry 12, for instance, is the concrete strength table with its own range check.
const std::vector<TTableDef>& Tables() {
    static const std::vector<TTableDef> t{
        {"階高の一括入力", "階高 mm", {}, kStoreys, {0}, -1, false, 0},
        {"層せん断力係数の入力", "層せん断力係数", {"X方向", "Y方向"}, kStoreys, {0, 1}, 3, false, 1000},
        {"階名称の変更", "階名称", {}, kFloorNames, {}, 0, false, 0},
        {"X軸名称の変更", "X軸名称", {}, kXNames, {}, 0, false, 0},
        {"Y軸名称の変更", "Y軸名称", {}, kYNames, {}, 0, false, 0},
        {"各階の床面積の直接入力", "各階床面積 m2", {}, kLevels, {2}, 1, false, 0},
        {"各階の標準梁せい", "標準梁せい mm", {}, kLevels, {0}, -1, true, 1},
        {"各階の標準スラブ厚", "標準スラブ厚 mm", {}, kLevels, {0}, -1, true, 1},
        {"各階の鉄筋コンクリートの単位体積重量",
         "鉄筋コンクリートの単位重量 kN/m3",
         {"柱", "壁", "大梁", "小梁"},
         kLevels,
         {0, 1, 2, 3},
         3,
         false,
         100},
        {"各階のコンクリート部材の仕上げ重量",
         "コンクリート部材の仕上げ重量 kN/m2",
         {"柱", "梁", "雑壁"},
         kLevels,
         {0, 1, 2},
         3,
         true,
         1000},
        {"各階の鉄骨部材の耐火被覆重量",
         "鉄骨部材の耐火被覆重量 kN/m2",
         {"柱", "梁"},
         kLevels,
         {0, 1},
         3,
         true,
         1000},
        {"各階の鉄骨大梁の重量割増率", "鉄骨大梁の重量割増率", {}, kLevels, {0}, 2, false, 100},
        {"各階のコンクリート強度", "梁のコンクリート強度 N/mm2", {}, kLevels, {0}, -2, false, 1},
        {"各階の耐震壁の剛性低下率",
         "耐震壁の剛性低下率",
         {"X方向", "Y方向"},
         kStoreys,
         {0, 1},
         2,
         false,
         100},
        {"各階のコシ・タレ・ソデ壁の剛性低下率",
         "コシ・タレ・ソデ壁の剛性低下率",
         {"X方向", "Y方向"},
         kStoreys,
         {0, 1},
         2,
         false,
         100},
        {"各階の層せん断力の割増率",
         "層せん断力の割増率",
         {"X方向", "Y方向"},
         kStoreys,
         {0, 1},
         2,
         false,
         100},
        {"各階の追加地震力",
         "床位置に作用する追加地震時外力 kN",
         {"X方向", "Y方向"},
         kUpper,
         {0, 1},
         1,
         true,
         1},
        {"各階の雑壁の剛性倍率", "雑壁の剛性倍率", {"X方向", "Y方向"}, kStoreys, {0, 1}, 2, false, 100},
        {"各階の層せん断力の入力", "層せん断力 kN", {"X方向", "Y方向"}, kStoreys, {2, 3}, 1, false, 0},
    };
    return t;
}

// An nStat outside the list falls back to entry 0 instead of reading past the end.
const TTableDef& Def(int nStat) {
    const auto& t = Tables();
    return t[static_cast<std::size_t>(nStat >= 0 && nStat < static_cast<int>(t.size()) ? nStat : 0)];
}

// First index of a name group in JikuKaiName, where the X axis names start at 0. Meaningful for
// nStat 2 to 4 only; other values would get the Y axis base.
int NameBase(int nStat) {
    return nStat == 2 ? kFloorNameBase : (nStat == 3 ? 0 : kYAxisNameBase);
}

QString CellText(const TTableDef& d, float v) {
    if (d.decimals == -1) return QString::number(kv::Round(v));
    // Adding 0.1 before cutting the fraction keeps a value stored slightly low from dropping by
    // one: 23.95 becomes 24.05 and shows 24, while 23.5 still shows 23.
    if (d.decimals == -2) return QString::number(kv::Trunc(static_cast<double>(v) + 0.1));
    return dlg::DecimalText(v, d.decimals);
}

} // namespace

// Row mapping and SetStat over this edition's tables (kStoreys/kLevels/kUpper).
// walltype/dialogs/AllKai.cpp: the same steps by the same names, but its
// SetStat also sets GridWidth and clamps the floor count to kMaxFloor - 1; this
// one has the nStat 17 direct-rigidity caption and clamps MaxLine at 0 instead.
int TAllKaiTable::RowFloor(int row) const {
    // Rows count from 1 because grid row 0 holds the headings.
    const int n = JikuKaiNum[2];
    switch (Def(nStat).rows) {
    case kStoreys:
        return n - row;
    case kLevels:
    case kUpper:
        return n + 1 - row;
    default:
        return row - 1;
    }
}

// Table 0 keeps a height one record above its floor index. With three storeys, row 1 is floor 2
// but uses record 3, and row 3 is floor 0 with record 1; the other value tables use the floor
// index itself.
int TAllKaiTable::RowRecord(int row) const {
    return nStat == 0 ? RowFloor(row) + 1 : RowFloor(row);
}

int TAllKaiTable::Slot(int column) const {
    return Def(nStat).slotIndex[static_cast<std::size_t>(column)];
}

// Prepares the layout only: the cells are left empty until SetData loads them, and no model value
// is touched.
void TAllKaiTable::SetStat() {
    const TTableDef& d = Def(nStat);
    Caption = QString::fromUtf8(d.caption);
    Label = QString::fromUtf8(d.label);
    // Only the texts change in this mode; rows, slots and limits stay those of entry 17.
    if (nStat == 17 && MatOpt[kMatZWallDirect] == 1) {
        Caption = QStringLiteral("各階の雑壁の剛性の直接入力");
        Label = QStringLiteral("雑壁の剛性 x100 kN/mm/mm2");
    }
    Headers.clear();
    Headers << (nStat == 2 ? QStringLiteral("階番号")
                           : (nStat == 3 || nStat == 4 ? QStringLiteral("軸番号") : QStringLiteral("階名")));
    if (d.columns.empty())
        Headers << QString();
    else
        for (const char* c : d.columns) Headers << QString::fromUtf8(c);
    // Index of the last value column: Headers also counts the row heading, so one value column
    // gives 0 and an X/Y pair gives 1.
    MaxTarget = static_cast<int>(Headers.size()) - 2;
    const int n = JikuKaiNum[2];
    switch (d.rows) {
    case kStoreys:
        MaxLine = n;
        break;
    case kLevels:
        MaxLine = n + 1;
        break;
    case kUpper:
        MaxLine = n;
        break;
    case kFloorNames:
        MaxLine = n + 1;
        break;
    case kXNames:
        MaxLine = JikuKaiNum[0] + 1;
        break;
    case kYNames:
        MaxLine = JikuKaiNum[1] + 1;
        break;
    }
    // A negative count would turn into a huge size in the assign below.
    if (MaxLine < 0) MaxLine = 0;
    RowLabels.clear();
    // Name tables number their rows, as the names themselves are being edited; value tables show
    // the floor's current name.
    for (int r = 1; r <= MaxLine; ++r)
        RowLabels << (IsNameTable() ? QString::number(r) : JikuKaiName[kFloorNameBase + RowFloor(r)]);
    Cells.assign(static_cast<std::size_t>(MaxLine), QStringList());
    ModifiedFlag = 0;
}

// Rebuilds the texts from the model, so edits not yet stored are lost. Name tables fill one column
// straight from JikuKaiName; the others go through RowRecord and Slot, the same mapping Ok writes
// back through.
void TAllKaiTable::SetData() {
    const TTableDef& d = Def(nStat);
    Cells.assign(static_cast<std::size_t>(MaxLine), QStringList());
    for (int r = 1; r <= MaxLine; ++r) {
        QStringList& row = Cells[static_cast<std::size_t>(r - 1)];
        if (IsNameTable()) {
            row << JikuKaiName[NameBase(nStat) + r - 1];
            continue;
        }
        for (int c = 0; c <= MaxTarget; ++c) row << CellText(d, KaiStory[RowRecord(r)][Slot(c)]);
    }
}

// Stay means something was refused and the model is unchanged. Ok and Cancel both mean the input
// was accepted; Cancel says that ModifiedFlag is still 0. The counter is added to, not restarted,
// so changes counted earlier still lead to Ok.
TOkResult TAllKaiTable::Ok() {
    if (IsNameTable()) {
        // A separate pass before the writing loop, so a blank name in the last row does not leave
        // the earlier rows already renamed.
        for (int r = 1; r <= MaxLine; ++r)
            if (Cells[static_cast<std::size_t>(r - 1)].value(0).trimmed().isEmpty()) {
                kv::ShowWarning(QStringLiteral("名称を省略することは出来ません"));
                return TOkResult::Stay;
            }
        for (int r = 1; r <= MaxLine; ++r) {
            const QString name = Cells[static_cast<std::size_t>(r - 1)].value(0).trimmed();
            QString& old = JikuKaiName[NameBase(nStat) + r - 1];
            // The trimmed text is compared, so spaces typed around an otherwise unchanged name do
            // not count as a change.
            if (old != name) {
                old = name;
                ++ModifiedFlag;
            }
        }
        return ModifiedFlag > 0 ? TOkResult::Ok : TOkResult::Cancel;
    }
    // Every cell is checked before any slot is written.  A refused cell is
    // kept in BadRow/BadColumn (the dialog selects it) and its floor (and
    // column) is named in the message.
    const TTableDef& d = Def(nStat);
    // Forgets the cell of an earlier refusal, which the dialog would otherwise select again.
    BadRow = BadColumn = -1;
    // Records the cell, warns and yields Stay, so each check can return its result directly. The
    // column heading is added only where there is more than one value column; c + 1 skips the row
    // heading.
    auto refuse = [this](int r, int c, const QString& text) {
        BadRow = r;
        BadColumn = c;
        QString where = RowLabels.value(r - 1).trimmed();
        if (MaxTarget > 0) where += QStringLiteral(", ") + Headers.value(c + 1).trimmed();
        kv::ShowWarning(text + QStringLiteral(" (") + where + QStringLiteral(")"));
        return TOkResult::Stay;
    };
    std::vector<std::vector<float>> values(static_cast<std::size_t>(MaxLine));
    for (int r = 1; r <= MaxLine; ++r) {
        for (int c = 0; c <= MaxTarget; ++c) {
            // An empty cell is 0; a text that is no number, or one below 0
            // where the table takes no signed values, is refused.
            float v = 0;
            const QString text = Cells[static_cast<std::size_t>(r - 1)].value(c).trimmed();
            double parsed = 0.0;
            if (!text.isEmpty()) {
                // The magnitude is tested while still a double, before the narrowing to float.
                // Table 16 alone takes negative values, as its forces may act in either direction.
                if (!kv::ParseDecimal(text, parsed) || std::fabs(parsed) > std::numeric_limits<float>::max() ||
                    (nStat != 16 && parsed < -0.001))
                    return refuse(r, c, QStringLiteral("正の実数値を入力して下さい"));
                v = static_cast<float>(parsed);
            }
            // Tested before the limits below, so in tables 11 and 15 a 0 is refused while 0.5 is
            // raised to 1.
            if (!d.zeroAllowed && v < 0.001f) return refuse(r, c, QStringLiteral("値を 0 にすることは出来ません"));
            // A storey height no building has would overflow the frames'
            // level sums: refused like any value out of range.
            if (nStat == 0 && v > kMaxBuildingLength) return refuse(r, c, dlg::RangeMessage());
            // Out-of-limit values here are pulled to the limit without a message. The cap also
            // fits the storage factor of table 1: 40 becomes 30, and 30 x 1000 = 30000 passes the
            // SmallInt check that 40000 would fail.
            if (nStat == 1 && v > 30.0f) v = 30.0f;
            if ((nStat == 11 || nStat == 15) && v < 1.0f) v = 1.0f;
            if (nStat == 17 && v > 100.0f) v = 100.0f;
            if ((nStat == 13 || nStat == 14) && v > 1.0f) v = 1.0f;
            // The 0.01 margins let the end values 18 and 60 pass despite float rounding.
            if (nStat == 12 && (v < 17.99f || v > 60.01f)) return refuse(r, c, dlg::RangeMessage());
            // The caller stores the value times its factor in a SmallInt.
            if (d.scale > 0) {
                // With a factor of 1000, an entry of 33 gives 33000, above the SmallInt maximum of
                // 32767, and is refused.
                const double scaled = static_cast<double>(v) * d.scale;
                if (!std::isfinite(scaled) || scaled < std::numeric_limits<int16_t>::min() ||
                    scaled > std::numeric_limits<int16_t>::max())
                    return refuse(r, c, dlg::RangeMessage());
            }
            values[static_cast<std::size_t>(r - 1)].push_back(v);
        }
    }
    if (nStat == 1 || nStat == 18) {
        for (const auto& row : values)
            for (float v : row)
                if (v < 0.001f) {
                    kv::ShowWarning(QStringLiteral("XまたはY方向の値を 0 にすることは出来ません"));
                    return TOkResult::Stay;
                }
    }
    for (int r = 1; r <= MaxLine; ++r)
        for (int c = 0; c <= MaxTarget; ++c) {
            float& slot = KaiStory[RowRecord(r)][Slot(c)];
            const float v = values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
            // A difference of up to 0.001 is not counted as a change, yet the slot still takes the
            // new value.
            if (std::fabs(static_cast<double>(v) - slot) > 0.001) ++ModifiedFlag;
            slot = v;
        }
    return ModifiedFlag > 0 ? TOkResult::Ok : TOkResult::Cancel;
}

TAllKaiDlg::TAllKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AllKaiDlg");
    setWindowTitle(QStringLiteral("層せん断力係数の入力"));
    LabelContents = new QLabel(this);
    LabelContents->setObjectName("LabelContents");
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->setDefaultSectionSize(60);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    // Both built-in headers are hidden because grid row 0 and column 0 carry the headings as
    // ordinary cells, which shifts value column c to grid column c + 1.
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->hide();
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelContents);
    all->addWidget(StringGrid1);
    all->addLayout(buttons);
    resize(360, 420);
    connect(BtnOk, &QPushButton::clicked, this, &TAllKaiDlg::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller sets nStat first. Clearing the grid drops the cells of the previous table, which
// matters because the form is reused; value cells have no items until SetData.
void TAllKaiDlg::SetStat() {
    Table.nStat = nStat;
    Table.SetStat();
    ModifiedFlag = 0;
    MaxLine = Table.MaxLine;
    MaxTarget = Table.MaxTarget;
    setWindowTitle(Table.Caption);
    LabelContents->setText(Table.Label);
    StringGrid1->clear();
    StringGrid1->setColumnCount(static_cast<int>(Table.Headers.size()));
    StringGrid1->setRowCount(MaxLine + 1);
    const QColor fixed(0xFF, 0xFF, 0x80); // $80FFFF
    auto fixedItem = [&](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Without the editable and selectable flags, the heading cells cannot be typed into.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(fixed);
        return item;
    };
    for (int c = 0; c < Table.Headers.size(); ++c) StringGrid1->setItem(0, c, fixedItem(Table.Headers[c]));
    for (int r = 1; r <= MaxLine; ++r) StringGrid1->setItem(r, 0, fixedItem(Table.RowLabels[r - 1]));
}

// Puts a new item into each value cell; the grid owns the items and deletes those they replace.
void TAllKaiDlg::SetData() {
    Table.SetData();
    for (int r = 1; r <= MaxLine; ++r)
        for (int c = 0; c <= MaxTarget; ++c)
            StringGrid1->setItem(r, c + 1,
                                 new QTableWidgetItem(Table.Cells[static_cast<std::size_t>(r - 1)].value(c)));
}

// Collects the grid texts and lets the table object judge them. The loops use the dialog's own
// MaxLine and MaxTarget, which must still match the table's from the last SetStat, as Cells is
// indexed without a check.
void TAllKaiDlg::BtnOkClick() {
    Table.nStat = nStat;
    for (int r = 1; r <= MaxLine; ++r) {
        QStringList row;
        for (int c = 0; c <= MaxTarget; ++c) {
            const QTableWidgetItem* item = StringGrid1->item(r, c + 1);
            // A cell without an item counts as an empty text.
            row << (item ? item->text() : QString());
        }
        Table.Cells[static_cast<std::size_t>(r - 1)] = row;
    }
    // The count goes in and comes back, so the callers can read it from the dialog after it
    // closes.
    Table.ModifiedFlag = ModifiedFlag;
    const TOkResult result = Table.Ok();
    ModifiedFlag = Table.ModifiedFlag;
    // The refused cell is the one selected, ready to be typed over.
    if (result == TOkResult::Stay && Table.BadRow > 0 && Table.BadColumn >= 0) {
        StringGrid1->setCurrentCell(Table.BadRow, Table.BadColumn + 1);
        StringGrid1->setFocus();
    }
    // An accepted table closes with OK even when nothing changed: the
    // callers decide what an OK means (the storey heights count it).
    if (result != TOkResult::Stay) done(QDialog::Accepted);
}

} // namespace kv6
