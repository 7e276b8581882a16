/*
 * Edits the continuous footing list FootBList through two layers: widget-free state classes that
 * hold the rules, and Qt dialogs that copy texts and indexes between them and the controls. The
 * list state turns the selected row into a slot through RowIndex, which FillList rebuilds, and
 * calls EditEntry with a mark and values; the list dialog binds that callback to a modal entry
 * dialog. The result comes back once OKClick has accepted it, and then the slot is written.
 * Deleting first asks FootBInUse, which may read the other floors and then load the current one
 * again.
 */
#include "walltype/dialogs/InpFootB.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/InpWall.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kvw2 {

namespace {

const QStringList& BarNames() {
    static const QStringList names(WallBarSizeName.begin(), WallBarSizeName.end());
    return names;
}

// The edits of the entry form: control name, Data item, caption.
struct TFootBField {
    const char* Edit;
    int Item;
    const char* Label;
};
// Item 5 has no line here because a combo box holds the bar. The order is that of the form rows,
// and item 6 also marks the row into which that combo is inserted.
constexpr TFootBField kFields[] = {
    {"Edit2", 1, "左側の出の長さ"}, {"Edit3", 2, "右側の出の長さ"},
    {"Edit4", 3, "基礎のせい"},     {"Edit5", 4, "根入れ長"},
    {"Edit6", 6, "鉄筋間隔"},       {"Edit7", 7, "コンクリート縁から引張鉄筋重心位置まで"},
};

bool SlotUsed(int slot) {
    return FootBList[static_cast<std::size_t>(slot)].Data[0] != 0;
}

// Clamping keeps loops over the result inside slots 1 to 30 whatever nFootBMax holds: 35 gives 30
// and -1 gives 0.
int HighestSlot() {
    return std::clamp<int>(nFootBMax, 0, kFootBSlots);
}

bool BeamOnFooting(int slot) {
    bool on = false;
    ForEachPlacedBeam([&](BeamRow& beam) { on = on || beam[kBeamFootB] == slot; });
    return on;
}

} // namespace

TFootBUse FootBInUse(int slot, int curKai, bool* loaded) {
    bool used = false;
    kv::TFloorAccess& floors = WallFloors();
    if (floors.FloorCount() <= 1) {
        used = BeamOnFooting(slot);
    } else {
        // Set before the search, so the caller learns that the floor tables were touched even when
        // reading fails.
        if (loaded) *loaded = true;
        const kv::TIOResult searched = kv::TIOResult::Of(
            [&] { used = FindOnAllFloors([slot](int) { return BeamOnFooting(slot); }) >= 0; });
        // Attempted whether or not the search succeeded, since the search may have left another
        // floor in the tables.
        const kv::TIOResult back = kv::TIOResult::Of([curKai] {
            LoadFloor(curKai, 1);
            UpdateFloor();
        });
        // Failure is tested before the result of the search, because a search that broke off has
        // not shown that the footing is free. The first failure found is the one reported.
        for (const kv::TIOResult* r : {&searched, &back})
            if (!r->Ok()) {
                kv::ShowIOWarning(*r);
                return TFootBUse::Failed;
            }
    }
    if (!used) return TFootBUse::Free;
    kv::ShowWarning(QStringLiteral("この部材はすでに配置されています。削除出来ません。"));
    return TFootBUse::Used;
}

// ---------------------------------------------------------------------------
// List form
// ---------------------------------------------------------------------------

void TInpFootBForm::Create() {
    ModifiedFlag = 0;
    Selected = -1;
    CloseBoxEnabled = true;
    CurKai = nCurKai;
    FloorsLoaded = false;
    DefaultName.clear();
    DefaultData.fill(0);
    DefaultData[5] = 2; // D13
    DefaultData[6] = 200;
    DefaultData[7] = 80;
}

std::vector<QStringList> TInpFootBForm::FillList() {
    // RowIndex is rebuilt together with the rows, so row r of the list and RowIndex[r] mean the
    // same slot. With slots 1 and 3 used, row 1 (the second) is slot 3.
    RowIndex.clear();
    std::vector<QStringList> rows;
    for (int s = 1; s <= kFootBSlots; ++s) {
        if (!SlotUsed(s)) continue;
        const FootB& f = FootBList[static_cast<std::size_t>(s)];
        QStringList row{f.Name};
        for (int i = 1; i <= 4; ++i) row << QString::number(f.Data[static_cast<std::size_t>(i)]);
        const int bar = f.Data[5];
        // Bar 2 at 200 gives "D13@200"; a bar index outside the name list leaves the name empty
        // and shows "@200".
        row << (bar >= 0 && bar < BarNames().size() ? BarNames()[bar] : QString()) + QLatin1Char('@') +
                   QString::number(f.Data[6]);
        rows.push_back(row);
        RowIndex.push_back(s);
        // A new entry starts from the last one listed.
        DefaultName = f.Name;
        std::copy_n(f.Data.begin(), kFootBValues, DefaultData.begin());
    }
    return rows;
}

int TInpFootBForm::FreeSlot() {
    // Delete does not lower nFootBMax, so after slot 3 of 5 is freed the next entry takes 6. Freed
    // slots are searched from 1 upwards once the top has reached 30.
    const int top = HighestSlot();
    if (top < kFootBSlots) return top + 1;
    for (int s = 1; s <= top; ++s)
        if (!SlotUsed(s)) return s;
    return 0;
}

bool TInpFootBForm::Add() {
    const int slot = FreeSlot();
    if (slot == 0) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することはできません"));
        return false;
    }
    QString name;
    // The form works on copies, so a cancelled entry leaves FootBList and nFootBMax as they were.
    // The mark starts empty, the values from the defaults.
    TFootBValues data = DefaultData;
    if (!EditEntry || !EditEntry(0, name, data)) return false;
    FootB& f = FootBList[static_cast<std::size_t>(slot)];
    f.Name = name;
    std::copy_n(data.begin(), kFootBValues, f.Data.begin());
    // OKClick returns item 0 as 0, so the used mark has to be set after the copy.
    f.Data[0] = 1;
    nFootBMax = std::max<int32_t>(nFootBMax, slot);
    Edited();
    return true;
}

bool TInpFootBForm::Update() {
    if (Selected < 0 || Selected >= static_cast<int>(RowIndex.size())) return false;
    FootB& f = FootBList[static_cast<std::size_t>(RowIndex[static_cast<std::size_t>(Selected)])];
    QString name = f.Name;
    TFootBValues data{};
    std::copy_n(f.Data.begin(), kFootBValues, data.begin());
    if (!EditEntry || !EditEntry(1, name, data)) return false;
    f.Name = name;
    // Item 0 is left out: the form returns 0 there, and copying it would free the slot being
    // changed.
    std::copy_n(data.begin() + 1, kFootBValues - 1, f.Data.begin() + 1);
    Edited();
    return true;
}

bool TInpFootBForm::Delete() {
    if (Selected < 0 || Selected >= static_cast<int>(RowIndex.size())) return false;
    const int slot = RowIndex[static_cast<std::size_t>(Selected)];
    // FootBInUse shows its own message for a refusal or a read failure, so the question below
    // comes up just for an entry that can go. FloorsLoaded may be set even if the user then
    // answers no.
    if (FootBInUse(slot, CurKai, &FloorsLoaded) != TFootBUse::Free) return false;
    if (!kv::AskYesNo(QStringLiteral("選択されたリストを削除してもよろしいですか？"))) return false;
    // Clearing item 0 is enough to drop the entry from the list; the other entries do not move, so
    // the slot numbers held by beams stay valid.
    FootBList[static_cast<std::size_t>(slot)].Data[0] = 0;
    Edited();
    return true;
}

// ---------------------------------------------------------------------------
// Entry form
// ---------------------------------------------------------------------------

void TInpFootBDataForm::Create() {
    EditName.clear();
    for (QString& e : Edit) e.clear();
    CboBar = 0;
}

void TInpFootBDataForm::SetData() {
    Caption =
        nStat == 1 ? QStringLiteral("連続基礎リストの更新") : QStringLiteral("連続基礎リストの新規作成");
    EditName = BufName;
    for (const TFootBField& f : kFields)
        Edit[static_cast<std::size_t>(f.Item)] = QString::number(BufData[static_cast<std::size_t>(f.Item)]);
    CboBar = BufData[5] >= 0 && BufData[5] < BarNames().size() ? BufData[5] : 0;
}

bool TInpFootBDataForm::OKClick() {
    const QString mark = EditName.trimmed();
    if (mark.isEmpty()) {
        kv::ShowWarning(QStringLiteral("符号は必ず入力してください"));
        return false;
    }
    if (nStat == 0) {
        for (int s = 1; s <= HighestSlot(); ++s)
            if (SlotUsed(s) && FootBList[static_cast<std::size_t>(s)].Name == mark) {
                kv::ShowWarning(QStringLiteral("この符号はすでに使われています"));
                return false;
            }
    }
    // Starts from zeros, so items 0, 8 and 9 come back as 0 whatever BufData held.
    TFootBValues data{};
    for (const TFootBField& f : kFields) {
        // A text that does not convert has shown its message and stays 0.
        float v = 0;
        if (!kv::TextToReal(Edit[static_cast<std::size_t>(f.Item)].trimmed(), true, v)) continue;
        int32_t item = 0;
        // Adding 0.1 before cutting off the fraction lifts a value just under a whole number:
        // 199.95 becomes 200, while 200.8 also gives 200. A value that does not fit leaves the
        // item at 0.
        if (kv::dlg::FitInt(kv::dlg::Truncated(v, 1.0, 0.1), item))
            data[static_cast<std::size_t>(f.Item)] = item;
    }
    data[5] = CboBar;
    BufName = mark;
    BufData = data;
    return true;
}

TInpFootBDataDlg::TInpFootBDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpFootBDataDlg");
    setWindowTitle(QStringLiteral("連続基礎リストの定義"));
    namespace dlg = kv::dlg;
    auto* form = new QFormLayout;
    EditName = dlg::NewEdit(this, "EditName", 120);
    EditName->setMaxLength(kFootBMarkChars);
    form->addRow(QStringLiteral("符号"), EditName);
    for (const TFootBField& f : kFields) {
        // The bar before its pitch, also in the tab order: "配筋" D13 @ 200 mm.
        if (f.Item == 6) CboBar = dlg::NewCombo(this, "CboBar", BarNames());
        QLineEdit* e = dlg::NewEdit(this, f.Edit, 100);
        Edits[static_cast<std::size_t>(f.Item)] = e;
        auto* row = new QHBoxLayout;
        if (f.Item == 6) {
            row->addWidget(CboBar);
            row->addWidget(new QLabel(QStringLiteral("@"), this));
        }
        row->addWidget(e);
        row->addWidget(new QLabel(QStringLiteral("mm"), this));
        row->addStretch();
        form->addRow(f.Item == 6 ? QStringLiteral("配筋") : QString::fromUtf8(f.Label), row);
    }
    auto* note = new QLabel(QStringLiteral("「符号」以外のデータ入力は任意です"), this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(note);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Result 2 and the 0 that Escape gives both count as cancelled, because the caller tests for
    // 1.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    Form.Create();
}

void TInpFootBDataDlg::SetData() {
    Form.SetData();
    setWindowTitle(Form.Caption);
    EditName->setText(Form.EditName);
    for (const TFootBField& f : kFields)
        Edits[static_cast<std::size_t>(f.Item)]->setText(Form.Edit[static_cast<std::size_t>(f.Item)]);
    CboBar->setCurrentIndex(Form.CboBar);
}

void TInpFootBDataDlg::OKBtnClick() {
    Form.EditName = EditName->text();
    for (const TFootBField& f : kFields)
        Form.Edit[static_cast<std::size_t>(f.Item)] = Edits[static_cast<std::size_t>(f.Item)]->text();
    Form.CboBar = std::max(CboBar->currentIndex(), 0);
    // OKClick returns false just for the mark, hence the focus there.
    if (!Form.OKClick()) {
        EditName->setFocus();
        return;
    }
    done(1);
}

// ---------------------------------------------------------------------------
// List dialog
// ---------------------------------------------------------------------------

TInpFootBDlg::TInpFootBDlg(QWidget* parent) : kv::TListWindowDlg(parent) {
    setObjectName("InpFootBDlg");
    setWindowTitle(QStringLiteral("連続基礎リスト"));
    Form.Create();
    Attach(Form, [this] { return Form.FillList(); });
    MakeListView({QStringLiteral("符号"), QStringLiteral("左側の出の長さ"), QStringLiteral("右側の出の長さ"),
                  QStringLiteral("基礎のせい"), QStringLiteral("根入れ長"), QStringLiteral("配筋")},
                 640);
    QHBoxLayout* links = MakeEditLinks(
        {"LabelAdd", "LabelUpdate", "LabelDelete"},
        {[this] { return Form.Add(); }, [this] { return Form.Update(); }, [this] { return Form.Delete(); }},
        false, LabelAdd, LabelUpdate, LabelDelete);
    // Each entry in a form of its own, 100 pixels right of and below the list.
    Form.EditEntry = [this](int stat, QString& name, TFootBValues& data) {
        // The buffers are filled before SetData copies them into the controls. The caller's name
        // and data are overwritten on result 1 alone, which lets Add and Update drop a cancelled
        // edit.
        TInpFootBDataDlg d(this);
        d.nStat = stat;
        d.BufName = name;
        d.BufData = data;
        d.SetData();
        d.move(pos() + QPoint(100, 100));
        if (d.exec() != 1) return false;
        name = d.BufName;
        data = d.BufData;
        return true;
    };
    OKBtn = MakeCloseButton("OKBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    LayOut(links, buttons);
    FillList();
}

} // namespace kvw2
