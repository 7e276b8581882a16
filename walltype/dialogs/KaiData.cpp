/*
 * Edits the name, storey height, kind and header items of one floor as texts, and puts them back
 * into the model. Values go from the model and Temp into the form state and from there to the
 * widgets, and on "完了" the same way back. The caller sets CurKai and Temp before the dialog's
 * SetData. Ok converts and checks everything on a local copy and writes to the model only after
 * the last check, so a refusal leaves the floor as it was. The change counters and the result tell
 * the caller what to do next.
 */
#include "walltype/dialogs/KaiData.h"

#include "common/BuildingLength.h"
#include "common/CommandGuard.h"
#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/GlobalData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// A finish weight above this (kN/m2) is taken as none.
constexpr float kMaxFinish = 30.0f;

// The divisor is a double so that the fraction survives: 2450 with 100 gives 24.5, where an
// integer division would give 24.
QString KaiScaled(int v, double f) {
    return kv::FloatToStr(v / f);
}

} // namespace

// Decides which counter a changed item raises in step 8 of Ok. Both counters lead to the same
// result there, but the caller gets them separately, so an item moved between the groups is
// reported differently.
bool IsSeismicKaiItem(int item) {
    return item == 14 || item == 15 || (item >= 18 && item <= 27) || item == 29;
}

// Name, height and kind are read straight from the model arrays, the other values from Temp and
// not from KaiBasic, so Temp must be loaded first.
void TKaiDataForm::SetData() {
    const int f = std::clamp(CurKai, 0, kMaxFloor - 1);
    Name = JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)];
    Height = kv::FloatToStr(SpanLen[static_cast<std::size_t>(kStoreyHeightBase + f)]);
    // Clamped to the three entries of the combo, as the value becomes its index.
    Kind = std::clamp<int>(KaiKind[static_cast<std::size_t>(f)][kKaiKindFloor], 0, 2);
    // Each divisor here must equal the factor Ok uses for the same item; otherwise opening the
    // dialog and pressing "完了" would change the value.
    Edit1 = KaiScaled(Temp[kBasicWeightRC], 100);
    Edit10 = KaiScaled(Temp[kBasicWallWeight], 100);
    Edit12 = KaiScaled(Temp[kBasicSubBeamWeight], 100);
    Edit22 = KaiScaled(Temp[kBasicSeismicUpX], 100);
    Edit23 = KaiScaled(Temp[kBasicSeismicUpY], 100);
    Edit3 = KaiScaled(Temp[kBasicFinish], 1000);
    Edit4 = QString::number(Temp[kBasicSlab]);
    Edit9 = QString::number(Temp[kBasicBeamDepth]);
    Edit13 = QString::number(Temp[kBasicFc]);
    Edit24 = QString::number(Temp[kBasicAddForceX]);
    Edit25 = QString::number(Temp[kBasicAddForceY]);
    ConLc = Temp[kBasicLightConcrete] == 1;
}

TKaiOk TKaiDataForm::Ok() {
    namespace dlg = kv::dlg;
    const int f = std::clamp(CurKai, 0, kMaxFloor - 1);
    const int top = TopFloor();
    auto warn = [](const char* text) {
        kv::ShowWarning(QString::fromUtf8(text));
        return TKaiOk::Stay;
    };

    // 1. The name: given, and no other floor's.
    const QString name = Name.trimmed();
    if (name.isEmpty()) return warn("階名称は省略出来ません");
    // The floor itself is skipped, so an unchanged name passes.
    for (int k = 0; k <= top; ++k)
        if (k != f && JikuKaiName[static_cast<std::size_t>(kFloorNameBase + k)] == name)
            return warn("この階名称は使われています");

    // 2.
    ModifiedFlag1 = ModifiedFlag2 = ModifiedFlag3 = 0;
    // All conversions below write into this copy; Temp keeps its values if a later check refuses.
    std::array<int16_t, 35> t = Temp;
    float v = 0;
    // Each read overwrites the one shared v, so a value must be used or copied before the next
    // read.
    auto read = [&v](const QString& text, bool nonNegative) { return dlg::ReadReal(text, nonNegative, v); };
    // Trunc(v x factor + add) into item.
    auto truncated = [&](const QString& text, int item, double factor, double add) {
        // The small addend offsets binary rounding: 1.15 is held as 1.1499999..., times 100 is
        // 114.99999..., which would be cut to 114; with 0.01 added it gives 115. The && keeps a
        // refused text from storing the number an earlier edit left in v.
        return read(text, true) &&
               dlg::FitShort(dlg::Truncated(v, factor, add), t[static_cast<std::size_t>(item)]);
    };
    // nonNegative is a parameter because the additional seismic forces may be below zero.
    auto rounded = [&](const QString& text, int item, bool nonNegative) {
        return read(text, nonNegative) &&
               dlg::FitShort(dlg::Rounded(v, 1), t[static_cast<std::size_t>(item)]);
    };

    // 3. Unit weights (kN/m3 x 100), finish (kN/m2 x 1000), slab, beam depth, Fc.
    if (!truncated(Edit1, kBasicWeightRC, 100, 0.01)) return TKaiOk::Stay;
    if (!read(Edit3, true)) return TKaiOk::Stay;
    // Tested before scaling, and without a warning. 30 itself is kept as 30000, which still fits a
    // 16-bit item, while 31 is stored as 0.
    if (v > kMaxFinish)
        t[kBasicFinish] = 0;
    else if (!dlg::FitShort(dlg::Truncated(v, 1000, 0.1), t[kBasicFinish]))
        return TKaiOk::Stay;
    if (!rounded(Edit4, kBasicSlab, true) || !rounded(Edit9, kBasicBeamDepth, true)) return TKaiOk::Stay;
    if (!truncated(Edit10, kBasicWallWeight, 100, 0.01) || !truncated(Edit12, kBasicSubBeamWeight, 100, 0.01))
        return TKaiOk::Stay;
    if (!truncated(Edit13, kBasicFc, 1, 0.1)) return TKaiOk::Stay;

    // 4. Storey height (mm): a change within 0.01 is none.
    if (!read(Height, true)) return TKaiOk::Stay;
    if (v > kv::kMaxBuildingLength) return warn("階高が適用範囲内にありません");
    // The few thousandths below zero the number check lets pass are none:
    // the reader refuses a negative height.
    const float height = std::max(v, 0.0f);
    const float oldHeight = SpanLen[static_cast<std::size_t>(kStoreyHeightBase + f)];
    // With 3000 stored, an entry of 3000.005 keeps the old height and counts nothing; 3000.02
    // replaces it.
    const bool heightChanged = std::fabs(height - oldHeight) > 0.01f;
    const bool nameChanged = name != JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)];
    const int kind = std::clamp(Kind, 0, 2);
    // Compared with the stored value, not the clamped one shown, so a stored kind outside 0 to 2
    // counts as a change and is replaced.
    const bool kindChanged = kind != KaiKind[static_cast<std::size_t>(f)][kKaiKindFloor];

    // 5. Increase factors of the storey shear, at least 1.00.
    if (!truncated(Edit22, kBasicSeismicUpX, 100, 0.01) || !truncated(Edit23, kBasicSeismicUpY, 100, 0.01))
        return TKaiOk::Stay;
    // Tested on the scaled integers: 1.0 becomes 100 and passes, 0.99 becomes 99 and is refused.
    if (t[kBasicSeismicUpX] < 100 || t[kBasicSeismicUpY] < 100)
        return warn("地震力の割増率は 1.0 以上にして下さい");

    // 6. Additional seismic forces (kN, negative allowed) and light-weight concrete.
    if (!rounded(Edit24, kBasicAddForceX, false) || !rounded(Edit25, kBasicAddForceY, false))
        return TKaiOk::Stay;
    // Must be set before the sum and the Fc limit below, which both read it from t.
    t[kBasicLightConcrete] = static_cast<int16_t>(ConLc ? 1 : 0);
    // The form has no edits for the three weight items; they come along in Temp. From the
    // controls, only the light-weight check box can move this sum.
    auto sum = [](const std::array<int16_t, 35>& a) {
        return a[kBasicWeight1X] + a[kBasicWeight1Y] + a[kBasicWeight1] + a[kBasicLightConcrete];
    };
    // Taken now, because step 8 overwrites KaiBasic and the difference would be gone.
    const bool sumChanged = sum(t) != sum(KaiBasic);

    // 7. Fc within the range of the design rules (N/mm2).
    const int fcTop = t[kBasicLightConcrete] == 1 ? 36 : 60;
    if (t[kBasicFc] < 18 || t[kBasicFc] > fcTop) return warn("コンクリート強度が適用範囲外です");

    // Every check passed: the model takes the new values.
    if (sumChanged) ++ModifiedFlag3;
    if (heightChanged) {
        SpanLen[static_cast<std::size_t>(kStoreyHeightBase + f)] = height;
        ++ModifiedFlag1;
    }
    if (nameChanged) {
        JikuKaiName[static_cast<std::size_t>(kFloorNameBase + f)] = name;
        ++ModifiedFlag1;
    }
    if (kindChanged) {
        KaiKind[static_cast<std::size_t>(f)][kKaiKindFloor] = static_cast<uint8_t>(kind);
        ++ModifiedFlag1;
    }
    // 8.
    for (std::size_t i = 0; i < t.size(); ++i)
        kv::SetShort(IsSeismicKaiItem(static_cast<int>(i)) ? ModifiedFlag2 : ModifiedFlag1, KaiBasic[i],
                     t[i]);
    // Temp now equals the header just stored, so pressing "完了" again would find no change.
    Temp = t;
    // ModifiedFlag3 does not enter the result. Cancel here means that all checks passed but
    // nothing differed.
    return ModifiedFlag1 + ModifiedFlag2 >= 1 ? TKaiOk::Ok : TKaiOk::Cancel;
}

TKaiDataDlg::TKaiDataDlg(QWidget* parent) : QDialog(parent) {
    namespace dlg = kv::dlg;
    setObjectName("KaiDataDlg");
    setWindowTitle(QStringLiteral("この階の情報"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Makes a tab with a form layout; the caption also serves as the object name of the page.
    auto page = [this](const char* caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromUtf8(caption));
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return new QFormLayout(w);
    };
    auto edit = [this](const char* name) { return dlg::NewEdit(this, name, 100); };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    QFormLayout* basic = page("基本情報");
    EditName = new QLineEdit(this);
    EditName->setObjectName("EditName");
    EditHeight = edit("EditHeight");
    // The index of an entry is stored as the floor kind, so the order of these texts must be that
    // of the kind codes.
    CboKai1 = dlg::NewCombo(this, "CboKai1", FloorKindTexts());
    Edit9 = edit("Edit9");
    Edit4 = edit("Edit4");
    basic->addRow(label("階名称"), EditName);
    basic->addRow(label("階高 mm"), EditHeight);
    basic->addRow(label("階の種別"), CboKai1);
    basic->addRow(label("標準梁せい mm"), Edit9);
    basic->addRow(label("標準スラブ厚 mm"), Edit4);
    basic->addRow(label("これらの情報は「各階の情報」で一括入力することもできます"));

    QFormLayout* concrete = page("コンクリート・仕上げ");
    Edit1 = edit("Edit1");
    Edit10 = edit("Edit10");
    Edit12 = edit("Edit12");
    Edit3 = edit("Edit3");
    Edit13 = edit("Edit13");
    ChkConLc = dlg::NewCheck(this, "ChkConLc", "軽量コンクリートを使用");
    concrete->addRow(label("鉄筋コンクリートの単位重量 kN/m3"));
    concrete->addRow(label("大梁"), Edit1);
    concrete->addRow(label("壁"), Edit10);
    concrete->addRow(label("小梁"), Edit12);
    concrete->addRow(label("部材の仕上げ重量 kN/m2"));
    concrete->addRow(label("梁"), Edit3);
    concrete->addRow(label("梁のコンクリート強度 Fc N/mm2"), Edit13);
    concrete->addRow(ChkConLc);

    QFormLayout* seismic = page("地震荷重の修正");
    Edit22 = edit("Edit22");
    Edit23 = edit("Edit23");
    Edit24 = edit("Edit24");
    Edit25 = edit("Edit25");
    seismic->addRow(label("地震時層せん断力の割増係数"));
    seismic->addRow(label("X方向"), Edit22);
    seismic->addRow(label("Y方向"), Edit23);
    seismic->addRow(label("追加地震力 kN"));
    seismic->addRow(label("X方向"), Edit24);
    seismic->addRow(label("Y方向"), Edit25);
    PageControl1->setCurrentIndex(0);

    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1, 1);
    // Sets BtnOk and BtnCancel, so it has to come before the connects.
    all->addLayout(dlg::NewButtonRow(this, QStringLiteral("完了"), QStringLiteral("中止"), BtnOk, BtnCancel));
    // Not connected to accept: BtnOkClick decides whether the dialog closes and with which result.
    connect(BtnOk, &QPushButton::clicked, this,
            [this] { kv::RunGuarded("BtnOkClick", [this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TKaiDataDlg::SetData() {
    Form.CurKai = CurKai;
    Form.Temp = Temp;
    Form.SetData();
    EditName->setText(Form.Name);
    EditHeight->setText(Form.Height);
    kv::dlg::SetIndex(CboKai1, Form.Kind);
    // BtnOkClick holds the same table for the way back; a new edit has to be entered in both.
    const std::pair<QLineEdit*, const QString*> edits[] = {
        {Edit1, &Form.Edit1},   {Edit3, &Form.Edit3},   {Edit4, &Form.Edit4},   {Edit9, &Form.Edit9},
        {Edit10, &Form.Edit10}, {Edit12, &Form.Edit12}, {Edit13, &Form.Edit13}, {Edit22, &Form.Edit22},
        {Edit23, &Form.Edit23}, {Edit24, &Form.Edit24}, {Edit25, &Form.Edit25}};
    for (const auto& [e, t] : edits) e->setText(*t);
    ChkConLc->setChecked(Form.ConLc);
}

void TKaiDataDlg::BtnOkClick() {
    Form.CurKai = CurKai;
    Form.Temp = Temp;
    Form.Name = EditName->text();
    Form.Height = EditHeight->text();
    // A combo without a selection gives -1, which is taken as kind 0.
    Form.Kind = std::max(0, CboKai1->currentIndex());
    const std::pair<QLineEdit*, QString*> edits[] = {
        {Edit1, &Form.Edit1},   {Edit3, &Form.Edit3},   {Edit4, &Form.Edit4},   {Edit9, &Form.Edit9},
        {Edit10, &Form.Edit10}, {Edit12, &Form.Edit12}, {Edit13, &Form.Edit13}, {Edit22, &Form.Edit22},
        {Edit23, &Form.Edit23}, {Edit24, &Form.Edit24}, {Edit25, &Form.Edit25}};
    for (const auto& [e, t] : edits) *t = e->text();
    Form.ConLc = ChkConLc->isChecked();
    const TKaiOk r = Form.Ok();
    // Copied back whatever the result; after Stay it is the same Temp as before.
    Temp = Form.Temp;
    ModifiedFlag1 = Form.ModifiedFlag1;
    ModifiedFlag2 = Form.ModifiedFlag2;
    ModifiedFlag3 = Form.ModifiedFlag3;
    // Stay matches neither branch, so the dialog remains open with the texts as typed.
    if (r == TKaiOk::Ok)
        done(QDialog::Accepted);
    else if (r == TKaiOk::Cancel)
        reject();
}

} // namespace kvw2
