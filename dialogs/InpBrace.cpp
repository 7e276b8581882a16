#include "dialogs/InpBrace.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpWallBraceRefs.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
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

void TInpBraceForm::Edited() {
    ++ModifiedFlag;
    CloseBoxEnabled = false;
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
    entry.Data[4] = 1000;
    if (!EditEntry(entry, true)) return false;
    BraceList[static_cast<std::size_t>(s)] = entry;
    Edited();
    return true;
}

bool TInpBraceForm::Update() {
    if (Selected < 0 || Selected >= UsedSlots() || !EditEntry) return false;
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
    if (!LowerRefsOnAllFloors(BraceRef(), s, CurKai)) return false;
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

TInpBraceDlg::TInpBraceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBraceDlg");
    setWindowTitle(QStringLiteral("プレース部材リスト"));
    Form.CurKai = nCurKai;
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("番号"), QStringLiteral("   A"), QStringLiteral("Ae  引張時"),
                                QStringLiteral("Ae 圧縮時"), QStringLiteral("    i"), QStringLiteral("   α"),
                                QStringLiteral("   コメント"), QStringLiteral("材料")});
    ListView1->setMinimumWidth(620);
    LabelAdd1 =
        dlg::NewLink(this, "LabelAdd1", "新規", [this] { Run([this] { return Form.Add(); }, false); });
    LabelUpdate1 =
        dlg::NewLink(this, "LabelUpdate1", "更新", [this] { Run([this] { return Form.Update(); }, true); });
    LabelDelete1 =
        dlg::NewLink(this, "LabelDelete1", "削除", [this] { Run([this] { return Form.Delete(); }, true); });
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    auto* links = new QHBoxLayout;
    for (QLabel* l : {LabelAdd1, LabelUpdate1, LabelDelete1}) links->addWidget(l);
    links->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ListView1);
    all->addLayout(links);
    all->addLayout(buttons);

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
        Form.Selected = items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first());
        UpdateEditLinks();
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { Run([this] { return Form.Update(); }, true); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    Form.EditEntry = [this](BraceSection& entry, bool fresh) {
        std::unique_ptr<TInpBrace1Dlg> own;
        if (!InpBrace1Dlg) own = std::make_unique<TInpBrace1Dlg>(this);
        TInpBrace1Dlg& d = InpBrace1Dlg ? *InpBrace1Dlg : *own;
        d.FromForm();
        PrepareBraceEntry(d.Form, entry.Data, entry.Comment, fresh);
        d.ToForm();
        d.move(pos() + QPoint(50, 50));
        if (d.exec() != 1) return false;
        entry.Data = d.TempData;
        entry.Comment = d.Comment;
        return true;
    };
    FillList();
}

void TInpBraceDlg::FillList() {
    ListView1->clear();
    for (const QStringList& row : Form.Rows()) ListView1->addTopLevelItem(new QTreeWidgetItem(row));
    Form.Selected = -1;
    UpdateEditLinks();
}

void TInpBraceDlg::UpdateEditLinks() {
    LabelUpdate1->setEnabled(Form.Selected >= 0);
    LabelDelete1->setEnabled(Form.Selected >= 0);
}

void TInpBraceDlg::reject() {
    // After an edit only "閉じる" leaves the dialog (with result 1).
    if (Form.CloseBoxEnabled) QDialog::reject();
}

void TInpBraceDlg::Run(const std::function<bool()>& handler, bool beepWithout) {
    if (beepWithout && Form.Selected < 0) {
        QApplication::beep();
        return;
    }
    if (!handler()) return;
    FillList();
}

} // namespace kv6
