/*
 * Edits the loads and the comment of one node. TInpNodeLoadForm keeps the values as texts: SetLoad
 * makes them from stored tenths, and Ok turns them back into tenths in the Temp fields.
 * TInpNodeLoadDlg moves the texts between the form and its edits, using one index order that
 * Result, SetLoad and Edit have to share. The NodeLoad passed in is only read, so the results are
 * to be taken from the Temp fields and Comment once the dialog ends with 1.
 */
#include "dialogs/InpNodeLoad.h"

#include "dialogs/DlgNumbers.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TInpNodeLoadDlg* InpNodeLoadDlg = nullptr;

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

int32_t& TInpNodeLoadForm::Result(int value) {
    // Returning a reference lets Ok assign the fields in a loop. An index that no case names ends
    // at TempYV, so a new value needs its own case here.
    switch (value) {
    case V:
        return TempV;
    case X:
        return TempX;
    case Y:
        return TempY;
    case MX:
        return TempMX;
    case MY:
        return TempMY;
    case XM:
        return TempXM;
    case YM:
        return TempYM;
    case VX:
        return TempVX;
    case VY:
        return TempVY;
    case XV:
        return TempXV;
    default:
        return TempYV;
    }
}

// A null load means a new entry: empty comment and "0" in each text. The Temp fields keep their
// contents until Ok succeeds.
void TInpNodeLoadForm::SetLoad(const NodeLoad* load) {
    Comment = load ? load->Comment : QString();
    if (!load) {
        Text.fill(QStringLiteral("0"));
        return;
    }
    // The position in this array is the index of the text, so it has to follow the order of the
    // edits in Edit: position 5 is XLoadM here and EditXM there. A stored 125 becomes 12.5.
    const int32_t stored[kValues] = {load->PLoad,  load->XLoad,  load->YLoad,  load->MLoadX,
                                     load->MLoadY, load->XLoadM, load->YLoadM, load->PLoadX,
                                     load->PLoadY, load->XLoadV, load->YLoadV};
    for (int i = 0; i < kValues; ++i)
        Text[static_cast<std::size_t>(i)] = dlg::DecimalText(stored[i] / 10.0, 1);
}

bool TInpNodeLoadForm::Ok() {
    // The tenths are collected locally first, so one bad text leaves the Temp fields and TempFlag
    // unchanged instead of half updated.
    std::array<int32_t, kValues> tenths{};
    for (int i = 0; i < kValues; ++i) {
        float v = 0;
        if (!dlg::ReadReal(Text[static_cast<std::size_t>(i)], i <= Y, v)) return false;
        // Stored in tenths of a kN (kN·m), halves to even; a value whose
        // tenths do not fit the stored integer is refused.
        if (!dlg::FitInt(dlg::Rounded(v, 10.0), tenths[static_cast<std::size_t>(i)])) return false;
    }
    TempFlag = 0;
    for (int i = 0; i < kValues; ++i) {
        Result(i) = tenths[static_cast<std::size_t>(i)];
        // The flag is decided on the rounded tenths: 0.04 becomes 0 and does not count as a load,
        // while a negative value does.
        if (tenths[static_cast<std::size_t>(i)] != 0) TempFlag = 1;
    }
    return true;
}

// Clears the load texts but not the comment. The Temp fields change only when Ok runs, so
// cancelling afterwards discards the clearing.
bool TInpNodeLoadForm::ClearValues() {
    if (!kv::AskYesNo(QStringLiteral("すべての値をクリアーしてよろしいですか？"))) return false;
    Text.fill(QStringLiteral("0"));
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {

// One row of a group: caption, edit, unit.
void AddRow(QGridLayout* grid, int row, const QString& caption, QLineEdit* edit, const QString& unit) {
    // The labels are made without a parent; the grid belongs to a group box, which becomes parent
    // and owner of the labels and the edit.
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit), row, 2);
}

} // namespace

TInpNodeLoadDlg::TInpNodeLoadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpNodeLoadDlg");
    setWindowTitle(QStringLiteral("節点荷重の入力"));
    EditV = dlg::NewEdit(this, "EditV", 100);
    EditX = dlg::NewEdit(this, "EditX", 100);
    EditY = dlg::NewEdit(this, "EditY", 100);
    EditMX = dlg::NewEdit(this, "EditMX", 100);
    EditMY = dlg::NewEdit(this, "EditMY", 100);
    EditVX = dlg::NewEdit(this, "EditVX", 100);
    EditVY = dlg::NewEdit(this, "EditVY", 100);
    EditXM = dlg::NewEdit(this, "EditXM", 100);
    EditXV = dlg::NewEdit(this, "EditXV", 100);
    EditYM = dlg::NewEdit(this, "EditYM", 100);
    EditYV = dlg::NewEdit(this, "EditYV", 100);
    EditCom = dlg::NewEdit(this, "EditCom", 240);
    // Qt also cuts text set by the program to this length, so a longer stored comment is shortened
    // when shown, and FromEdits reads back the short form.
    EditCom->setMaxLength(20);

    const QString kN = QStringLiteral("kN");
    const QString kNm = QStringLiteral("kN･m");
    auto* comment = new QHBoxLayout;
    comment->addWidget(new QLabel(QStringLiteral("この荷重のコメント")));
    comment->addWidget(EditCom);

    auto* longTerm = new QGroupBox(QStringLiteral("長期荷重時の節点荷重"), this);
    // The groups follow the load case, not the index order: EditVX and EditVY stand here although
    // they are positions 7 and 8 in Edit.
    auto* g0 = new QGridLayout(longTerm);
    AddRow(g0, 0, QStringLiteral("下向きに作用する鉛直荷重"), EditV, kN);
    AddRow(g0, 1, QStringLiteral("X 軸方向に作用する荷重"), EditVX, kN);
    AddRow(g0, 2, QStringLiteral("Y 軸方向に作用する荷重"), EditVY, kN);
    AddRow(g0, 3, QStringLiteral("X 軸回りに作用する曲げ"), EditMX, kNm);
    AddRow(g0, 4, QStringLiteral("Y 軸回りに作用する曲げ"), EditMY, kNm);
    auto* seismicX = new QGroupBox(QStringLiteral("X方向地震時の節点荷重"), this);
    auto* g1 = new QGridLayout(seismicX);
    AddRow(g1, 0, QStringLiteral("X 軸の正方向に作用する荷重"), EditX, kN);
    AddRow(g1, 1, QStringLiteral("Z 軸方向に作用する荷重"), EditXV, kN);
    AddRow(g1, 2, QStringLiteral("Y 軸回りに作用する曲げ"), EditXM, kNm);
    auto* seismicY = new QGroupBox(QStringLiteral("Y方向地震時の節点荷重"), this);
    auto* g2 = new QGridLayout(seismicY);
    AddRow(g2, 0, QStringLiteral("Y 軸の正方向に作用する荷重"), EditY, kN);
    AddRow(g2, 1, QStringLiteral("Z 軸方向に作用する荷重"), EditYV, kN);
    AddRow(g2, 2, QStringLiteral("X 軸回りに作用する曲げ"), EditYM, kNm);

    auto* note = new QLabel(QStringLiteral("注 ) 軸組図上で時計回りに作用するものを正とします"), this);
    LabelClear = dlg::NewLink(this, "LabelClear", "すべての荷重を削除", [this] { LabelClearClick(); });
    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("中止"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelClear);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* all = new QVBoxLayout(this);
    all->addLayout(comment);
    all->addWidget(longTerm);
    all->addWidget(seismicX);
    all->addWidget(seismicY);
    all->addWidget(note);
    all->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    // Cancelling ends with Qt's 0, against the 1 of BtnOkClick, and leaves the Temp fields
    // untouched.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the edits with zeros; it has to follow their creation because ToEdits writes to each
    // of them.
    SetLoad(nullptr);
}

QLineEdit* TInpNodeLoadDlg::Edit(int value) const {
    // value has to lie in 0 to kValues - 1, as the array access is not checked. Reordering this
    // table alone would put loads into the wrong fields.
    QLineEdit* const edits[TInpNodeLoadForm::kValues] = {EditV,  EditX,  EditY,  EditMX, EditMY, EditXM,
                                                         EditYM, EditVX, EditVY, EditXV, EditYV};
    return edits[value];
}

void TInpNodeLoadDlg::ToEdits() {
    for (int i = 0; i < TInpNodeLoadForm::kValues; ++i)
        Edit(i)->setText(Form.Text[static_cast<std::size_t>(i)]);
    EditCom->setText(Form.Comment);
}

void TInpNodeLoadDlg::FromEdits() {
    for (int i = 0; i < TInpNodeLoadForm::kValues; ++i)
        Form.Text[static_cast<std::size_t>(i)] = Edit(i)->text();
    Form.Comment = EditCom->text();
}

void TInpNodeLoadDlg::SetLoad(const NodeLoad* load) {
    Form.SetLoad(load);
    ToEdits();
}

void TInpNodeLoadDlg::BtnOkClick() {
    FromEdits();
    // When a text is refused the dialog stays open and the typed texts remain.
    if (Form.Ok()) done(1);
}

void TInpNodeLoadDlg::LabelClearClick() {
    // ToEdits also rewrites the comment edit, so the typed comment has to be in Form first;
    // otherwise clearing the loads would bring back the old comment.
    FromEdits();
    if (Form.ClearValues()) ToEdits();
}

} // namespace kv6
