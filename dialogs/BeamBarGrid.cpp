/*
 * Holds the bar data of all covered floors as grid text, lets the user edit it under a key filter
 * and writes it back floor by floor. The first show runs LoadGrid, which walks the floors and lets
 * the derived form append its rows; Fill then copies the cells into the table widget. Typed keys
 * pass through KeyPress, which counts changes, and finished cells return through SetCell. "完了"
 * commits the open editor and calls Ok, which hands the grid to StoreFloor for the floor rewrite.
 * Loading and writing both use the shared floor tables, so each ends by reloading the floor
 * CurKai.
 */
#include "dialogs/BeamBarGrid.h"

#include "common/ListEntry.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace kv6 {

namespace {

const QString kDash = QStringLiteral("-");

// The codes are stored as 16-bit items, so a value above 32767 gives no code instead of wrapping
// round.
std::optional<int16_t> Coded(long long v) {
    if (v < 0 || v > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(v);
}

} // namespace

const QStringList& BarSizeNames() {
    static const QStringList names = {"10", "13", "16", "19",  "22",  "25",  "29", "32",
                                      "35", "38", "41", "101", "102", "103", "104"};
    return names;
}

// The count limits which names are accepted: "101" stands at index 11, so a count of 11 gives -1
// and a count of 12 gives 11. Blanks around the text are ignored.
int BarSizeIndex(const QString& text, int count) {
    const int i = static_cast<int>(BarSizeNames().indexOf(text.trimmed()));
    return i >= 0 && i < count ? i : -1;
}

std::optional<int16_t> StrToHoop(const QString& legs, const QString& pitch) {
    const std::optional<int> n = CellInteger(legs), p = CellInteger(pitch);
    // A pitch of four digits would run into the legs.
    if (!n || !p || *p > 999) return std::nullopt;
    // Legs "1" with pitch "0" become 2 x 1000 + 100 = 2100, and "4" with "150" become 4150. The
    // product is formed in long long so that a large leg count cannot overflow before Coded checks
    // it; 33 legs already give more than 32767 and so no code.
    return Coded(static_cast<long long>(std::max(*n, 2)) * 1000 + (*p > 0 ? *p : 100));
}

// The hundreds are the first number and the remainder the second: 402 gives "4/2" and 400 gives
// "4".
QString BarNumText(int code) {
    QString text = QString::number(code / 100);
    if (code % 100 > 0) text += QLatin1Char('/') + QString::number(code % 100);
    return text;
}

// ---------------------------------------------------------------------------
// Grid state
// ---------------------------------------------------------------------------

TBarGridForm::TBarGridForm(int rowsPerSection, int colCount, QStringList headers)
    : RowsPerSection(rowsPerSection), ColCount(colCount), Headers(std::move(headers)) {}

// Only lays out empty rows, with -1 as their floor. LoadGrid discards them and builds its own
// rows, so the final row count comes from the sections found and not from DataNum.
void TBarGridForm::SetView() {
    Cells.assign(1, Headers);
    RowKai.assign(1, -1);
    const int rows = std::max(DataNum, 0) * RowsPerSection;
    for (int r = 0; r < rows; ++r) {
        Cells.emplace_back();
        for (int c = 0; c < ColCount; ++c) Cells.back() << QString();
        RowKai.push_back(-1);
    }
}

// A position outside the grid gives an empty text, so callers need no range test of their own.
QString TBarGridForm::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount) return {};
    return Cells[static_cast<std::size_t>(row)].value(col);
}

// The cell is reached by index without a further check, so a row given to AppendRow must have
// ColCount entries.
void TBarGridForm::SetCell(int row, int col, const QString& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount) return;
    Cells[static_cast<std::size_t>(row)][col] = text;
}

bool TBarGridForm::Editable(int row, int col) const {
    if (row < FixedRows || col < FixedCols || row >= RowCount() || col >= ColCount) return false;
    return Cell(row, col) != kDash;
}

bool TBarGridForm::ExtraKey(int, QChar) const {
    return false;
}

// A key that passes is counted at once, before the cell text changes. Typing a digit and deleting
// it again therefore still counts as a modification, and Ok will rewrite the floors.
bool TBarGridForm::KeyPress(int row, int col, QChar key) {
    if (!Editable(row, col)) return false;
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool passes = digit || key == QLatin1Char('\b') || ExtraKey(col, key);
    if (passes) ++ModifiedFlag;
    return passes;
}

// With three rows a section, rows 1 to 3 are section 0 without colour and rows 4 to 6 are section
// 1 with the band colour. The fixed cells are tested first and keep their own colour throughout.
kv::TColor TBarGridForm::CellColor(int row, int col) const {
    if (row < FixedRows || col < FixedCols) return kBarGridFixedColor;
    const int section = (row - FixedRows) / RowsPerSection;
    return section % 2 == 1 ? kBarGridBandColor : -1;
}

// Cells and RowKai must grow together, because FirstRowOf uses one row number for both.
void TBarGridForm::AppendRow(int floor, const QStringList& cells) {
    Cells.push_back(cells);
    RowKai.push_back(floor);
}

TIOResult TBarGridForm::LoadGrid() {
    ModifiedFlag = 0;
    Cells.assign(1, Headers);
    RowKai.assign(1, -1);
    const TIOResult walked = TIOResult::Of([this] {
        // The start is capped at kMaxFloor - 1 to keep the index inside KaiNum. A floor with a
        // zero entry there is skipped without being loaded.
        for (int k = std::min(TopFloor(), kMaxFloor - 1); k >= 0; --k) {
            if (KaiNum[static_cast<std::size_t>(k)] == 0) continue;
            // Replaces the shared floor tables, so Names and IsConcrete below answer for floor k.
            // It has to run before they are asked.
            LoadFloor(k, 1);
            for (const QString& entry : Names()) {
                const int row = kv::ListEntryRow(entry);
                if (!IsConcrete(row)) continue;
                AddSectionRows(k, kv::ListEntryName(entry), row);
            }
        }
    });
    // Runs even when the walk failed, since the tables may then hold some other floor. The failure
    // of the walk takes precedence in the result.
    const TIOResult back = ReloadCurrentFloor(CurKai);
    return walked.Ok() ? back : walked;
}

// Matches floor and section name, both of which stand in fixed columns or outside the cells and so
// cannot be altered by typing.
int TBarGridForm::FirstRowOf(int floor, const QString& name) const {
    // Only the first row of a section names it.
    for (int r = FixedRows; r < RowCount(); r += RowsPerSection)
        if (RowKai[static_cast<std::size_t>(r)] == floor && Cell(r, 1) == name) return r;
    return -1;
}

// Expects the tables of this floor to be loaded already. Floors outside the grid report no change,
// and a section without grid rows is passed over.
bool TBarGridForm::StoreFloor(int floor) {
    if (floor > TopFloor() || floor >= kMaxFloor || KaiNum[static_cast<std::size_t>(floor)] == 0)
        return false;
    bool changed = false;
    for (const QString& entry : Names()) {
        const int row = kv::ListEntryRow(entry);
        if (!IsConcrete(row)) continue;
        const int first = FirstRowOf(floor, kv::ListEntryName(entry));
        if (first < 0) continue;
        if (StoreSection(first, row)) changed = true;
    }
    return changed;
}

// ModifiedFlag is left as it is, so after a failure the next "完了" tries the rewrite again.
// OKBtnClick also relies on it being the same before and after this call.
int TBarGridForm::Ok() {
    if (ModifiedFlag == 0) return 2;
    // Every floor takes the grid, or (after a failure) none does.
    const TIOResult rewritten = RewriteAllFloors([this](int k) { return StoreFloor(k); },
                                                 [this](int k, int) {
                                                     if (Progress) Progress(ProgressAt(k));
                                                 });
    const TIOResult back = ReloadCurrentFloor(CurKai);
    if (!rewritten.Ok()) {
        kv::ShowIOWarning(rewritten);
        return 0;
    }
    // The floors are already rewritten at this point, so a failed reload is reported but the
    // result stays 1.
    if (!back.Ok()) kv::ShowIOWarning(back);
    return 1;
}

// ---------------------------------------------------------------------------
// String grid
// ---------------------------------------------------------------------------

namespace {

// Drops the keys the grid state refuses before the cell editor sees them.
class TKeyFilter : public QObject {
public:
    TKeyFilter(TBarGridForm& form, int row, int col, QObject* parent)
        : QObject(parent), FForm(form), FRow(row), FCol(col) {}

protected:
    // Returning true swallows the key and false lets it go on to the editor. Keys that end or
    // leave the edit are let through without being counted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        case Qt::Key_Backspace:
        case Qt::Key_Delete: // changes the cell as Backspace does: counted the same
            return !FForm.KeyPress(FRow, FCol, QLatin1Char('\b'));
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false; // cursor and modifier keys
        // One event can carry several characters; the first one refused drops the whole event.
        for (const QChar c : text)
            if (!FForm.KeyPress(FRow, FCol, c)) return true;
        return false;
    }

private:
    TBarGridForm& FForm;
    const int FRow, FCol;
};

class TBarGridDelegate : public QStyledItemDelegate {
public:
    TBarGridDelegate(TBarGridForm& form, QObject* parent) : QStyledItemDelegate(parent), FForm(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::NoContextMenu); // no paste around the key filter
        // Input methods can insert text without key presses, which the filter would not see.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The filter is a child of the editor and is deleted with it, so it serves this one cell
        // only.
        edit->installEventFilter(new TKeyFilter(FForm, index.row(), index.column(), edit));
        return edit;
    }

private:
    TBarGridForm& FForm;
};

} // namespace

TBarGrid::TBarGrid(TBarGridForm& form, QWidget* parent) : QTableWidget(parent), FForm(form) {
    setObjectName("StringGrid1");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setItemDelegate(new TBarGridDelegate(form, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // While Fill runs, the changes come from the form itself and must not be written back to
        // it.
        if (!FFilling) FForm.SetCell(item->row(), item->column(), item->text());
    });
}

void TBarGrid::Fill() {
    FFilling = true;
    clearContents();
    setRowCount(FForm.RowCount());
    setColumnCount(FForm.ColCount);
    for (int r = 0; r < FForm.RowCount(); ++r)
        for (int c = 0; c < FForm.ColCount; ++c) {
            auto* item = new QTableWidgetItem(FForm.Cell(r, c));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The "-" cells and the fixed cells get no edit flag, so no editor opens on them.
            if (FForm.Editable(r, c)) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (const kv::TColor color = FForm.CellColor(r, c); color >= 0)
                item->setBackground(kv::ToQColor(color));
            setItem(r, c, item);
        }
    FFilling = false;
}

// Committing sets the item text, which reaches the form through itemChanged and SetCell. Without
// this step the text still in the editor could be missing from what Ok writes.
void TBarGrid::CommitEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

TBarGridDlg::TBarGridDlg(TBarGridForm& form, const QString& caption, QWidget* parent)
    : QDialog(parent), DataNum(form.DataNum), CurKai(form.CurKai), ModifiedFlag(form.ModifiedFlag),
      KaiNum(form.KaiNum), FForm(form) {
    setWindowTitle(caption);
    StringGrid1 = new TBarGrid(form, this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    LabelMsg = new QLabel(QStringLiteral("各階の情報を更新中"), this);
    LabelMsg->setObjectName("LabelMsg");
    OKBtn = new QPushButton(QStringLiteral("完了"), this);
    OKBtn->setObjectName("OKBtn");
    // Keeps Enter in the dialog from pressing this button.
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelMsg);
    bottom->addWidget(ProgressBar1, 1);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(StringGrid1, 1);
    all->addLayout(bottom);
    // FormCreate: the progress is shown only while "完了" writes the floors.
    ProgressBar1->hide();
    LabelMsg->hide();
    resize(640, 480);
    connect(OKBtn, &QPushButton::clicked, this, &TBarGridDlg::OKBtnClick);
    // The same result 2 that Ok gives when nothing was typed, so a caller sees both as nothing
    // written.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    FForm.Progress = [this](int percent) {
        ProgressBar1->setValue(std::clamp(percent, 0, 100));
        // Lets the bar repaint during the rewrite, while clicks and keys are held back so that
        // "完了" cannot be started a second time inside it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// The widths come last because Fill creates the columns they apply to.
void TBarGridDlg::SetView() {
    FForm.SetView();
    StringGrid1->Fill();
    SetColumnWidths();
}

void TBarGridDlg::SetColumnWidths() {
    for (int c = 0; c < StringGrid1->columnCount(); ++c) StringGrid1->setColumnWidth(c, c == 2 ? 64 : 54);
}

// DataNum is not needed here, but CurKai and KaiNum must be set before the first show, as LoadGrid
// depends on them.
void TBarGridDlg::FormActivate() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TIOResult loaded = FForm.LoadGrid();
    StringGrid1->Fill();
    QApplication::restoreOverrideCursor();
    if (!loaded.Ok()) {
        kv::ShowIOWarning(loaded);
        // Closed once its modal loop runs: no grid of a floor that could not
        // be read is offered for "完了".
        QTimer::singleShot(0, this, [this] { done(2); });
    }
}

void TBarGridDlg::OKBtnClick() {
    StringGrid1->CommitEditor();
    if (FForm.ModifiedFlag > 0) {
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        LabelMsg->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const int result = FForm.Ok();
    // Tests the same unchanged flag as above, so the wait cursor is restored exactly when it was
    // set.
    if (FForm.ModifiedFlag > 0) {
        QApplication::restoreOverrideCursor();
        ProgressBar1->hide();
        LabelMsg->hide();
    }
    // Result 0 leaves the dialog open with the typed grid, so the user can try again or cancel.
    if (result != 0) done(result);
}

// A window can be shown more than once; loading again would overwrite what has been typed.
void TBarGridDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FActivated) return;
    FActivated = true;
    FormActivate();
}

} // namespace kv6
