/*
 * Finds slab or sub-beam marks that have no use and deletes them once the user agrees. A search
 * has the edition fill SlabInfo or BeamInfo, then puts each entry whose counter is 0 into lstMark
 * and its index into FoundIndex. Deletion works from FoundIndex and FoundSlab, so changing the
 * radio buttons after a search does not alter what is deleted.
 */
#include "common/gui/DelList.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace kv {

namespace {

const QString kMsgNoneFound = QStringLiteral("未使用の符号は検出されませんでした");
const QString kMsgAskDelete = QStringLiteral("検出されたすべての符号を削除してもよろしいですか?");

} // namespace

TDelListDlg::TDelListDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DelListDlg");
    setWindowTitle(QStringLiteral("未使用リストの削除"));
    auto* intro = new QLabel(QStringLiteral("使われていない部材符号を検索して削除します"), this);
    auto* target = new QGroupBox(QStringLiteral("検索対象"), this);
    radSlab = new QRadioButton(QStringLiteral("スラブ"), target);
    radSlab->setObjectName("radSlab");
    radSlab->setChecked(true);
    radBeam = new QRadioButton(QStringLiteral("小梁"), target);
    radBeam->setObjectName("radBeam");
    auto* targetLayout = new QHBoxLayout(target);
    targetLayout->addWidget(radSlab);
    targetLayout->addWidget(radBeam);
    auto* listLabel = new QLabel(QStringLiteral("検出された未使用の部材符号"), this);
    lstMark = new QListWidget(this);
    lstMark->setObjectName("lstMark");
    listLabel->setBuddy(lstMark);
    btnSearch = new QPushButton(QStringLiteral("検索開始"), this);
    btnSearch->setObjectName("btnSearch");
    btnDelete = new QPushButton(QStringLiteral("削除"), this);
    btnDelete->setObjectName("btnDelete");
    // Stays disabled until a search has found something, and is disabled again once a deletion
    // starts.
    btnDelete->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName("btnClose");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnSearch);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(target);
    left->addWidget(listLabel);
    left->addWidget(lstMark);
    body->addLayout(left);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(body);
    resize(380, 340);

    connect(btnSearch, &QPushButton::clicked, this, Guarded("btnSearchClick", [this] { btnSearchClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded("btnDeleteClick", [this] { btnDeleteClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// The -1 keeps an emptied entry out of the result: Count skips it and Unused looks for 0 only.
// Names "S1", "", "S3" start as 0, -1, 0; after one use of mark 2 they are 0, -1, 1, and Unused
// gives 1.
void TDelListDlg::StartSlabCounts() {
    const QStringList& names = SlabNames();
    SlabInfo.assign(static_cast<std::size_t>(names.size()), 0);
    for (std::size_t i = 0; i < SlabInfo.size(); ++i)
        if (names[static_cast<qsizetype>(i)].isEmpty()) SlabInfo[i] = -1;
}

// Empty names get no -1 here, so an unused sub-beam entry is reported even when its text is empty.
void TDelListDlg::StartSubBeamCounts() {
    BeamInfo.assign(static_cast<std::size_t>(SubBeamNames().size()), 0);
}

// Without the test on the counter itself, one use would raise -1 to 0 and an emptied entry would
// look unused.
void TDelListDlg::Count(std::vector<int>& counts, int mark) {
    if (mark >= 0 && mark < static_cast<int>(counts.size()) && counts[mark] >= 0) ++counts[mark];
}

int TDelListDlg::Unused(const std::vector<int>& counts) {
    return static_cast<int>(std::count(counts.begin(), counts.end(), 0));
}

// A count above kSubFrameBeams becomes 0 rather than being cut to the limit, so such a pattern
// contributes no sub-beams at all.
int TDelListDlg::SubBeamCount(const SubFrame& pattern) {
    const int n = pattern.Data[20];
    return n > 0 && n <= kSubFrameBeams ? n : 0;
}

void TDelListDlg::btnSearchClick() {
    lstMark->clear();
    FoundIndex.clear();
    // Keeps the kind searched for, because the indexes in FoundIndex mean nothing without the list
    // they belong to.
    FoundSlab = radSlab->isChecked();
    const int found = FoundSlab ? CountSlabUse() : CountSubBeamUse();
    if (found == 0) {
        ShowInformation(kMsgNoneFound);
        btnDelete->setEnabled(false);
        return;
    }
    const QStringList& names = FoundSlab ? SlabNames() : SubBeamNames();
    const std::vector<int>& counts = FoundSlab ? SlabInfo : BeamInfo;
    for (std::size_t i = 0; i < counts.size() && static_cast<qsizetype>(i) < names.size(); ++i) {
        if (counts[i] != 0) continue;
        lstMark->addItem(ListEntryName(names[static_cast<qsizetype>(i)]));
        // Pushed together with the row above, so row n of lstMark and FoundIndex[n] stay the same
        // entry.
        FoundIndex.push_back(static_cast<int>(i));
    }
    btnDelete->setEnabled(true);
}

void TDelListDlg::btnDeleteClick() {
    if (FoundIndex.empty()) return;
    if (!AskYesNo(kMsgAskDelete)) return;
    // The entries the search found, by their index (a name may stand twice
    // in a list); the highest first, so that removing a sub-beam entry
    // leaves the indexes of the others as found.
    std::vector<int> indexes = FoundIndex;
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    // The result is dropped before the first deletion. If one raises midway, the indexes left over
    // may no longer fit the list, and a new search is needed.
    lstMark->clear();
    FoundIndex.clear();
    btnDelete->setEnabled(false);
    // With 2 and 5 found, 5 goes first and 2 still points at its entry; the other way round, 5
    // would have moved to 4.
    for (int index : indexes) {
        if (FoundSlab)
            DeleteSlabMark(index);
        else
            DeleteSubBeamMark(index);
    }
}

void TDelListDlg::DeleteSlabMark(int index) {
    QStringList& names = SlabNames();
    if (index < 0 || index >= names.size()) return;
    // The text is cleared but the entry stays, so the indexes that other marks hold remain valid.
    names[index].clear();
    ++Modified;
    for (SlabLoad& row : SlabLoads())
        for (int16_t& mark : row.Mark)
            if (mark == index) mark = -1;
    ForgetSlabMark(index);
}

} // namespace kv
