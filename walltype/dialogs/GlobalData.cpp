/*
 * Edits the building's basic data: floor kinds, seismic force, snow, stress options, mat
 * foundation and the report's cover information. SetData turns the scaled integers of the global
 * tables into the form's texts and choices, and ToForm shows them. OK runs the other way: FromForm
 * and GetProfileEdits collect the controls, then Ok reads everything into a temporary TOkValues.
 * The report file is written next, and only then does Store change the model. A refusal at any
 * step before Store therefore leaves the model as it was and the dialog open.
 */
#include "walltype/dialogs/GlobalData.h"

#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"

#include <QCheckBox>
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
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kvw2 {

QString ProfileDefaultsKey() {
    return QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Startup");
}

kv::TProfileSite ProfileSite() {
    return {WorkFileName(kv::kProfileFile), bProfile, ProfileDefaultsKey()};
}

// The order is the stored code: 0 basement, 1 ordinary floor, 2 penthouse. SetData indexes the
// list by code and ReadStoreyItems searches it for the text, so a reordering would change what
// saved floors mean.
QStringList FloorKindTexts() {
    return {QStringLiteral("地下階"), QStringLiteral("一般階"), QStringLiteral("塔屋階")};
}

namespace {

// The lowest factors of snow in the heavy-snow combinations (x 100).
constexpr int16_t kSnowLongMin = 70, kSnowShortMin = 35;

// Undoes the scaling of a stored integer: 200 with a factor of 1000 becomes 0.2.
QString Scaled(int v, double f) {
    return kv::FloatToStr(v / f);
}
// Brings a stored choice into 0 to top. ToForm uses the results as indexes of radio button arrays,
// so a damaged value must not get through.
int ClampTo(int v, int top) {
    return std::clamp(v, 0, top);
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TGlobalDataForm::SetData() {
    // Most options are choices or flags; the real values are integers scaled by 1000 for periods
    // and coefficients and by 100 for the snow factors. ReadCoefficients and ReadSnowAndBase must
    // use the same factors.
    const auto& g = GlobalOpt;
    Edit0 = QString::number(g[kOptGroundLevel]);
    Method = ClampTo(g[kOptSeismicForce], 2);
    Koyu = ClampTo(g[kOptPeriod], 1);
    Edit4 = Scaled(g[kOptPeriodX], 1000);
    Edit5 = Scaled(g[kOptPeriodY], 1000);
    Jiban = ClampTo(g[kOptGroundType], 2);
    Edit7 = Scaled(g[kOptZoneFactor], 1000);
    Edit8 = Scaled(g[kOptC0X], 1000);
    Edit10 = Scaled(g[kOptC0Y], 1000);
    Rt = g[kOptRtOne] == 1;
    Gosei = g[kOptSlabGain] == 1;
    Area = ClampTo(g[kOptFloorArea], 1);
    Y0 = ClampTo(g[kOptInflection], 1);
    Kaisu = ClampTo(g[kOptStoreys], 4);
    Wall = g[kOptWallBelow] == 1;
    EditSnow3 = Scaled(g[kOptSnowLong], 100);
    EditSnow4 = Scaled(g[kOptSnowShort], 100);
    Snow = ClampTo(SnowOpt[kSnowKind], 2);
    EditSnow1 = QString::number(SnowOpt[kSnowUnitWeight]);
    EditSnow2 = QString::number(SnowOpt[kSnowDepth]);
    Snow3 = SnowOpt[kSnowRoofSlope] == 1;
    Base = ClampTo(BetaOpt[kBetaKind], 2);
    Beta1 = ClampTo(BetaOpt[kBetaPressure], 1);
    EditBeta5 = QString::number(BetaOpt[kBetaProjX]);
    EditBeta6 = QString::number(BetaOpt[kBetaProjY]);
    KindTexts.clear();
    const QStringList kinds = FloorKindTexts();
    // Rows run from the top floor down: with three storeys row 0 is floor 2 and row 2 is floor 0.
    // A code outside the list gives an empty text, which ReadStoreyItems later leaves unconverted.
    for (int k = TopFloor() - 1; k >= 0; --k) KindTexts << kinds.value(KaiKind[k][kKaiKindFloor]);
}

// What Ok has read and checked, stored once everything passed.
struct TGlobalDataForm::TOkValues {
    // Holds the scaled integers as the model stores them. Areas use the indexes 1 to N, while the
    // other storey arrays use 0 to N-1.
    std::array<int16_t, 39> copy{};
    std::array<int32_t, kMaxFloor> area{};
    std::array<std::array<int16_t, 2>, kMaxFloor> ci{};
    std::array<std::array<int32_t, 2>, kMaxFloor> qi{};
    std::array<std::array<uint8_t, 2>, kMaxFloor> kinds{};
    std::array<std::array<int16_t, 2>, kMaxFloor> y0{};
    std::array<int16_t, 6> snow{};
    std::array<int16_t, 9> beta{};
};

namespace {
// Shows a refusal; false, so that the dialog stays.
bool WarnAndStay(const char* text) {
    kv::ShowWarning(QString::fromUtf8(text));
    return false;
}
} // namespace

// Stay keeps the dialog open after a refusal, Ok means that something changed, and Cancel that all
// was valid but nothing differs. The numbered steps continue in the Read methods.
TGlobalOk TGlobalDataForm::Ok() {
    namespace dlg = kv::dlg;
    TOkValues in;
    // Starting from the present options means that an item which no step sets compares equal in
    // Store and is not counted as a change.
    in.copy = GlobalOpt;
    const int top = TopFloor(); // N: floors 0..N, storeys 0..N-1
    float v = 0;

    // 1. Height of the first floor above ground (may be negative).
    if (!dlg::ReadReal(Edit0, false, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.copy[kOptGroundLevel]))
        return TGlobalOk::Stay;
    // The chain stops at the first refusal, so the user gets one message at a time.
    if (!ReadAreasAndForces(in, top) || !ReadCoefficients(in) || !ReadStoreyItems(in, top) ||
        !ReadSnowAndBase(in))
        return TGlobalOk::Stay;

    // 12. Report information.  The project name is measured in code page
    // 932 bytes, as the cover and W59 hold it (40 half-width or 20
    // full-width characters), so that no accepted name is cut in the file.
    if (kv::AnsiLength(Profile.strTitle.trimmed()) > 40) {
        WarnAndStay("「工事名称」の文字列が長すぎます");
        return TGlobalOk::Stay;
    }

    // 13. W59 is written before the model, so a failed write changes
    // nothing.  A missing W59 and changed report information both count:
    // the document must be saved for them.
    // They change the document but no calculated value: they are counted
    // apart from the model's values.
    int report = 0;
    const kv::TProfileSite site = ProfileSite();
    // Has to come before WriteProfile; once the file is written, it would no longer show a
    // difference.
    if (Profile.DiffersFromFile(site, ProfileBaseline)) ++report;
    if (!Profile.WriteProfile(site)) {
        kv::ShowWarning(kv::ProfileWriteErrorText());
        return TGlobalOk::Stay;
    }
    // Counts as one change however often the comment was edited.
    if (ModifiedComment > 0) ++report;
    // The first change to the model; nothing after this line can refuse.
    ModifiedGlobal = Store(in, top);
    ModifiedReport = report;
    // Cancel when neither the model nor the report changed, so the caller sees OK without edits as
    // no change.
    return ModifiedGlobal + report >= 1 ? TGlobalOk::Ok : TGlobalOk::Cancel;
}

bool TGlobalDataForm::ReadAreasAndForces(TOkValues& in, int top) const {
    namespace dlg = kv::dlg;
    // 2. Floor areas of floors 1..N (m2 x 100).
    in.copy[kOptFloorArea] = static_cast<int16_t>(Area == 0 ? 0 : 1);
    // Typed areas are read only for direct input. The first loop asks for every floor's value
    // before the second converts any, and a cell below 0.001 counts as not entered. 123.45 m2 is
    // stored as 12345.
    if (Area != 0) {
        for (int k = 1; k <= top; ++k)
            if (KaiStoryValue(k, kFloorAreaCell) < 0.001f) return WarnAndStay("床面積を直接入力してください");
        for (int k = 1; k <= top; ++k)
            if (!dlg::FitInt(std::round(static_cast<double>(KaiStoryValue(k, kFloorAreaCell)) * 100.0),
                             in.area[static_cast<std::size_t>(k)]))
                return false;
    }

    // 3.
    in.copy[kOptStoreys] = static_cast<int16_t>(ClampTo(Kaisu, 4));

    // 4. The seismic force method and the entered Ci (x 1000) or Qi (kN x 10).
    in.copy[kOptSeismicForce] = static_cast<int16_t>(ClampTo(Method, 2));
    if (Method == 1 || Method == 2) {
        // The cells come in pairs for X and Y: 0 and 1 hold Ci, 2 and 3 hold Qi.
        const int cell = Method == 1 ? 0 : 2;
        // Both directions of every storey must be filled in before any is converted, so a
        // half-filled table is refused as a whole.
        for (int k = 0; k < top; ++k)
            if (KaiStoryValue(k, cell) < 0.001f || KaiStoryValue(k, cell + 1) < 0.001f)
                return WarnAndStay(Method == 1 ? "層せん断力係数を直接入力してください"
                                               : "層せん断力を直接入力してください");
        // Ci goes into a short and Qi into a 32-bit integer: 0.2 becomes 200, and 123.4 kN becomes
        // 1234. A value that does not fit its type refuses OK.
        for (int k = 0; k < top; ++k)
            for (int d = 0; d < 2; ++d) {
                const double x = KaiStoryValue(k, cell + d);
                const auto ks = static_cast<std::size_t>(k);
                const auto ds = static_cast<std::size_t>(d);
                if (!(Method == 1 ? dlg::FitShort(dlg::Rounded(static_cast<float>(x), 1000), in.ci[ks][ds])
                                  : dlg::FitInt(std::round(x * 10.0), in.qi[ks][ds])))
                    return false;
            }
    }
    return true;
}

bool TGlobalDataForm::ReadCoefficients(TOkValues& in) const {
    namespace dlg = kv::dlg;
    // 5. The coefficients of the automatic method; a value of 30 or more
    // keeps the item as it was.
    if (Method == 0) {
        // Reads one coefficient into its option item, scaled by 1000. The limit of 30 keeps the
        // result at 30000 or less, inside a short: 1.2 gives 1200, while 45 is accepted but leaves
        // the item alone. An unreadable text refuses OK.
        auto coefficient = [&](const QString& text, int item) {
            float c = 0;
            if (!dlg::ReadReal(text, true, c)) return false;
            if (c < 30.0f)
                in.copy[static_cast<std::size_t>(item)] = static_cast<int16_t>(dlg::Rounded(c, 1000));
            return true;
        };
        if (!coefficient(Edit7, kOptZoneFactor) || !coefficient(Edit8, kOptC0X) ||
            !coefficient(Edit10, kOptC0Y))
            return false;
        // Ground type, period choice and Rt are taken over only under the automatic method. For
        // entered Ci or Qi the controls are disabled and the stored items stay.
        in.copy[kOptGroundType] = static_cast<int16_t>(ClampTo(Jiban, 2));
        in.copy[kOptPeriod] = static_cast<int16_t>(Koyu == 0 ? 0 : 1);
        if (Koyu != 0) {
            if (!coefficient(Edit4, kOptPeriodX) || !coefficient(Edit5, kOptPeriodY)) return false;
            // Tested after scaling, so a period such as 0.0004 s, which rounds to 0, also counts
            // as not entered.
            if (in.copy[kOptPeriodX] == 0 || in.copy[kOptPeriodY] == 0)
                return WarnAndStay("固有周期の値を直接入力してください");
        }
        in.copy[kOptRtOne] = static_cast<int16_t>(Rt ? 1 : 0);
        // The legal minimums are compared in stored units, 200 for 0.2 and 700 for 0.7, which
        // keeps float error out of the comparison. An item kept because its input was 30 or more
        // is checked here too.
        if (in.copy[kOptC0X] < 200 || in.copy[kOptC0Y] < 200)
            return WarnAndStay("標準層せん断力係数を法令の値(0.2)より小さくすることはできません");
        if (in.copy[kOptZoneFactor] < 700)
            return WarnAndStay("地域係数を法令の値(0.7)より小さくすることはできません");
    }
    return true;
}

bool TGlobalDataForm::ReadStoreyItems(TOkValues& in, int top) const {
    namespace dlg = kv::dlg;
    // 6. Floor kinds by the texts of the list.
    in.kinds = KaiKind;
    const QStringList kindTexts = FloorKindTexts();
    // Turns the row order back: with top = 3, row 0 belongs to floor 2. The second condition keeps
    // the index from going negative if there are more rows than storeys.
    for (int j = 0; j < KindTexts.size() && j < top; ++j) {
        const int kind = kindTexts.indexOf(KindTexts[j]);
        // A text that is not in the list, such as the empty one for an unknown code, leaves the
        // floor's kind as it was.
        if (kind >= 0) in.kinds[static_cast<std::size_t>(top - 1 - j)][0] = static_cast<uint8_t>(kind);
    }

    // 7. Stress options and the entered inflection-point height ratios (x 1000).
    in.copy[kOptSlabGain] = static_cast<int16_t>(Gosei ? 1 : 0);
    in.copy[kOptWallBelow] = static_cast<int16_t>(Wall ? 1 : 0);
    in.copy[kOptInflection] = static_cast<int16_t>(Y0 == 0 ? 0 : 1);
    if (Y0 != 0) {
        // Cells 4 and 5 are the X and Y ratios. Missing values are looked for in all storeys
        // before the upper limit is tested, so an incomplete table gets that message first.
        for (int k = 0; k < top; ++k)
            for (int d = 0; d < 2; ++d)
                if (KaiStoryValue(k, 4 + d) < 0.001f) return WarnAndStay("反曲点高比を直接入力してください");
        // The small margin over 1.0 lets an entered 1.0 pass whatever its float rounding.
        for (int k = 0; k < top; ++k)
            for (int d = 0; d < 2; ++d)
                if (KaiStoryValue(k, 4 + d) > 1.001f) return WarnAndStay("反曲点高比は1.0以下にしてください");
        for (int k = 0; k < top; ++k)
            for (int d = 0; d < 2; ++d)
                in.y0[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] =
                    static_cast<int16_t>(dlg::Rounded(KaiStoryValue(k, 4 + d), 1000));
    }
    return true;
}

bool TGlobalDataForm::ReadSnowAndBase(TOkValues& in) const {
    namespace dlg = kv::dlg;
    float v = 0;
    // 9. Snow: the unit weight (N/m2 per cm) has a legal minimum of 20
    // wherever snow lies.
    in.snow = SnowOpt;
    in.snow[kSnowKind] = static_cast<int16_t>(ClampTo(Snow, 2));
    if (!dlg::ReadReal(EditSnow1, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.snow[kSnowUnitWeight]))
        return false;
    if (!dlg::ReadReal(EditSnow2, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.snow[kSnowDepth]))
        return false;
    in.snow[kSnowRoofSlope] = static_cast<int16_t>(Snow3 ? 1 : 0);
    // The minimum applies only when snow is considered and its depth is at least 1 cm; otherwise a
    // low unit weight is accepted.
    if (in.snow[kSnowKind] >= 1 && in.snow[kSnowDepth] >= 1 && in.snow[kSnowUnitWeight] < 20)
        return WarnAndStay("雪の単位重量を法令の値(20)より小さくすることはできません");

    // 10. Factors of snow in the heavy-snow combinations, raised to their minimums.
    int16_t snowLong = 0, snowShort = 0;
    if (!dlg::ReadReal(EditSnow3, true, v) || !dlg::FitShort(dlg::Rounded(v, 100), snowLong)) return false;
    if (!dlg::ReadReal(EditSnow4, true, v) || !dlg::FitShort(dlg::Rounded(v, 100), snowShort)) return false;
    // A lower factor is raised without a message: 0.5 is read as 50 and stored as 70. For the
    // seismic factor the floor is 35.
    in.copy[kOptSnowLong] = std::max(snowLong, kSnowLongMin);
    in.copy[kOptSnowShort] = std::max(snowShort, kSnowShortMin);

    // 11. Foundation reaction and the mat's projections (mm).
    in.beta = BetaOpt;
    in.beta[kBetaKind] = static_cast<int16_t>(ClampTo(Base, 2));
    in.beta[kBetaPressure] = static_cast<int16_t>(ClampTo(Beta1, 1));
    if (!dlg::ReadReal(EditBeta5, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.beta[kBetaProjX]))
        return false;
    if (!dlg::ReadReal(EditBeta6, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.beta[kBetaProjY]))
        return false;
    return true;
}

// Every check passed: the model takes the new values; the count of changes.
int TGlobalDataForm::Store(const TOkValues& in, int top) {
    // Counts values that differ and not values written, so OK on untouched data gives 0 and Ok can
    // answer Cancel.
    int counter = 0;
    auto setInt = [&counter](int32_t& item, int32_t value) {
        if (item == value) return;
        item = value;
        ++counter;
    };
    // The areas in the temporary are zeros unless direct input was chosen; storing them regardless
    // would wipe the entered table. The tests of Method and Y0 below guard the other storey values
    // in the same way.
    if (Area != 0)
        for (int k = 1; k <= top; ++k)
            setInt(KaiLoad2[static_cast<std::size_t>(k)][2], in.area[static_cast<std::size_t>(k)]);
    for (int k = 0; k < top; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        for (std::size_t d = 0; d < 2; ++d) {
            if (Method == 1) kv::SetShort(counter, KaiLoad[ks][kLoadCiX + d], in.ci[ks][d]);
            if (Method == 2) setInt(KaiLoad2[ks][d], in.qi[ks][d]);
            if (Y0 != 0) kv::SetShort(counter, KaiLoad[ks][kLoadY0X + d], in.y0[ks][d]);
        }
        if (KaiKind[ks][kKaiKindFloor] != in.kinds[ks][0]) {
            KaiKind[ks][kKaiKindFloor] = in.kinds[ks][0];
            ++counter;
        }
    }
    // All options go through the same comparison; the ones nobody set equal themselves and add
    // nothing.
    for (std::size_t i = 0; i < in.copy.size(); ++i) kv::SetShort(counter, GlobalOpt[i], in.copy[i]);
    // Nothing stored here is counted as a material or wind change, so the dialog hands on zeros
    // for both.
    ModifiedMat = 0;
    ModifiedWind = 0;
    for (std::size_t i = 0; i <= 3; ++i) kv::SetShort(counter, SnowOpt[i], in.snow[i]);
    for (std::size_t i : {0u, 1u, 5u, 6u}) kv::SetShort(counter, BetaOpt[i], in.beta[i]);
    return counter;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {
// The order fixes the page numbers used by the Build methods, and the first four names go under
// the first root of the tree. The text also links a tree item to its page, since TreeView1Click
// compares it with the page's object name.
const char* const kGlobalPages[] = {"建物の概要", "地震荷重",     "積雪荷重",   "応力計算",
                                    "表紙",       "設計者の情報", "建物の情報", "コメントの入力"};
} // namespace

TGlobalDataDlg::TGlobalDataDlg(QWidget* parent) : QDialog(parent) {
    namespace dlg = kv::dlg;
    setObjectName("GlobalDataDlg");
    setWindowTitle(QStringLiteral("建物の基本情報"));
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    // One form layout per page name; the Build methods below add their rows by page number.
    const std::vector<QFormLayout*> pages = dlg::NewFormPages(PageControl1, kGlobalPages);
    const kv::dlg::TMaker m{this};
    BuildBuildingPage(pages, m);
    BuildSeismicPage(pages, m);
    BuildSnowPage(pages, m);
    BuildStressPage(pages, m);
    BuildReportPages(pages, m);
    // Needs the finished page stack, because it also selects the first page.
    BuildTree();


    auto* body = new QHBoxLayout;
    body->addWidget(TreeView1);
    body->addWidget(PageControl1, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(dlg::NewButtonRow(this, QStringLiteral("完了"), QStringLiteral("中止"), BtnOk, BtnCancel));
    resize(640, 520);

    // Connected after BuildTree, so the selection made there does not reach TreeView1Click;
    // BuildTree sets the page itself.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    // The clicked signal comes from the user and not from setChecked, so loading values does not
    // trigger these. SetData therefore calls UpdateControls itself.
    for (QRadioButton* r : RadMethod) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    for (QRadioButton* r : RadArea) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    for (QRadioButton* r : RadY) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    // Unlike the radio buttons, these boxes also report index changes made by code, so
    // UpdateControls can run while ToForm is still filling the controls. It only reads control
    // states and can run at any time once all pages are built.
    connect(CboSnow, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(CboBase, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(LvKai1, &QTreeWidget::itemSelectionChanged, this, [this] { LabelSelKai1->setEnabled(true); });
    connect(BtnOk, &QPushButton::clicked, this,
            [this] { kv::RunGuarded("BtnOkClick", [this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    InitProfile();
}

// Page 建物の概要.
void TGlobalDataDlg::BuildBuildingPage(const std::vector<QFormLayout*>& pages, const kv::dlg::TMaker& m) {
    LvKai1 = new QTreeWidget(this);
    LvKai1->setObjectName("LvKai1");
    LvKai1->setHeaderLabels({QStringLiteral("階名"), QStringLiteral("種別")});
    LvKai1->setRootIsDecorated(false);
    // Several floors can be selected, and LabelSelKai1Click then changes them in one go.
    LvKai1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LvKai1->setMinimumHeight(140);
    LabelSelKai1 = m.link("LabelSelKai1", "選択した階を変更", [this] { LabelSelKai1Click(); });
    Edit0 = m.edit("Edit0");
    m.radios(RadArea, "RadArea", {"自動計算", "直接入力"});
    LabelArea = m.link("LabelArea", "各階の床面積を入力", [this] { LabelAreaClick(); });
    // The position in the list is the stored option: 0 follows the data, and 1 to 4 stand for 2 to
    // 5 storeys. New choices would also need the limit of 4 in SetData and ReadAreasAndForces
    // raised.
    CboKaisu = m.combo("CboKaisu", {QStringLiteral("データの階数による"), QStringLiteral("2 階建ての建物とみなす"),
                                  QStringLiteral("3 階建ての建物とみなす"), QStringLiteral("4 階建ての建物とみなす"),
                                  QStringLiteral("5 階建ての建物とみなす")});
    pages[0]->addRow(m.label("階の種別"));
    pages[0]->addRow(LvKai1);
    pages[0]->addRow(LabelSelKai1);
    pages[0]->addRow(m.label("ＧＬ から 1 階の床まで mm"), Edit0);
    pages[0]->addRow(m.label("各階の床面積"));
    pages[0]->addRow(RadArea[0]);
    pages[0]->addRow(RadArea[1], LabelArea);
    pages[0]->addRow(m.label("地上階数の扱い"), CboKaisu);

}

// Page 地震荷重.
void TGlobalDataDlg::BuildSeismicPage(const std::vector<QFormLayout*>& pages, const kv::dlg::TMaker& m) {
    // The button's index is the stored method: 0 automatic, 1 entered Ci, 2 entered Qi.
    m.radios(RadMethod, "RadMethod", {"自動計算", "Ci を直接入力", "Qi を直接入力"});
    // One link serves both kinds of direct input; LabelInpCiClick picks the table by the checked
    // button.
    LabelInpCi = m.link("LabelInpCi", "各階の値を入力", [this] { LabelInpCiClick(); });
    m.radios(RadKoyu, "RadKoyu", {"自動計算", "直接入力"});
    Edit4 = m.edit("Edit4");
    Edit5 = m.edit("Edit5");
    Edit7 = m.edit("Edit7");
    Edit8 = m.edit("Edit8");
    Edit10 = m.edit("Edit10");
    CboJiban = m.combo("CboJiban", {QStringLiteral("第 1 種地盤"), QStringLiteral("第 2 種地盤"),
                                  QStringLiteral("第 3 種地盤")});
    ChkRt = m.check("ChkRt", "振動特性係数 Rt を 1 とする");
    QLabel* lKoyu = m.label("建物の固有周期の計算方法");
    QLabel* l4 = m.label("固有周期 X方向 sec");
    QLabel* l5 = m.label("固有周期 Y方向 sec");
    QLabel* lJiban = m.label("地盤種別");
    QLabel* l7 = m.label("地域係数");
    QLabel* l8 = m.label("標準層せん断力係数 X方向");
    QLabel* l10 = m.label("標準層せん断力係数 Y方向");
    pages[1]->addRow(m.label("設計地震力の計算方法"));
    pages[1]->addRow(RadMethod[0]);
    pages[1]->addRow(RadMethod[1]);
    pages[1]->addRow(RadMethod[2], LabelInpCi);
    pages[1]->addRow(lKoyu);
    pages[1]->addRow(RadKoyu[0]);
    pages[1]->addRow(RadKoyu[1]);
    pages[1]->addRow(l4, Edit4);
    pages[1]->addRow(l5, Edit5);
    pages[1]->addRow(lJiban, CboJiban);
    pages[1]->addRow(l7, Edit7);
    pages[1]->addRow(l8, Edit8);
    pages[1]->addRow(l10, Edit10);
    pages[1]->addRow(ChkRt);
    // Everything that matters to the automatic method only, labels included, so that a whole row
    // greys out together. A control added for that method has to be added here as well.
    fCoefficient = {Edit4, Edit5, Edit7, Edit8, Edit10, CboJiban, RadKoyu[0], RadKoyu[1],
                    ChkRt, lKoyu, l4,    l5,    lJiban, l7,       l8,         l10};

}

// Page 積雪荷重.
void TGlobalDataDlg::BuildSnowPage(const std::vector<QFormLayout*>& pages, const kv::dlg::TMaker& m) {
    // The index is the stored kind of snow: 0 none, 1 ordinary, 2 heavy-snow area. UpdateControls
    // disables the rest of the page for 0.
    CboSnow = m.combo("CboSnow",
                    {QStringLiteral("積雪荷重を考慮しない"), QStringLiteral("積雪荷重を考慮する ( 一般 )"),
                     QStringLiteral("積雪荷重を考慮する ( 多雪区域 )")});
    EditSnow1 = m.edit("EditSnow1");
    EditSnow2 = m.edit("EditSnow2");
    EditSnow3 = m.edit("EditSnow3");
    EditSnow4 = m.edit("EditSnow4");
    ChkSnow3 = m.check("ChkSnow3", "屋根形状係数を考慮する");
    QLabel* s1 = m.label("雪の単位重量 N/m2/cm");
    QLabel* s2 = m.label("垂直積雪量 cm");
    QLabel* s3 = m.label("多雪区域の積雪荷重の係数 長期");
    QLabel* s4 = m.label("多雪区域の積雪荷重の係数 地震時");
    pages[2]->addRow(CboSnow);
    pages[2]->addRow(s1, EditSnow1);
    pages[2]->addRow(s2, EditSnow2);
    pages[2]->addRow(ChkSnow3);
    pages[2]->addRow(s3, EditSnow3);
    pages[2]->addRow(s4, EditSnow4);
    // Enabled for both kinds of snow, so the two factors of the heavy-snow area can be edited with
    // ordinary snow too.
    fSnowControls = {EditSnow1, EditSnow2, EditSnow3, EditSnow4, ChkSnow3, s1, s2, s3, s4};

}

// Page 応力計算.
void TGlobalDataDlg::BuildStressPage(const std::vector<QFormLayout*>& pages, const kv::dlg::TMaker& m) {
    ChkGosei = m.check("ChkGosei", "スラブによる梁の剛性増大を考慮する ( 片側 1.5、両側 2.0 )");
    ChkWall = m.check("ChkWall", "下階に接続する耐力壁がない壁は非耐力壁とする");
    m.radios(RadY, "RadY", {"全て 0.5 とする", "各階・各方向ごとに入力する"});
    LabelY0 = m.link("LabelY0", "反曲点高比を入力", [this] { LabelY0Click(); });
    // Index 2, the mat foundation, is the one that opens the controls gathered in fBetaControls.
    CboBase = m.combo("CboBase",
                    {QStringLiteral("行わない"), QStringLiteral("連続基礎として計算する"),
                     QStringLiteral("べた基礎として計算する")});
    CboBeta1 =
        m.combo("CboBeta1", {QStringLiteral("建物全体の平均接地圧の値を用いる"),
                             QStringLiteral("梁両端の耐力壁の接地圧の平均値を用いる")});
    EditBeta5 = m.edit("EditBeta5");
    EditBeta6 = m.edit("EditBeta6");
    QLabel* b1 = m.label("べた基礎の接地圧");
    // These labels get object names of their own, so that they can be found apart from the other
    // labels of the page.
    b1->setObjectName("LabelBeta1");
    QLabel* b4 = m.label("建物外周部のべた基礎の出の長さ");
    b4->setObjectName("LabelBeta4");
    QLabel* b5 = m.label("X方向 mm");
    b5->setObjectName("LabelBeta5");
    QLabel* b6 = m.label("Y方向 mm");
    b6->setObjectName("LabelBeta6");
    pages[3]->addRow(ChkGosei);
    pages[3]->addRow(ChkWall);
    pages[3]->addRow(m.label("耐力壁の反曲点高比"));
    pages[3]->addRow(RadY[0]);
    pages[3]->addRow(RadY[1], LabelY0);
    pages[3]->addRow(m.label("基礎の反力による応力計算の制御"), CboBase);
    pages[3]->addRow(b1, CboBeta1);
    pages[3]->addRow(b4);
    pages[3]->addRow(b5, EditBeta5);
    pages[3]->addRow(b6, EditBeta6);
    // Reaction pressure and projections apply to a mat only; their values are still read and
    // checked by OK while disabled.
    fBetaControls = {b1, CboBeta1, b4, b5, b6, EditBeta5, EditBeta6};
}

// Pages 表紙, 設計者の情報, 建物の情報 and コメントの入力.
void TGlobalDataDlg::BuildReportPages(const std::vector<QFormLayout*>& pages, const kv::dlg::TMaker& m) {
    EditTitle = m.text("EditTitle");
    pages[4]->addRow(m.label("工事名称 ( 全角20文字 / 半角40文字以内 )"));
    pages[4]->addRow(EditTitle);
    EditOwner = m.text("EditOwner");
    pages[5]->addRow(m.label("構造設計者名"), EditOwner);
    // Builds the same block of rows for both design offices. The line edits are passed as
    // references to pointers, so the call fills the dialog's own members, and the suffix tells the
    // object names apart: EditName2 and EditName3.
    auto office = [&](const char* title, QLineEdit*& company, QLineEdit*& name, QLineEdit*& address,
                      QLineEdit*& phone, QLineEdit*& regist, const char* suffix) {
        // The joined name is a temporary that lives until the end of the statement, long enough
        // for the constData call that uses it.
        auto n = [suffix](const char* base) { return QByteArray(base) + suffix; };
        company = m.text(n("EditCompany").constData());
        name = m.text(n("EditName").constData());
        address = m.text(n("EditAddress").constData());
        phone = m.text(n("EditPhone").constData());
        regist = m.text(n("EditRegist").constData());
        pages[5]->addRow(m.label(title));
        pages[5]->addRow(m.label("名称"), company);
        pages[5]->addRow(m.label("担当者"), name);
        pages[5]->addRow(m.label("住所"), address);
        pages[5]->addRow(m.label("TEL"), phone);
        pages[5]->addRow(m.label("資格 ( 建築士登録番号等 )"), regist);
    };
    office("構造設計事務所", EditCompany2, EditName2, EditAddress2, EditPhone2, EditRegist2, "2");
    office("構造設計協力事務所", EditCompany3, EditName3, EditAddress3, EditPhone3, EditRegist3, "3");
    EditUser = m.text("EditUser");
    EditMachine = m.text("EditMachine");
    EditOS = m.text("EditOS");
    pages[5]->addRow(m.label("プログラムの使用環境"));
    pages[5]->addRow(m.label("プログラムの使用契約者"), EditUser);
    pages[5]->addRow(m.label("機種"), EditMachine);
    pages[5]->addRow(m.label("OS"), EditOS);
    LabelDefault = m.link("LabelDefault", "これらを初期設定値にする", [this] { LabelDefaultClick(); });
    pages[5]->addRow(LabelDefault);

    EditBasho = m.text("EditBasho");
    EditYoto = m.text("EditYoto");
    EditMenseki1 = m.edit("EditMenseki1");
    EditMenseki2 = m.edit("EditMenseki2");
    EditTakasa1 = m.edit("EditTakasa1");
    EditTakasa2 = m.edit("EditTakasa2");
    CboShubetsu = m.combo("CboShubetsu", {QStringLiteral("新築"), QStringLiteral("増築")});
    EditZochiku = m.edit("EditZochiku");
    CboKiso = new QComboBox(this);
    CboKiso->setObjectName("CboKiso");
    // The two entries are only suggestions; any other foundation type can be typed in.
    CboKiso->setEditable(true);
    CboKiso->addItems({QStringLiteral("直接基礎"), QStringLiteral("杭基礎")});
    EditNeire = m.edit("EditNeire");
    EditSpanNumX = m.edit("EditSpanNumX");
    EditSpanNumY = m.edit("EditSpanNumY");
    EditMaxSpanX = m.edit("EditMaxSpanX");
    EditMaxSpanY = m.edit("EditMaxSpanY");
    EditShiage = m.text("EditShiage");
    EditFuzoku = m.text("EditFuzoku");
    pages[6]->addRow(m.label("建築場所"), EditBasho);
    pages[6]->addRow(m.label("主要用途"), EditYoto);
    pages[6]->addRow(m.label("建築面積 m2"), EditMenseki1);
    pages[6]->addRow(m.label("延べ面積 m2"), EditMenseki2);
    pages[6]->addRow(m.label("軒の高さ m"), EditTakasa1);
    pages[6]->addRow(m.label("建物高さ m"), EditTakasa2);
    pages[6]->addRow(m.label("工事種別"), CboShubetsu);
    pages[6]->addRow(m.label("増築予定階数"), EditZochiku);
    pages[6]->addRow(m.label("基礎形式"), CboKiso);
    pages[6]->addRow(m.label("基礎底の深さ m"), EditNeire);
    pages[6]->addRow(m.label("スパン数 X方向"), EditSpanNumX);
    pages[6]->addRow(m.label("スパン数 Y方向"), EditSpanNumY);
    pages[6]->addRow(m.label("最大スパン X方向 m"), EditMaxSpanX);
    pages[6]->addRow(m.label("最大スパン Y方向 m"), EditMaxSpanY);
    pages[6]->addRow(m.label("仕上げ材"), EditShiage);
    pages[6]->addRow(m.label("屋上付属物"), EditFuzoku);

    BtnEdit = new QPushButton(QStringLiteral("コメントの編集..."), this);
    BtnEdit->setObjectName("BtnEdit");
    pages[7]->addRow(BtnEdit);
    pages[7]->addRow(m.label("設計方針などのコメントは建物のデータとともに保存されます。"));
    connect(BtnEdit, &QPushButton::clicked, this,
            [this] { kv::RunGuarded("BtnEditClick", [this] { BtnEditClick(); }); });
}

// The page tree: two roots of four pages each, fully expanded.
void TGlobalDataDlg::BuildTree() {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(180);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* root1 = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("設計の基本情報")});
    auto* root2 = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("構造計算書の情報")});
    QTreeWidgetItem* first = nullptr;
    // Pages 0 to 3 go under the design data and 4 to 7 under the report data.
    for (int i = 0; i < 8; ++i) {
        auto* item =
            new QTreeWidgetItem(i < 4 ? root1 : root2, QStringList{QString::fromUtf8(kGlobalPages[i])});
        if (i == 0) first = item;
    }
    TreeView1->expandAll();
    TreeView1->setCurrentItem(first);
    PageControl1->setCurrentIndex(0);
}

int TGlobalDataDlg::Exec(QDialog& dialog) {
    // When ExecDialog is set it replaces the modal loop and supplies the result, so a caller can
    // drive the nested dialogs without a user.
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

void TGlobalDataDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || !item->parent()) return; // a root shows no page of its own
    // Finds the page by name and not by position, so the tree may be grouped differently from the
    // stack. Without a match the shown page stays.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->objectName() == item->text(0)) PageControl1->setCurrentIndex(i);
}

void TGlobalDataDlg::SetData() {
    // The order matters: the form reads the model, ToForm puts it into the controls, and
    // UpdateControls then sets the enabled states from what the controls show.
    Form.SetData();
    ToForm();
    // The rows have just been rebuilt without a selection; the selection handler enables the link
    // again.
    LabelSelKai1->setEnabled(false);
    UpdateControls();
}

void TGlobalDataDlg::UpdateControls() {
    // Sets every dependent state from the controls themselves and keeps no state of its own, so it
    // may be called in any order and repeatedly.
    const bool automatic = RadMethod[0]->isChecked();
    LabelArea->setEnabled(RadArea[1]->isChecked());
    LabelY0->setEnabled(RadY[1]->isChecked());
    LabelInpCi->setEnabled(!automatic);
    for (QWidget* w : fCoefficient) w->setEnabled(automatic);
    for (QWidget* w : fSnowControls) w->setEnabled(CboSnow->currentIndex() != 0);
    for (QWidget* w : fBetaControls) w->setEnabled(CboBase->currentIndex() == 2);
}

void TGlobalDataDlg::ToForm() {
    const TGlobalDataForm& f = Form;
    // Pairs each line edit with its form text; FromForm has the same table in the other direction,
    // so a new field must go into both.
    const std::pair<QLineEdit*, const QString*> edits[] = {
        {Edit0, &f.Edit0},         {Edit4, &f.Edit4},         {Edit5, &f.Edit5},
        {Edit7, &f.Edit7},         {Edit8, &f.Edit8},         {Edit10, &f.Edit10},
        {EditSnow1, &f.EditSnow1}, {EditSnow2, &f.EditSnow2}, {EditSnow3, &f.EditSnow3},
        {EditSnow4, &f.EditSnow4}, {EditBeta5, &f.EditBeta5}, {EditBeta6, &f.EditBeta6}};
    for (const auto& [e, t] : edits) e->setText(*t);
    // SetData has clamped these four choices, which keeps them inside the button arrays.
    RadMethod[static_cast<std::size_t>(f.Method)]->setChecked(true);
    RadKoyu[static_cast<std::size_t>(f.Koyu)]->setChecked(true);
    RadArea[static_cast<std::size_t>(f.Area)]->setChecked(true);
    RadY[static_cast<std::size_t>(f.Y0)]->setChecked(true);
    kv::dlg::SetIndex(CboJiban, f.Jiban);
    kv::dlg::SetIndex(CboKaisu, f.Kaisu);
    kv::dlg::SetIndex(CboSnow, f.Snow);
    kv::dlg::SetIndex(CboBase, f.Base);
    kv::dlg::SetIndex(CboBeta1, f.Beta1);
    ChkRt->setChecked(f.Rt);
    ChkGosei->setChecked(f.Gosei);
    ChkWall->setChecked(f.Wall);
    ChkSnow3->setChecked(f.Snow3);
    LvKai1->clear();
    const int top = TopFloor();
    // Rows are in the form's order, top floor first, so the name index counts down from the
    // highest storey just as in SetData. The row position is the only link between a kind and its
    // floor.
    for (int j = 0; j < f.KindTexts.size(); ++j)
        new QTreeWidgetItem(
            LvKai1, {JikuKaiName[static_cast<std::size_t>(kFloorNameBase + top - 1 - j)], f.KindTexts[j]});
}

void TGlobalDataDlg::FromForm() {
    TGlobalDataForm& f = Form;
    const std::pair<QLineEdit*, QString*> edits[] = {
        {Edit0, &f.Edit0},         {Edit4, &f.Edit4},         {Edit5, &f.Edit5},
        {Edit7, &f.Edit7},         {Edit8, &f.Edit8},         {Edit10, &f.Edit10},
        {EditSnow1, &f.EditSnow1}, {EditSnow2, &f.EditSnow2}, {EditSnow3, &f.EditSnow3},
        {EditSnow4, &f.EditSnow4}, {EditBeta5, &f.EditBeta5}, {EditBeta6, &f.EditBeta6}};
    for (const auto& [e, t] : edits) *t = e->text();
    // Gives the index of the checked button, or 0 when none is checked, which is also the first
    // choice of each group.
    auto checked = [](const auto& arr) {
        for (std::size_t i = 0; i < arr.size(); ++i)
            if (arr[i]->isChecked()) return static_cast<int>(i);
        return 0;
    };
    f.Method = checked(RadMethod);
    f.Koyu = checked(RadKoyu);
    f.Area = checked(RadArea);
    f.Y0 = checked(RadY);
    // An empty selection gives -1, which is raised to the first choice.
    f.Jiban = std::max(0, CboJiban->currentIndex());
    f.Kaisu = std::max(0, CboKaisu->currentIndex());
    f.Snow = std::max(0, CboSnow->currentIndex());
    f.Base = std::max(0, CboBase->currentIndex());
    f.Beta1 = std::max(0, CboBeta1->currentIndex());
    f.Rt = ChkRt->isChecked();
    f.Gosei = ChkGosei->isChecked();
    f.Wall = ChkWall->isChecked();
    f.Snow3 = ChkSnow3->isChecked();
    f.KindTexts.clear();
    // Reads the kinds back in row order; ReadStoreyItems depends on that order to find the floor,
    // so the list must not be sorted.
    for (int j = 0; j < LvKai1->topLevelItemCount(); ++j) f.KindTexts << LvKai1->topLevelItem(j)->text(1);
    // The dialog counts comment edits, and Ok needs the count to report a change.
    f.ModifiedComment = ModifiedComment;
}

void TGlobalDataDlg::InitProfile() {
    Form.Profile.InitProfile();
}

void TGlobalDataDlg::ReadProfile() {
    Form.Profile.ReadProfile(ProfileSite());
}

void TGlobalDataDlg::SetProfile() {
    ShowProfileEdits(Form.Profile);
    // What OK reads back from these controls unchanged is no change.
    const kv::TProfile shown = Form.Profile;
    // Passing the values through the controls can alter them, and the two structure names are
    // cleared on the way. The baseline is taken from this round trip, so that OK without edits
    // compares equal; afterwards the profile gets back the values as they were shown.
    GetProfileEdits();
    Form.ProfileBaseline = Form.Profile.ToBytes();
    Form.Profile = shown;
}

void TGlobalDataDlg::GetProfileEdits() {
    kv::TProfile& p = Form.Profile;
    ReadProfileEdits(p);
    // Cleared at every reading, for the baseline in SetProfile as well as for OK, so the two names
    // never make a difference by themselves.
    p.strKozoX.clear();
    p.strKozoY.clear();
}

void TGlobalDataDlg::LabelDefaultClick() {
    // Takes what the controls hold now, so unsaved edits go into the defaults. They are written at
    // once, and a later cancel of the dialog does not take them back.
    GetProfileEdits();
    if (!Form.Profile.WriteDefaults(ProfileDefaultsKey()))
        kv::ShowWarning(QStringLiteral("初期設定値を保存できませんでした"));
}

void TGlobalDataDlg::BtnEditClick() {
    // The count goes up only when the editor reports success; it reaches the form with the next
    // FromForm.
    if (kv::EditCommentFile(this, QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup"),
                            strCommentFile)) {
        nCommentValid = 1;
        ++ModifiedComment;
    }
}

void TGlobalDataDlg::LabelSelKai1Click() {
    // "一般階" -> "塔屋階" -> "地下階" -> "一般階"; a row of another text
    // ends the pass.
    const QStringList cycle{QStringLiteral("一般階"), QStringLiteral("塔屋階"), QStringLiteral("地下階")};
    // Each selected row moves one step by itself, so a mixed selection stays mixed. The modulo
    // leads from the last entry back to the first: (2 + 1) % 3 = 0. Only the list changes here;
    // the model follows with OK.
    for (QTreeWidgetItem* item : LvKai1->selectedItems()) {
        const int i = cycle.indexOf(item->text(1));
        if (i < 0) break;
        item->setText(1, cycle[(i + 1) % 3]);
    }
}

void TGlobalDataDlg::ShowTable(int nStat) {
    // Uses the table dialog in AllKai if there is one. Otherwise one is made for this call and
    // released on return by own, which must outlive the Exec below.
    std::unique_ptr<TAllKaiDlg> own;
    TAllKaiDlg* table = AllKai;
    if (!table) {
        own = std::make_unique<TAllKaiDlg>(this);
        table = own.get();
    }
    // The kind of table has to be set before SetStat and SetData, which prepare the dialog for it.
    table->nStat = nStat;
    table->ModifiedFlag = 0;
    table->SetStat();
    table->SetData();
    Exec(*table);
}

void TGlobalDataDlg::LabelInpCiClick() {
    // Table 1 is for Ci and 18 for Qi. The link is disabled under the automatic method, so a click
    // without button 1 checked means Qi.
    ShowTable(RadMethod[1]->isChecked() ? 1 : 18);
}

void TGlobalDataDlg::LabelAreaClick() {
    ShowTable(5);
}

void TGlobalDataDlg::LabelY0Click() {
    ShowTable(19);
}

// OK: read the form and the profile edits, run the checks, copy the change
// counts back and close.  dialogs/GlobalData.cpp has no ModifiedReport, takes
// the structure names from CboKozoX/CboKozoY in GetProfile (here
// GetProfileEdits clears them) and its Ok gives TOkResult instead of TGlobalOk.
void TGlobalDataDlg::BtnOkClick() {
    FromForm();
    // Must run before Ok, which checks the project name and writes the profile to its file.
    GetProfileEdits();
    const TGlobalOk r = Form.Ok();
    // Copied whatever the result, so after a refusal the dialog shows the counts that the form
    // held before.
    ModifiedGlobal = Form.ModifiedGlobal;
    ModifiedReport = Form.ModifiedReport;
    ModifiedMat = Form.ModifiedMat;
    ModifiedWind = Form.ModifiedWind;
    // Stay matches neither branch, which leaves the dialog open with the user's input in place.
    if (r == TGlobalOk::Ok)
        done(QDialog::Accepted);
    else if (r == TGlobalOk::Cancel)
        reject();
}

} // namespace kvw2
