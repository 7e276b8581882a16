/*
 * Keeps the isolated-footing and pile-foundation lists and runs the dialogs that edit them. A
 * TFootKind record holds what differs between the two, item numbers included, so one set of code
 * serves both. TFootListForm turns the global tables into rows; Add and Update go through the
 * EditEntry callback, which edits a copy in an entry dialog. There SetData carries BufName and
 * BufData into the control texts and Ok carries them back, so a cancelled entry leaves the tables
 * as they were. Columns refer to footings by slot number, so entries never move, and Delete first
 * searches the lowest floor for a column on the slot.
 */
#include "dialogs/InpFootList.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/DlgTexts.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/IOResult.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

namespace {

// Item 0 of an entry is its in-use mark, so the numbers below start at 1. They index the stored
// data directly; changing one would make existing entries read differently.
TFootKind MakeKindA() {
    TFootKind k;
    k.Kind = kFootKindA;
    k.ListCaption = QStringLiteral("独立基礎リスト");
    k.NewCaption = QStringLiteral("独立基礎リストの新規作成");
    k.UpdateCaption = QStringLiteral("独立基礎リストの更新");
    k.Note = QStringLiteral("このデータは「二次部材の設計」の独立基礎のデータとして使用されます");
    // The headings must match the row FillList builds: the mark, one cell for each of Columns,
    // then the X and Y bars, here 1 + 6 + 2 = 9.
    k.Headings = {QStringLiteral("　符号"), QStringLiteral("X辺長"),     QStringLiteral("Y辺長"),
                  QStringLiteral("せい"),   QStringLiteral("根入長"),    QStringLiteral("偏心 X"),
                  QStringLiteral("偏心 Y"), QStringLiteral("X方向鉄筋"), QStringLiteral("Y方向鉄筋")};
    k.Columns = {1, 2, 3, 4, 11, 12};
    k.BarItem = 5;
    k.BarsX = 6;
    k.BarsY = 7;
    k.EdgeItem = 8;
    // A negative item means the kind has no pile count: the entry dialog then creates no CboType,
    // and Ok stores nothing for it.
    k.PilesItem = -1;
    // Item 5, the bar size, is missing here because it comes from the CboBar combo box and not
    // from an edit.
    k.Fields = {{"Edit2", 1, false, "X方向辺長"},
                {"Edit3", 2, false, "Y方向辺長"},
                {"Edit4", 3, false, "基礎のせい"},
                {"Edit5", 4, false, "根入れ長"},
                {"Edit6", 6, false, "X方向鉄筋本数"},
                {"Edit7", 7, false, "Y方向鉄筋本数"},
                {"Edit8", 8, false, "コンクリート縁から引張鉄筋の重心位置まで"},
                {"Edit9", 9, false, "上部柱が鉄骨造の場合の柱形の断面寸法　X方向"},
                {"Edit10", 10, false, "Y方向"},
                {"Edit11", 11, true, "偏心 X方向"},
                {"Edit12", 12, true, "偏心 Y方向"}};
    k.NewOffset = 100;
    k.UpdateOffset = 50;
    return k;
}

TFootKind MakeKindB() {
    TFootKind k;
    k.Kind = kFootKindB;
    k.ListCaption = QStringLiteral("杭基礎リスト");
    k.NewCaption = QStringLiteral("杭基礎リストの新規作成");
    k.UpdateCaption = QStringLiteral("杭基礎リストの更新");
    k.Note = QStringLiteral("このデータは「二次部材の設計」の杭基礎のデータとして使用されます");
    // Here the row is 1 + 8 + 2 = 11 cells wide.
    k.Headings = {QStringLiteral("　符号"),    QStringLiteral("杭径"),       QStringLiteral("杭本数"),
                  QStringLiteral("杭ピッチ"),  QStringLiteral("杭へりあき"), QStringLiteral("せい"),
                  QStringLiteral("根入長"),    QStringLiteral("偏心 X"),     QStringLiteral("偏心 Y"),
                  QStringLiteral("X方向鉄筋"), QStringLiteral("Y方向鉄筋")};
    k.Columns = {1, 2, 3, 4, 5, 6, 13, 14};
    k.BarItem = 7;
    k.BarsX = 8;
    k.BarsY = 9;
    k.EdgeItem = 10;
    k.PilesItem = 2;
    // Items 2 (pile count) and 7 (bar size) have no edit; Ok stores them from the combo boxes.
    k.Fields = {{"Edit2", 1, false, "杭径"},
                {"Edit3", 3, false, "杭のピッチ"},
                {"Edit4", 4, false, "杭のへりあき"},
                {"Edit5", 5, false, "基礎のせい"},
                {"Edit6", 6, false, "根入れ長"},
                {"Edit7", 8, false, "X方向鉄筋本数"},
                {"Edit8", 9, false, "Y方向鉄筋本数"},
                {"Edit9", 10, false, "コンクリート縁から引張鉄筋の重心位置まで"},
                {"Edit10", 11, false, "上部柱が鉄骨造の場合の柱形の断面寸法　X方向"},
                {"Edit11", 12, false, "Y方向"},
                {"Edit12", 13, true, "偏心 X方向"},
                {"Edit13", 14, true, "偏心 Y方向"}};
    k.NewOffset = 50;
    k.UpdateOffset = 100;
    return k;
}

// Whether a used row of the current floor's columns stands on the slot.
bool ColumnOnFooting(int kind, int slot) {
    // nColumnInfo is the last row index, not a count, hence the inclusive bound; the second test
    // keeps the loop inside the table. Rows with -1 in item 0 are unused and may hold old footing
    // numbers, so they are passed over.
    for (int r = 0; r <= nColumnInfo && r < static_cast<int>(ColumnInfo.size()); ++r) {
        const ColumnRow& c = ColumnInfo[static_cast<std::size_t>(r)];
        if (c[0] != -1 && c[kColFoundation] == kind && c[kColFoundEntry] == slot) return true;
    }
    return false;
}

} // namespace

// Both records are built on first use and live until the program ends, so the forms can hold plain
// references to them. A kind other than kFootKindB gives the isolated footings.
const TFootKind& FootKind(int kind) {
    static const TFootKind a = MakeKindA();
    static const TFootKind b = MakeKindB();
    return kind == kFootKindB ? b : a;
}

// Entries store the index into this list, not the name, so new sizes may only be appended; index 1
// has to remain D13, which the default entry relies on.
const QStringList& FootBarNames() {
    static const QStringList names = {"D10", "D13", "D16", "D19", "D22", "D25"};
    return names;
}

QString& FootName(int kind, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    return kind == kFootKindB ? FootBList.at(s).Name : FootAList.at(s).Name;
}

// The reference points into the global list itself, so writing through it changes the building's
// data at once.
TFootData& FootData(int kind, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    return kind == kFootKindB ? FootBList.at(s).Data : FootAList.at(s).Data;
}

// Add raises this number and Delete leaves it, so it can be larger than the number of listed
// entries.
int16_t& FootMax(int kind) {
    return kind == kFootKindB ? nFootB : nFootA;
}

// Anything but Free must stop a deletion. The user has already been told the reason when Used or
// Failed is returned.
TFootUse FootInUse(int kind, int slot, int curKai) {
    bool used = false;
    if (curKai == 0) {
        used = ColumnOnFooting(kind, slot);
    } else {
        // The lowest floor's file holds the footings' columns; the current
        // floor comes back afterwards.
        const TIOResult searched = TIOResult::Of([&] {
            LoadFloor(0, 1);
            used = ColumnOnFooting(kind, slot);
        });
        // Runs even when the search failed, since LoadFloor may already have replaced the
        // current-floor tables. A failed reload also gives Failed, even if the search itself
        // succeeded.
        const TIOResult back = ReloadCurrentFloor(curKai);
        for (const TIOResult* r : {&searched, &back})
            if (!r->Ok()) {
                kv::ShowIOWarning(*r);
                return TFootUse::Failed;
            }
    }
    if (!used) return TFootUse::Free;
    kv::ShowWarning(dlg::kPlacedRefusal);
    return TFootUse::Used;
}

// ---------------------------------------------------------------------------
// List state
// ---------------------------------------------------------------------------

TFootListForm::TFootListForm(int kind) : Kind(FootKind(kind)), CurKai(nCurKai) {
    // These values serve the first entry of an empty list; once FillList has listed something, the
    // last listed entry replaces them.
    DefaultData.fill(0);
    DefaultData[static_cast<std::size_t>(Kind.BarItem)] = 1;   // D13
    DefaultData[static_cast<std::size_t>(Kind.EdgeItem)] = 80; // mm
}

// Rebuilds RowIndex together with the rows, because Update and Delete translate the selected row
// into a slot through it. With slots 1, 3 and 4 in use, row 1 stands for slot 3.
std::vector<QStringList> TFootListForm::FillList() {
    std::vector<QStringList> rows;
    RowIndex.clear();
    const QStringList& bars = FootBarNames();
    for (int slot = 1; slot <= kFootSlots; ++slot) {
        const TFootData& d = FootData(Kind.Kind, slot);
        if (d[0] != 1) continue;
        QStringList row{FootName(Kind.Kind, slot)};
        for (int item : Kind.Columns) row << QString::number(d[static_cast<std::size_t>(item)]);
        // A stored index outside the bar list leaves the name blank, so the cell reads "5-"
        // instead of "5-D13".
        const int bar = d[static_cast<std::size_t>(Kind.BarItem)];
        const QString barName = bar >= 0 && bar < bars.size() ? bars[bar] : QString();
        for (int item : {Kind.BarsX, Kind.BarsY})
            row << QString::number(d[static_cast<std::size_t>(item)]) + "-" + barName;
        rows.push_back(row);
        RowIndex.push_back(slot);
        DefaultName = FootName(Kind.Kind, slot);
        DefaultData = d;
    }
    // The list may have become shorter, and a selection past its end would index RowIndex out of
    // range.
    if (Selected >= static_cast<int>(RowIndex.size())) Selected = -1;
    return rows;
}

// Freed slots are avoided as long as possible: with highest slot 12 and slot 5 freed, the next
// entry takes 13. Only when the highest slot is 30 is the first free slot searched for from 1, and
// 0 then means that none is left.
int TFootListForm::FreeSlot() const {
    const int highest = FootMax(Kind.Kind);
    if (highest < kFootSlots) return std::max(highest, 0) + 1;
    for (int slot = 1; slot <= kFootSlots; ++slot)
        if (FootData(Kind.Kind, slot)[0] == 0) return slot;
    return 0;
}

bool TFootListForm::Add() {
    const int slot = FreeSlot();
    if (slot == 0) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することはできません"));
        return false;
    }
    if (!EditEntry) return false;
    QString name;
    // A copy of the template, so cancelling the entry dialog does not alter the values offered
    // next time.
    TFootData data = DefaultData;
    if (!EditEntry(0, name, data)) return false;
    FootName(Kind.Kind, slot) = name;
    TFootData& d = FootData(Kind.Kind, slot);
    d = data;
    // The entry form returns item 0 as 0, so the slot has to be marked in use here or FillList
    // would not show it.
    d[0] = 1;
    int16_t& highest = FootMax(Kind.Kind);
    // A reused slot lies below the highest one and must not lower it.
    if (slot > highest) highest = static_cast<int16_t>(slot);
    Edited();
    return true;
}

bool TFootListForm::Update() {
    if (Selected < 0 || Selected >= static_cast<int>(RowIndex.size()) || !EditEntry) return false;
    const int slot = RowIndex[static_cast<std::size_t>(Selected)];
    QString name = FootName(Kind.Kind, slot);
    TFootData data = FootData(Kind.Kind, slot);
    if (!EditEntry(1, name, data)) return false;
    FootName(Kind.Kind, slot) = name;
    TFootData& d = FootData(Kind.Kind, slot);
    // Starts at 1 because the entry form returns item 0 as 0; copying that too would free the slot
    // and drop the entry from the list.
    for (int i = 1; i < kFootItems; ++i) d[static_cast<std::size_t>(i)] = data[static_cast<std::size_t>(i)];
    Edited();
    return true;
}

bool TFootListForm::Delete() {
    if (Selected < 0 || Selected >= static_cast<int>(RowIndex.size())) return false;
    const int slot = RowIndex[static_cast<std::size_t>(Selected)];
    // A freed slot is given to a later entry once the list has reached its
    // last slot, so a footing that a column stands on stays.
    if (FootInUse(Kind.Kind, slot, CurKai) != TFootUse::Free) return false;
    if (!kv::AskYesNo(QStringLiteral("選択されたリストを削除してもよろしいですか？"))) return false;
    // Only the in-use mark is cleared. The name and values stay behind until Add overwrites the
    // slot, so readers must test item 0 first.
    FootData(Kind.Kind, slot)[0] = 0;
    Selected = -1;
    Edited();
    return true;
}

// ---------------------------------------------------------------------------
// Entry state
// ---------------------------------------------------------------------------

TFootDataForm::TFootDataForm(int kind) : Kind(FootKind(kind)) {}

QString TFootDataForm::Caption() const {
    return nStat == 0 ? Kind.NewCaption : Kind.UpdateCaption;
}

void TFootDataForm::SetData() {
    Name = BufName;
    for (QString& t : Text) t.clear();
    for (const TFootField& f : Kind.Fields)
        Text[static_cast<std::size_t>(f.Item)] = QString::number(BufData[static_cast<std::size_t>(f.Item)]);
    // Indexes outside the combo box fall back to the first choice, D10, and Ok then stores that
    // choice.
    CboBar = BufData[static_cast<std::size_t>(Kind.BarItem)];
    if (CboBar < 0 || CboBar >= FootBarNames().size()) CboBar = 0;
    // The pile count doubles as the combo box index: 0 is "指定なし" and 1 to 9 are the counts
    // themselves.
    CboType = Kind.PilesItem >= 0 ? BufData[static_cast<std::size_t>(Kind.PilesItem)] : 0;
    if (CboType < 0 || CboType > 9) CboType = 0;
}

// Both refusals come before BufName and BufData are touched, so a dialog that stays open still
// holds its original values.
bool TFootDataForm::Ok() {
    QString name = Name.trimmed();
    // A mark is at most 9 bytes of code page 932, as the data file keeps it;
    // longer text is cut at a whole character.
    if (kv::AnsiLength(name) > kFootNameLength)
        name = kv::FromAnsi(kv::CutAnsiBytes(kv::ToAnsi(name), kFootNameLength)).trimmed();
    if (name.isEmpty()) {
        kv::ShowWarning(QStringLiteral("符号は必ず入力してください"));
        return false;
    }
    if (nStat == 0) {
        // Only slots in use are compared, so the mark of a deleted entry can be given to a new
        // one. The cut mark is compared, as that is what gets stored.
        const int highest = std::min<int>(FootMax(Kind.Kind), kFootSlots);
        for (int slot = 1; slot <= highest; ++slot)
            if (FootData(Kind.Kind, slot)[0] == 1 && FootName(Kind.Kind, slot) == name) {
                kv::ShowWarning(QStringLiteral("この符号はすでに使われています"));
                return false;
            }
    }
    BufName = name;
    // Clears item 0 as well, which is why Add and Update treat that item separately.
    BufData.fill(0);
    // Every value is optional: a refused text leaves its item 0 after the
    // reader's message and the entry goes on.
    for (const TFootField& f : Kind.Fields) {
        float v = 0;
        if (!dlg::ReadReal(Text[static_cast<std::size_t>(f.Item)], !f.Signed, v)) continue;
        // Eccentricities may be negative and are rounded; the other values are truncated to whole
        // numbers. A result that does not fit the integer item leaves it 0.
        const double stored = f.Signed ? dlg::Rounded(v, 1.0) : dlg::Truncated(v, 1.0, 0.1);
        int32_t item = 0;
        if (dlg::FitInt(stored, item)) BufData[static_cast<std::size_t>(f.Item)] = item;
    }
    BufData[static_cast<std::size_t>(Kind.BarItem)] = CboBar;
    if (Kind.PilesItem >= 0) BufData[static_cast<std::size_t>(Kind.PilesItem)] = CboType;
    return true;
}

// ---------------------------------------------------------------------------
// List dialog
// ---------------------------------------------------------------------------

TFootListDlg::TFootListDlg(QWidget* parent, int kind) : TListWindowDlg(parent), Form(kind) {
    // The base receives the form and the row source before the list is built, and FillList at the
    // end needs both. EditEntry is still empty here; the derived constructor sets it through
    // UseEntryDialog, and until then Add and Update do nothing.
    Attach(Form, [this] { return Form.FillList(); });
    setWindowTitle(Form.Kind.ListCaption);
    MakeListView(Form.Kind.Headings, 640);
    QHBoxLayout* links = MakeEditLinks(
        {"LabelAdd", "LabelUpdate", "LabelDelete"},
        {[this] { return Form.Add(); }, [this] { return Form.Update(); }, [this] { return Form.Delete(); }},
        false, LabelAdd, LabelUpdate, LabelDelete);
    auto* note = new QLabel(Form.Kind.Note, this);
    note->setObjectName("LabelNote");
    OKBtn = MakeCloseButton("OKBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    LayOut(links, buttons);
    FillList();
}

// The buffers must be set before SetData, which reads them into the controls. The caller's name
// and data are written only on result 1, the value OKBtnClick passes to done.
bool TFootListDlg::RunEntryDialog(TFootDataDlg& d, int stat, QString& name, TFootData& data) {
    d.nStat = stat;
    d.BufName = name;
    d.BufData = data;
    d.SetData();
    const int offset = stat == 0 ? Form.Kind.NewOffset : Form.Kind.UpdateOffset;
    d.move(pos() + QPoint(offset, offset));
    if (d.exec() != 1) return false;
    name = d.BufName;
    data = d.BufData;
    return true;
}

// ---------------------------------------------------------------------------
// Entry dialog
// ---------------------------------------------------------------------------

TFootDataDlg::TFootDataDlg(QWidget* parent, int kind) : QDialog(parent), Form(kind) {
    setWindowTitle(Form.Kind.NewCaption);
    auto* form = new QFormLayout;
    EditName = new QLineEdit(this);
    EditName->setObjectName("EditName");
    EditName->setMaxLength(kFootNameLength);
    form->addRow(QStringLiteral("符号"), EditName);
    const bool piles = Form.Kind.PilesItem >= 0;
    CboBar = dlg::NewCombo(this, "CboBar", FootBarNames());
    if (piles) {
        QStringList counts{QStringLiteral("指定なし")};
        for (int n = 1; n <= 9; ++n) counts << QString::number(n);
        CboType = dlg::NewCombo(this, "CboType", counts);
    }
    for (const TFootField& f : Form.Kind.Fields) {
        // Edits grows in step with the kind's Fields; SetData and OKBtnClick pair the two by
        // position.
        QLineEdit* e = dlg::NewEdit(this, f.Edit, 100);
        Edits.push_back(e);
        const bool count = f.Item == Form.Kind.BarsX || f.Item == Form.Kind.BarsY;
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(new QLabel(count ? QStringLiteral("本") : QStringLiteral("mm"), this));
        row->addStretch();
        form->addRow(QString::fromUtf8(f.Label), row);
        // The bar size and the pile count sit before the items they describe.
        if (piles && f.Item == 1) form->addRow(QStringLiteral("杭本数"), CboType);
        // The bar size follows the edit whose item comes just before it: item 4 for isolated
        // footings, item 6 for pile foundations. Without such a field CboBar would get no row.
        if (f.Item == Form.Kind.BarItem - 1) form->addRow(QStringLiteral("使用鉄筋径"), CboBar);
    }
    auto* note = new QLabel(QStringLiteral("「符号」以外のデータ入力は任意です"), this);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), ok, cancel);
    OKBtn = ok;
    CancelBtn = cancel;
    OKBtn->setText(QStringLiteral("完了"));
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(note);
    all->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFootDataDlg::SetData() {
    // The form must convert the buffers first, because the controls are filled from its texts.
    Form.SetData();
    setWindowTitle(Form.Caption());
    EditName->setText(Form.Name);
    for (std::size_t i = 0; i < Edits.size(); ++i)
        Edits[i]->setText(Form.Text[static_cast<std::size_t>(Form.Kind.Fields[i].Item)]);
    CboBar->setCurrentIndex(Form.CboBar);
    if (CboType) CboType->setCurrentIndex(Form.CboType);
}

void TFootDataDlg::OKBtnClick() {
    Form.Name = EditName->text();
    for (std::size_t i = 0; i < Edits.size(); ++i)
        Form.Text[static_cast<std::size_t>(Form.Kind.Fields[i].Item)] = Edits[i]->text();
    // A combo box without a selection reports -1, which is stored as the first choice.
    Form.CboBar = std::max(CboBar->currentIndex(), 0);
    if (CboType) Form.CboType = std::max(CboType->currentIndex(), 0);
    if (!Form.Ok()) {
        // Both refusals of Ok concern the mark, so the focus goes there.
        EditName->setFocus();
        return;
    }
    done(1);
}

} // namespace kv6
