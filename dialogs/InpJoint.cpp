/*
 * Edits the two girder joint lists, one per steel grade, held in the global tables Joint400 and
 * Joint490. TInpJointForm works on the tables without widgets and reaches the detail and sorting
 * dialogs through the EditJoint and AskOrder callbacks, which TInpJointDlg supplies. Each link
 * runs a form handler through Run, which rebuilds the affected list when the handler reports a
 * change. Records are stored without gaps, so a row index is also the table index, and the
 * selection is dropped whenever rows are rebuilt. The constructor creates empty lists; SetData(-1)
 * fills both.
 */
#include "dialogs/InpJoint.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpJointDetail.h"
#include "dialogs/SortKai.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace kv6 {

namespace {

// Here and in Count, 1 selects the 490 table and any other value the 400 table, so both must be
// called with the same nMat to stay in step.
std::array<TJointRecord, kJointTableSize>& Table(int nMat) {
    return nMat == 1 ? Joint490 : Joint400;
}

int32_t& Count(int nMat) {
    return nMat == 1 ? nJoint490 : nJoint400;
}

// The records in use (a count read from a file never reaches beyond the table).
int Used(int nMat) {
    return std::clamp(Count(nMat), 0, kJointTableSize);
}

// Section sizes are stored in tenths, so 125 is shown as 12.5.
QString Tenths(int32_t v) {
    return kv::FloatToStr(v / 10.0);
}

// Joins three consecutive items starting at first; the plates begin at items 7, 10 and 16.
QString Plate(const TJointRecord& r, int first) {
    return QStringLiteral("%1x%2x%3").arg(r[first]).arg(r[first + 1]).arg(r[first + 2]);
}

} // namespace

QString JointSizeText(const TJointRecord& r) {
    return QStringLiteral("H-") + Tenths(r[0]) + "x" + Tenths(r[1]) + "x" + Tenths(r[2]) + "x" + Tenths(r[3]);
}

// The seven texts must keep the order of the column headings set in the dialog's constructor.
// Items 6 and 15 are not shown.
QStringList JointRowTexts(const TJointRecord& r) {
    return {JointSizeText(r),      QStringLiteral("%1-M%2").arg(r[4]).arg(r[5]),   Plate(r, 7),
            Plate(r, 10),          QStringLiteral("%1-M%2").arg(r[13]).arg(r[14]), Plate(r, 16),
            QString::number(r[19])};
}

std::vector<QStringList> TInpJointForm::Rows(int nMat) {
    std::vector<QStringList> rows;
    for (int i = 0; i < Used(nMat); ++i)
        rows.push_back(JointRowTexts(Table(nMat)[static_cast<std::size_t>(i)]));
    return rows;
}

// Both lists can keep a selected row at the same time, so the one used last decides which links
// are active.
bool TInpJointForm::LinksEnabled(int nMat) const {
    return nMat >= 0 && nMat <= 1 && Focused == nMat && Selected[static_cast<std::size_t>(nMat)] >= 0;
}

// Once something has changed, the dialog can no longer be dismissed through reject, so the caller
// gets result 1.
void TInpJointForm::Changed() {
    ++Modified;
    CloseBoxEnabled = false;
}

bool TInpJointForm::Add(int nMat) {
    if (Used(nMat) >= kMaxJointRecords) {
        kv::ShowWarning(QStringLiteral("これ以上リストを追加することは出来ません"));
        return false;
    }
    if (!EditJoint) return false;
    TJointRecord rec{};
    if (!EditJoint(nMat, rec, true)) return false;
    // Count is rewritten from the clamped number, so a count out of range is also brought back
    // into range.
    const int n = Used(nMat);
    Table(nMat)[static_cast<std::size_t>(n)] = rec;
    Count(nMat) = n + 1;
    Changed();
    return true;
}

bool TInpJointForm::Update(int nMat) {
    const int i = Selected[static_cast<std::size_t>(nMat)];
    if (i < 0 || i >= Used(nMat) || !EditJoint) return false;
    // The dialog works on a copy, and the table keeps the old record if the user cancels.
    TJointRecord rec = Table(nMat)[static_cast<std::size_t>(i)];
    if (!EditJoint(nMat, rec, false)) return false;
    Table(nMat)[static_cast<std::size_t>(i)] = rec;
    Changed();
    return true;
}

bool TInpJointForm::Delete(int nMat) {
    const int i = Selected[static_cast<std::size_t>(nMat)];
    const int n = Used(nMat);
    if (i < 0 || i >= n) return false;
    if (!kv::AskYesNo(QStringLiteral("選択された継手リストを削除してもよろしいですか？"))) return false;
    auto& table = Table(nMat);
    // Closes the gap: with n = 5 and i = 1, records 2 to 4 move to 1 to 3, record 4 is cleared and
    // the count becomes 4. A forward copy is correct for this overlap because the target lies
    // before the source.
    std::copy(table.begin() + i + 1, table.begin() + n, table.begin() + i);
    table[static_cast<std::size_t>(n - 1)] = TJointRecord{};
    Count(nMat) = n - 1;
    Selected[static_cast<std::size_t>(nMat)] = -1;
    Changed();
    return true;
}

// order[j] is the old index of the record that goes to row j: {2, 0, 1} puts old record 2 first,
// followed by 0 and 1. A cancelled or incomplete order changes nothing.
bool TInpJointForm::Sort(int nMat) {
    const int n = Used(nMat);
    if (n == 0 || !AskOrder) return false;
    auto& table = Table(nMat);
    QStringList sizes;
    for (int i = 0; i < n; ++i) sizes << JointSizeText(table[static_cast<std::size_t>(i)]);
    std::vector<int> order;
    if (!AskOrder(sizes, order) || static_cast<int>(order.size()) != n) return false;
    // The order must name every record once, or nothing is moved.
    std::vector<bool> seen(order.size(), false);
    for (int j : order) {
        if (j < 0 || j >= n || seen[static_cast<std::size_t>(j)]) return false;
        seen[static_cast<std::size_t>(j)] = true;
    }
    // The records are read from a copy, since moving them in place would overwrite some before
    // they are read.
    const auto work = table;
    for (int j = 0; j < n; ++j)
        table[static_cast<std::size_t>(j)] =
            work[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])];
    Selected[static_cast<std::size_t>(nMat)] = -1;
    Changed();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpJointDlg::TInpJointDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpJointDlg");
    setWindowTitle(QStringLiteral("梁継手リスト"));
    const QStringList heads = {QStringLiteral("  形鋼サイズ"),    QStringLiteral("フランジ ボルト"),
                               QStringLiteral("フランジ 外添板"), QStringLiteral("フランジ 内添板"),
                               QStringLiteral("ウェブ ボルト"),   QStringLiteral("ウェブ 添板"),
                               QStringLiteral("はしあき")};
    auto* lists = new QHBoxLayout;
    const char* const names[2] = {"ListView400N", "ListView490N"};
    const char* const captions[2] = {"400N 級", "490N 級"};
    for (int m = 0; m < 2; ++m) {
        const auto s = static_cast<std::size_t>(m);
        auto* box = new QGroupBox(QString::fromUtf8(captions[m]), this);
        QTreeWidget* list = ListView[s] = new QTreeWidget(box);
        list->setObjectName(names[m]);
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHeaderLabels(heads);
        list->setMinimumWidth(480);
        // The control names end in 1 or 2 while m is 0 or 1, so "LabelAdd1" belongs to the 400
        // list.
        const QByteArray n = QByteArray::number(m + 1);
        LabelAdd[s] = dlg::NewLink(this, ("LabelAdd" + n).constData(), "新規",
                                   [this, m] { Run(m, [this, m] { return Form.Add(m); }); });
        LabelUpdate[s] = dlg::NewLink(this, ("LabelUpdate" + n).constData(), "更新",
                                      [this, m] { Run(m, [this, m] { return Form.Update(m); }); });
        LabelDelete[s] = dlg::NewLink(this, ("LabelDelete" + n).constData(), "削除",
                                      [this, m] { Run(m, [this, m] { return Form.Delete(m); }); });
        LabelSort[s] = dlg::NewLink(this, ("LabelSort" + n).constData(), "並べ替え",
                                    [this, m] { Run(m, [this, m] { return Form.Sort(m); }); });
        auto* links = new QHBoxLayout;
        for (QLabel* l : {LabelAdd[s], LabelUpdate[s], LabelDelete[s], LabelSort[s]}) links->addWidget(l);
        links->addStretch();
        auto* col = new QVBoxLayout(box);
        col->addWidget(list);
        col->addLayout(links);
        lists->addWidget(box);

        // ListView400NClick / ListView490NClick: the links follow the
        // selection and the focus.
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, m, list] {
            const QList<QTreeWidgetItem*> items = list->selectedItems();
            // The row number doubles as the record index in the table, so the list must not be
            // sorted or filtered on its own.
            Form.Selected[static_cast<std::size_t>(m)] =
                items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
            Form.Focused = m;
            UpdateEditLinks();
        });
        // Clicking a row that is already selected raises no selection change. Without this, going
        // back to the other list's selected row would leave its links disabled.
        connect(list, &QTreeWidget::itemClicked, this, [this, m] {
            Form.Focused = m;
            UpdateEditLinks();
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, m] { Run(m, [this, m] { return Form.Update(m); }); });
    }
    LabelNote = new QLabel(QStringLiteral("このリストはすべてのデータで共通に参照されますので、"
                                          "リストの更新・削除を行う場合は注意してください"),
                           this);
    LabelNote->setObjectName("LabelNote");
    LabelNote->setWordWrap(true);
    OKBtn = new QPushButton(QStringLiteral("閉じる"), this);
    OKBtn->setObjectName("OKBtn");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelNote, 1);
    bottom->addWidget(OKBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists);
    all->addLayout(bottom);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    // An existing InpJointDetailDlg is reused; otherwise a temporary one lives until the callback
    // returns. The record and nStat are set before InitData or SetData is called, and rec is
    // written only on result 1.
    Form.EditJoint = [this](int nMat, TJointRecord& rec, bool fresh) {
        std::unique_ptr<TInpJointDetailDlg> own;
        if (!InpJointDetailDlg) own = std::make_unique<TInpJointDetailDlg>(this);
        TInpJointDetailDlg& d = InpJointDetailDlg ? *InpJointDetailDlg : *own;
        d.nStat = nMat;
        if (fresh) {
            d.f = TJointRecord{};
            d.InitData();
        } else {
            d.f = rec;
            d.move(pos() + QPoint(50, 50));
            d.SetData();
        }
        if (d.exec() != 1) return false;
        rec = d.f;
        return true;
    };
    Form.AskOrder = [this](const QStringList& sizes, std::vector<int>& order) {
        std::unique_ptr<TSortKaiDlg> own;
        if (!SortKaiDlg) own = std::make_unique<TSortKaiDlg>(this);
        TSortKaiDlg& d = SortKaiDlg ? *SortKaiDlg : *own;
        d.move(pos() + QPoint(50, 50));
        d.setWindowTitle(QStringLiteral("継手リストの並べ替え"));
        d.LabelMsg->setText(QStringLiteral("最上行を最初のデータとし、以下、並び順に指定して下さい"));
        if (!d.FillList(sizes)) return false;
        // Closing with 1 is not enough: nDone of 0 also counts as no new order, and the table
        // stays as it is.
        if (d.exec() != 1 || d.nDone == 0) return false;
        order.clear();
        // Takes exactly one index per size handed in; Sort then checks that they form a complete
        // order.
        for (int i = 0; i < sizes.size(); ++i) order.push_back(d.iWrk[static_cast<std::size_t>(i)]);
        return true;
    };
    UpdateEditLinks();
}

// nMat of -1 refills both lists, 0 or 1 only that one, which leaves the other list's selection
// alone.
void TInpJointDlg::SetData(int nMat) {
    for (int m = 0; m < 2; ++m) {
        if (nMat != -1 && nMat != m) continue;
        QTreeWidget* list = ListView[static_cast<std::size_t>(m)];
        list->clear();
        for (const QStringList& row : TInpJointForm::Rows(m)) {
            strItem = row;
            list->addTopLevelItem(new QTreeWidgetItem(row));
        }
        // The new rows have no selection, and an old index could point to a different record after
        // a deletion or sort.
        Form.Selected[static_cast<std::size_t>(m)] = -1;
    }
    UpdateEditLinks();
}

// "新規" and "並べ替え" need no selected row and are left enabled.
void TInpJointDlg::UpdateEditLinks() {
    for (int m = 0; m < 2; ++m) {
        const auto s = static_cast<std::size_t>(m);
        LabelUpdate[s]->setEnabled(Form.LinksEnabled(m));
        LabelDelete[s]->setEnabled(Form.LinksEnabled(m));
    }
}

// Escape and the window's close box both arrive here, so this one test covers them.
void TInpJointDlg::reject() {
    // After an edit only "閉じる" leaves the dialog (with result 1).
    if (Form.CloseBoxEnabled) QDialog::reject();
}

void TInpJointDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormActivate: the close box is enabled again for the new session.
    Form.CloseBoxEnabled = true;
    UpdateEditLinks();
}

// A cancelled or refused action returns early, which keeps the rows and the selection as they
// were.
void TInpJointDlg::Run(int nMat, const std::function<bool()>& handler) {
    if (!handler()) return;
    SetData(nMat);
}

} // namespace kv6
