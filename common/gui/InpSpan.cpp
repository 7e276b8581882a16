/*
 * Runs a wizard that asks for the axes and spans in X, then in Y, then for the first floor and for
 * lists to import. The TInpSpanPages part holds the texts and decides whether a step is allowed;
 * the dialog copies the widgets into it with ReadControls, lets it take the step and shows the
 * result with ShowStage. One table serves both directions, so it must be read before the stage
 * changes and refilled afterwards. A helper dialog can fill in axis names and spans, and hooks
 * such as SharedSpanDef, ExecSpanDef and ChooseImportFile can replace the built-in dialogs.
 */
#include "common/gui/InpSpan.h"

#include "common/gui/AxisForms.h"
#include "common/gui/InpSpanDef.h"
#include "platform/Canvas.h"
#include "platform/PainterCanvas.h"

#include <algorithm>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Side of the guide picture in pixels. The coordinates in DrawSpanGuide are plain numbers laid out
// for this size, so they have to change with it.
constexpr int kGuideSize = 120;
constexpr int kGridRows = kSpanAxisCount + 1; // the fixed row and axes 0..50
// Fixed cells of the grid, $80FFFF.
const QColor kFixedColour(0xFF, 0xFF, 0x80);

// The paint box of the guide picture.
class TGuideBox : public QWidget {
public:
    // The direction is kept by reference, so each repaint draws the current value and a change
    // needs no more than update(). The variable must outlive the box.
    TGuideBox(const int32_t& xorY, QWidget* parent) : QWidget(parent), FXorY(xorY) {
        setFixedSize(kGuideSize, kGuideSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        kv::TPainterCanvas canvas(&painter);
        DrawSpanGuide(canvas, FXorY);
    }

private:
    const int32_t& FXorY;
};

// An arrowhead at (x, y) pointing along (dx, dy), one of the axis directions.
void Arrowhead(kv::TCanvas& c, int x, int y, int dx, int dy) {
    // The base of the head lies 6 pixels behind the tip, and its two ends 3 pixels to either side.
    // Swapping dx and dy gives the sideways offset, which holds for axis directions. For the tip
    // (90, 100) and direction (1, 0) the base is (84, 100) and the strokes end at (84, 103) and
    // (84, 97).
    const int bx = x - 6 * dx;
    const int by = y - 6 * dy;
    c.MoveTo(x, y);
    c.LineTo(bx + 3 * dy, by + 3 * dx);
    c.MoveTo(x, y);
    c.LineTo(bx - 3 * dy, by - 3 * dx);
}

QTableWidgetItem* FixedCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone means the cell can be neither selected nor edited. The table takes ownership
    // of the item in setItem.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(kFixedColour);
    return item;
}

} // namespace

void DrawSpanGuide(kv::TCanvas& c, int xorY) {
    // Pen and brush start from their defaults, so nothing set by earlier drawing on this canvas
    // carries over.
    c.Pen = kv::TPen{};
    c.Brush = kv::TBrush{};
    c.Pen.Color = kv::clBlack;
    c.Brush.Color = kv::clWhite;
    c.Brush.Style = kv::bsSolid;
    c.Rectangle(0, 0, kGuideSize, kGuideSize);
    // The two grid lines of each direction.
    c.Pen.Color = kv::clGray;
    c.Pen.Style = kv::psDot;
    // Each value gives one vertical and one horizontal line, so the axes cross at 30 and 90 both
    // ways.
    for (int v : {30, 90}) {
        c.MoveTo(v, 10);
        c.LineTo(v, 110);
        c.MoveTo(10, v);
        c.LineTo(110, v);
    }
    // The span to enter, with the axis numbers at its ends.
    c.Pen.Style = kv::psSolid;
    c.Pen.Color = kv::clBlue;
    c.Brush.Style = kv::bsClear;
    c.Font.Color = kv::clBlue;
    c.Font.Height = -10;
    // The dimension line runs from 30 to 90, just like the grid lines, and sits below them for X
    // and to their left for Y.
    if (xorY == 0) {
        c.MoveTo(30, 100);
        c.LineTo(90, 100);
        Arrowhead(c, 30, 100, -1, 0);
        Arrowhead(c, 90, 100, 1, 0);
        // Half the text width is taken off so that the number is centred under its axis.
        c.TextOut(30 - c.TextWidth(QStringLiteral("1")) / 2, 105, QStringLiteral("1"));
        c.TextOut(90 - c.TextWidth(QStringLiteral("2")) / 2, 105, QStringLiteral("2"));
    } else {
        c.MoveTo(20, 90);
        c.LineTo(20, 30);
        Arrowhead(c, 20, 90, 0, 1);
        Arrowhead(c, 20, 30, 0, -1);
        const int h = c.TextHeight(QStringLiteral("1"));
        // Y on the canvas grows downwards, so axis 1, the lower one, is drawn at 90 and axis 2 at
        // 30. This matches the bottom-to-top order in which the spans are entered.
        c.TextOut(8, 90 - h / 2, QStringLiteral("1"));
        c.TextOut(8, 30 - h / 2, QStringLiteral("2"));
    }
}

TInpSpanDlg::TInpSpanDlg(QWidget* parent, QString importFilter)
    : QDialog(parent), FImportFilter(std::move(importFilter)) {
    setObjectName("InpSpanDlg");
    setWindowTitle(QStringLiteral("建物の新規作成"));
    LabelTitle = new QLabel(this);
    LabelTitle->setObjectName("LabelTitle");
    QFont titleFont = LabelTitle->font();
    titleFont.setBold(true);
    LabelTitle->setFont(titleFont);

    // Page of the axes and spans of one direction.
    auto* panelAxis = new QWidget(this);
    StringGrid1 = new QTableWidget(kGridRows, 3, panelAxis);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 70);
    StringGrid1->setColumnWidth(2, 85);
    StringGrid1->setItem(0, 0, FixedCell(QStringLiteral("順番")));
    StringGrid1->setItem(0, 1, FixedCell(QStringLiteral("  軸名称")));
    StringGrid1->setItem(0, 2, FixedCell(QStringLiteral(" スパン長 mm")));
    // The heading row is never cut: a column is as wide as its heading at
    // the least (the widths above hold for the narrow fonts they were set
    // for).
    for (int c = 0; c < 3; ++c) {
        // The extra 12 pixels leave room for the cell margins around the heading text.
        const int text = StringGrid1->fontMetrics().horizontalAdvance(StringGrid1->item(0, c)->text()) + 12;
        StringGrid1->setColumnWidth(c, std::max(StringGrid1->columnWidth(c), text));
    }
    for (int r = 1; r < kGridRows; ++r) {
        // Single-digit numbers get one more space, which roughly lines them up with the two-digit
        // ones.
        const QString pad = r < 10 ? QStringLiteral("  ") : QStringLiteral(" ");
        StringGrid1->setItem(r, 0, FixedCell(pad + QString::number(r)));
        StringGrid1->setItem(r, 1, new QTableWidgetItem);
        // The last axis has no span after it.
        auto* span = new QTableWidgetItem;
        // The cell stays in place but cannot be edited, so GridFromPages can write to every row
        // without testing for a missing item.
        if (r == kGridRows - 1) span->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(r, 2, span);
    }
    // Wide enough for all three columns and the scroll bar: no column is cut.
    StringGrid1->setFixedWidth(StringGrid1->columnWidth(0) + StringGrid1->columnWidth(1) +
                               StringGrid1->columnWidth(2) + StringGrid1->frameWidth() * 2 +
                               StringGrid1->verticalScrollBar()->sizeHint().width() + 2);
    LabelGuide = new QLabel(panelAxis);
    LabelGuide->setObjectName("LabelGuide");
    PaintBox1 = new TGuideBox(XorY, panelAxis);
    PaintBox1->setObjectName("PaintBox1");
    // The anchor is what makes the label emit linkActivated when clicked; plain text would give no
    // signal.
    LabelInpDef = new QLabel(QStringLiteral("<a href=\"#\">軸名称を自動作成する</a>"), panelAxis);
    LabelInpDef->setObjectName("LabelInpDef");
    QWidget* names = SpecialAxisNamesNote(panelAxis);
    auto* side = new QVBoxLayout;
    side->addWidget(LabelGuide);
    side->addWidget(PaintBox1);
    side->addSpacing(10);
    side->addWidget(LabelInpDef);
    side->addSpacing(10);
    side->addWidget(names);
    side->addStretch();
    auto* axisLayout = new QHBoxLayout(panelAxis);
    axisLayout->addWidget(StringGrid1);
    axisLayout->addLayout(side);

    // Page of the first floor.
    auto* panelFloor = new QWidget(this);
    EditKaiName = new QLineEdit(panelFloor);
    EditKaiName->setObjectName("EditKaiName");
    EditKaiName->setMaxLength(20);
    EditKaiDaka = new QLineEdit(panelFloor);
    EditKaiDaka->setObjectName("EditKaiDaka");
    auto* floorGrid = new QGridLayout;
    floorGrid->addWidget(new QLabel(QStringLiteral("最初の階の名称"), panelFloor), 0, 0);
    floorGrid->addWidget(EditKaiName, 0, 1);
    floorGrid->addWidget(new QLabel(QStringLiteral("最初の階の階高"), panelFloor), 1, 0);
    floorGrid->addWidget(EditKaiDaka, 1, 1);
    floorGrid->addWidget(new QLabel(QStringLiteral("mm"), panelFloor), 1, 2);
    auto* floorLayout = new QVBoxLayout(panelFloor);
    floorLayout->addLayout(floorGrid);
    floorLayout->addWidget(new QLabel(QStringLiteral("階高は後から入力することもできます"), panelFloor));
    floorLayout->addStretch();

    // Page of the import.
    auto* panelImport = new QWidget(this);
    RadImport0 = new QRadioButton(QStringLiteral("インポートしない"), panelImport);
    RadImport0->setObjectName("RadImport0");
    RadImport1 = new QRadioButton(QStringLiteral("床荷重リスト"), panelImport);
    RadImport1->setObjectName("RadImport1");
    RadImport2 = new QRadioButton(QStringLiteral("小梁リスト"), panelImport);
    RadImport2->setObjectName("RadImport2");
    RadImport3 = new QRadioButton(QStringLiteral("床荷重リストと小梁リスト"), panelImport);
    RadImport3->setObjectName("RadImport3");
    auto* group = new QButtonGroup(panelImport);
    // The group makes the four choices exclusive, which ReadControls relies on when it tests them
    // one after the other.
    for (QRadioButton* r : {RadImport0, RadImport1, RadImport2, RadImport3}) group->addButton(r);
    EditImpFile1 = new QLineEdit(panelImport);
    EditImpFile1->setObjectName("EditImpFile1");
    BtnFile1 = new QPushButton(QStringLiteral("参照"), panelImport);
    BtnFile1->setObjectName("BtnFile1");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EditImpFile1);
    fileRow->addWidget(BtnFile1);
    auto* importLayout = new QVBoxLayout(panelImport);
    importLayout->addWidget(
        new QLabel(QStringLiteral("他の建物データからインポートするリスト"), panelImport));
    for (QRadioButton* r : {RadImport0, RadImport1, RadImport2, RadImport3}) importLayout->addWidget(r);
    importLayout->addSpacing(10);
    importLayout->addWidget(new QLabel(QStringLiteral("インポートするファイル"), panelImport));
    importLayout->addLayout(fileRow);
    importLayout->addStretch();

    // The three panels lie on the same place.
    Pages = new QStackedWidget(this);
    // The order fixes the page numbers used in ShowStage: 0 for the axes of both directions, 1 for
    // the floor and 2 for the import.
    Pages->addWidget(panelAxis);
    Pages->addWidget(panelFloor);
    Pages->addWidget(panelImport);

    BtnBefore = new QPushButton(QStringLiteral("<< 前へ"), this);
    BtnBefore->setObjectName("BtnBefore");
    BtnNext = new QPushButton(QStringLiteral("次へ >>"), this);
    BtnNext->setObjectName("BtnNext");
    BtnNext->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnBefore);
    buttons->addWidget(BtnNext);
    buttons->addSpacing(10);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(LabelTitle);
    all->addWidget(Pages, 1);
    all->addLayout(buttons);

    connect(BtnNext, &QPushButton::clicked, this, &TInpSpanDlg::BtnNextClick);
    connect(BtnBefore, &QPushButton::clicked, this, &TInpSpanDlg::BtnBeforeClick);
    // Cancelling ends with QDialog's 0, while a finished wizard ends with 1.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(LabelInpDef, &QLabel::linkActivated, this, [this] { LabelInpDefClick(); });
    connect(BtnFile1, &QPushButton::clicked, this, &TInpSpanDlg::BtnFile1Click);
    // One change of choice fires this twice, for the button going off and the one going on.
    // SetImportControls just looks at RadImport0, so the second call settles the state.
    for (QRadioButton* r : {RadImport0, RadImport1, RadImport2, RadImport3})
        connect(r, &QRadioButton::toggled, this, [this] { SetImportControls(); });

    // Checked after the connections are made, so the signal also disables the file edit and its
    // button at the start.
    RadImport0->setChecked(true);
    XorY = 0;
    nStage = kStageX;
    // The size hint of the stack covers its largest page, so the window need not grow between
    // stages. A tenth is added to the width: 500 becomes 550.
    const int panelWidth = Pages->sizeHint().width();
    resize(panelWidth * 11 / 10, sizeHint().height());
    ShowStage();
}

void TInpSpanDlg::InitialData() {
    // The base part is reset first, because ShowStage at the end displays the stage and texts that
    // it holds.
    TInpSpanPages::InitialData();
    EditKaiName->clear();
    EditKaiDaka->clear();
    EditImpFile1->clear();
    RadImport0->setChecked(true);
    ShowStage();
}

void TInpSpanDlg::GridFromPages() {
    for (int i = 0; i < kSpanAxisCount; ++i) {
        StringGrid1->item(i + 1, 1)->setText(GridName[i]);
        // Spans are numbered from 1 and stand beside the axis they start from: table row 1 shows
        // GridName[0] and GridSpan[1]. The last axis has no span, so its cell is emptied.
        StringGrid1->item(i + 1, 2)->setText(i + 1 < kSpanAxisCount ? GridSpan[i + 1] : QString());
    }
}

void TInpSpanDlg::ReadControls() {
    // The table is read at the two axis stages alone; later it is hidden and does not belong to
    // the current step. The remaining controls belong to one page each and can be read at any
    // stage.
    if (nStage == kStageX || nStage == kStageY) {
        for (int i = 0; i < kSpanAxisCount; ++i) {
            GridName[i] = StringGrid1->item(i + 1, 1)->text();
            if (i + 1 < kSpanAxisCount) GridSpan[i + 1] = StringGrid1->item(i + 1, 2)->text();
        }
    }
    KaiNameText = EditKaiName->text();
    KaiDakaText = EditKaiDaka->text();
    ImpFileText = EditImpFile1->text();
    // With no button checked the choice falls back to 0, the same as no import.
    ImportChoice = RadImport1->isChecked()   ? 1
                   : RadImport2->isChecked() ? 2
                   : RadImport3->isChecked() ? 3
                                             : 0;
}

void TInpSpanDlg::SetImportControls() {
    const bool on = !RadImport0->isChecked();
    EditImpFile1->setEnabled(on);
    BtnFile1->setEnabled(on);
}

void TInpSpanDlg::ShowStage() {
    // Stages are compared as numbers, with X as the first, so there is nothing to go back to from
    // there.
    BtnBefore->setEnabled(nStage > kStageX);
    BtnNext->setText(nStage == kStageImport ? QStringLiteral("完了") : QStringLiteral("次へ >>"));
    switch (nStage) {
    case kStageX:
    case kStageY:
        Pages->setCurrentIndex(0);
        // Works because the two axis stages carry the same numbers as the directions, X being 0.
        // XorY has to be set before the texts, the picture and the table are brought up to date
        // below.
        XorY = nStage;
        LabelGuide->setText(XorY == 0 ? QStringLiteral("左の軸から順次右へ入力")
                                      : QStringLiteral("下の軸から順次上へ入力"));
        PaintBox1->update();
        SetGrid();
        // Replaces the whole table content, so anything typed must have been taken over by
        // ReadControls before ShowStage is called.
        GridFromPages();
        LabelTitle->setText(XorY == 0 ? QStringLiteral("X方向スパン長の入力")
                                      : QStringLiteral("Y方向スパン長の入力"));
        break;
    case kStageFloor:
        Pages->setCurrentIndex(1);
        LabelTitle->setText(QStringLiteral("階名称の入力"));
        break;
    // Covers the import stage, the last one, where the next button reads as finish.
    default:
        Pages->setCurrentIndex(2);
        SetImportControls();
        LabelTitle->setText(QStringLiteral("データのインポート"));
        break;
    }
}

void TInpSpanDlg::BtnNextClick() {
    // The base part works on the stored texts and not on the widgets, so they are copied first.
    ReadControls();
    // The qualified name picks the base method; without it this method would call itself.
    switch (TInpSpanPages::BtnNextClick()) {
    case TSpanStep::Finished:
        done(1);
        break;
    case TSpanStep::Moved:
        ShowStage();
        break;
    // The step was not taken, so the page is not redrawn and the user's input stays as typed.
    case TSpanStep::Stay:
        break;
    }
}

void TInpSpanDlg::BtnBeforeClick() {
    // Going back keeps what was typed on the current page; without this call ShowStage could
    // refill the shared table over it.
    ReadControls();
    TInpSpanPages::BtnBeforeClick();
    ShowStage();
}

void TInpSpanDlg::LabelInpDefClick() {
    if (nStage != kStageX && nStage != kStageY) return;
    // The form made at start-up; a wizard opened without it uses its own.
    TInpSpanDefDlg* def = SharedSpanDef ? SharedSpanDef() : nullptr;
    if (!def) {
        // Made once and kept, so the styles remembered in it last as long as the wizard. As a
        // child of this dialog it is deleted with it.
        if (!OwnSpanDef) OwnSpanDef = new TInpSpanDefDlg(this);
        def = OwnSpanDef;
    }
    def->XorY = XorY;
    // Each direction keeps its own style: preset on its first use, then the
    // one last chosen for it (the box itself is shared by both).
    int32_t& style = XorY == 0 ? def->DefX : def->DefY;
    // A negative style means that none has been chosen yet for this direction. style refers to the
    // helper's own field, so the preset is remembered there even if the user cancels.
    if (style < 0) style = XorY == 0 ? kNameX1 : kNameY1;
    def->CboNameDef->setCurrentIndex(style);
    def->EditSpanNum->clear();
    def->EditSpanLen->clear();
    def->FormActivate();
    def->move(pos() + QPoint(50, 50));
    // ExecSpanDef, when set, stands in for the modal loop and must return 1 for a confirmed entry.
    const int result = ExecSpanDef ? ExecSpanDef(*def) : def->exec();
    if (result != 1) return;
    // Saved for this direction after a confirmed entry, so the other direction's style is
    // untouched.
    style = def->CboNameDef->currentIndex();
    FillAxes(style, def->m_SpanNum, def->SpanLen);
    // The table must follow the stored names and spans at once, since the next ReadControls copies
    // the table back over them.
    GridFromPages();
}

void TInpSpanDlg::BtnFile1Click() {
    // The hook, when set, replaces the file dialog. The dialog itself starts from the path already
    // in the edit, and ";;" separates the caller's filter from the one for all files.
    const QString path =
        ChooseImportFile
            ? ChooseImportFile()
            : QFileDialog::getOpenFileName(this, QString(), EditImpFile1->text(),
                                           FImportFilter + QStringLiteral(";;すべてのファイル(*)"));
    // An empty path means that the choice was cancelled, so the earlier file name is kept.
    if (!path.isEmpty()) EditImpFile1->setText(path);
}

} // namespace kv
