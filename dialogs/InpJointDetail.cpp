/*
 * Edits one girder splice joint. TInpJointDetailForm holds texts, combo indexes and results
 * without widgets, and TInpJointDetailDlg copies them to and from the Qt controls. nStat has to be
 * set before InitData, and both nStat and f before SetData. For either action the controls are
 * copied back into the form, and ReadJointEdits builds and checks a record before CalcJoint runs
 * on it. Confirming stores that record with its strengths in f, while the reference calculation
 * changes only the result cells.
 */
#include "dialogs/InpJointDetail.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

TInpJointDetailDlg* InpJointDetailDlg = nullptr;

namespace {

// A typed number as stored: times factor, rounded; an empty, unreadable or
// out-of-range text gives 0.
int32_t StoredNumber(const QString& text, double factor) {
    double v = 0;
    if (!kv::ParseDecimal(text.trimmed(), v)) return 0;
    v *= factor;
    // The limit is tested after scaling and lies inside int32_t, so the rounded value fits. With
    // factor 10 a typed 12.5 gives 125, while 200000001 exceeds the limit and gives 0.
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    return kv::Round(v);
}

// 22 gives index 2; a diameter that is not in kJointBolts, such as the 0 of a blank record, gives
// index 1, and confirming the dialog then stores 20 for it.
int BoltIndex(int32_t diameter) {
    const auto* it = std::find(kJointBolts.begin(), kJointBolts.end(), diameter);
    return it == kJointBolts.end() ? 1 : static_cast<int>(it - kJointBolts.begin()); // "M20"
}

QString RoundedText(float v) {
    return QString::number(kv::Round(v));
}

} // namespace

// lblCalcClick only switches bold flags on, so without the reset here the cells marked by an
// earlier calculation would stay bold.
void TInpJointDetailForm::ClearResults() {
    for (QString& s : lblResf) s.clear();
    lblResfBold.fill(false);
}

// The starting state for a new joint. f is left alone; the blank edits read as 0, so confirming
// them unchanged is refused by the size check in ReadJointEdits.
void TInpJointDetailForm::InitData() {
    for (QString& e : Edit) e.clear();
    // Edit16 is item 19, the edge distance, the one edit that starts with a number.
    Edit[15] = QStringLiteral("40");
    CboBolt1 = CboBolt2 = 1;
    CboCol1 = CboCol2 = 0;
    LabelMat = nStat == 1 ? QStringLiteral("490N 級") : QStringLiteral("400N 級");
    ClearResults();
}

void TInpJointDetailForm::SetData() {
    for (std::size_t i = 0; i < Edit.size(); ++i) {
        const int item = kJointEditItem[i];
        const int32_t v = f[static_cast<std::size_t>(item)];
        // Items 0 to 3 (H, B, tw, tf) are kept in tenths, so 125 shows as 12.5; the other items
        // are whole numbers. ReadJointEdits applies the same split with its factor 10.
        Edit[i] = item <= 3 ? kv::FloatToStr(v / 10.0) : QString::number(v);
    }
    CboBolt1 = BoltIndex(f[5]);
    CboBolt2 = BoltIndex(f[14]);
    // The record counts arrangements from 1 and the combo from 0, so 3 becomes index 2; a value
    // outside the range selects the first entry. The web combo has two entries, hence its narrower
    // range.
    CboCol1 = f[6] >= 1 && f[6] <= 3 ? f[6] - 1 : 0;
    CboCol2 = f[15] >= 1 && f[15] <= 2 ? f[15] - 1 : 0;
    LabelMat = nStat == 1 ? QStringLiteral("490N級") : QStringLiteral("400N級");
    ClearResults();
}

// rec is already overwritten when a check fails, so both callers pass a local record and f stays
// intact.
bool TInpJointDetailForm::ReadJointEdits(TJointRecord& rec) const {
    // Starting from f keeps the items that have no control, such as the strengths in 20 and 21.
    rec = f;
    for (std::size_t i = 0; i < Edit.size(); ++i) {
        const int item = kJointEditItem[i];
        // Edit order is not item order: Edit6 fills item 13, the web bolt count, and Edit7 returns
        // to item 7.
        rec[static_cast<std::size_t>(item)] = StoredNumber(Edit[i], item <= 3 ? 10.0 : 1.0);
    }
    // Qt reports -1 for a combo without a selection; the clamp turns that into the first entry and
    // keeps the table access in range.
    rec[5] = kJointBolts[static_cast<std::size_t>(std::clamp(CboBolt1, 0, 3))];
    rec[14] = kJointBolts[static_cast<std::size_t>(std::clamp(CboBolt2, 0, 3))];
    rec[6] = std::clamp(CboCol1, 0, 2) + 1;
    rec[15] = std::clamp(CboCol2, 0, 1) + 1;
    const int32_t h = rec[0], b = rec[1], tw = rec[2], tf = rec[3];
    // All four are in tenths, so they compare directly: H 400 with tf 13 tests 260 against 4000.
    // Twice tf is formed in 64 bits because StoredNumber lets through values up to 2.0e9, whose
    // double would overflow int32_t. Empty or unreadable texts arrive as 0 and are caught here
    // too.
    if (h <= 0 || b <= 0 || tw <= 0 || tf <= 0 || 2 * static_cast<int64_t>(tf) >= h || tw >= b) {
        kv::ShowWarning(QStringLiteral("H形鋼の寸法に誤りがあります"));
        return false;
    }
    if (rec[4] < 2) {
        kv::ShowWarning(QStringLiteral("フランジのボルト本数に誤りがあります"));
        return false;
    }
    if (rec[7] <= 0) {
        kv::ShowWarning(QStringLiteral("フランジの外添板の寸法に誤りがあります"));
        return false;
    }
    if (rec[16] <= 0) {
        kv::ShowWarning(QStringLiteral("ウェブの添板の寸法に誤りがあります"));
        return false;
    }
    return true;
}

// f is assigned last, so refused input leaves the stored joint and its strengths as they were.
bool TInpJointDetailForm::Ok() {
    TJointRecord rec;
    if (!ReadJointEdits(rec)) return false;
    std::array<float, 20> v{};
    CalcJoint(nStat, rec, v);
    rec[20] = kv::Round(v[19]); // Mu, kN.m
    rec[21] = kv::Round(v[18]); // Qu, kN
    f = rec;
    return true;
}

// Refused input returns before ClearResults, so the figures of the last successful calculation
// stay on show.
void TInpJointDetailForm::lblCalcClick() {
    TJointRecord rec;
    if (!ReadJointEdits(rec)) return;
    ClearResults();
    // The shear row has three values for five columns; these two cells fill the rest.
    lblResf[15] = lblResf[16] = QStringLiteral("-");
    std::array<float, 20> v{};
    CalcJoint(nStat, rec, v);
    // Cells: flanges 0..4, web 5..9, shear 10..12; each with its value.
    std::array<float, 13> cell{};
    // v[3] to v[7] go to cells 0 to 4 and v[9] to v[13] to cells 5 to 9. v[8] and v[14] are left
    // out because they are what the bold test compares each row with.
    for (int i = 0; i < 5; ++i) {
        cell[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(3 + i)];
        cell[static_cast<std::size_t>(5 + i)] = v[static_cast<std::size_t>(9 + i)];
    }
    for (int i = 0; i < 3; ++i) cell[static_cast<std::size_t>(10 + i)] = v[static_cast<std::size_t>(15 + i)];
    for (std::size_t i = 0; i < cell.size(); ++i) lblResf[i] = RoundedText(cell[i]);
    lblResf[13] = RoundedText(v[19]);
    lblResf[14] = RoundedText(v[18]);
    // Bold: the values the strengths are decided by.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // If Mu less the flange's base metal value equals the web's, Mu is the sum of those two and
    // both are marked: 400 - 300 against 100 marks cells 0 and 5. Otherwise each row marks the
    // cells equal to its own v[8] or v[14], several if they tie.
    if (near(v[19] - v[3], v[9])) {
        lblResfBold[0] = lblResfBold[5] = true;
    } else {
        for (std::size_t i = 0; i < 5; ++i) {
            if (near(v[8], cell[i])) lblResfBold[i] = true;
            if (near(v[14], cell[5 + i])) lblResfBold[5 + i] = true;
        }
    }
    // The test uses unrounded values: with v[18] at 249.8, a cell of 250.2 stays plain although
    // both show 250.
    for (std::size_t i = 10; i < 13; ++i)
        if (near(v[18], cell[i])) lblResfBold[i] = true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpJointDetailDlg::TInpJointDetailDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpJointDetailDlg");
    setWindowTitle(QStringLiteral("梁継手の詳細"));
    for (std::size_t i = 0; i < Edit.size(); ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edit[i]->setMaximumWidth(70);
    }
    // The order has to match kJointBolts, since the combo index is used to look up the diameter
    // there.
    const QStringList bolts = {QStringLiteral("M16"), QStringLiteral("M20"), QStringLiteral("M22"),
                               QStringLiteral("M24")};
    CboBolt1 = dlg::NewCombo(this, "CboBolt1", bolts);
    CboBolt2 = dlg::NewCombo(this, "CboBolt2", bolts);
    CboCol1 = dlg::NewCombo(this, "CboCol1",
                            {QStringLiteral("1列"), QStringLiteral("2列"), QStringLiteral("チドリ")});
    CboCol2 = dlg::NewCombo(this, "CboCol2", {QStringLiteral("1列"), QStringLiteral("2列")});
    LabelMat = new QLabel(this);
    LabelMat->setObjectName("LabelMat");

    auto* input = new QGridLayout;
    int row = 0;
    auto add = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
        input->addWidget(new QLabel(caption, this), row, 0);
        int col = 1;
        for (QWidget* w : widgets) input->addWidget(w, row, col++);
        ++row;
    };
    // n is the number in the object name, one above the array index: edit(6) is Edit[5], the web
    // bolt count, and so sits in the web row.
    auto edit = [this](int n) -> QWidget* { return Edit[static_cast<std::size_t>(n - 1)]; };
    input->addWidget(LabelMat, row++, 0, 1, 5);
    add(QStringLiteral("H形鋼  H, B, tw, tf"), {edit(1), edit(2), edit(3), edit(4)});
    add(QStringLiteral("フランジ ボルト  本数, 径, 配置"), {edit(5), CboBolt1, CboCol1});
    add(QStringLiteral("フランジ 外添板  厚さ, 長さ, 幅"), {edit(7), edit(8), edit(9)});
    add(QStringLiteral("フランジ 内添板  厚さ, 長さ, 幅"), {edit(10), edit(11), edit(12)});
    add(QStringLiteral("ウェブ ボルト  本数, 径, 配置"), {edit(6), CboBolt2, CboCol2});
    add(QStringLiteral("ウェブ 添板  厚さ, 長さ, 幅"), {edit(13), edit(14), edit(15)});
    add(QStringLiteral("ボルトのはしあき寸法 e"), {edit(16)});
    input->addWidget(new QLabel(QStringLiteral("高力ポルトの材質は F10T とします"), this), row++, 0, 1, 5);

    // The strengths for reference: five columns, three rows.
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    // Without this Qt would not paint the panel's own background, and the grey set below would not
    // show.
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(221, 221, 221));
    Panel1->setPalette(pal);
    auto* table = new QGridLayout(Panel1);
    const QStringList heads = {QStringLiteral("母材"), QStringLiteral("添板"), QStringLiteral("ボルト"),
                               QStringLiteral("縁端"), QStringLiteral("縁端")};
    for (int c = 0; c < heads.size(); ++c) table->addWidget(new QLabel(heads[c], Panel1), 0, c + 1);
    const QStringList rows = {QStringLiteral("フランジ Mu"), QStringLiteral("ウェブ Mu"),
                              QStringLiteral("Qu")};
    for (int r = 0; r < rows.size(); ++r) table->addWidget(new QLabel(rows[r], Panel1), r + 1, 0);
    for (int i = 0; i < kJointResults; ++i) {
        auto* l = new QLabel(Panel1);
        l->setObjectName(QStringLiteral("lblResf%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(50);
        lblResf[static_cast<std::size_t>(i)] = l;
    }
    for (int i = 0; i < 5; ++i) {
        table->addWidget(lblResf[static_cast<std::size_t>(i)], 1, i + 1);
        table->addWidget(lblResf[static_cast<std::size_t>(5 + i)], 2, i + 1);
    }
    for (int i = 0; i < 3; ++i) table->addWidget(lblResf[static_cast<std::size_t>(10 + i)], 3, i + 1);
    table->addWidget(lblResf[15], 3, 4);
    table->addWidget(lblResf[16], 3, 5);
    table->addWidget(new QLabel(QStringLiteral("→  Mu ="), Panel1), 4, 0);
    table->addWidget(lblResf[13], 4, 1);
    table->addWidget(new QLabel(QStringLiteral("Qu ="), Panel1), 4, 2);
    table->addWidget(lblResf[14], 4, 3);
    table->addWidget(new QLabel(QStringLiteral("太字の値で耐力が決定"), Panel1), 5, 0, 1, 6);
    lblCalc = dlg::NewLink(this, "lblCalc", "耐力の計算と表示", [this] { lblCalcClick(); });
    auto* reference = new QGroupBox(QStringLiteral("【参考】  耐力の計算と表示"), this);
    auto* refLayout = new QVBoxLayout(reference);
    refLayout->addWidget(lblCalc);
    refLayout->addWidget(Panel1);

    OKBtn = new QPushButton(QStringLiteral("完了"), this);
    OKBtn->setObjectName("OKBtn");
    BtnCansel = new QPushButton(QStringLiteral("中止"), this);
    BtnCansel->setObjectName("BtnCansel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(BtnCansel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(input);
    all->addWidget(reference);
    all->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TInpJointDetailDlg::OKBtnClick);
    // This gives 2 and a confirmed record 1, both nonzero, while the close box gives Qt's 0; a
    // caller has to compare with 1.
    connect(BtnCansel, &QPushButton::clicked, this, [this] { done(2); });
    // Has to come last, because ToForm writes to the edits, combos and labels created above.
    InitData();
}

void TInpJointDetailDlg::InitData() {
    Form.InitData();
    ToForm();
}

void TInpJointDetailDlg::SetData() {
    Form.SetData();
    ToForm();
}

void TInpJointDetailDlg::OKBtnClick() {
    FromForm();
    // After a refusal the dialog stays open with the typed texts, so the user can correct them.
    if (Form.Ok()) done(1);
}

void TInpJointDetailDlg::lblCalcClick() {
    FromForm();
    Form.lblCalcClick();
    ShowResults();
}

// Copies the controls into Form, and ToForm goes the other way. A handler has to call this before
// using Form, or it works on the texts of the last fill.
void TInpJointDetailDlg::FromForm() {
    for (std::size_t i = 0; i < Edit.size(); ++i) Form.Edit[i] = Edit[i]->text();
    Form.CboBolt1 = CboBolt1->currentIndex();
    Form.CboBolt2 = CboBolt2->currentIndex();
    Form.CboCol1 = CboCol1->currentIndex();
    Form.CboCol2 = CboCol2->currentIndex();
}

void TInpJointDetailDlg::ToForm() {
    for (std::size_t i = 0; i < Edit.size(); ++i) Edit[i]->setText(Form.Edit[i]);
    CboBolt1->setCurrentIndex(Form.CboBolt1);
    CboBolt2->setCurrentIndex(Form.CboBolt2);
    CboCol1->setCurrentIndex(Form.CboCol1);
    CboCol2->setCurrentIndex(Form.CboCol2);
    LabelMat->setText(Form.LabelMat);
    ShowResults();
}

void TInpJointDetailDlg::ShowResults() {
    for (std::size_t i = 0; i < lblResf.size(); ++i) {
        lblResf[i]->setText(Form.lblResf[i]);
        // Changing a copy of the label's own font alters the weight and keeps family and size.
        QFont font = lblResf[i]->font();
        font.setBold(Form.lblResfBold[i]);
        lblResf[i]->setFont(font);
    }
}

} // namespace kv6
