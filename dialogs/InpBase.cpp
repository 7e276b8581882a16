/*
 * Keeps the building's list of exposed column bases and the references to it from the column
 * sections in step. The form state does the work on the global BaseList, whose entries count from
 * 1 while the selected row counts from 0. Its two callbacks, set by the dialog's constructor, open
 * the entry dialog and the product table. New and changed entries are edited in a local copy and
 * reach the list only when confirmed. A deletion first rewrites the floors and then closes the gap
 * in the list.
 */
#include "dialogs/InpBase.h"

#include "dialogs/BaseProduct.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBaseDetail.h"
#include "model/FloorRewrite.h"
#include "model/JointTables.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace kv6 {

namespace {

// Item 47 of the current floor's column sections after entry e was removed:
// e becomes none, the entries above it move down one.
bool RenumberColumnBases(int e) {
    // With e = 3, references 3, 4 and 5 become 0, 3 and 4, while 1 and 2 stay. The result tells
    // the caller whether this floor's sections were altered.
    bool changed = false;
    for (int s = 0; s <= nColumnList && s < kListCount; ++s) {
        int16_t& item = ColumnList[static_cast<std::size_t>(s)][kColBaseItem];
        if (item == e) {
            item = 0;
            changed = true;
        } else if (item > e) {
            --item;
            changed = true;
        }
    }
    return changed;
}

} // namespace

std::vector<QStringList> TInpBaseForm::Rows() const {
    std::vector<QStringList> rows;
    for (int i = 1; i <= nBaseList && i <= kMaxBaseList; ++i) {
        const BaseSection& b = BaseList[static_cast<std::size_t>(i)];
        // The eleven cells must match the headings given to MakeListView in number and order. The
        // shape flag Data[0] and the items after Data[9] are not listed.
        QStringList row{QString::number(i), b.Comment};
        for (int k = 1; k <= 9; ++k) row << QString::number(b.Data[k]);
        rows.push_back(row);
    }
    return rows;
}

bool TInpBaseForm::Add() {
    if (nBaseList >= kMaxBaseList) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することは出来ません"));
        return false;
    }
    if (!EditEntry) return false;
    BaseSection entry;
    ClearBaseSection(entry);
    if (!EditEntry(entry, true)) return false;
    // The count grows only after the entry is confirmed, so a cancelled dialog leaves no blank
    // entry behind.
    ++nBaseList;
    CopyBaseSection(entry, BaseList[static_cast<std::size_t>(nBaseList)]);
    Edited();
    return true;
}

bool TInpBaseForm::Update() {
    if (Selected < 0 || Selected >= nBaseList || !EditEntry) return false;
    BaseSection entry;
    // Editing a copy keeps the listed entry intact when the dialog is cancelled.
    CopyBaseSection(BaseList[static_cast<std::size_t>(Selected + 1)], entry);
    if (!EditEntry(entry, false)) return false;
    CopyBaseSection(entry, BaseList[static_cast<std::size_t>(Selected + 1)]);
    Edited();
    return true;
}

bool TInpBaseForm::Delete() {
    if (Selected < 0 || Selected >= nBaseList) return false;
    const int e = Selected + 1;
    if (!kv::AskYesNo(QStringLiteral("選択された露出柱脚リストを削除してもよろしいですか？"))) return false;
    // Every floor's column sections follow the new numbering, all floor
    // files together or none, so the list and the floors never disagree.
    const TIOResult rewritten = RewriteAllFloors([e](int) { return RenumberColumnBases(e); });
    // The renumbering works on the shared ColumnList for every floor, so the current floor is
    // loaded again before the outcome is looked at, whether the rewrite succeeded or not.
    const TIOResult back = ReloadCurrentFloor(nCurKai);
    if (!rewritten.Ok()) {
        kv::ShowIOWarning(rewritten);
        return false;
    }
    // A failed reload only warns. The floors already carry the new numbers, so the list must still
    // be shortened to match them.
    if (!back.Ok()) kv::ShowIOWarning(back);
    // With five entries and e = 3, entry 4 moves to 3 and 5 to 4, then slot 5 is cleared and the
    // count becomes 4. For the last entry the loop does nothing and only the clearing remains.
    for (int i = e; i < nBaseList; ++i)
        CopyBaseSection(BaseList[static_cast<std::size_t>(i + 1)], BaseList[static_cast<std::size_t>(i)]);
    ClearBaseSection(BaseList[static_cast<std::size_t>(nBaseList)]);
    --nBaseList;
    // The old row number would now point at a different entry or past the end.
    Selected = -1;
    Edited();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpBaseDlg::TInpBaseDlg(QWidget* parent) : TListWindowDlg(parent) {
    Attach(Form, [this] { return Form.Rows(); });
    setObjectName("InpBaseDlg");
    setWindowTitle(QStringLiteral("露出柱脚リスト"));
    MakeListView({QStringLiteral("番号"), QStringLiteral(" コメント"), QStringLiteral(" D"),
                  QStringLiteral(" d1"), QStringLiteral(" d2"), QStringLiteral(" D"), QStringLiteral(" d1"),
                  QStringLiteral(" d2"), QStringLiteral("本数"), QStringLiteral(" 径"),
                  QStringLiteral(" F値")},
                 600);
    QHBoxLayout* links = MakeEditLinks(
        {"LabelAdd1", "LabelUpdate1", "LabelDelete1"},
        {[this] { return Form.Add(); }, [this] { return Form.Update(); }, [this] { return Form.Delete(); }},
        false, LabelAdd1, LabelUpdate1, LabelDelete1);
    LabelBaseProduct = dlg::NewLink(this, "LabelBaseProduct", "露出柱脚データベースの編集", [this] {
        if (Form.EditProducts) Form.EditProducts();
    });
    links->addWidget(LabelBaseProduct);
    BtnOk = MakeCloseButton("BtnOk");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    LayOut(links, buttons);

    // Uses the shared entry dialog if there is one, otherwise a temporary one that lives until
    // this call returns. nStat is set first because the dialog's SetData and SetStat depend on it.
    Form.EditEntry = [this](BaseSection& entry, bool fresh) {
        std::unique_ptr<TInpBaseDetailDlg> own;
        if (!InpBaseDetailDlg) own = std::make_unique<TInpBaseDetailDlg>(this);
        TInpBaseDetailDlg& d = InpBaseDetailDlg ? *InpBaseDetailDlg : *own;
        d.nStat = 1;
        if (fresh) {
            d.InitData();
            // InitData resets only the input fields, and a shared dialog may still hold the
            // section of an earlier call, so that is cleared separately.
            ClearBaseSection(d.TempBase);
            d.SetStat();
        } else {
            CopyBaseSection(entry, d.TempBase);
            d.SetData();
            d.SetStat();
        }
        d.move(pos() + QPoint(50, 50));
        if (d.exec() != 1) return false;
        CopyBaseSection(d.TempBase, entry);
        return true;
    };
    Form.EditProducts = [this] {
        std::unique_ptr<TBaseProductDlg> own;
        if (!BaseProductDlg) own = std::make_unique<TBaseProductDlg>(this);
        TBaseProductDlg& p = BaseProductDlg ? *BaseProductDlg : *own;
        // When the table cannot be prepared, the dialog is not shown at all.
        if (!p.InitData()) return;
        p.move(pos() + QPoint(50, 50));
        p.nStat = 1;
        p.Modified = 0;
        p.SetStat();
        p.SetData();
        p.exec();
    };
    UpdateEditLinks();
}

} // namespace kv6
