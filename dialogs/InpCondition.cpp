/*
 * Edits the options of the ultimate strength calculation, kept as integers in AddCond, AddCond3
 * and AddCond4, on six pages chosen from a tree. SetData converts the stored numbers into
 * TInpConditionForm and ToForm shows them; on OK, FromForm reads the widgets back and Form.Ok
 * converts, checks and stores. All parsing and checking is done on a copy, so a refused entry
 * leaves the globals alone. Tables opened from the links store their own values, and after such a
 * change the dialog can no longer be cancelled. ModifiedFlagEng counts changes to the energy
 * method data, ModifiedFlag the others.
 */
#include "dialogs/InpCondition.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpAllKai.h"
#include "dialogs/SelFrame.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv6 {

// The position in this list is the mode stored in AddCond4: 0 for the first text, 1 for the
// second. Form.SetData, Form.Ok and LabelUpdateClick all depend on this order.
QStringList CollapseTexts() {
    return {QStringLiteral("梁降伏型"), QStringLiteral("柱降伏型")};
}

namespace {

// Item counts of the choice items (combo boxes and radio groups).
constexpr std::pair<int, int> kChoices[] = {{0, 4},  {1, 3},  {2, 4},  {3, 3},  {7, 2},  {19, 2},
                                            {20, 3}, {22, 4}, {28, 2}, {33, 3}, {34, 3}, {55, 3}};
// These items are stored as 1 or 0; a stored value other than 1 loads as unticked.
constexpr int kChecks[] = {9, 10, 12, 13, 17, 50, 56, 57, 58};

// Edit items: the stored integer is the typed value times the factor,
// rounded, or truncated (after adding 0.01, so that a typed 0.95 held as a
// Single just below it still gives 95) for the strength ratios, whose
// refusal of 0.949 depends on it.
struct TEditItem {
    // Index into both AddCond and the form's Edit array.
    int item;
    // With factor 100 a typed 1.05 is stored as 105, and SetData divides by the same factor to
    // show 1.05 again.
    double factor;
    bool truncated;
};
// The limits in Checked are written in these scaled units, so a changed factor needs its limit
// changed as well.
constexpr TEditItem kEdits[] = {{4, 100, false},    {11, 100, false},  {21, 1, false},  {25, 1000, false},
                                {35, 1, false},     {36, 1, false},    {38, 1, false},  {39, 1, false},
                                {40, 100, true},    {41, 100, true},   {42, 100, true}, {45, 10000, false},
                                {46, 10000, false}, {47, 10000, false}};

// Checked refers to these texts by position through Refuse, so a new message belongs at the end or
// the numbers there must follow.
const QString kMessages[] = {
    QStringLiteral("「材料強度の割増し率」の最大値は1.1です"),
    QStringLiteral("「解析を打切る剛性の限界」の値が不適切です"),
    QStringLiteral("「層間変形角の許容値」が誤っています"),
    QStringLiteral("「解析を打切るステップ数」の値が誤っています"),
    QStringLiteral("「耐力とみなす値」を0.95以下にすることはできません"),
    QStringLiteral("「耐力とみなす値」を0.99より大きくすることはできません"),
    QStringLiteral("「標準層せん断力係数」の値を1.0以下にすることはできません"),
    QStringLiteral("「塑性化後の剛性低下率」の最大値は0.1です"),
};

// Forces v into 0 to count - 1, so a damaged or unset choice still selects an existing option:
// with count 4, -1 gives 0 and 7 gives 3. count must be at least 1.
int Clamp(int v, int count) {
    return v < 0 ? 0 : (v >= count ? count - 1 : v);
}

// Returns false in every case so that a check can warn and fail in one statement.
bool Refuse(int message) {
    kv::ShowWarning(kMessages[message]);
    return false;
}

// The checks of OK steps 1 to 7 on the working copy.
bool Checked(std::array<int16_t, 60>& c, bool driftLimit) {
    if (c[4] > 110) return Refuse(0);
    // A factor below 1.0 is raised without a warning: a typed 0.9 arrives as 90 and is stored as
    // 100.
    if (c[4] < 100) c[4] = 100;
    // Item 25 is stored times 1000, so 0.099 gives 99 and passes while 0.1 gives 100 and is
    // refused.
    if (c[25] >= 100) return Refuse(1);
    // The drift limits are the denominators of 1/n. Zero is refused just while the drift condition
    // is ticked; otherwise it may stay.
    if (driftLimit && (c[35] == 0 || c[36] == 0)) return Refuse(2);
    if (c[38] <= 0 || c[39] <= 0) return Refuse(3);
    for (int i : {40, 41, 42}) {
        // Accepted values are 95 to 99. A typed 0.949 becomes 94.9, plus 0.01 is 94.91, truncated
        // to 94 and refused; rounding would have made it 95 and let it through.
        if (c[static_cast<std::size_t>(i)] <= 94) return Refuse(4);
        if (c[static_cast<std::size_t>(i)] >= 100) return Refuse(5);
    }
    if (c[11] < 100) return Refuse(6);
    // Stored times 10000, so the largest accepted value, 1000, is a typed 0.1.
    for (int i : {45, 46, 47})
        if (c[static_cast<std::size_t>(i)] > 1000) return Refuse(7);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpConditionForm::SetData() {
    for (const auto& [item, count] : kChoices)
        Choice[static_cast<std::size_t>(item)] = Clamp(AddCond[static_cast<std::size_t>(item)], count);
    for (int item : kChecks)
        Check[static_cast<std::size_t>(item)] = AddCond[static_cast<std::size_t>(item)] == 1;
    // The factor is a double, so the division keeps the decimals: 105 / 100 gives 1.05.
    for (const TEditItem& e : kEdits)
        Edit[static_cast<std::size_t>(e.item)] =
            kv::FloatToStr(AddCond[static_cast<std::size_t>(e.item)] / e.factor);
    Eng1 = Clamp(AddCond3[0], 2);
    Eng2 = Clamp(AddCond3[1], 2);
    Eng3 = Clamp(AddCond3[2], 2);
    ChkEng1 = AddCond3[3] == 1;
    ChkEng2 = AddCond3[4] == 1;
    ChkEng3 = AddCond3[5] == 1;
    const QStringList texts = CollapseTexts();
    CollapseX.clear();
    CollapseY.clear();
    // The lists run from the highest floor index down, the order in which the dialog shows them.
    // With five floors, row 0 is index 4 and row 4 is index 0.
    for (int k = JikuKaiNum[2] - 1; k >= 0; --k) {
        // A stored mode that is neither shows nothing, and OK leaves it.
        CollapseX << texts.value(AddCond4[static_cast<std::size_t>(k)][0][0]);
        // QStringList::value returns an empty string for an index outside the list, where
        // operator[] would be invalid.
        CollapseY << texts.value(AddCond4[static_cast<std::size_t>(k)][1][0]);
    }
    ModifiedFlag = 0;
    ModifiedFlagEng = 0;
}

// Works in two stages: everything that can fail runs on copy first, then the globals are written.
// Keep new checks ahead of the first write, or a refusal would leave the settings half stored.
TOkResult TInpConditionForm::Ok() {
    // Starting from AddCond carries over the items that have no control here.
    std::array<int16_t, 60> copy = AddCond;
    for (const auto& [item, count] : kChoices)
        copy[static_cast<std::size_t>(item)] =
            static_cast<int16_t>(Clamp(Choice[static_cast<std::size_t>(item)], count));
    for (int item : kChecks)
        copy[static_cast<std::size_t>(item)] = Check[static_cast<std::size_t>(item)] ? 1 : 0;
    for (const TEditItem& e : kEdits) {
        float v = 0;
        // Every edit item is parsed, including those whose field is disabled at the moment, so
        // unreadable text there also keeps the dialog open.
        if (!dlg::ReadReal(Edit[static_cast<std::size_t>(e.item)], true, v)) return TOkResult::Stay;
        const double x = e.truncated ? dlg::Truncated(v, e.factor, 0.01) : dlg::Rounded(v, e.factor);
        if (!dlg::FitShort(x, copy[static_cast<std::size_t>(e.item)])) return TOkResult::Stay;
    }
    // Check[50] is the tick for the drift condition and decides whether items 35 and 36 are tested
    // for zero.
    if (!Checked(copy, Check[50])) return TOkResult::Stay;
    // These items are not the user's choice: whatever was loaded, five are stored as 1 and the two
    // below as 0. They are set ahead of the storing loop so that they pass through SetShort like
    // the rest.
    for (int i : {kAddStiffStop, kAddSideBars, kAddCompressionBreak, kAddLongShear, kAddTransformed})
        copy[static_cast<std::size_t>(i)] = 1;
    for (int i : {kAddUpliftElastic, kAddCleared}) copy[static_cast<std::size_t>(i)] = 0;
    // First write to the globals; nothing after this point returns Stay. The item kAddHiddenEdit
    // is passed over and keeps its value in AddCond.
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (i != kAddHiddenEdit) kv::SetShort(ModifiedFlag, AddCond[i], copy[i]);
    // The order must match Form.SetData: three choices in elements 0 to 2, then three ticks in 3
    // to 5.
    const int16_t eng[6] = {static_cast<int16_t>(Eng1),
                            static_cast<int16_t>(Eng2),
                            static_cast<int16_t>(Eng3),
                            static_cast<int16_t>(ChkEng1 ? 1 : 0),
                            static_cast<int16_t>(ChkEng2 ? 1 : 0),
                            static_cast<int16_t>(ChkEng3 ? 1 : 0)};
    for (int i = 0; i < 6; ++i) kv::SetShort(ModifiedFlagEng, AddCond3[static_cast<std::size_t>(i)], eng[i]);
    const QStringList texts = CollapseTexts();
    const int n = JikuKaiNum[2];
    for (int j = 0; j < n; ++j) {
        // Turns the display row back into the floor index, the reverse of the loop in SetData:
        // with n = 5, row 1 belongs to index 3.
        const int k = n - 1 - j;
        const QStringList* lists[2] = {&CollapseX, &CollapseY};
        for (int d = 0; d < 2; ++d) {
            // An unknown or empty text, or a list shorter than n, gives -1, and the stored mode is
            // then kept.
            const int mode = texts.indexOf(lists[d]->value(j));
            int32_t& item = AddCond4[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)][0];
            // Comparing first keeps the count at the number of real changes, so OK without an edit
            // adds nothing here.
            if (mode >= 0 && item != mode) {
                item = mode;
                ++ModifiedFlagEng;
            }
        }
    }
    return TOkResult::Ok;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {
// The order ties the pages to the Build calls in the constructor. The texts also serve as keys:
// TreeView1Click compares the tree text with the object names of the pages.
const char* const kPages[] = {"計算の基本条件", "増分解析の詳細",         "建物モデル",
                              "部材耐力の計算", "必要保有水平耐力の計算", "エネルギー法"};
} // namespace

namespace {
// A caption of a form row.
QLabel* FormCaption(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}
// Rows of one widget each.
void AddFormRows(QFormLayout* f, std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) f->addRow(w);
}
} // namespace

// Builds all pages before connecting signals, because UpdateControls touches widgets from several
// of them and would meet null pointers earlier. The stored values are not shown until SetData is
// called.
TInpConditionDlg::TInpConditionDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpConditionDlg");
    setWindowTitle(QStringLiteral("保有水平耐力関連情報"));
    PageControl1 = new QStackedWidget(this);
    const std::vector<QFormLayout*> pages = dlg::NewFormPages(PageControl1, kPages);
    BuildBasicPage(pages[0]);
    BuildIncrementPage(pages[1]);
    BuildModelPage(pages[2]);
    BuildStrengthPage(pages[3]);
    BuildRequiredPage(pages[4]);
    BuildEnergyPage(pages[5]);

    // Bar names of the slab bars.
    const bool round = MatOpt[kMatRoundSlabBars] != 0;
    // Both name sets have four entries, as kChoices states for item 22. The stored value is the
    // position, so 1 means R13 or D13 depending on the material option.
    CboAdd22->addItems(round ? QStringList{"R9", "R13", "R16", "R19"}
                             : QStringList{"D10", "D13", "D16", "D19"});

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setMaximumWidth(190);
    for (const char* name : kPages) new QTreeWidgetItem(TreeView1, QStringList{QString::fromUtf8(name)});
    // Selected before the signal is connected, so TreeView1Click does not run here and the first
    // page is set directly below.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    PageControl1->setCurrentIndex(0);
    // LayoutTreePages hands the two buttons back through these pointers, and they are used right
    // after the call.
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    dlg::LayoutTreePages(this, TreeView1, PageControl1, ok, cancel);
    OKBtn = ok;
    OKBtn->setObjectName("OKBtn");
    CancelBtn = cancel;
    CancelBtn->setObjectName("CancelBtn");
    resize(680, 520);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    for (QComboBox* c : {CboAdd0, CboAdd20})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             RadAdd7[0], RadAdd7[1], ChkAdd9, ChkAdd10, ChkAdd13, ChkAdd50, ChkAdd56, ChkEng2, ChkEng3})
        connect(b, &QAbstractButton::toggled, this, [this] { UpdateControls(); });
    connect(OKBtn, &QPushButton::clicked, this, &TInpConditionDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TInpConditionDlg::reject);
    // Brings the enabled states in line with the initial widgets, since no signal has done so yet.
    UpdateControls();
}

// The page "計算の基本条件".
void TInpConditionDlg::BuildBasicPage(QFormLayout* page) {
    const QStringList senses{QStringLiteral("正負方向"), QStringLiteral("正方向"), QStringLiteral("負方向")};
    CboAdd0 = dlg::NewCombo(this, "CboAdd0",
                            {QStringLiteral("平面モデルの増分解析"),
                             QStringLiteral("立体モデルの増分解析 ( 床の回転無視 )"),
                             QStringLiteral("立体モデルの増分解析 ( 床の回転考慮 )"),
                             QStringLiteral("節点振分け法 ( S造のみ )")});
    CboFuriwake = dlg::NewCombo(
        this, "CboFuriwake",
        {QStringLiteral("終局曲げ耐力の比による"), QStringLiteral("一次設計の曲げ応力の比による")});
    CboAdd20 = dlg::NewCombo(this, "CboAdd20",
                             {QStringLiteral("XYの両方向を解析する"), QStringLiteral("X方向のみ解析する"),
                              QStringLiteral("Y方向のみ解析する")});
    CboAdd33 = dlg::NewCombo(this, "CboAdd33", senses);
    CboAdd34 = dlg::NewCombo(this, "CboAdd34", senses);
    LabelSelFrame =
        dlg::NewLink(this, "LabelSelFrame", "計算から除外するフレーム", [this] { LabelSelFrameClick(); });
    page->addRow(FormCaption(this, "計算方法"), CboAdd0);
    page->addRow(FormCaption(this, "節点モーメントの振分け"), CboFuriwake);
    page->addRow(FormCaption(this, "解析する方向"), CboAdd20);
    page->addRow(FormCaption(this, "X方向の加力方向"), CboAdd33);
    page->addRow(FormCaption(this, "Y方向の加力方向"), CboAdd34);
    page->addRow(LabelSelFrame);
}

// The page "増分解析の詳細".
void TInpConditionDlg::BuildIncrementPage(QFormLayout* page) {
    // data() passes a bare pointer without a length, so the number of captions has to match the
    // size of the array. The same holds for the other radio groups.
    dlg::NewRadios(this, RadAdd7.data(), "RadAdd7", {"一次設計時の Ai 分布", "直接入力"});
    LabelLoad = dlg::NewLink(this, "LabelLoad", "外力分布の入力", [this] { OpenTable(4); });
    EditAdd38 = dlg::NewEdit(this, "EditAdd38", 90);
    EditAdd39 = dlg::NewEdit(this, "EditAdd39", 90);
    EditAdd25 = dlg::NewEdit(this, "EditAdd25", 90);
    ChkAdd50 = dlg::NewCheck(this, "ChkAdd50", "いずれかの階の層間変形角が下の値を超えた時");
    EditAdd35 = dlg::NewEdit(this, "EditAdd35", 90);
    EditAdd36 = dlg::NewEdit(this, "EditAdd36", 90);
    ChkAdd17 = dlg::NewCheck(this, "ChkAdd17", "せん断破壊部材が発生した時");
    EditAdd40 = dlg::NewEdit(this, "EditAdd40", 90);
    EditAdd41 = dlg::NewEdit(this, "EditAdd41", 90);
    EditAdd42 = dlg::NewEdit(this, "EditAdd42", 90);
    EditAdd45 = dlg::NewEdit(this, "EditAdd45", 90);
    EditAdd46 = dlg::NewEdit(this, "EditAdd46", 90);
    EditAdd47 = dlg::NewEdit(this, "EditAdd47", 90);
    // Kept off the page and hidden. ToForm fills it, but FromForm does not read it, so its text
    // has no effect on what is stored.
    EditAdd27 = dlg::NewEdit(this, "EditAdd27", 90);
    EditAdd27->hide();
    page->addRow(FormCaption(this, "外力分布"));
    AddFormRows(page, {RadAdd7[0], RadAdd7[1], LabelLoad});
    page->addRow(FormCaption(this, "解析を打切るステップ数 X方向"), EditAdd38);
    page->addRow(FormCaption(this, "解析を打切るステップ数 Y方向"), EditAdd39);
    page->addRow(FormCaption(this, "解析を打切る剛性の限界 ( 初期剛性比 )"), EditAdd25);
    // The run ends (the capacity is reached) on either condition ticked.
    page->addRow(FormCaption(this, "保有水平耐力に達したとみなす条件"));
    page->addRow(ChkAdd17);
    page->addRow(ChkAdd50);
    page->addRow(FormCaption(this, "層間変形角の許容値 X方向 1/"), EditAdd35);
    page->addRow(FormCaption(this, "層間変形角の許容値 Y方向 1/"), EditAdd36);
    page->addRow(FormCaption(this, "耐力とみなす値 ( 応力 / 耐力 ) 曲げ"), EditAdd40);
    page->addRow(FormCaption(this, "耐力とみなす値 ( 応力 / 耐力 ) せん断"), EditAdd41);
    page->addRow(FormCaption(this, "耐力とみなす値 ( 応力 / 耐力 ) 軸力"), EditAdd42);
    page->addRow(FormCaption(this, "0.95 から 0.99 の範囲で指定してください"));
    page->addRow(FormCaption(this, "塑性化後の剛性低下率 曲げ"), EditAdd45);
    page->addRow(FormCaption(this, "塑性化後の剛性低下率 せん断"), EditAdd46);
    page->addRow(FormCaption(this, "塑性化後の剛性低下率 軸力"), EditAdd47);
}

// The page "建物モデル".
void TInpConditionDlg::BuildModelPage(QFormLayout* page) {
    dlg::NewRadios(this, RadAdd1.data(), "RadAdd1",
                   {"節点位置", "柱・梁の部材フェイス", "最下階柱脚のみフェイス"});
    dlg::NewRadios(this, RadAdd2.data(), "RadAdd2",
                   {"節点位置", "柱・梁の部材フェイス", "剛域端", "壁を考慮した部材フェイス"});
    dlg::NewRadios(this, RadAdd3.data(), "RadAdd3",
                   {"地下階を含める", "1 階床位置にピン支点を設ける", "1 階床位置で固定とする"});
    dlg::NewRadios(this, RadAdd55.data(), "RadAdd55",
                   {"つねに考慮する", "つねに考慮しない", "保有水平耐力の計算時のみ考慮する"});
    ChkAdd57 = dlg::NewCheck(this, "ChkAdd57", "露出柱脚リストの指定がある場合はその耐力線を用いる");
    // Hidden and outside the layout; it mirrors the loaded value, while Ok stores 0 for this item
    // regardless of the tick.
    ChkAdd51 = dlg::NewCheck(this, "ChkAdd51", "基礎の浮き上がりを弾性限界とみなす");
    ChkAdd51->hide();
    page->addRow(FormCaption(this, "S造部材の塑性ヒンジの位置"));
    AddFormRows(page, {RadAdd1[0], RadAdd1[1], RadAdd1[2]});
    page->addRow(FormCaption(this, "RC・SRC造部材の塑性ヒンジの位置"));
    AddFormRows(page, {RadAdd2[0], RadAdd2[1], RadAdd2[2], RadAdd2[3]});
    page->addRow(FormCaption(this, "地下階がある建物"));
    AddFormRows(page, {RadAdd3[0], RadAdd3[1], RadAdd3[2]});
    page->addRow(FormCaption(this, "基礎の浮上り・破壊"));
    AddFormRows(page, {RadAdd55[0], RadAdd55[1], RadAdd55[2], ChkAdd57});
}

// The page "部材耐力の計算".
void TInpConditionDlg::BuildStrengthPage(QFormLayout* page) {
    EditAdd4 = dlg::NewEdit(this, "EditAdd4", 90);
    ChkAdd56 = dlg::NewCheck(this, "ChkAdd56", "一次設計の My 算出時に同じ");
    EditAdd21 = dlg::NewEdit(this, "EditAdd21", 90);
    // Left empty here because the bar names depend on the material option; the constructor adds
    // them once the pages exist.
    CboAdd22 = dlg::NewCombo(this, "CboAdd22", {});
    ChkAdd12 = dlg::NewCheck(this, "ChkAdd12", "柱/梁・パネル耐力比の計算を行う");
    ChkAdd13 = dlg::NewCheck(this, "ChkAdd13", "柱耐力を低減し、梁耐力を無限大にして層崩壊形を作る");
    LabelTeigen = dlg::NewLink(this, "LabelTeigen", "柱耐力の低減率の入力", [this] { OpenTable(3); });
    chkAdd58 = dlg::NewCheck(this, "chkAdd58", "梁のウェブの曲げ耐力を無視する");
    // This box and ChkAdd31 are hidden as well. They display the loaded values, but Ok stores 1
    // for both items.
    ChkAdd23 = dlg::NewCheck(this, "ChkAdd23", "中間主筋を考慮する");
    ChkAdd23->hide();
    ChkAdd31 = dlg::NewCheck(this, "ChkAdd31", "長期せん断力を考慮する");
    ChkAdd31->hide();
    page->addRow(FormCaption(this, "鋼材強度の割増率"), EditAdd4);
    // The slab bars: as in the first design's My, or the count and size below.
    page->addRow(FormCaption(this, "梁の曲げ耐力に考慮するスラブ筋"));
    page->addRow(ChkAdd56);
    page->addRow(FormCaption(this, "片側の本数"), EditAdd21);
    page->addRow(FormCaption(this, "スラブ筋の径"), CboAdd22);
    AddFormRows(page, {ChkAdd12, ChkAdd13, LabelTeigen, chkAdd58});
}

// The page "必要保有水平耐力の計算".
void TInpConditionDlg::BuildRequiredPage(QFormLayout* page) {
    ChkAdd9 = dlg::NewCheck(this, "ChkAdd9", "Aｉ の値を直接入力する");
    // The number given to OpenTable picks the table to edit; each link has its own, and
    // UpdateControls enables this one while ChkAdd9 is ticked.
    LabelAi = dlg::NewLink(this, "LabelAi", "Ai 分布の入力", [this] { OpenTable(1); });
    ChkAdd10 = dlg::NewCheck(this, "ChkAdd10", "Ds の値を直接入力する");
    LabelDs = dlg::NewLink(this, "LabelDs", "Ds 値の入力", [this] { OpenTable(2); });
    EditAdd11 = dlg::NewEdit(this, "EditAdd11", 90);
    dlg::NewRadios(this, RadAdd28.data(), "RadAdd28",
                   {"耐力を無視して A ～ C  ランク材の耐力から Ds を定める", "部材群種別を D として Ds を定める"});
    AddFormRows(page, {ChkAdd9, LabelAi, ChkAdd10, LabelDs});
    page->addRow(FormCaption(this, "標準層せん断力係数 C0"), EditAdd11);
    page->addRow(FormCaption(this, "D ランクの部材がある場合"));
    AddFormRows(page, {RadAdd28[0], RadAdd28[1]});
}

// The page "エネルギー法".
void TInpConditionDlg::BuildEnergyPage(QFormLayout* page) {
    CboEng1 = dlg::NewCombo(this, "CboEng1",
                            {QStringLiteral("断面計算時の検定比の最大値から計算"),
                             QStringLiteral("一次設計の地震力が作用している状態")});
    // What is stored is the position, not the number shown: 0 stands for "4" and 1 for "8".
    CboEng2 = dlg::NewCombo(this, "CboEng2", {QStringLiteral("4"), QStringLiteral("8")});
    CboEng3 = dlg::NewCombo(this, "CboEng3", {QStringLiteral("4"), QStringLiteral("8")});
    ChkEng1 = dlg::NewCheck(this, "ChkEng1", "速度換算値を周期調整係数 r で低減する");
    ChkEng2 = dlg::NewCheck(this, "ChkEng2", "X方向の Qu と βb を直接入力する");
    ChkEng3 = dlg::NewCheck(this, "ChkEng3", "Y方向の Qu と βb を直接入力する");
    // Tables 8 and 9 belong to the energy method, and OpenTable counts their changes in
    // ModifiedFlagEng.
    LabelInpX = dlg::NewLink(this, "LabelInpX", "X方向の値の入力", [this] { OpenTable(8); });
    LabelInpY = dlg::NewLink(this, "LabelInpY", "Y方向の値の入力", [this] { OpenTable(9); });
    auto list = [this](const char* name) {
        auto* lv = new QTreeWidget(this);
        lv->setObjectName(QString::fromLatin1(name));
        lv->setHeaderLabels({QStringLiteral("階名"), QStringLiteral("崩壊モード")});
        lv->setRootIsDecorated(false);
        // Several floors can be selected at once, and LabelUpdateClick then changes them all in
        // one go.
        lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lv->setMinimumHeight(100);
        return lv;
    };
    LvEngKaiX = list("LvEngKaiX");
    LvEngKaiY = list("LvEngKaiY");
    LabelUpdateX = dlg::NewLink(this, "LabelUpdateX", "選択した階を変更", [this] { LabelUpdateClick(0); });
    LabelUpdateY = dlg::NewLink(this, "LabelUpdateY", "選択した階を変更", [this] { LabelUpdateClick(1); });
    page->addRow(FormCaption(this, "損傷限界の定義"), CboEng1);
    page->addRow(FormCaption(this, "損傷集中指数 n X方向"), CboEng2);
    page->addRow(FormCaption(this, "損傷集中指数 n Y方向"), CboEng3);
    AddFormRows(page, {ChkEng1, ChkEng2, LabelInpX, ChkEng3, LabelInpY});
    auto* lists = new QHBoxLayout;
    // Places each list above its own link, with X on the left and Y on the right as the caption
    // says.
    for (auto [lv, l] : {std::pair{LvEngKaiX, LabelUpdateX}, std::pair{LvEngKaiY, LabelUpdateY}}) {
        auto* col = new QVBoxLayout;
        col->addWidget(lv);
        col->addWidget(l);
        lists->addLayout(col);
    }
    page->addRow(FormCaption(this, "エネルギー法で仮定する崩壊モード ( 左: X方向、右: Y方向 )"));
    page->addRow(lists);
}

// Every sub-dialog runs through here, offset from this window. If ExecDialog is set it is called
// in place of the modal exec, and its result is treated the same way.
int TInpConditionDlg::Exec(QDialog& dialog) {
    dialog.move(pos() + QPoint(50, 50));
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

// Finds the page by name, not by row; if no name matches, the current page stays.
void TInpConditionDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->objectName() == item->text(0)) PageControl1->setCurrentIndex(i);
}

// Form has to be loaded before ToForm copies it. UpdateControls is called explicitly because a
// widget that already held its value sends no change signal.
void TInpConditionDlg::SetData() {
    Form.SetData();
    ToForm();
    ModifiedFlag = 0;
    ModifiedFlagEng = 0;
    UpdateControls();
}

// Derives every state from the widgets alone, so it can run at any time and in any order of
// clicks. Disabling does not clear a field: its content is still read by FromForm and stored.
void TInpConditionDlg::UpdateControls() {
    LabelAi->setEnabled(ChkAdd9->isChecked());
    LabelDs->setEnabled(ChkAdd10->isChecked());
    LabelTeigen->setEnabled(ChkAdd13->isChecked());
    LabelLoad->setEnabled(RadAdd7[1]->isChecked());
    LabelSelFrame->setEnabled(CboAdd0->currentIndex() == 0);
    EditAdd35->setEnabled(ChkAdd50->isChecked());
    EditAdd36->setEnabled(ChkAdd50->isChecked());
    EditAdd21->setEnabled(!ChkAdd56->isChecked());
    CboAdd22->setEnabled(!ChkAdd56->isChecked());
    // Both are enabled first so that switching from one direction back to both restores them.
    // Position 1 analyses X alone and disables the Y sense; position 2 does the opposite.
    CboAdd33->setEnabled(true);
    CboAdd34->setEnabled(true);
    if (CboAdd20->currentIndex() == 1) CboAdd34->setEnabled(false);
    if (CboAdd20->currentIndex() == 2) CboAdd33->setEnabled(false);
    LabelInpX->setEnabled(ChkEng2->isChecked());
    LabelInpY->setEnabled(ChkEng3->isChecked());
}

namespace {
template <std::size_t N> void CheckRadio(const std::array<QRadioButton*, N>& group, int v) {
    // Limits v to the group, so an out-of-range value ticks the first or last button and never
    // indexes past the array.
    group[static_cast<std::size_t>(v < 0 ? 0 : (v >= static_cast<int>(N) ? static_cast<int>(N) - 1 : v))]
        ->setChecked(true);
}
template <std::size_t N> int CheckedRadio(const std::array<QRadioButton*, N>& group) {
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) return static_cast<int>(i);
    // With no button ticked the last one is reported, so the result is always a valid position.
    return static_cast<int>(N) - 1;
}
void FillCollapse(QTreeWidget* lv, const QStringList& modes) {
    lv->clear();
    const int n = JikuKaiNum[2];
    // modes has the highest floor first, so the name index counts down as j rises: with n = 5, row
    // 0 takes the name at kFloorNameBase + 4.
    for (int j = 0; j < modes.size(); ++j)
        new QTreeWidgetItem(lv, {JikuKaiName[kFloorNameBase + n - 1 - j], modes[j]});
}
// Keeps the row order of FillCollapse, which Form.Ok needs to find the floor of each mode.
QStringList ReadCollapse(const QTreeWidget* lv) {
    QStringList out;
    for (int j = 0; j < lv->topLevelItemCount(); ++j) out << lv->topLevelItem(j)->text(1);
    return out;
}
} // namespace

// The item numbers here, in FromForm and in the tables at the top have to agree. An item missing
// from one of them would be shown or stored with a stale value.
void TInpConditionDlg::ToForm() {
    const TInpConditionForm& f = Form;
    const std::pair<QComboBox*, int> combos[] = {{CboAdd0, 0},   {CboFuriwake, 19}, {CboAdd20, 20},
                                                 {CboAdd22, 22}, {CboAdd33, 33},    {CboAdd34, 34}};
    for (const auto& [c, item] : combos) c->setCurrentIndex(f.Choice[static_cast<std::size_t>(item)]);
    CheckRadio(RadAdd1, f.Choice[1]);
    CheckRadio(RadAdd2, f.Choice[2]);
    CheckRadio(RadAdd3, f.Choice[3]);
    CheckRadio(RadAdd7, f.Choice[7]);
    CheckRadio(RadAdd28, f.Choice[28]);
    CheckRadio(RadAdd55, f.Choice[55]);
    const std::pair<QCheckBox*, int> checks[] = {{ChkAdd9, 9},   {ChkAdd10, 10}, {ChkAdd12, 12},
                                                 {ChkAdd13, 13}, {ChkAdd17, 17}, {ChkAdd50, 50},
                                                 {ChkAdd56, 56}, {ChkAdd57, 57}, {chkAdd58, 58}};
    for (const auto& [c, item] : checks) c->setChecked(f.Check[static_cast<std::size_t>(item)]);
    const std::pair<QLineEdit*, int> edits[] = {
        {EditAdd4, 4},   {EditAdd11, 11}, {EditAdd21, 21}, {EditAdd25, 25}, {EditAdd35, 35},
        {EditAdd36, 36}, {EditAdd38, 38}, {EditAdd39, 39}, {EditAdd40, 40}, {EditAdd41, 41},
        {EditAdd42, 42}, {EditAdd45, 45}, {EditAdd46, 46}, {EditAdd47, 47}};
    for (const auto& [e, item] : edits) e->setText(f.Edit[static_cast<std::size_t>(item)]);
    // The hidden controls are filled straight from AddCond, as the form has no part in them.
    EditAdd27->setText(QString::number(AddCond[kAddHiddenEdit]));
    ChkAdd23->setChecked(AddCond[kAddSideBars] == 1);
    ChkAdd31->setChecked(AddCond[kAddLongShear] == 1);
    ChkAdd51->setChecked(AddCond[kAddUpliftElastic] == 1);
    CboEng1->setCurrentIndex(f.Eng1);
    CboEng2->setCurrentIndex(f.Eng2);
    CboEng3->setCurrentIndex(f.Eng3);
    ChkEng1->setChecked(f.ChkEng1);
    ChkEng2->setChecked(f.ChkEng2);
    ChkEng3->setChecked(f.ChkEng3);
    FillCollapse(LvEngKaiX, f.CollapseX);
    FillCollapse(LvEngKaiY, f.CollapseY);
}

// Copies without checking; ranges and number formats are dealt with by Form.Ok. A combo box
// without a selection gives -1, which Ok turns into 0 for the Choice items.
void TInpConditionDlg::FromForm() {
    TInpConditionForm& f = Form;
    const std::pair<QComboBox*, int> combos[] = {{CboAdd0, 0},   {CboFuriwake, 19}, {CboAdd20, 20},
                                                 {CboAdd22, 22}, {CboAdd33, 33},    {CboAdd34, 34}};
    for (const auto& [c, item] : combos) f.Choice[static_cast<std::size_t>(item)] = c->currentIndex();
    f.Choice[1] = CheckedRadio(RadAdd1);
    f.Choice[2] = CheckedRadio(RadAdd2);
    f.Choice[3] = CheckedRadio(RadAdd3);
    f.Choice[7] = CheckedRadio(RadAdd7);
    f.Choice[28] = CheckedRadio(RadAdd28);
    f.Choice[55] = CheckedRadio(RadAdd55);
    const std::pair<QCheckBox*, int> checks[] = {{ChkAdd9, 9},   {ChkAdd10, 10}, {ChkAdd12, 12},
                                                 {ChkAdd13, 13}, {ChkAdd17, 17}, {ChkAdd50, 50},
                                                 {ChkAdd56, 56}, {ChkAdd57, 57}, {chkAdd58, 58}};
    for (const auto& [c, item] : checks) f.Check[static_cast<std::size_t>(item)] = c->isChecked();
    const std::pair<QLineEdit*, int> edits[] = {
        {EditAdd4, 4},   {EditAdd11, 11}, {EditAdd21, 21}, {EditAdd25, 25}, {EditAdd35, 35},
        {EditAdd36, 36}, {EditAdd38, 38}, {EditAdd39, 39}, {EditAdd40, 40}, {EditAdd41, 41},
        {EditAdd42, 42}, {EditAdd45, 45}, {EditAdd46, 46}, {EditAdd47, 47}};
    for (const auto& [e, item] : edits) f.Edit[static_cast<std::size_t>(item)] = e->text();
    f.Eng1 = CboEng1->currentIndex();
    f.Eng2 = CboEng2->currentIndex();
    f.Eng3 = CboEng3->currentIndex();
    f.ChkEng1 = ChkEng1->isChecked();
    f.ChkEng2 = ChkEng2->isChecked();
    f.ChkEng3 = ChkEng3->isChecked();
    f.CollapseX = ReadCollapse(LvEngKaiX);
    f.CollapseY = ReadCollapse(LvEngKaiY);
}

void TInpConditionDlg::LabelUpdateClick(int dir) {
    const QStringList texts = CollapseTexts();
    // Switches each selected floor to the other mode; a row with no mode shown gets the first
    // text. Just the list changes, and AddCond4 follows on OK.
    for (QTreeWidgetItem* item : (dir == 0 ? LvEngKaiX : LvEngKaiY)->selectedItems())
        item->setText(1, item->text(1) == texts[0] ? texts[1] : texts[0]);
}

// Called after a sub-dialog has reported changes. The count goes straight to the dialog's flags,
// which OKBtnClick later adds to.
void TInpConditionDlg::SubDialogStored(bool eng) {
    if (eng)
        ++ModifiedFlagEng;
    else
        ++ModifiedFlag;
    // The sub-dialog's values are stored already: leave only through OK.
    fLocked = true;
    OKBtn->setText(QStringLiteral("閉じる"));
    CancelBtn->setEnabled(false);
}

void TInpConditionDlg::OpenTable(int nStat) {
    // nStat must be set before SetStat and SetData, which prepare the table for it. Closing with
    // OK but without a change neither counts nor locks this dialog.
    TInpAllKaiDlg table(this);
    table.nStat = nStat;
    table.SetStat();
    table.SetData();
    if (Exec(table) == QDialog::Accepted && table.ModifiedFlag > 0) SubDialogStored(nStat == 8 || nStat == 9);
}

void TInpConditionDlg::LabelSelFrameClick() {
    TSelFrameDlg frames(this);
    if (Exec(frames) == QDialog::Accepted && frames.ModifiedFlag > 0) SubDialogStored(false);
}

void TInpConditionDlg::OKBtnClick() {
    FromForm();
    // The counts from the sub-dialogs are kept apart and added at the end: one changed table and
    // three changed items make 4. Resetting the form's counts keeps an earlier press of OK from
    // being counted again.
    const int before = ModifiedFlag, beforeEng = ModifiedFlagEng;
    Form.ModifiedFlag = 0;
    Form.ModifiedFlagEng = 0;
    // On a refusal the dialog stays open with the typed text, and its own flags are unchanged.
    if (Form.Ok() != TOkResult::Ok) return;
    ModifiedFlag = before + Form.ModifiedFlag;
    ModifiedFlagEng = beforeEng + Form.ModifiedFlagEng;
    done(QDialog::Accepted);
}

// Qt also calls this for the Esc key, so disabling the cancel button would not be enough. OK still
// works when locked, because it goes through done.
void TInpConditionDlg::reject() {
    if (fLocked) return;
    QDialog::reject();
}

void TInpConditionDlg::closeEvent(QCloseEvent* event) {
    if (fLocked) {
        // Ignoring the event keeps the window open when it is closed from its title bar.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace kv6
