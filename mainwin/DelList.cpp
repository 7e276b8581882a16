#include "mainwin/DelList.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

namespace kv6 {

namespace {

const QString kMsgNoneFound = QStringLiteral("未使用の符号は検出されませんでした");
const QString kMsgAskDelete = QStringLiteral("検出されたすべての符号を削除してもよろしいですか?");

// Puts floor CurKai back into the tables when a walk over the floors ends,
// also when it ends with a failure.
class TFloorRestore {
public:
    explicit TFloorRestore(int floor) : FFloor(floor) {}
    ~TFloorRestore() {
        if (FDone) return;
        try {
            LoadFloor(FFloor, 1);
        } catch (const kv::EInOutError&) {
            // The failure that ended the walk is the one reported.
        }
    }
    void Restore() {
        FDone = true;
        LoadFloor(FFloor, 1);
    }
    TFloorRestore(const TFloorRestore&) = delete;
    TFloorRestore& operator=(const TFloorRestore&) = delete;

private:
    int FFloor;
    bool FDone = false;
};

int HighestFloor() {
    return std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1);
}
int HighestAxis(int d) {
    return std::clamp(JikuKaiNum[d], 0, kMaxAxis - 1);
}

// The floor-framing patterns of the loaded floor that a grid point uses.
std::array<bool, kSlabInfoCount> PatternsInUse() {
    std::array<bool, kSlabInfoCount> used{};
    for (int ix = 0; ix <= HighestAxis(0); ++ix)
        for (int iy = 0; iy <= HighestAxis(1); ++iy) {
            const int p = NodeInfo[ix][iy][3];
            if (p >= 0 && p < kSlabInfoCount) used[p] = true;
        }
    return used;
}

// The sub-beams of a pattern (Data item 20), 0 when the count is not one
// the pattern can hold.
int SubBeamCount(const SubFrame& pattern) {
    const int n = pattern.Data[20];
    return n > 0 && n <= kv::kSubFrameBeams ? n : 0;
}

void Count(std::vector<int>& counts, int mark) {
    if (mark >= 0 && mark < static_cast<int>(counts.size()) && counts[mark] >= 0) ++counts[mark];
}

int Unused(const std::vector<int>& counts) {
    return static_cast<int>(std::count(counts.begin(), counts.end(), 0));
}

// Lowers the sub-beam marks above index in the loaded floor's patterns, each
// pattern once however many spans share it; true when one changed.  A
// reference to the removed entry itself (none after a search, as it was
// unused) would otherwise name its successor: it becomes no mark.
bool LowerSubBeamMarks(int index) {
    const std::array<bool, kSlabInfoCount> used = PatternsInUse();
    bool changed = false;
    for (int p = 0; p < kSlabInfoCount; ++p) {
        if (!used[p]) continue;
        SubFrame& pattern = kv6::SlabInfo[p];
        for (int b = 0; b < SubBeamCount(pattern); ++b) {
            int16_t& mark = pattern.Beam[b][2];
            if (mark < index) continue;
            mark = mark == index ? int16_t(-1) : int16_t(mark - 1);
            changed = true;
        }
    }
    return changed;
}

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

    SlabInfo.assign(SlabName.size(), 0);
    BeamInfo.assign(SubBeamName.size(), 0);
    connect(btnSearch, &QPushButton::clicked, this,
            kv::Guarded("btnSearchClick", [this] { btnSearchClick(); }));
    connect(btnDelete, &QPushButton::clicked, this,
            kv::Guarded("btnDeleteClick", [this] { btnDeleteClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

int TDelListDlg::CountSlabUse() {
    SlabInfo.assign(SlabName.size(), 0);
    for (std::size_t i = 0; i < SlabInfo.size(); ++i)
        if (SlabName[static_cast<qsizetype>(i)].isEmpty()) SlabInfo[i] = -1;
    TFloorRestore restore(CurKai);
    for (int f = 0; f <= HighestFloor(); ++f) {
        LoadFloor(f, 1);
        const int nX = HighestAxis(0), nY = HighestAxis(1);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy <= nY; ++iy) {
                const int p = NodeInfo[ix][iy][3];
                if (p < 0 || p >= kSlabInfoCount) continue;
                const SubFrame& pattern = kv6::SlabInfo[p];
                const int last = pattern.Data[23];
                if (last >= kv::kSubFrameSlabs) continue;
                for (int k = 0; k <= last; ++k) Count(SlabInfo, pattern.Slab[k]);
            }
        // Cantilever slabs of the girders (row item 20 > 0: item 21 is the mark).
        auto girder = [&](int row) {
            if (row < 0 || row >= static_cast<int>(kv6::BeamInfo.size())) return;
            if (kv6::BeamInfo[row][20] > 0) Count(SlabInfo, kv6::BeamInfo[row][21]);
        };
        for (int iy = 0; iy <= nY; ++iy)
            for (int ix = 0; ix < nX; ++ix) girder(NodeInfo[ix][iy][1]);
        for (int ix = 0; ix <= nX; ++ix)
            for (int iy = 0; iy < nY; ++iy) girder(NodeInfo[ix][iy][2]);
    }
    restore.Restore();
    return Unused(SlabInfo);
}

int TDelListDlg::CountSubBeamUse() {
    BeamInfo.assign(SubBeamName.size(), 0);
    TFloorRestore restore(CurKai);
    for (int f = 0; f <= HighestFloor(); ++f) {
        LoadFloor(f, 1);
        for (int ix = 0; ix <= HighestAxis(0); ++ix)
            for (int iy = 0; iy <= HighestAxis(1); ++iy) {
                const int p = NodeInfo[ix][iy][3];
                if (p < 0 || p >= kSlabInfoCount) continue;
                const SubFrame& pattern = kv6::SlabInfo[p];
                for (int b = 0; b < SubBeamCount(pattern); ++b) Count(BeamInfo, pattern.Beam[b][2]);
            }
    }
    restore.Restore();
    return Unused(BeamInfo);
}

void TDelListDlg::btnSearchClick() {
    lstMark->clear();
    FoundIndex.clear();
    FoundSlab = radSlab->isChecked();
    const int found = FoundSlab ? CountSlabUse() : CountSubBeamUse();
    if (found == 0) {
        kv::ShowInformation(kMsgNoneFound);
        btnDelete->setEnabled(false);
        return;
    }
    const QStringList& names = FoundSlab ? SlabName : SubBeamName;
    const std::vector<int>& counts = FoundSlab ? SlabInfo : BeamInfo;
    for (std::size_t i = 0; i < counts.size() && static_cast<qsizetype>(i) < names.size(); ++i) {
        if (counts[i] != 0) continue;
        lstMark->addItem(kv::ListEntryName(names[static_cast<qsizetype>(i)]));
        FoundIndex.push_back(static_cast<int>(i));
    }
    btnDelete->setEnabled(true);
}

void TDelListDlg::btnDeleteClick() {
    if (FoundIndex.empty()) return;
    if (!kv::AskYesNo(kMsgAskDelete)) return;
    // The entries the search found, by their index (a name may stand twice
    // in a list); the highest first, so that removing a sub-beam entry
    // leaves the indexes of the others as found.
    std::vector<int> indexes = FoundIndex;
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    lstMark->clear();
    FoundIndex.clear();
    btnDelete->setEnabled(false);
    for (int index : indexes) {
        if (FoundSlab)
            DeleteSlabMark(index);
        else
            DeleteSubBeamMark(index);
    }
}

void TDelListDlg::DeleteSlabMark(int index) {
    if (index < 0 || index >= SlabName.size()) return;
    SlabName[index].clear();
    ++Modified;
    for (int i = 0; i <= std::min<int>(nSlabList, kListCount - 1); ++i)
        for (int16_t& mark : SlabList[i].Mark)
            if (mark == index) mark = -1;
    if (nLastSlabMark == index) nLastSlabMark = -1;
}

void TDelListDlg::DeleteSubBeamMark(int index) {
    if (index < 0 || index >= SubBeamName.size()) return;
    // A failure leaves every floor file as it was and puts the current
    // floor back into the tables as its file holds it.
    TFloorRestore restore(CurKai);
    RewriteAllFloors([index](int) { return LowerSubBeamMarks(index); }).Raise();
    SubBeamName.removeAt(index);
    ++Modified;
    if (nLastSubBeamMark >= index) nLastSubBeamMark = -1;
    restore.Restore();
    UpdateFloor();
}

void TInputCommands::DelList1Click() {
    const TIOResult saved = Host.SaveCurrentFloor();
    ReportFailure("SaveKai", saved);
    if (!saved.Ok()) return;
    TDelListDlg dialog(Host.HostWindow());
    dialog.CurKai = nCurKai;
    dialog.Modified = 0;
    Host.ExecDialog(dialog);
    if (dialog.Modified > 0) {
        ++nModify;
        ++nModCalc;
        // Names on the plan and in the lists may have changed.
        Host.RefreshPlan();
        Host.RefreshStatus();
    }
}

} // namespace kv6
