// The wall-beam bar table of the wall-type edition.
#include "walltype/dialogs/BeamBar.h"

#include "common/BarCodes.h"
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "platform/IOResult.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace kvw2 {

namespace {

// A cell holding this text takes no input: SetCell makes it read-only and StringGrid1KeyPress
// turns its keys away.
const QString kDash = QStringLiteral("-");
constexpr int kCols = 9, kRowsPerSection = 3;
const QStringList kHeaders = {QStringLiteral("階"),     QStringLiteral("符号"),   QStringLiteral("位置"),
                              QStringLiteral("上端筋"), QStringLiteral("下端筋"), QStringLiteral("主筋径"),
                              QStringLiteral("ST本数"), QStringLiteral("ST径"),   QStringLiteral("ST間隔")};
// Bar sizes of the grid: D10 .. D41, then the high-strength shear bars.
const QStringList kSizes = {"10", "13", "16", "19",  "22",  "25",  "29", "32",
                            "35", "38", "41", "101", "102", "103", "104"};
// These limits cut kSizes from the front: main bars may use indexes 0 to 10 ("10" to "41"),
// stirrups 0 to 11, which adds "101".
constexpr int kMainSizes = 11, kStirrupSizes = 12;
const QColor kFixedColor(255, 255, 128);
const QColor kBandColor(255, 223, 192);
// Marks a list value the grid gives nothing for. The list items are 16-bit, so no stored value can
// equal it.
constexpr int kUnchanged = INT_MIN;

// An index outside the table gives an empty text. SizeIndex turns that into -1 and StoreFloor then
// keeps the stored index, so an unknown size survives a pass through the grid.
QString SizeName(int i) {
    return i >= 0 && i < kSizes.size() ? kSizes[i] : QString();
}

// The position in kSizes is the stored value, so the order of that table must not change. With
// count 11 "41" gives 10, while "101" at index 11 gives -1.
int SizeIndex(const QString& text, int count) {
    const int i = static_cast<int>(kSizes.indexOf(text.trimmed()));
    return i >= 0 && i < count ? i : -1;
}

// The list rows of the current floor's sections in list order (BeamList
// item 0 = 1 marks a row that is no main-beam section).
std::vector<std::pair<QString, int>> Sections() {
    std::vector<std::pair<QString, int>> out;
    for (const QString& entry : BeamName) {
        const int row = kv::TryListEntryNumber(entry).value_or(-1);
        // An entry without a readable number became -1 above and fails the same range test; the
        // test has to come before BeamList is indexed.
        if (row < 0 || row >= kListCount || BeamList[static_cast<std::size_t>(row)][0] == 1) continue;
        out.emplace_back(kv::ListEntryName(entry), row);
    }
    return out;
}

// StoreFloor finds a floor's rows again by this text, so loading and storing must both take it
// from here.
QString FloorNameOf(int f) {
    return JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)];
}

// Cell editors report their keys to the dialog's filter.
class TFilterDelegate : public QStyledItemDelegate {
public:
    TFilterDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), fFilter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        // The editor does not know its cell; eventFilter reads these two properties to learn which
        // column's rules apply.
        e->setProperty("row", index.row());
        e->setProperty("col", index.column());
        e->installEventFilter(fFilter);
        return e;
    }

private:
    QObject* fFilter;
};

} // namespace

QString BarNumToStr(int n) {
    QString text = QString::number(n / 100);
    // A count without a second layer shows no slash: 400 gives "4" and 0 gives "0".
    if (n % 100 > 0) text += QLatin1Char('/') + QString::number(n % 100);
    return text;
}

TBeamBarDlg::TBeamBarDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("BeamBarDlg");
    setWindowTitle(QStringLiteral("壁梁の配筋の一括入力"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral("「上端筋」「下端筋」に 2 段筋がある場合は「 1 段筋 / 2 段筋」と入力してください"),
        this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setItemDelegate(new TFilterDelegate(this, StringGrid1));
    layout->addWidget(StringGrid1, 1);
    auto* bottom = new QHBoxLayout;
    LabelMsg = new QLabel(QStringLiteral("各階の情報を更新中"), this);
    LabelMsg->setObjectName("LabelMsg");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    LabelMsg->hide();
    ProgressBar1->hide();
    bottom->addWidget(LabelMsg);
    bottom->addWidget(ProgressBar1, 1);
    OKBtn = new QPushButton(QStringLiteral("完了"), this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);
    connect(OKBtn, &QPushButton::clicked, this, kv::Guarded("OKBtnClick", [this] { OKBtnClick(); }));
    // The same result as OKBtnClick gives when no key was accepted, so the caller sees both as
    // nothing stored.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    resize(640, 480);
}

// A cell that has no item yet reads as empty text.
QString TBeamBarDlg::Cell(int row, int col) const {
    const QTableWidgetItem* it = StringGrid1->item(row, col);
    return it ? it->text() : QString();
}

// Creates the item on first use and sets its look from its place. The editable flag is only ever
// taken away, so a cell once shown as a dash stays read-only until SetView discards the items.
void TBeamBarDlg::SetCell(int row, int col, const QString& text) {
    if (row < 0 || row >= StringGrid1->rowCount()) return;
    QTableWidgetItem* it = StringGrid1->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        StringGrid1->setItem(row, col, it);
    }
    it->setText(text);
    const bool fixed = row == 0 || col < 3;
    if (fixed || text == kDash) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    // Sections alternate in colour by their three rows: rows 1 to 3 give 0 and stay plain, rows 4
    // to 6 give 1 and are banded.
    if (fixed)
        it->setBackground(kFixedColor);
    else if (((row - 1) / kRowsPerSection) % 2 == 1)
        it->setBackground(kBandColor);
}

// DataNum must be set before this call, since it fixes how many sections LoadGrid can place: 2
// sections give 7 rows with the heading. A negative number leaves the heading alone.
void TBeamBarDlg::SetView() {
    StringGrid1->clear();
    StringGrid1->setColumnCount(kCols);
    StringGrid1->setRowCount(std::max(DataNum, 0) * kRowsPerSection + 1);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < kCols; ++c) SetCell(r, c, r == 0 ? kHeaders[c] : QString());
    // Makes the next showing fill the grid from the floors again.
    fActivated = false;
}

void TBeamBarDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get more than one show event, and filling again would overwrite what was typed.
    // The flag is set before the loading starts, so a failed load is not repeated by the next
    // event either.
    if (!fActivated) {
        fActivated = true;
        kv::RunGuarded("FormActivate", [this] { FormActivate(); });
    }
}

void TBeamBarDlg::FormActivate() {
    fActivated = true;
    LoadGrid();
}

void TBeamBarDlg::LoadGrid() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out, also when reading a floor throws.
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    ModifiedFlag = 0;
    // The current floor comes back also when a floor file cannot be read.
    kv::TFloorRestore restore(WallFloors(), CurKai);
    int r = 0;
    // The highest floor comes first. KaiNum decides which floors are read at all, and StoreFloor
    // applies the same test.
    for (int f = std::min(JikuKaiNum[2], kMaxFloor - 1); f >= 0; --f) {
        if (KaiNum[static_cast<std::size_t>(f)] <= 0) continue;
        // Must precede Sections(), which reads BeamName and BeamList as they stand for the loaded
        // floor.
        LoadFloor(f, 1);
        for (const auto& [name, row] : Sections()) {
            // Here r is the last row already used. With 7 rows a third section would need row 9
            // and is left out; StoreFloor finds no row for it and leaves its values alone.
            if (r + kRowsPerSection >= StringGrid1->rowCount()) break;
            const auto& it = BeamList[static_cast<std::size_t>(row)];
            // The arrangement decides the rows in use: 0 has left end, centre and right end, 1 has
            // both ends as one and the centre, 2 has a single row for the whole beam.
            const int arr = it[18];
            SetCell(r + 1, 0, FloorNameOf(f));
            SetCell(r + 1, 1, name);
            SetCell(r + 1, 2,
                    arr == 0   ? QStringLiteral("左端")
                    : arr == 1 ? QStringLiteral("両端")
                               : QStringLiteral("全端"));
            SetCell(r + 1, 3, BarNumToStr(it[9]));
            SetCell(r + 1, 4, BarNumToStr(it[10]));
            SetCell(r + 1, 5, SizeName(it[7]));
            // Stirrup count and spacing share one number, count times 1000 plus spacing: 2150
            // shows as "2" here and "150" in column 8.
            SetCell(r + 1, 6, QString::number(it[15] / 1000));
            SetCell(r + 1, 7, SizeName(it[8]));
            SetCell(r + 1, 8, QString::number(it[15] % 1000));
            if (arr < 2) {
                SetCell(r + 2, 2, QStringLiteral("中央"));
                SetCell(r + 2, 3, BarNumToStr(it[11]));
                SetCell(r + 2, 4, BarNumToStr(it[12]));
                SetCell(r + 2, 6, QString::number(it[16] / 1000));
                SetCell(r + 2, 8, QString::number(it[16] % 1000));
                // The bar sizes belong to the whole section and are edited in its first row only.
                SetCell(r + 2, 5, kDash);
                SetCell(r + 2, 7, kDash);
            }
            if (arr == 0) {
                SetCell(r + 3, 2, QStringLiteral("右端"));
                SetCell(r + 3, 3, BarNumToStr(it[13]));
                SetCell(r + 3, 4, BarNumToStr(it[14]));
                SetCell(r + 3, 6, QString::number(it[17] / 1000));
                SetCell(r + 3, 8, QString::number(it[17] % 1000));
                SetCell(r + 3, 5, kDash);
                SetCell(r + 3, 7, kDash);
            } else {
                for (int c = 3; c <= 8; ++c) SetCell(r + 3, c, kDash);
            }
            r += kRowsPerSection;
        }
    }
    if (CurKai >= 0 && CurKai <= JikuKaiNum[2]) restore.Restore();
}

// Headings, the first three columns and dashed cells refuse every key. The slash passes only in
// the two main bar columns, where it parts the layers. The count rises per key, even if the text
// ends up as it was; StoreFloor compares the values themselves.
bool TBeamBarDlg::StringGrid1KeyPress(int row, int col, QChar key) {
    if (row <= 0 || col < 3 || Cell(row, col) == kDash) return false;
    const bool pass = key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) ||
                      (key == QLatin1Char('/') && (col == 3 || col == 4));
    if (pass) ++ModifiedFlag;
    return pass;
}

bool TBeamBarDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int row = watched->property("row").toInt(), col = watched->property("col").toInt();
        QChar key;
        // Backspace carries no printable text, so it is given its own character to be checked and
        // counted like the others.
        if (k->key() == Qt::Key_Backspace)
            key = QLatin1Char('\b');
        else if (!k->text().isEmpty() && k->text()[0].isPrint())
            key = k->text()[0];
        // Moving and ending keys are the grid's own.
        if (!key.isNull() && !StringGrid1KeyPress(row, col, key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Works on the lists in memory, so floor f must be the loaded one. Cells that cannot be read leave
// their stored values as they are.
bool TBeamBarDlg::StoreFloor(int f) {
    if (f < 0 || f >= kMaxFloor || KaiNum[static_cast<std::size_t>(f)] <= 0) return false;
    const QString floor = FloorNameOf(f);
    bool changed = false;
    for (const auto& [name, listRow] : Sections()) {
        int first = -1;
        // Only the first row of a section carries floor and section name, so a match is where its
        // rows start.
        for (int r = 1; r < StringGrid1->rowCount() && first < 0; ++r)
            if (Cell(r, 0) == floor && Cell(r, 1) == name) first = r;
        if (first < 0) continue;
        auto& it = BeamList[static_cast<std::size_t>(listRow)];
        // New values are gathered here under their list index and compared afterwards, so that
        // only real differences report a change.
        std::array<int, 45> v;
        v.fill(kUnchanged);
        if (const int s = SizeIndex(Cell(first, 5), kMainSizes); s >= 0) v[7] = s;
        if (const int s = SizeIndex(Cell(first, 7), kStirrupSizes); s >= 0) v[8] = s;
        // Must agree with the rows LoadGrid fills for each arrangement, or values would be read
        // from rows that do not belong to a position.
        const int positions = it[18] == 1 ? 2 : it[18] >= 2 ? 1 : 3;
        for (int i = 0; i < positions; ++i) {
            const int r = first + i;
            // Position i uses items 9 + 2i, 10 + 2i and 15 + i: the centre row (i = 1) goes to 11,
            // 12 and 16.
            if (const auto n = kv::StrToBarNum(Cell(r, 3))) v[static_cast<std::size_t>(9 + 2 * i)] = *n;
            if (const auto n = kv::StrToBarNum(Cell(r, 4))) v[static_cast<std::size_t>(10 + 2 * i)] = *n;
            if (const auto n = kv::StrToST(Cell(r, 6), Cell(r, 8))) v[static_cast<std::size_t>(15 + i)] = *n;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] != kUnchanged && it[i] != v[i]) {
                it[i] = static_cast<int16_t>(v[i]);
                changed = true;
            }
    }
    return changed;
}

void TBeamBarDlg::OKBtnClick() {
    if (ModifiedFlag == 0) {
        done(2);
        return;
    }
    LabelMsg->show();
    ProgressBar1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const int top = std::min(JikuKaiNum[2], kMaxFloor - 1);
    // Every floor takes the grid, or (after a failure) none does.
    const kv::TIOResult rewritten = RewriteAllFloors([this](int f) { return StoreFloor(f); },
                                                     [this, top](int f, int) {
                                                         // The bar counts floors from 0 to top: with top 4,
                                                         // floor 1 gives 2 * 100 / 5 = 40.
                                                         ProgressBar1->setValue(static_cast<int>(
                                                             std::lround((f + 1) * 100.0 / (top + 1))));
                                                     });
    const kv::TIOResult back = kv::TIOResult::Of([this, top] {
        // StoreFloor works on whichever floor is loaded, so the current one is read again, whether
        // or not the rewriting succeeded.
        if (CurKai >= 0 && CurKai <= top) LoadFloor(CurKai, 1);
    });
    LabelMsg->hide();
    ProgressBar1->hide();
    if (!rewritten) {
        // The grid stays open with what was typed, to be tried again.
        kv::ShowIOWarning(rewritten);
        // ModifiedFlag keeps its count, so pressing the button again makes another full attempt.
        return;
    }
    if (!back) kv::ShowIOWarning(back);
    // The floors are already written here, so a failed reload is reported but the result stays 1.
    done(1);
}

} // namespace kvw2
