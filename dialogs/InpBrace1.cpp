/*
 * Edits one brace section: five values stored as thousandths, a comment and a material code.
 * SetData turns TempData into texts, ToForm and FromForm carry them to and from the widgets, and
 * OKBtnClick parses them back into TempData. The dialog closes with 1 only when every check has
 * passed, and a caller must read TempData only then, because a refused attempt may already have
 * changed some of its values.
 */
#include "dialogs/InpBrace1.h"

#include "dialogs/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

TInpBrace1Dlg* InpBrace1Dlg = nullptr;

// The position in this list is the stored material code, so the order must not change.
QStringList BraceEntryMaterials() {
    return {QStringLiteral("初期値"), "SS400", "SN400", "SM490", "SN490", "SM520"};
}

// SA440 gets code 6, one past the last combo entry.
QStringList BraceMaterialNames() {
    return BraceEntryMaterials() << QStringLiteral("SA440");
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpBrace1Form::SetData() {
    for (int k = 0; k < kBraceValues; ++k)
        Edit[static_cast<std::size_t>(k)] = kv::FloatToStr(TempData[static_cast<std::size_t>(k)] / 1000.0);
    Edit6 = Comment;
    OpenedMaterial = TempData[kBraceMaterial];
    CboSteelMat = OpenedMaterial;
}

bool TInpBrace1Form::OKBtnClick() {
    for (int k = 0; k < kBraceValues; ++k) {
        float v = 0;
        if (!dlg::ReadReal(Edit[static_cast<std::size_t>(k)], true, v)) return false;
        if (!dlg::FitInt(dlg::Truncated(v, 1000.0, 0.1), TempData[static_cast<std::size_t>(k)])) return false;
    }
    // The data file keeps 20 bytes of the comment: what is stored is what
    // will be read back.
    Comment = kv::FromAnsi(kv::CutAnsiBytes(kv::ToAnsi(Edit6), kBraceCommentMax));
    // The test is on the scaled integers, so the smallest value that passes is 1, that is 0.001.
    if (std::any_of(TempData.begin(), TempData.begin() + kBraceValues, [](int32_t v) { return v < 1; })) {
        kv::ShowWarning(QStringLiteral("値を 0 にすることはできません"));
        return false;
    }
    const int last = static_cast<int>(BraceEntryMaterials().size()) - 1;
    // With OpenedMaterial 6 and last = 5 the combo stands at 5 and both sides clamp to 5, so code
    // 6 is kept; picking entry 2 stores 2.
    TempData[kBraceMaterial] = std::clamp(CboSteelMat, 0, last) == std::clamp(OpenedMaterial, 0, last)
                                   ? OpenedMaterial
                                   : std::clamp(CboSteelMat, 0, last);
    return true;
}

void PrepareBraceEntry(TInpBrace1Form& f, const TBraceData& data, const QString& comment, bool fresh) {
    // Taken before the next line overwrites TempData; it is the material last loaded or accepted
    // in this form.
    const int32_t material = f.TempData[kBraceMaterial];
    f.TempData = data;
    if (fresh) f.TempData[kBraceMaterial] = material;
    f.Comment = comment;
    f.SetData();
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpBrace1Dlg::TInpBrace1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBrace1Dlg");
    setWindowTitle(QStringLiteral("プレース部材断面"));
    for (std::size_t i = 0; i < Edit.size(); ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edit[i]->setMaximumWidth(i == 5 ? 200 : 90);
    }
    // Counts characters, while OKBtnClick cuts by encoded bytes, so a text that fits here can
    // still be shortened there.
    Edit[5]->setMaxLength(kBraceCommentMax);
    CboSteelMat = dlg::NewCombo(this, "CboSteelMat", BraceEntryMaterials());
    auto* form = new QFormLayout;
    const char* labels[5] = {"応力計算用の断面積  A (cm2)", "断面計算用の引張側有効断面積  Ae (cm2)",
                             "断面計算用の圧縮側有効断面積  Ae (cm2)", "最小断面2次半径  i (cm)",
                             "座屈長倍率  α ( 座屈長 / 部材長 )"};
    for (int k = 0; k < 5; ++k) form->addRow(QString::fromUtf8(labels[k]), Edit[static_cast<std::size_t>(k)]);
    form->addRow(QStringLiteral("部材のコメント"), Edit[5]);
    form->addRow(QStringLiteral("使用材料"), CboSteelMat);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), ok, cancel);
    OKBtn = ok;
    OKBtn->setText(QStringLiteral("完了"));
    CancelBtn = cancel;
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    ToForm();
}

void TInpBrace1Dlg::SetData() {
    FromForm();
    Form.SetData();
    ToForm();
}

void TInpBrace1Dlg::OKBtnClick() {
    FromForm();
    if (Form.OKBtnClick()) done(1);
}

void TInpBrace1Dlg::FromForm() {
    // Form.Edit has five texts while the widget array has six; the sixth is the comment and is
    // handled apart.
    for (std::size_t i = 0; i < Form.Edit.size(); ++i) Form.Edit[i] = Edit[i]->text();
    Form.Edit6 = Edit[5]->text();
    Form.CboSteelMat = CboSteelMat->currentIndex();
}

void TInpBrace1Dlg::ToForm() {
    for (std::size_t i = 0; i < Form.Edit.size(); ++i) Edit[i]->setText(Form.Edit[i]);
    Edit[5]->setText(Form.Edit6);
    // Keeps the programmatic change from being reported as a signal. The clamp below shows code 6
    // as the last entry.
    const QSignalBlocker block(CboSteelMat);
    CboSteelMat->setCurrentIndex(std::clamp(Form.CboSteelMat, 0, CboSteelMat->count() - 1));
}

} // namespace kv6
