// Run control of the wall-type calculation: the stage driver, the end
// message, the progress line and the preparation stage.
#include "walltype/calc/TheCalc.h"

#include "common/TextNumbers.h"
#include "platform/BinaryFile.h"
#include "platform/Shell.h"
#include "walltype/calc/CalcMat.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <cstring>

namespace kvw2 {

namespace {

// Restart cuts: the message bands of the stages that run again.
constexpr int kCutForStress = 300;
constexpr int kCutForSection = 500;
constexpr int kMergeNoteCode = 998;
constexpr int kNoSnowCode = 234;
// The section stage stopped (class 3).
constexpr int kMatStoppedCode = 503;
constexpr int kResultItems = 50; // Singles of a floor's result row

const QString kTagFatal = QStringLiteral("[致命的エラー]");
const QString kTagCaution = QStringLiteral("[注意]");
// The closing line of a run whose design seismic force is zero (a direct
// Ci or Qi of 0): the stress stage ran with its seismic results not
// computed, and no wall or wall beam can be designed for them.
const QString kNoSeismicForce = QStringLiteral("設計用地震力が0のため断面計算は行いません。");
// The closing line of a run whose level stops after the stress stage (the
// wall-type edition writes it with its comma).
const QString kNoSectionByLevel = QStringLiteral("ユーザー指定により、断面計算は行いません。");

// A Single item of a floor's result row (KaiWeight holds 50 Singles a floor).
void SetResult(int floor, int item, float value) {
    std::memcpy(KaiWeight[static_cast<std::size_t>(floor)].data() + 4 * item, &value, 4);
}

// KaiStory as 11 rows of 21 Singles.
void SetStory(int row, int item, float value) {
    std::memcpy(KaiStory.data() + 4 * (row * 21 + item), &value, 4);
}

// What the section stage changes, kept to be put back when the user ends it.
struct TSectionState {
    bool valid = false;
    int32_t beams = 0, walls = 0, count = 0;
    std::array<std::array<int32_t, 5>, kMsgCount> list{};
    std::vector<TWallBeam> beamData;
    std::vector<TWallCol> wallData;
    std::array<std::optional<QByteArray>, 2> files;

    static TSectionState Take() {
        TSectionState s;
        s.valid = bRsltMat;
        s.beams = nMatWallBeam;
        s.walls = nMatWallCol;
        s.count = nMsg;
        s.list = MsgList;
        s.beamData = WallBeamData;
        s.wallData = WallColData;
        int i = 0;
        for (int n : {kW11, kW13}) {
            QFile f(WorkFileName(n));
            if (f.open(QIODevice::ReadOnly)) s.files[static_cast<std::size_t>(i)] = f.readAll();
            ++i;
        }
        return s;
    }
    void Restore() const {
        bRsltMat = valid;
        nMatWallBeam = beams;
        nMatWallCol = walls;
        nMsg = count;
        MsgList = list;
        WallBeamData = beamData;
        WallColData = wallData;
        int i = 0;
        for (int n : {kW11, kW13}) {
            const std::optional<QByteArray>& bytes = files[static_cast<std::size_t>(i++)];
            QFile::remove(WorkFileName(n));
            if (!bytes) continue;
            QFile f(WorkFileName(n));
            if (f.open(QIODevice::WriteOnly)) f.write(*bytes);
        }
        for (int n : {kW81, kW82, kW91, kW92}) QFile::remove(WorkFileName(n));
    }
};

} // namespace

TTheCalc::TTheCalc(TCalcSink& sink, TCalcStages& stages) : fSink(sink), fStages(stages) {}

void TTheCalc::OutInfo(const QString& Info, int nIndex) {
    fSink.ShowMessage(Info, nIndex);
    fSink.ProcessEvents();
}

QString TTheCalc::Stamp(int32_t& date, int32_t& time) {
    const QString text = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    date = text.left(8).toInt();
    time = text.mid(8, 6).toInt();
    return kv::StampToStr(date, time);
}

void TTheCalc::CutMessages(int threshold) {
    for (int i = 1; i <= nMsg && i < kMsgCount; ++i) {
        if (MsgList[static_cast<std::size_t>(i)][0] > threshold) {
            nMsg = i - 1;
            break;
        }
    }
}

void TTheCalc::CalcControl() {
    if (bDone) return;
    bDone = true;
    bDoneStr = bDoneMat = bFatalErr = bNoSeismicForce = bMatStopped = bMatCancelled = false;
    fFileErrorName.clear();

    OutInfo(QStringLiteral("[ ") + Stamp(nCalcStartDate, nCalcStartTime) + QStringLiteral(" ] ") + kv::kCalcStarted,
            kv::kImageStart);

    // A work file that cannot be read or written ends the run as a fatal
    // error naming the file.
    auto guarded = [this](auto stage) {
        try {
            return stage();
        } catch (const kv::EInOutError& e) {
            bFatalErr = true;
            fFileErrorName = e.FileName();
            return false;
        }
    };

    bool toSection = false;
    int32_t countBefore = 0;
    std::array<std::array<int32_t, 5>, kMsgCount> listBefore{};
    switch (CalcStat) {
    case 0:
        nMsg = 0;
        guarded([this] {
            CalcPre();
            return true;
        });
        if (bFatalErr) {
            ShowEndMessage();
            return;
        }
        if (nCalcOpt == 0 || (nCalcOpt == 2 && nMsg > 0)) {
            ShowEndMessage();
            OutInfo(kv::kCalcNoStress, kv::kImageStart);
            return;
        }
        break;
    case 1:
        CutMessages(kCutForStress);
        break;
    case 2:
        // The list as it was, should the user end the section program.
        listBefore = MsgList;
        countBefore = nMsg;
        CutMessages(kCutForSection);
        toSection = true;
        break;
    default:
        return;
    }

    if (toSection && !HasDesignShears()) {
        // The stresses of the last run have no seismic part to design for.
        bNoSeismicForce = true;
        ShowEndMessage();
        OutInfo(kNoSeismicForce, kv::kImageStart);
        return;
    }
    if (!toSection) {
        bDoneStr = guarded([this] { return fStages.CalcStr(*this); });
        if (!bDoneStr || bFatalErr) {
            bDoneStr = false;
            ShowEndMessage();
            return;
        }
        if (nCalcOpt <= 2) {
            ShowEndMessage();
            OutInfo(kNoSectionByLevel, kv::kImageStart);
            return;
        }
        // Without seismic stresses no wall or wall beam can be designed: the
        // run ends after the stress stage, its last line saying why.
        if (bNoSeismicForce) {
            ShowEndMessage();
            OutInfo(kNoSeismicForce, kv::kImageStart);
            return;
        }
    }
    {
        // The section program may be ended by the user: the stage then
        // leaves the document as it was before it.
        TSectionState before = TSectionState::Take();
        if (toSection) {
            before.count = countBefore;
            before.list = listBefore;
        }
        kv::TStoppableWait wait([this](bool waiting, kv::TStoppableWait& w) { fSink.ShowStoppableWait(waiting, w); });
        bDoneMat = guarded([this] { return fStages.CalcMat(*this); });
        if (wait.Stopped()) {
            before.Restore();
            // Results of other stresses than this run's are no results.
            if (!toSection) bRsltMat = false;
            bFatalErr = false;
            fFileErrorName.clear();
            bMatCancelled = true;
        }
    }
    if (bFatalErr || bMatCancelled) {
        bDoneMat = false;
    } else if (!bDoneMat) {
        // Not a normal end: the section results of this run are missing.
        bMatStopped = true;
        AddCheckMessage(kMatStoppedCode, -1, -1, -1, -1);
    }
    ShowEndMessage();
    if (bMatCancelled) OutInfo(kv::kCalcMatStoppedByUser, kv::kImageStart);
}

void TTheCalc::ShowEndMessage() {
    if (bMakeEcho && !bFatalErr) {
        OutInfo(kv::kCalcMakingEcho, kv::kImageNone);
        try {
            fStages.MakeEcho();
        } catch (const kv::EInOutError& e) {
            // The results stand; only the echo is missing.
            OutInfo(kv::kCalcFileError + QStringLiteral(" ( ") + QFileInfo(e.FileName()).fileName() +
                        QStringLiteral(" )"),
                    kv::kImageFatal);
        }
    }
    const QString prefix = QStringLiteral("[ ") + Stamp(nCalcEndDate, nCalcEndTime) + QStringLiteral(" ] ");
    if (bFatalErr || bMatStopped) {
        // Also with an empty list: a stopped run never reads as finished.
        OutInfo(kv::kCalcInterrupted, kv::kImageNone);
        if (!fFileErrorName.isEmpty())
            OutInfo(kv::kCalcFileError + QStringLiteral(" ( ") + QFileInfo(fFileErrorName).fileName() +
                        QStringLiteral(" )"),
                    kv::kImageFatal);
    } else if (nMsg == 0) {
        OutInfo(prefix + kv::kCalcEndNoMessage, kv::kImageEnd);
        return;
    } else {
        OutInfo(prefix + kv::kCalcEndMessages, kv::kImageEnd);
        // The merge note only where the list has room: entry 100 keeps 999.
        if (bMergeMsg && nMsg < kMsgCount - 1) {
            ++nMsg;
            MsgList[static_cast<std::size_t>(nMsg)] = {kMergeNoteCode, 0, 0, 0, 0};
        }
    }
    for (int i = 1; i <= nMsg && i < kMsgCount; ++i) {
        QString text;
        CheckMessageText(i, text);
        const int image = text.contains(kTagFatal)     ? kv::kImageFatal
                          : text.contains(kTagCaution) ? kv::kImageCaution
                                                       : kv::kImageWarning;
        OutInfo(text, image);
    }
}

void TTheCalc::CalcPre() {
    const int nf = JikuKaiNum[2];
    // 1: the results of the last run go.
    for (int k = 0; k <= nf && k < kMaxFloor; ++k) {
        SnowIndex[static_cast<std::size_t>(k)] = 0;
        for (int i = 0; i < kResultItems; ++i) SetResult(k, i, 0.0f);
    }
    SnowOpt[kSnowCaseDone] = 0;
    BetaOpt[kBetaCaseDone] = 0;
    nMaxBaseBeamDepth = 0;

    // 2: the frames and the beam work file.
    if (ReStart == 1 || !bRsltPre || nModPre > 0) {
        OutInfo(QStringLiteral("建物のデータを構成しています。"), kv::kImageNone);
        NumberMembers();
        MakeFrames();
        if (nMsg > 0) {
            bFatalErr = true;
            return;
        }
        MakeBeamWorkFile();
    }

    // 3: the walls and wall beams.
    OutInfo(QStringLiteral("耐力壁の情報を検索しています。"), kv::kImageNone);
    if (!MakeWallInfo()) {
        bFatalErr = true;
        return;
    }

    // 4: the weight lists and the side tables of the floor load tracing.
    ELoadName.clear();
    ELoadVal.clear();
    bELoadLists = true;
    const std::size_t zone = static_cast<std::size_t>(MaxZone) + 1;
    MainBeamID.assign(4, std::vector<int16_t>(zone, 0));
    MainBeamNodeID.assign(4, std::vector<int16_t>(zone, 0));
    MainBeamLen.assign(4, std::vector<float>(zone, 0.0f));
    MainBeamPos.assign(4, std::vector<float>(zone, 0.0f));
    struct Release {
        TTheCalc& c;
        ~Release() {
            c.MainBeamID.clear();
            c.MainBeamNodeID.clear();
            c.MainBeamLen.clear();
            c.MainBeamPos.clear();
            c.ELoadName.clear();
            c.ELoadVal.clear();
            c.bELoadLists = false;
        }
    } release{*this};

    // 5: the floor loads.
    OutInfo(QStringLiteral("床の荷重を計算しています。"), kv::kImageNone);
    for (int i = 0; i <= nf && i < kMaxFloor; ++i) {
        const auto fi = static_cast<std::size_t>(i);
        KaiDaka1 = i == nf ? 0.0f : SpanLen[static_cast<std::size_t>(kStoreyHeightBase + i)];
        FloorDaka[fi] = KaiDaka1;
        OutInfo(QStringLiteral("'") + JikuKaiName[static_cast<std::size_t>(kFloorNameBase + i)] +
                    QStringLiteral("'を計算中..."),
                kv::kImageNone);
        LoadFloor(i, 1);
        SetResult(i, 12, static_cast<float>(KaiBasic[kBasicFc]));
        TargetKai = i;
        KaiLine[fi] = static_cast<float>(KaiBasic[kBasicBeamDepth]) / 10.0f / 2.0f;
        StdSLab[fi] = KaiBasic[kBasicStdSlab];
        WallGamma[fi] = static_cast<float>(KaiBasic[kBasicWallWeight]) / 100.0f;
        KaiELoad[fi] = {static_cast<float>(KaiBasic[kBasicSeismicUpX]) / 100.0f,
                        static_cast<float>(KaiBasic[kBasicSeismicUpY]) / 100.0f,
                        static_cast<float>(KaiBasic[kBasicAddForceX]),
                        static_cast<float>(KaiBasic[kBasicAddForceY])};
        SetStory(i, 0, KaiBasic[kBasicWeightRC]);
        SetStory(i, 1, KaiBasic[kBasicSubBeamWeight]);
        SetStory(i, 2, KaiBasic[kBasicWallWeight]);
        SetStory(i, 3, KaiBasic[kBasicFinish]);
        SetStory(i, 4, KaiBasic[kBasicSlab]);
        fStages.CalcOneFloor(*this);
    }

    // 6: the self weights of every frame.
    OutInfo(QStringLiteral("部材の自重を計算しています。"), kv::kImageNone);
    for (int i = 0; i <= JikuKaiNum[0] + JikuKaiNum[1] + 1; ++i) {
        TargetFrame = i;
        if (LoadFrame(i)) {
            LoadFrameRslt();
            fStages.CalcMemberWeight(*this);
        }
    }

    // 7: the load sums, the weights and the seismic forces.
    OutInfo(QStringLiteral("荷重を集計しています。"), kv::kImageNone);
    fStages.CalcSumLoad(*this, 0);
    OutInfo(QStringLiteral("設計地震力を計算しています。"), kv::kImageNone);
    fStages.CalcELoad(*this);
    fStages.WriteELoad(*this);
    ELoadName.clear();
    ELoadVal.clear();
    bELoadLists = false;

    // 8: the wall quantity.
    OutInfo(QStringLiteral("壁量を検証しています。"), kv::kImageNone);
    if (!fStages.CheckWRC(*this)) {
        bFatalErr = true;
        return;
    }

    // 9: the snow case.
    if (SnowOpt[kSnowKind] <= 0) {
        AddCheckMessage(kNoSnowCode, -1, -1, -1, -1);
    } else {
        OutInfo(QStringLiteral("積雪時の計算を行っています。"), kv::kImageNone);
        fStages.CalcPreSnow(*this);
    }

    // 10: the foundation reactions.
    if (BetaOpt[kBetaKind] > 0) {
        OutInfo(QStringLiteral("基礎の反力の計算を行っています。"), kv::kImageNone);
        if (BetaOpt[kBetaKind] == 1)
            fStages.CalcPreBase1(*this);
        else
            fStages.CalcPreBase2(*this);
    }
    // 11: the side tables go with `release`.
}

int32_t& WallColItem(int wall, int item) {
    auto& rec = WallColData.at(static_cast<std::size_t>(wall));
    return *reinterpret_cast<int32_t*>((item < 20 ? rec.Data.data() + 4 * item : rec.Rslt.data() + 4 * (item - 20)));
}

int32_t& WallBeamItem(int beam, int item) {
    auto& rec = WallBeamData.at(static_cast<std::size_t>(beam));
    return *reinterpret_cast<int32_t*>((item < 30 ? rec.Data.data() + 4 * item : rec.Rslt.data() + 4 * (item - 30)));
}

} // namespace kvw2
