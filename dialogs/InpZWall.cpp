/*
 * Registers, changes and deletes the walls standing on a slab, working directly on the global
 * table WallOnSlab, whose walls are numbered from 1 to nWallOnSlab. TInpZWallForm holds the logic
 * and the state without widgets; TInpZWallDlg passes edits and clicks to it and copies the state
 * back with ToForm. Start must run before each showing, as it resets the change flags and reads
 * the weight switch. Wall changes take effect in the table at once, while the weight switch and
 * the change counters wait for ApplyZWallClose.
 */
#include "dialogs/InpZWall.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/UpdateZWall.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace kv6 {

namespace {

const QString kWallExists = QStringLiteral("この位置にはすでに壁が存在します");

// The change counters that a wall or the weight switch makes stale.
void CountZWallChange() {
    ++nModify;
    ++nModGeom;
    ++nModCalc;
    ++nModStr;
}

} // namespace

bool ReadZWallValue(const QString& text, double& value) {
    value = 0;
    // The test for a finite number has to come before the limits: a NaN is neither above 300 nor
    // below -300 and would pass both.
    if (!kv::ParseDecimal(text.trimmed(), value) || !std::isfinite(value)) {
        kv::ShowWarning(QStringLiteral("実数値を入力して下さい"));
        return false;
    }
    // One range serves the thickness in mm and the coordinates in m. It also keeps the stored
    // values within int16_t, since 300 m becomes 30000.
    if (value > 300) {
        kv::ShowWarning(QStringLiteral("値が大きすぎます"));
        return false;
    }
    if (value < -300) {
        kv::ShowWarning(QStringLiteral("値が小さすぎます"));
        return false;
    }
    return true;
}

bool ReadZWallEdits(const std::array<QString, 5>& texts, TZWallValues& iw, int& focus) {
    // The thickness is read and checked before any coordinate.
    std::array<double, 5> v{};
    TZWallValues r{};
    if (!ReadZWallValue(texts[0], v[0])) {
        focus = 0;
        return false;
    }
    // The limit is applied to the rounded thickness: 99.6 becomes 100 and is accepted, 99.4
    // becomes 99 and is refused.
    r[kZWallThick] = kv::Round(v[0]);
    if (r[kZWallThick] < 100) {
        kv::ShowWarning(QStringLiteral("厚さ100mm以下の壁は指定出来ません"));
        focus = 0;
        return false;
    }
    for (int i = 1; i < 5; ++i) {
        if (!ReadZWallValue(texts[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)])) {
            focus = i;
            return false;
        }
    }
    // Coordinates are typed in metres and stored in whole centimetres: 12.34 becomes 1234.
    for (int i = 1; i < 5; ++i)
        r[static_cast<std::size_t>(i)] = kv::Round(v[static_cast<std::size_t>(i)] * 100);
    if (r[1] == r[3] && r[2] == r[4]) {
        kv::ShowWarning(QStringLiteral("始端座標と終端座標が同じになっています"));
        focus = 1;
        return false;
    }
    // The length is judged on the stored ends and on the typed ones: a wall
    // typed shorter than 1 m is refused even when its ends round to 1.00 m.
    const double stored = std::hypot(static_cast<double>(r[1] - r[3]), static_cast<double>(r[2] - r[4]));
    // The stored length is in centimetres, the typed one in metres. From (0, 0) to (0.704, 0.714)
    // the typed length is about 1.003 m, but the stored ends give hypot(70, 71) = 99.70 and the
    // wall is refused. The small tolerances let a wall of exactly 1 m pass despite floating-point
    // error.
    const double typed = std::hypot(v[1] - v[3], v[2] - v[4]);
    if (stored < 99.99 || typed < 1.0 - 1e-9) {
        kv::ShowWarning(QStringLiteral("長さが1m以下の壁は指定出来ません"));
        focus = 1;
        return false;
    }
    // The caller's values are written only here, after all checks, so a refusal leaves them as
    // they were.
    iw = r;
    return true;
}

QString ZWallPointText(int x, int y) {
    return QStringLiteral(" ( ") + kv::FormatFloat("%6.2f", x / 100.0) + QStringLiteral(" , ") +
           kv::FormatFloat("%6.2f", y / 100.0) + QStringLiteral(" )");
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpZWallForm::Start() {
    // Edit[0], the thickness, is left out and keeps its last text.
    for (int i = 1; i < 5; ++i) Edit[static_cast<std::size_t>(i)].clear();
    ModifiedFlag1 = ModifiedFlag2 = 0;
    RegistEnabled = false;
    chkWeight = GlobalOpt[kOptZWallWeight] != 0;
    Focus = -1;
    SetList();
}

// Drops the selection and with it both links, then redraws the walls so that none stays
// highlighted.
void TInpZWallForm::SetList() {
    Selected = -1;
    UpdateEnabled = DeleteEnabled = false;
    HighlightSelected();
}

std::vector<QStringList> TInpZWallForm::Rows() const {
    std::vector<QStringList> rows;
    // Rows come out in table order without gaps, so list row n is wall n + 1; SelectItem,
    // UpdateClick and DeleteClick rely on this. The second limit keeps the loop inside the table.
    for (int i = 1; i <= nWallOnSlab && i <= kMaxZWall; ++i) {
        const auto& w = WallOnSlab[static_cast<std::size_t>(i)];
        rows.push_back({QString::number(w[0]), ZWallPointText(w[1], w[2]), ZWallPointText(w[3], w[4])});
    }
    return rows;
}

void TInpZWallForm::EditChange(int index, const QString& text) {
    if (index < 0 || index >= 5) return;
    Edit[static_cast<std::size_t>(index)] = text;
    // Registration is offered only while all five texts are filled; whether they are valid numbers
    // is judged later in RegistClick.
    RegistEnabled = true;
    for (const QString& t : Edit)
        if (t.isEmpty()) RegistEnabled = false;
}

void TInpZWallForm::SelectItem(int row) {
    // A row outside the table, such as the -1 sent for an empty selection, counts as no selection
    // and disables both links.
    Selected = row >= 0 && row < nWallOnSlab ? row : -1;
    UpdateEnabled = DeleteEnabled = Selected >= 0;
    HighlightSelected();
}

void TInpZWallForm::HighlightSelected() const {
    // Every wall is drawn again, not just the new choice, so the one highlighted before goes back
    // to flag 0.
    for (int i = 1; i <= nWallOnSlab && i <= kMaxZWall; ++i) Draw(i, i == Selected + 1 ? -2 : 0);
}

void TInpZWallForm::Draw(int id, int flg) const {
    // The callback is optional; without one the form works on the table alone.
    if (DrawZWall) DrawZWall(id, flg);
}

// Compares the positions only, start with start and end with end: a wall of another thickness at
// the same place also counts as present. Walls are numbered from 1, so skip 0 leaves none out.
bool TInpZWallForm::WallAt(const TZWallValues& iw, int skip) {
    for (int i = 1; i <= nWallOnSlab && i <= kMaxZWall; ++i) {
        if (i == skip) continue;
        const auto& w = WallOnSlab[static_cast<std::size_t>(i)];
        if (w[1] == iw[1] && w[2] == iw[2] && w[3] == iw[3] && w[4] == iw[4]) return true;
    }
    return false;
}

bool TInpZWallForm::RegistClick() {
    // Focus carries the index of the faulty edit to ToForm; -1 moves no focus.
    Focus = -1;
    if (nWallOnSlab >= kMaxZWall) {
        kv::ShowWarning(QStringLiteral("これ以上登録出来ません"));
        return false;
    }
    TZWallValues iw{};
    if (!ReadZWallEdits(Edit, iw, Focus)) return false;
    if (WallAt(iw, 0)) {
        kv::ShowWarning(kWallExists);
        Focus = 1;
        return false;
    }
    const int id = nWallOnSlab + 1;
    auto& w = WallOnSlab[static_cast<std::size_t>(id)];
    // The narrowing loses nothing, because ReadZWallEdits limits each value to 30000 either way.
    for (std::size_t k = 0; k < 5; ++k) w[k] = static_cast<int16_t>(iw[k]);
    nWallOnSlab = static_cast<int16_t>(id);
    // The thickness stays for the next wall.
    for (int i = 1; i < 5; ++i) Edit[static_cast<std::size_t>(i)].clear();
    RegistEnabled = false;
    DeleteEnabled = true;
    Focus = 1;
    ++ModifiedFlag1;
    Draw(id, 0);
    return true;
}

bool TInpZWallForm::UpdateClick() {
    if (Selected < 0 || Selected >= nWallOnSlab || !EditWall) return false;
    const int id = Selected + 1;
    auto& w = WallOnSlab[static_cast<std::size_t>(id)];
    // The change dialog works on a copy, so a cancelled or refused change leaves the table
    // untouched.
    TZWallValues iw{w[0], w[1], w[2], w[3], w[4]};
    if (!EditWall(iw)) return false;
    // The wall itself is skipped; otherwise a change of thickness alone would be refused as a
    // duplicate of its own position.
    if (WallAt(iw, id)) {
        kv::ShowWarning(kWallExists);
        return false;
    }
    // Draw hands over only the wall number, so the call with -1 has to come while the table still
    // holds the old ends, and the one with 0 after the new ones are in.
    Draw(id, -1);
    for (std::size_t k = 0; k < 5; ++k) w[k] = static_cast<int16_t>(iw[k]);
    Draw(id, 0);
    ++ModifiedFlag2;
    return true;
}

bool TInpZWallForm::DeleteClick() {
    if (Selected < 0 || Selected >= nWallOnSlab) return false;
    if (!kv::AskYesNo(QStringLiteral("選択された雑壁を削除してもよろしいですか？"))) return false;
    const int id = Selected + 1;
    Draw(id, -1);
    // Closes the gap so that the numbers stay consecutive: deleting wall 2 of 4 moves 3 to 2 and 4
    // to 3, clears slot 4 and leaves a count of 3. The slot must be cleared before the count
    // drops, as the count is its index.
    for (int i = id; i < nWallOnSlab; ++i)
        WallOnSlab[static_cast<std::size_t>(i)] = WallOnSlab[static_cast<std::size_t>(i + 1)];
    WallOnSlab[static_cast<std::size_t>(nWallOnSlab)].fill(0);
    --nWallOnSlab;
    Selected = -1;
    UpdateEnabled = false;
    if (nWallOnSlab == 0) DeleteEnabled = false;
    ++ModifiedFlag2;
    return true;
}

bool ApplyZWallClose(const TInpZWallForm& form) {
    // Both sides are compared as on or off, so an option holding another non-zero value is not
    // taken for a change.
    if (form.chkWeight != (GlobalOpt[kOptZWallWeight] != 0)) {
        GlobalOpt[kOptZWallWeight] = form.chkWeight ? 1 : 0;
        CountZWallChange();
    }
    if (form.ModifiedFlag1 + form.ModifiedFlag2 > 0) CountZWallChange();
    // True only when an existing wall was changed or deleted; new walls raise the counters but
    // return false.
    return form.ModifiedFlag2 > 0;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpZWallDlg::TInpZWallDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpZWallDlg");
    setWindowTitle(QStringLiteral("スラブ上の雑壁"));

    auto* entry = new QGroupBox(QStringLiteral("雑壁の登録"), this);
    auto* grid = new QGridLayout(entry);
    static const char* const kEditNames[5] = {"Edit0", "Edit1", "Edit2", "Edit3", "Edit4"};
    for (int i = 0; i < 5; ++i) {
        Edits[static_cast<std::size_t>(i)] = dlg::NewEdit(entry, kEditNames[i], 80);
        connect(Edits[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this,
                [this, i](const QString& t) {
                    // ToForm sets the texts itself, and those changes must not come back as
                    // typing.
                    if (FShowing) return;
                    Form.EditChange(i, t);
                    LabelRegist->setEnabled(Form.RegistEnabled);
                });
    }
    grid->addWidget(new QLabel(QStringLiteral("壁厚"), entry), 0, 0);
    grid->addWidget(Edits[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), entry), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("壁始端の位置"), entry), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("X"), entry), 1, 1);
    grid->addWidget(Edits[1], 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), entry), 1, 3);
    grid->addWidget(Edits[2], 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("m"), entry), 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("壁終端の位置"), entry), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("X"), entry), 2, 1);
    grid->addWidget(Edits[3], 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), entry), 2, 3);
    grid->addWidget(Edits[4], 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("m"), entry), 2, 5);
    LabelRegist = dlg::NewLink(entry, "LabelRegist", "この壁を登録する", [this] { LabelRegistClick(); });
    grid->addWidget(LabelRegist, 3, 4, 1, 2);

    LvZWall = new QTreeWidget(this);
    LvZWall->setObjectName("LvZWall");
    LvZWall->setRootIsDecorated(false);
    LvZWall->setSelectionMode(QAbstractItemView::SingleSelection);
    LvZWall->setHeaderLabels(
        {QStringLiteral("壁厚"), QStringLiteral("壁始端の位置"), QStringLiteral("壁終端の位置")});
    LvZWall->setMinimumWidth(420);
    LabelUpdate = dlg::NewLink(this, "LabelUpdate", "更新", [this] { LabelUpdateClick(); });
    LabelDelete = dlg::NewLink(this, "LabelDelete", "削除", [this] { LabelDeleteClick(); });
    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(LabelUpdate);
    links->addWidget(LabelDelete);

    auto* notes = new QLabel(QStringLiteral("これらの値は壁量・剛性率・偏心率の計算に考慮されます\n"
                                            "以下が有効な場合はその重量も考慮されます ( 全階共通 )"),
                             this);
    chkWeight = dlg::NewCheck(this, "chkWeight", "壁の重量を等分布荷重としてスラブに作用させる");
    // Only the form's copy changes here; the global option is written by ApplyZWallClose.
    connect(chkWeight, &QCheckBox::toggled, this, [this](bool on) {
        if (!FShowing) Form.chkWeight = on;
    });
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);

    auto* all = new QVBoxLayout(this);
    all->addWidget(entry);
    all->addWidget(LvZWall);
    all->addLayout(links);
    all->addWidget(notes);
    all->addWidget(chkWeight);
    all->addLayout(buttons);

    connect(LvZWall, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Refilling the list also changes its selection; without this guard FillRows would lose
        // Form.Selected before it could select that row again.
        if (FShowing) return;
        const QList<QTreeWidgetItem*> items = LvZWall->selectedItems();
        Form.SelectItem(items.isEmpty() ? -1 : LvZWall->indexOfTopLevelItem(items.first()));
        LabelUpdate->setEnabled(Form.UpdateEnabled);
        LabelDelete->setEnabled(Form.DeleteEnabled);
    });
    connect(LvZWall, &QTreeWidget::itemDoubleClicked, this, [this] { LabelUpdateClick(); });

    // The change dialog: the start-up form when there is one.
    Form.EditWall = [this](TZWallValues& iw) {
        std::unique_ptr<TUpdateZWallDlg> own;
        if (!UpdateZWallDlg) own = std::make_unique<TUpdateZWallDlg>(this);
        TUpdateZWallDlg& d = UpdateZWallDlg ? *UpdateZWallDlg : *own;
        d.SetValues(iw);
        d.move(pos() + QPoint(50, 50));
        // Any result but 1 leaves iw alone, and UpdateClick then stops without touching the table.
        if (d.exec() != 1) return false;
        iw = d.iw;
        return true;
    };
    ToForm();
}

void TInpZWallDlg::Start() {
    Form.Start();
    ToForm();
}

void TInpZWallDlg::SetList() {
    Form.SetList();
    ToForm();
}

void TInpZWallDlg::FillRows() {
    LvZWall->clear();
    for (const QStringList& row : Form.Rows()) LvZWall->addTopLevelItem(new QTreeWidgetItem(row));
    if (Form.Selected >= 0 && Form.Selected < LvZWall->topLevelItemCount())
        LvZWall->topLevelItem(Form.Selected)->setSelected(true);
}

void TInpZWallDlg::ToForm() {
    // Mutes the widget handlers while the state is copied out; it has to be cleared again at the
    // end, or user input would be ignored.
    FShowing = true;
    // Only differing texts are set, because setText moves the cursor to the end.
    for (std::size_t i = 0; i < Edits.size(); ++i)
        if (Edits[i]->text() != Form.Edit[i]) Edits[i]->setText(Form.Edit[i]);
    FillRows();
    chkWeight->setChecked(Form.chkWeight);
    LabelRegist->setEnabled(Form.RegistEnabled);
    LabelUpdate->setEnabled(Form.UpdateEnabled);
    LabelDelete->setEnabled(Form.DeleteEnabled);
    if (Form.Focus >= 0 && Form.Focus < 5) Edits[static_cast<std::size_t>(Form.Focus)]->setFocus();
    FShowing = false;
}

void TInpZWallDlg::LabelRegistClick() {
    // The widgets are refreshed after a refusal too, since ToForm is what moves the focus to the
    // faulty edit.
    Form.RegistClick();
    ToForm();
}

void TInpZWallDlg::LabelUpdateClick() {
    // A cancelled or refused change alters nothing in the form, so the list and its selection are
    // left as they are.
    if (Form.UpdateClick()) ToForm();
}

void TInpZWallDlg::LabelDeleteClick() {
    if (Form.DeleteClick()) ToForm();
}

} // namespace kv6
