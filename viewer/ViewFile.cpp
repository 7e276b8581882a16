#include "viewer/ViewFile.h"

#include "common/PrintRanges.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/Queries.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QFileInfo>

namespace kv6view {

using namespace kv6;

const QString kStartupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
const QString kPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");

int32_t nBaseBeamDepth = kDefaultViewerBeamDepth;
std::array<int16_t, 102> FrameList{};
int nFrameList = -1;

namespace {

const QString kIncompatible = QStringLiteral("このデータ形式は互換性がありません");
const QString kReadError = QStringLiteral("データ読込み時にエラーが発生しました。");
const QString kTipAxis = QStringLiteral("*");

constexpr int kAxisNameBytes = 5;
constexpr int kListNameBytes = 11;
constexpr int kShortWallNameBytes = 5;

// A count of entries of the given width that the rest of the file can
// hold; a larger one is a damaged file, never a reason to loop or allocate.
bool FitsRest(const kv::TBinaryFile& f, int32_t count, int width) {
    return count >= 0 && static_cast<qint64>(count) * width <= f.Size() - f.Position();
}

// A name list: cleared, a count, then that many fields of width bytes.
bool ReadNameList(kv::TBinaryFile& f, QStringList& names, int width) {
    names.clear();
    const int32_t count = f.ReadInt32();
    if (f.Failed() || !FitsRest(f, count, width)) return false;
    for (int32_t i = 0; i < count; ++i) names.append(f.ReadText(width));
    return true;
}

// Steps 5 to 14 of the read; false at the first count that does not fit.
bool ReadBody(kv::TBinaryFile& f, int newLength) {
    const int32_t beams = f.ReadInt32();
    const int32_t columns = f.ReadInt32();
    if (f.Failed()) return false;
    if (nMaxBeam < beams || nMaxCol < columns) {
        if (GrowCapacity(beams, columns) != kGrowOk) return false;
        // The new rows start from the reset state like the others.
        ResetModel();
    }

    for (int r = 0; r < 3; ++r) {
        JikuKaiNum[r] = f.ReadInt32();
        if (JikuKaiNum[r] < -1 || JikuKaiNum[r] >= kMaxAxis) return false;
    }
    // A span or storey height that is no number or longer than any building
    // would overflow the drawing's pixel sums: the file is damaged.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i) {
            SpanLen[r][i] = f.ReadSingle();
            if (!IsBuildingLength(SpanLen[r][i])) return false;
        }
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i <= JikuKaiNum[r]; ++i)
            JikuKaiName[kYAxisNameBase * r + i] = f.ReadText(kAxisNameBytes);

    // A girder depth deeper than any building is long is a damaged file: the
    // frame views and their print size their pictures by it.
    nBaseBeamDepth = f.ReadInt32();
    if (f.Failed() || !IsBuildingLength(nBaseBeamDepth)) return false;

    nSubBeamList = f.ReadInt16();
    if (nSubBeamList < -1 || nSubBeamList >= kListCount) return false;
    for (int i = 0; i <= nSubBeamList; ++i) f.ReadInt16s(SubBeamList[i]);

    if (!ReadNameList(f, SubBeamName, kListNameBytes)) return false;
    if (!ReadNameList(f, SlabName, kListNameBytes)) return false;
    if (!ReadNameList(f, WallName, newLength == 0 ? kShortWallNameBytes : kListNameBytes)) return false;

    nWallList3 = f.ReadInt16();
    if (nWallList3 < 0) nWallList3 = 0;
    if (nWallList3 >= static_cast<int>(WallList3.size())) return false;
    for (int i = 1; i <= nWallList3; ++i) f.ReadInt16s(WallList3[i]);

    nOptB = f.ReadInt16();
    if (nOptB > 0) {
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy) KaiJikuFlag[ix][iy] = f.ReadByte();
    }
    f.ReadInt16s(GlobalOpt);
    return !f.Failed();
}

} // namespace

void LoadSettings(TViewSettings& s) {
    kv::TRegistry reg;
    bool opened = reg.OpenKeyReadOnly(kStartupKey);
    nMaxCol = kv::ReadRegInt(reg, opened, QStringLiteral("MaxCol"), kDefaultMemberCapacity);
    nMaxBeam = kv::ReadRegInt(reg, opened, QStringLiteral("MaxBeam"), kDefaultMemberCapacity);
    // The tables are sized from these values: a damaged setting must not
    // make them unusable or huge.
    if (nMaxCol < 0 || nMaxCol > kMaxMemberCapacity) nMaxCol = kDefaultMemberCapacity;
    if (nMaxBeam < 0 || nMaxBeam > kMaxMemberCapacity) nMaxBeam = kDefaultMemberCapacity;
    reg.CloseKey();

    opened = reg.OpenKeyReadOnly(kPrinterKey);
    const TViewSettings d;
    s.nFontSize = kv::ReadRegInt(reg, opened, QStringLiteral("FontSize"), d.nFontSize);
    s.nSmallFontSize = kv::ReadRegInt(reg, opened, QStringLiteral("SmallFontSize"), d.nSmallFontSize);
    s.nLeftMargin = kv::ReadRegInt(reg, opened, QStringLiteral("LeftMargin"), d.nLeftMargin);
    s.nTopMargin = kv::ReadRegInt(reg, opened, QStringLiteral("TopMargin"), d.nTopMargin);
    s.bPagePrint = kv::ReadRegInt(reg, opened, QStringLiteral("PagePrint"), 1) != 0;
    s.nLineSpace = kv::ReadRegInt(reg, opened, QStringLiteral("LineSpace"), d.nLineSpace);
    s.PrnScale1 = kv::ReadRegInt(reg, opened, QStringLiteral("Scale1"), 50) / 10.0f;
    s.bPlanOrder = kv::ReadRegBool(reg, opened, QStringLiteral("PlanOrder"), d.bPlanOrder);
    s.nFrameWall = kv::ReadRegInt(reg, opened, QStringLiteral("FrameWall"), d.nFrameWall);
    s.nPlanAxis = kv::ReadRegInt(reg, opened, QStringLiteral("PlanAxis"), d.nPlanAxis);
    s.nNormalLine = kv::ReadRegInt(reg, opened, QStringLiteral("NormalLine"), d.nNormalLine);
    s.nBoldLine = kv::ReadRegInt(reg, opened, QStringLiteral("BoldLine"), d.nBoldLine);
    s.bReverse = kv::ReadRegBool(reg, opened, QStringLiteral("Reverse"), d.bReverse);
    s.nStartPage = 1;
    // Kept to what KV6's print settings dialog can set, as KV6 keeps them.
    s.nFontSize = kv::ClampPrintFont(s.nFontSize);
    s.nSmallFontSize = kv::ClampPrintFont(s.nSmallFontSize);
    s.nLeftMargin = kv::ClampPrintMargin(s.nLeftMargin);
    s.nTopMargin = kv::ClampPrintMargin(s.nTopMargin);
    s.nLineSpace = kv::ClampPrintIndex(s.nLineSpace, 2);
    s.PrnScale1 = kv::ClampPrintScale(s.PrnScale1);
    s.nPlanAxis = kv::ClampPrintIndex(s.nPlanAxis, 3);
    s.nNormalLine = kv::ClampPrintIndex(s.nNormalLine, 5);
    s.nBoldLine = kv::ClampPrintIndex(s.nBoldLine, 5);
    s.nFrameWall = kv::ClampPrintIndex(s.nFrameWall, 2);
    reg.CloseKey();
}

void ResetModel() {
    kv6::ResetModel(kResetAll);
    // The reset lays down a minimal building; the viewer starts from none.
    for (QString& name : JikuKaiName) name.clear();
    JikuKaiNum = {-1, -1, -1};
    for (auto& row : SpanLen) row.fill(0.0f);
    for (auto& row : KaiJikuFlag) row.fill(0);
    nOptB = 0;
    nWallList3 = 0;
    for (auto& row : WallList3) row.fill(0);
    nSubBeamList = -1;
    for (auto& row : SubBeamList) row.fill(-1);
    SubBeamName.clear();
    SlabName.clear();
    WallName.clear();
    ColumnName.clear();
    BeamName.clear();
    nBaseBeamDepth = kDefaultViewerBeamDepth;
    FrameList.fill(0);
    nFrameList = -1;
}

bool ReadViewFile(const QString& path, int& newLength) {
    kv::TBinaryFile f(kv::TIOCheck::Raise);
    f.OpenRead(path);
    // From here on the reads are tested once, at the end.
    f.SetCheck(kv::TIOCheck::Remember);
    const int16_t word = f.ReadInt16();
    if (f.Failed()) {
        kv::ShowWarning(kReadError);
        f.Cancel();
        return false;
    }
    if (word <= kOldestRefusedVersion) {
        kv::ShowWarning(kIncompatible);
        f.Cancel();
        return false;
    }
    nKaiFileVer = static_cast<int16_t>(word - kVersionBase);
    newLength = nKaiFileVer >= kNewLengthVersion ? 1 : 0;
    ResetModel();

    const bool ok = ReadBody(f, newLength);
    f.Cancel();
    if (!ok) {
        // Nothing of a half-read building stays behind.
        ResetModel();
        kv::ShowWarning(kReadError);
        return false;
    }
    RebuildAxisPos();
    NumberFrames();
    MakeFrameList();
    nKaiFileVer = kFloorDataVersion;
    return true;
}

void MakeFrameList() {
    nFrameList = -1;
    int counter = 0;
    auto take = [&](int nameIndex) {
        if (JikuKaiName[nameIndex] != kTipAxis && nFrameList + 1 < static_cast<int>(FrameList.size()))
            FrameList[++nFrameList] = static_cast<int16_t>(counter);
        ++counter;
    };
    for (int iy = 0; iy <= LastAxis(1); ++iy) take(kYAxisNameBase + iy);
    for (int ix = 0; ix <= LastAxis(0); ++ix) take(ix);
}

QString GetFrameName(int row) {
    if (row < 0 || row > nFrameList) return QString();
    const int v = FrameList[row];
    if (v <= JikuKaiNum[1]) return JikuKaiName[kYAxisNameBase + v];
    const int ix = v - JikuKaiNum[1] - 1;
    return ix >= 0 && ix < kMaxAxis ? JikuKaiName[ix] : QString();
}

void DeleteWorkFiles(bool processed) {
    if (processed) return;
    // At most one floor file per floor of the model's capacity.
    for (int k = 0; k < kMaxFloor; ++k)
        if (!kv::DeleteFile(FloorFileName(k))) break;
    for (int n = 1; n <= 19; ++n) kv::DeleteFile(WorkFileName(n));
    auto deleteExisting = [](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (QFileInfo::exists(WorkFileName(n))) kv::DeleteFile(WorkFileName(n));
    };
    deleteExisting(60, 65);
    deleteExisting(30, 36);
    deleteExisting(50, 54);
    deleteExisting(40, 49);
    deleteExisting(91, 99);
}

} // namespace kv6view
