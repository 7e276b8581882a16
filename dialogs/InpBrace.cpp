/*
 * Keeps the list of brace sections in the global BraceList and drives the entry dialog for it. A
 * section's list number is its slot; the slots in use run from 1 without a gap, and the first slot
 * with Data[0] equal to 0 ends the list. The form state holds the add, update and delete logic and
 * reaches the entry dialog only through EditEntry, which the list dialog's constructor supplies.
 * Entries are edited as copies and stored only after acceptance.
 */
#include "dialogs/InpBrace.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpWallBraceRefs.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace kv6 {

namespace {

// Leading slots in use from slot 1 (Data[0] not 0).
int UsedSlots() {
    int n = 0;
    while (n < kMaxBraceList && BraceList[static_cast<std::size_t>(n + 1)].Data[0] != 0) ++n;
    return n;
}

void ClearSlot(BraceSection& b) {
    b.Comment.clear();
    b.Data.fill(0);
}

} // namespace

QStringList BraceRow(const BraceSection& b, int row) {
    QStringList texts{QStringLiteral("  ") + QString::number(row)};
    for (int k = 0; k < kBraceValues; ++k)
        texts << kv::FloatToStr(b.Data[static_cast<std::size_t>(k)] / 1000.0);
    // value gives an empty text for a material code outside the name list.
    texts << b.Comment << BraceMaterialNames().value(b.Data[kBraceMaterial]);
    return texts;
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

std::vector<QStringList> TInpBraceForm::Rows() const {
    std::vector<QStringList> rows;
    const int n = UsedSlots();
    for (int i = 1; i <= n; ++i) rows.push_back(BraceRow(BraceList[static_cast<std::size_t>(i)], i));
    return rows;
}

bool TInpBraceForm::Add() {
    const int s = UsedSlots() + 1;
    if (s > kMaxBraceList) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することは出来ません"));
        return false;
    }
    if (!EditEntry) return false;
    BraceSection entry;
    ClearSlot(entry);
    // Thousandths: the buckling length factor of a new entry starts at 1.
    entry.Data[4] = 1000;
    if (!EditEntry(entry, true)) return false;
    BraceList[static_cast<std::size_t>(s)] = entry;
    Edited();
    return true;
}

bool TInpBraceForm::Update() {
    if (Selected < 0 || Selected >= UsedSlots() || !EditEntry) return false;
    // Selected counts list rows from 0 while slots count from 1, so row 0 is slot 1.
    BraceSection& slot = BraceList[static_cast<std::size_t>(Selected + 1)];
    BraceSection entry = slot;
    if (!EditEntry(entry, false)) return false;
    slot = entry;
    Edited();
    return true;
}

bool TInpBraceForm::Delete() {
    const int n = UsedSlots();
    if (Selected < 0 || Selected >= n) return false;
    const int s = Selected + 1;
    if (!EntryUnusedOnAllFloors(BraceRef(), s, CurKai)) return false;
    if (!kv::AskYesNo(QStringLiteral("選択された部材リストを削除してもよろしいですか？"))) return false;
    // The references are lowered before the list moves, so a failure here leaves the list as it
    // was.
    if (!LowerRefsOnAllFloors(BraceRef(), s, CurKai)) return false;
    // With n = 5 and s = 2, slots 3, 4 and 5 move to 2, 3 and 4; slot 5 is then cleared so that it
    // ends the list.
    for (int i = s; i < n; ++i)
        BraceList[static_cast<std::size_t>(i)] = BraceList[static_cast<std::size_t>(i + 1)];
    ClearSlot(BraceList[static_cast<std::size_t>(n)]);
    Selected = -1;
    Edited();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpBraceDlg::TInpBraceDlg(QWidget* parent) : TListWindowDlg(parent) {
    Attach(Form, [this] { return Form.Rows(); });
    setObjectName("InpBraceDlg");
    setWindowTitle(QStringLiteral("プレース部材リスト"));
    Form.CurKai = nCurKai;
    MakeListView({QStringLiteral("番号"), QStringLiteral("   A"), QStringLiteral("Ae  引張時"),
                  QStringLiteral("Ae 圧縮時"), QStringLiteral("    i"), QStringLiteral("   α"),
                  QStringLiteral("   コメント"), QStringLiteral("材料")},
                 620);
    QHBoxLayout* links = MakeEditLinks(
        {"LabelAdd1", "LabelUpdate1", "LabelDelete1"},
        {[this] { return Form.Add(); }, [this] { return Form.Update(); }, [this] { return Form.Delete(); }},
        true, LabelAdd1, LabelUpdate1, LabelDelete1);
    OKBtn = MakeCloseButton("OKBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    LayOut(links, buttons);

    Form.EditEntry = [this](BraceSection& entry, bool fresh) {
        std::unique_ptr<TInpBrace1Dlg> own;
        // Without the shared entry dialog a temporary one serves this call; its material starts at
        // 0, so none is remembered from one new entry to the next.
        if (!InpBrace1Dlg) own = std::make_unique<TInpBrace1Dlg>(this);
        TInpBrace1Dlg& d = InpBrace1Dlg ? *InpBrace1Dlg : *own;
        d.FromForm();
        PrepareBraceEntry(d.Form, entry.Data, entry.Comment, fresh);
        d.ToForm();
        d.move(pos() + QPoint(50, 50));
        // Any result other than 1 leaves entry untouched.
        if (d.exec() != 1) return false;
        entry.Data = d.TempData;
        entry.Comment = d.Comment;
        return true;
    };
    FillList();
}

} // namespace kv6
