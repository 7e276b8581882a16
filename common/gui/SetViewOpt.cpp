/*
 * Lets the user choose the plan view's colours, font size, axis line style and left margin. A
 * colour is held as an index into a fixed palette of 20, and the same index is the row in each
 * colour box. EditViewOptions loads the options into the dialog, runs it, and writes them back
 * only after acceptance. SelColor carries the colour indices between the options and the boxes:
 * SetRadCol copies it to the boxes and OKBtnClick copies the boxes back.
 */
#include "common/gui/SetViewOpt.h"

#include "common/TextNumbers.h"
#include "common/ViewRanges.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv {


// The order is part of the stored settings, because options keep the index and not the colour;
// ViewColorNames must follow the same order. The literal values hold blue in the high byte and red
// in the low one: sky blue 0xF0CAA6 is blue F0, green CA, red A6.
const std::array<kv::TColor, 20>& ViewColors() {
    static const std::array<kv::TColor, 20> colors = {
        kv::clBlack, kv::clMaroon,  kv::clGreen,  kv::clOlive, kv::clNavy, kv::clPurple,
        kv::clTeal,  kv::clGray,    kv::clSilver, kv::clRed,   kv::clLime, kv::clYellow,
        kv::clBlue,  kv::clFuchsia, kv::clAqua,   kv::clWhite,
        0xC0DCC0, // money green
        0xF0CAA6, // sky blue
        0xF0FBFF, // cream
        0xA4A0A0, // medium grey
    };
    return colors;
}

QStringList ViewColorNames() {
    return {QStringLiteral("黒"),
            QStringLiteral("栗色"),
            QStringLiteral("緑"),
            QStringLiteral("オリーブ"),
            QStringLiteral("紺"),
            QStringLiteral("紫"),
            QStringLiteral("青緑"),
            QStringLiteral("灰色"),
            QStringLiteral("銀"),
            QStringLiteral("赤"),
            QStringLiteral("ライム"),
            QStringLiteral("黄"),
            QStringLiteral("青"),
            QStringLiteral("赤紫"),
            QStringLiteral("水色"),
            QStringLiteral("白"),
            QStringLiteral("マネーグリーン"),
            QStringLiteral("空色"),
            QStringLiteral("クリーム"),
            QStringLiteral("中間の灰色")};
}

namespace {
// Standard colour items of the six boxes: red, blue, green, cream, cream, aqua.
constexpr std::array<int16_t, 6> kDefaultColors = {9, 12, 2, 18, 18, 14};
} // namespace

TSetViewOptDlg::TSetViewOptDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SetViewOptDlg");
    setWindowTitle(QStringLiteral("表示設定"));
    auto* form = new QFormLayout;
    const char* const names[] = {"柱と壁", "大梁", "小梁", "スラブ", "軸組の壁", "選択部材"};
    const QStringList colorNames = ViewColorNames();
    for (std::size_t i = 0; i < ColorBox.size(); ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ColorBox%1").arg(i + 1));
        // Items are added in palette order, so that a box's current index can be stored directly
        // as a colour index.
        for (int c = 0; c < 20; ++c) {
            QPixmap swatch(16, 12);
            swatch.fill(kv::ToQColor(ViewColors()[static_cast<std::size_t>(c)]));
            box->addItem(QIcon(swatch), colorNames[c]);
        }
        ColorBox[i] = box;
        form->addRow(new QLabel(QString::fromUtf8(names[i]), this), box);
    }
    LabelDefault = new QLabel(QStringLiteral("標準の色設定に戻す"), this);
    LabelDefault->setObjectName("LabelDefault");
    dlg::MakeLink(LabelDefault, [this] { LabelDefaultClick(); });
    form->addRow(LabelDefault);
    CboFontSize = new QComboBox(this);
    CboFontSize->setObjectName("CboFontSize");
    CboFontSize->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")});
    CboAxisLine = new QComboBox(this);
    CboAxisLine->setObjectName("CboAxisLine");
    CboAxisLine->addItems({QStringLiteral("点線"), QStringLiteral("破線"), QStringLiteral("一点鎖線")});
    EditMargin = new QLineEdit(this);
    EditMargin->setObjectName("EditMargin");
    EditMargin->setMaximumWidth(80);
    form->addRow(new QLabel(QStringLiteral("文字の大きさ ( ポイント )"), this), CboFontSize);
    form->addRow(new QLabel(QStringLiteral("軸線の種類"), this), CboAxisLine);
    auto* margin = new QHBoxLayout;
    margin->addWidget(EditMargin);
    margin->addWidget(new QLabel(QStringLiteral("ピクセル"), this));
    margin->addStretch();
    form->addRow(new QLabel(QStringLiteral("画面左側の余白"), this), margin);
    QPushButton *ok = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("キャンセル"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TSetViewOptDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the boxes a valid choice before a caller has loaded options. SetRadCol uses every box,
    // so it can run only after the loop above has created them.
    SelColor = kDefaultColors;
    SetRadCol();
}

void TSetViewOptDlg::SetRadCol() {
    for (std::size_t i = 0; i < ColorBox.size(); ++i) {
        const int c = SelColor[i];
        // An index outside the palette, such as -1 or 20, shows item 0, black. SelColor itself
        // keeps the odd value until OK reads the boxes.
        ColorBox[i]->setCurrentIndex(c >= 0 && c < ColorBox[i]->count() ? c : 0);
    }
}

void TSetViewOptDlg::LabelDefaultClick() {
    SelColor = kDefaultColors;
    SetRadCol();
}

void TSetViewOptDlg::OKBtnClick() {
    for (std::size_t i = 0; i < ColorBox.size(); ++i)
        SelColor[i] = static_cast<int16_t>(ColorBox[i]->currentIndex() < 0 ? 0 : ColorBox[i]->currentIndex());
    done(QDialog::Accepted);
}

// The dialog is kept between uses, so all its values are loaded again here and nothing from a
// cancelled run survives. A caller's exec stands in for the modal loop and must return
// QDialog::Accepted for the values to be taken.
bool EditViewOptions(TSetViewOptDlg& dlg, TViewOptions& options, const std::function<int(QDialog&)>& exec) {
    dlg.CboFontSize->setCurrentIndex(options.FontID);
    dlg.CboAxisLine->setCurrentIndex(options.AxisLine);
    dlg.EditMargin->setText(QString::number(options.ViewMarginX));
    dlg.SelColor = options.ColorID;
    dlg.MakedColor = options.CustomColor;
    dlg.SetRadCol();
    if ((exec ? exec(dlg) : dlg.exec()) != QDialog::Accepted) return false;
    // A combo box without a selection gives -1, which is stored as 0.
    options.FontID = std::max(0, dlg.CboFontSize->currentIndex());
    options.AxisLine = std::max(0, dlg.CboAxisLine->currentIndex());
    // A negative number or a text that is no number keeps the margin.
    float margin = 0.0f;
    if (TextToReal(dlg.EditMargin->text().trimmed(), true, margin)) ViewMarginFromText(margin, options.ViewMarginX);
    // Relies on OKBtnClick having copied the boxes to SelColor before the dialog closed.
    options.ColorID = dlg.SelColor;
    // Item 5 is the selection colour, items 0 and 1 those of columns with walls and of girders.
    // The options are already set, so the warning does not undo the choice.
    if (options.ColorID[5] == options.ColorID[0] || options.ColorID[5] == options.ColorID[1])
        ShowWarning(QStringLiteral("通常の表示色と選択の表示色が同じになっています"));
    options.CustomColor = dlg.MakedColor;
    return true;
}

} // namespace kv
