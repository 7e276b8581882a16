/*
 * Edits or displays the axial force and moment points of a column base, for one or two axes and
 * for a short-term and an ultimate set. The numbers live in TempBase.Res1 and Res2, their texts in
 * Form.Edit, and the widgets mirror those texts through FromForm and ToForm. In entry mode the OK
 * button checks the texts and stores them; in check mode the recalculation button computes new
 * points and shows them. The opener sets nStat and TempBase before SetStat and SetData, since both
 * depend on them.
 */
#include "dialogs/InpBaseMN.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "model/JointTables.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kv6 {

namespace {
// Strength values of one axis and set: [k][2 * axis] N, [k][2 * axis + 1] M.
using TPoints = std::array<std::array<float, 4>, 5>;
} // namespace

// SetData skips the weak axis when it is not shown, so texts of an earlier base would remain there
// without this clearing.
void TInpBaseMNForm::InitData() {
    for (auto& axis : Edit)
        for (auto& set : axis)
            for (QString& e : set) e.clear();
    CboFc = 0;
}

QString TInpBaseMNForm::Caption() const {
    return nStat != 0 ? QStringLiteral("露出柱脚の耐力の自動計算値の確認")
                      : QStringLiteral("露出柱脚の耐力の直接入力");
}

void TInpBaseMNForm::SetData() {
    // Computed points are shown as whole numbers, 123.6 as 124, while typed points go through
    // DecimalText with 2 so that their fraction can be edited again.
    auto text = [this](float v) {
        if (nStat != 0) return QString::number(static_cast<long long>(std::llround(v)));
        return dlg::DecimalText(v, 2);
    };
    const int axes = WeakShown() ? 2 : 1;
    for (int a = 0; a < axes; ++a)
        for (int s = 0; s < 2; ++s) {
            const TPoints& p = s == 0 ? TempBase.Res1 : TempBase.Res2;
            auto& e = Edit[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)];
            for (int k = 0; k < 5; ++k)
                e[static_cast<std::size_t>(k)] = text(p[static_cast<std::size_t>(k)][2 * a]);
            // Only points 2 to 4 have a moment field, as M1 and M5 are fixed at 0. For the weak
            // axis (a = 1), M3 is k = 2: it is read from p[2][3] and goes to e[6], behind the five
            // N texts.
            for (int k = 1; k <= 3; ++k)
                e[static_cast<std::size_t>(4 + k)] = text(p[static_cast<std::size_t>(k)][2 * a + 1]);
        }
}

void TInpBaseMNForm::CalcData() {
    static constexpr float kFc[4] = {21, 24, 27, 30};
    // An index outside the four grades falls back to 21; index 2 gives 27.
    const float fc = CboFc >= 0 && CboFc < 4 ? kFc[CboFc] : 21;
    CalcBaseMN(TempBase, 0, fc);
    if (WeakShown()) CalcBaseMN(TempBase, 1, fc);
}

// Parses and checks both sets of one axis before storing any of them, so a fault leaves this axis
// of TempBase untouched by this call. Columns 2a and 2a + 1 belong to axis a, which lets the two
// axes be read one after the other.
bool TInpBaseMNForm::ReadAxis(int a) {
    std::array<std::array<float, 8>, 2> v{};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 8; ++i)
            if (!kv::TextToReal(Edit[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)]
                                    [static_cast<std::size_t>(i)],
                                false, v[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]))
                return false;
    // N1 is the tension end and tension is negative; the margin of 0.1 lets a zero N1 pass.
    if (v[0][0] > 0.1f || v[1][0] > 0.1f) {
        kv::ShowWarning(QStringLiteral("N1の値は負にしてください"));
        return false;
    }
    // N must not fall from N1 to N5; equal neighbours are accepted. -100, 0, 0, 50, 80 passes,
    // while -100, 20, 10, 50, 80 stops at the second pair.
    for (const auto& set : v)
        for (int k = 0; k < 4; ++k)
            if (set[static_cast<std::size_t>(k)] > set[static_cast<std::size_t>(k + 1)]) {
                kv::ShowWarning(QStringLiteral("Nの値の大小関係に誤りがあります"));
                return false;
            }
    for (const auto& set : v)
        for (int k = 5; k < 8; ++k)
            if (set[static_cast<std::size_t>(k)] < 0) {
                kv::ShowWarning(QStringLiteral("Mの値を負にすることはできません"));
                return false;
            }
    for (int s = 0; s < 2; ++s) {
        TPoints& p = s == 0 ? TempBase.Res1 : TempBase.Res2;
        const auto& set = v[static_cast<std::size_t>(s)];
        for (int k = 0; k < 5; ++k) p[static_cast<std::size_t>(k)][2 * a] = set[static_cast<std::size_t>(k)];
        for (int k = 1; k <= 3; ++k)
            p[static_cast<std::size_t>(k)][2 * a + 1] = set[static_cast<std::size_t>(4 + k)];
    }
    return true;
}

bool TInpBaseMNForm::Ok() {
    // Clearing first leaves M1, M5 and the columns of an axis that is not shown at zero. It also
    // means that TempBase holds usable points only when Ok returns true.
    for (auto* p : {&TempBase.Res1, &TempBase.Res2})
        for (auto& point : *p) point.fill(0.0f);
    if (!ReadAxis(0)) return false;
    return !WeakShown() || ReadAxis(1);
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpBaseMNDlg::TInpBaseMNDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBaseMNDlg");
    setWindowTitle(Form.Caption());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    const char* sets[2] = {"S", "U"};
    for (int a = 0; a < 2; ++a) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(a == 0 ? "TabSheet1" : "TabSheet2");
        PageControl1->addTab(page, a == 0 ? QStringLiteral("強軸方向") : QStringLiteral("弱軸方向"));
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel(QStringLiteral("短期 (kN, kN・m)"), page), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("終局 (kN, kN・m)"), page), 0, 2);
        for (int i = 0; i < 8; ++i) {
            // Texts 0 to 4 are N1 to N5 and 5 to 7 are M2 to M4: i = 5 gives 5 - 3 = 2. The same
            // order is used by SetData and ReadAxis.
            const QString caption =
                i < 5 ? QStringLiteral("N%1").arg(i + 1) : QStringLiteral("M%1").arg(i - 3);
            grid->addWidget(new QLabel(caption, page), 1 + i, 0);
            for (int s = 0; s < 2; ++s) {
                // EditN1S1 .. EditM4U2: value, set (S short-term, U ultimate), axis.
                const QString name =
                    QStringLiteral("Edit%1%2%3").arg(caption, QLatin1String(sets[s])).arg(a + 1);
                QLineEdit* e = dlg::NewEdit(page, name.toLatin1().constData(), 80);
                Edit[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] =
                    e;
                grid->addWidget(e, 1 + i, 1 + s);
            }
        }
        grid->addWidget(new QLabel(QStringLiteral("M1 = 0"), page), 9, 0);
        grid->addWidget(new QLabel(QStringLiteral("M5 = 0"), page), 10, 0);
    }
    PanelCalc = new QWidget(this);
    PanelCalc->setObjectName("PanelCalc");
    CboFc = dlg::NewCombo(PanelCalc, "CboFc", {"21", "24", "27", "30"});
    BtnCalc = new QPushButton(QStringLiteral("再計算"), PanelCalc);
    BtnCalc->setObjectName("BtnCalc");
    auto* calc = new QHBoxLayout(PanelCalc);
    calc->addWidget(new QLabel(QStringLiteral("基礎のコンクリート Fc"), PanelCalc));
    calc->addWidget(CboFc);
    calc->addWidget(BtnCalc);
    calc->addStretch();
    PanelInfo = new QLabel(QStringLiteral("N は圧縮を正、引張りを負として入力してください。\n"
                                          "N1 は引張り耐力、N5 は圧縮耐力です。"),
                           this);
    PanelInfo->setObjectName("PanelInfo");
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1);
    all->addWidget(PanelCalc);
    all->addWidget(PanelInfo);
    all->addLayout(buttons);

    connect(BtnCalc, &QPushButton::clicked, this, [this] {
        // The widgets are read first so that CalcData sees the chosen concrete grade; SetData then
        // replaces the texts with the new points before they are shown.
        FromForm();
        Form.CalcData();
        Form.SetData();
        ToForm();
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        FromForm();
        if (Form.Ok()) done(1);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpBaseMNDlg::InitData() {
    Form.InitData();
    ToForm();
}

void TInpBaseMNDlg::SetData() {
    Form.SetData();
    ToForm();
}

// Leaves the new points in TempBase only; SetData has to follow for the edits to show them.
void TInpBaseMNDlg::CalcData() {
    FromForm();
    Form.CalcData();
}

// Fits the window to nStat and to the axes of TempBase. The first tab is selected so that a reused
// window does not open on a hidden weak-axis page.
void TInpBaseMNDlg::SetStat() {
    PageControl1->setTabVisible(1, Form.WeakShown());
    PageControl1->setCurrentIndex(0);
    const bool check = Form.nStat != 0;
    setWindowTitle(Form.Caption());
    CancelBtn->setText(check ? QStringLiteral("閉じる") : QStringLiteral("中止"));
    PanelCalc->setVisible(check);
    PanelInfo->setVisible(!check);
    OKBtn->setVisible(!check);
    for (auto& axis : Edit)
        for (auto& set : axis)
            for (QLineEdit* e : set) e->setReadOnly(check);
}

// Copies from the widgets into Form; ToForm goes the other way.
void TInpBaseMNDlg::FromForm() {
    for (std::size_t a = 0; a < 2; ++a)
        for (std::size_t s = 0; s < 2; ++s)
            for (std::size_t i = 0; i < 8; ++i) Form.Edit[a][s][i] = Edit[a][s][i]->text();
    Form.CboFc = CboFc->currentIndex();
}

void TInpBaseMNDlg::ToForm() {
    for (std::size_t a = 0; a < 2; ++a)
        for (std::size_t s = 0; s < 2; ++s)
            for (std::size_t i = 0; i < 8; ++i) Edit[a][s][i]->setText(Form.Edit[a][s][i]);
    CboFc->setCurrentIndex(Form.CboFc >= 0 && Form.CboFc < CboFc->count() ? Form.CboFc : 0);
}

} // namespace kv6
