// The print format and report items dialog.
#include "report/PrnStyle.h"

#include "common/CommandGuard.h"
#include "common/gui/ModePanels.h"
#include "common/gui/ShowHeader.h"
#include "common/report/ReportLink.h"
#include "dialogs/Profile.h"
#include "model/Globals.h"
#include "model/ReportHeader.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

// Edits the print settings, which live in globals, through one dialog whose tab pages are chosen
// from a tree. LoadSettings copies the globals into the fields and StoreSettings copies them back;
// neither the constructor nor the buttons call them, so edits stay in the fields until
// StoreSettings runs. The OK, print and preview buttons share one check of the number fields and
// close with 1, leaving in PrintBegin what is to follow. A page's position in PageNames ties its
// name, its tab and its tree entry together.
const QStringList kLineWidths{"0.5", "0.75", "1.0", "1.25", "1.5", "2.0"};
// The settings hold the chosen index, not the text, so reordering any of these lists would change
// the meaning of stored values: nNormalLine 1 stands for "0.75" and nCurveScale 1 for "中".
const QStringList kCurveScales{"小", "中", "大"};
const QStringList kLoadDirs{"計算指定があるすべての荷重方向", "正荷重時のみ", "負荷重時のみ"};

// Brings a setting outside the list to the nearest entry: with 6 entries, 9 selects 5 and -1
// selects 0. The combo must have its items already, since std::clamp needs an upper bound that is
// not below 0.
void SetIndex(QComboBox* c, int index) {
    c->setCurrentIndex(std::clamp(index, 0, c->count() - 1));
}

// The dialog's fields, made with the dialog as parent.
QLineEdit* StyleEdit(QWidget* parent, const char* name, int maxLength) {
    // The field starts as a child of the dialog and moves to its page when the page's layout takes
    // it. A field left out of the layouts would stay loose in the dialog's corner.
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // The limit also cuts text set by code, so it must fit the longest stored value: with 3,
    // setting "1000" would show "100".
    e->setMaxLength(maxLength);
    e->setFixedWidth(64);
    return e;
}
QComboBox* StyleCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}
QCheckBox* StyleCheck(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}
// A note below a page's fields.
QLabel* StyleNote(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet("color: #404040");
    return l;
}

} // namespace

// The order is the tab index and has to match the order of the addTab calls in the constructor.
// The names must also differ from each other, because TreeView1Click finds the page by its text.
const std::array<QString, 14>& TPrnStyleDlg::PageNames() {
    static const std::array<QString, 14> names{
        QStringLiteral("体裁"),         QStringLiteral("梁伏図・軸組図"), QStringLiteral("断面リスト"),
        QStringLiteral("応力図"),       QStringLiteral("保有耐力関連"),   QStringLiteral("一般事項等"),
        QStringLiteral("荷重と外力"),   QStringLiteral("準備計算"),       QStringLiteral("応力計算"),
        QStringLiteral("断面計算"),     QStringLiteral("壁量・柱量"),     QStringLiteral("偏心率・剛性率"),
        QStringLiteral("保有水平耐力"), QStringLiteral("総合所見等")};
    return names;
}

TPrnStyleDlg::TPrnStyleDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PrnStyleDlg");
    setWindowTitle(QStringLiteral("印刷書式と項目の設定"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The tree takes the place of the tabs; the tab widget only stacks the pages.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    PageControl1->addTab(MakeFormatPage(), PageNames()[0]);
    PageControl1->addTab(MakeFramePage(), PageNames()[1]);
    PageControl1->addTab(MakeListPage(), PageNames()[2]);
    PageControl1->addTab(MakeStressPage(), PageNames()[3]);
    PageControl1->addTab(MakeUltimatePage(), PageNames()[4]);
    // Pages 5..13: the report items.
    for (int p = 5; p <= 13; ++p)
        PageControl1->addTab(MakeItemPage(p), PageNames()[static_cast<std::size_t>(p)]);

    // The tree's handler uses PageControl1 and LabelAllOff, so the first page is selected only
    // after the pages, the tree and the buttons have been made.
    MakeTree();
    MakeButtons();

    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(TreeView1);
    auto* right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addWidget(LabelAllOff, 0, Qt::AlignRight);
    body->addLayout(right, 1);
    main->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HeaderBtn);
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, PrintBtn, PreviewBtn, CancelBtn}) buttons->addWidget(b);
    main->addLayout(buttons);
    resize(720, 600);

    // The first page.
    SelectPage(PageNames()[0]);
}

// Page 0 (体裁): the fonts, margins, lines and gray, the standard report
// and its recommended settings.
QWidget* TPrnStyleDlg::MakeFormatPage() {
    // Made without a parent; PageControl1 becomes its owner through addTab. The other page makers
    // do the same.
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    // The font sizes take any text, so that a size such as "10.5" is
    // answered by the check rather than cut to "10".
    EditFontSize1 = StyleEdit(this, "EditFontSize1", 8);
    EditFontSize2 = StyleEdit(this, "EditFontSize2", 8);
    EditLeftMargin1 = StyleEdit(this, "EditLeftMargin1", 3);
    EditTopMargin1 = StyleEdit(this, "EditTopMargin1", 3);
    // LabelResetClick selects the middle entry by its index 1, so a new entry here must not shift
    // it.
    CboLineSpace = StyleCombo(this, "CboLineSpace", {"狭く", "標準", "広く"});
    cboNormalWidth = StyleCombo(this, "cboNormalWidth", kLineWidths);
    CboBoldWidth = StyleCombo(this, "CboBoldWidth", kLineWidths);
    CboGrayColor = StyleCombo(this, "CboGrayColor", {"薄く", "標準", "濃く"});
    auto withUnit = [](QWidget* w, const QString& unit) {
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        h->addWidget(new QLabel(unit));
        h->addStretch();
        return h;
    };
    form->addRow(QStringLiteral("通常の文字"), withUnit(EditFontSize1, QStringLiteral("pt.")));
    form->addRow(QStringLiteral("小さい文字"), withUnit(EditFontSize2, QStringLiteral("pt.")));
    form->addRow(QStringLiteral("左余白"), withUnit(EditLeftMargin1, QStringLiteral("mm")));
    form->addRow(QStringLiteral("上余白"), withUnit(EditTopMargin1, QStringLiteral("mm")));
    form->addRow(QStringLiteral("行間"), CboLineSpace);
    form->addRow(QStringLiteral("細線の太さ"), cboNormalWidth);
    form->addRow(QStringLiteral("太線の太さ"), CboBoldWidth);
    form->addRow(QStringLiteral("グレーの濃さ"), CboGrayColor);
    v->addLayout(form);
    ChkPrnStandard = StyleCheck(this, "ChkPrnStandard", QStringLiteral("「標準化された構造計算書」を作成する"));
    v->addWidget(ChkPrnStandard);
    auto* box = new QGroupBox;
    auto* bv = new QVBoxLayout(box);
    for (const char* s : {"「標準化された構造計算書」の場合", "以下の条件を推奨します", "・用紙：A4 縦置",
                          "・余白：20 以下", "・通常の文字：9pt.", "・行間：標準"})
        bv->addWidget(new QLabel(QString::fromUtf8(s)));
    v->addWidget(box);
    LabelReset = kv::MakeReportLink(QStringLiteral("設定を標準値に戻す"), "LabelReset", "LabelResetClick",
                                    [this] { LabelResetClick(); }, true);
    v->addWidget(LabelReset);
    v->addStretch();
    return page;
}

// Page 1 (梁伏図・軸組図): the scale and what the plans and frames show.
QWidget* TPrnStyleDlg::MakeFramePage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    EditPrnScale1 = StyleEdit(this, "EditPrnScale1", 5);
    form->addRow(QStringLiteral("伏図・軸組図の出力スケール (mm/m)"), EditPrnScale1);
    CboFrameWall = StyleCombo(this, "CboFrameWall", {"表示しない", "グレーで塗りつぶす", "ハッチ線で表示"});
    form->addRow(QStringLiteral("壁の表示"), CboFrameWall);
    CboPlanAxis = StyleCombo(this, "CboPlanAxis", {"表示しない", "点線", "破線", "一点鎖線"});
    form->addRow(QStringLiteral("伏図の通り芯"), CboPlanAxis);
    v->addLayout(form);
    ChkPrnOrder = StyleCheck(this, "ChkPrnOrder", QStringLiteral("上の階から順に出力する"));
    ChkOutEmpty = StyleCheck(this, "ChkOutEmpty", QStringLiteral("出力値が何もない階も出力する"));
    ChkOutSub = StyleCheck(this, "ChkOutSub", QStringLiteral("スラブの符号を出力する"));
    ChkLoadCom = StyleCheck(this, "ChkLoadCom", QStringLiteral("荷重形のコメントを出力する"));
    ChkReverse = StyleCheck(this, "ChkReverse", QStringLiteral("軸名・階名を白抜き文字で印刷する"));
    // The number in a box's name is its index in PrnFrame. Index 2 has no box because
    // StoreSettings derives it from CboFrameWall, and index 6 is neither loaded nor stored by this
    // dialog.
    ChkFrame0 = StyleCheck(this, "ChkFrame0", QStringLiteral("柱符号を出力する"));
    ChkFrame1 = StyleCheck(this, "ChkFrame1", QStringLiteral("大梁符号を出力する"));
    ChkFrame3 = StyleCheck(this, "ChkFrame3", QStringLiteral("壁厚を表示する"));
    ChkFrame4 = StyleCheck(this, "ChkFrame4", QStringLiteral("厚さが 0 の壁も表示する"));
    ChkFrame5 = StyleCheck(this, "ChkFrame5", QStringLiteral("計算結果出力時にも壁を表示する"));
    ChkFrame7 = StyleCheck(this, "ChkFrame7", QStringLiteral("耐震壁の先頭に 「E」 を付ける"));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkPrnOrder, ChkOutEmpty, ChkOutSub, ChkLoadCom,
                                                      ChkReverse, ChkFrame0, ChkFrame1, ChkFrame3,
                                                      ChkFrame4, ChkFrame5, ChkFrame7})
        v->addWidget(w);
    v->addWidget(
        StyleNote(QStringLiteral("「標準化された構造計算書」の場合は部材符号と壁厚は必ず出力されます")));
    v->addStretch();
    // activated and clicked come from the user's actions, not from setCurrentIndex or setChecked.
    // Code that fills the fields must therefore call SetStat itself, as LoadSettings does.
    connect(CboFrameWall, &QComboBox::activated, this,
            kv::Guarded("CboFrameWallClick", [this] { CboFrameWallClick(); }));
    connect(ChkFrame3, &QCheckBox::clicked, this,
            kv::Guarded("ChkFrame3Click", [this] { ChkFrame3Click(); }));
    return page;
}

// Page 2 (断面リスト): the section lists.
QWidget* TPrnStyleDlg::MakeListPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    ChkShapeList = StyleCheck(this, "ChkShapeList", QStringLiteral("柱・大梁リストを図形式で出力する"));
    v->addWidget(ChkShapeList);
    v->addWidget(StyleNote(QStringLiteral("「標準化された構造計算書」の場合は図形式によるリストになります")));
    v->addStretch();
    return page;
}

// Page 3 (応力図): the stress diagrams.
QWidget* TPrnStyleDlg::MakeStressPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    EditPrnScale2 = StyleEdit(this, "EditPrnScale2", 5);
    form->addRow(QStringLiteral("応力図の出力スケール (mm/m)"), EditPrnScale2);
    CboCurveScale = StyleCombo(this, "CboCurveScale", kCurveScales);
    form->addRow(QStringLiteral("曲げ応力線の大きさ"), CboCurveScale);
    CboLoadX = StyleCombo(this, "CboLoadX", kLoadDirs);
    form->addRow(QStringLiteral("X方向地震時"), CboLoadX);
    CboLoadY = StyleCombo(this, "CboLoadY", kLoadDirs);
    form->addRow(QStringLiteral("Y方向地震時"), CboLoadY);
    v->addLayout(form);
    ChkDrawCurve = StyleCheck(this, "ChkDrawCurve", QStringLiteral("曲げ応力線を表示する"));
    ChkDispMc = StyleCheck(this, "ChkDispMc", QStringLiteral("柱の中央モーメントを表示する"));
    ChkAllDir = StyleCheck(this, "ChkAllDir", QStringLiteral("直交方向加力時の地震時応力も出力する"));
    ChkPosMc = StyleCheck(this, "ChkPosMc", QStringLiteral("柱・梁の中央の出力値は1文字分ずらして出力する"));
    ChkStrDir =
        StyleCheck(this, "ChkStrDir", QStringLiteral("地震時応力は正荷重時・負荷重時の両方について出力する"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ChkDrawCurve, ChkDispMc, ChkAllDir, ChkPosMc, ChkStrDir})
        v->addWidget(w);
    v->addWidget(StyleNote(QStringLiteral("「標準化された構造計算書」の場合は曲げ応力線は必ず出力されます")));
    v->addStretch();
    return page;
}

// Page 4 (保有耐力関連): the ultimate strength figures.
QWidget* TPrnStyleDlg::MakeUltimatePage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    ChkCurveEx = StyleCheck(this, "ChkCurveEx", QStringLiteral("曲げ応力図に応力線を出力する"));
    v->addWidget(ChkCurveEx);
    CboCurveScaleEx = StyleCombo(this, "CboCurveScaleEx", kCurveScales);
    form->addRow(QStringLiteral("曲げ応力線の大きさ"), CboCurveScaleEx);
    // Both percentage fields hold whole numbers of at most three characters; OKBtnClick refuses 0
    // and decimals.
    EditScale1 = StyleEdit(this, "EditScale1", 3);
    form->addRow(QStringLiteral("必要保有水平耐力図の出力スケール (%)"), EditScale1);
    EditScale2 = StyleEdit(this, "EditScale2", 3);
    form->addRow(QStringLiteral("Q-δ図の出力スケール (%)"), EditScale2);
    v->addLayout(form);
    ChkRankContents =
        StyleCheck(this, "ChkRankContents", QStringLiteral("RC / SRC 部材のランクの出力時に数値の説明も出力する"));
    v->addWidget(ChkRankContents);
    v->addStretch();
    return page;
}

// The tree of the pages: the format pages and the item pages under their
// roots.
void TPrnStyleDlg::MakeTree() {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(170);
    auto* formatRoot = new QTreeWidgetItem(TreeView1, {QStringLiteral("印刷書式の設定")});
    // The ranges 0 to 4 here and 5 to 13 below repeat the split of the tabs in the constructor. A
    // page added to either group has to be added in both places and in PageNames, and the limit in
    // TreeView1Click follows the same split.
    for (int p = 0; p <= 4; ++p) new QTreeWidgetItem(formatRoot, {PageNames()[static_cast<std::size_t>(p)]});
    auto* itemRoot = new QTreeWidgetItem(TreeView1, {QStringLiteral("印刷項目の設定")});
    for (int p = 5; p <= 13; ++p) new QTreeWidgetItem(itemRoot, {PageNames()[static_cast<std::size_t>(p)]});
    TreeView1->expandAll();
    // itemClicked and currentItemChanged lead to the same handler, the second covering moves made
    // with the keyboard or by code. A click on a new entry runs it twice, which does no more than
    // set the same page again.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            kv::Guarded("TreeView1Click", [this] { TreeView1Click(); }));
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            kv::Guarded("TreeView1Click", [this] { TreeView1Click(); }));
}

// The link that clears every item and the buttons below the pages.
void TPrnStyleDlg::MakeButtons() {
    LabelAllOff = kv::MakeReportLink(QStringLiteral("全項目の選択を解除する"), "LabelAllOff", "LabelAllOffClick",
                                     [this] { LabelAllOffClick(); }, true);
    // The dialog opens on a format page, where this link has no use; TreeView1Click shows it on
    // the item pages.
    LabelAllOff->hide();

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    OKBtn = button("OKBtn", QStringLiteral("完了"));
    OKBtn->setDefault(true);
    PrintBtn = button("PrintBtn", QStringLiteral("印刷開始"));
    PreviewBtn = button("PreviewBtn", QStringLiteral("印刷プレビュー"));
    CancelBtn = button("CancelBtn", QStringLiteral("中止"));
    HeaderBtn = button("HeaderBtn", QStringLiteral("ヘッダーの確認"));
    connect(OKBtn, &QPushButton::clicked, this, kv::Guarded("OKBtnClick", [this] { OKBtnClick(); }));
    connect(PrintBtn, &QPushButton::clicked, this, kv::Guarded("PrintBtnClick", [this] { PrintBtnClick(); }));
    connect(PreviewBtn, &QPushButton::clicked, this,
            kv::Guarded("PreviewBtnClick", [this] { PreviewBtnClick(); }));
    // Cancelling closes with 2, while Escape or the window's close button gives QDialog's 0. A
    // caller must compare the result with 1, since a test for nonzero would take 2 as accepted.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(HeaderBtn, &QPushButton::clicked, this,
            kv::Guarded("HeaderBtnClick", [this] { HeaderBtnClick(); }));
}

// Builds one scrolling page from the sections that ReportItemSections assigns to it, with a bold
// label for each section and a check box for each of its jobs. The boxes go into ChkBox under
// their job numbers. Loading, storing and clearing use entries 1 to 118 without a null test, so
// the sections of pages 5 to 13 together must cover every one of those jobs.
QWidget* TPrnStyleDlg::MakeItemPage(int page) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    // The explanation of the standardized report stands above the items of the first item page
    // alone.
    if (page == 5) {
        PanelAbout = new QWidget;
        PanelAbout->setObjectName("PanelAbout");
        // A plain QWidget paints the palette's Window colour only with this switch on; without it
        // the gray below would not show.
        PanelAbout->setAutoFillBackground(true);
        QPalette pal = PanelAbout->palette();
        pal.setColor(QPalette::Window, QColor(0xDD, 0xDD, 0xDD));
        PanelAbout->setPalette(pal);
        auto* pv = new QVBoxLayout(PanelAbout);
        for (const char* s : {"「標準化された構造計算書」について",
                              "太字になっているのは「標準化された構造計算書」の項目番号と項目名です。",
                              "「標準化された構造計算書を作成」とされた場合、項目名の末尾に * "
                              "があるもの以外はすべて出力されます。",
                              "末尾に * がある項目はチェックがある場合のみ出力されます。"}) {
            auto* l = new QLabel(QString::fromUtf8(s));
            l->setWordWrap(true);
            pv->addWidget(l);
        }
        v->addWidget(PanelAbout);
    }
    for (const TReportItemSection& s : ReportItemSections()) {
        if (s.Page != page) continue;
        auto* label = new QLabel(s.Label);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        v->addWidget(label);
        for (int j : s.Jobs) {
            auto* c = new QCheckBox(ReportItemCaption(j));
            // The name is the job number plus 300: job 1 is CheckBox301 and job 118 is
            // CheckBox418.
            c->setObjectName(QStringLiteral("CheckBox%1").arg(300 + j));
            c->setStyleSheet("margin-left: 16px");
            v->addWidget(c);
            // A hidden item still gets its box and its place in ChkBox, so its value passes
            // through LoadSettings and StoreSettings like the others. Hiding it explicitly keeps
            // it hidden when the page is shown.
            if (ReportItemHidden(j)) c->setVisible(false);
            ChkBox[static_cast<std::size_t>(j)] = c;
        }
    }
    v->addStretch();
    scroll->setWidget(inner);
    return scroll;
}

// Looks for the exact name at every level of the tree and takes the first match that lies under a
// root. False means that no page has this name, and the current page then stays.
bool TPrnStyleDlg::SelectPage(const QString& name) {
    const auto items = TreeView1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : items) {
        if (!item->parent()) continue;
        TreeView1->setCurrentItem(item);
        // setCurrentItem sends no signal when the item is already current, so the handler is
        // called here to bring the tab and the link into line in that case too.
        TreeView1Click();
        return true;
    }
    return false;
}

int TPrnStyleDlg::CurrentPage() const {
    return PageControl1->currentIndex();
}

void TPrnStyleDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || !item->parent()) return; // a root names no page
    const auto& names = PageNames();
    // The position of the text in PageNames is the tab index: "荷重と外力" is found at 6, which opens
    // tab 6 and shows the link, as 6 is in the item range.
    const auto at = std::find(names.begin(), names.end(), item->text(0));
    if (at == names.end()) return;
    const int page = static_cast<int>(at - names.begin());
    PageControl1->setCurrentIndex(page);
    LabelAllOff->setVisible(page >= 5);
}

void TPrnStyleDlg::FormActivate() {
    SetStat();
}

// The enabled states are worked out before the base class handles the event, so the dialog appears
// with boxes that fit the current wall choice.
void TPrnStyleDlg::showEvent(QShowEvent* e) {
    FormActivate();
    QDialog::showEvent(e);
}

// Sets which wall options can be changed. Entry 0 of CboFrameWall shows no walls, so all four
// boxes are disabled; otherwise ChkFrame7 also needs ChkFrame3, because its mark goes with the
// wall thickness. Disabling leaves the ticks alone, and StoreSettings stores them even from
// disabled boxes, so a choice survives switching the walls off and on.
void TPrnStyleDlg::SetStat() {
    if (CboFrameWall->currentIndex() == 0) {
        for (QCheckBox* c : {ChkFrame3, ChkFrame4, ChkFrame5, ChkFrame7}) c->setEnabled(false);
        return;
    }
    for (QCheckBox* c : {ChkFrame3, ChkFrame4, ChkFrame5}) c->setEnabled(true);
    ChkFrame7->setEnabled(ChkFrame3->isChecked());
}

void TPrnStyleDlg::CboFrameWallClick() {
    SetStat();
}

void TPrnStyleDlg::ChkFrame3Click() {
    SetStat();
}

// Changes the fields and not the globals, so leaving the dialog without storing drops the reset.
// The indexes select normal line spacing, a thin line of "0.75" and a thick line of "1.25". The
// gray, the standard report switch and the fields of the other pages keep their values.
void TPrnStyleDlg::LabelResetClick() {
    EditFontSize1->setText(QStringLiteral("9"));
    EditFontSize2->setText(QStringLiteral("7"));
    EditLeftMargin1->setText(QStringLiteral("20"));
    EditTopMargin1->setText(QStringLiteral("15"));
    CboLineSpace->setCurrentIndex(1);
    cboNormalWidth->setCurrentIndex(1);
    CboBoldWidth->setCurrentIndex(3);
}

void TPrnStyleDlg::LabelAllOffClick() {
    // Clears the items of all the item pages, not just the one in view, and the hidden ones too.
    // Job numbers start at 1, so entry 0 is not touched.
    for (int j = 1; j <= 118; ++j) ChkBox[static_cast<std::size_t>(j)]->setChecked(false);
}

// Checks one field and warns when it does not hold an acceptable number. Failed is shared by a run
// of calls: once it is set, later calls return at once, so the user gets one message, for the
// first bad field. With bReal 1 a real number from 0 up is accepted, otherwise a whole number
// above 0.
bool TPrnStyleDlg::CheckEdit(const QString& Text, const QString& Name, bool& Failed, int bReal) {
    if (Failed) return false;
    const QString t = Text.trimmed();
    bool ok = false;
    if (bReal == 1) {
        const double v = t.toDouble(&ok);
        ok = ok && std::isfinite(v) && v >= 0;
    } else {
        // The whole text must be an integer: "10.5" fails instead of being read as 10, and " 9 "
        // passes because it was trimmed.
        const int v = t.toInt(&ok, 10);
        ok = ok && v > 0;
    }
    if (ok) return true;
    kv::ShowWarning((bReal == 1 ? QStringLiteral("正の実数値を入力して下さい (")
                                : QStringLiteral("正の整数値を入力して下さい (")) +
                    Name + QStringLiteral(")"));
    Failed = true;
    return false;
}

void TPrnStyleDlg::OKBtnClick() {
    bool failed = false;
    const QString font = QStringLiteral("フォントサイズ");
    const QString scale = QStringLiteral("出力スケール");
    // The return values are not needed, as failed collects the outcome. The order of the calls
    // decides which field is named: if both the small font and the left margin are bad, the
    // message is about the font.
    CheckEdit(EditFontSize1->text(), font, failed, 0);
    CheckEdit(EditFontSize2->text(), font, failed, 0);
    CheckEdit(EditLeftMargin1->text(), QStringLiteral("左余白"), failed, 0);
    CheckEdit(EditTopMargin1->text(), QStringLiteral("上余白"), failed, 0);
    CheckEdit(EditPrnScale1->text(), scale, failed, 1);
    CheckEdit(EditPrnScale2->text(), scale, failed, 1);
    CheckEdit(EditScale1->text(), QStringLiteral("必要保有水平耐力図の出力スケール"), failed, 0);
    CheckEdit(EditScale2->text(), QStringLiteral("Q-δ図の出力スケール"), failed, 0);
    if (failed) {
        // The dialog stays open; a later "完了" must not start the print or
        // preview that the failed button asked for.
        PrintBegin = 0;
        return;
    }
    // The dialog closes without writing the settings. PrintBegin keeps its value, 0 for just
    // closing, 1 for printing and 2 for the preview, for the caller to read afterwards.
    done(1);
}

void TPrnStyleDlg::PrintBtnClick() {
    // Set before the check, because OKBtnClick closes the dialog when the fields pass and puts
    // this back to 0 when they do not.
    PrintBegin = 1;
    OKBtnClick();
}

void TPrnStyleDlg::PreviewBtnClick() {
    PrintBegin = 2;
    OKBtnClick();
}

void TPrnStyleDlg::HeaderBtnClick() {
    // The building name as entered last, as the report run takes it.
    TProfile profile;
    profile.ReadProfile();
    // This global has to be set before MakeReportHeader, so that the header is built with the
    // current title. It keeps the new value even if the dialog is cancelled later.
    strProjectName = profile.strTitle;
    QString header, startText, endText, reason;
    MakeReportHeader(true, header, startText, endText, reason);
    kv::TShowHeaderDlg dlg(this);
    dlg.strHeader = header;
    dlg.strReason = reason;
    // Called after the header and the reason have been handed over, so that the dialog can work
    // with them.
    dlg.FormActivate();
    // If ExecDialog is set it runs in place of exec() and receives the prepared dialog, which lets
    // a caller handle it without the modal loop.
    ExecDialog ? ExecDialog(dlg) : dlg.exec();
}

// Fills the fields from the globals. It has to run before the dialog is used, since OKBtnClick
// would refuse the empty number fields and StoreSettings would write the unset boxes over the
// settings.
void TPrnStyleDlg::LoadSettings() {
    EditFontSize1->setText(QString::number(nFontSize));
    EditFontSize2->setText(QString::number(nSmallFontSize));
    EditLeftMargin1->setText(QString::number(nLeftMargin));
    EditTopMargin1->setText(QString::number(nTopMargin));
    // Rounds to tenths with halves going away from zero, before the text is made: 5.25 becomes
    // 52.5, then 53, and shows as "5.3". Storing reads this text back, so finer digits of the
    // scale are lost.
    EditPrnScale1->setText(QString::number(std::round(PrnScale1 * 10.0) / 10.0, 'f', 1));
    EditPrnScale2->setText(QString::number(std::round(PrnScale2 * 10.0) / 10.0, 'f', 1));
    SetIndex(CboLineSpace, nLineSpace);
    SetIndex(cboNormalWidth, nNormalLine);
    SetIndex(CboBoldWidth, nBoldLine);
    SetIndex(CboGrayColor, nGrayColor);
    SetIndex(CboFrameWall, nFrameWall);
    SetIndex(CboPlanAxis, nPlanAxis);
    SetIndex(CboCurveScale, nCurveScale);
    SetIndex(CboCurveScaleEx, nCurveScaleEx);
    ChkPrnOrder->setChecked(bPlanOrder);
    ChkOutEmpty->setChecked(bOutEmpty);
    ChkOutSub->setChecked(bOutSubMark);
    ChkLoadCom->setChecked(bOutLoadCom);
    ChkReverse->setChecked(bReverse);
    ChkFrame0->setChecked(PrnFrame[0]);
    ChkFrame1->setChecked(PrnFrame[1]);
    ChkFrame3->setChecked(PrnFrame[3]);
    ChkFrame4->setChecked(PrnFrame[4]);
    ChkFrame5->setChecked(PrnFrame[5]);
    ChkFrame7->setChecked(PrnFrame[7]);
    ChkDrawCurve->setChecked(bPrnDrawCurve);
    ChkDispMc->setChecked(bPrnDispMc);
    ChkAllDir->setChecked(bAllDir);
    ChkPosMc->setChecked(bPosMc);
    ChkShapeList->setChecked(bShapeList);
    ChkRankContents->setChecked(nRankContents != 0);
    ChkStrDir->setChecked(bStrDir);
    ChkCurveEx->setChecked(bCurveEx);
    EditScale1->setText(QString::number(nExScale1));
    EditScale2->setText(QString::number(nExScale2));
    // The same number indexes ChkBox and PrnItems, and both loops over them start at job 1.
    for (int j = 1; j <= 118; ++j) {
        QCheckBox* c = ChkBox[static_cast<std::size_t>(j)];
        c->setEnabled(true);
        c->setChecked(PrnItems[static_cast<std::size_t>(j)] != 0);
    }
    ChkPrnStandard->setChecked(bPrnStandard);
    SetIndex(CboLoadX, nLoadX);
    SetIndex(CboLoadY, nLoadY);
    // Drops a print or preview request from an earlier use of the dialog, so that a plain "完了"
    // does not repeat it.
    PrintBegin = 0;
    // Must come after CboFrameWall and ChkFrame3 have been set, as the enabled states are worked
    // out from them.
    SetStat();
}

// Writes the fields to the globals; it is const because the dialog itself does not change. It
// expects fields that passed OKBtnClick, since it gives no message of its own: toInt turns
// unreadable text into 0, which is left to ClampPrintSettings at the end.
void TPrnStyleDlg::StoreSettings() const {
    nFontSize = EditFontSize1->text().trimmed().toInt();
    nSmallFontSize = EditFontSize2->text().trimmed().toInt();
    nLeftMargin = EditLeftMargin1->text().trimmed().toInt();
    nTopMargin = EditTopMargin1->text().trimmed().toInt();
    nLineSpace = CboLineSpace->currentIndex();
    // A scale of 0 or an unreadable text becomes 5.0, so "0", which CheckEdit accepts, is stored
    // as 5.0 and "7.5" as 7.5.
    auto scale = [](const QLineEdit* e) {
        const float v = e->text().trimmed().toFloat();
        return v > 0 ? v : 5.0f;
    };
    PrnScale1 = scale(EditPrnScale1);
    PrnScale2 = scale(EditPrnScale2);
    nGrayColor = CboGrayColor->currentIndex();
    bPlanOrder = ChkPrnOrder->isChecked();
    bOutEmpty = ChkOutEmpty->isChecked();
    bOutSubMark = ChkOutSub->isChecked();
    bOutLoadCom = ChkLoadCom->isChecked();
    bReverse = ChkReverse->isChecked();
    PrnFrame[0] = ChkFrame0->isChecked();
    PrnFrame[1] = ChkFrame1->isChecked();
    PrnFrame[3] = ChkFrame3->isChecked();
    PrnFrame[4] = ChkFrame4->isChecked();
    PrnFrame[5] = ChkFrame5->isChecked();
    PrnFrame[7] = ChkFrame7->isChecked();
    nFrameWall = CboFrameWall->currentIndex();
    nPlanAxis = CboPlanAxis->currentIndex();
    nNormalLine = cboNormalWidth->currentIndex();
    nBoldLine = CboBoldWidth->currentIndex();
    bPrnDrawCurve = ChkDrawCurve->isChecked();
    bPrnDispMc = ChkDispMc->isChecked();
    bAllDir = ChkAllDir->isChecked();
    bPosMc = ChkPosMc->isChecked();
    bShapeList = ChkShapeList->isChecked();
    nCurveScale = CboCurveScale->currentIndex();
    bStrDir = ChkStrDir->isChecked();
    bCurveEx = ChkCurveEx->isChecked();
    nCurveScaleEx = CboCurveScaleEx->currentIndex();
    // Wall display has no box of its own: entries 1 and 2 of the combo give true and entry 0 gives
    // false. nFrameWall must already hold the new choice, so this line has to stay below its
    // assignment.
    PrnFrame[2] = nFrameWall != 0;
    nRankContents = ChkRankContents->isChecked() ? 1 : 0;
    nExScale1 = EditScale1->text().trimmed().toInt();
    nExScale2 = EditScale2->text().trimmed().toInt();
    bPrnStandard = ChkPrnStandard->isChecked();
    // A box knows only on and off, so any nonzero item value that was loaded as ticked is written
    // back as 1.
    for (int j = 1; j <= 118; ++j)
        PrnItems[static_cast<std::size_t>(j)] = ChkBox[static_cast<std::size_t>(j)]->isChecked() ? 1 : 0;
    nLoadX = CboLoadX->currentIndex();
    nLoadY = CboLoadY->currentIndex();
    // The dialog takes what the readers take: a value beyond its range is
    // the nearest one inside it.
    ClampPrintSettings();
}

} // namespace kv6
