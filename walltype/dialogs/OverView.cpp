/*
 * Turns one of the named lists into a two-column table of plain texts and shows it in a single
 * shared window. OverViewTable builds the rows without touching widgets, SetData puts them into
 * the tree, and the link at the end lets list editors show, refresh, lock and release the window.
 * bListEditOpen and LockedNames together select the editor's names instead of the model's, and
 * bOverViewOpen spares a hidden window the refill. A Lock must be matched by a Release with the
 * same name list.
 */
#include "walltype/dialogs/OverView.h"

#include "common/ListEntry.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kvw2 {

TOverViewDlg* OverViewDlg = nullptr;

namespace {

// " " + mark for each mark of a floor load row that names a slab mark.
QString MarkTexts(const SlabLoad& s) {
    QString text;
    for (const int16_t m : s.Mark)
        if (m >= 0 && m < SlabName.size()) text += QLatin1Char(' ') + kv::ListEntryName(SlabName[m]);
    return text;
}

} // namespace

QString SectionSizeText(std::span<const int16_t> items) {
    // The loop below reads up to item 6, so a shorter row gives an empty text.
    if (items.size() < 7) return {};
    QString text = QString::number(items[2]);
    // -1 ends the sizes, and so does 0, which rows of older data hold.
    for (int k = 3; k <= 6 && items[k] > 0; ++k) text += QLatin1Char('x') + QString::number(items[k]);
    return text;
}

TOverViewTable OverViewTable(int status, const QStringList* names) {
    TOverViewTable t;
    t.Heads = {QStringLiteral("符号"), QStringLiteral("断面")};
    t.Widths = {100, 200};
    // Names left over without an open editor are not used, and an open editor without names falls
    // back to the model's list.
    const QStringList* locked = bListEditOpen ? names : nullptr;
    auto sections = [&t](const QStringList& list, auto rowItems) {
        for (const QString& entry : list) {
            // The row number comes from the entry, not from its place in the list, so names may
            // stand in another order than the rows. A negative number leaves the second column
            // blank.
            const int r = ListRow(entry);
            t.Rows.push_back({kv::ListEntryName(entry), r >= 0 ? SectionSizeText(rowItems(r)) : QString()});
        }
    };
    switch (status) {
    case kOverBeams:
        sections(locked ? *locked : BeamName, [](int r) { return std::span<const int16_t>(BeamList[r]); });
        break;
    case kOverSubBeams:
        sections(locked ? *locked : SubBeamName,
                 [](int r) { return std::span<const int16_t>(SubBeamList[r]); });
        break;
    case kOverSlabs:
        t.Heads = {QStringLiteral("室名"), QStringLiteral("スラブ符号")};
        t.Widths = {150, 150};
        if (locked) {
            for (const QString& entry : *locked) {
                const int r = ListRow(entry);
                t.Rows.push_back({kv::ListEntryName(entry) + QStringLiteral(" ："),
                                  r >= 0 ? MarkTexts(SlabList[r]) : QString()});
            }
        } else {
            // nSlabList is the index of the last row, not a count, hence the <=; a negative value
            // gives no rows.
            for (int r = 0; r <= nSlabList && r < kListCount; ++r) {
                const SlabLoad& s = SlabList[r];
                t.Rows.push_back({s.Room, s.Mark[0] != -1 ? MarkTexts(s) : QString()});
            }
        }
        break;
    case kOverLoads:
        // Read from the rows themselves, also while the editor is open: it
        // writes its rows at once.
        t.Heads = {QStringLiteral("番号"), QStringLiteral("コメント")};
        t.Widths = {50, 250};
        for (int r = 0; r <= nMemberLoad && r < kListCount; ++r) {
            const BeamLoad& m = MemberLoad[r];
            // A row with number -1 is left out.
            if (m.UserNum != -1) t.Rows.push_back({QString::number(m.UserNum), m.Comment});
        }
        break;
    default:
        t.Heads = {QString(), QString()};
        t.Widths = {100, 200};
        break;
    }
    return t;
}

TOverViewDlg::TOverViewDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("OverViewDlg");
    setWindowTitle(QStringLiteral("定義済みリスト一覧"));
    setModal(false);
    CboContents = new QComboBox(this);
    CboContents->setObjectName("CboContents");
    CboContents->addItems({QStringLiteral("未指定"), QStringLiteral("大梁"), QStringLiteral("小梁"),
                           QStringLiteral("床"), QStringLiteral("追加部材荷重")});
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(2);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CboContents);
    layout->addWidget(ListView1, 1);
    resize(340, 360);
    move(100, 100);
    // activated comes from a choice by the user and not from setCurrentIndex, so SetStat does not
    // trigger a refill through it.
    connect(CboContents, &QComboBox::activated, this, [this](int i) { CboContentsClick(i); });
    SetData();
}

void TOverViewDlg::SetStat() {
    const QSignalBlocker block(CboContents);
    if (bListEditOpen) {
        CboContents->setCurrentIndex(Status);
        CboContents->setEnabled(false);
    } else {
        // Status and the index stay as the editor set them, so the window goes on with the same
        // list.
        CboContents->setEnabled(true);
    }
}

void TOverViewDlg::SetData() {
    const TOverViewTable t = OverViewTable(Status, LockedNames);
    ListView1->clear();
    ListView1->setHeaderLabels({t.Heads[0], t.Heads[1]});
    ListView1->setColumnWidth(0, t.Widths[0]);
    ListView1->setColumnWidth(1, t.Widths[1]);
    // The tree owns the new items, and the next clear deletes them.
    for (const TOverViewRow& row : t.Rows) new QTreeWidgetItem(ListView1, QStringList{row.Caption, row.Text});
}

void TOverViewDlg::CboContentsClick(int index) {
    Status = index;
    SetData();
}

void TOverViewDlg::showEvent(QShowEvent* event) {
    // Kept by the show and hide events, so it is also right when the user closes the window.
    bOverViewOpen = true;
    QDialog::showEvent(event);
}

void TOverViewDlg::hideEvent(QHideEvent* event) {
    bOverViewOpen = false;
    QDialog::hideEvent(event);
}

TOverViewDlg& OverViewForm() {
    if (!OverViewDlg) {
        QWidget* owner = nullptr;
        // Without a main window the owner stays null and the dialog has no parent.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QMainWindow")) owner = w;
        OverViewDlg = new TOverViewDlg(owner);
        // The window goes with its owner; forget it then.
        QObject::connect(OverViewDlg, &QObject::destroyed, [] { OverViewDlg = nullptr; });
    }
    return *OverViewDlg;
}

namespace {

class TWallOverViewLink final : public kv::TOverViewLink {
public:
    void Show() override {
        // Showing comes first as it sets bOverViewOpen; the refill then catches up on changes made
        // while the window was hidden.
        TOverViewDlg& o = OverViewForm();
        o.show();
        o.raise();
        o.SetStat();
        o.SetData();
    }
    void Refresh() override {
        // Uses the pointer, not OverViewForm, so a refresh never creates the window.
        if (bOverViewOpen && OverViewDlg) OverViewDlg->SetData();
    }
    void Lock(int kind, const QStringList* names) override {
        // Set before SetStat and SetData, which both read it. The window is made if needed but not
        // shown. Only the pointer to the names is kept, so the editor's list must live until
        // Release.
        bListEditOpen = true;
        TOverViewDlg& o = OverViewForm();
        o.Status = kind;
        o.LockedNames = names;
        o.SetStat();
        if (bOverViewOpen) o.SetData();
    }
    void Release(const QStringList* names) override {
        // Only the list that holds the lock can release it: if editor B has locked after editor A,
        // a late release by A changes nothing.
        if (!OverViewDlg || !names || OverViewDlg->LockedNames != names) return;
        OverViewDlg->LockedNames = nullptr;
        // Cleared before SetStat, which otherwise would disable the combo again.
        bListEditOpen = false;
        OverViewDlg->SetStat();
        if (bOverViewOpen) OverViewDlg->SetData();
    }
};

} // namespace

kv::TOverViewLink& WallOverViewLink() {
    // Made on the first call and kept until the program ends, so the reference stays valid for the
    // editors.
    static TWallOverViewLink link;
    return link;
}

} // namespace kvw2
