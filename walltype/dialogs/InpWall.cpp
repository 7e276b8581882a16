/*
 * Edits two lists of wall reinforcement, WallList1 by wall thickness and WallList2 by number.
 * TInpWallForm holds the list rules and asks EditRow for a row; the list dialog sends that to
 * RunRowDialog, which passes the row through TempData to the row dialog and its form for checking.
 * Both lists run from slot 1 without gaps, so list row r is slot r + 1. Deleting from the second
 * list shifts later numbers, which WallBarNumber records as a map from the numbers at opening to
 * the present ones; RenumberWallBars applies such a map to the placed beams.
 */
#include "walltype/dialogs/InpWall.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "walltype/core/ZelEditW0.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <span>

namespace kvw2 {

// While null, RunRowDialog makes a row dialog for each call; once set, the same one is used again
// and keeps its control contents between calls.
TInpWallBarDlg* InpWallBarDlg = nullptr;

namespace {

const QStringList& WallBarNames() {
    static const QStringList names(WallBarSizeName.begin(), WallBarSizeName.end());
    return names;
}

QString NameAt(const QStringList& names, int i) {
    return i >= 0 && i < names.size() ? names[i] : QString();
}

// The slots of a list (slot 0 is never used).
std::span<TWallBarRow> Slots(int list) {
    return list == 1 ? std::span<TWallBarRow>(WallList1) : std::span<TWallBarRow>(WallList2);
}

// Rows in use: from slot 1 up to the first free one.
int UsedRows(int list) {
    const std::span<TWallBarRow> rows = Slots(list);
    // n moves up while the next slot is taken, so a row behind a gap is not counted: with slots 1,
    // 2 and 4 taken the result is 2. That is why Delete has to close the gap.
    int n = 0;
    while (n + 1 < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(n + 1)][0] != 0) ++n;
    return n;
}

// A typed whole number of mm: Trunc(v + 0.1); false after the message.
bool ReadWhole(const QString& text, int16_t& out) {
    float v = 0;
    if (!kv::TextToReal(text.trimmed(), true, v)) return false;
    // 12.95 becomes 13 and 12.8 becomes 12; a number too large for 16 bits gives false, like a
    // text that does not convert.
    return kv::dlg::FitShort(kv::dlg::Truncated(v, 1.0, 0.1), out);
}

int ChoiceIndex(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

} // namespace

const QStringList& WallBendBarNames() {
    static const QStringList names{QStringLiteral("D10"), QStringLiteral("D13"), QStringLiteral("D16"),
                                   QStringLiteral("D19"), QStringLiteral("D22"), QStringLiteral("D25"),
                                   QStringLiteral("D29"), QStringLiteral("D32")};
    return names;
}

// Items 1 and 3 index WallBarSizeName but item 6 indexes WallBendBarNames, so D13 is 2 in the
// first two and 1 in the last. Bar 2 at 200 in both directions, one bending bar of index 1 and
// item 7 at 1 give "1-D13@200", "1-D13@200" and "1-D13".
QStringList WallBarTexts(const TWallBarRow& row) {
    const QString layers = row[7] == 1 ? QStringLiteral("1-") : QStringLiteral("2-");
    auto bars = [&](int bar, int pitch) {
        return layers + NameAt(WallBarNames(), bar) + QLatin1Char('@') + QString::number(pitch);
    };
    return {bars(row[1], row[2]), bars(row[3], row[4]),
            QString::number(row[5]) + QLatin1Char('-') + NameAt(WallBendBarNames(), row[6])};
}

// ---------------------------------------------------------------------------
// Row form
// ---------------------------------------------------------------------------

void TInpWallBarForm::Create() {
    Edit1.clear();
    Edit2.clear();
    Edit3.clear();
    Edit4.clear();
    CboBar1 = CboBar2 = CboBar3 = 0;
    ChkSingle = false;
    SetStat();
}

void TInpWallBarForm::SetStat() {
    Caption = Stat1 == 1 ? QStringLiteral("壁配筋リストの変更") : QStringLiteral("壁配筋リストの追加");
    ThicknessEnabled = Stat2 != 1;
    // A row of list 2 has no thickness, so text left from a list 1 row is removed as the field is
    // disabled.
    if (!ThicknessEnabled) Edit1.clear();
}

// Row layout: item 0 thickness, 1 and 2 vertical bar and pitch, 3 and 4 horizontal bar and pitch,
// 5 and 6 number and size of the bending bars, 7 set to 1 for a single layer. A stored bar index
// that the combo does not offer shows as the first choice, and accepting the form then stores that
// one.
void TInpWallBarForm::SetData() {
    Edit1 = Stat2 == 1 ? QString() : QString::number(TempData[0]);
    Edit2 = QString::number(TempData[2]);
    Edit3 = QString::number(TempData[4]);
    Edit4 = QString::number(TempData[5]);
    CboBar1 = ChoiceIndex(TempData[1], static_cast<int>(WallBarNames().size()));
    CboBar2 = ChoiceIndex(TempData[3], static_cast<int>(WallBarNames().size()));
    CboBar3 = ChoiceIndex(TempData[6], kWallBendChoices);
    ChkSingle = TempData[7] == 1;
}

bool TInpWallBarForm::OKClick() {
    // Works on a copy so that a refusal halfway leaves TempData whole. With Stat2 at 1, item 0
    // passes through unchanged.
    TWallBarRow row = TempData;
    if (Stat2 == 0) {
        if (!ReadWhole(Edit1, row[0])) return false;
        // Item 0 is also what UsedRows reads as the used mark, so a list 1 row stored with
        // thickness 0 would end the list at that slot.
        if (row[0] < kWallMinThickness) {
            kv::ShowWarning(QStringLiteral("壁厚を100mm以下にすることはできません"));
            return false;
        }
    }
    if (!ReadWhole(Edit2, row[2]) || !ReadWhole(Edit3, row[4])) return false;
    if (row[2] == 0 || row[4] == 0) {
        kv::ShowWarning(QStringLiteral("鉄筋間隔を 0 にすることはできません"));
        return false;
    }
    if (row[2] > kWallMaxPitch || row[4] > kWallMaxPitch) {
        kv::ShowWarning(QStringLiteral("鉄筋間隔が法令の値(450)を超えています"));
        return false;
    }
    if (!ReadWhole(Edit4, row[5])) return false;
    row[1] = static_cast<int16_t>(CboBar1);
    row[3] = static_cast<int16_t>(CboBar2);
    row[6] = static_cast<int16_t>(CboBar3);
    row[7] = ChkSingle ? 1 : 0;
    TempData = row;
    return true;
}

TInpWallBarDlg::TInpWallBarDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpWallBarDlg");
    setWindowTitle(QStringLiteral("壁配筋の定義"));
    namespace dlg = kv::dlg;
    Edit1 = dlg::NewEdit(this, "Edit1", 80);
    Edit2 = dlg::NewEdit(this, "Edit2", 80);
    Edit3 = dlg::NewEdit(this, "Edit3", 80);
    Edit4 = dlg::NewEdit(this, "Edit4", 60);
    CboBar1 = dlg::NewCombo(this, "CboBar1", WallBarNames());
    CboBar2 = dlg::NewCombo(this, "CboBar2", WallBarNames());
    CboBar3 = dlg::NewCombo(this, "CboBar3", WallBendBarNames().mid(0, kWallBendChoices));
    ChkSingle = dlg::NewCheck(this, "ChkSingle", "シングル配筋");
    LabelThick = new QLabel(QStringLiteral("壁厚"), this);
    LabelMm = new QLabel(QStringLiteral("mm"), this);

    auto* grid = new QGridLayout;
    // Each grid cell needs a label of its own, as a widget can sit in just one place; LabelMm is
    // kept apart because it is enabled together with the thickness.
    auto mm = [this] { return new QLabel(QStringLiteral("mm"), this); };
    auto at = [this] { return new QLabel(QStringLiteral("@"), this); };
    grid->addWidget(LabelThick, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(LabelMm, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("縦筋"), this), 1, 0);
    grid->addWidget(CboBar1, 1, 1);
    grid->addWidget(at(), 1, 2);
    grid->addWidget(Edit2, 1, 3);
    grid->addWidget(mm(), 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("横筋"), this), 2, 0);
    grid->addWidget(CboBar2, 2, 1);
    grid->addWidget(at(), 2, 2);
    grid->addWidget(Edit3, 2, 3);
    grid->addWidget(mm(), 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("曲げ補強筋の本数-径"), this), 3, 0);
    grid->addWidget(Edit4, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("-"), this), 3, 2);
    grid->addWidget(CboBar3, 3, 3);
    grid->addWidget(ChkSingle, 4, 1, 1, 3);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    Form.Create();
    ToControls();
}

void TInpWallBarDlg::ToControls() {
    setWindowTitle(Form.Caption);
    Edit1->setText(Form.Edit1);
    Edit2->setText(Form.Edit2);
    Edit3->setText(Form.Edit3);
    Edit4->setText(Form.Edit4);
    CboBar1->setCurrentIndex(Form.CboBar1);
    CboBar2->setCurrentIndex(Form.CboBar2);
    CboBar3->setCurrentIndex(Form.CboBar3);
    ChkSingle->setChecked(Form.ChkSingle);
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(LabelThick), static_cast<QWidget*>(LabelMm)})
        w->setEnabled(Form.ThicknessEnabled);
}

void TInpWallBarDlg::FromControls() {
    Form.Edit1 = Edit1->text();
    Form.Edit2 = Edit2->text();
    Form.Edit3 = Edit3->text();
    Form.Edit4 = Edit4->text();
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.CboBar3 = std::max(CboBar3->currentIndex(), 0);
    Form.ChkSingle = ChkSingle->isChecked();
}

void TInpWallBarDlg::SetStat() {
    // Reading the controls first keeps their present contents; without it ToControls would write
    // back whatever older texts Form holds. So adding through a shared dialog starts from the
    // values last shown.
    FromControls();
    Form.SetStat();
    ToControls();
}

void TInpWallBarDlg::SetData() {
    Form.SetData();
    ToControls();
}

void TInpWallBarDlg::OKBtnClick() {
    FromControls();
    if (Form.OKClick()) done(1);
}

// ---------------------------------------------------------------------------
// List form
// ---------------------------------------------------------------------------

void TInpWallForm::Create() {
    ModifiedFlag = 0;
    Selected = Selected2 = -1;
    CloseBoxEnabled = true;
    // A number beyond the rows already gives the default by thickness, and
    // keeps it when rows are renumbered.
    const int used = UsedRows(2);
    // With 3 rows in use the map starts as 0, 1, 2, 3, 0, 0 and so on: used numbers stand for
    // themselves and the rest lead to 0.
    for (int n = 0; n < static_cast<int>(WallBarNumber.size()); ++n)
        WallBarNumber[static_cast<std::size_t>(n)] = static_cast<int16_t>(n <= used ? n : 0);
    Renumbered = false;
}

std::vector<QStringList> TInpWallForm::Rows(int list) const {
    const std::span<TWallBarRow> rows = Slots(list);
    std::vector<QStringList> out;
    for (int s = 1; s <= UsedRows(list); ++s) {
        const TWallBarRow& row = rows[static_cast<std::size_t>(s)];
        QStringList texts{QStringLiteral("  ") + QString::number(list == 1 ? row[0] : s)};
        texts << WallBarTexts(row);
        out.push_back(texts);
    }
    return out;
}

bool TInpWallForm::Add(int list) {
    const std::span<TWallBarRow> rows = Slots(list);
    // The rows run without gaps, so the first free slot follows the last row.
    const int slot = UsedRows(list) + 1;
    if (slot >= static_cast<int>(rows.size())) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することは出来ません"));
        return false;
    }
    TWallBarRow row{};
    if (!EditRow || !EditRow(list, 0, false, row)) return false;
    TWallBarRow& target = rows[static_cast<std::size_t>(slot)];
    target = row;
    // A row of list 2 is marked used; it carries no thickness.
    if (list == 2) target[0] = 1;
    Edited();
    return true;
}

bool TInpWallForm::Update(int list) {
    const int selected = list == 1 ? Selected : Selected2;
    if (selected < 0 || selected >= UsedRows(list)) {
        QApplication::beep();
        return false;
    }
    TWallBarRow& target = Slots(list)[static_cast<std::size_t>(selected + 1)];
    TWallBarRow row = target;
    if (!EditRow || !EditRow(list, 1, true, row)) return false;
    // A row of list 2 keeps its "used" mark; it carries no thickness.
    if (list == 2) row[0] = target[0];
    target = row;
    Edited();
    return true;
}

bool TInpWallForm::Delete(int list) {
    const int selected = list == 1 ? Selected : Selected2;
    const int used = UsedRows(list);
    if (selected < 0 || selected >= used) {
        QApplication::beep();
        return false;
    }
    if (!kv::AskYesNo(QStringLiteral("選択された壁リストを削除してもよろしいですか？"))) return false;
    const std::span<TWallBarRow> rows = Slots(list);
    // The later rows move up one slot; the last slot used becomes free.
    for (int s = selected + 1; s < used; ++s)
        rows[static_cast<std::size_t>(s)] = rows[static_cast<std::size_t>(s + 1)];
    // The move copied the last row up and left the original, which would otherwise appear twice.
    // If the last row is the one deleted, the loop does nothing and this alone removes it.
    rows[static_cast<std::size_t>(used)].fill(0);
    if (list == 2) {
        const int deleted = selected + 1;
        // The map holds present numbers, so deletions add up. With four rows, 0 1 2 3 4 becomes 0
        // 1 0 2 3 after row 2 goes, and 0 1 0 0 2 after the new row 2 goes. Rows added since
        // opening have no entry of their own.
        for (int16_t& n : WallBarNumber)
            if (n == deleted)
                n = 0;
            else if (n > deleted)
                --n;
        Renumbered = true;
    }
    Edited();
    return true;
}

void ForEachPlacedBeam(const std::function<void(BeamRow&)>& visit) {
    // Each value is used as the last axis index in its direction; -1 skips the loops, and the
    // upper clamp keeps the NodeInfo indexes below kMaxAxis.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1);
    const int ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    auto at = [&](int row) {
        if (row >= 0 && row < static_cast<int>(BeamInfo.size()))
            visit(BeamInfo[static_cast<std::size_t>(row)]);
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& p = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (p[kNodeState] == -1) continue;
            // A point refers to the beam towards the next axis, so none is taken on the last one.
            // With nx 2 and ny 1 that makes at most 4 beams along x and 3 along y. Row numbers
            // outside BeamInfo are skipped by the lambda.
            if (x < nx) at(p[kNodeBeamX]);
            if (y < ny) at(p[kNodeBeamY]);
        }
}

// Changes the beams in the tables now in memory. Apply a map once to the same beams: with 0 1 0 2
// 3 a second pass would turn 3, already moved to 2, into 0.
bool RenumberWallBars(const TWallBarNumbers& map) {
    bool changed = false;
    ForEachPlacedBeam([&](BeamRow& beam) {
        int16_t& bar = beam[kBeamWallBar];
        // 0 stands for the default by thickness, so it stays; a number past the end of the map has
        // no new value to take.
        if (bar < 1 || bar >= static_cast<int>(map.size())) return;
        const int16_t now = map[static_cast<std::size_t>(bar)];
        if (now == bar) return;
        bar = now;
        changed = true;
    });
    return changed;
}

// ---------------------------------------------------------------------------
// List dialog
// ---------------------------------------------------------------------------

TInpWallDlg::TInpWallDlg(QWidget* parent) : kv::TListWindowDlg(parent) {
    setObjectName("InpWallDlg");
    setWindowTitle(QStringLiteral("壁配筋リスト"));
    Form.Create();
    Attach(Form, [this] { return Form.Rows(1); });
    const QStringList bars{QStringLiteral("縦筋"), QStringLiteral("横筋"), QStringLiteral("曲げ補強筋")};
    MakeListView(QStringList{QStringLiteral("壁厚")} + bars, 420);
    // The second pane keeps its own selection in Selected2, which is why the form methods take the
    // list number.
    const int pane2 = AddListPane(
        "ListView2", QStringList{QStringLiteral("番号")} + bars, 420, [this] { return Form.Rows(2); },
        Form.Selected2, ListView2);
    QHBoxLayout* links1 = MakeEditLinks({"LabelAdd1", "LabelUpdate1", "LabelDelete1"},
                                        {[this] { return Form.Add(1); }, [this] { return Form.Update(1); },
                                         [this] { return Form.Delete(1); }},
                                        true, LabelAdd1, LabelUpdate1, LabelDelete1);
    QHBoxLayout* links2 = MakePaneLinks(pane2, {"LabelAdd2", "LabelUpdate2", "LabelDelete2"},
                                        {[this] { return Form.Add(2); }, [this] { return Form.Update(2); },
                                         [this] { return Form.Delete(2); }},
                                        true, LabelAdd2, LabelUpdate2, LabelDelete2);
    Form.EditRow = [this](int list, int stat1, bool setData, TWallBarRow& row) {
        return RunRowDialog(list, stat1, setData, row);
    };

    auto group = [this](const QString& title, QTreeWidget* view, QHBoxLayout* links) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        v->addWidget(view);
        v->addLayout(links);
        return box;
    };
    OKBtn = MakeCloseButton("OKBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(group(QStringLiteral("壁配筋の初期設定値"), ListView1, links1));
    all->addWidget(group(QStringLiteral("壁配筋リスト"), ListView2, links2));
    all->addLayout(buttons);
    FillList();
}

bool TInpWallDlg::RunRowDialog(int list, int stat1, bool setData, TWallBarRow& row) {
    std::unique_ptr<TInpWallBarDlg> own;
    // The local dialog lives until the return, so d stays valid through exec and the copy of
    // TempData.
    if (!InpWallBarDlg) own = std::make_unique<TInpWallBarDlg>(this);
    TInpWallBarDlg& d = InpWallBarDlg ? *InpWallBarDlg : *own;
    d.Stat1 = stat1;
    d.Stat2 = list == 1 ? 0 : 1;
    d.SetStat();
    // For a new row the controls keep what they showed, apart from what SetStat changes.
    if (setData) {
        d.TempData = row;
        d.SetData();
    }
    d.move(pos() + QPoint(50, 50));
    if (d.exec() != 1) return false;
    row = d.TempData;
    return true;
}

} // namespace kvw2
