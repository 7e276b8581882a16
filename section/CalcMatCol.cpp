// The column exports of the section design (RC and SRC columns): the
// section texts, two passes over the frames (the X frames gather each
// column's X-direction length, rigid zones and joint strength sums in W199,
// the Y frames write one block a column), the forces of the long-term,
// seismic, mat-foundation and snow cases and the joint strength sums of the
// column-to-girder checks.
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "section/CalcMat.h"
#include "section/ExportKinds.h"
#include "section/ExportSkeleton.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv6 {

namespace {

// The girder of a position k < pos of floor f that ends at pos; -1 none.
int LeftGirder(int pos, int f) {
    // A girder can span several positions, so the one on the left is found by where it ends, not
    // at pos - 1: one that starts at position 1 with a run of 2 is the left girder of position 3.
    // The first match from the left wins.
    for (int k = 0; k < pos; ++k)
        if (FramePt(k, f, kFrameBeam) != -1 && k + FramePt(k, f, kFrameRun) == pos)
            return FramePt(k, f, kFrameBeamNumber);
    return -1;
}

// No girder starts at the last position, so pos is tested before the table is read. The -1 matches
// LeftGirder, which lets GetColJointSum handle both sides alike.
int RightGirder(int pos, int f) {
    if (pos >= nStepNum || FramePt(pos, f, kFrameBeam) == -1) return -1;
    return FramePt(pos, f, kFrameBeamNumber);
}

// Girders at the joint of the column at (p, f) of the loaded frame: the one
// that starts there and the one that ends there; none at the frame's ends.
int JointGirderCount(int p, int f) {
    // At either end of the frame the result is 0 even if a girder meets the column there. The
    // callers only ask whether the count is below 2, and an end joint must answer yes.
    if (p == 0 || p >= nStepNum) return 0;
    int n = FramePt(p, f, kFrameBeam) != -1 ? 1 : 0;
    for (int k = 0; k < p; ++k)
        if (FramePt(k, f, kFrameBeam) != -1 && k + FramePt(k, f, kFrameRun) == p) {
            ++n;
            break;
        }
    return n;
}

// The steel part of an SRC column: negative items are written as they are.
QString SteelText(const std::array<int16_t, 55>& it) {
    QStringList v;
    v << QString::number(it[kColListSRCShapeX]) << QString::number(it[kColListSRCShapeX + 1]);
    // These sizes are kept in tenths: 2505 is written as 250.5. The items after them are plain
    // integers and go out undivided.
    for (int i = kColListSRCSizes; i <= kColListSRCSizesLast; ++i)
        v << MatReal(it[static_cast<std::size_t>(i)] / 10.0);
    for (int i = kColListSRCSizesLast + 1; i <= kColListSRCLast; ++i)
        v << QString::number(it[static_cast<std::size_t>(i)]);
    return v.join(QLatin1Char(' ')).trimmed();
}

} // namespace

// Each storey takes half the level value of its own floor and gives up half that of the floor
// above; the factor 0.1 turns the sum into cm. With levels 600 and 700 and a span of 3500 it is
// (300 + 3500 - 350) * 0.1 = 345. Storey f has its span at index f + 1, and entries above the top
// storey stay 0.
std::array<float, kMaxFloor> TCalcMat::StoryLengths() {
    std::array<float, kMaxFloor> H{};
    for (int f = 0; f < JikuKaiNum[2] && f + 1 < kMaxFloor; ++f)
        H[static_cast<std::size_t>(f)] =
            (KaiLevel[static_cast<std::size_t>(f)] / 2.0f + SpanLen[2][static_cast<std::size_t>(f + 1)] -
             KaiLevel[static_cast<std::size_t>(f + 1)] / 2.0f) *
            0.1f;
    return H;
}

// Adds the storeys the column runs through, then corrects for the node levels: a raised foot
// shortens the column, a raised head lengthens it. Storeys of 345 and 330 with a foot level of 50
// and a head level of -100 give 675 - 5 - 10 = 660. A stored length below 1 counts as one storey,
// and the head never goes above the top floor.
float TCalcMat::ColumnLength(const std::array<float, kMaxFloor>& H, int p, int f) {
    const int ft = std::min(f + std::max(FramePt(p, f, kFrameColumnLen), 1), static_cast<int>(JikuKaiNum[2]));
    float L = 0.0f;
    for (int k = f; k < ft; ++k) L += H[static_cast<std::size_t>(k)];
    return L - static_cast<float>(FramePt(p, f, kFrameLevel)) * 0.1f +
           static_cast<float>(FramePt(p, ft, kFrameLevel)) * 0.1f;
}

// Chooses which joint of the column is checked and sums the girder strengths there. A flag of 1
// means that joint is not checked. At most one of the two flags ends as 0, which is why a single
// SumMu is enough. The frame that contains pos must be loaded, and Dir only selects the route
// setting.
TCalcMat::TColJoint TCalcMat::GetColJointSum(int pos, int floor, float BottomZone, float TopZone, int Dir) const {
    const int nF = JikuKaiNum[2];
    TColJoint r;
    // 1. The members at the column's two joints.
    const int t = floor + std::max(FramePt(pos, floor, kFrameColumnLen), 1);
    const int above =
        t < nF && FramePt(pos, t, kFrameColumn) != -1 ? FramePt(pos, t, kFrameColumnNumber) : -1;
    int below = -1;
    // A lower column may run through several floors, so it is recognised by its top: one that
    // starts at floor 1 with length 2 is the column below floor 3.
    for (int k = 0; k < floor; ++k)
        if (FramePt(pos, k, kFrameColumn) != -1 && k + FramePt(pos, k, kFrameColumnLen) == floor)
            below = FramePt(pos, k, kFrameColumnNumber);
    // Index 0 is the left girder and index 1 the right one. The loop over side below relies on
    // this order to pick the matching end of each record.
    const std::array<int, 2> top = {LeftGirder(pos, t), RightGirder(pos, t)};
    const std::array<int, 2> bottom = {LeftGirder(pos, floor), RightGirder(pos, floor)};
    // Girder numbers start at 1, so 0 and -1 both count as no girder.
    const auto has = [](int m) { return m > 0; };
    // 2.
    r.TopOff = !has(top[0]) && !has(top[1]) ? 1 : 0;
    // The foot is off unless the next test turns it on. Normally the head is checked, provided at
    // least one girder meets it.
    r.BottomOff = 1;
    // Where no column continues above and girders meet the head from both sides, the head is
    // dropped. The foot takes its place only if it has a column below and girders on both sides;
    // otherwise neither joint is checked.
    if (above == -1 && has(top[0]) && has(top[1])) {
        r.TopOff = 1;
        if (below > 0 && has(bottom[0]) && has(bottom[1])) r.BottomOff = 0;
    }
    // 3. Route 2-3: a joint inside a rigid zone is not checked.
    if (MatRoute(Dir) == kRoute2_3) {
        // The zones come in with their sign, and only values below -0.1 count. Callers must
        // therefore pass the raw node values, not the absolute lengths held in TColumnAt.
        if (TopZone < -0.1f) r.TopOff = 1;
        if (BottomZone < -0.1f) r.BottomOff = 1;
    }
    // 4.
    if (r.TopOff + r.BottomOff == 2) return r;
    const QString path = WorkFileName(kW196GirderEnds);
    // Without the girder file there is nothing to compare with, so both joints are reported as
    // unchecked instead of ending the run.
    if (!QFile::exists(path)) {
        r.TopOff = r.BottomOff = 1;
        return r;
    }
    // 5. The strengths of the joint's girders.
    const bool atTop = r.TopOff == 0;
    const std::array<int, 2>& g = atTop ? top : bottom;
    kv::TBinaryFile w196(kv::TIOCheck::Raise);
    w196.OpenRead(path);
    float A = 0, B = 0;
    bool failure = false;
    for (int side = 0; side < 2; ++side) {
        const int m = g[static_cast<std::size_t>(side)];
        if (!has(m)) continue;
        const int64_t at = int64_t(m - 1) * 16;
        if (at + 16 > w196.Size()) WorkRecordMissing(w196);
        w196.Seek(at);
        std::array<float, 4> v{};
        w196.ReadSingles(v);
        // A first value below -0.1 marks a girder without a usable strength. One such girder is
        // enough to drop the joint, because a sum over the other side alone would be too small.
        if (v[0] < -0.1f) {
            failure = true;
        } else if (side == 0) {
            // The left girder meets the joint with its far end (values 2 and 3), the right one
            // with its near end (values 0 and 1). The pairs are crossed, 2 with 1 and 3 with 0,
            // and the larger sum is kept. A left girder with 300 and 200 and a right one with 180
            // and 250 give A = 300 + 250 = 550 and B = 200 + 180 = 380, so SumMu is 550.
            A += v[2];
            B += v[3];
        } else {
            A += v[1];
            B += v[0];
        }
    }
    if (failure)
        (atTop ? r.TopOff : r.BottomOff) = 1;
    else
        r.SumMu = A > B ? A : B;
    return r;
}

namespace {

// W199: per column its X-direction values (ten Singles), gathered by the
// pass over the X frames for the block the Y frames write.
constexpr int kW199Bytes = 40;

// The RC (SRC) columns on the export skeleton: the X frames fill W199, the
// Y frames write one block a column.
class TColumnExport final : public TMemberExport {
public:
    // FKind is the code that both the section list and the column records carry: 2 for SRC, 0 for
    // RC. CollectFloor and WriteBlock filter on it, so each run exports one kind only.
    TColumnExport(TCalcMat& mat, bool src, int snowFlag, int baseFlag)
        : TMemberExport(mat), FSrc(src), FKind(src ? 2 : 0), FSnowFlag(snowFlag), FBaseFlag(baseFlag) {}

    void CollectFloor(int f) override;
    void OpenFiles() override;
    void WriteHeader() override;
    void BeginFrame(const TExportFrame& frame) override;
    // Columns also stand at the last position, where no girder starts, hence the + 1.
    int PosEnd() const override { return nStepNum + 1; }
    int FloorEnd() const override { return JikuKaiNum[2]; }
    bool Takes(const TExportFrame&, int p, int f) const override {
        // A member number outside the work files is never read.
        const int member = FramePt(p, f, kFrameColumnNumber);
        return FramePt(p, f, kFrameColumn) != -1 && member >= 1 && member <= nW3Num;
    }
    bool WriteMember(const TExportFrame& frame, int p, int f) override;
    void CloseFiles() override;

private:
    // The column at (P, F) of the loaded frame.
    struct TColumnAt {
        int P = 0, F = 0, Member = 0;
        float L = 0.0f;                      // its length (cm)
        // Both pointers refer to the node values of the loaded frame, which BeginFrame overwrites,
        // so a TColumnAt must not be kept beyond its frame.
        const NodeWorkRecord* Top = nullptr; // the node values at its head and foot
        const NodeWorkRecord* Bot = nullptr;
        // Absolute lengths; the signs remain in the node values.
        float ZoneTop = 0.0f, ZoneBot = 0.0f;
        int64_t Rec199 = 0;
        // Data, Rs and X are filled by WriteBlock only and stay zero during the X frames' pass.
        std::array<int16_t, kColumnDataItems> Data{};
        std::array<float, 80> Rs{};
        std::array<float, 10> X{}; // its W199 values
    };
    // The X frames' pass: the X-direction values into W199.
    void WriteXValues(const TExportFrame& frame, const TColumnAt& c);
    // The Y frames' pass: the block of a column.
    bool WriteBlock(const TExportFrame& frame, TColumnAt& c);
    void WriteEndAndForceLines(const TExportFrame& frame, const TColumnAt& c);
    QString EndLine(const std::array<float, 18>& v) const;
    QString ForceLine(std::array<float, 15> v) const;
    void SnowCase(const TColumnAt& c, const std::array<float, 15>& F1, const std::array<float, 15>& F2,
                  std::array<float, 15>& U1, std::array<float, 15>& U2) const;
    void WriteJointLine(const TColumnAt& c);

    const bool FSrc;
    const int FKind, FSnowFlag, FBaseFlag;
    // Parallel lists: the index of a key in FKeys is also the index of its texts, so all three
    // must grow together.
    QStringList FKeys, FTexts, FSteelTexts;
    TDesignations FDesignated{kNodeColumnOut};
    std::array<float, kMaxFloor> FH{};
    float FSnowRatio = 0.0f;
    // Running byte position in W195, carried from one frame to the next.
    int64_t FNodeAt = 0;
    kv::TBinaryFile FW3{kv::TIOCheck::Raise}, FW195{kv::TIOCheck::Raise}, FW199{kv::TIOCheck::Raise};
    // Null unless the flags ask for the snow or mat-foundation case; later steps test the
    // pointers, not the flags.
    std::unique_ptr<kv::TBinaryFile> FW31, FW41;
};

void TColumnExport::CollectFloor(int f) {
    SetFloorConcrete(f);
    for (const QString& entry : ColumnName) {
        const int t = kv::TryListEntryNumber(entry).value_or(-1);
        // An entry without a readable number, or with one outside the list, is skipped.
        if (t < 0 || t >= kListCount) continue;
        // A copy: the floor's list keeps what the user entered.
        const std::array<int16_t, 55> it = ColumnList[static_cast<std::size_t>(t)];
        if (it[kColListKind] != FKind) continue;
        // The hoop code less 10 must not exceed nHiBarMat: with nHiBarMat at 3, code 13 passes and
        // code 14 gives message 504. The skipped entry gets no key, so WriteBlock later writes no
        // block for columns that use it.
        if (it[kColListHoopBar] - 10 > nHiBarMat) {
            AddCheckMessage(504, -1, -1, -1, -1);
            continue;
        }
        // The floor is part of the key because the same section name can stand for different
        // sections on different floors, as in "2:C1" and "3:C1".
        FKeys << QString::number(f) + QLatin1Char(':') + kv::ListEntryName(entry);
        FTexts << ColumnConcreteText(it, false);
        FSteelTexts << (FSrc ? SteelText(it) : QString());
    }
    FDesignated.AddFloor();
}

void TColumnExport::WriteHeader() {
    TMatExportFile& out = Mat.ExpFile;
    QString grades;
    for (int i = 0; i < kMatBarGradeCount; ++i) grades += QString::number(MatItem(kMatBarGrades + i));
    out.WriteLine(grades);
    // These settings are kept in hundredths: 75 is written as 0.75.
    const auto real100 = [](int i) { return MatReal(MatItem(i) / 100.0); };
    const auto num = [](int i) { return QString::number(MatItem(i)); };
    // The settings of direction d: Y items are X items + kMatDirStep (the
    // SRC shear formulas + kMatSRCDirStep).
    const auto settings = [&](int d) {
        const int r = kMatDirStep * d, q = kMatSRCDirStep * d;
        const QStringList v =
            !FSrc
                ? QStringList{num(kMatColumnFace + r),        num(kMatColumnShear + r),
                              real100(kMatColumnN1 + r),      real100(kMatColumnN2 + r),
                              real100(kMatColumnMyAxial + r), real100(kMatColumnPwMin + r)}
                : QStringList{num(kMatColumnFace + r), num(kMatSRCColumnSteel + q), num(kMatSRCColumnRC + q)};
        return v.join(QLatin1Char(' '));
    };
    const QString x = settings(0), y = settings(1);
    out.WriteLine(x);
    // With equal settings the X line is written a second time, so the header keeps the same number
    // of lines either way.
    out.WriteLine(MatItem(kMatSameXY) != 0 ? x : y);
    if (FSrc)
        out.WriteLine(
            QStringList{num(kMatSteelColumn), num(kMatColumnWebBending), real100(kMatWebColumn)}.join(
                QLatin1Char(' ')));
}

void TColumnExport::OpenFiles() {
    FH = TCalcMat::StoryLengths();
    // The file must exist at full size before it is opened for update below. The zeros also serve
    // as the X values of a column that no X frame contains.
    CreateZeroedWork(199, kW199Bytes, std::max(nW3Num, 0) + 1);
    FW3.OpenRead(WorkFileName(kColumnWorkFile));
    FW195.OpenRead(WorkFileName(kW195GirderToColumn));
    FW199.OpenUpdate(WorkFileName(kW199MatScratch));
    if (FSnowFlag > 0) FW31 = OpenWorkInput(kW31SnowColumn);
    if (FBaseFlag == 2) FW41 = OpenWorkInput(kW41BaseColumn);
    FSnowRatio = TCalcMat::GetSnowRatio();
}

// Reads nine Singles (36 bytes) a node, floor by floor and position by position. FNodeAt is never
// set back, so this must run once for each frame in the order of the file. With 3 floors and
// nStepNum 4 a frame takes 4 * 5 * 36 = 720 bytes; skipping a frame would shift the values of all
// later ones.
void TColumnExport::BeginFrame(const TExportFrame&) {
    // The frame's block of W195.
    for (int f = 0; f <= JikuKaiNum[2]; ++f)
        for (int p = 0; p <= nStepNum; ++p) {
            if (FNodeAt + 36 > FW195.Size()) WorkRecordMissing(FW195);
            FW195.Seek(FNodeAt);
            FW195.ReadSingles(std::span<float>(FrameNodeWork(p, f).data(), 9));
            FNodeAt += 36;
        }
}

// W199 only carries values from the X frames to the Y frames, so it is deleted once closed.
void TColumnExport::CloseFiles() {
    FW3.Close();
    FW195.Close();
    FW199.Close();
    if (FW31) FW31->Close();
    if (FW41) FW41->Close();
    DeleteWorkFile(kW199MatScratch);
}

// Prepares what both passes need, then branches. The X frames have to come before the Y frames,
// since WriteBlock reads back what WriteXValues stored for the same column. An X frame returns
// false because it adds no block to the export.
bool TColumnExport::WriteMember(const TExportFrame& frame, int p, int f) {
    TColumnAt c;
    c.P = p;
    c.F = f;
    c.Member = FramePt(p, f, kFrameColumnNumber);
    // The same limits as in ColumnLength, so the head node belongs to the floor where the measured
    // length ends.
    const int ft = std::min(f + std::max(FramePt(p, f, kFrameColumnLen), 1), JikuKaiNum[2]);
    c.L = TCalcMat::ColumnLength(FH, p, f);
    c.Top = &FrameNodeWork(p, ft);
    c.Bot = &FrameNodeWork(p, f);
    // A node holds the zone of the column below it in value 2 and that of the column above it in
    // value 3, so the head uses 2 and the foot 3.
    c.ZoneTop = std::abs((*c.Top)[2]);
    c.ZoneBot = std::abs((*c.Bot)[3]);
    // Members count from 1: member 3 has its record at byte 80.
    c.Rec199 = int64_t(c.Member) * kW199Bytes - kW199Bytes;
    if (c.Rec199 + kW199Bytes > FW199.Size()) WorkRecordMissing(FW199);
    if (frame.XFrame) {
        WriteXValues(frame, c);
        return false;
    }
    return WriteBlock(frame, c);
}

void TColumnExport::WriteXValues(const TExportFrame& frame, const TColumnAt& c) {
    const NodeWorkRecord &top = *c.Top, &bot = *c.Bot;
    const float L = c.L;
    std::array<float, 10> v{};
    v[0] = L;
    v[1] = top[6];
    v[2] = bot[7];
    v[3] = c.ZoneTop;
    v[4] = c.ZoneBot;
    const TCalcMat::TColJoint j = Mat.GetColJointSum(c.P, c.F, bot[3], top[2], 0);
    // The 0.1 protects the flags from truncation: WriteJointLine casts them back to int, and 1.1
    // becomes 1.
    v[5] = static_cast<float>(j.TopOff) + 0.1f;
    v[6] = static_cast<float>(j.BottomOff) + 0.1f;
    v[7] = j.SumMu;
    // Less than 0.1 cm is left between the rigid zones. The message depends on the shear setting,
    // but the ratio is skipped in any case, which keeps the division below away from zero.
    if (c.ZoneTop + c.ZoneBot + 0.1f > L) {
        if (MatItem(kMatColumnShear) > 0) AddCheckMessage(519, 2, frame.W, c.F, c.P);
    } else if (!FSrc && (MatRoute(0) == kRoute2_1 || MatRoute(0) == kRoute2_2) &&
               MatItem(kMatRouteDefaults) == 1) {
        // Full length over the length between the zones: 350 with zones of 40 and 30 gives 350 /
        // 280 = 1.25. It stays 0 when neither zone value is below -0.1.
        if (bot[3] < -0.1f || top[2] < -0.1f) v[8] = L / (L - c.ZoneTop - c.ZoneBot);
        if (bot[8] > 0.1f) v[9] = 0.4f;
    }
    // SRC columns use slot 8 for a joint flag instead. This does not clash with the ratio, which
    // is set for RC only, and EndLine stops before that item for SRC.
    if (FSrc) v[8] = JointGirderCount(c.P, c.F) < 2 ? 1.0f : 0.0f;
    FW199.Seek(c.Rec199);
    FW199.WriteSingles(v);
}

bool TColumnExport::WriteBlock(const TExportFrame& frame, TColumnAt& c) {
    const int p = c.P, f = c.F;
    const bool slash = FDesignated.Undesignated(0, FramePt(p, f, kFrameNodeNumber));
    const TColWorkRec w3 = ReadColumnWork(FW3, c.Member);
    c.Data = w3.Data;
    c.Rs = w3.Rslt;
    // Leaves out columns of the other kind and those whose bending the walls take in both
    // directions.
    if (c.Data[0] != FKind || (c.Data[4] == 1 && c.Data[5] == 1)) return false;
    const QString section = FrameSectionName(FramePt(p, f, kFrameColumnName));
    const int key = static_cast<int>(FKeys.indexOf(QString::number(f) + QLatin1Char(':') + section));
    // The section was not collected for this floor, so there is no text to write. The test must
    // come before the first WriteLine, or a partial block would be left in the file.
    if (key < 0) return false;
    FW199.Seek(c.Rec199);
    FW199.ReadSingles(c.X);

    // Name and identification.
    Mat.ExpFile.WriteLine(ColumnBlockName(frame, p, f, section, slash));
    QStringList id = ColumnBlockId(frame, p, f);
    if (!FSrc)
        for (int i : {kMatBondCheckX, kMatBondCheckY})
            id << QString::number(MatItem(i) == 1 || MatItem(i) == 3 ? 1 : 0);
    // ColInfo may be empty, since MakeColInfo(0) clears it; a column beyond its end gets the
    // neutral factor 1.0.
    const auto factor = [&](int d) {
        const auto m = static_cast<std::size_t>(c.Member);
        return m < Mat.ColInfo.size() ? Mat.ColInfo[m][static_cast<std::size_t>(d)] : 1.0f;
    };
    id << MatFixed("%7.3f", factor(0)) << MatFixed("%7.3f", factor(1))
       << QString::number(FSnowFlag > 0 ? SnowOpt[kSnowKind] : 0);
    // RC: the directions whose bending the walls take (their forces are
    // written as 0 below), so that the section program leaves them
    // unchecked rather than passing them with ratio 0.
    if (!FSrc)
        for (int d : {4, 5}) id << QString::number(c.Data[static_cast<std::size_t>(d)] == 1 ? 1 : 0);
    Mat.ExpFile.WriteLine(id.join(QLatin1Char(' ')));
    // Section (and the steel part of SRC).
    Mat.ExpFile.WriteLine(FTexts[key]);
    if (FSrc) Mat.ExpFile.WriteLine(FSteelTexts[key]);
    WriteEndAndForceLines(frame, c);
    WriteJointLine(c);
    return true;
}

// The last four items are the ratios and factors set for RC only, so an SRC line ends before them.
QString TColumnExport::EndLine(const std::array<float, 18>& v) const {
    QString line = TCalcMat::GetRealText(v, 13);
    if (FSrc) return line;
    for (std::size_t i = 14; i < 18; ++i) line += QLatin1Char(' ') + MatFixed("%8.2f", v[i]);
    return line;
}

// Items 11 and 12 are the RC moment ratios between the two ends, and rounding would lose their
// decimals. The array is taken by value, so the caller's forces stay unrounded for the snow case.
QString TColumnExport::ForceLine(std::array<float, 15> v) const {
    for (std::size_t i = 0; i < 15; ++i)
        if (FSrc || (i != 11 && i != 12)) v[i] = RoundHalfEven(v[i]);
    return TCalcMat::GetRealText(v, 14);
}

// The end data of the head (T) and the foot (B), the forces at the head
// (F1) and at the foot (F2), the snow case of both.
void TColumnExport::WriteEndAndForceLines(const TExportFrame& frame, const TColumnAt& c) {
    const NodeWorkRecord &top = *c.Top, &bot = *c.Bot;
    const auto& X = c.X;
    const auto& rs = c.Rs;
    const float L = c.L;
    const float h0Y = L - c.ZoneTop - c.ZoneBot;
    float ratioY = 0.0f, factorY = 0.0f;
    // The Y counterpart of the test in WriteXValues, made here because the zones of a Y frame are
    // known only now.
    if (h0Y < 0.1f) {
        if (MatItem(kMatColumnShear + kMatDirStep) > 0) AddCheckMessage(519, 2, frame.W, c.F, c.P);
    } else if (!FSrc && (MatRoute(1) == kRoute2_1 || MatRoute(1) == kRoute2_2) &&
               MatItem(kMatRouteDefaults + kMatDirStep) == 1) {
        if (bot[3] < -0.1f || top[2] < -0.1f) ratioY = L / h0Y;
        if (bot[8] > 0.1f) factorY = 0.4f;
    }
    const auto& ks0 = KaiStory[static_cast<std::size_t>(c.F)];
    // The head takes its storey values from the floor above, held at the last table row for the
    // topmost index.
    const auto& ks1 = KaiStory[static_cast<std::size_t>(std::min(c.F + 1, kMaxFloor - 1))];
    // Items 0 to 3 belong to X and 4 to 7 to Y: length between the zones, face distance, zone
    // length and a result value. The X items come from W199, the Y items from the loaded frame.
    const std::array<float, 18> T = {X[0] - X[3] - X[4],
                                     X[1],
                                     X[3],
                                     rs[13],
                                     h0Y,
                                     top[6],
                                     c.ZoneTop,
                                     rs[15],
                                     ks1[kMatStoryFc],
                                     ks1[kMatStoryBeamWeight],
                                     X[0] - X[1] - X[2],
                                     L - bot[7] - top[6],
                                     static_cast<float>(MatItem(kMatCover)) * 0.01f,
                                     ks0[kMatStoryLight],
                                     X[8],
                                     X[9],
                                     ratioY,
                                     factorY};
    // The foot shares every item that does not depend on the end; only the face distances, zones
    // and result values are replaced.
    std::array<float, 18> B = T;
    B[1] = X[2];
    B[2] = X[4];
    B[3] = rs[12];
    B[5] = bot[7];
    B[6] = c.ZoneBot;
    B[7] = rs[14];

    // Forces: the long-term (Lc), X seismic (Xc) and Y seismic (Yc) cases.
    const auto Lc = [&](std::size_t k) { return rs[18 + k]; };
    const auto Xc = [&](std::size_t k) { return rs[29 + k]; };
    const auto Yc = [&](std::size_t k) { return rs[40 + k]; };
    const bool wallAxial = MatItem(kMatWallAxialToColumn) == 1;
    const float N = Lc(10) + (wallAxial ? rs[55] : 0.0f);
    // The share of the first moment in the sum of both, times ten: 120 and 80 give 120 / 200 * 10
    // = 6. Moments that nearly cancel give 0 instead of a division by almost zero.
    const auto ratio = [](float a, float b) {
        return std::abs(a + b) <= 0.01f ? 0.0f : std::abs(a / (a + b)) * 10.0f;
    };
    const float rX = FSrc ? 0.0f : ratio(Xc(0), Xc(2));
    const float rY = FSrc ? 0.0f : ratio(Yc(5), Yc(7));
    // Head forces use items 2, 7, 4 and 9, foot forces 0, 5, 3 and 8. The last two entries are the
    // cross moments: X under the Y seismic case and Y under the X seismic case.
    std::array<float, 15> F1 = {N,      Lc(2), Lc(7), Lc(4), Lc(9), Xc(10), Xc(2), Xc(4),
                                Yc(10), Yc(7), Yc(9), rX,    rY,    Yc(2),  Xc(7)};
    std::array<float, 15> F2 = {N,      Lc(0), Lc(5), Lc(3), Lc(8), Xc(10), Xc(0), Xc(3),
                                Yc(10), Yc(5), Yc(8), rX,    rY,    Yc(0),  Xc(5)};
    // One branch at most is needed, because WriteBlock has already left out columns with both
    // flags set.
    if (c.Data[4] == 1) {
        for (std::size_t i : {1u, 3u, 6u, 7u}) F1[i] = F2[i] = 0;
    } else if (c.Data[5] == 1) {
        for (std::size_t i : {2u, 4u, 9u, 10u}) F1[i] = F2[i] = 0;
    }
    if (FW41) {
        // The record has the item order of the long-term group, with the wall axial force added as
        // item 11. Only the long-term entries 0 to 4 change; the seismic ones stay.
        std::array<float, 14> m{};
        ReadMemberSingles(*FW41, c.Member, m);
        const float dN = m[10] + (wallAxial ? m[11] : 0.0f);
        F1[0] += dN;
        F2[0] += dN;
        F1[1] += m[2];
        F1[2] += m[7];
        F1[3] += m[4];
        F1[4] += m[9];
        F2[1] += m[0];
        F2[2] += m[5];
        F2[3] += m[3];
        F2[4] += m[8];
    }

    // Snow.
    std::array<float, 15> U1{}, U2{};
    if (FW31) SnowCase(c, F1, F2, U1, U2);

    TMatExportFile& out = Mat.ExpFile;
    // The order is fixed: head data and forces, foot data and forces, then the snow lines of head
    // and foot.
    out.WriteLine(EndLine(T));
    out.WriteLine(ForceLine(F1));
    out.WriteLine(EndLine(B));
    out.WriteLine(ForceLine(F2));
    out.WriteLine(TCalcMat::GetRealText(U1, 14));
    out.WriteLine(TCalcMat::GetRealText(U2, 14));
}

// The snow case: the long-term forces with the snow share, then the snow
// forces alone, at the head (U1) and at the foot (U2).
void TColumnExport::SnowCase(const TColumnAt& c, const std::array<float, 15>& F1,
                             const std::array<float, 15>& F2, std::array<float, 15>& U1,
                             std::array<float, 15>& U2) const {
    const bool wallAxial = MatItem(kMatWallAxialToColumn) == 1;
    std::array<float, 14> s{};
    ReadMemberSingles(*FW31, c.Member, s);
    const float r = FSnowRatio;
    // With a long-term force of 1000, a ratio of 0.35, a snow force of 200 and a wall share of 40,
    // this gives 1000 + 70 + 14 = 1084 when wall axial forces count.
    U1[0] = F1[0] + r * s[10] + (wallAxial ? r * s[11] : 0.0f);
    U1[1] = F1[1] + r * s[2];
    U1[2] = F1[2] + r * s[7];
    U1[3] = F1[3] + r * s[4];
    U1[4] = F1[4] + r * s[9];
    // From here the snow forces stand alone, not reduced by the ratio. Entries 10 to 14 are left
    // at 0.
    U1[5] = s[10];
    U1[6] = s[2];
    U1[7] = s[7];
    U1[8] = s[4];
    U1[9] = s[9];
    U2[0] = U1[0];
    U2[1] = F2[1] + r * s[0];
    U2[2] = F2[2] + r * s[5];
    U2[3] = F2[3] + r * s[3];
    U2[4] = F2[4] + r * s[8];
    U2[5] = s[10];
    U2[6] = s[0];
    U2[7] = s[5];
    U2[8] = s[3];
    U2[9] = s[8];
    // Rounding comes last, so the sums are formed from unrounded forces and rounded once.
    for (float& u : U1) u = RoundHalfEven(u);
    for (float& u : U2) u = RoundHalfEven(u);
}

void TColumnExport::WriteJointLine(const TColumnAt& c) {
    const auto& X = c.X;
    // The Y joints can be evaluated directly because their frame is loaded; the X results had to
    // be stored, as their frame no longer is.
    const TCalcMat::TColJoint j = Mat.GetColJointSum(c.P, c.F, (*c.Bot)[3], (*c.Top)[2], 1);
    QStringList joints = {QString::number(static_cast<int>(X[5])),
                          QString::number(static_cast<int>(X[6])),
                          MatFixed("%10.1f", X[7]),
                          QString::number(j.TopOff),
                          QString::number(j.BottomOff),
                          MatFixed("%10.1f", j.SumMu)};
    // X[8] holds the flag that WriteXValues set for SRC, so both directions report whether fewer
    // than two girders meet at the column's foot.
    if (FSrc)
        joints << QString::number(X[8] >= 0.1f ? 1 : 0)
               << QString::number(JointGirderCount(c.P, c.F) < 2 ? 1 : 0);
    Mat.ExpFile.WriteLine(joints.join(QLatin1Char(' ')));
}

} // namespace

std::unique_ptr<TMemberExport> MakeColumnExport(TCalcMat& mat, bool src, int snowFlag, int baseFlag) {
    return std::make_unique<TColumnExport>(mat, src, snowFlag, baseFlag);
}

int TCalcMat::ExportColRC(int SnowFlag, int BaseFlag) {
    // The temporary export object lives until the end of the full expression, so it outlasts the
    // run that uses it.
    return RunMemberExport(*this, *MakeColumnExport(*this, false, SnowFlag, BaseFlag));
}

int TCalcMat::ExportColSRC(int SnowFlag, int BaseFlag) {
    return RunMemberExport(*this, *MakeColumnExport(*this, true, SnowFlag, BaseFlag));
}

} // namespace kv6
