// The floor commands: building data, floor data and the items of every
// floor in one table.
//
// The per-floor header items of the other floors live in their floor files
// (item n of the header at byte 2 x n); the bulk commands read them there
// and patch them in place, the current floor's from and into KaiBasic.  All
// floor files of one command are replaced together, so a failure part-way
// leaves every floor as it was.
#include "common/CommandGuard.h"
#include "common/gui/Axes.h"
#include "common/gui/Floors.h"
#include "dialogs/AllKai.h"
#include "dialogs/AllSelCont.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/GlobalData.h"
#include "dialogs/KaiData.h"
#include "dialogs/StdSlab.h"
#include "mainwin/Commands.h"
#include "model/DesignDefaults.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/FileSet.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kv6 {

namespace {

// Bytes of the floor header at the start of every floor file.
constexpr int kHeaderItems = 35;

// The rows of KaiStory that the tables borrow as their exchange area, put
// back when the command ends: the load calculation keeps its story values
// there, and a cancelled table must not leave header values in their place.
class TStoryExchange {
public:
    TStoryExchange() : fSaved(KaiStory) {}
    ~TStoryExchange() { KaiStory = fSaved; }
    TStoryExchange(const TStoryExchange&) = delete;
    TStoryExchange& operator=(const TStoryExchange&) = delete;

private:
    std::array<std::array<float, 31>, kMaxFloor> fSaved;
};

// Header item values of one floor: items[i] holds values[i].
struct TFloorItems {
    int floor = 0;
    std::vector<int> items;
    std::vector<int16_t> values;
};

// Reads the header items of floor k: the current floor's from KaiBasic, the
// others' from their floor files.  Raises EInOutError when a file cannot be
// read or is shorter than its header.
std::vector<int16_t> ReadHeaderItems(int k, const std::vector<int>& items) {
    std::vector<int16_t> out;
    out.reserve(items.size());
    if (k == nCurKai) {
        for (int item : items) out.push_back(KaiBasic[static_cast<std::size_t>(item)]);
        return out;
    }
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(FloorFileName(k));
    for (int item : items) {
        f.Seek(2 * item);
        out.push_back(f.ReadInt16());
    }
    f.Close();
    return out;
}

// Writes the items of every floor given into its floor file (the current
// floor's file too) and, when every file was written, the current floor's
// into KaiBasic.  Either every file is patched or none is.
TIOResult WriteHeaderItems(const std::vector<TFloorItems>& floors) {
    QStringList targets;
    for (const TFloorItems& f : floors) targets << FloorFileName(f.floor);
    TIOResult replaced;
    const TIOResult written = TIOResult::Of([&] {
        replaced = kv::ReplaceFilesTogether(targets, [&](int index, const QString& path) {
            const TFloorItems& patch = floors[static_cast<std::size_t>(index)];
            kv::TBinaryFile in(kv::TIOCheck::Raise);
            in.OpenRead(targets[index]);
            QByteArray bytes = in.Bytes();
            in.Close();
            if (bytes.size() < 2 * kHeaderItems)
                throw kv::EInOutError(kv::ioReadError, QStringLiteral("floor header is short"),
                                      targets[index]);
            for (std::size_t i = 0; i < patch.items.size(); ++i) {
                const auto v = static_cast<uint16_t>(patch.values[i]);
                bytes[2 * patch.items[i]] = static_cast<char>(v & 0xFF);
                bytes[2 * patch.items[i] + 1] = static_cast<char>(v >> 8);
            }
            kv::TBinaryFile out(kv::TIOCheck::Raise);
            out.Create(path);
            out.WriteBytes(bytes);
            return out.Close();
        });
    });
    if (!written) return written;
    if (!replaced)
        return TIOResult::Failure(kv::ioWriteError, replaced.FileName(),
                                  QStringLiteral("A floor file could not be replaced: ") + replaced.Detail());
    for (const TFloorItems& f : floors)
        if (f.floor == nCurKai)
            for (std::size_t i = 0; i < f.items.size(); ++i)
                KaiBasic[static_cast<std::size_t>(f.items[i])] = f.values[i];
    return {};
}

// One row of the all-floor item table.
struct TKaiItemKind {
    int nStat;
    std::vector<int> items;
    double scale;
};

const TKaiItemKind& KaiItemKind(int kind) {
    static const std::vector<TKaiItemKind> kinds{
        {6, {9}, 1},           {7, {4}, 1},         {8, {0, 10, 1, 12}, 100},
        {9, {2, 3, 33}, 1000}, {10, {6, 7}, 1000},  {11, {8}, 100},
        {12, {13}, 1},         {13, {14, 15}, 100}, {14, {16, 17}, 100},
        {15, {22, 23}, 100},   {16, {24, 25}, 1},   {17, {20, 21}, 100},
    };
    return kinds[static_cast<std::size_t>(kind)];
}

// Stiffness of the non-load-bearing walls as the table shows it: with the
// factor input (0) none or below is the factor 1.00, with the stiffness
// input (1) the stiffness is kept negated and anything else is none.
int16_t ZWallShown(int16_t stored, int method) {
    if (method == 1) return stored < 0 ? static_cast<int16_t>(-stored) : int16_t{0};
    return stored <= 0 ? int16_t{100} : stored;
}

constexpr int kKindZWall = 11;

} // namespace

void TInputCommands::GlobalData1Click() {
    TGlobalDataDlg dlg(Host.HostWindow());
    dlg.LabelSelKai1->setEnabled(false);
    dlg.LabelSelKai2->setEnabled(false);
    dlg.SetData();
    const TStoryExchange keep;
    for (int f = 0; f <= JikuKaiNum[2] && f < kMaxFloor; ++f) {
        const auto k = static_cast<std::size_t>(f);
        KaiStory[k][kExchCiX] = static_cast<float>(KaiLoad[k][kLoadCiX] / 1000.0);
        KaiStory[k][kExchCiY] = static_cast<float>(KaiLoad[k][kLoadCiY] / 1000.0);
        KaiStory[k][kExchQiX] = static_cast<float>(KaiLoad2[2 * k] / 10.0);
        KaiStory[k][kExchQiY] = static_cast<float>(KaiLoad2[2 * k + 1] / 10.0);
    }
    dlg.ReadProfile();
    dlg.SetProfile();
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    dlg.TwinZone[0] = std::max(GlobalOpt[kOptTwinFloor] - 2, 0);
    dlg.TwinZone[1] = std::min(GlobalOpt[kOptTwinAxesX] / 100, nx);
    dlg.TwinZone[2] = std::min(GlobalOpt[kOptTwinAxesX] % 100, nx);
    dlg.TwinZone[3] = std::min(GlobalOpt[kOptTwinAxesY] / 100, ny);
    dlg.TwinZone[4] = std::min(GlobalOpt[kOptTwinAxesY] % 100, ny);
    if (!((nx >= 3 || ny >= 3) && JikuKaiNum[2] >= 2)) dlg.ChkTwin->setChecked(false);
    dlg.UpdateControls();
    const bool accepted = Host.ExecDialog(dlg) == QDialog::Accepted;
    // The counts are those of the last OK press (0 after a cancel).  A change
    // of the wind settings alone closes the dialog without an OK result, but
    // it is a change of the document all the same.
    if (dlg.ModifiedGlobal > 0) {
        ++nModify;
        ++nModCalc;
        SetRouteDefaults(-1);
    } else {
        if (dlg.ModifiedMat > 0) {
            ++nModify;
            ++nModStr;
        }
        if (dlg.ModifiedWind > 0) {
            ++nModify;
            ++nModCalc;
        }
    }
    if (accepted || dlg.ModifiedGlobal > 0 || dlg.ModifiedWind > 0) bHasProfile = 1;
    Host.UpdateCommands();
}

void TFloorCommands::KaiData1Click() {
    TKaiDataDlg dlg(Host.HostWindow());
    dlg.CurKai = nCurKai;
    dlg.Temp = KaiBasic;
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    for (QComboBox* box : {dlg.CboColX, dlg.CboColY}) {
        box->clear();
        box->addItem(QStringLiteral("なし"));
        for (int ix = 0; ix <= nx; ++ix)
            for (int iy = 0; iy <= ny; ++iy)
                box->addItem(JikuKaiName[static_cast<std::size_t>(ix)] + QStringLiteral("/") +
                             JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + iy)]);
    }
    // A reference column past the grid (the axes changed since) is none.
    const int points = (nx + 1) * (ny + 1);
    for (int item : {18, 19})
        if (dlg.Temp[static_cast<std::size_t>(item)] > points) dlg.Temp[static_cast<std::size_t>(item)] = 0;
    dlg.SetData();
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;
    if (kv::TFloors* floors = Host.Floors()) floors->ShowCurrentName();
    KaiLevel[static_cast<std::size_t>(nCurKai)] = KaiBasic[kFloorBeamDepth];
    ++nModify;
    ++nModGeom;
    if (dlg.ModifiedFlag1 > 0) ++nModCalc;
    if (dlg.ModifiedFlag2 > 0) ++nModStr;
    if (dlg.ModifiedFlag3 > 0 && Host.DisplayItem(kShowAddWeight)) Host.DrawPlan(true);
    Host.UpdateCommands();
    Host.UpdateStatusBar();
}

void TFloorCommands::EditAllKaiItem(int kind) {
    if (kind < 0 || kind > kKindZWall || !AllKaiDlg) return;
    const TKaiItemKind& def = KaiItemKind(kind);
    const int nF = JikuKaiNum[2];
    const int method = MatOpt[kMatZWallDirect] == 1 ? 1 : 0;
    const TStoryExchange keep;
    // 1. Every floor's items, lowest floor first, into the exchange rows.
    const TIOResult read = TIOResult::Of([&] {
        for (int f = 0; f <= nF; ++f) {
            const std::vector<int16_t> values = ReadHeaderItems(f, def.items);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const int16_t shown = kind == kKindZWall ? ZWallShown(values[i], method) : values[i];
                KaiStory[static_cast<std::size_t>(f)][i] = static_cast<float>(shown / def.scale);
            }
        }
    });
    if (!read) {
        ReportFailure("EditAllKaiItem", read);
        return;
    }
    // 2. The table.
    TAllKaiDlg& dlg = *AllKaiDlg;
    dlg.nStat = def.nStat;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;
    // 3. Every value is scaled and checked before any floor file is written.
    std::vector<TFloorItems> floors;
    for (int f = 0; f <= nF; ++f) {
        TFloorItems patch;
        patch.floor = f;
        patch.items = def.items;
        for (std::size_t i = 0; i < def.items.size(); ++i) {
            double v =
                std::nearbyint(static_cast<double>(KaiStory[static_cast<std::size_t>(f)][i]) * def.scale);
            if (kind == kKindZWall && method == 1) v = -v;
            if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() ||
                v > std::numeric_limits<int16_t>::max()) {
                kv::ShowWarning(dlg::RangeMessage());
                return;
            }
            patch.values.push_back(static_cast<int16_t>(v));
        }
        floors.push_back(std::move(patch));
    }
    if (const TIOResult written = WriteHeaderItems(floors); !written) {
        ReportFailure("EditAllKaiItem", written);
        return;
    }
    if (kind == 0)
        for (const TFloorItems& f : floors) KaiLevel[static_cast<std::size_t>(f.floor)] = f.values[0];
    // 4.
    ++nModify;
    if (def.nStat > 12)
        ++nModStr;
    else
        ++nModCalc;
    Host.UpdateCommands();
}

namespace {

// The per-floor value table of the standard floor room (nStat 0, item 11,
// every floor) and of the reference columns (nStat 1 and 2, items 18 and
// 19, every floor but the top one); true when the floors were changed.
bool EditFloorValueTable(TCommandHost& host, int nStat, int item, int lastFloor) {
    if (!StdSlabDlg) return false;
    TStdSlabDlg& dlg = *StdSlabDlg;
    dlg.Temp.fill(0);
    const TIOResult read = TIOResult::Of([&] {
        for (int f = 0; f <= lastFloor; ++f)
            dlg.Temp[static_cast<std::size_t>(f)] = ReadHeaderItems(f, {item}).front();
    });
    if (!read) {
        ReportFailure("EditFloorValueTable", read);
        return false;
    }
    dlg.ModifiedFlag = 0;
    dlg.nStat = nStat;
    dlg.SetStat();
    dlg.SetData();
    if (host.ExecDialog(dlg) != QDialog::Accepted || dlg.ModifiedFlag <= 0) return false;
    std::vector<TFloorItems> floors;
    for (int f = 0; f <= lastFloor; ++f)
        floors.push_back({f, {item}, {dlg.Temp[static_cast<std::size_t>(f)]}});
    if (const TIOResult written = WriteHeaderItems(floors); !written) {
        ReportFailure("EditFloorValueTable", written);
        return false;
    }
    return true;
}

const QString kZWallDirect = QStringLiteral("雑壁の剛性が「直接入力」になっているので、この指定は無効です。");

} // namespace

void TFloorCommands::EditStdColumn(int xy) {
    if (xy != 0 && xy != 1) return;
    if (!EditFloorValueTable(Host, xy + 1, 18 + xy, JikuKaiNum[2] - 1)) return;
    ++nModify;
    ++nModStr;
    Host.UpdateCommands();
}

void TFloorCommands::AllSelCont1Click() {
    if (AllSelContDlg) Host.ExecDialog(*AllSelContDlg);
}

void TFloorCommands::AllKaidaka1Click() {
    if (!AllKaiDlg) return;
    const int nF = std::min(JikuKaiNum[2], kMaxFloor - 1);
    const TStoryExchange keep;
    for (int i = 1; i <= nF; ++i)
        KaiStory[static_cast<std::size_t>(i)][kExchStoryHeight] = SpanLen[2][static_cast<std::size_t>(i)];
    TAllKaiDlg& dlg = *AllKaiDlg;
    dlg.nStat = 0;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;
    for (int i = 1; i <= nF; ++i)
        SpanLen[2][static_cast<std::size_t>(i)] = KaiStory[static_cast<std::size_t>(i)][kExchStoryHeight];
    // An OK counts even without a change, so that the next run rebuilds the
    // frames from the heights as they are.
    ++nModify;
    ++nModPre;
    ++nModCalc;
    Host.UpdateCommands();
}

void TFloorCommands::AllKaiName1Click() {
    if (!AllKaiDlg) return;
    TAllKaiDlg& dlg = *AllKaiDlg;
    dlg.nStat = 2;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (Host.ExecDialog(dlg) != QDialog::Accepted || dlg.ModifiedFlag <= 0) return;
    if (kv::TFloors* floors = Host.Floors()) floors->RefillNames();
    ++nModify;
    Host.UpdateCommands();
    Host.UpdateStatusBar();
}

void TFloorCommands::AllStdRoom1Click() {
    if (!EditFloorValueTable(Host, 0, 11, JikuKaiNum[2])) return;
    ++nModify;
    ++nModCalc;
    Host.UpdateCommands();
}

void TFloorCommands::AllStdBeam1Click() {
    EditAllKaiItem(0);
}
void TFloorCommands::AllStdSlab1Click() {
    EditAllKaiItem(1);
}
void TFloorCommands::AllGamma1Click() {
    EditAllKaiItem(2);
}
void TFloorCommands::AllFinRC1Click() {
    EditAllKaiItem(3);
}
void TFloorCommands::AllFinS1Click() {
    EditAllKaiItem(4);
}
void TFloorCommands::AllBeamS1Click() {
    EditAllKaiItem(5);
}
void TFloorCommands::AllFc1Click() {
    EditAllKaiItem(6);
}
void TFloorCommands::AllBetaE1Click() {
    EditAllKaiItem(7);
}
void TFloorCommands::AllBetaZ1Click() {
    EditAllKaiItem(8);
}
void TFloorCommands::AllEq1Click() {
    EditAllKaiItem(9);
}
void TFloorCommands::AllEq2Click() {
    EditAllKaiItem(10);
}
void TFloorCommands::AllZWall1Click() {
    EditAllKaiItem(kKindZWall);
}

void TFloorCommands::AllStdColX1Click() {
    if (MatOpt[kMatZWallDirect] == 1) {
        kv::ShowWarning(kZWallDirect);
        return;
    }
    EditStdColumn(0);
}

void TFloorCommands::AllStdColY1Click() {
    if (MatOpt[kMatZWallDirect] == 1) {
        kv::ShowWarning(kZWallDirect);
        return;
    }
    EditStdColumn(1);
}

} // namespace kv6
