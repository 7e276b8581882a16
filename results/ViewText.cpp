/*
 * Builds a small tool window for choosing which calculation result is listed as text. An outer
 * group of radio buttons picks the result group and thereby which inner panel is visible; the
 * inner panel picks the table. Clicks lead to ShowResultText, which reads the buttons afresh,
 * empties the memo and calls the one matching table writer. AddLine appends to the memo and relies
 * on fLines, which ClearMemo resets, to know whether a line break is needed first.
 */
#include "results/ViewText.h"

#include "common/CommandGuard.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <initializer_list>

namespace kv6 {

TViewTextDlg* ViewTextDlg = nullptr;

namespace {

// A titled panel of radio buttons, the first one checked.
QGroupBox* ButtonPanel(QWidget* parent, const char* name, const QString& title,
                       std::initializer_list<std::pair<QRadioButton**, const char*>> buttons,
                       const char* prefix) {
    // The buttons are children of this box, and Qt makes radio buttons with the same parent
    // exclusive, so each panel keeps its own choice independently of the others.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    int i = 0;
    // Each entry holds the address of a member pointer, which is filled here. The list must not be
    // empty, because its first button is checked at the end.
    for (auto [slot, caption] : buttons) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), box);
        // The index is appended to the prefix, so RadPre1 yields RadPre10, RadPre11 and so on,
        // matching the member names.
        r->setObjectName(QString::fromLatin1(prefix) + QString::number(i++));
        layout->addWidget(r);
        *slot = r;
    }
    (*buttons.begin()->first)->setChecked(true);
    return box;
}

} // namespace

TViewTextDlg::TViewTextDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("ViewTextDlg");
    setWindowTitle(QStringLiteral("計算結果の表示"));
    auto* layout = new QVBoxLayout(this);
    Panel1 = ButtonPanel(this, "Panel1", QStringLiteral("表示内容"),
                         {{&RadRslt0, "なし"},
                          {&RadRslt1, "準備計算の結果"},
                          {&RadRslt2, "応力計算の結果"},
                          {&RadRslt3, "保有耐力の結果"}},
                         "RadRslt");
    PanelPre1 = ButtonPanel(this, "PanelPre1", QStringLiteral("準備計算の結果"),
                            {{&RadPre10, "建物重量の内訳"},
                             {&RadPre11, "設計地震力"},
                             {&RadPre12, "壁量"},
                             {&RadPre13, "風荷重 ( 参考値 )"}},
                            "RadPre1");
    PanelStr1 = ButtonPanel(this, "PanelStr1", QStringLiteral("応力計算の結果"),
                            {{&RadStr10, "せん断力負担率"},
                             {&RadStr11, "層間変形角"},
                             {&RadStr12, "剛性率"},
                             {&RadStr13, "偏心率"},
                             {&RadStr14, "計算ルートの判定"}},
                            "RadStr1");
    PanelEx1 = ButtonPanel(this, "PanelEx1", QStringLiteral("保有耐力計算の結果"),
                           {{&RadEx10, "柱/梁パネル耐力比"},
                            {&RadEx11, "耐力の集計"},
                            {&RadEx12, "必要保有耐力"},
                            {&RadEx13, "解析結果の詳細"}},
                           "RadEx1");
    // The three groups share one place below the choice of group.
    layout->addWidget(Panel1);
    // A hidden widget takes no room in a Qt layout, so the visible panel moves up directly under
    // Panel1.
    for (QWidget* w : {PanelPre1, PanelStr1, PanelEx1}) layout->addWidget(w);
    layout->addStretch(1);

    // This table copies the button pointers, so it has to come after the ButtonPanel calls that
    // set them.
    const std::pair<QRadioButton*, void (TViewTextDlg::*)()> groups[] = {
        {RadRslt0, &TViewTextDlg::RadRslt0Click},
        {RadRslt1, &TViewTextDlg::RadRslt1Click},
        {RadRslt2, &TViewTextDlg::RadRslt2Click},
        {RadRslt3, &TViewTextDlg::RadRslt3Click}};
    // The handler is copied into the lambda, which outlives this local table.
    for (auto [r, handler] : groups)
        connect(r, &QRadioButton::clicked, this,
                kv::Guarded("RadRslt", [this, h = handler] { (this->*h)(); }));
    // Qt emits clicked for a click but not for setChecked. Code that changes a button by itself
    // must therefore call SetStat and ShowResultText too.
    for (QRadioButton* r : {RadPre10, RadPre11, RadPre12, RadPre13})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadPre1", [this] { RadPre1Click(); }));
    for (QRadioButton* r : {RadStr10, RadStr11, RadStr12, RadStr13, RadStr14})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadStr1", [this] { RadStr1Click(); }));
    for (QRadioButton* r : {RadEx10, RadEx11, RadEx12, RadEx13})
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadEx1", [this] { RadEx1Click(); }));
    // The first outer button is checked at this point, so all three inner panels start hidden.
    SetStat();
}

// Derives visibility from the outer buttons alone. As these are exclusive, at most one inner panel
// shows.
void TViewTextDlg::SetStat() {
    PanelPre1->setVisible(RadRslt1->isChecked());
    PanelStr1->setVisible(RadRslt2->isChecked());
    PanelEx1->setVisible(RadRslt3->isChecked());
}

void TViewTextDlg::RadRslt0Click() {
    // The panels are switched before the text is rebuilt. The inner choice survives being hidden,
    // so returning to a group shows its last chosen table again.
    SetStat();
    ShowResultText();
}

void TViewTextDlg::RadRslt1Click() {
    SetStat();
    ShowResultText();
}

void TViewTextDlg::RadRslt2Click() {
    SetStat();
    ShowResultText();
}

void TViewTextDlg::RadRslt3Click() {
    SetStat();
    ShowResultText();
}

void TViewTextDlg::RadPre1Click() {
    ShowResultText();
}

void TViewTextDlg::RadStr1Click() {
    ShowResultText();
}

void TViewTextDlg::RadEx1Click() {
    ShowResultText();
}

void TViewTextDlg::ClearMemo() {
    if (MemoRslt) MemoRslt->clear();
    // Reset together with the text; a leftover count would make the next AddLine open with an
    // extra blank line.
    fLines = 0;
}

void TViewTextDlg::ShowResultText() {
    ClearMemo();
    // The outer choice is tested first because every inner panel has a checked button, even while
    // hidden.
    if (RadRslt1->isChecked()) {
        if (RadPre10->isChecked())
            PutWeightTable();
        else if (RadPre11->isChecked())
            PutSeismicTable();
        else if (RadPre12->isChecked())
            PutWallTable();
        else if (RadPre13->isChecked())
            PutWindTable();
    } else if (RadRslt2->isChecked()) {
        if (RadStr10->isChecked())
            PutShearShareTable();
        else if (RadStr11->isChecked())
            PutDriftTable();
        else if (RadStr12->isChecked())
            PutRigidityTables();
        else if (RadStr13->isChecked())
            PutEccentricityTables();
        else if (RadStr14->isChecked())
            PutRouteTable();
    } else if (RadRslt3->isChecked()) {
        if (RadEx10->isChecked())
            PutStrengthRatioTable();
        else if (RadEx11->isChecked())
            PutStrengthSumTable();
        else if (RadEx12->isChecked())
            PutCapacityTable();
        else if (RadEx13->isChecked())
            PutUltimateDetail();
    }
    // With "なし" the memo stays empty.
}

void TViewTextDlg::AddLine(const QString& line) {
    if (!MemoRslt) return;
    // Block by block, so that empty lines at the top are kept too.
    QTextCursor c(MemoRslt->document());
    // The local cursor is moved to the end so that text is appended wherever the user has placed
    // the caret.
    c.movePosition(QTextCursor::End);
    // An empty document already has one block, so the first line goes into it and later ones open
    // their own. Adding an empty line and then "A" thus gives two blocks, with the blank one on
    // top.
    if (fLines++ > 0) c.insertBlock();
    c.insertText(line);
}

void TViewTextDlg::AddRule(int n) {
    AddLine(QString(n, QLatin1Char('-')));
}

void TViewTextDlg::AddNoResult() {
    AddLine(QStringLiteral("該当する計算結果がありません"));
}

} // namespace kv6
