/*
 * Turns the defined lists into two-column tables of name and description and shows them in a
 * window that does not block. OverViewTable makes the rows from the model, or from an editor's
 * working names while the lock is on, and SetData puts them into the tree. The lock is shared
 * state: LockOverView records the editor's name list as owner, and ReleaseOverView gives the
 * choice of list back to the user when that same list is passed. While the window is hidden its
 * rows are not rebuilt, so ShowOverView fills them afresh.
 */
#include "dialogs/OverView.h"

#include "common/ListEntry.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv6 {

TOverViewDlg* OverViewDlg = nullptr;
bool bOverViewOpen = false;
bool bOverViewLocked = false;

namespace {

constexpr int kKindRC = 0, kKindS = 1, kKindSRC = 2;

// items[first] / divisor, then "x" and the next items / divisor up to item 6
// while they hold a size (-1, or 0 in older data, ends the sizes).
QString Sizes(std::span<const int16_t> items, int first, double divisor) {
    QString text;
    for (int k = first; k <= 6 && k < static_cast<int>(items.size()); ++k) {
        // The first size is written whatever its value; only later ones can end the text. With
        // first 2 and divisor 10, the items 1, 3, 3185, 69, -1 give "318.5x6.9".
        if (k > first && items[k] <= 0) break;
        if (k > first) text += QLatin1Char('x');
        text += kv::FloatToStr(items[k] / divisor);
    }
    return text;
}

QString KindSuffix(int kind) {
    if (kind == kKindRC) return QStringLiteral(" ( RC )");
    if (kind == kKindSRC) return QStringLiteral(" ( SRC )");
    return {};
}

QString MarkTexts(const SlabLoad& s) {
    QString text;
    // Marks are indices into SlabName; those outside it are skipped. Each name brings its own
    // leading space, so names A and B give " A B".
    for (const int16_t m : s.Mark)
        if (m != -1 && m >= 0 && m < SlabName.size())
            text += QLatin1Char(' ') + kv::ListEntryName(SlabName[m]);
    return text;
}

} // namespace

QString ColumnSectionText(std::span<const int16_t> items) {
    if (items.size() < 7) return {};
    QString prefix;
    double divisor = 1;
    // Steel sizes are held in tenths and the others in whole units, so the divisor depends on the
    // kind. A steel shape code outside 0 to 3 gets no prefix.
    if (items[0] == kKindS) {
        divisor = 10;
        if (items[1] == 0 || items[1] == 1)
            prefix = QStringLiteral("H-");
        else if (items[1] == 2)
            prefix = QStringLiteral("□-");
        else if (items[1] == 3)
            prefix = QStringLiteral("○-");
    }
    return prefix + Sizes(items, 2, divisor) + KindSuffix(items[0]);
}

QString GirderSectionText(std::span<const int16_t> items) {
    if (items.size() < 7) return {};
    // The kind is added here because the sub-beam text leaves it out: kind 0 with sizes 300 and
    // 600 becomes "300x600 ( RC )".
    return SubBeamSectionText(items) + KindSuffix(items[0]);
}

QString SubBeamSectionText(std::span<const int16_t> items) {
    if (items.size() < 7) return {};
    const bool steel = items[0] == kKindS;
    // Steel gets "H-" without a look at the shape code in items[1], unlike columns.
    return (steel ? QStringLiteral("H-") : QString()) + Sizes(items, 2, steel ? 10 : 1);
}

TOverViewTable OverViewTable(int status, const QStringList* names) {
    TOverViewTable t;
    t.Heads = {QStringLiteral("符号"), QStringLiteral("断面")};
    t.Widths = {100, 200};
    // Working names count only under the lock; otherwise, or when names is null, the model's lists
    // are read.
    const QStringList* locked = bOverViewLocked ? names : nullptr;
    auto sections = [&t](const QStringList& list, auto text) {
        for (const QString& entry : list) {
            // The entry itself tells which table row describes it, so its place in the name list
            // does not matter. A negative row keeps the name with an empty description.
            const int s = ListRow(entry);
            t.Rows.push_back({kv::ListEntryName(entry), s >= 0 ? text(s) : QString()});
        }
    };
    switch (status) {
    case kOverColumns:
        sections(locked ? *locked : ColumnName, [](int s) { return ColumnSectionText(ColumnList[s]); });
        break;
    case kOverGirders:
        sections(locked ? *locked : BeamName, [](int s) { return GirderSectionText(BeamList[s]); });
        break;
    case kOverSubBeams:
        sections(locked ? *locked : SubBeamName, [](int s) { return SubBeamSectionText(SubBeamList[s]); });
        break;
    case kOverSlabs:
        t.Heads = {QStringLiteral("室名"), QStringLiteral("スラブ符号")};
        t.Widths = {150, 150};
        if (locked) {
            // Entries of a working list are all shown, even those without marks, whereas the
            // model's list below leaves out unused rows.
            for (const QString& entry : *locked) {
                const int r = ListRow(entry);
                t.Rows.push_back({kv::ListEntryName(entry) + QStringLiteral(" ："),
                                  r >= 0 ? MarkTexts(SlabList[r]) : QString()});
            }
        } else {
            // nSlabList is the last used index, not a count, hence the <=. A first mark of -1
            // means an unused row.
            for (int r = 0; r <= nSlabList && r < kListCount; ++r)
                if (SlabList[r].Mark[0] != -1) t.Rows.push_back({SlabList[r].Room, MarkTexts(SlabList[r])});
        }
        break;
    case kOverLoads:
        t.Heads = {QStringLiteral("番号"), QStringLiteral("コメント")};
        t.Widths = {50, 250};
        // Member loads come from the model even under the lock, and rows with UserNum -1 are left
        // out.
        for (int r = 0; r <= nMemberLoad && r < kListCount; ++r)
            if (MemberLoad[r].UserNum != -1)
                t.Rows.push_back({QString::number(MemberLoad[r].UserNum), MemberLoad[r].Comment});
        break;
    default:
        break;
    }
    return t;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TOverViewDlg::TOverViewDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("OverViewDlg");
    setWindowTitle(QStringLiteral("定義済みリスト一覧"));
    setModal(false);
    CboContents = dlg::NewCombo(this, "CboContents",
                                {QStringLiteral("柱"), QStringLiteral("大梁"), QStringLiteral("小梁"),
                                 QStringLiteral("床"), QStringLiteral("追加部材荷重")});
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setColumnCount(2);
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* all = new QVBoxLayout(this);
    all->addWidget(CboContents);
    all->addWidget(ListView1);
    // Qt sends activated only for a choice by the user, so setting the index in code does not
    // refill the list.
    connect(CboContents, &QComboBox::activated, this, &TOverViewDlg::CboContentsClick);
    CboContents->setCurrentIndex(0);
    Status = 0;
    move(100, 100);
    resize(340, 400);
}

void TOverViewDlg::SetStat() {
    if (bOverViewLocked) {
        const QSignalBlocker block(CboContents);
        CboContents->setCurrentIndex(Status >= 0 && Status < CboContents->count() ? Status : 0);
        CboContents->setEnabled(false);
    } else {
        CboContents->setEnabled(true);
    }
}

void TOverViewDlg::SetData() {
    ListView1->clear();
    const TOverViewTable t = OverViewTable(Status, LockedNames);
    ListView1->setHeaderLabels({t.Heads[0], t.Heads[1]});
    for (int c = 0; c < 2; ++c) ListView1->setColumnWidth(c, t.Widths[static_cast<std::size_t>(c)]);
    // The item adds itself to the tree given as its parent, which then owns it.
    for (const TOverViewRow& row : t.Rows) new QTreeWidgetItem(ListView1, {row.Caption, row.Text});
}

void TOverViewDlg::CboContentsClick(int index) {
    Status = index;
    SetData();
}

void TOverViewDlg::showEvent(QShowEvent* event) {
    // The flag is set here rather than by the callers, so every way of showing the window lets
    // RefreshOverView work.
    bOverViewOpen = true;
    bOverViewVisible = true; // what the main window's modal inputs restore
    QDialog::showEvent(event);
}

void TOverViewDlg::hideEvent(QHideEvent* event) {
    bOverViewOpen = false;
    bOverViewVisible = false;
    QDialog::hideEvent(event);
}

// ---------------------------------------------------------------------------
// The list editors' side
// ---------------------------------------------------------------------------

namespace {
// The working names of the editor holding the lock (its identity too).
const QStringList* gLockOwner = nullptr;
} // namespace

void LockOverView(int kind, const QStringList* names) {
    // The lock is recorded even when the form does not exist. A second editor that locks simply
    // takes over as owner.
    bOverViewLocked = true;
    gLockOwner = names;
    if (!OverViewDlg) return;
    OverViewDlg->Status = kind;
    OverViewDlg->LockedNames = names;
    OverViewDlg->SetStat();
    if (bOverViewOpen) OverViewDlg->SetData();
}

void ReleaseOverView(const QStringList* names) {
    if (!names) return;
    // The pointer goes before the owner test, so the overview does not keep a list whose editor is
    // closing.
    if (OverViewDlg && OverViewDlg->LockedNames == names) OverViewDlg->LockedNames = nullptr;
    // If editor A locks and then B, the release by A changes nothing for B; the release by B
    // unlocks.
    if (names != gLockOwner) return;
    // The editor that locked the overview closes: the user chooses the list
    // again (the caller that locked before the editor may lock it anew).
    gLockOwner = nullptr;
    bOverViewLocked = false;
    if (!OverViewDlg) return;
    OverViewDlg->SetStat();
    if (bOverViewOpen) OverViewDlg->SetData();
}

void RefreshOverView() {
    if (bOverViewOpen && OverViewDlg) OverViewDlg->SetData();
}

void ShowOverView() {
    if (!OverViewDlg) return;
    // Showing comes first, as showEvent sets bOverViewOpen; the state and rows then follow
    // whatever was locked while the window was hidden.
    OverViewDlg->show();
    OverViewDlg->raise();
    OverViewDlg->SetStat();
    OverViewDlg->SetData();
}

} // namespace kv6
