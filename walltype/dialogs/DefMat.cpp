// The section-design settings dialog of the wall-type edition.
#include "walltype/dialogs/DefMat.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "common/gui/ModePanels.h"
#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// MatOpt stores positions in this array, so reordering it would change the meaning of settings
// already stored. The names run from the lowest grade to the highest, which is why Shift can treat
// +1 as one grade up.
const QString kGradeNames[kMatGradeCount] = {QStringLiteral("SD295"), QStringLiteral("SD345"),
                                             QStringLiteral("SD390"), QStringLiteral("SD490")};
// The position is at once the row in LvBarMat and the item in TempMat: row 2, D16, is TempMat[2].
const char* const kBarNames[11] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                   "D29", "D32", "D35", "D38", "D41"};
const QString kCoverTooSmall = QStringLiteral("かぶり厚を法令の値(30)より小さくすることはできません");
// Compared after scaling, so 29.9 mm (299) is refused and 30 mm (300) passes.
constexpr int kMinCover = 300; // mm x 10

// MatOpt items of the dialog.
constexpr int kCover1 = 11, kCover2 = 12, kNejire = 15, kFace = 16, kN1 = 17, kN2 = 18, kDetail = 19,
              kNejire2 = 20;

// Clamps the index for display only: a stored 7 would show as SD490 while the item itself keeps
// its value.
QString Grade(int g) {
    return kGradeNames[std::clamp(g, 0, kMatGradeCount - 1)];
}

// Rounding to hundredths removes division noise without losing a stored digit, because covers are
// kept in tenths and factors in hundredths.
QString Shortest(double v) {
    return kv::FloatToStr(std::round(v * 100.0) / 100.0);
}

} // namespace

// Builds the widgets, connects them and only then calls FormCreate, which needs them all to exist.
// Edits gather in the widgets and TempMat; MatOpt is written by BtnOkClick alone, so cancelling
// needs no undo.
TDefMatDlg::TDefMatDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DefMatDlg");
    setWindowTitle(QStringLiteral("断面計算情報"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    // Page 1: bar grades and covers.
    auto* page1 = new QWidget(PageControl1);
    auto* p1 = new QVBoxLayout(page1);
    LvBarMat = new QTreeWidget(page1);
    LvBarMat->setObjectName("LvBarMat");
    LvBarMat->setHeaderLabels({QStringLiteral("鉄筋径"), QStringLiteral("材料")});
    LvBarMat->setRootIsDecorated(false);
    // Lets several bar sizes be marked at once; Shift then moves the grade of each marked row.
    LvBarMat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p1->addWidget(LvBarMat);
    auto* links = new QHBoxLayout;
    LabelBarMat1 = new kv::TLinkLabel(QStringLiteral("材料を昇順に変更する"), page1);
    LabelBarMat1->setObjectName("LabelBarMat1");
    LabelBarMat2 = new kv::TLinkLabel(QStringLiteral("材料を降順に変更する"), page1);
    LabelBarMat2->setObjectName("LabelBarMat2");
    links->addWidget(LabelBarMat1);
    links->addWidget(LabelBarMat2);
    links->addStretch(1);
    p1->addLayout(links);
    auto* covers = new QFormLayout;
    EditBar1 = new QLineEdit(page1);
    EditBar1->setObjectName("EditBar1");
    EditBar2 = new QLineEdit(page1);
    EditBar2->setObjectName("EditBar2");
    covers->addRow(QStringLiteral("梁のかぶり厚 (一般階) mm"), EditBar1);
    covers->addRow(QStringLiteral("梁のかぶり厚 (最下階) mm"), EditBar2);
    p1->addLayout(covers);
    PageControl1->addTab(page1, QStringLiteral("使用材料"));

    // Page 2: design conditions.
    auto* page2 = new QWidget(PageControl1);
    auto* p2 = new QVBoxLayout(page2);
    auto* detail = new QGroupBox(QStringLiteral("断面計算の詳細出力"), page2);
    auto* d = new QVBoxLayout(detail);
    // The two radio buttons exclude each other because they share the group box as parent, so
    // reading RadDetail1 alone is enough on OK.
    RadDetail0 = new QRadioButton(QStringLiteral("指定した部材のみを出力する"), detail);
    RadDetail0->setObjectName("RadDetail0");
    RadDetail1 = new QRadioButton(QStringLiteral("指定にかかわらず全部材を出力する"), detail);
    RadDetail1->setObjectName("RadDetail1");
    d->addWidget(RadDetail0);
    d->addWidget(RadDetail1);
    p2->addWidget(detail);
    ChkNejire = new QCheckBox(QStringLiteral("地震時応力に建物の偏心による補正係数を考慮する"), page2);
    ChkNejire->setObjectName("ChkNejire");
    ChkNejire2 = new QCheckBox(QStringLiteral("偏心による補正係数が 1.0 以下になる部材は 1.0 とする"), page2);
    ChkNejire2->setObjectName("ChkNejire2");
    ChkFace = new QCheckBox(QStringLiteral("耐力壁の地震時曲げとして梁フェースの値を採用する"), page2);
    ChkFace->setObjectName("ChkFace");
    p2->addWidget(ChkNejire);
    p2->addWidget(ChkNejire2);
    p2->addWidget(ChkFace);
    auto* factors = new QFormLayout;
    EditN1 = new QLineEdit(page2);
    EditN1->setObjectName("EditN1");
    EditN2 = new QLineEdit(page2);
    EditN2->setObjectName("EditN2");
    factors->addRow(QStringLiteral("耐力壁の設計用せん断力の割増し係数"), EditN1);
    factors->addRow(QStringLiteral("壁梁の設計用せん断力の割増し係数"), EditN2);
    p2->addLayout(factors);
    p2->addStretch(1);
    PageControl1->addTab(page2, QStringLiteral("設計条件"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(LvBarMat, &QTreeWidget::itemSelectionChanged, this, [this] { LvBarMatClick(); });
    LabelBarMat1->OnClick = [this] { LabelBarMat1Click(); };
    LabelBarMat2->OnClick = [this] { LabelBarMat2Click(); };
    connect(ChkNejire, &QCheckBox::toggled, this, [this] { ChkNejireClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TDefMatDlg::FormCreate() {
    // Takes the whole array, including items that have no control here, so that writing it back on
    // OK leaves those as they were.
    TempMat = MatOpt;
    PageControl1->setCurrentIndex(0);
    LvBarMat->clear();
    for (int i = 0; i < 11; ++i) {
        auto* item = new QTreeWidgetItem(LvBarMat);
        item->setText(0, QString::fromLatin1(kBarNames[i]));
        item->setText(1, Grade(TempMat[static_cast<std::size_t>(i)]));
    }
    // Done after the list is cleared, since clearing a list with selected rows can raise the
    // selection signal, which enables both links.
    LabelBarMat1->setEnabled(false);
    LabelBarMat2->setEnabled(false);
    // Covers are stored in tenths of a millimetre: 305 shows as 30.5.
    EditBar1->setText(Shortest(TempMat[kCover1] / 10.0));
    EditBar2->setText(Shortest(TempMat[kCover2] / 10.0));
    (TempMat[kDetail] == 1 ? RadDetail1 : RadDetail0)->setChecked(true);
    // Factors are stored in hundredths: 115 shows as 1.15.
    EditN1->setText(Shortest(TempMat[kN1] / 100.0));
    EditN2->setText(Shortest(TempMat[kN2] / 100.0));
    ChkNejire->setChecked(TempMat[kNejire] == 1);
    ChkNejire2->setChecked(TempMat[kNejire2] == 1);
    ChkFace->setChecked(TempMat[kFace] == 1);
    // Needed although toggled is connected: the signal stays silent when setChecked does not
    // change the state, as with a fresh box left unchecked.
    ChkNejireClick();
    ModifiedFlag = 0;
}

// Runs on each change of selection, including one that empties it; Shift then finds no selected
// row and changes nothing.
void TDefMatDlg::LvBarMatClick() {
    LabelBarMat1->setEnabled(true);
    LabelBarMat2->setEnabled(true);
}

// Relies on the rows standing in the order of the TempMat items, so the list must not be sorted.
void TDefMatDlg::Shift(int step) {
    for (int i = 0; i < LvBarMat->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LvBarMat->topLevelItem(i);
        if (!item->isSelected()) continue;
        auto& g = TempMat[static_cast<std::size_t>(i)];
        // The clamp stops at both ends: SD390 (2) goes up to 3 and stays there on the next step.
        // Rows that have reached the end stay while other selected rows still move.
        g = static_cast<int16_t>(std::clamp(g + step, 0, kMatGradeCount - 1));
        item->setText(1, Grade(g));
    }
}

void TDefMatDlg::LabelBarMat1Click() {
    Shift(1);
}

void TDefMatDlg::LabelBarMat2Click() {
    Shift(-1);
}

// Changes only the enabling. The tick of ChkNejire2 survives while its parent option is off and
// counts again once that is switched back on.
void TDefMatDlg::ChkNejireClick() {
    ChkNejire2->setEnabled(ChkNejire->isChecked());
}

// Checks the numbers in the order covers, then factors, and leaves at the first refusal with
// MatOpt untouched. The detail choice is already in TempMat by then, which does no harm because
// the next OK sets it again.
void TDefMatDlg::BtnOkClick() {
    TempMat[kDetail] = RadDetail1->isChecked() ? 1 : 0;
    float c1 = 0, c2 = 0;
    if (!kv::TextToReal(EditBar1->text(), true, c1) || !kv::TextToReal(EditBar2->text(), true, c2)) return;
    // The 0.1 makes up for float values just below the typed decimal: 30.3 is held as about
    // 30.299999, and x 10 would truncate to 302 instead of 303. Digits beyond the first decimal
    // are dropped, so 30.55 gives 305.
    const double cover1 = std::trunc(c1 * 10.0 + 0.1), cover2 = std::trunc(c2 * 10.0 + 0.1);
    // Unlike the cover of a single beam section, 0 has no special meaning here and is refused too.
    if (cover1 < kMinCover || cover2 < kMinCover) {
        kv::ShowWarning(kCoverTooSmall);
        return;
    }
    float n1 = 0, n2 = 0;
    if (!kv::TextToReal(EditN1->text(), true, n1) || !kv::TextToReal(EditN2->text(), true, n2)) return;
    // The same scaling by 100: 1.15 is held slightly too small and still gives 115.
    const double f1 = std::trunc(n1 * 100.0 + 0.1), f2 = std::trunc(n2 * 100.0 + 0.1);
    // The items are SmallInts: a value beyond them is refused, not wrapped.
    if (cover1 > 32767 || cover2 > 32767 || f1 > 32767 || f2 > 32767) {
        kv::ShowWarning(kv::dlg::RangeMessage());
        return;
    }
    // The numeric items are written only after all four values have passed, so a refusal never
    // leaves TempMat with one new cover and one old factor.
    TempMat[kCover1] = static_cast<int16_t>(cover1);
    TempMat[kCover2] = static_cast<int16_t>(cover2);
    TempMat[kNejire] = ChkNejire->isChecked() ? 1 : 0;
    TempMat[kFace] = ChkFace->isChecked() ? 1 : 0;
    // Stored as 1 only together with the main correction, so a tick left in the disabled box does
    // not reach the settings.
    TempMat[kNejire2] = ChkNejire->isChecked() && ChkNejire2->isChecked() ? 1 : 0;
    TempMat[kN1] = static_cast<int16_t>(f1);
    TempMat[kN2] = static_cast<int16_t>(f2);
    ModifiedFlag = 0;
    // Has to run before MatOpt is overwritten, or nothing would differ. Changing the grade of D10
    // and one cover gives 2.
    for (std::size_t i = 0; i < TempMat.size(); ++i)
        if (TempMat[i] != MatOpt[i]) ++ModifiedFlag;
    MatOpt = TempMat;
    accept();
}

} // namespace kvw2
