/*
 * Maintains the product list of exposed column bases kept in a binary file, and lets the user pick
 * one product from it. The form state holds the records and does the loading, editing, sorting and
 * saving; the dialog shows them and supplies the callbacks that open the detail and sort forms.
 * With nStat 0, OK copies the selected product out; otherwise OK writes the changed list to the
 * file. InitData loads the records but leaves the view empty, so SetData must follow it.
 */
#include "dialogs/BaseProduct.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBaseDetail.h"
#include "dialogs/SortKai.h"
#include "model/JointTables.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace kv6 {

TBaseProductDlg* BaseProductDlg = nullptr;

namespace {
QString ReadErrorText() {
    return QStringLiteral("ファイル BaseProduct.tbl の読込み中にエラーが発生しました");
}
} // namespace

// Field order is the file format: text of fixed length, the integers, then Res1 and Res2
// alternating value by value. ReadBaseRecord must follow the same order, and the record size used
// for the count check must match it.
void WriteBaseRecord(kv::TBinaryFile& f, const BaseSection& b) {
    f.WriteTextZ(b.Comment, kBaseSectionTextBytes);
    f.WriteInt32s(b.Data);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 4; ++j) {
            f.WriteSingle(b.Res1[k][j]);
            f.WriteSingle(b.Res2[k][j]);
        }
}

void ReadBaseRecord(kv::TBinaryFile& f, BaseSection& b) {
    b.Comment = f.ReadText(kBaseSectionTextBytes);
    f.ReadInt32s(b.Data);
    for (int k = 0; k < 5; ++k)
        for (int j = 0; j < 4; ++j) {
            b.Res1[k][j] = f.ReadSingle();
            b.Res2[k][j] = f.ReadSingle();
        }
}

QString BaseProductPath() {
    return strProgDir + kBaseProductFile;
}

// Fills out only on full success; after a failure it keeps its old content. The result has one
// more entry than the file has records: a cleared spare at the end, which the form state counts
// on.
bool ReadBaseProducts(const QString& path, std::vector<BaseSection>& out) {
    if (!QFile::exists(path)) {
        kv::ShowWarning(QStringLiteral("ファイル BaseProduct.tbl が見つかりません"));
        return false;
    }
    // Errors are remembered instead of interrupting the reads, so one test of Failed() after the
    // loop covers the opening and the reading.
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    std::vector<BaseSection> read;
    if (f.OpenRead(path)) {
        const int32_t n = f.ReadInt32();
        // The count must be one the file can hold, so a damaged count
        // neither sizes a huge table nor reads past the records.
        const qint64 fits = (f.Size() - 4) / kBaseRecordBytes;
        if (!f.Failed() && n >= 0 && n <= fits) {
            // A file with 0 records is valid and yields just the spare entry.
            read.resize(static_cast<std::size_t>(n) + 1);
            for (int32_t i = 0; i < n && !f.Failed(); ++i) {
                ClearBaseSection(read[static_cast<std::size_t>(i)]);
                ReadBaseRecord(f, read[static_cast<std::size_t>(i)]);
            }
            ClearBaseSection(read.back());
        } else if (!f.Failed()) {
            f.Cancel();
            kv::ShowWarning(ReadErrorText());
            return false;
        }
    }
    const bool failed = f.Failed();
    f.Cancel();
    if (failed) {
        kv::ShowWarning(ReadErrorText());
        return false;
    }
    out = std::move(read);
    return true;
}

// Writes the count and then the records. The caller passes the real products only, without the
// spare entry, because the size of the span becomes the count in the file.
TIOResult WriteBaseProducts(const QString& path, std::span<const BaseSection> products) {
    return TIOResult::Of([&] {
        kv::SaveFileAtomically(path, [&](kv::TBinaryFile& f) {
            f.WriteInt32(static_cast<int32_t>(products.size()));
            for (const BaseSection& b : products) WriteBaseRecord(f, b);
        });
    });
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

bool TBaseProductForm::InitData() {
    // The state is emptied before reading, so a failed load leaves no products and one blank spare
    // entry. BufBaseProduct holds NumBaseProduct + 1 entries from here on.
    NumBaseProduct = 0;
    BufBaseProduct.assign(1, BaseSection{});
    ClearBaseSection(BufBaseProduct[0]);
    Selected = -1;
    std::vector<BaseSection> read;
    if (!ReadBaseProducts(BaseProductPath(), read)) return false;
    BufBaseProduct = std::move(read);
    NumBaseProduct = static_cast<int32_t>(BufBaseProduct.size()) - 1;
    return true;
}

// Builds one row per product in buffer order, so a row number in the list is also an index into
// BufBaseProduct. The eleven texts match the header labels of the list.
std::vector<QStringList> TBaseProductForm::Rows() const {
    std::vector<QStringList> rows;
    for (int i = 0; i < NumBaseProduct; ++i) {
        const BaseSection& b = BufBaseProduct[static_cast<std::size_t>(i)];
        QStringList row{b.Comment};
        for (int k = 1; k <= 9; ++k) row << QString::number(b.Data[k]);
        // Data[10] is held in tenths: 125 shows as 12.5.
        row << kv::FloatToStr(b.Data[10] / 10.0);
        rows.push_back(row);
    }
    return rows;
}

// The new record is edited outside the list, so cancelling the detail form changes nothing.
bool TBaseProductForm::Add() {
    if (!EditEntry) return false;
    BaseSection entry;
    ClearBaseSection(entry);
    if (!EditEntry(entry, true)) return false;
    // Inserted in front of the spare entry, which stays last.
    BufBaseProduct.insert(BufBaseProduct.begin() + NumBaseProduct, entry);
    ++NumBaseProduct;
    ++Modified;
    return true;
}

bool TBaseProductForm::Update() {
    if (!EditEntry || Selected < 0 || Selected >= NumBaseProduct) return false;
    // Works on a copy, so the list keeps the old record if the edit is cancelled.
    BaseSection entry = BufBaseProduct[static_cast<std::size_t>(Selected)];
    if (!EditEntry(entry, false)) return false;
    CopyBaseSection(entry, BufBaseProduct[static_cast<std::size_t>(Selected)]);
    ++Modified;
    return true;
}

bool TBaseProductForm::Delete() {
    // The last remaining product cannot be deleted; this is tested before the selection, so the
    // message appears even with no row selected.
    if (NumBaseProduct <= 1) {
        kv::ShowWarning(QStringLiteral("全データを削除することはできません"));
        return false;
    }
    if (Selected < 0 || Selected >= NumBaseProduct) return false;
    if (!kv::AskYesNo(QStringLiteral("選択された露出柱脚リストを削除してもよろしいですか？"))) return false;
    BufBaseProduct.erase(BufBaseProduct.begin() + Selected);
    --NumBaseProduct;
    // The old index would now point at the next product or at the spare entry.
    Selected = -1;
    ++Modified;
    return true;
}

// Reorders the products by the order the callback returns. The count limit comes from the sort
// form, which takes fewer than kSortKaiMax entries here.
bool TBaseProductForm::Sort() {
    if (NumBaseProduct <= 1) {
        kv::ShowWarning(QStringLiteral("並べ替えるデータがありません"));
        return false;
    }
    if (NumBaseProduct >= kSortKaiMax) {
        kv::ShowWarning(QStringLiteral("データ数が多すぎるため並べ替えができません"));
        return false;
    }
    if (!AskOrder) return false;
    QStringList comments;
    for (int i = 0; i < NumBaseProduct; ++i) comments << BufBaseProduct[static_cast<std::size_t>(i)].Comment;
    std::vector<int> order;
    if (!AskOrder(comments, order) || static_cast<int>(order.size()) != NumBaseProduct) return false;
    // The order must name every product once, or nothing is moved.
    std::vector<bool> seen(order.size(), false);
    for (int j : order) {
        if (j < 0 || j >= NumBaseProduct || seen[static_cast<std::size_t>(j)]) return false;
        seen[static_cast<std::size_t>(j)] = true;
    }
    // Read from a copy, because the loop overwrites entries it still needs. order[j] is the old
    // index of the product that goes to place j: {2, 0, 1} puts the third product first. The spare
    // entry stays at the end.
    const std::vector<BaseSection> work = BufBaseProduct;
    for (int j = 0; j < NumBaseProduct; ++j)
        BufBaseProduct[static_cast<std::size_t>(j)] =
            work[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])];
    ++Modified;
    return true;
}

// Hands the choice to the caller as a copy in SelBaseProduct, so later changes to the list do not
// reach it.
bool TBaseProductForm::SelectProduct() {
    if (Selected < 0 || Selected >= NumBaseProduct) {
        kv::ShowWarning(QStringLiteral("データを選択してください"));
        return false;
    }
    CopyBaseSection(BufBaseProduct[static_cast<std::size_t>(Selected)], SelBaseProduct);
    return true;
}

// True lets the dialog close. In edit mode nothing is written when no change was counted, and a
// failed write warns and returns false, so the form stays open with the edits still in memory.
bool TBaseProductForm::Ok() {
    if (nStat == 0) return SelectProduct();
    if (Modified <= 0) return false;
    const TIOResult written = WriteBaseProducts(
        BaseProductPath(),
        std::span<const BaseSection>(BufBaseProduct.data(), static_cast<std::size_t>(NumBaseProduct)));
    if (!written.Ok()) {
        kv::ShowIOWarning(written);
        return false;
    }
    return true;
}

// True only when a product was picked, so a double click in edit mode does not close the form.
bool TBaseProductForm::DblClick() {
    if (nStat != 0) {
        Update();
        return false;
    }
    return SelectProduct();
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TBaseProductDlg::TBaseProductDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("BaseProductDlg");
    setWindowTitle(QStringLiteral("露出柱脚データベース"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral(" コメント"), QStringLiteral(" D"), QStringLiteral(" d1"),
                                QStringLiteral(" d2"), QStringLiteral(" D"), QStringLiteral(" d1"),
                                QStringLiteral(" d2"), QStringLiteral("本数"), QStringLiteral(" 径"),
                                QStringLiteral(" F値"), QStringLiteral(" バネ剛性")});
    ListView1->setMinimumWidth(640);
    auto* groups = new QHBoxLayout;
    for (const char* caption :
         {"強軸方向ベース形状", "弱軸方向ベース形状", "アンカーボルト", "バネ剛性  x10⁶   N･m/rad"})
        groups->addWidget(new QLabel(QString::fromUtf8(caption), this));
    // The edit links go through Run, which refreshes the list after a successful change.
    LabelAdd1 = dlg::NewLink(this, "LabelAdd1", "新規", [this] { Run([this] { return Form.Add(); }); });
    LabelUpdate1 =
        dlg::NewLink(this, "LabelUpdate1", "更新", [this] { Run([this] { return Form.Update(); }); });
    LabelDelete1 =
        dlg::NewLink(this, "LabelDelete1", "削除", [this] { Run([this] { return Form.Delete(); }); });
    LabelSort1 =
        dlg::NewLink(this, "LabelSort1", "並べ替え", [this] { Run([this] { return Form.Sort(); }); });
    auto* links = new QHBoxLayout;
    for (QLabel* l : {LabelAdd1, LabelUpdate1, LabelDelete1, LabelSort1}) links->addWidget(l);
    links->addStretch();
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn);
    OKBtn->setText(QStringLiteral("完了"));
    auto* all = new QVBoxLayout(this);
    all->addLayout(groups);
    all->addWidget(ListView1);
    all->addLayout(links);
    all->addLayout(buttons);

    // Mirrors the selected row into the form state, with -1 for none.
    auto selected = [this] {
        const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
        Form.Selected = items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first());
    };
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this, selected] {
        selected();
        UpdateEditLinks();
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Form.nStat == 0) {
            if (Form.DblClick()) done(1);
        } else {
            // Calls Update through Run instead of DblClick, so the edited row is redrawn.
            Run([this] { return Form.Update(); });
        }
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (Form.Ok()) done(1);
    });
    // Closes with 2, distinct from the 1 that reports success.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    // Opens the detail form on a record and copies it back only if that form ends with 1. The
    // shared form is used when it exists; otherwise a temporary one is made and destroyed on
    // return.
    Form.EditEntry = [this](BaseSection& entry, bool fresh) {
        std::unique_ptr<TInpBaseDetailDlg> own;
        if (!InpBaseDetailDlg) own = std::make_unique<TInpBaseDetailDlg>(this);
        TInpBaseDetailDlg& d = InpBaseDetailDlg ? *InpBaseDetailDlg : *own;
        d.nStat = 0;
        if (fresh) {
            // A new record resets the form and clears TempBase before SetStat; an existing one is
            // copied into TempBase first, because SetData then shows it.
            d.InitData();
            ClearBaseSection(d.TempBase);
            d.SetStat();
            d.move(pos() + QPoint(50, 50));
        } else {
            CopyBaseSection(entry, d.TempBase);
            d.SetData();
            d.SetStat();
        }
        if (d.exec() != 1) return false;
        CopyBaseSection(d.TempBase, entry);
        return true;
    };
    // Shows the comments in the sort form and returns old indexes in their new order. False, with
    // order untouched, if the list cannot be filled, the form is cancelled or no order was
    // completed.
    Form.AskOrder = [this](const QStringList& comments, std::vector<int>& order) {
        std::unique_ptr<TSortKaiDlg> own;
        if (!SortKaiDlg) own = std::make_unique<TSortKaiDlg>(this);
        TSortKaiDlg& d = SortKaiDlg ? *SortKaiDlg : *own;
        d.move(pos() + QPoint(50, 50));
        d.setWindowTitle(QStringLiteral("露出柱脚リストの並べ替え"));
        d.LabelMsg->setText(QStringLiteral("最上行を最初のデータとし、以下、並び順に指定して下さい"));
        if (!d.FillList(comments)) return false;
        if (d.exec() != 1 || d.nDone == 0) return false;
        order.clear();
        // One index per comment, which gives the length Sort requires.
        for (int i = 0; i < comments.size(); ++i) order.push_back(d.iWrk[static_cast<std::size_t>(i)]);
        return true;
    };
}

bool TBaseProductDlg::InitData() {
    const bool ok = Form.InitData();
    ListView1->clear();
    return ok;
}

void TBaseProductDlg::SetStat() {
    for (QLabel* l : {LabelAdd1, LabelUpdate1, LabelDelete1, LabelSort1}) l->setVisible(Form.LinksVisible());
    UpdateEditLinks();
}

// Rebuilds the list from the records and drops the selection, since the old items are gone. Run
// puts the selection back after an edit.
void TBaseProductDlg::SetData() {
    ListView1->clear();
    for (const QStringList& row : Form.Rows()) ListView1->addTopLevelItem(new QTreeWidgetItem(row));
    Form.Selected = -1;
    UpdateEditLinks();
}

// Update and delete need a selected row; add and sort do not.
void TBaseProductDlg::UpdateEditLinks() {
    const bool row = Form.Selected >= 0;
    LabelUpdate1->setEnabled(row);
    LabelDelete1->setEnabled(row);
}

void TBaseProductDlg::showEvent(QShowEvent* event) {
    UpdateEditLinks();
    QDialog::showEvent(event);
}

// Runs one edit and, only if it changed something, rebuilds the list.
void TBaseProductDlg::Run(const std::function<bool()>& handler) {
    // Saved first, because Delete and SetData both reset the selection.
    const int keep = Form.Selected;
    if (!handler()) return;
    SetData();
    // The row number is restored, not the product. Deleting row 2 of 5 selects the product that
    // moved up into row 2, while deleting the last row, 4, leaves nothing selected because only 4
    // remain. After a sort the same row may hold another product.
    if (keep >= 0 && keep < Form.NumBaseProduct) {
        ListView1->setCurrentItem(ListView1->topLevelItem(keep));
        Form.Selected = keep;
    }
    UpdateEditLinks();
}

} // namespace kv6
