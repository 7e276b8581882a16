/*
 * Builds the results window, loads the work files into FData and shows one direction at a time in
 * labels and three grids. The constructor runs BuildForm before FormCreate, because loading ends
 * by writing into the widgets. A direction click repeats the three Show methods on the tables in
 * memory and reads no file again. A failed start is kept in nFailed or FReadError; paintEvent
 * later schedules ReportStartFailure, which shows the error and closes the window.
 */
#include "companions/KV6EngMainForm.h"

#include "common/CommandGuard.h"
#include "common/DebugLog.h"
#include "companions/KV6EngPrint.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"
#include "platform/Version.h"

#include <QApplication>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kveng {

namespace {

// Headings of the three grids (the leading blanks are part of the texts).
const QStringList kDamageHeads = {QStringLiteral("    階"),  QStringLiteral("    Qfi"),
                                  QStringLiteral("    δfi"), QStringLiteral("    Wfi"),
                                  QStringLiteral("    δi"),  QStringLiteral("    γi")};
// Each heading stands over the cell that SafetyEnergyRow returns at the same position, and the
// eleven entries match the column count given to NewGrid.
const QStringList kEnergyHeads = {
    QStringLiteral("    階"),  QStringLiteral("    mi"),  QStringLiteral("    Ki"), QStringLiteral("    Qui"),
    QStringLiteral("    δui"), QStringLiteral("    αi"),  QStringLiteral("    Ai"), QStringLiteral("    si"),
    QStringLiteral("    pi"),  QStringLiteral("    pti"), QStringLiteral("    Esi")};
const QStringList kCheckHeads = {QStringLiteral("    階"),   QStringLiteral("    Esi"),
                                 QStringLiteral("    ηi"),   QStringLiteral("  種別 F"),
                                 QStringLiteral("  種別 B"), QStringLiteral("    βbi"),
                                 QStringLiteral("    η"),    QStringLiteral("    判定")};

// The grids' cells go through DrawGridCell on a canvas over the view's painter.
class TGridCellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class's paint is not called, so the cell's look comes from DrawGridCell alone.
    // Headings are ordinary items in row 0, which is why that row is passed as fixed.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        {
            // The inner block ends the canvas's life before restore(), so the painter goes back to
            // its saved state after the canvas is done with it.
            kv::TPainterCanvas canvas(painter);
            canvas.Font.Name = QStringLiteral("ＭＳ ゴシック");
            // QFontInfo gives a size in pixels even for a font set in points, where
            // QFont::pixelSize() would return -1.
            canvas.Font.Height = -QFontInfo(option.font).pixelSize();
            DrawGridCell(canvas, option.rect, index.data().toString(), index.row(), index.row() == 0);
        }
        painter->restore();
    }
};

// Qt's own headers are hidden because row 0 carries the headings. The two rows are provisional;
// FormCreate sets the real number once the floors are known.
QTableWidget* NewGrid(int columns, QWidget* parent) {
    auto* grid = new QTableWidget(2, columns, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    // The view does not take ownership of a delegate, so the grid is also made its parent and
    // deletes it.
    grid->setItemDelegate(new TGridCellPainter(grid));
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultSectionSize(columns > 8 ? 50 : 64);
    return grid;
}

// An existing item is reused, so a change of direction replaces just its text. A new item passes
// into the ownership of the grid.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
        return;
    }
    grid->setItem(row, column, new QTableWidgetItem(text));
}

void SetRow(QTableWidget* grid, int row, const QStringList& texts) {
    for (int c = 0; c < texts.size() && c < grid->columnCount(); ++c) SetCell(grid, row, c, texts[c]);
}

// A caption and its value label in a row of the page's grid layout.
QLabel* AddValue(QGridLayout* layout, int row, const QString& caption, QWidget* parent) {
    auto* value = new QLabel(parent);
    layout->addWidget(new QLabel(caption, parent), row, 0);
    layout->addWidget(value, row, 1);
    return value;
}

// The developer's window of debug lines (started without an argument).
QWidget* NewDebugWindow(QWidget* owner) {
    auto* window = new QPlainTextEdit(owner);
    // The window flag makes this a separate window although it has a parent; the parent still
    // deletes it.
    window->setWindowFlag(Qt::Window);
    window->setWindowTitle(QStringLiteral("Debug"));
    window->setReadOnly(true);
    // Closing the results window ends the program even while this one is open.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->resize(400, 300);
    // The sink holds a plain pointer to the window, so it has to be removed before the window
    // goes, which ~TMainForm does.
    kv::SetDebugSink([window](const QString& line) { window->appendPlainText(line); });
    return window;
}

} // namespace

void DrawGridCell(kv::TCanvas& canvas, const QRect& cell, const QString& text, int row, bool fixed) {
    canvas.Brush.Style = kv::bsSolid;
    canvas.Font.Color = kv::clBlack;
    if (fixed) {
        canvas.Brush.Color = kv::clBtnFace;
        canvas.FillRect(cell);
        canvas.Brush.Style = kv::bsClear;
        canvas.TextOut(cell.left() + 2, cell.top() + 2, text);
        return;
    }
    // Data rows start at 1, so the topmost floor gets the odd colour and the next one white.
    canvas.Brush.Color = row % 2 == 1 ? kOddRowColor : kv::clWhite;
    canvas.FillRect(cell);
    canvas.Brush.Style = kv::bsClear;
    // QRect::right() is left + width - 1, hence the + 1. A cell at 100 with width 64 ends at 164,
    // and a text 30 wide starts at 134.
    canvas.TextOut(cell.right() + 1 - canvas.TextWidth(text), cell.top() + 2, text);
}

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : QWidget(parent) {
    BuildForm();
    FormCreate(arguments);
}

// This body runs before QWidget's destructor deletes the child windows, so the debug window still
// exists when its sink is removed.
TMainForm::~TMainForm() {
    if (FDebugWindow) kv::SetDebugSink({});
}

void TMainForm::BuildForm() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("エネルギー法による検証"));
    setFixedSize(700, 600);

    // Tool panel.
    auto* toolPanel = new QWidget(this);
    PrintBtn = new QToolButton(toolPanel);
    PrintBtn->setText(QStringLiteral("印刷"));
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    CloseBtn = new QToolButton(toolPanel);
    CloseBtn->setText(QStringLiteral("閉じる"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    LabelVersion = new QLabel(toolPanel);
    LabelVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* toolLayout = new QHBoxLayout(toolPanel);
    toolLayout->setContentsMargins(4, 2, 4, 2);
    toolLayout->addWidget(PrintBtn);
    toolLayout->addWidget(CloseBtn);
    toolLayout->addStretch();
    toolLayout->addWidget(LabelVersion);
    connect(PrintBtn, &QToolButton::clicked, this, kv::Guarded("PrintBtnClick", [this] { PrintBtnClick(); }));
    connect(CloseBtn, &QToolButton::clicked, this, kv::Guarded("CloseBtnClick", [this] { CloseBtnClick(); }));

    // Direction switch.
    auto* dirPanel = new QGroupBox(QStringLiteral("表示する方向"), this);
    RadXY0 = new QRadioButton(QStringLiteral("X方向"), dirPanel);
    RadXY1 = new QRadioButton(QStringLiteral("Y方向"), dirPanel);
    RadXY0->setObjectName(QStringLiteral("RadXY0"));
    RadXY1->setObjectName(QStringLiteral("RadXY1"));
    // Direction() needs a checked button before the first fill. The handlers are connected to
    // clicked, which setChecked does not emit, so nothing is drawn from here while the tables are
    // still empty.
    RadXY0->setChecked(true);
    auto* dirLayout = new QVBoxLayout(dirPanel);
    dirLayout->addWidget(RadXY0);
    dirLayout->addWidget(RadXY1);
    dirLayout->addStretch();
    // One handler serves both buttons, since Direction() reads the new state from RadXY0 itself.
    for (QRadioButton* b : {RadXY0, RadXY1})
        connect(b, &QRadioButton::clicked, this, kv::Guarded("RadXY0Click", [this] { RadXY0Click(); }));

    // Result pages.
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));

    auto* page1 = new QWidget(PageControl2);
    auto* values1 = new QGridLayout;
    // Caption i belongs to LabelD[i] as ShowDamageLimit fills it. The second is blank because its
    // label continues the statement in the first with the governing member.
    const QStringList captions1 = {QStringLiteral("損傷限界状態 :"),
                                   QString(),
                                   QStringLiteral("固有周期 Td(s) :"),
                                   QStringLiteral("速度換算値 Vd(m/s) :"),
                                   QStringLiteral("建物の総質量(t) :"),
                                   QStringLiteral("作用するエネルギー Ed(kN･m) :"),
                                   QStringLiteral("建物が吸収できるエネルギー We(kN･m) :")};
    for (int i = 0; i < 7; ++i) {
        LabelD[static_cast<std::size_t>(i)] = AddValue(values1, i, captions1[i], page1);
        LabelD[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LabelD%1").arg(i + 1));
        // The damage state and governing member are whole sentences, and the window's width is
        // fixed, so they have to wrap.
        LabelD[static_cast<std::size_t>(i)]->setWordWrap(true);
    }
    StringGrid1 = NewGrid(6, page1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    auto* layout1 = new QVBoxLayout(page1);
    layout1->addLayout(values1);
    layout1->addWidget(StringGrid1, 1);
    // The grids' heads carry no units: the notes under them say them, as the
    // unit row of the printed table does.
    auto* notes1 = new QLabel(QStringLiteral("Qfi : 損傷限界耐力(kN). δfi : 損傷限界時の層間変位(mm). "
                                             "Wfi : エネルギー吸収量(kN･m).\n"
                                             "δi : Ed が作用した時の層間変位(mm). γi : Ed が作用した時の層間変形角"),
                              page1);
    notes1->setObjectName(QStringLiteral("LabelNotes1"));
    layout1->addWidget(notes1);
    PageControl2->addTab(page1, QStringLiteral("損傷限界時の検証"));

    auto* page2 = new QWidget(PageControl2);
    auto* values2 = new QGridLayout;
    const QStringList captions2 = {QStringLiteral("固有周期 Ts(s) :"),
                                   QStringLiteral("速度換算値 Vs(m/s) :"),
                                   QStringLiteral("建物の総質量(t) :"),
                                   QStringLiteral("作用するエネルギー(kN･m) :"),
                                   QStringLiteral("塑性ひずみエネルギー Es(kN･m) :"),
                                   QStringLiteral("損傷集中係数 :")};
    // The labels are stored from 0 but named from 1: LabelS[0] is the object LabelS1.
    for (int i = 0; i < 6; ++i) {
        LabelS[static_cast<std::size_t>(i)] = AddValue(values2, i, captions2[i], page2);
        LabelS[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LabelS%1").arg(i + 1));
    }
    StringGrid2 = NewGrid(11, page2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    auto* layout2 = new QVBoxLayout(page2);
    layout2->addLayout(values2);
    layout2->addWidget(StringGrid2, 1);
    auto* notes2 = new QLabel(QStringLiteral("mi : 質量(t). Ki : 初期剛性(kN/mm). Qui : 保有水平耐力(kN). "
                                             "δui : 降伏変位(mm).\n"
                                             "Esi : 必要エネルギー吸収量(kN･m)"),
                              page2);
    notes2->setObjectName(QStringLiteral("LabelNotes2"));
    layout2->addWidget(notes2);
    PageControl2->addTab(page2, QStringLiteral("安全限界時のエネルギー"));

    auto* page3 = new QWidget(PageControl2);
    StringGrid3 = NewGrid(8, page3);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    auto* layout3 = new QVBoxLayout(page3);
    layout3->addWidget(StringGrid3, 1);
    layout3->addWidget(new QLabel(QStringLiteral("ηi : 必要累積塑性変形倍率. βbi : ブレース率.\n"
                                                 "η : 保有累積塑性変形倍率( >ηi を可とする )"),
                                  page3));
    PageControl2->addTab(page3, QStringLiteral("安全限界時の検証"));

    // Message page below the splitter.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo1 = new QPlainTextEdit(PageControl1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    PageControl1->addTab(Memo1, QStringLiteral("メッセージ"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(PageControl2);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(dirPanel);
    body->addWidget(splitter, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolPanel);
    layout->addLayout(body, 1);

    // At this point FData and FSettings still hold their initial values; FormCreate fills them
    // afterwards.
    FPrintDlg = new TThePrintDlg(FData, FSettings, this);
}

// The debug window comes first, so that lines logged while loading can reach it. The settings come
// before CheckStart, which needs their work base to form the file names.
void TMainForm::FormCreate(const QStringList& arguments) {
    FDebugMode = arguments.isEmpty();
    if (FDebugMode) FDebugWindow = NewDebugWindow(this);
    FSettings = LoadSettings();

    nFailed = CheckStart(FSettings.strWorkBase, arguments);
    // The return leaves the tables at their initial values and the code in nFailed, for
    // ReportStartFailure to show.
    if (nFailed != 0) return;
    try {
        ReadEngModelFile(WorkFileName(FSettings.strWorkBase, kEngModelFile), FData);
        ReadEngResultFile(WorkFileName(FSettings.strWorkBase, kEngResultFile), FData);
    } catch (const kv::EInOutError& e) {
        // Nothing half read is shown.
        FData = TEngData{};
        // The error is stored and not shown here, because the constructor is still running and the
        // window is not yet on the screen.
        FReadError = kv::TIOResult::From(e);
        return;
    }

    Memo1->clear();
    for (const QString& line : WarningLines(FData)) Memo1->appendPlainText(line);

    PageControl2->setCurrentIndex(0);
    // One row for each floor plus the heading row: floors 1 to 3 give 3 - 1 + 2 = 4. With no
    // floors the sum can fall below 1, and the max() in the loop keeps the heading row.
    const int rows = FData.EngKaiEnd - FData.EngKaiStart + 2;
    const std::array<std::pair<QTableWidget*, const QStringList*>, 3> grids = {
        {{StringGrid1, &kDamageHeads}, {StringGrid2, &kEnergyHeads}, {StringGrid3, &kCheckHeads}}};
    // Headings are written once, since FillRows starts at row 1 and leaves them alone on a change
    // of direction.
    for (const auto& [grid, heads] : grids) {
        grid->setRowCount(std::max(rows, 1));
        SetRow(grid, 0, *heads);
    }
    // The Show methods come after the row counts are set, because FillRows stops at the grid's
    // last row.
    ShowDamageLimit();
    ShowSafetyLimit();
    ShowSafetyCheck();

    QString version;
    kv::GetExeVersion(version);
    LabelVersion->setText(QStringLiteral("Version ") + version);
}

// The result is used directly as the direction index of EngSum and EngKai.
int TMainForm::Direction() const {
    return RadXY0->isChecked() ? 0 : 1;
}

// Floors() lists the top floor first, so floors 3, 2, 1 land in rows 1, 2, 3. The direction is
// read once and handed to the callback, and the row count bounds the loop.
void TMainForm::FillRows(QTableWidget* grid, const std::function<QStringList(int floor, int d)>& row) {
    const int d = Direction();
    int r = 1;
    for (const int k : FData.Floors()) {
        if (r >= grid->rowCount()) break;
        SetRow(grid, r++, row(k, d));
    }
}

void TMainForm::ShowDamageLimit() {
    for (QLabel* label : LabelD) label->clear();
    const int d = Direction();
    const auto& v = FData.EngSum[d];
    LabelD[0]->setText(DamageStateText(FData, d));
    LabelD[1]->setText(GoverningMemberText(FData, d));
    LabelD[2]->setText(Trimmed("%6.3f", v[1]));
    LabelD[3]->setText(VelocityText(v[3], v[6]));
    LabelD[4]->setText(QString::number(kv::Round(v[0])));
    LabelD[5]->setText(Trimmed("%10.1f", v[4]));
    // The sign comes from the unrounded values: We of 1250.04 against Ed of 1250.01 shows 1250.0
    // on both lines, yet adds "> Ed".
    LabelD[6]->setText(Trimmed("%10.1f", v[5]) + WeCompareText(v[5], v[4]));
    FillRows(StringGrid1, [this](int k, int dir) { return DamageLimitRow(FData, k, dir); });
}

void TMainForm::ShowSafetyLimit() {
    for (QLabel* label : LabelS) label->clear();
    const int d = Direction();
    const auto& v = FData.EngSum[d];
    // The factor goes through FormatFloat and not Trimmed, so the padding blank stays after the
    // equals sign: 0.812 and 1.4 give "0.812 ( = 1.40・Td )".
    LabelS[0]->setText(Trimmed("%6.3f", v[8]) + QStringLiteral(" ( =") + kv::FormatFloat("%5.2f", v[7]) +
                       QStringLiteral("・Td )"));
    LabelS[1]->setText(VelocityText(v[9], v[11]));
    LabelS[2]->setText(QString::number(kv::Round(v[0])));
    LabelS[3]->setText(Trimmed("%10.1f", v[10]));
    LabelS[4]->setText(Trimmed("%10.1f", v[12]));
    LabelS[5]->setText(ConcentrationText(FData, d));
    FillRows(StringGrid2, [this](int k, int dir) { return SafetyEnergyRow(FData, k, dir); });
}

void TMainForm::ShowSafetyCheck() {
    FillRows(StringGrid3, [this](int k, int dir) { return SafetyCheckRow(FData, k, dir); });
}

// After a failed start FData holds no results, and filling the labels would present its zeros as
// figures.
void TMainForm::RadXY0Click() {
    if (nFailed != 0 || !FReadError.Ok()) return;
    ShowDamageLimit();
    ShowSafetyLimit();
    ShowSafetyCheck();
}

void TMainForm::PrintBtnClick() {
    FPrintDlg->exec();
}

void TMainForm::CloseBtnClick() {
    close();
}

// FReported is set before the box opens, because the box runs its own event loop in which repaints
// and calls already queued can arrive; those find the flag set and return false. A start code
// takes precedence over a read error. The window closes once the box is dismissed.
bool TMainForm::ReportStartFailure() {
    if (FReported || (nFailed == 0 && FReadError.Ok())) return false;
    FReported = true;
    if (nFailed != 0)
        kv::ShowError(QStringLiteral("ファイルが見つかりません (") + QString::number(nFailed) +
                      QStringLiteral(")"));
    else
        kv::ShowIOError(FReadError, QStringLiteral("FormCreate"));
    close();
    return true;
}

// The zero timer fires when control is back in the event loop, and is dropped if the form is
// destroyed first. Several paints may queue several calls, of which ReportStartFailure lets one
// through.
void TMainForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The box is shown after the paint, not inside it.
    if (!FReported && (nFailed != 0 || !FReadError.Ok()))
        QTimer::singleShot(0, this, kv::Guarded("ReportStartFailure", [this] { ReportStartFailure(); }));
}

} // namespace kveng
