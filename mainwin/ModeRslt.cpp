/*
 * Turns the choice of a result kind and of a button within that kind into one view number and
 * hands it to the main window. A click on a kind shows its group and sends the group's base
 * constant plus the index of its checked button; a click inside a group sends the same sum.
 * Indexes follow the order of the captions given in the constructor, so that order must match the
 * view constants. The displacement scale goes through the global nDispScale and a redraw instead.
 */
#include "mainwin/ModeRslt.h"

#include "common/CommandGuard.h"
#include "mainwin/Commands.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace kv6 {

TModeRsltDlg* ModeRsltDlg = nullptr;

namespace {

// The caption order fixes the index in the vector, the number in the object name and so the view
// sent later. The vector must arrive empty and the list needs at least one caption, because the
// front button is checked at the end.
QGroupBox* Group(const char* name, const char* title, QWidget* parent, std::vector<QRadioButton*>& buttons,
                 const char* prefix, std::initializer_list<const char*> captions) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* inner = new QVBoxLayout(box);
    int i = 0;
    for (const char* c : captions) {
        auto* r = new QRadioButton(QString::fromUtf8(c), box);
        r->setObjectName(QString::fromLatin1(prefix) + QString::number(i++));
        inner->addWidget(r);
        buttons.push_back(r);
    }
    buttons.front()->setChecked(true);
    return box;
}

// Indexes 4 to 6 are the three node displacement captions of PanelStr; reordering that list means
// changing this range.
bool StrShowsDisplacement(int index) {
    return index >= 4 && index <= 6;
}

} // namespace

TModeRsltDlg::TModeRsltDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("ModeRsltDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("表示内容"), this);
    panel->setObjectName("PanelRslt");
    PanelRslt = panel;
    auto* inner = new QVBoxLayout(panel);
    RadRslt0 = new QRadioButton(QStringLiteral("なし"), panel);
    RadRslt1 = new QRadioButton(QStringLiteral("準備計算の結果"), panel);
    RadRslt2 = new QRadioButton(QStringLiteral("応力計算の結果"), panel);
    RadRslt3 = new QRadioButton(QStringLiteral("断面計算の結果"), panel);
    int i = 0;
    for (QRadioButton* r : {RadRslt0, RadRslt1, RadRslt2, RadRslt3}) {
        r->setObjectName(QStringLiteral("RadRslt%1").arg(i));
        inner->addWidget(r);
        // A constant copy for the lambda, since i has moved on by the time of a click.
        const int kind = i++;
        connect(r, &QRadioButton::clicked, this,
                kv::Guarded("RadRslt", [this, kind] { RadRsltClick(kind); }));
    }
    RadRslt0->setChecked(true);
    layout->addWidget(panel);

    // The three groups share one place.
    PanelPre = Group("PanelPre", "準備計算の結果", this, RadPre, "RadPre",
                     {"節点重量", "節点重量 ( 累計 )", "梁の荷重項", "壁量"});
    PanelStr = Group("PanelStr", "応力計算の結果", this, RadStr, "RadStr",
                     {"常時の柱軸力", "地震時せん断力", "支点反力", "水平剛性", "節点変位 ( 長期 )",
                      "節点変位 ( X加力 )", "節点変位 ( Y加力 )", "柱の層間変形角", "べた基礎の反力"});
    PanelMat = Group("PanelMat", "断面計算の結果", this, RadMat, "RadMat",
                     {"梁の長期曲げ", "梁の長期せん断", "梁の短期曲げ", "梁の短期せん断", "柱の長期曲げ",
                      "柱の長期せん断", "柱の短期曲げ", "柱の短期せん断"});
    PanelDispScale =
        Group("PanelDispScale", "変位図の表示倍率", this, RadDispScale, "RadDispScale", {"小", "中", "大"});
    for (QWidget* w : {PanelPre, PanelStr, PanelMat, PanelDispScale}) layout->addWidget(w);
    layout->addStretch(1);
    for (QRadioButton* r : RadPre)
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadPre", [this] { RadPreClick(); }));
    for (QRadioButton* r : RadStr)
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadStr", [this] { RadStrClick(); }));
    for (QRadioButton* r : RadMat)
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadMat", [this] { RadMatClick(); }));
    for (QRadioButton* r : RadDispScale)
        connect(r, &QRadioButton::clicked, this,
                kv::Guarded("RadDispScale", [this] { RadDispScaleClick(); }));
    // Checking from code emits no clicked signal, so no redraw starts here. A stored value other
    // than 0 or 1 shows as large, while nDispScale itself keeps it.
    RadDispScale[nDispScale == 0 ? 0 : nDispScale == 1 ? 1 : 2]->setChecked(true);

    // Height for the kinds, the stress group with its nine buttons and the scale, which can be
    // visible together.
    resize(static_cast<int>(PanelRslt->sizeHint().width() * 1.2),
           static_cast<int>((PanelRslt->sizeHint().height() + PanelStr->sizeHint().height() +
                             PanelDispScale->sizeHint().height()) *
                            1.23));
    for (QWidget* w : {PanelPre, PanelStr, PanelMat, PanelDispScale}) w->hide();
}

// An empty group gives -1.
int TModeRsltDlg::GroupIndex(const std::vector<QRadioButton*>& group) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked()) return static_cast<int>(i);
    return static_cast<int>(group.size()) - 1;
}

void TModeRsltDlg::ShowGroup() {
    const bool pre = RadRslt1->isChecked(), str = RadRslt2->isChecked(), mat = RadRslt3->isChecked();
    PanelPre->setVisible(pre);
    PanelStr->setVisible(str);
    PanelMat->setVisible(mat);
    PanelDispScale->setVisible(str && StrShowsDisplacement(GroupIndex(RadStr)));
}

void TModeRsltDlg::Apply(int view, bool status) {
    if (TCommandHost* host = WindowHost()) host->SetResultView(view, status);
}

// A group keeps its checked button while hidden, so coming back to a kind restores its last view:
// with RadStr6 checked, kind 2 sends kRsltAxialForce + 6.
void TModeRsltDlg::RadRsltClick(int kind) {
    ShowGroup();
    switch (kind) {
    case 1:
        Apply(kRsltNodeWeight + GroupIndex(RadPre));
        break;
    case 2:
        Apply(kRsltAxialForce + GroupIndex(RadStr));
        break;
    case 3:
        Apply(kRsltBeamLongM + GroupIndex(RadMat));
        break;
    default:
        Apply(kRsltNone);
        break;
    }
}

void TModeRsltDlg::RadPreClick() {
    Apply(kRsltNodeWeight + GroupIndex(RadPre));
}

void TModeRsltDlg::RadStrClick() {
    const int i = GroupIndex(RadStr);
    PanelDispScale->setVisible(StrShowsDisplacement(i));
    Apply(kRsltAxialForce + i);
}

void TModeRsltDlg::RadMatClick() {
    Apply(kRsltBeamLongM + GroupIndex(RadMat));
}

// The scale is stored before the redraw is asked for; the view number stays as it is.
void TModeRsltDlg::RadDispScaleClick() {
    nDispScale = GroupIndex(RadDispScale);
    if (TCommandHost* host = WindowHost()) host->DrawPlan(true);
}

// Buttons checked from code emit no clicked, so the groups are matched to them again at each
// showing.
void TModeRsltDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowGroup();
}

} // namespace kv6
