// The print settings and report-item dialog of the wall-type edition.
#include "walltype/report/PrnStyle.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/gui/ModePanels.h"
#include "common/gui/ShowHeader.h"
#include "common/report/ReportLink.h"
#include "platform/MessageBox.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kvw2 {

namespace {

// Builds the dialog that edits the global print settings: a tree on the left picks one of nine
// stacked pages, and a tenth, blank page stands for the roots of the tree. The constructor only
// creates controls; the values come in with SetData before the dialog is shown and go out with
// GetData after result 1. These names label the pages and the tree nodes, and a selection finds
// its page by comparing them, so they must stay distinct and in page order. The OK, print and
// preview buttons share one validation, and PrintBegin tells the caller what to start afterwards.
const char* const kPageNames[9] = {"体裁", "詳細設定", "一般事項等", "荷重と外力", "準備計算",
                                   "応力計算", "断面計算", "壁量", "総合所見等"};
// The first job of each item page (pages 2..8) and one past the last.
const int kPageJobs[8] = {1, 12, 23, 29, 41, 51, 55, 60};

// The position of an item is the number the settings hold, so the order of the items is part of
// the stored data. The clamps in SetData have to follow the length of each list.
QComboBox* Combo(const char* name, std::initializer_list<const char*> items) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    for (const char* i : items) c->addItem(QString::fromUtf8(i));
    return c;
}

QCheckBox* Check(const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text));
    c->setObjectName(name);
    return c;
}

QLineEdit* Edit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(70);
    return e;
}

// Shows one decimal: a scale of 12.34 appears as 12.3, and GetData then stores 12.3 even if the
// field was not touched.
QString ScaleText(float v) {
    return QString::number(v, 'f', 1);
}

} // namespace

TPrnStyleDlg::TPrnStyleDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PrnStyleDlg");
    setWindowTitle(QStringLiteral("印刷書式と項目の設定"));

    // The tree's handler uses PageControl1 and LabelAllOff, which do not exist yet, so nothing may
    // be selected in the tree before the end of the constructor.
    MakeTree();

    // AddPage appends to this stack, so it must exist first. The order of the next three calls
    // fixes the indices: 0 format, 1 drawing, 2 to 8 items, 9 blank.
    PageControl1 = new QStackedWidget;
    PageControl1->setObjectName("PageControl1");
    MakeFormatPage();
    MakeDrawingPage();
    MakeItemPages();
    MakeButtons();

    auto* top = new QHBoxLayout;
    top->addWidget(TreeView1);
    auto* right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addWidget(LabelAllOff);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ChkPrnStandard);
    buttons->addStretch();
    for (QPushButton* b : {HeaderBtn, PreviewBtn, PrintBtn, OKBtn, CancelBtn}) buttons->addWidget(b);
    // The controls were created without a parent. Hanging the layouts on the dialog makes them its
    // children, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    // This selection fires TreeView1Click, which shows page 0 and keeps the link that clears the
    // items hidden. It needs the stack and the link to be complete.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0)->child(0));
    PageControl1->setCurrentIndex(0);
}

// The tree of the pages: the format pages and the item pages under their
// roots.
void TPrnStyleDlg::MakeTree() {
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(170);
    auto* root1 = new QTreeWidgetItem(TreeView1, {QStringLiteral("印刷書式の設定")});
    for (int i = 0; i < 2; ++i) new QTreeWidgetItem(root1, {QString::fromUtf8(kPageNames[i])});
    auto* root2 = new QTreeWidgetItem(TreeView1, {QStringLiteral("印刷項目の設定")});
    for (int i = 2; i < 9; ++i) new QTreeWidgetItem(root2, {QString::fromUtf8(kPageNames[i])});
    TreeView1->expandAll();
    // Following the selection instead of mouse clicks lets the arrow keys turn the pages too.
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this,
            kv::Guarded("TreeView1Click", [this] { TreeView1Click(); }));
}

// Page i of the stack with its caption: the layout below the caption.
QVBoxLayout* TPrnStyleDlg::AddPage(int i) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    auto* v = new QVBoxLayout(w);
    auto* caption = new QLabel(QString::fromUtf8(kPageNames[i]));
    caption->setStyleSheet("font-weight: bold");
    v->addWidget(caption);
    // The page takes the next free index of the stack, while i only gives its name and caption.
    // AddPage must therefore be called for 0 to 8 in that order, or the tree would open the wrong
    // page.
    PageControl1->addWidget(w);
    return v;
}

// Page 0: the layout.
void TPrnStyleDlg::MakeFormatPage() {
    QVBoxLayout* v = AddPage(0);
    auto* f = new QFormLayout;
    EditFontSize1 = Edit("EditFontSize1");
    EditFontSize2 = Edit("EditFontSize2");
    EditLeftMargin1 = Edit("EditLeftMargin1");
    EditTopMargin1 = Edit("EditTopMargin1");
    CboLineSpace = Combo("CboLineSpace", {"狭く", "標準", "広く"});
    EditPrnScale1 = Edit("EditPrnScale1");
    EditPrnScale2 = Edit("EditPrnScale2");
    // The settings keep the index and not the width: 0.75 is stored as 1 and 1.25 as 3. The report
    // engine passes the index to GetLineScale, so both combos need the same list.
    cboNormalWidth = Combo("cboNormalWidth", {"0.5", "0.75", "1.0", "1.25", "1.5", "2.0"});
    CboBoldWidth = Combo("CboBoldWidth", {"0.5", "0.75", "1.0", "1.25", "1.5", "2.0"});
    CboGrayColor = Combo("CboGrayColor", {"薄く", "標準", "濃く"});
    f->addRow(QStringLiteral("通常の文字 (pt)"), EditFontSize1);
    f->addRow(QStringLiteral("伏図・軸組図の文字 (pt)"), EditFontSize2);
    f->addRow(QStringLiteral("左余白 (mm)"), EditLeftMargin1);
    f->addRow(QStringLiteral("上余白 (mm)"), EditTopMargin1);
    f->addRow(QStringLiteral("行間"), CboLineSpace);
    f->addRow(QStringLiteral("出力スケール (1mあたりの出力長 mm)"), EditPrnScale1);
    f->addRow(QStringLiteral("荷重項・応力図の出力スケール (mm)"), EditPrnScale2);
    f->addRow(QStringLiteral("通常の線の太さ (pt)"), cboNormalWidth);
    f->addRow(QStringLiteral("太い線の太さ (pt)"), CboBoldWidth);
    f->addRow(QStringLiteral("塗りつぶしの濃さ"), CboGrayColor);
    v->addLayout(f);
    LabelReset = kv::MakeReportLink(QStringLiteral("設定を標準値に戻す"), "LabelReset", "LabelResetClick",
                                    [this] { LabelResetClick(); });
    v->addWidget(LabelReset);
    auto* advice = new QLabel(QStringLiteral("「標準化された構造計算書」の推奨設定\n・通常の文字：9pt.\n"
                                             "・余白：20 以下\n・用紙：A4 縦置\n・行間：標準"));
    advice->setObjectName("PanelAbout");
    advice->setAutoFillBackground(true);
    advice->setStyleSheet("background-color: rgb(221,221,221); padding: 4px");
    v->addWidget(advice);
    v->addStretch();
}

// Page 1: the drawing options.
void TPrnStyleDlg::MakeDrawingPage() {
    QVBoxLayout* v = AddPage(1);
    ChkPrnOrder = Check("ChkPrnOrder", "上の階から順に出力する");
    ChkOutEmpty = Check("ChkOutEmpty", "出力値が何もない階も出力する");
    ChkLoadCom = Check("ChkLoadCom", "荷重形のコメントを出力する");
    ChkOutSub = Check("ChkOutSub", "スラブの符号を表示する");
    ChkReverse = Check("ChkReverse", "軸名・階名を白抜き文字で印刷する");
    CboPlanAxis = Combo("CboPlanAxis", {"表示しない", "点線", "破線", "一点鎖線"});
    ChkDrawCurve = Check("ChkDrawCurve", "曲げ応力線を表示する");
    ChkStrDir = Check("ChkStrDir", "地震時応力は「負加力時」のものを出力する");
    CboCurveScale = Combo("CboCurveScale", {"小", "中", "大"});
    for (QWidget* w : std::initializer_list<QWidget*>{ChkPrnOrder, ChkOutEmpty, ChkLoadCom, ChkOutSub, ChkReverse})
        v->addWidget(w);
    auto* axis = new QHBoxLayout;
    axis->addWidget(new QLabel(QStringLiteral("伏図の通り芯")));
    axis->addWidget(CboPlanAxis);
    axis->addStretch();
    v->addLayout(axis);
    v->addWidget(ChkDrawCurve);
    auto* curve = new QHBoxLayout;
    curve->addWidget(new QLabel(QStringLiteral("応力図の大きさ")));
    curve->addWidget(CboCurveScale);
    curve->addStretch();
    v->addLayout(curve);
    v->addWidget(ChkStrDir);
    v->addStretch();
}

// Pages 2..8: the report items, then the empty page of a root node.
void TPrnStyleDlg::MakeItemPages() {
    for (int p = 2; p < 9; ++p) {
        QVBoxLayout* v = AddPage(p);
        auto* g = new QGridLayout;
        // Half-open range: page 2 takes jobs 1 to 11, page 3 takes 12 to 22. The ranges must
        // adjoin without a gap, because SetData and GetData use the box of each job without a null
        // test.
        const int first = kPageJobs[p - 2], end = kPageJobs[p - 1];
        // Rounded up, so the left column takes the odd item: 11 jobs give 6 rows, and job 7 (k =
        // 6) opens the second column at row 0.
        const int rows = (end - first + 1) / 2;
        for (int job = first; job < end; ++job) {
            auto* c = new QCheckBox(kReportJobNames[job]);
            c->setObjectName(QStringLiteral("CheckBox%1").arg(400 + job));
            const bool dummy = kReportJobNames[job].startsWith(QStringLiteral("Dummy"));
            // A placeholder job still gets its box, only hidden, so that the loops over the jobs
            // find it and its setting passes through the dialog. It also keeps its cell in the
            // grid count.
            if (dummy) c->setVisible(false);
            ChkBox[job] = c;
            const int k = job - first;
            g->addWidget(c, k % rows, k / rows);
        }
        v->addLayout(g);
        v->addStretch();
    }
    // The page of a root node: nothing.
    auto* none = new QWidget;
    // This page must be added last: TreeView1Click shows index 9 when a root is selected.
    none->setObjectName("NoPage");
    PageControl1->addWidget(none);
}

// The link that clears every item, the standard report box and the
// buttons below the pages.
void TPrnStyleDlg::MakeButtons() {
    LabelAllOff = kv::MakeReportLink(QStringLiteral("全項目の選択を解除する"), "LabelAllOff", "LabelAllOffClick",
                                     [this] { LabelAllOffClick(); });
    // Hidden until TreeView1Click shows an item page, since the link has no meaning on the format
    // and drawing pages.
    LabelAllOff->setVisible(false);

    ChkPrnStandard = Check("ChkPrnStandard", "「標準化された構造計算書」を作成する");
    auto button = [&](const char* name, const char* text, void (TPrnStyleDlg::*f)()) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(name);
        // The slot takes its own copy of f, because it runs long after this helper has returned.
        connect(b, &QPushButton::clicked, this, kv::Guarded(name, [this, f] { (this->*f)(); }));
        return b;
    };
    HeaderBtn = button("HeaderBtn", "ヘッダーの確認", &TPrnStyleDlg::HeaderBtnClick);
    PreviewBtn = button("PreviewBtn", "印刷プレビュー", &TPrnStyleDlg::PreviewBtnClick);
    PrintBtn = button("PrintBtn", "印刷開始", &TPrnStyleDlg::PrintBtnClick);
    OKBtn = button("OKBtn", "完了", &TPrnStyleDlg::OKBtnClick);
    CancelBtn = new QPushButton(QStringLiteral("中止"));
    CancelBtn->setObjectName("CancelBtn");
    // Result 2 differs from the 1 of a valid OK and from the 0 that Esc gives; with neither of
    // them does the caller store the controls.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

void TPrnStyleDlg::SetData() {
    EditFontSize1->setText(QString::number(nFontSize));
    EditFontSize2->setText(QString::number(nSmallFontSize));
    EditLeftMargin1->setText(QString::number(nLeftMargin));
    EditTopMargin1->setText(QString::number(nTopMargin));
    EditPrnScale1->setText(ScaleText(PrnScale1));
    EditPrnScale2->setText(ScaleText(PrnScale2));
    // An index outside the list would leave the combo without a selection, so it is moved to the
    // nearest item: 7 becomes 2, -1 becomes 0.
    CboLineSpace->setCurrentIndex(std::clamp<int>(nLineSpace, 0, 2));
    CboGrayColor->setCurrentIndex(std::clamp<int>(nGrayColor, 0, 2));
    cboNormalWidth->setCurrentIndex(std::clamp<int>(nNormalLine, 0, 5));
    CboBoldWidth->setCurrentIndex(std::clamp<int>(nBoldLine, 0, 5));
    ChkPrnOrder->setChecked(bPlanOrder);
    ChkOutEmpty->setChecked(bOutEmpty);
    ChkOutSub->setChecked(bOutSubMark);
    ChkLoadCom->setChecked(bOutLoadCom);
    CboPlanAxis->setCurrentIndex(std::clamp<int>(nPlanAxis, 0, 3));
    ChkDrawCurve->setChecked(bPrnDrawCurve);
    CboCurveScale->setCurrentIndex(std::clamp<int>(nPrnCurveScale, 0, 2));
    ChkStrDir->setChecked(bPrnStrDir);
    ChkReverse->setChecked(bReverse);
    // Jobs count from 1; ChkBox[0] stays null and must not be touched.
    for (int job = 1; job <= kReportJobCount; ++job) ChkBox[job]->setChecked(PrnItem[job]);
    ChkPrnStandard->setChecked(bStdReport);
}

void TPrnStyleDlg::GetData() {
    // Shared by the four integer fields. A text that does not parse leaves its setting as it was,
    // so v is never stored from an earlier field.
    int v = 0;
    if (kv::ParseInteger(EditFontSize1->text().trimmed(), v)) nFontSize = v;
    if (kv::ParseInteger(EditFontSize2->text().trimmed(), v)) nSmallFontSize = v;
    if (kv::ParseInteger(EditLeftMargin1->text().trimmed(), v)) nLeftMargin = v;
    if (kv::ParseInteger(EditTopMargin1->text().trimmed(), v)) nTopMargin = v;
    auto scale = [](const QString& text) {
        bool ok = false;
        const double s = text.trimmed().toDouble(&ok);
        // Text that is no number, 0, a negative value and infinity all give 5, so the drawing
        // scale cannot become zero.
        return ok && s > 0 && std::isfinite(s) ? static_cast<float>(s) : 5.0f;
    };
    PrnScale1 = scale(EditPrnScale1->text());
    PrnScale2 = scale(EditPrnScale2->text());
    // A combo without a selection reports -1, which is stored as 0, the first item.
    nLineSpace = std::max(0, CboLineSpace->currentIndex());
    nGrayColor = std::max(0, CboGrayColor->currentIndex());
    nNormalLine = std::max(0, cboNormalWidth->currentIndex());
    nBoldLine = std::max(0, CboBoldWidth->currentIndex());
    bPlanOrder = ChkPrnOrder->isChecked();
    bOutEmpty = ChkOutEmpty->isChecked();
    bOutSubMark = ChkOutSub->isChecked();
    bOutLoadCom = ChkLoadCom->isChecked();
    nPlanAxis = std::max(0, CboPlanAxis->currentIndex());
    bPrnDrawCurve = ChkDrawCurve->isChecked();
    nPrnCurveScale = std::max(0, CboCurveScale->currentIndex());
    bPrnStrDir = ChkStrDir->isChecked();
    bReverse = ChkReverse->isChecked();
    for (int job = 1; job <= kReportJobCount; ++job) PrnItem[job] = ChkBox[job]->isChecked();
    bStdReport = ChkPrnStandard->isChecked();
    // The dialog takes what the readers take: a value beyond its range is
    // the nearest one inside it.
    ClampPrintSettings();
}

void TPrnStyleDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    int page = -1;
    // Only a child node stands for a page. A root or no item at all leaves page at -1, which leads
    // to the blank page.
    if (item && item->parent()) {
        for (int i = 0; i < 9; ++i)
            if (item->text(0) == QString::fromUtf8(kPageNames[i])) page = i;
    }
    PageControl1->setCurrentIndex(page < 0 ? 9 : page);
    // The link appears on the item pages alone; page is -1 for both roots, so they hide it too.
    LabelAllOff->setVisible(page >= 2);
}

void TPrnStyleDlg::LabelAllOffClick() {
    // Clears the boxes of all item pages, not just the one in view, and the hidden ones with them.
    // PrnItem itself changes only when GetData runs.
    for (int job = 1; job <= kReportJobCount; ++job) ChkBox[job]->setChecked(false);
}

// Changes the controls only; the settings follow with GetData. Index 1 means the standard line
// spacing and a normal line of 0.75 pt, index 3 a bold line of 1.25 pt.
void TPrnStyleDlg::LabelResetClick() {
    EditFontSize1->setText(QStringLiteral("9"));
    EditFontSize2->setText(QStringLiteral("7"));
    EditLeftMargin1->setText(QStringLiteral("20"));
    EditTopMargin1->setText(QStringLiteral("15"));
    CboLineSpace->setCurrentIndex(1);
    cboNormalWidth->setCurrentIndex(1);
    CboBoldWidth->setCurrentIndex(3);
}

void TPrnStyleDlg::HeaderBtnClick() {
    // The building name as entered last, as the report run takes it.
    if (ReadReportInfo) {
        // Without the hook the project name keeps its last value. GetPrnJob refreshes the name in
        // the same way before it builds its header.
        TReportInfo info;
        ReadReportInfo(info);
        strProjectName = info.strTitle;
    }
    // MakeReportHeader fills all three texts, but this window shows the header alone; the two
    // footer texts are dropped.
    QString header, started, ended;
    int reason = 0;
    // The header the report pages carry (the print run builds it the same
    // way), with the reason why it is not the certified one.
    MakeReportHeader(false, header, started, reason, ended);
    kv::TShowHeaderDlg dlg(this);
    dlg.strHeader = header;
    dlg.strReason = ReportReasonText(reason);
    dlg.FormActivate();
    ExecDialog ? ExecDialog(dlg) : dlg.exec();
}

bool TPrnStyleDlg::CheckValue(const QString& text, const QString& name, bool& failed, bool isReal) {
    // The caller passes the same flag to a whole row of checks, so a form with several wrong
    // fields brings up one message, for the first of them.
    if (failed) return false;
    const QString t = text.trimmed();
    bool ok = false;
    if (isReal) {
        const double v = t.toDouble(&ok);
        ok = ok && std::isfinite(v) && v >= 0;
    } else {
        int v = 0;
        // Unlike the real fields, an integer field refuses 0, so a margin of 0 cannot be entered.
        ok = kv::ParseInteger(t, v) && v > 0;
    }
    if (ok) return true;
    failed = true;
    kv::ShowWarning((isReal ? QStringLiteral("正の実数値を入力して下さい (") : QStringLiteral("正の整数値を入力して下さい (")) +
                    name + QStringLiteral(")"));
    return false;
}

bool TPrnStyleDlg::Validate() {
    // The return values are ignored on purpose: the shared flag collects the outcome, and after
    // the first failure the remaining calls return at once.
    bool failed = false;
    CheckValue(EditFontSize1->text(), QStringLiteral("フォントサイズ"), failed, false);
    CheckValue(EditFontSize2->text(), QStringLiteral("フォントサイズ"), failed, false);
    CheckValue(EditLeftMargin1->text(), QStringLiteral("左余白"), failed, false);
    CheckValue(EditTopMargin1->text(), QStringLiteral("上余白"), failed, false);
    CheckValue(EditPrnScale1->text(), QStringLiteral("出力スケール"), failed, true);
    CheckValue(EditPrnScale2->text(), QStringLiteral("出力スケール"), failed, true);
    return !failed;
}

void TPrnStyleDlg::OKBtnClick() {
    // With a wrong field the dialog stays open and result() keeps its value, which the print and
    // preview buttons use to see that the OK failed.
    if (Validate()) done(1);
}

void TPrnStyleDlg::PrintBtnClick() {
    // Set before the OK step, so that whatever reacts to the closing dialog already finds the
    // request.
    PrintBegin = 1;
    OKBtnClick();
    // exec() sets the result to 0 on opening, so a 1 here can only come from the OK step just
    // made.
    if (result() != 1) PrintBegin = 0; // the dialog stays: no print after a later OK
}

void TPrnStyleDlg::PreviewBtnClick() {
    // Same course as PrintBtnClick, with 2 asking the caller for the preview.
    PrintBegin = 2;
    OKBtnClick();
    if (result() != 1) PrintBegin = 0;
}

} // namespace kvw2
