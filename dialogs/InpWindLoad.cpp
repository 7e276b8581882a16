/*
 * Edits four wind coefficients that are stored as integers of hundredths but shown as decimal
 * numbers. RunInpWindLoadDlg turns TempWind of the floor load editor into texts, shows the dialog
 * modally and converts the edits back only on result 1. The dialog itself checks nothing; the
 * conversion runs after it has closed.
 */
#include "dialogs/InpWindLoad.h"

#include "common/TextNumbers.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DlgNumbers.h"
#include "platform/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace kv6 {

TInpWindLoadDlg* InpWindLoadDlg = nullptr;

std::array<QString, 4> WindTexts(const std::array<int16_t, 4>& wind) {
    std::array<QString, 4> texts;
    // Dividing by 100.0 keeps the decimals: 125 becomes 1.25, where an integer division would give
    // 1.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kv::FloatToStr(wind[i] / 100.0);
    return texts;
}

std::array<int16_t, 4> WindValues(const std::array<QString, 4>& texts) {
    std::array<int16_t, 4> wind{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        float v = 0;
        // Each text stands alone: a refused one leaves its 0 and the loop goes on with the rest. A
        // typed -0.5 is stored as -50.
        if (!kv::TextToReal(texts[i], false, v)) continue;
        int16_t stored = 0;
        if (dlg::FitShort(dlg::Rounded(v, 100.0), stored)) wind[i] = stored;
    }
    return wind;
}

TInpWindLoadDlg::TInpWindLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWindLoadDlg");
    setWindowTitle(QStringLiteral("床に作用する風荷重"));
    auto* group = new QGroupBox(QStringLiteral("風の外圧係数の値"), this);
    auto* form = new QFormLayout(group);
    const char* names[4] = {"EditW1", "EditW2", "EditW3", "EditW4"};
    const char* captions[4] = {"X方向正荷重時", "X方向負荷重時", "Y方向正荷重時", "Y方向負荷重時"};
    for (std::size_t i = 0; i < EditW.size(); ++i) {
        EditW[i] = dlg::NewEdit(group, names[i], 80);
        form->addRow(QString::fromUtf8(captions[i]), EditW[i]);
    }
    form->addRow(new QLabel(QStringLiteral("建物の外部から内部に向かうものを正とします"), group));
    auto* all = new QVBoxLayout(this);
    all->addWidget(group);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

void RunInpWindLoadDlg(TDefSlabDlg& slab) {
    std::unique_ptr<TInpWindLoadDlg> own;
    // Without the shared dialog a temporary one is made, and own deletes it on return.
    if (!InpWindLoadDlg) own = std::make_unique<TInpWindLoadDlg>(&slab);
    TInpWindLoadDlg& d = InpWindLoadDlg ? *InpWindLoadDlg : *own;
    const std::array<QString, 4> shown = WindTexts(slab.Form.TempWind);
    for (std::size_t i = 0; i < shown.size(); ++i) d.EditW[i]->setText(shown[i]);
    d.move(slab.pos() + QPoint(100, 100));
    // Cancel gives 2 and Escape gives 0, so the test is for 1 and TempWind stays as it was for
    // both.
    if (d.exec() != 1) return;
    std::array<QString, 4> typed;
    for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = d.EditW[i]->text();
    slab.Form.TempWind = WindValues(typed);
}

} // namespace kv6
