/*
 * Edits up to four high-strength shear bar materials through a form state without widgets and a
 * dialog wrapped around it. Data runs from HiBarMatList into text fields and on into the edits; on
 * OK the dialog copies its edits back into the form, and Ok() parses, checks and compares before
 * it touches the model. One product and one set of four values serve all the materials. They are
 * counted from page 1 without gaps, and HiBarMatList and nHiBarMat are rewritten together.
 * SetData() has to run before the dialog is shown, since the constructor leaves the edits empty.
 */
#include "dialogs/DefHiBar.h"

#include "dialogs/DlgNumbers.h"
#include "model/DesignDefaults.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv6 {

// The position in this list is the number kept in Data 7, so the order is part of the stored data,
// and the free entry has to stay at index kHiBarOther.
QStringList HiBarMakerNames() {
    return {QStringLiteral("ウルボン"), QStringLiteral("リバーボン1275"), QStringLiteral("その他")};
}

namespace {

// HiBarMat Data items.
constexpr int kDia = 0;     // nominal diameter, mm x 100
constexpr int kArea = 1;    // nominal area, mm2
// Items 4 and 5 carry decimals inside integers: a typed 0.001 is kept as 1 (x 1000) and 1.2 as 120
// (x 100).
constexpr int kValues = 2;  // items 2..5: the allowable-stress values
constexpr int kProduct = 7; // the product (HiBarMakerNames index)

// Scale of the four value edits against Data 2..5.
constexpr double kValueScale[4] = {1, 1, 1000, 100};

// Inverse of ReadRounded: 120 with scale 100 becomes "1.2", which reads back as 120.
QString ValueText(int32_t v, double scale) {
    return kv::FloatToStr(v / scale);
}

// Typed non-negative number, rounded after scaling, as an Integer item.
bool ReadRounded(const QString& text, double factor, int32_t& out) {
    // Both the reading and the range test have to succeed; Ok() turns a false result into Stay.
    float v = 0;
    return dlg::ReadReal(text, true, v) && dlg::FitInt(dlg::Rounded(v, factor), out);
}

// The name as the data file keeps it (8 bytes of code page 932).
QString FileName(const QString& text) {
    // Trimming comes first, so that a name of blanks only ends up empty and leaves its page
    // undefined. The cut counts bytes, not characters: four 2-byte characters fill the 8 bytes.
    // Ok() compares this shortened form with the stored name, so a name typed too long is not
    // reported as a change every time.
    return kv::FromAnsi(kv::CutAnsiBytes(kv::ToAnsi(text.trimmed()), kHiBarMatTextBytes));
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TDefHiBarForm::SetData() {
    for (std::size_t k = 0; k < 4; ++k) {
        TempName[k] = HiBarMatList[k].Name;
        TempData[k] = HiBarMatList[k].Data;
    }
    const auto& first = HiBarMatList[0].Data;
    // Material 1 speaks for all four, because Ok() writes the same product to each of them. The
    // clamp keeps a stored number outside 0..2 from selecting an entry the combo does not have.
    Maker = std::clamp<int>(first[kProduct], 0, kHiBarOther);
    // A listed product shows the values it stands for.
    std::array<int32_t, 4> values{195, 585, 1, 120};
    // Only the free product takes stored values; otherwise the constants show as "195", "585",
    // "0.001" and "1.2".
    if (Maker == kHiBarOther)
        for (std::size_t i = 0; i < 4; ++i) values[i] = first[kValues + i];
    for (std::size_t i = 0; i < 4; ++i) Value[i] = ValueText(values[i], kValueScale[i]);
    for (std::size_t k = 0; k < 4; ++k) {
        const HiBarMat& h = HiBarMatList[k];
        Name[k] = h.Name;
        // An entry without values shows empty edits rather than zeros.
        Dia[k] = h.Data[kDia] > 0 ? ValueText(h.Data[kDia], 100) : QString();
        Area[k] = h.Data[kArea] > 0 ? QString::number(h.Data[kArea]) : QString();
    }
    ModifiedFlag = 0;
}

TOkResult TDefHiBarForm::Ok() {
    // The working copies are overwritten from here on, even if a later check returns Stay. Only
    // the model is held back until everything has passed.
    for (auto& d : TempData) d.fill(0);
    for (auto& n : TempName) n.clear();
    for (auto& d : TempData) d[kProduct] = Maker;
    // The materials are the defined pages from page 1 up to the first
    // undefined one.
    int count = 0;
    // Once a page is incomplete, counting stays off: with pages 1, 2 and 4 filled in, count is 2
    // and page 4 is dropped. The loop still runs through page 4, so a number that cannot be read
    // there refuses the OK too.
    bool counting = true;
    for (std::size_t k = 0; k < 4; ++k) {
        TempName[k] = FileName(Name[k]);
        if (!ReadRounded(Dia[k], 100, TempData[k][kDia])) return TOkResult::Stay;
        if (!ReadRounded(Area[k], 1, TempData[k][kArea])) return TOkResult::Stay;
        // Tested on the converted numbers: a diameter of 0.004 becomes 0.4, rounds to 0 and leaves
        // the page undefined.
        const bool defined = !TempName[k].isEmpty() && TempData[k][kDia] > 0 && TempData[k][kArea] > 0;
        if (counting && defined)
            ++count;
        else
            counting = false;
    }
    std::array<int32_t, 4> values{};
    if (Maker == kHiBarOther) {
        for (std::size_t i = 0; i < 4; ++i)
            if (!ReadRounded(Value[i], kValueScale[i], values[i])) return TOkResult::Stay;
        // Zero after scaling counts as missing, so 0.0004 in the third edit (0.4, rounded to 0) is
        // refused just like 0.
        for (int32_t v : values)
            if (v == 0) {
                kv::ShowWarning(QStringLiteral("すべてのデータを入力してください"));
                return TOkResult::Stay;
            }
    }

    // The new entries, with the values each product stands for.
    std::array<HiBarMat, 4> next{};
    for (std::size_t k = 0; k < 4; ++k) next[k].Data.fill(0);
    // For a listed product Data 2..5 are still 0 after this loop; SetHiBarDefault is called once
    // the entry is in the model.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        next[k].Name = TempName[k];
        next[k].Data = TempData[k];
        if (Maker == kHiBarOther)
            for (std::size_t i = 0; i < 4; ++i) next[k].Data[kValues + i] = values[i];
    }

    // Changes of the materials that stay defined, and of their number: a
    // material removed or added changes the shear bars the sections name.
    int changes = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        const HiBarMat& old = HiBarMatList[k];
        if (next[k].Name != old.Name) ++changes;
        if (next[k].Data[kDia] != old.Data[kDia]) ++changes;
        if (next[k].Data[kArea] != old.Data[kArea]) ++changes;
        // A changed product already counts as one change, so the values are compared only when the
        // product is the same. For a listed product they are left out, because the array values
        // holds nothing but zeros then.
        if (next[k].Data[kProduct] != old.Data[kProduct])
            ++changes;
        else if (Maker == kHiBarOther &&
                 !std::equal(values.begin(), values.end(), old.Data.begin() + kValues))
            ++changes;
    }
    if (count != nHiBarMat) ++changes;

    // All four entries are cleared before the new ones go in, so that materials beyond count keep
    // no old name or data. Nothing below can return Stay any more.
    for (HiBarMat& h : HiBarMatList) {
        h.Name.clear();
        h.Data.fill(0);
    }
    for (int k = 0; k < count; ++k) {
        HiBarMatList[static_cast<std::size_t>(k)] = next[static_cast<std::size_t>(k)];
        // Takes only the index, so the entry has to be in the list before the call.
        SetHiBarDefault(k);
    }
    nHiBarMat = static_cast<int16_t>(count);
    ModifiedFlag += changes;
    return TOkResult::Ok;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefHiBarDlg::TDefHiBarDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DefHiBarDlg");
    setWindowTitle(QStringLiteral("高強度せん断補強筋の詳細"));
    CboMaker = dlg::NewCombo(this, "CboMaker", HiBarMakerNames());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    for (std::size_t k = 0; k < 4; ++k) {
        auto* page = new QWidget(PageControl1);
        auto* form = new QFormLayout(page);
        const QByteArray n = QByteArray::number(static_cast<int>(k) + 1);
        EditName[k] = dlg::NewEdit(page, ("EditName" + n).constData(), 120);
        EditDia[k] = dlg::NewEdit(page, ("EditDia" + n).constData(), 80);
        EditArea[k] = dlg::NewEdit(page, ("EditArea" + n).constData(), 80);
        form->addRow(QStringLiteral("名称"), EditName[k]);
        form->addRow(QStringLiteral("呼び径 ( mm )"), EditDia[k]);
        form->addRow(QStringLiteral("断面積 ( mm² )"), EditArea[k]);
        PageControl1->addTab(page, QStringLiteral("高強度%1").arg(k + 1));
    }
    const char* const captions[] = {"長期許容引張応力度",
                                    "短期許容引張応力度",
                                    "短期許容せん断力の計算式",
                                    "QA = b･j { α･fs + 0.5･ft ( pw -",
                                    ") }",
                                    "ただし pw < ",
                                    "%"};
    // These captions are greyed together with the edits. The unit labels created below are not in
    // the array and keep their state.
    for (std::size_t i = 0; i < LabelValue.size(); ++i) {
        LabelValue[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        LabelValue[i]->setObjectName(QStringLiteral("LabelValue%1").arg(i + 1));
    }
    for (std::size_t i = 0; i < 4; ++i)
        EditValue[i] =
            dlg::NewEdit(this, QStringLiteral("EditValue%1").arg(i + 1).toLatin1().constData(), 70);

    auto* values = new QGridLayout;
    values->addWidget(LabelValue[0], 0, 0);
    values->addWidget(EditValue[0], 0, 1);
    values->addWidget(new QLabel(QStringLiteral("N/mm²"), this), 0, 2);
    values->addWidget(LabelValue[1], 1, 0);
    values->addWidget(EditValue[1], 1, 1);
    values->addWidget(new QLabel(QStringLiteral("N/mm²"), this), 1, 2);
    values->addWidget(LabelValue[2], 2, 0, 1, 3);
    // The third and fourth edits sit inside the text they complete: the formula is split over
    // captions 4 and 5, the limit over 6 and 7.
    auto* formula = new QHBoxLayout;
    formula->addWidget(LabelValue[3]);
    formula->addWidget(EditValue[2]);
    formula->addWidget(LabelValue[4]);
    formula->addStretch();
    auto* limit = new QHBoxLayout;
    limit->addWidget(LabelValue[5]);
    limit->addWidget(EditValue[3]);
    limit->addWidget(LabelValue[6]);
    limit->addStretch();

    auto* all = new QVBoxLayout(this);
    auto* maker = new QFormLayout;
    maker->addRow(QStringLiteral("製品"), CboMaker);
    all->addLayout(maker);
    all->addWidget(PageControl1);
    all->addLayout(values);
    all->addLayout(formula);
    all->addLayout(limit);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("キャンセル"), OKBtn, CancelBtn));

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why ToForm calls UpdateControls itself.
    connect(CboMaker, &QComboBox::activated, this, [this] { CboMakerClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &TDefHiBarDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDefHiBarDlg::reject);
}

void TDefHiBarDlg::SetData() {
    Form.SetData();
    ModifiedFlag = 0;
    ToForm();
    PageControl1->setCurrentIndex(0);
}

void TDefHiBarDlg::ToForm() {
    CboMaker->setCurrentIndex(Form.Maker);
    for (std::size_t k = 0; k < 4; ++k) {
        EditName[k]->setText(Form.Name[k]);
        EditDia[k]->setText(Form.Dia[k]);
        EditArea[k]->setText(Form.Area[k]);
        EditValue[k]->setText(Form.Value[k]);
    }
    UpdateControls();
}

void TDefHiBarDlg::FromForm() {
    Form.Maker = CboMaker->currentIndex();
    for (std::size_t k = 0; k < 4; ++k) {
        Form.Name[k] = EditName[k]->text();
        Form.Dia[k] = EditDia[k]->text();
        Form.Area[k] = EditArea[k]->text();
        Form.Value[k] = EditValue[k]->text();
    }
}

// Changes the enabling only, never the texts. Going from a listed product to the free one
// therefore offers the values already shown as a start.
void TDefHiBarDlg::UpdateControls() {
    const bool on = CboMaker->currentIndex() >= kHiBarOther;
    for (QLineEdit* e : EditValue) e->setEnabled(on);
    for (QLabel* l : LabelValue) l->setEnabled(on);
}

void TDefHiBarDlg::CboMakerClick() {
    Form.Maker = CboMaker->currentIndex();
    UpdateControls();
}

void TDefHiBarDlg::OKBtnClick() {
    FromForm();
    // Ok() adds to this counter, so it is zeroed first and the dialog reports the changes of this
    // OK alone.
    Form.ModifiedFlag = 0;
    if (Form.Ok() != TOkResult::Ok) return;
    ModifiedFlag = Form.ModifiedFlag;
    done(QDialog::Accepted);
}

} // namespace kv6
