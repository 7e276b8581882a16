/*
 * Lets the user type up to six wall openings into a grid and turns the cell texts into the 25-item
 * array. SetData passes the dialog's Buf through Form, which makes the texts, into the grid, so
 * Buf must be filled before the call. The OK button sends the texts back through Form.Ok, which
 * checks and converts them, and Buf takes the result only when that succeeds. An event filter on
 * the grid and its cell editors drops other characters as they are typed.
 */
#include "dialogs/InpWallOpen.h"

#include "platform/MessageBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv6 {

TInpWallOpenDlg* InpWallOpenDlg = nullptr;

namespace {

// A cell's value: true with the number for a text of digits only (values
// beyond 30000 stop growing); a text with anything else is a conversion error.
bool CellNumber(const QString& text, qint64& value) {
    // An empty text passes and gives 0. Growth stops at the first value above 30000, so a long
    // text cannot overflow: 999999999 stops at 99999, which Ok still refuses as too large.
    value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        if (value <= 30000) value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

// The editor of a grid cell keeps the same keys as the grid.
class TDigitDelegate : public QStyledItemDelegate {
public:
    TDigitDelegate(QObject* parent, QObject* filter) : QStyledItemDelegate(parent), fFilter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The editor is a widget of its own with its own key events; a filter on the grid alone
        // would miss what is typed into it.
        if (w) w->installEventFilter(fFilter);
        return w;
    }

private:
    QObject* fFilter;
};

} // namespace

void TInpWallOpenForm::SetData() {
    // Item 0 is the count, hence the + 1: column C of the second opening (r = 1, c = 2) is item 7.
    for (int r = 0; r < kWallOpenRows; ++r)
        for (int c = 0; c < kWallOpenCols; ++c) Cell[r][c] = QString::number(Buf[4 * r + c + 1]);
}

bool TInpWallOpenForm::Ok() {
    // Starting from zeros makes skipped cells come out as 0. A refusal further down leaves this
    // Buf partly filled.
    Buf.fill(0);
    bool counting = true;
    for (int r = 0; r < kWallOpenRows; ++r) {
        for (int c = 0; c < kWallOpenCols; ++c) {
            const QString t = Cell[r][c].trimmed();
            if (t.isEmpty() || t == QLatin1String("0")) continue;
            qint64 v = 0;
            if (!CellNumber(t, v)) {
                kv::ShowError(QStringLiteral("'%1' は有効な整数値ではありません").arg(t));
                return false;
            }
            if (v > 30000) {
                kv::ShowWarning(QStringLiteral("寸法値が大きすぎます"));
                return false;
            }
            Buf[4 * r + c + 1] = static_cast<int16_t>(v);
        }
        // Openings count from the first row on while each has its B and D.
        if (counting) {
            // Items 4r + 2 and 4r + 4 are B and D of the row. With rows 1 and 3 filled and row 2
            // empty the count stays 1, while the values of row 3 are still checked and stored.
            if (Buf[4 * r + 2] < 1 || Buf[4 * r + 4] < 1)
                counting = false;
            else
                ++Buf[0];
        }
    }
    if (Buf[0] == 0) {
        kv::ShowWarning(QStringLiteral("最低一つの開口寸法を入力して下さい"));
        return false;
    }
    return true;
}

bool WallOpenKeyAccepted(int key, const QString& text) {
    if (key == Qt::Key_Backspace) return true;
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

TInpWallOpenDlg::TInpWallOpenDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallOpenDlg");
    setWindowTitle(QStringLiteral("多開口の入力"));
    StringGrid1 = new QTableWidget(kWallOpenRows, kWallOpenCols, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("   A"), QStringLiteral("   B"), QStringLiteral("   C"), QStringLiteral("   D")});
    QStringList rows;
    for (int r = 1; r <= kWallOpenRows; ++r) rows << QStringLiteral(" %1番目の開口").arg(r);
    StringGrid1->setVerticalHeaderLabels(rows);
    StringGrid1->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255, 255, 128); }"));
    StringGrid1->horizontalHeader()->setDefaultSectionSize(80);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The grid is the parent and deletes the delegate, as setItemDelegate takes no ownership; the
    // dialog is the filter handed to the editors.
    StringGrid1->setItemDelegate(new TDigitDelegate(StringGrid1, this));
    StringGrid1->installEventFilter(this);
    StringGrid1->setMinimumSize(80 * 5 + 20, 18 * 7 + 24);

    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName("BtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中止"), this);
    cancel->setObjectName("BtnCancel");
    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(
        QStringLiteral("開口の並び順は任意ですが、「開口 1 」 から順に開口数分を入力して下さい"), this));
    all->addWidget(StringGrid1);
    auto* unit = new QHBoxLayout;
    unit->addWidget(
        new QLabel(QStringLiteral("多開口壁は、開口周比の値にかかわらず耐震壁とは見なしません"), this));
    unit->addStretch();
    unit->addWidget(new QLabel(QStringLiteral("単位 mm"), this));
    all->addLayout(unit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TInpWallOpenDlg::BtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpWallOpenDlg::SetData() {
    Form.Buf = Buf;
    Form.SetData();
    for (int r = 0; r < kWallOpenRows; ++r)
        for (int c = 0; c < kWallOpenCols; ++c) {
            auto* item = new QTableWidgetItem(Form.Cell[r][c]);
            // The grid owns the item and deletes the one it replaces, so SetData can run again for
            // a later showing.
            StringGrid1->setItem(r, c, item);
        }
}

void TInpWallOpenDlg::BtnOKClick() {
    for (int r = 0; r < kWallOpenRows; ++r)
        for (int c = 0; c < kWallOpenCols; ++c) {
            const QTableWidgetItem* item = StringGrid1->item(r, c);
            Form.Cell[r][c] = item ? item->text() : QString();
        }
    // After a refusal the dialog stays open with the typed texts, and its own Buf keeps the former
    // openings.
    if (!Form.Ok()) return;
    Buf = Form.Buf;
    done(1);
}

bool TInpWallOpenDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Movement and editing keys without text pass; typed characters
        // other than digits are dropped.
        const QString text = key->text();
        // Returning true swallows the key. Characters below 32 (Enter, Tab, Ctrl combinations)
        // pass, so text can still be pasted with Ctrl+V; that is why Ok checks the digits again.
        if (!text.isEmpty() && text[0].unicode() >= 32 && !WallOpenKeyAccepted(key->key(), text)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kv6
