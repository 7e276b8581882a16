/*
 * Edits the diagnosis data held in the globals RepCond and KaiLoad through a four-page dialog. The
 * constructor builds the widgets and fixes the number of storeys, SetData then copies the globals
 * into them, and SetStat shows or hides the strength grid. Nothing is written back before
 * OKBtnClick, which checks the strengths first, stores only what differs and counts the
 * differences in ModifiedFlag. EditReportInfo runs these steps in the order they need and turns
 * the count into its result.
 */
#include "dialogs/InpReport.h"

#include "common/TextNumbers.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace kv6 {

namespace {

// One row of the shape or age page. The position of a text in Options is the number stored in
// RepCond, so reordering or inserting options changes the meaning of saved data.
struct TRepChoice {
    const char* Title;
    const char* Symbol;
    std::vector<const char*> Options;
};

// Entry i belongs to CboS[i] and RepCond[20 + i]; the loops over this table use a literal 11.
const std::array<TRepChoice, 11> kShapeChoices = {{
    {"整形性", "a", {"整形", "ほぼ整形", "不整形"}},
    {"辺長比", "b", {"b ≦ 5", "5 ≦ b ≦ 8", "8 ＜ b"}},
    {"くびれ", "c", {"0.8 ≦ c", "0.5 ≦ c ＜ 0.8", "c ＜ 0.5"}},
    {"エキスパンション", "d", {"1/100 ≦ d", "1/200 ≦ d ＜ 1/100", "d ＜ 1/200"}},
    {"吹抜", "e", {"e ≦ 0.1", "0.1 ＜ e ≦ 0.3", "0.3 ＜ e"}},
    {"吹抜の偏在", "f",
     {"f1 ≦ 0.4 かつ f2 ≦ 0.1", "f1 ≦ 0.4 かつ 0.1 ＜ f2 ≦ 0.3", "0.4 ＜ f1 または 0.3 ＜ f2"}},
    {"地下室の有無", "h", {"1.0 ≦ h", "0.5 ≦ h ＜ 1.0", "h ＜ 0.5"}},
    {"層高の均等性", "i", {"0.8 ≦ i", "0.7 ≦ i ＜ 0.8", "i ＜ 0.7"}},
    {"ピロティの有無", "j", {"ピロティなし", "全てピロティ", "ピロティが偏在"}},
    {"偏心率", "l", {"l ≦ 0.1", "0.1 ＜ l ≦ 0.15", "0.15 ＜ l"}},
    {"剛重比", "n", {"n ≦ 1.3", "1.3 ＜ n ≦ 1.7", "1.7 ＜ n"}},
}};

// Entry i belongs to CboT[i] and RepCond[31 + i]; the loops over this table use a literal 6.
const std::array<TRepChoice, 6> kAgeChoices = {{
    {"変形", "",
     {"建物が傾斜している、 または明らかに不同沈下を起こしている", "地盤が埋立地か水田跡である",
      "肉眼で梁・柱の変形が認められる", "上記に該当せず"}},
    {"梁・柱のひび割れ", "",
     {"雨漏りがあり、鉄筋に錆びが出ている", "肉眼で柱に斜めひび割れがはっきり見える",
      "外壁に数えきれない程多数ひび割れが入っている", "雨漏りがあるが、錆びは出ていない", "上記に該当せず"}},
    {"火災経験", "", {"痕跡あり", "受けたことがあるが痕跡目立たず", "なし"}},
    {"用途", "", {"化学薬品を使用していたか、または現在使用中", "上記に該当せず"}},
    {"建築年数", "", {"30 年以上", "20 年以上", "20 年未満"}},
    {"仕上状態", "", {"外部の老朽化による剥落が著しい", "内部の変質・剥落が著しい", "特に問題なし"}},
}};

QComboBox* MakeCombo(QWidget* parent, const QString& name, const std::vector<const char*>& options) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const char* o : options) c->addItem(QString::fromUtf8(o));
    return c;
}

// Brings a stored number into the range of the list: with three options, 7 gives 2 and -1 gives 0.
// The inner max keeps the upper bound from falling below the lower one for an empty list, which
// std::clamp does not allow.
int ClampedIndex(int value, const QComboBox* c) {
    return std::clamp(value, 0, std::max(c->count() - 1, 0));
}

// The 'g' format drops trailing zeros, so 24.5 shows as "24.5" and 1.0 as "1".
QString PlainReal(double v) {
    return QString::number(v, 'g', 10);
}

} // namespace

TInpReportDlg::TInpReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpReportDlg");
    setWindowTitle(QStringLiteral("耐震診断情報"));
    FormCreate();
}

// Runs once, from the constructor. The grid gets its rows here, so the storey count in JikuKaiNum
// must already be right when the dialog is constructed.
void TInpReportDlg::FormCreate() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    auto* sheet1 = new QWidget;
    sheet1->setObjectName("TabSheet1");
    auto* l1 = new QVBoxLayout(sheet1);
    l1->addWidget(new QLabel(QStringLiteral("実地調査等にもとづくコンクリート強度を使用する場合は以下で"), sheet1));
    l1->addWidget(new QLabel(QStringLiteral("入力してください"), sheet1));
    ChkRep1 = new QCheckBox(QStringLiteral("実状に応じたコンクリート強度を使用する"), sheet1);
    ChkRep1->setObjectName("ChkRep1");
    l1->addWidget(ChkRep1);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("実状に応じたコンクリート強度"), sheet1));
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("単位 N/mm2"), sheet1));
    l1->addLayout(head);
    // The limit keeps the storey numbers from RowStorey between 0 and kMaxFloor - 2; with no
    // storeys only the heading row remains.
    FStoreys = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    StringGrid1 = new QTableWidget(FStoreys + 1, 2, sheet1);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(1, 120);
    const auto fixedCell = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Enabled without the editable flag: headings and storey names can't be typed over.
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    };
    StringGrid1->setItem(0, 0, fixedCell(QStringLiteral("  階")));
    StringGrid1->setItem(0, 1, fixedCell(QStringLiteral("  柱の Fc")));
    for (int row = 1; row <= FStoreys; ++row) {
        const int s = RowStorey(row);
        StringGrid1->setItem(row, 0, fixedCell(QStringLiteral("  ") + JikuKaiName[kFloorNameBase + s]));
        // An empty item must exist in every strength cell, because SetData and OKBtnClick use
        // item(row, 1) without a null test.
        StringGrid1->setItem(row, 1, new QTableWidgetItem);
    }
    l1->addWidget(StringGrid1);
    PageControl1->addTab(sheet1, QStringLiteral("基本設定"));

    auto* sheet2 = new QWidget;
    sheet2->setObjectName("TabSheet2");
    auto* g2 = new QGridLayout(sheet2);
    for (int i = 0; i < 11; ++i) {
        const TRepChoice& c = kShapeChoices[i];
        LabelS[i] = new QLabel(QString::fromUtf8(c.Title), sheet2);
        LabelS[i]->setObjectName(QStringLiteral("LabelS%1").arg(i));
        LabelN[i] = new QLabel(QString::fromUtf8(c.Symbol), sheet2);
        LabelN[i]->setObjectName(QStringLiteral("LabelN%1").arg(i));
        CboS[i] = MakeCombo(sheet2, QStringLiteral("CboS%1").arg(i), c.Options);
        g2->addWidget(LabelS[i], i, 0);
        g2->addWidget(LabelN[i], i, 1);
        g2->addWidget(CboS[i], i, 2);
    }
    // The last two shape items are hidden but still loaded and stored with the others, so a stored
    // value within their lists passes through OK unchanged.
    for (int i : {9, 10}) {
        LabelS[i]->hide();
        LabelN[i]->hide();
        CboS[i]->hide();
    }
    PageControl1->addTab(sheet2, QStringLiteral("形状指標"));

    auto* sheet3 = new QWidget;
    sheet3->setObjectName("TabSheet3");
    auto* g3 = new QGridLayout(sheet3);
    for (int i = 0; i < 6; ++i) {
        const TRepChoice& c = kAgeChoices[i];
        g3->addWidget(new QLabel(QString::fromUtf8(c.Title), sheet3), i, 0);
        CboT[i] = MakeCombo(sheet3, QStringLiteral("CboT%1").arg(i + 1), c.Options);
        g3->addWidget(CboT[i], i, 1);
    }
    PageControl1->addTab(sheet3, QStringLiteral("経年指標"));

    auto* sheet4 = new QWidget;
    sheet4->setObjectName("TabSheet4");
    auto* g4 = new QGridLayout(sheet4);
    const auto edit = [&](const char* name, const char* label, int row) {
        auto* e = new QLineEdit(sheet4);
        e->setObjectName(QString::fromLatin1(name));
        g4->addWidget(new QLabel(QString::fromUtf8(label), sheet4), row, 0);
        g4->addWidget(e, row, 1);
        return e;
    };
    EditI0 = edit("EditI0", "地域指標", 0);
    EditI1 = edit("EditI1", "地盤指標", 1);
    EditI2 = edit("EditI2", "用途指標", 2);
    PageControl1->addTab(sheet4, QStringLiteral("耐震判定指標"));
    PageControl1->setCurrentIndex(0);

    OKBtn = new QPushButton(QStringLiteral("完了"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1);
    all->addLayout(buttons);
    // The clicked signal comes from the user only, not from setChecked, hence the separate SetStat
    // call after SetData.
    connect(ChkRep1, &QCheckBox::clicked, this, &TInpReportDlg::ChkRep1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TInpReportDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Turns the grid upside down: with 3 storeys, row 1 is storey 2 and row 3 is storey 0. Row 0 is
// the heading and must not be passed.
int TInpReportDlg::RowStorey(int row) const {
    return FStoreys - row;
}

// Strengths are stored in tenths and the three indexes in hundredths: 245 shows as 24.5 and 105 as
// 1.05. A strength of zero or less shows as an empty cell.
void TInpReportDlg::SetData() {
    ChkRep1->setChecked(RepCond[1] == 1);
    for (int row = 1; row <= FStoreys; ++row) {
        const int v = KaiLoad[RowStorey(row)][kLoadRepFc];
        StringGrid1->item(row, 1)->setText(v > 0 ? PlainReal(v / 10.0) : QString());
    }
    for (int i = 0; i < 11; ++i) CboS[i]->setCurrentIndex(ClampedIndex(RepCond[20 + i], CboS[i]));
    for (int i = 0; i < 6; ++i) CboT[i]->setCurrentIndex(ClampedIndex(RepCond[31 + i], CboT[i]));
    EditI0->setText(PlainReal(RepCond[51] / 100.0));
    EditI1->setText(PlainReal(RepCond[52] / 100.0));
    EditI2->setText(PlainReal(RepCond[53] / 100.0));
}

void TInpReportDlg::SetStat() {
    StringGrid1->setVisible(ChkRep1->isChecked());
}

void TInpReportDlg::ChkRep1Click() {
    SetStat();
}

// Validates and stores in one pass from grid to RepCond. A refused strength returns before RepCond
// is touched and leaves the dialog open. With the check box off the grid is not read, and the
// stored strengths stay.
void TInpReportDlg::OKBtnClick() {
    ModifiedFlag = 0;
    if (ChkRep1->isChecked()) {
        // Every cell is checked before any is stored: a bad one leaves the
        // strengths of all storeys as they were.
        std::vector<int16_t> values(FStoreys + 1, 0);
        for (int row = 1; row <= FStoreys; ++row) {
            float v = 0.0f;
            if (!kv::TextToReal(StringGrid1->item(row, 1)->text(), true, v)) {
                kv::ShowWarning(QStringLiteral("コンクリート強度の値が誤っています"));
                StringGrid1->setCurrentCell(row, 1);
                return;
            }
            // 24.5 becomes 245; the clamp keeps the result within int16_t, so an entry of 4000 is
            // stored as 32767.
            values[row] = static_cast<int16_t>(std::clamp(kv::Round(v * 10.0), 0, 32767));
        }
        for (int row = 1; row <= FStoreys; ++row) {
            int16_t& item = KaiLoad[RowStorey(row)][kLoadRepFc];
            if (item != values[row]) {
                item = values[row];
                ++ModifiedFlag;
            }
        }
    }
    // Works on a copy, so that items without a widget keep their values and the comparison below
    // can find the changes.
    std::array<int16_t, 60> rep = RepCond;
    rep[1] = ChkRep1->isChecked() ? 1 : 0;
    for (int i = 0; i < 11; ++i) rep[20 + i] = static_cast<int16_t>(CboS[i]->currentIndex());
    for (int i = 0; i < 6; ++i) rep[31 + i] = static_cast<int16_t>(CboT[i]->currentIndex());
    const std::array<QLineEdit*, 3> edits = {EditI0, EditI1, EditI2};
    for (int i = 0; i < 3; ++i) {
        float v = 0.0f;
        // An index text that can't be read gives no warning: the copy still holds the old value,
        // which therefore stays. 1.05 becomes 105.
        if (kv::TextToReal(edits[i]->text(), true, v))
            rep[51 + i] = static_cast<int16_t>(std::clamp(kv::Round(v * 100.0), 0, 32767));
    }
    // Counts each differing item, including one that SetData had to clamp to its list.
    for (int i = 0; i < 60; ++i)
        if (RepCond[i] != rep[i]) {
            RepCond[i] = rep[i];
            ++ModifiedFlag;
        }
    done(QDialog::Accepted);
}

// SetData must come before SetStat, which reads the check box. Closing with OK but without any
// difference returns false, just like cancelling.
bool EditReportInfo(QWidget* owner) {
    TInpReportDlg dlg(owner);
    dlg.SetData();
    dlg.SetStat();
    return dlg.exec() == QDialog::Accepted && dlg.ModifiedFlag > 0;
}

} // namespace kv6
