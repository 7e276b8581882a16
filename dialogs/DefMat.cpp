/*
 * Edits the section calculation options MatOpt: grades, covers, output control and the design
 * rules for RC, SRC and steel members. Check, Choice and Edit are indexed by MatOpt item, and the
 * dialog registers its widgets under the same index, so ToForm and FromForm move nearly everything
 * in one loop. Items that exist for X and Y share one set of controls: TempMat holds both
 * directions, the controls only DirRcXY, and StoreDirection has to run before LoadDirection
 * replaces them. Ok() prepares a copy and writes MatOpt last, whereas the high-strength bar dialog
 * opened from here writes its model directly.
 */
#include "dialogs/DefMat.h"

#include "common/TextNumbers.h"
#include "dialogs/DefHiBar.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

// Route 1 has no case of its own and comes out of the default branch, as does any other number not
// listed.
QString RouteName(int route) {
    switch (route) {
    case 0:
        return QStringLiteral("指定なし");
    case kRoute2_1:
        return QStringLiteral("2-1");
    case kRoute2_2:
        return QStringLiteral("2-2");
    case kRoute2_3:
        return QStringLiteral("2-3");
    case kRoute3:
        return QStringLiteral("3");
    default:
        return QStringLiteral("1");
    }
}

QString DirectionCaption(int dir, int route) {
    return (dir == 0 ? QStringLiteral(" X方向の設定") : QStringLiteral(" Y方向の設定")) +
           QStringLiteral(" ： 計算ルート ") + RouteName(route);
}

// The index in this list is the grade stored for a bar size. The deformed bars 0 to 3 rise in
// strength, while the round bars at 4 and 5 lie outside that ladder, which RaiseGrade and
// LowerGrade have to allow for.
QStringList BarGradeNames() {
    return {"SD295", "SD345", "SD390", "SD490", "SR235", "SR295"};
}

namespace {

constexpr int kTopGrade = 3; // "SD490"

// Check boxes stored as 0/1 in their item (the direction's ChkRoute and
// ChkR6, and ChkSameXY, are stored by their own rules).
constexpr int kChecks[] = {50, 51, 52, 53, 55, 56, 61, 62, 65,  75,  77,  78,  79,  89,
                           91, 92, 94, 95, 96, 97, 98, 99, 100, 108, 109, 110, 111, 113};
// The building-wide items that the direction step stores from the
// "RC / SRC 部材" page.
constexpr int kPageChecks[] = {kMatWallOpeningR3, 91, 92, 94};

// Combo boxes and radio groups: item and number of entries.
struct TChoiceItem {
    int item;
    // Bounds the index on loading and storing, so it has to match the number of entries given to
    // the widget. With a smaller count the last choices would be stored as an earlier one.
    int count;
};
// Item 15 holds a code rather than an index. Create and Ok() therefore replace its value by
// TubeIndex or TubeCode after looping over this table.
constexpr TChoiceItem kChoices[] = {{13, 5},  {14, 5}, {15, 8}, {66, 5},  {74, 5},  {80, 5},
                                    {102, 5}, {49, 2}, {76, 3}, {101, 3}, {112, 3}, {57, 2}};
// Items 25 and 104 hold more than a plain index. The loops over this table give them a provisional
// value or skip them, and separate lines after the loops set the real one.
constexpr TChoiceItem kDirChoices[] = {{16, 4}, {17, 4}, {18, 4}, {21, 4},  {25, 4}, {81, 2},
                                       {82, 3}, {83, 2}, {84, 3}, {104, 2}, {106, 4}};
// Edit boxes of the building: item and scale (covers in mm x 10, web
// efficiencies x 100).
struct TEditItem {
    int item;
    double factor;
};
// A cover of 40 mm is kept as 400, an efficiency of 0.9 as 90.
constexpr TEditItem kEdits[] = {{11, 10}, {12, 10}, {45, 100}, {46, 100}, {48, 100}};
// Edit boxes of a direction, by the item of X (the slab bars are apart).
constexpr int kDirEdits[] = {19, 20, 22, 23, 24, 26, 27, 70, 71};

// Item of direction d for the X item.
int DirItem(int item, int d) {
    // The control arrays use the X item for both directions, and this gives the place in MatOpt.
    // Three blocks have their Y items one fixed step further on, while 104 and 106 have Y directly
    // behind them, so 104 becomes 105 for d = 1. A new direction item outside these ranges falls
    // through to the last line.
    if (item >= 16 && item <= 28) return item + kMatDirStep * d;
    if (item == 70 || item == 71) return item + kMatWallDirStep * d;
    if (item >= 81 && item <= 84) return item + kMatSRCDirStep * d;
    return item + d; // 104, 106
}

// Needs a count of at least 1, as std::clamp requires a low bound that is not above the high one.
int Clamp(int v, int count) {
    return std::clamp(v, 0, count - 1);
}

// The tube steel code of MatOpt 15 and the combo index: code 5 is not used,
// so the index is one less from "BCP235" (code 6) on.
int TubeIndex(int code) {
    // Code 6 gives index 5 and code 8 gives index 7. A stray code 5 also shows index 5 and is then
    // stored back as 6.
    return Clamp(code > 5 ? code - 1 : code, 8);
}
int TubeCode(int index) {
    return index >= 5 ? index + 1 : index;
}

QString ScaledText(int16_t v, double factor) {
    return kv::FloatToStr(v / factor);
}

// A typed non-negative number scaled and truncated after adding 0.1.
bool ReadScaled(const QString& text, double factor, int16_t& out) {
    // The 0.1 makes up for binary fractions: 1.15 as a float times 100 lies just below 115 and
    // would be cut to 114. A third decimal is dropped, so 1.157 is stored as 115 too.
    float v = 0;
    return dlg::ReadReal(text, true, v) && dlg::FitShort(dlg::Truncated(v, factor, 0.1), out);
}

void AtLeast(std::array<int16_t, kMatOptItems>& m, int item, int16_t low) {
    int16_t& v = m[static_cast<std::size_t>(item)];
    if (v < low) v = low;
}
void AtMost(std::array<int16_t, kMatOptItems>& m, int item, int16_t high) {
    int16_t& v = m[static_cast<std::size_t>(item)];
    if (v > high) v = high;
}

// Route defaults of the dialog's controls, by route column.
struct TRouteTexts {
    // A radio index, as are colShear and src. The other members are texts as a user would type
    // them, so they pass through ReadScaled like any input.
    int beamShear;
    const char *n1B, *n2B;
    int colShear;
    const char *n1C, *n2C, *my, *wallN1, *pwB, *pwC, *pwW;
    int src;
};
const TRouteTexts kRouteTexts[] = {
    {0, "1.5", "1", 0, "1.5", "1", "1", "2", "0.2", "0.2", "0.25", 1},  // route 1
    {0, "2", "1", 0, "2", "1", "1", "2", "0.2", "0.2", "0.25", 1},      // routes 1-2, 2-1, 2-2
    {1, "1", "1.1", 1, "1", "1.1", "2", "2.0", "0.2", "0.3", "0.4", 1}, // route 2-3
    {3, "1", "1", 3, "1", "1", "1", "1", "0.2", "0.2", "0.25", 0},      // route 3
};

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TDefMatForm::Create() {
    // Holds what the control arrays do not: the bar grades and the direction that is not shown.
    TempMat = MatOpt;
    Route = {GlobalOpt[kOptRouteX], GlobalOpt[kOptRouteY]};
    DirRcXY = 0;
    BarSelected.fill(false);
    for (const TChoiceItem& c : kChoices)
        Choice[static_cast<std::size_t>(c.item)] = Clamp(MatOpt[static_cast<std::size_t>(c.item)], c.count);
    // Replaces the index from the loop above, which would leave code 6 at index 6, "BCP325",
    // instead of 5, "BCP235".
    Choice[kMatSteelTube] = TubeIndex(MatOpt[kMatSteelTube]);
    Choice[kMatDetailAll] = MatOpt[kMatDetailAll] != 0 ? 1 : 0;
    for (int item : kChecks)
        Check[static_cast<std::size_t>(item)] = MatOpt[static_cast<std::size_t>(item)] != 0;
    Check[kMatSameXY] = MatOpt[kMatSameXY] != 0;
    for (const TEditItem& e : kEdits)
        Edit[static_cast<std::size_t>(e.item)] =
            ScaledText(MatOpt[static_cast<std::size_t>(e.item)], e.factor);
    // Comes after TempMat and DirRcXY are set, because it reads the direction items through both.
    LoadDirection();
    ModifiedFlag = 0;
    ModifiedHiBar = 0;
    ModifiedLb = 0;
}

void TDefMatForm::LoadDirection() {
    // Reads TempMat and not MatOpt, so that a direction edited earlier while the dialog is open
    // comes back with its changes.
    const int d = DirRcXY;
    auto at = [&](int item) { return TempMat[static_cast<std::size_t>(DirItem(item, d))]; };
    for (const TChoiceItem& c : kDirChoices)
        Choice[static_cast<std::size_t>(c.item)] = Clamp(at(c.item), c.count);
    for (int item : kDirEdits) Edit[static_cast<std::size_t>(item)] = ScaledText(at(item), 100);
    // Slab bars: count x 100 + bar index.
    Edit[25] = QString::number(at(25) / 100);
    // A stored 201 gives "2" in the edit and index 1 here. The loop over kDirChoices had clamped
    // the whole 201 to 3, so this line has to come after it.
    Choice[25] = Clamp(at(25) % 100, 4);
    Check[28] = at(28) != 0;
    // Beam-column joint check: 0 none, 1 and 2 the two methods of CboR6.
    Check[104] = at(104) > 0;
    // A stored 2 ticks the box and selects index 1. A stored 0 would give -1, which the clamp
    // turns into 0 so that the combo still has a valid entry.
    Choice[104] = Clamp(at(104) - 1, 2);
    // Check[28] has just changed with the direction, so the rule that it excludes kMatSameXY is
    // applied again.
    Enforce();
}

bool TDefMatForm::StoreDirection() {
    // Works on a copy, so that a text that cannot be read leaves TempMat as it was rather than
    // half stored.
    std::array<int16_t, kMatOptItems> m = TempMat;
    // These controls belong to both directions and are stored even when the Y controls are skipped
    // below.
    for (int item : kPageChecks)
        m[static_cast<std::size_t>(item)] = Check[static_cast<std::size_t>(item)] ? 1 : 0;
    m[kMatWallShareIncrease] = static_cast<int16_t>(Choice[kMatWallShareIncrease]);
    m[kMatSameXY] = Check[kMatSameXY] ? 1 : 0;
    // Y shown as a copy of X: its controls hold nothing to store.
    if (!(Check[kMatSameXY] && DirRcXY == 1)) {
        const int d = DirRcXY;
        auto at = [&](int item) -> int16_t& { return m[static_cast<std::size_t>(DirItem(item, d))]; };
        for (const TChoiceItem& c : kDirChoices)
            if (c.item != 104)
                at(c.item) = static_cast<int16_t>(Clamp(Choice[static_cast<std::size_t>(c.item)], c.count));
        for (int item : kDirEdits)
            if (!ReadScaled(Edit[static_cast<std::size_t>(item)], 100, at(item))) return false;
        // Whole bars only, so that a fraction never spills into the bar index.
        int16_t bars = 0;
        // An entry of 2.5 reads as 250, and the integer division below leaves 2 bars; with index 3
        // the stored number is 203. It overwrites the bare index that the loop over kDirChoices
        // put there.
        if (!ReadScaled(Edit[25], 100, bars)) return false;
        const double slab = (bars / 100) * 100.0 + Clamp(Choice[25], 4);
        if (!dlg::FitShort(slab, at(25))) return false;
        at(28) = Check[28] ? 1 : 0;
        // Index 1 with the box ticked is stored as 2. Without the tick 0 is stored, so the chosen
        // method is not remembered and the combo shows index 0 after the next load.
        at(104) = static_cast<int16_t>(Check[104] ? Clamp(Choice[104], 2) + 1 : 0);
    }
    TempMat = m;
    return true;
}

void TDefMatForm::SelectDirection(int dir) {
    // Asking for the direction already shown does nothing, so typed text is not replaced by a
    // reload.
    if (dir == DirRcXY || (dir != 0 && dir != 1)) return;
    // Stores under the old direction, so DirRcXY may change only afterwards; the other way round
    // the X controls would end up in the Y items. If a text cannot be read, the direction stays as
    // it is.
    if (!StoreDirection()) return;
    DirRcXY = dir;
    LoadDirection();
}

void TDefMatForm::RouteClick() {
    // Only ticking the box fills in defaults. Unticking leaves the present values and merely opens
    // them for input.
    if (!Check[28]) return;
    Enforce();
    const int r = Route[static_cast<std::size_t>(DirRcXY)];
    if (r == 0) return;
    // Route 1 takes row 0, route 2-3 row 2, kRoute3 and above row 3, and the rest row 1. Route 2-3
    // thus selects index 1 for the beam shear and sets n2 of the beams to "1.1". The defaults go
    // to the controls only and reach TempMat with the next StoreDirection.
    const TRouteTexts& t = kRouteTexts[r == 1 ? 0 : (r == kRoute2_3 ? 2 : (r >= kRoute3 ? 3 : 1))];
    Choice[18] = t.beamShear;
    Choice[21] = t.colShear;
    const std::pair<int, const char*> texts[] = {{19, t.n1B}, {20, t.n2B}, {22, t.n1C},
                                                 {23, t.n2C}, {24, t.my},  {70, t.wallN1},
                                                 {26, t.pwB}, {27, t.pwC}, {71, t.pwW}};
    for (const auto& [item, text] : texts) Edit[static_cast<std::size_t>(item)] = QString::fromLatin1(text);
    // The four SRC choices get the same index, 0 for route 3 and 1 otherwise. Each of them has at
    // least two entries, so both are valid.
    for (int item : {81, 82, 83, 84}) Choice[static_cast<std::size_t>(item)] = t.src;
}

// Works on the rows marked in BarSelected, which FromForm takes from the selection of the list.
// Index 1, SD345, becomes 2, SD390; SD490 stays; a round bar grade, 4 or 5, is brought down to 3
// and so becomes SD490.
void TDefMatForm::RaiseGrade() {
    for (int i = 0; i < kBarGradeRows; ++i)
        if (BarSelected[static_cast<std::size_t>(i)])
            TempMat[static_cast<std::size_t>(i)] =
                static_cast<int16_t>(std::min(TempMat[static_cast<std::size_t>(i)] + 1, kTopGrade));
}

void TDefMatForm::LowerGrade() {
    for (int i = 0; i < kBarGradeRows; ++i)
        if (BarSelected[static_cast<std::size_t>(i)]) {
            // Round bar grades 4 and 5 are first brought to 4, so that a step down gives 3, SD490,
            // for both. SD295 stays at 0.
            const int v = std::min<int>(TempMat[static_cast<std::size_t>(i)], kTopGrade + 1);
            TempMat[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::max(v - 1, 0));
        }
}

// value() returns an empty string for an index outside the list, so an unknown stored grade shows
// as blank.
QString TDefMatForm::GradeText(int row) const {
    return BarGradeNames().value(TempMat[static_cast<std::size_t>(row)]);
}

bool TDefMatForm::RoundSlabBars() const {
    return Check[kMatRoundSlabBars];
}

bool TDefMatForm::RouteEnabled() const {
    return Route[static_cast<std::size_t>(DirRcXY)] != 0;
}

bool TDefMatForm::SameXYEnabled() const {
    return !Check[28];
}

// With Y tied to X the Y controls take no input, which matches StoreDirection skipping them in
// that state.
bool TDefMatForm::FaceEnabled() const {
    return !(DirRcXY == 1 && Check[kMatSameXY]);
}

// While the route defaults are on, the fields they fill are locked. Route 0 brings no defaults, so
// the fields stay open then even with the box ticked.
bool TDefMatForm::DesignEnabled() const {
    return FaceEnabled() && (!Check[28] || Route[static_cast<std::size_t>(DirRcXY)] == 0);
}

// The defaults depend on the route of each direction, and X and Y may have different ones, so
// using defaults and copying X to Y exclude each other. The defaults win.
void TDefMatForm::Enforce() {
    if (Check[28]) Check[kMatSameXY] = false;
}

TOkResult TDefMatForm::Ok() {
    // Brings the shown direction into TempMat. The other one is already there from Create or from
    // the last change of direction.
    if (!StoreDirection()) return TOkResult::Stay;
    // All further changes go into m, so that each return of Stay below leaves MatOpt untouched.
    std::array<int16_t, kMatOptItems> m = TempMat;
    // Uses the same steps as DirItem, so a direction item added there needs its copy here as well.
    // Running before the limits below, the copied values pass through them for Y too.
    if (m[kMatSameXY] == 1) {
        for (int i = 16; i <= 28; ++i)
            m[static_cast<std::size_t>(i + kMatDirStep)] = m[static_cast<std::size_t>(i)];
        // The shear walls' items too, so that Y truly follows X.
        for (int i : {70, 71})
            m[static_cast<std::size_t>(i + kMatWallDirStep)] = m[static_cast<std::size_t>(i)];
        for (int i = 81; i <= 84; ++i)
            m[static_cast<std::size_t>(i + kMatSRCDirStep)] = m[static_cast<std::size_t>(i)];
        m[105] = m[104];
        m[107] = m[106];
    }
    for (const TEditItem& e : kEdits)
        if (!ReadScaled(Edit[static_cast<std::size_t>(e.item)], e.factor,
                        m[static_cast<std::size_t>(e.item)]))
            return TOkResult::Stay;
    // Covers are in mm x 10, so 300 means 30 mm: 29.9 reads as 299 and is refused.
    if (m[kMatCover] < 300 || m[kMatCoverBase] < 300) {
        kv::ShowWarning(QStringLiteral("かぶり厚を法令の値(30)より小さくすることはできません"));
        return TOkResult::Stay;
    }
    for (const TChoiceItem& c : kChoices)
        m[static_cast<std::size_t>(c.item)] =
            static_cast<int16_t>(Clamp(Choice[static_cast<std::size_t>(c.item)], c.count));
    // Has to follow the loop, which stored the bare index: index 5 becomes code 6.
    m[kMatSteelTube] = static_cast<int16_t>(TubeCode(Clamp(Choice[kMatSteelTube], 8)));
    for (int item : kChecks)
        m[static_cast<std::size_t>(item)] = Check[static_cast<std::size_t>(item)] ? 1 : 0;
    // The box of kMatSingleColumnJoint is disabled while the ratio check is off but can still
    // carry a tick; this keeps that tick out of the model.
    if (m[kMatColdTubeRatio] == 0) m[kMatSingleColumnJoint] = 0;
    // These two are set to 1 and 8 whatever was loaded or chosen, and come after the loops so that
    // no control overrides them.
    m[kMatBraceStress] = 1;
    m[kMatDeflectionFactor] = 8;
    // Values that are too small are raised without a message: an n1 of 0.8 reads as 80 and is
    // stored as 100, that is 1.00. The ratios are in % x 100, so 20 and 25 stand for 0.2 % and
    // 0.25 %.
    for (int d = 0; d < 2; ++d) {
        const int o = kMatDirStep * d;
        for (int i : {kMatBeamN1, kMatBeamN2, kMatColumnN1, kMatColumnN2, kMatColumnMyAxial})
            AtLeast(m, i + o, 100);
        for (int i : {kMatBeamPwMin, kMatColumnPwMin}) AtLeast(m, i + o, 20);
        AtLeast(m, kMatWallN1 + kMatWallDirStep * d, 100);
        AtLeast(m, kMatWallPwMin + kMatWallDirStep * d, 25);
    }
    // The efficiencies are stored x 100, so the cap is 1.00.
    for (int i : {kMatWebBeamFixed, kMatWebBeamEnd, kMatWebSplice, kMatWebColumnFixed, kMatWebColumn})
        AtMost(m, i, 100);
    // Has to be read before the loop, which puts the new values into MatOpt. ModifiedLb reports a
    // change of this one item apart from the total in ModifiedFlag.
    const int16_t oldLb = MatOpt[kMatBracingBySubBeam];
    for (std::size_t i = 0; i < m.size(); ++i) kv::SetShort(ModifiedFlag, MatOpt[i], m[i]);
    if (MatOpt[kMatBracingBySubBeam] != oldLb) ModifiedLb = 1;
    // Takes over the raised and capped values, so that the working copy agrees with what was
    // stored.
    TempMat = m;
    return TOkResult::Ok;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {
// These titles also serve as keys: BuildTree uses them as node texts, and TreeView1Click looks for
// the page whose object name equals the text. Their order fixes the page numbers used by the Build
// methods and by UpdateControls.
const char* const kPages[] = {"詳細出力の制御", "鉄筋・かぶり厚", "鉄骨", "RC / SRC 部材", "鉄骨部材"};
const char* const kBarRows[kBarGradeRows] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                             "D29", "D32", "D35", "D38", "D41"};

QStringList SteelNames() {
    return {"SS400", "SN400", "SM490", "SN490", "SM520"};
}
QStringList TubeNames() {
    return {
        "STK400 ( STKR400 )", "SN400", "STK490 ( STKR490 )", "SN490", "SM520", "BCP235", "BCP325", "BCR295"};
}
// Both lists have four names in matching positions, which lets FillSlabNames swap the texts while
// the chosen index keeps its meaning.
QStringList SlabNames(bool round) {
    return round ? QStringList{"R9", "R13", "R16", "R19"} : QStringList{"D10", "D13", "D16", "D19"};
}
} // namespace

// The entry in fChecks is what ties the box to its item; ToForm and FromForm would pass over a box
// that is not registered.
QCheckBox* TDefMatDlg::NewItemCheck(const char* name, int item, const char* text) {
    QCheckBox* c = dlg::NewCheck(this, name, text);
    fChecks[static_cast<std::size_t>(item)] = c;
    return c;
}

// Gives null for a number outside the items and for an item that has no check box.
QCheckBox* TDefMatDlg::CheckFor(int item) const {
    return item >= 0 && item < kMatOptItems ? fChecks[static_cast<std::size_t>(item)] : nullptr;
}

TDefMatDlg::TDefMatDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DefMatDlg");
    setWindowTitle(QStringLiteral("断面計算情報"));
    // Comes first, because BuildConcretePage writes the routes held in Form into the direction
    // captions.
    Form.Create();

    PageControl1 = new QStackedWidget(this);
    const std::vector<QFormLayout*> pages = dlg::NewFormPages(PageControl1, kPages);
    // The group nodes of the tree show no page.
    auto* blank = new QWidget(PageControl1);
    PageControl1->addWidget(blank);


    BuildOutputPage(pages);
    BuildBarPage(pages);
    BuildSteelPage(pages);
    BuildConcretePage(pages);
    BuildSteelMemberPage(pages);
    BuildTree();


    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    dlg::LayoutTreePages(this, TreeView1, PageControl1, ok, cancel);
    BtnOk = ok;
    CancelBtn = cancel;
    CancelBtn->setObjectName("CancelBtn");
    resize(720, 600);

    FillBarList();
    ToForm();

    // Unlike clicked and activated, currentItemChanged and itemSelectionChanged are also raised by
    // changes made in code, so the connections are made after the controls have been filled.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    connect(CboRcXY, &QComboBox::activated, this, [this] { CboRcXYClick(); });
    connect(ChkRoute, &QCheckBox::clicked, this, [this] { ChkRouteClick(); });
    connect(ChkSameXY, &QCheckBox::clicked, this, [this] { ChkSameXYClick(); });
    connect(fChecks[kMatScallop], &QCheckBox::clicked, this, [this] { ChkWebAClick(); });
    connect(fChecks[kMatColdTubeRatio], &QCheckBox::clicked, this, [this] { UpdateControls(); });
    connect(ChkR6, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    connect(fChecks[kMatRoundSlabBars], &QCheckBox::clicked, this, [this] { FillSlabNames(); });
    connect(LvBarMat, &QTreeWidget::itemSelectionChanged, this, [this] { LvBarMatClick(); });
    connect(BtnOk, &QPushButton::clicked, this, &TDefMatDlg::BtnOkClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDefMatDlg::reject);
}

QLineEdit* TDefMatDlg::NewItemEdit(const char* name, int item) {
    QLineEdit* e = dlg::NewEdit(this, name, 80);
    fEdits[static_cast<std::size_t>(item)] = e;
    return e;
}

QComboBox* TDefMatDlg::NewItemCombo(const char* name, int item, const QStringList& items) {
    QComboBox* c = dlg::NewCombo(this, name, items);
    fCombos[static_cast<std::size_t>(item)] = c;
    return c;
}

template <std::size_t N>
void TDefMatDlg::NewItemRadios(std::array<QRadioButton*, N>& arr, const char* name, int item,
                               std::initializer_list<const char*> texts) {
    // The order of the texts defines the stored value, starting at 0, since ToForm and FromForm
    // use the position of the button in its group.
    fGroups[static_cast<std::size_t>(item)] = dlg::NewRadios(this, arr.data(), name, texts);
}

QLabel* TDefMatDlg::NewLabel(const char* text) {
    return new QLabel(QString::fromUtf8(text), this);
}

QHBoxLayout* TDefMatDlg::Row(std::initializer_list<QWidget*> ws) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch();
    return h;
}

// Page 詳細出力の制御.
void TDefMatDlg::BuildOutputPage(const std::vector<QFormLayout*>& pages) {
    NewItemRadios(RadSel, "RadSel", kMatDetailAll, {"指定した部材のみ出力する", "指定にかかわらず全部材を出力する"});
    pages[0]->addRow(NewLabel("断面計算結果の詳細出力"));
    pages[0]->addRow(RadSel[0]);
    pages[0]->addRow(RadSel[1]);

}

// Page 鉄筋・かぶり厚.
void TDefMatDlg::BuildBarPage(const std::vector<QFormLayout*>& pages) {
    LvBarMat = new QTreeWidget(this);
    LvBarMat->setObjectName("LvBarMat");
    LvBarMat->setHeaderLabels({QStringLiteral("鉄筋径"), QStringLiteral("材質")});
    LvBarMat->setRootIsDecorated(false);
    LvBarMat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LvBarMat->setMinimumHeight(150);
    LabelBarMat1 = dlg::NewLink(this, "LabelBarMat1", "材質を上げる", [this] { LabelBarMat1Click(); });
    LabelBarMat2 = dlg::NewLink(this, "LabelBarMat2", "材質を下げる", [this] { LabelBarMat2Click(); });
    EditBar1 = NewItemEdit("EditBar1", kMatCover);
    EditBar2 = NewItemEdit("EditBar2", kMatCoverBase);
    // Shares item 25 with EditSlab without a clash, because edits and combos are kept in separate
    // arrays: the number of bars is in the edit, the bar size here. The names start as deformed
    // bars, and ToForm renames them if round bars are set.
    CboSlab = NewItemCombo("CboSlab", 25, SlabNames(false));
    CboMaru = NewItemCombo("CboMaru", kMatRoundBarGrade,
                    {QStringLiteral("主筋は SR295 ・ せん断補強筋は SR235"), QStringLiteral("すべて SR235"),
                     QStringLiteral("すべて SR295")});
    LabelHiBar = dlg::NewLink(this, "LabelHiBar", "高強度せん断補強筋の詳細", [this] { LabelHiBarClick(); });
    pages[1]->addRow(NewLabel("鉄筋の材質"), LvBarMat);
    pages[1]->addRow(Row({LabelBarMat1, LabelBarMat2}));
    pages[1]->addRow(NewLabel("帯筋・あばら筋のかぶり厚 ( 一般階の大梁・柱 ) mm"), EditBar1);
    pages[1]->addRow(NewLabel("帯筋・あばら筋のかぶり厚 ( 最下階の大梁 ) mm"), EditBar2);
    // The bars ticked below are round bars.
    pages[1]->addRow(NewLabel("丸鋼とする鉄筋"));
    pages[1]->addRow(NewItemCheck("ChkMaru1", 96, "梁の主筋"));
    pages[1]->addRow(NewItemCheck("ChkMaru2", 97, "梁のせん断補強筋"));
    pages[1]->addRow(NewItemCheck("ChkMaru3", 98, "柱の主筋"));
    pages[1]->addRow(NewItemCheck("ChkMaru4", 99, "柱のせん断補強筋"));
    pages[1]->addRow(NewItemCheck("ChkMaru5", kMatRoundSlabBars, "壁のせん断補強筋・スラブ内の鉄筋"));
    pages[1]->addRow(NewLabel("丸鋼の材質"), CboMaru);
    pages[1]->addRow(LabelHiBar);

}

// Page 鉄骨.
void TDefMatDlg::BuildSteelPage(const std::vector<QFormLayout*>& pages) {
    const char* const steelNames[7] = {"CboSteelMat0", "CboSteelMat1", "CboSteelMat2", "CboSteelMat3",
                                       "CboSteelMat4", "CboSteelMat5", "CboSteelMat6"};
    const int steelItems[7] = {13, 14, 15, 66, 74, 80, 102};
    const char* const steelLabels[7] = {
        "大梁端部の鋼材",           "大梁中央部の鋼材",        "角形鋼管柱の鋼材",        "H形鋼柱の鋼材",
        "ブレース・壁内鋼板の鋼材", "SRC柱脚のアンカーボルト", "小梁 ( 二次部材 ) の鋼材"};
    for (std::size_t i = 0; i < 7; ++i) {
        // Item 15 gets the eight tube names in the order TubeIndex expects, the others the five
        // steel names. If either list changes in length, the counts in kChoices have to follow.
        CboSteelMat[i] =
            NewItemCombo(steelNames[i], steelItems[i], steelItems[i] == 15 ? TubeNames() : SteelNames());
        pages[2]->addRow(NewLabel(steelLabels[i]), CboSteelMat[i]);
    }
    CboReikan = NewItemCombo("CboReikan", kMatDiaphragm,
                      {QStringLiteral("内ダイアフラム"), QStringLiteral("通し、または外ダイアフラム")});
    pages[2]->addRow(NewLabel("冷間成形角形鋼管柱の接合形式"), CboReikan);

}

// Page RC / SRC 部材.
void TDefMatDlg::BuildConcretePage(const std::vector<QFormLayout*>& pages) {
    CboRcXY = dlg::NewCombo(this, "CboRcXY",
                            {DirectionCaption(0, Form.Route[0]), DirectionCaption(1, Form.Route[1])});
    ChkRoute = NewItemCheck("ChkRoute", 28, "計算ルートによる既定値を採用");
    ChkSameXY = NewItemCheck("ChkSameXY", kMatSameXY, "Y方向はX方向と同じ設定とする");
    const QStringList faceB{QStringLiteral("軸芯"), QStringLiteral("柱フェイス"),
                            QStringLiteral("壁フェイス"), QStringLiteral("剛域端")};
    const QStringList faceC{QStringLiteral("軸芯"), QStringLiteral("梁フェイス"),
                            QStringLiteral("壁フェイス"), QStringLiteral("剛域端")};
    CboFaceB = NewItemCombo("CboFaceB", 16, faceB);
    CboFaceC = NewItemCombo("CboFaceC", 17, faceC);
    NewItemRadios(RadQB, "RadQB", 18, {"QL + n1・QE", "Q0 + n2・Qy", "上記の小さい方", "損傷制御の検討を行う"});
    NewItemRadios(RadQC, "RadQC", 21, {"n1・QE", "n2・Qy", "上記の小さい方", "損傷制御の検討を行う"});
    EditN1B = NewItemEdit("EditN1B", 19);
    EditN2B = NewItemEdit("EditN2B", 20);
    EditN1C = NewItemEdit("EditN1C", 22);
    EditN2C = NewItemEdit("EditN2C", 23);
    EditMy = NewItemEdit("EditMy", 24);
    EditSlab = NewItemEdit("EditSlab", 25);
    EditPwB = NewItemEdit("EditPwB", 26);
    EditPwC = NewItemEdit("EditPwC", 27);
    EditN1W = NewItemEdit("EditN1W", 70);
    EditPwW = NewItemEdit("EditPwW", 71);
    NewItemRadios(RadBSQD, "RadBSQD", 81, {"Qd ・( sMd / M )", "Q0 ・( sMd / M ) + Σ sMa / L'"});
    NewItemRadios(RadBRQD, "RadBRQD", 82,
           {"Qd ・( rMd / M )", "Q0 ・( rMd / M ) + Σ rMy / L'", "( Q0 + 2QE ) ・( rMd / M )"});
    NewItemRadios(RadCSQD, "RadCSQD", 83, {"Qd ・( sMd / M )", "Σ sMa / H '"});
    NewItemRadios(RadCRQD, "RadCRQD", 84, {"Qd ・( rMd / M )", "Σ rMy / H '", "2QE ・ ( rMd / M )"});
    // The check box and the combo below share item 104; LoadDirection splits the stored number
    // between them and StoreDirection joins it again.
    ChkR6 = NewItemCheck("ChkR6", 104, "柱梁接合部の検討を行う");
    CboR6 = NewItemCombo("CboR6", 104, {QStringLiteral("柱の QE の 1.5 倍"), QStringLiteral("梁の My による")});
    CboR7 = NewItemCombo("CboR7", 106,
                  {QStringLiteral("行わない"), QStringLiteral("梁と柱について行う"),
                   QStringLiteral("梁についてのみ行う"), QStringLiteral("柱についてのみ行う")});
    CboR8 = NewItemCombo("CboR8", kMatWallShareIncrease,
                  {QStringLiteral("適用しない"), QStringLiteral("柱に対して適用する"),
                   QStringLiteral("柱と梁に対して適用する")});
    QFormLayout* rc = pages[3];
    rc->addRow(CboRcXY);
    rc->addRow(ChkRoute);
    rc->addRow(ChkSameXY);
    rc->addRow(NewLabel("大梁の地震時応力の位置"), CboFaceB);
    rc->addRow(NewLabel("柱の地震時応力の位置"), CboFaceC);
    rc->addRow(NewLabel("大梁の短期設計用せん断力"));
    for (QRadioButton* r : RadQB) rc->addRow(r);
    rc->addRow(NewLabel("大梁の n1"), EditN1B);
    rc->addRow(NewLabel("大梁の n2"), EditN2B);
    rc->addRow(NewLabel("柱の短期設計用せん断力"));
    for (QRadioButton* r : RadQC) rc->addRow(r);
    rc->addRow(NewLabel("柱の n1"), EditN1C);
    rc->addRow(NewLabel("柱の n2"), EditN2C);
    rc->addRow(NewLabel("柱の My 算定用軸力の割増し"), EditMy);
    rc->addRow(NewLabel("大梁の My に考慮するスラブ筋 ( 片側の本数 )"), Row({EditSlab, CboSlab}));
    rc->addRow(NewLabel("大梁の最小せん断補強筋比 ( % )"), EditPwB);
    rc->addRow(NewLabel("柱の最小せん断補強筋比 ( % )"), EditPwC);
    rc->addRow(NewLabel("耐震壁の地震時せん断力の割増し"), EditN1W);
    rc->addRow(NewLabel("耐震壁の最小せん断補強筋比 ( % )"), EditPwW);
    rc->addRow(NewLabel("SRC大梁の sQd"));
    for (QRadioButton* r : RadBSQD) rc->addRow(r);
    rc->addRow(NewLabel("SRC大梁の rQd"));
    for (QRadioButton* r : RadBRQD) rc->addRow(r);
    rc->addRow(NewLabel("SRC柱の sQd"));
    for (QRadioButton* r : RadCSQD) rc->addRow(r);
    rc->addRow(NewLabel("SRC柱の rQd"));
    for (QRadioButton* r : RadCRQD) rc->addRow(r);
    rc->addRow(Row({ChkR6, CboR6}));
    rc->addRow(NewLabel("限界鉄筋比による付着割裂の検討"), CboR7);
    // Marks the end of the rows that depend on the direction. UpdateControls greys labels only up
    // to this row, so such rows belong above this line and shared ones below it.
    fDirectionRows = rc->rowCount();
    rc->addRow(NewLabel("以下は X・Y 方向に共通"));
    rc->addRow(NewItemCheck("ChkR3", kMatWallOpeningR3, "開口部の高さによる耐震壁の開口低減率 r3 を適用する"));
    rc->addRow(NewItemCheck("ChkR7", 91, "ルート3 : 接合部の検討を終局強度から行う"));
    rc->addRow(NewItemCheck("ChkR5", 92, "計算ルートにかかわらず地中梁の短期設計せん断力は n1・QE とする"));
    rc->addRow(NewItemCheck("ChkR9", 94, "柱の断面計算用の長期軸力に耐震壁の負担軸力を加算する"));
    rc->addRow(NewItemCheck("ChkBraceN", 95, "柱の断面計算用の長期軸力にブレースの負担軸力を加算する"));
    rc->addRow(NewLabel("耐震壁の負担率による柱の地震時応力の割増し ( 告示 594 号 )"), CboR8);
    rc->addRow(NewItemCheck("Chk2Jiku", 61, "柱の二軸曲げを考慮する"));
    rc->addRow(NewItemCheck("ChkPanel", kMatColdTubeRatio, "柱梁耐力比の検討を行う ( ルート 2 / 3 )"));
    rc->addRow(NewItemCheck("ChkPanelAll", kMatSingleColumnJoint, "柱が 1 本だけの場合も柱梁耐力比の検討を行う"));

}

// Page 鉄骨部材.
void TDefMatDlg::BuildSteelMemberPage(const std::vector<QFormLayout*>& pages) {
    EditS1 = NewItemEdit("EditS1", 45);
    EditS2 = NewItemEdit("EditS2", 46);
    EditS3 = NewItemEdit("EditS3", 48);
    // Kept as a member because UpdateControls greys it together with EditS1 while the scallop box
    // is ticked.
    LabelS1 = NewLabel("大梁端部のウェブの効率");
    CboHogo = NewItemCombo("CboHogo", 76,
                    {QStringLiteral("行なわない"), QStringLiteral("「均等配置」として検定"),
                     QStringLiteral("「端部配置」として検定")});
    QFormLayout* s = pages[4];
    s->addRow(LabelS1, EditS1);
    s->addRow(NewLabel("継手部のウェブの効率"), EditS2);
    s->addRow(NewLabel("鉄骨柱・SRC柱のウェブの効率"), EditS3);
    s->addRow(NewItemCheck("ChkWebA", kMatScallop, "梁端に 35mm のスカラップを考慮する"));
    s->addRow(NewItemCheck("ChkWebB", 50, "大梁のウェブの曲げ耐力を考慮する"));
    s->addRow(NewItemCheck("ChkBolt", 51, "継手フランジのボルト孔を考慮する"));
    s->addRow(NewItemCheck("ChkWebC", 52, "H形鋼柱のウェブの曲げ耐力を考慮する"));
    s->addRow(NewLabel("冷間成形角形鋼管柱"), NewItemCheck("ChkReikan", 53, "計算ルートに応じた地震時応力の割増しを行う"));
    s->addRow(NewItemCheck("ChkFaceC", 56, "最下階の柱脚の地震時曲げ応力は大梁フェイスの値とする"));
    s->addRow(NewItemCheck("ChkLb", kMatBracingBySubBeam, "横補剛の間隔は小梁の位置から求める"));
    s->addRow(NewItemCheck("ChkZakutsu", 77, "座屈長さ係数を自動計算する"));
    s->addRow(NewItemCheck("ChkFb", 79, "横座屈を無視する"));
    s->addRow(NewItemCheck("ChkSig", 75, "柱梁接合部の保有耐力接合の検討を行う"));
    s->addRow(NewLabel("保有耐力横補剛の検討"), CboHogo);
    s->addRow(NewItemCheck("ChkJointList", 108, "梁継手リストのデータを使用する"));
    s->addRow(NewItemCheck("ChkSetu", 109, "継手の保有耐力接合の検討を行う"));
    s->addRow(NewItemCheck("ChkBaseS1", 110, "露出柱脚の終局時の検定 ( 応力割増しによる ) を行う "));
    s->addRow(NewItemCheck("ChkBaseS2", 111, "露出柱脚の保有耐力接合の検定を行う"));
    s->addRow(NewItemCheck("ChkBaseS3", 113, "柱脚の検討で BCR295 を 400N 級とする"));
}

// The tree of the pages.
void TDefMatDlg::BuildTree() {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(190);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With a parent node the tree argument is not used, so null can be passed for it.
    auto node = [](QTreeWidgetItem* parentNode, QTreeWidget* tree, const char* text) {
        return parentNode ? new QTreeWidgetItem(parentNode, {QString::fromUtf8(text)})
                          : new QTreeWidgetItem(tree, {QString::fromUtf8(text)});
    };
    QTreeWidgetItem* first = node(nullptr, TreeView1, kPages[0]);
    QTreeWidgetItem* materials = node(nullptr, TreeView1, "使用材料");
    node(materials, nullptr, kPages[1]);
    node(materials, nullptr, kPages[2]);
    QTreeWidgetItem* control = node(nullptr, TreeView1, "計算の制御");
    node(control, nullptr, kPages[3]);
    node(control, nullptr, kPages[4]);
    TreeView1->expandAll();
    TreeView1->setCurrentItem(first);
    // TreeView1Click is not connected yet when the first node is selected, so the page is set here
    // directly.
    PageControl1->setCurrentIndex(0);
}

// Rebuilding the rows drops the selection. ToForm changes only the texts, so the same bars stay
// selected when a grade is raised or lowered several times.
void TDefMatDlg::FillBarList() {
    LvBarMat->clear();
    for (int i = 0; i < kBarGradeRows; ++i)
        new QTreeWidgetItem(LvBarMat, {QString::fromLatin1(kBarRows[i]), Form.GradeText(i)});
}

void TDefMatDlg::FillSlabNames() {
    // The slab bar names follow the round-bar switch; the choice stays.
    const int index = CboSlab->currentIndex();
    const QStringList names = SlabNames(fChecks[kMatRoundSlabBars]->isChecked());
    for (int i = 0; i < CboSlab->count() && i < names.size(); ++i) CboSlab->setItemText(i, names[i]);
    CboSlab->setCurrentIndex(index);
}

void TDefMatDlg::ToForm() {
    // Handlers that test this flag return at once while the controls are being filled, so that
    // half-filled controls are not read back into Form.
    fUpdating = true;
    const TDefMatForm& f = Form;
    for (int i = 0; i < kMatOptItems; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (fChecks[k]) fChecks[k]->setChecked(f.Check[k]);
        if (fCombos[k]) fCombos[k]->setCurrentIndex(f.Choice[k]);
        if (fEdits[k]) fEdits[k]->setText(f.Edit[k]);
        if (fGroups[k]) {
            const QList<QAbstractButton*> buttons = fGroups[k]->buttons();
            if (f.Choice[k] >= 0 && f.Choice[k] < buttons.size()) buttons[f.Choice[k]]->setChecked(true);
        }
    }
    CboRcXY->setCurrentIndex(f.DirRcXY);
    for (int i = 0; i < kBarGradeRows && i < LvBarMat->topLevelItemCount(); ++i)
        LvBarMat->topLevelItem(i)->setText(1, f.GradeText(i));
    // setChecked raises no clicked signal, so the bar names are matched to the round-bar box here.
    // The boxes have to be set before this call.
    FillSlabNames();
    // Has to be cleared before UpdateControls, which does nothing while the flag is set.
    fUpdating = false;
    UpdateControls();
}

// CboRcXY is left out on purpose of the order of calls: Form.DirRcXY still names the direction the
// other controls show, and only SelectDirection changes it.
void TDefMatDlg::FromForm() {
    TDefMatForm& f = Form;
    for (int i = 0; i < kMatOptItems; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (fChecks[k]) f.Check[k] = fChecks[k]->isChecked();
        if (fCombos[k]) f.Choice[k] = fCombos[k]->currentIndex();
        if (fEdits[k]) f.Edit[k] = fEdits[k]->text();
        if (fGroups[k]) {
            const QList<QAbstractButton*> buttons = fGroups[k]->buttons();
            // If no button of the group is checked, the earlier choice stays.
            for (int b = 0; b < buttons.size(); ++b)
                if (buttons[b]->isChecked()) f.Choice[k] = b;
        }
    }
    for (int i = 0; i < kBarGradeRows && i < LvBarMat->topLevelItemCount(); ++i)
        f.BarSelected[static_cast<std::size_t>(i)] = LvBarMat->topLevelItem(i)->isSelected();
}

void TDefMatDlg::UpdateControls() {
    if (fUpdating) return;
    // Enabling depends partly on Form and partly on the widgets themselves. A handler that changes
    // something Form decides on has to call FromForm first.
    const TDefMatForm& f = Form;
    ChkRoute->setEnabled(f.RouteEnabled());
    ChkSameXY->setEnabled(f.SameXYEnabled());
    const bool face = f.FaceEnabled();
    const bool design = f.DesignEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{CboFaceB, CboFaceC, EditSlab, CboSlab, ChkR6, CboR7})
        w->setEnabled(face);
    CboR6->setEnabled(face && ChkR6->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{EditN1B, EditN2B, EditN1C, EditN2C, EditMy, EditPwB,
                                                      EditPwC, EditN1W, EditPwW})
        w->setEnabled(design);
    for (int item : {18, 21, 81, 82, 83, 84})
        for (QAbstractButton* b : fGroups[static_cast<std::size_t>(item)]->buttons()) b->setEnabled(design);
    // The labels of the direction rows follow the face controls.
    auto* rc = qobject_cast<QFormLayout*>(qobject_cast<QScrollArea*>(PageControl1->widget(3))->widget()->layout());
    // Rows whose widget spans both columns have no label item, so CboRcXY, ChkRoute and ChkSameXY
    // are not greyed here and the direction can still be changed.
    if (rc)
        for (int r = 0; r < fDirectionRows && r < rc->rowCount(); ++r)
            if (QLayoutItem* li = rc->itemAt(r, QFormLayout::LabelRole))
                if (li->widget()) li->widget()->setEnabled(face);
    const bool webA = fChecks[kMatScallop]->isChecked();
    EditS1->setEnabled(!webA);
    LabelS1->setEnabled(!webA);
    fChecks[kMatSingleColumnJoint]->setEnabled(fChecks[kMatColdTubeRatio]->isChecked());
    const bool selected = !LvBarMat->selectedItems().isEmpty();
    LabelBarMat1->setEnabled(selected);
    LabelBarMat2->setEnabled(selected);
}

void TDefMatDlg::ShowDirection() {
    ToForm();
}

void TDefMatDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    // Stays in effect for "使用材料" and "計算の制御", whose texts match no page name. It relies on the
    // blank page having been added last.
    int page = PageControl1->count() - 1; // the blank page
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->objectName() == item->text(0)) page = i;
    PageControl1->setCurrentIndex(page);
}

void TDefMatDlg::CboRcXYClick() {
    if (fUpdating) return;
    // The box already shows the new direction while the other controls still hold the old one, so
    // these are collected before the switch. If a text cannot be read, Form keeps the old
    // direction and ShowDirection sets the box back.
    const int wanted = CboRcXY->currentIndex();
    FromForm();
    Form.SelectDirection(wanted);
    // The box always ends showing the direction being edited.
    ShowDirection();
}

void TDefMatDlg::ChkRouteClick() {
    if (fUpdating) return;
    // RouteClick works on Form alone, so the controls are taken in before it and the result is
    // shown after it.
    FromForm();
    Form.RouteClick();
    ToForm();
}

void TDefMatDlg::ChkSameXYClick() {
    if (fUpdating) return;
    // FaceEnabled and DesignEnabled look at Form and not at the box, so the new tick has to be
    // taken over first.
    FromForm();
    UpdateControls();
}

void TDefMatDlg::ChkWebAClick() {
    UpdateControls();
}

void TDefMatDlg::LvBarMatClick() {
    UpdateControls();
}

void TDefMatDlg::LabelBarMat1Click() {
    // Brings in the selected rows and also saves typed text, which ToForm would otherwise replace
    // with the older contents of Form.
    FromForm();
    Form.RaiseGrade();
    ToForm();
}

void TDefMatDlg::LabelBarMat2Click() {
    FromForm();
    Form.LowerGrade();
    ToForm();
}

void TDefMatDlg::LabelHiBarClick() {
    TDefHiBarDlg hiBar(this);
    hiBar.move(pos() + QPoint(50, 50));
    hiBar.SetData();
    // If ExecDialog is set, it runs the dialog in place of exec() and supplies the result.
    const int result = ExecDialog ? ExecDialog(hiBar) : hiBar.exec();
    // The materials are stored once confirmed there; every confirmed change
    // is kept in the count, also when the dialog is opened again.
    if (result == QDialog::Accepted) {
        // The new materials are already in HiBarMatList, and cancelling this dialog does not take
        // them back. Their count is therefore kept apart from ModifiedFlag, and BtnOkClick does
        // not clear it.
        ModifiedHiBar += hiBar.ModifiedFlag;
        Form.ModifiedHiBar = ModifiedHiBar;
    }
}

void TDefMatDlg::BtnOkClick() {
    FromForm();
    // Both flags start from 0, so that what is handed on below belongs to this OK alone.
    Form.ModifiedFlag = 0;
    Form.ModifiedLb = 0;
    const TOkResult r = Form.Ok();
    // A refused direction keeps its controls as typed.
    if (r != TOkResult::Ok) {
        ToForm();
        return;
    }
    ModifiedFlag = Form.ModifiedFlag;
    ModifiedLb = Form.ModifiedLb;
    done(QDialog::Accepted);
}

} // namespace kv6
