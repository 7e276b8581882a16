/*
 * Edits one two-column table of per-floor values, picked by nStat, and writes it back to the
 * global AddCond2 or AddCond4 arrays. The table object holds the rows as texts without widgets,
 * and the dialog copies them to its grid and back. The order of calls is nStat, then SetStat,
 * which sizes the rows, then SetData, which fills them from the globals. On OK the grid texts
 * return to the table, which parses and checks all rows before it stores the first value, so a
 * refused entry leaves the globals as they were.
 */
#include "dialogs/InpAllKai.h"

#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv6 {

namespace {
// Indexed directly by nStat, so entry 0 is a filler and the order must follow the table numbers.
const char* const kLabels[] = {"",
                               "Ai 分布",
                               "Ds 値",
                               "柱耐力の低減率",
                               "外力分布 ( 各階の床位置に作用するもの )",
                               "耐震壁のせん断剛性低下率",
                               "梁の曲げ剛性低下率",
                               "柱の曲げ剛性低下率",
                               "X方向の保有水平耐力 Qu とブレース率 βb",
                               "Y方向の保有水平耐力 Qu とブレース率 βb"};
// Tables whose values are ratios limited to 1.00, held as 100. Ok refuses anything larger and
// turns 0 into 100.
bool Capped(int nStat) {
    return nStat == 3 || nStat == 5 || nStat == 6 || nStat == 7;
}
bool Ultimate(int nStat) {
    return nStat == 8 || nStat == 9;
}
// Returns a reference, so SetData and Ok share one mapping for reading and writing. The index
// order differs: AddCond2 takes the table first, AddCond4 the floor first. With nStat 9, column 1
// lands in AddCond4[floor][1][2]; slot 0 of the last index is not reached from here.
int32_t& Stored(int nStat, int floor, int column) {
    if (Ultimate(nStat)) return AddCond4[floor][nStat - 8][1 + column];
    return AddCond2[nStat][floor][column];
}
} // namespace

void TInpAllKaiTable::SetStat() {
    // An unknown table number falls back to 1, which keeps the kLabels lookup and the later array
    // accesses in range.
    if (nStat < 1 || nStat > 9) nStat = 1;
    Label = QString::fromUtf8(kLabels[nStat]);
    Headers = {QStringLiteral("  階"), QStringLiteral("  X方向"), QStringLiteral("  Y方向")};
    if (Ultimate(nStat))
        Headers = {QStringLiteral("  階"), QStringLiteral(" Qu kN"), QStringLiteral("   βb")};
    const int n = JikuKaiNum[2];
    // Rows run from the highest index down, over a range that depends on the table. With
    // JikuKaiNum[2] = 3, table 3 gets 3, 2, 1, 0, tables 4 and 6 get 3, 2, 1, and the others get
    // 2, 1, 0.
    KaiIndex.clear();
    if (nStat == 3) {
        for (int k = n; k >= 0; --k) KaiIndex.push_back(k);
    } else if (nStat == 4 || nStat == 6) {
        for (int k = n; k >= 1; --k) KaiIndex.push_back(k);
    } else {
        for (int k = n - 1; k >= 0; --k) KaiIndex.push_back(k);
    }
    nExist = static_cast<int>(KaiIndex.size());
    RowLabels.clear();
    for (int k : KaiIndex) RowLabels << QStringLiteral("  ") + JikuKaiName[kFloorNameBase + k];
    Cells.assign(KaiIndex.size(), QStringList{QString(), QString()});
    ModifiedFlag = 0;
}

void TInpAllKaiTable::SetData() {
    for (int r = 0; r < nExist; ++r)
        for (int c = 0; c < 2; ++c) {
            const int32_t v = Stored(nStat, KaiIndex[static_cast<std::size_t>(r)], c);
            QString text;
            // Zero and negative values stay blank. Qu appears as the whole number stored, while
            // the other values are kept in hundredths, so 85 shows as 0.85.
            if (v > 0) text = Ultimate(nStat) && c == 0 ? QString::number(v) : dlg::DecimalText(v / 100.0, 2);
            Cells[static_cast<std::size_t>(r)][c] = text;
        }
}

TOkResult TInpAllKaiTable::Ok() {
    std::vector<std::array<int32_t, 2>> values(KaiIndex.size());
    for (int r = 0; r < nExist; ++r)
        for (int c = 0; c < 2; ++c) {
            float v = 0;
            if (!dlg::ReadReal(Cells[static_cast<std::size_t>(r)].value(c), true, v)) return TOkResult::Stay;
            // The scale must mirror SetData: 1 for Qu and 100 for the rest, otherwise a value
            // would change each time it is shown and confirmed.
            const double x =
                Ultimate(nStat) && c == 0 ? dlg::Truncated(v, 1, 0.1) : dlg::Truncated(v, 100, 0.1);
            if (!dlg::FitInt(x, values[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]))
                return TOkResult::Stay;
        }
    if (Capped(nStat)) {
        for (const auto& row : values)
            if (row[0] > 100 || row[1] > 100) {
                kv::ShowWarning(QStringLiteral("値を1.0以上にすることは出来ません。"));
                return TOkResult::Stay;
            }
        // In these tables 0 is stored as the full ratio, so it shows as 1.00 the next time.
        for (auto& row : values)
            for (int32_t& v : row)
                if (v == 0) v = 100;
    }
    // Qu of a general floor is checked before anything is stored.
    if (Ultimate(nStat))
        for (int r = 0; r < nExist; ++r)
            if (KaiKind[KaiIndex[static_cast<std::size_t>(r)]][kKaiKindFloor] == 1 &&
                values[static_cast<std::size_t>(r)][0] < 1) {
                kv::ShowWarning(QStringLiteral("保有水平耐力を 0 にすることは出来ません。"));
                return TOkResult::Stay;
            }
    // No check follows from here on, so the table is stored as a whole. Only cells that differ
    // from the stored value are counted, including a stored 0 that was just raised to 100.
    ModifiedFlag = 0;
    for (int r = 0; r < nExist; ++r)
        for (int c = 0; c < 2; ++c) {
            int32_t& item = Stored(nStat, KaiIndex[static_cast<std::size_t>(r)], c);
            const int32_t v = values[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (item != v) {
                item = v;
                ++ModifiedFlag;
            }
        }
    return TOkResult::Ok;
}

TInpAllKaiDlg::TInpAllKaiDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpAllKaiDlg");
    setWindowTitle(QStringLiteral("各階の直接入力値"));
    LabelContents = new QLabel(this);
    LabelContents->setObjectName("LabelContents");
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(2);
    QPushButton *ok = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("キャンセル"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelContents);
    all->addWidget(StringGrid1);
    all->addLayout(buttons);
    resize(320, 400);
    connect(ok, &QPushButton::clicked, this, &TInpAllKaiDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpAllKaiDlg::SetStat() {
    Table.nStat = nStat;
    Table.SetStat();
    nExist = Table.nExist;
    ModifiedFlag = 0;
    LabelContents->setText(Table.Label);
    StringGrid1->setRowCount(nExist);
    // Headers[0] is left out because the floor names sit in the vertical header, not in a column
    // of their own.
    StringGrid1->setHorizontalHeaderLabels({Table.Headers[1], Table.Headers[2]});
    StringGrid1->setVerticalHeaderLabels(Table.RowLabels);
    StringGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #FFFF80; }"));
    StringGrid1->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #FFFF80; }"));
}

void TInpAllKaiDlg::SetData() {
    Table.SetData();
    // The grid owns the items it is given and deletes the ones they replace, so filling it again
    // is harmless.
    for (int r = 0; r < nExist; ++r)
        for (int c = 0; c < 2; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(Table.Cells[static_cast<std::size_t>(r)][c]));
}

void TInpAllKaiDlg::OKBtnClick() {
    for (int r = 0; r < nExist; ++r)
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = StringGrid1->item(r, c);
            // A cell may have no item at all; it then counts as empty text.
            Table.Cells[static_cast<std::size_t>(r)][c] = item ? item->text() : QString();
        }
    const TOkResult result = Table.Ok();
    ModifiedFlag = Table.ModifiedFlag;
    if (result == TOkResult::Ok) done(QDialog::Accepted);
}

} // namespace kv6
