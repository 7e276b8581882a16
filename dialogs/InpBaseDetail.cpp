/*
 * Edits a single exposed column base, either as a product (nStat 0) or as an entry of the
 * building's list (other values). The form state keeps the field texts and the section TempBase,
 * and the dialog mirrors those texts in its widgets. User actions pass from the widgets to the
 * form, through a handler, and back to the widgets. ReadEdits is the common gate: confirming,
 * entering strengths and showing calculated strengths all start by converting and checking the
 * fields through it. Strengths and product selection come from further dialogs, reached through
 * the callbacks OpenMN and PickProduct.
 */
#include "dialogs/InpBaseDetail.h"

#include "dialogs/BaseProduct.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBaseMN.h"
#include "model/JointTables.h"
#include "model/ResultReaders.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>

namespace kv6 {

// While this is null, the list dialog creates a temporary entry dialog for each edit.
TInpBaseDetailDlg* InpBaseDetailDlg = nullptr;

namespace {

// A typed value: 0 for an empty or unconvertible text and for a value not
// above 0.1 (or too large for the item).
double EditToReal(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0.1 || v > std::numeric_limits<int32_t>::max() / 10.0) return 0;
    return v;
}

// In the default rounding mode halves go to the even neighbour: 22.5 gives 22 and 23.5 gives 24.
int32_t EditToInt(const QString& text) {
    return static_cast<int32_t>(std::nearbyint(EditToReal(text)));
}

// Only with 4 or 8 anchor bolts can the strengths be calculated; other counts need directly
// entered ones.
bool BoltsComputable(const BaseSection& b) {
    return b.Data[7] == 4 || b.Data[7] == 8;
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

TInpBaseDetailForm::TInpBaseDetailForm() {
    ClearBaseSection(TempBase);
    InitData();
}

// Resets the texts and flags but not TempBase, so a caller starting a new section has to clear
// that itself. The bolt F value is the one field that starts filled.
void TInpBaseDetailForm::InitData() {
    EditComment.clear();
    for (QString& e : Edit) e.clear();
    Edit[8] = QStringLiteral("490");
    RadShape1 = false;
    ChkDirect = false;
}

void TInpBaseDetailForm::SetData() {
    const auto& d = TempBase.Data;
    EditComment = TempBase.Comment;
    RadShape1 = d[0] != 0;
    // Field i shows Data[i + 1]: three plate dimensions for the strong axis, three for the weak
    // axis, then bolt count, diameter and F value.
    for (int i = 0; i < 9; ++i) Edit[i] = QString::number(d[i + 1]);
    // The stiffness is stored in tenths, so 125 shows as 12.5. Outside product mode the field
    // stays blank.
    Edit[9] = nStat != 0 ? QString() : kv::FloatToStr(d[10] / 10.0);
    ChkDirect = d[11] > 0;
    SetStat();
}

// Derives the enabled and visible states from nStat and the two flags, so it must run again
// whenever one of them changes. The spring stiffness can be edited for products only, while
// copying from the product table is offered only for list entries.
void TInpBaseDetailForm::SetStat() {
    BaneEnabled = nStat == 0;
    CopyDataVisible = nStat != 0;
    WeakEnabled = RadShape1;
    InpMNEnabled = ChkDirect;
}

// Converts the texts into TempBase and then checks them. TempBase is written before the checks, so
// after a refusal it already holds the typed values. Data[12] is not touched here, which lets
// strengths entered earlier survive.
bool TInpBaseDetailForm::ReadEdits() {
    auto& d = TempBase.Data;
    QString cut;
    TempBase.Comment = CutAnsi(EditComment, kBaseSectionTextBytes - 1, cut);
    d[0] = RadShape1 ? 1 : 0;
    for (int i = 1; i <= 3; ++i) d[i] = EditToInt(Edit[i - 1]);
    // A square plate repeats the strong axis, so Data[4..6] become copies of Data[1..3], and texts
    // left in the disabled fields are ignored. This relies on the loop before it having run.
    for (int i = 4; i <= 6; ++i) d[i] = RadShape1 ? EditToInt(Edit[i - 1]) : d[i - 3];
    for (int i = 7; i <= 9; ++i) d[i] = EditToInt(Edit[i - 1]);
    // Only products carry a spring stiffness.
    d[10] = nStat == 0 ? static_cast<int32_t>(std::nearbyint(EditToReal(Edit[9]) * 10)) : 0;
    d[11] = ChkDirect ? 1 : 0;
    // The plate dimensions are checked only when the strengths are not entered directly. D and d1
    // must both be nonzero and D not smaller than d1; equal values pass. The weak axis is tested
    // for rectangular plates alone, and d2 is left unchecked.
    if (d[11] != 1) {
        auto bad = [&](int first) { return d[first] == 0 || d[first + 1] == 0 || d[first] < d[first + 1]; };
        if (bad(1) || (d[0] == 1 && bad(4))) {
            kv::ShowWarning(QStringLiteral("D または d1 の値に誤りがあります"));
            return false;
        }
    }
    // The bolt checks apply with directly entered strengths too.
    if (d[7] <= 3) {
        kv::ShowWarning(QStringLiteral("ボルト本数は 4 以上にしてください"));
        return false;
    }
    if (d[8] == 0) {
        kv::ShowWarning(QStringLiteral("ボルト径の値に誤りがあります"));
        return false;
    }
    if (d[9] == 0) {
        kv::ShowWarning(QStringLiteral("ボルトのF値に誤りがあります"));
        return false;
    }
    return true;
}

bool TInpBaseDetailForm::Ok() {
    if (!ReadEdits()) return false;
    // Six bolts pass only if direct input is ticked and Data[12] shows that strengths were
    // confirmed in InpMN. Ticking the box alone is not enough for such a count.
    if (BoltsComputable(TempBase) || (TempBase.Data[11] != 0 && TempBase.Data[12] != 0)) return true;
    kv::ShowWarning(QStringLiteral("ボルト本数が 4 または 8 本以外の場合は耐力を直接入力してください"));
    return false;
}

void TInpBaseDetailForm::InpMN() {
    if (!ReadEdits() || !OpenMN) return;
    BaseSection copy;
    // The strength dialog works on a copy, so cancelling it leaves the section as ReadEdits stored
    // it.
    CopyBaseSection(TempBase, copy);
    if (!OpenMN(copy, 0)) return;
    CopyBaseSection(copy, TempBase);
    // Set after the copy back, which would otherwise overwrite the mark that direct strengths
    // exist.
    TempBase.Data[12] = 1;
}

void TInpBaseDetailForm::ShowMN() {
    if (!ReadEdits()) return;
    if (!BoltsComputable(TempBase)) {
        kv::ShowWarning(
            QStringLiteral("ボルト本数が 4 または 8 本以外のものの耐力を自動計算することはできません"));
        return;
    }
    if (!OpenMN) return;
    BaseSection copy;
    CopyBaseSection(TempBase, copy);
    // Display only: the result is ignored and the copy is dropped, so the calculated strengths do
    // not enter TempBase.
    OpenMN(copy, 1);
}

void TInpBaseDetailForm::CopyData() {
    if (!PickProduct) return;
    BaseSection product;
    ClearBaseSection(product);
    if (!PickProduct(product)) return;
    // The chosen product replaces the whole section, including what was typed before. In list mode
    // its spring stiffness is not shown, and the next ReadEdits sets it to 0.
    CopyBaseSection(product, TempBase);
    SetData();
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpBaseDetailDlg::TInpBaseDetailDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBaseDetailDlg");
    setWindowTitle(QStringLiteral("露出柱脚の詳細"));
    EditComment = dlg::NewEdit(this, "EditComment", 240);
    // This limit counts characters, while ReadEdits cuts the comment by bytes, so a text that fits
    // here may still be shortened there.
    EditComment->setMaxLength(30);
    QRadioButton* shapes[2] = {};
    QButtonGroup* group = dlg::NewRadios(this, shapes, "RadShape", {"正方形", "長方形"});
    RadShape0 = shapes[0];
    RadShape1 = shapes[1];
    // The object names run one ahead of the array index, Edit1 to Edit10, and so match the Data
    // item each field edits.
    for (int i = 0; i < 10; ++i)
        Edit[static_cast<std::size_t>(i)] =
            dlg::NewEdit(this, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), 70);
    ChkDirect = dlg::NewCheck(this, "ChkDirect", "直接入力による耐力値を使用する");
    LabelBane = new QLabel(QStringLiteral("回転バネ剛性 x10⁶ N･m/rad"), this);
    LabelBane->setObjectName("LabelBane");
    LabelDir1 = new QLabel(QStringLiteral("弱軸方向"), this);
    LabelDir1->setObjectName("LabelDir1");
    LabelInpMN =
        dlg::NewLink(this, "LabelInpMN", "耐力を直接入力する", [this] { Run([this] { Form.InpMN(); }); });
    LabelShowMN = dlg::NewLink(this, "LabelShowMN", "自動計算された耐力値を確認する",
                               [this] { Run([this] { Form.ShowMN(); }); });
    LabelCopyData = dlg::NewLink(this, "LabelCopyData", "露出柱脚データベースから選択する",
                                 [this] { Run([this] { Form.CopyData(); }); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("D"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("d1"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("d2"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("強軸方向"), this), 1, 0);
    grid->addWidget(LabelDir1, 2, 0);
    // The first three fields fill the strong-axis row and the next three the weak-axis row;
    // Edit[4], for example, goes to row 2, column 2.
    for (int i = 0; i < 6; ++i) grid->addWidget(Edit[static_cast<std::size_t>(i)], 1 + i / 3, 1 + i % 3);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("コメント"), EditComment);
    auto* shapeRow = new QHBoxLayout;
    shapeRow->addWidget(RadShape0);
    shapeRow->addWidget(RadShape1);
    shapeRow->addStretch();
    form->addRow(QStringLiteral("ベースプレートの形状"), shapeRow);
    form->addRow(grid);
    form->addRow(new QLabel(QStringLiteral("アンカーボルト 4 本の場合は d2 の入力は不要です"), this));
    form->addRow(QStringLiteral("アンカーボルトの本数"), Edit[6]);
    form->addRow(new QLabel(QStringLiteral("本数が 4 本・ 8 本以外のものについては耐力が自動計算されませんので"), this));
    form->addRow(new QLabel(QStringLiteral("その場合は耐力を直接入力してください"), this));
    form->addRow(QStringLiteral("アンカーボルトの径 mm"), Edit[7]);
    form->addRow(QStringLiteral("アンカーボルトのF値 N/mm²"), Edit[8]);
    form->addRow(LabelBane, Edit[9]);
    form->addRow(ChkDirect);
    form->addRow(LabelInpMN);
    form->addRow(LabelShowMN);
    form->addRow(LabelCopyData);
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn);
    OKBtn->setText(QStringLiteral("完了"));
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);

    // These signals come from user clicks and not from setChecked, so ToForm can set the buttons
    // without starting the handler again.
    connect(group, &QButtonGroup::idClicked, this, [this] { Run([this] { Form.SetStat(); }); });
    connect(ChkDirect, &QCheckBox::clicked, this, [this] { Run([this] { Form.SetStat(); }); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        FromForm();
        const bool ok = Form.Ok();
        ToForm();
        // Callers compare the result of exec with 1 to tell a confirmed section from a cancelled
        // one.
        if (ok) done(1);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    Form.OpenMN = [this](BaseSection& base, int mnStat) {
        TInpBaseMNDlg mn(this);
        CopyBaseSection(base, mn.TempBase);
        mn.nStat = mnStat;
        mn.InitData();
        if (mnStat == 0) {
            // Earlier strengths are loaded only if both marks are set; otherwise the input starts
            // from the state InitData gives.
            if (base.Data[11] != 0 && base.Data[12] != 0) mn.SetData();
        } else {
            mn.CalcData();
            mn.SetData();
        }
        mn.SetStat();
        mn.move(pos() + QPoint(50, 50));
        // Returns true only for a confirmed input. In display mode the answer is false however the
        // dialog was closed, and base stays unchanged.
        if (mn.exec() != 1 || mnStat != 0) return false;
        CopyBaseSection(mn.TempBase, base);
        return true;
    };
    Form.PickProduct = [this](BaseSection& product) {
        std::unique_ptr<TBaseProductDlg> own;
        if (!BaseProductDlg) own = std::make_unique<TBaseProductDlg>(this);
        TBaseProductDlg& p = BaseProductDlg ? *BaseProductDlg : *own;
        if (!p.InitData()) return false;
        // Selection mode, in contrast to the edit mode that the list dialog opens with nStat 1.
        p.nStat = 0;
        p.Modified = 0;
        p.SetStat();
        p.SetData();
        if (p.exec() != 1) return false;
        CopyBaseSection(p.SelBaseProduct, product);
        return true;
    };
    // Has to come last, because both calls end in ToForm, which touches nearly every widget
    // created above.
    InitData();
    SetStat();
}

void TInpBaseDetailDlg::InitData() {
    Form.InitData();
    ToForm();
}

void TInpBaseDetailDlg::SetData() {
    Form.SetData();
    ToForm();
}

void TInpBaseDetailDlg::SetStat() {
    // The widgets are read first, since the states depend on the shape and direct-input buttons
    // and ToForm would otherwise write back outdated texts.
    FromForm();
    Form.SetStat();
    ToForm();
}

// Wraps a handler so that it sees what is currently typed and its changes to the form appear on
// screen afterwards.
void TInpBaseDetailDlg::Run(const std::function<void()>& handler) {
    FromForm();
    handler();
    ToForm();
}

void TInpBaseDetailDlg::FromForm() {
    Form.EditComment = EditComment->text();
    Form.RadShape1 = RadShape1->isChecked();
    for (std::size_t i = 0; i < Edit.size(); ++i) Form.Edit[i] = Edit[i]->text();
    Form.ChkDirect = ChkDirect->isChecked();
}

void TInpBaseDetailDlg::ToForm() {
    EditComment->setText(Form.EditComment);
    (Form.RadShape1 ? RadShape1 : RadShape0)->setChecked(true);
    for (std::size_t i = 0; i < Edit.size(); ++i) Edit[i]->setText(Form.Edit[i]);
    ChkDirect->setChecked(Form.ChkDirect);
    LabelBane->setEnabled(Form.BaneEnabled);
    Edit[9]->setEnabled(Form.BaneEnabled);
    LabelCopyData->setVisible(Form.CopyDataVisible);
    LabelDir1->setEnabled(Form.WeakEnabled);
    // Disabling keeps the weak-axis texts, so they are back in use if the user returns to the
    // rectangular shape.
    for (int i = 3; i < 6; ++i) Edit[static_cast<std::size_t>(i)]->setEnabled(Form.WeakEnabled);
    LabelInpMN->setEnabled(Form.InpMNEnabled);
}

} // namespace kv6
