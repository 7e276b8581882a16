// Run control: the stage driver, the end message, the progress line and the
// ultimate-capacity stage.
#include "calc/TheCalc.h"
#include "section/SectionStage.h"
#include "common/BuildingLength.h"
#include "model/CheckMessages.h"
#include "model/Formats.h"
#include "model/Queries.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cmath>

namespace kv6 {

namespace {

// Restart cuts: the message bands of the stages that run again.
constexpr int kCutForStress = 300;
constexpr int kCutForSection = 500;
constexpr int kCutForUltimate = 1000;

const QString kTagFatal = QStringLiteral("[致命的エラー]");
// The last line of a run whose section design stopped, the reason after it.
const QString kSectionStopped = QStringLiteral("断面計算を中断しました。");
const QString kTagCaution = QStringLiteral("[注意]");

int32_t FloatBits(float v) {
    return std::bit_cast<int32_t>(v);
}

// What the section stage changes, kept to be put back when the user ends
// the section program: the summaries and record counts it fills, the check
// messages, and every work file as it was (the stage rewrites the result
// parts of the member files and writes files of its own).
struct TSectionSnapshot {
    bool valid = false;
    std::array<int32_t, 40> cond{};
    std::array<int32_t, 60> cond2{};
    std::array<int16_t, 24> options{};
    std::array<BaseSection, 21> bases{};
    int16_t w79 = 0, w80 = 0, w81 = 0;
    int16_t count = 0;
    std::array<MsgEntry, kMsgListCount> list{};
    std::vector<std::pair<QString, QByteArray>> files;

    static QStringList WorkFiles() {
        const QFileInfo base(strWorkBase);
        return QDir(base.absolutePath())
            .entryList({base.fileName() + QStringLiteral(".W*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    static TSectionSnapshot Take() {
        TSectionSnapshot s;
        s.valid = bRsltMat;
        s.cond = CalcCond;
        s.cond2 = CalcCond2;
        s.options = DesignOptA;
        s.bases = BaseList;
        s.w79 = nW79Num;
        s.w80 = nW80Num;
        s.w81 = nW81Num;
        s.count = nMsg;
        s.list = MsgList;
        const QDir dir = QFileInfo(strWorkBase).absoluteDir();
        for (const QString& name : WorkFiles()) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly)) s.files.emplace_back(name, f.readAll());
        }
        return s;
    }

    void Restore() const {
        bRsltMat = valid;
        CalcCond = cond;
        CalcCond2 = cond2;
        DesignOptA = options;
        BaseList = bases;
        nW79Num = w79;
        nW80Num = w80;
        nW81Num = w81;
        nMsg = count;
        MsgList = list;
        const QDir dir = QFileInfo(strWorkBase).absoluteDir();
        for (const QString& name : WorkFiles()) QFile::remove(dir.filePath(name));
        for (const auto& [name, bytes] : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                throw kv::EInOutError(kv::ioWriteError, QStringLiteral("work file not restored"), f.fileName());
        }
    }
};

} // namespace

bool ColumnLeansOver15(double dx, double height) {
    constexpr double kTan15 = 0.267949;
    dx = std::abs(dx);
    if (dx <= 1.0) return false;
    if (height <= 0.0) return true; // a lean with no height is flat
    return dx / height > kTan15;
}

QString GeometryFault() {
    const auto bad = [](float v) { return !kv::IsBuildingLength(v); };
    const auto value = [](float v) { return QString::number(static_cast<double>(v), 'g', 6) + QStringLiteral(" mm"); };
    const auto fault = [&](const QString& what, float v) {
        return QStringLiteral("スパン長・階高に計算できない値があります（") + what + QStringLiteral(" : ") + value(v) +
               QStringLiteral("）。100 m 以下の長さを入力してください。");
    };
    for (int d = 0; d < 2; ++d) {
        const int base = d == 0 ? 0 : kYAxisNameBase;
        for (int k = 1; k <= LastAxis(d); ++k) {
            const float v = SpanLen[static_cast<size_t>(d)][static_cast<size_t>(k)];
            if (bad(v))
                return fault((d == 0 ? QStringLiteral("X方向のスパン ") : QStringLiteral("Y方向のスパン ")) +
                                 JikuKaiName[static_cast<size_t>(base + k - 1)] + QStringLiteral("-") +
                                 JikuKaiName[static_cast<size_t>(base + k)],
                             v);
        }
    }
    // The storey height k belongs to the storey from floor k - 1 up to k.
    const int top = std::clamp<int>(JikuKaiNum[2], 0, kMaxAxis - 1);
    for (int k = 1; k <= top; ++k) {
        const float v = SpanLen[2][static_cast<size_t>(k)];
        if (bad(v))
            return fault(JikuKaiName[static_cast<size_t>(kFloorNameBase + k)] + QStringLiteral("の階高"), v);
    }
    return {};
}

TTheCalc::TTheCalc(TCalcSink& sink, TCalcStages& stages) : fSink(sink), fStages(stages) {}

TTheCalc::~TTheCalc() = default;

void TTheCalc::OutInfo(const QString& Info, int nIndex) {
    ShowProgress(fSink, Info, nIndex);
}

bool TTheCalc::CalcMatControl() {
    TSectionStage stage(fSink, [this] { return fStages.NewCalcMat(); });
    const bool done = stage.Run();
    if (stage.Stopped()) {
        const QString& reason = stage.StopReason();
        fStopLine = kSectionStopped;
        if (!reason.isEmpty()) fStopLine += QStringLiteral(" ( ") + reason + QStringLiteral(" )");
    }
    return done;
}

QString TTheCalc::Stamp(int32_t& date, int32_t& time) const {
    const QString text = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    date = text.left(8).toInt();
    time = text.mid(8, 6).toInt();
    return StampToStr(date, time);
}

void TTheCalc::CutMessages(int threshold) {
    for (int i = 1; i <= nMsg && i <= MaxCheckMessages; ++i) {
        if (MsgList[i].Code > threshold) {
            nMsg = static_cast<int16_t>(i - 1);
            break;
        }
    }
    // The merge note of the previous run goes too: the end of this run adds
    // it again when merging is on, and a kept note would be listed twice (or
    // stand alone when merging has been switched off since).
    int kept = 0;
    for (int i = 1; i <= nMsg && i <= MaxCheckMessages; ++i)
        if (MsgList[i].Code != CheckMessageMergeNoteCode) MsgList[++kept] = MsgList[i];
    nMsg = static_cast<int16_t>(kept);
}

namespace {

// Runs one stage; a work-file error ends it as a fatal error of the run.
template <class Stage> bool Guarded(Stage stage, bool& fatal, QString& fileName, QString& place) {
    try {
        return stage();
    } catch (const kv::EInOutError& e) {
        fatal = true;
        fileName = e.FileName();
        const auto* nonFinite = dynamic_cast<const kv::ENonFiniteValue*>(&e);
        place = nonFinite ? nonFinite->Where() : QString();
        return false;
    }
}

} // namespace

bool TTheCalc::CalcPre() {
    fFileErrorName.clear();
    fFileErrorPlace.clear();
    return Guarded([this] { return fLoad.RunStage(); }, bFatalErr, fFileErrorName, fFileErrorPlace);
}

void TTheCalc::CalcControl() {
    if (bDone) return;
    bDone = true;
    bDoneStr = bDoneMat = bDoneEx = false;
    bFatalErr = false;
    bMatCancelled = false;
    fFileErrorName.clear();
    fFileErrorPlace.clear();
    fStopLine.clear();

    const QString stamp = Stamp(nCalcStartDate, nCalcStartTime);
    OutInfo(QStringLiteral("[ ") + stamp + QStringLiteral(" ] ") + kCalcStarted, kImageStart);

    // A span or storey height that no stage can take stops the run before
    // the first stage: its drifts, stiffnesses and eccentricities would be
    // no numbers.
    fGeometryFault = GeometryFault();
    if (!fGeometryFault.isEmpty()) {
        bFatalErr = true;
        ShowEndMessage();
        return;
    }

    // A building found to be all basement has no ultimate-capacity stage.
    if (bAllBasement == 1) {
        if (nCalcOpt == 4) nCalcOpt = 3;
        if (CalcStat == 3) CalcStat = 2;
    }

    // The messages as they stand before a restart at the section stage cuts
    // them: a section stage the user ends gives them back.
    const int16_t countBefore = nMsg;
    const std::array<MsgEntry, kMsgListCount> listBefore = MsgList;

    bool toSection = false;
    switch (CalcStat) {
    case 0:
        nMsg = 0;
        if (!CalcPre()) {
            ShowEndMessage();
            return;
        }
        if (nCalcOpt == 0 || (nCalcOpt == 2 && nMsg > 0)) {
            ShowEndMessage();
            OutInfo(kCalcNoStress, kImageStart);
            return;
        }
        break;
    case 1:
        CutMessages(kCutForStress);
        break;
    case 2:
        CutMessages(kCutForSection);
        toSection = true;
        break;
    case 3:
        CutMessages(kCutForUltimate);
        bDoneEx = Guarded([this] { return CalcExControl(); }, bFatalErr, fFileErrorName, fFileErrorPlace);
        ShowEndMessage();
        return;
    default:
        return;
    }

    if (!toSection) {
        bDoneStr = Guarded([this] { return fStages.CalcStrControl(*this); }, bFatalErr, fFileErrorName, fFileErrorPlace);
        if (!bDoneStr || bFatalErr) {
            bDoneStr = false;
            ShowEndMessage();
            return;
        }
        if (nCalcOpt < 3) {
            ShowEndMessage();
            OutInfo(kCalcNoSection, kImageStart);
            return;
        }
    }

    {
        // The user may end the section program: the stage then leaves the
        // section results as they were before it.
        TSectionSnapshot before = TSectionSnapshot::Take();
        if (toSection) {
            before.count = countBefore;
            before.list = listBefore;
        }
        kv::TStoppableWait wait([this](bool waiting, kv::TStoppableWait& w) { fSink.ShowStoppableWait(waiting, w); });
        bDoneMat = Guarded([this] { return CalcMatControl(); }, bFatalErr, fFileErrorName, fFileErrorPlace);
        if (wait.Stopped()) {
            bFatalErr = false;
            fFileErrorName.clear();
            fFileErrorPlace.clear();
            fStopLine.clear();
            bDoneMat = false;
            bMatCancelled = true;
            Guarded(
                [&] {
                    before.Restore();
                    return true;
                },
                bFatalErr, fFileErrorName, fFileErrorPlace);
            // Section results of other stresses than this run's are none.
            if (!toSection) bRsltMat = false;
        }
    }
    if (bFatalErr) bDoneMat = false;
    if (bDoneMat && nCalcOpt == 4)
        bDoneEx = Guarded([this] { return CalcExControl(); }, bFatalErr, fFileErrorName, fFileErrorPlace);
    ShowEndMessage();
    if (bMatCancelled && !bFatalErr) OutInfo(kv::kCalcMatStoppedByUser, kImageStart);
}

void TTheCalc::ShowEndMessage() {
    if (bMakeEcho && !bFatalErr) {
        OutInfo(kCalcMakingEcho, kImageNone);
        try {
            fStages.MakeEcho();
        } catch (const kv::EInOutError& e) {
            // The results stand; only the echo is missing.
            OutInfo(kCalcFileError + QStringLiteral(" ( ") + QFileInfo(e.FileName()).fileName() +
                        QStringLiteral(" )"),
                    kImageFatal);
        }
    }

    const QString prefix = QStringLiteral("[ ") + Stamp(nCalcEndDate, nCalcEndTime) + QStringLiteral(" ] ");
    if (bFatalErr) {
        // Also with an empty list: a stopped run never reads as finished.
        OutInfo(kCalcInterrupted, kImageNone);
        if (!fGeometryFault.isEmpty()) OutInfo(fGeometryFault, kImageFatal);
        if (!fFileErrorName.isEmpty())
            OutInfo(kCalcFileError + QStringLiteral(" ( ") + QFileInfo(fFileErrorName).fileName() +
                        (fFileErrorPlace.isEmpty() ? QString() : QStringLiteral(" : ") + fFileErrorPlace) +
                        QStringLiteral(" )"),
                    kImageFatal);
    } else if (nMsg == 0 && fStopLine.isEmpty()) {
        OutInfo(prefix + kCalcEndNoMessage, kImageEnd);
        return;
    } else {
        OutInfo(prefix + kCalcEndMessages, kImageEnd);
        if (bMergeMsg && nMsg > 0) AppendMergeNote();
    }

    for (int i = 1; i <= nMsg && i <= MaxCheckMessages; ++i) {
        QString text;
        CheckMessageText(i, text);
        const int image = text.contains(kTagFatal)     ? kImageFatal
                          : text.contains(kTagCaution) ? kImageCaution
                                                       : kImageWarning;
        OutInfo(text, image);
    }
    // A stage that stopped says so in the run's last line.
    if (!fStopLine.isEmpty()) OutInfo(fStopLine, kImageFatal);
}

bool TTheCalc::CalcExControl() {
    for (int i = 25; i <= 39; ++i) CalcCond[i] = 0;
    for (int i = 44; i <= 59; ++i) CalcCond2[i] = 0;
    for (int i : {44, 46, 48, 50}) CalcCond2[i] = FloatBits(99.0f); // start values of minima
    OutInfo(QStringLiteral("保有水平耐力の計算を行っています。"), kImageNone);
    WriteExWrk();
    if (fStages.CalcEx()) return true;
    bFatalErr = true;
    return false;
}

} // namespace kv6
