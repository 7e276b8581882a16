// The companion and outside programs: their preconditions, the preparations
// of the seismic diagnosis and the energy method, and the common start
// protocol (hand-over file, registry values, the window set aside while the
// program runs, the read-back of what it reported).
#include "common/CommandGuard.h"
#include "dialogs/InpReport.h"
#include "mainwin/Commands.h"
#include "mainwin/Companions.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/HandOver.h"
#include "model/MakeReport.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "results/core/TheEcho.h"
#include "ultimate/TheCalcEng.h"

#include <QPointer>
#include <QWidget>
#include <array>

namespace kv6 {

const QString kHandOverPrinterKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Printer");
const QString kHandOverAddInKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\AddIn");
const QString kHandOverImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Import");

const QString kViewerProgram = QStringLiteral("KV6\\KV6View.exe");
const QString kToolsProgram = QStringLiteral("KV6\\KV6Tools.exe");
const QString kWindProgram = QStringLiteral("KV6\\KV6Wind.exe");
const QString kReportProgram = QStringLiteral("KV6\\KV6Rep.exe");
const QString kEnergyProgram = QStringLiteral("KV6\\KV6Eng.exe");

namespace {

// Messages of the commands.
const QString kChangedRunAgain = QStringLiteral("データが変更されています。再度計算を実行してください。");
const QString kRunStressFirst = QStringLiteral("応力計算まで実行してください。");
const QString kStartFailed = QStringLiteral("プロセスの起動に失敗しました");
const QString kRegistryFailed =
    QStringLiteral("設定値をレジストリに書き込めなかったため、プログラムを起動できません。");

// The energy-method results W78; a file error shows the I/O message once and
// ends the preparation as failed, the W78 of an earlier run left as it was.
bool PrepareEnergyResults() {
    try {
        TTheCalcEng engine;
        return engine.StartEng();
    } catch (const kv::EInOutError& e) {
        kv::ShowIOError(TIOResult::From(e), QStringLiteral("StartEng"));
        return false;
    }
}

// The seismic-diagnosis summary W76; a file error shows the I/O message and
// ends the preparation as failed.
bool PrepareReportSummary() {
    try {
        TMakeReport engine;
        return engine.StartRep();
    } catch (const kv::EInOutError& e) {
        kv::ShowIOError(TIOResult::From(e), QStringLiteral("StartRep"));
        return false;
    }
}

TCompanionServices DefaultServices() {
    TCompanionServices s;
    s.StartRep = PrepareReportSummary;
    s.StartEng = PrepareEnergyResults;
    s.MakeEchoPrint = [] {
        TTheEcho echo;
        echo.MakeEchoPrint();
    };
    s.EditReportInfo = [](QWidget* owner) { return kv6::EditReportInfo(owner); };
    s.RunAndWait = [](const QString& program, const QStringList& arguments) {
        return kv::RunAndWait(program, arguments);
    };
    return s;
}

bool Current(bool done, int32_t changes) {
    return done && changes <= 0;
}

// Protocol step 1: the program's executable, or its message and empty.
QString FindProgram(const QString& relative, const QString& missing) {
    const QString exe = kv::ResolveProgram(strExeDir + relative);
    if (exe.isEmpty()) kv::ShowWarning(missing);
    return exe;
}

// Protocol steps 5 and 7: the main window takes no input while the program
// runs; for some programs it and the tool window are hidden as well.  What
// was hidden is shown again, also when the wait ends by an exception.
class TWindowsAside {
public:
    TWindowsAside(QWidget* main, bool hide) : FMain(main) {
        if (FMain) {
            FWasEnabled = FMain->isEnabled();
            FMain->setEnabled(false);
            if (hide && FMain->isVisible()) {
                FMainHidden = true;
                FMain->hide();
            }
        }
        if (hide && ToolDlg && ToolDlg->isVisible()) {
            FTool = ToolDlg;
            ToolDlg->hide();
        }
    }
    ~TWindowsAside() { Restore(); }
    TWindowsAside(const TWindowsAside&) = delete;
    TWindowsAside& operator=(const TWindowsAside&) = delete;

    void Restore() {
        if (FMain) {
            if (FMainHidden) FMain->show();
            FMain->setEnabled(FWasEnabled);
        }
        if (FTool) FTool->show();
        FMain = nullptr;
        FTool = nullptr;
    }

private:
    QPointer<QWidget> FMain;
    QPointer<QWidget> FTool;
    bool FWasEnabled = true;
    bool FMainHidden = false;
};

// Protocol steps 5 to 7.
void RunProgram(TCommandHost& host, const QString& exe, const QStringList& arguments, bool hide) {
    TWindowsAside aside(host.HostWindow(), hide);
    const bool started = CompanionServices().RunAndWait(exe, arguments);
    aside.Restore();
    if (!started) kv::ShowWarning(kStartFailed);
}

// Deletes the exchange file when the command ends, however it ends.
class TDeleteAfterRun {
public:
    explicit TDeleteAfterRun(QString path) : FPath(std::move(path)) {}
    ~TDeleteAfterRun() { kv::DeleteFile(FPath); }
    TDeleteAfterRun(const TDeleteAfterRun&) = delete;
    TDeleteAfterRun& operator=(const TDeleteAfterRun&) = delete;

private:
    QString FPath;
};

// The hourglass for the length of a preparation.
class TWaitCursor {
public:
    explicit TWaitCursor(TCommandHost& host) : FHost(host) { FHost.WaitCursor(true); }
    ~TWaitCursor() { FHost.WaitCursor(false); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    TCommandHost& FHost;
};

struct TPreparation {
    const QString start;
    const QString done;
    const QString failed;
};

// Runs a preparation unless its results are current; a failure leaves the
// flag as it was, so results of an earlier success are still handed over.
void Prepare(TCommandHost& host, bool& done, int32_t& changes, const std::function<bool()>& run,
             const TPreparation& texts) {
    if (Current(done, changes)) return;
    TWaitCursor wait(host);
    host.ClearMessages();
    host.AddMessage(texts.start, 0);
    if (run && run()) {
        done = true;
        changes = 0;
        host.AddMessage(texts.done, 1);
    } else {
        host.AddMessage(texts.failed, 5);
    }
}

// The current floor's edits reach its file before a program reads the floor files.
bool SaveFloorFirst(TCommandHost& host, const char* command) {
    const TIOResult saved = host.SaveCurrentFloor();
    if (!saved) ReportFailure(command, saved);
    return saved.Ok();
}

void StartViewer(TCommandHost& host) {
    const QString exe = FindProgram(kViewerProgram, QStringLiteral("KV6View.exe が見つかりません。"));
    if (exe.isEmpty()) return;
    if (!bRsltCalc) {
        kv::ShowWarning(QStringLiteral("準備計算まで実行してください。"));
        return;
    }
    if (nModPre > 0 || nModCalc > 0) {
        kv::ShowWarning(kChangedRunAgain);
        return;
    }
    if (!SaveFloorFirst(host, "Viewer1")) return;
    WriteViewExchangeFile();
    TDeleteAfterRun exchange(ViewExchangeFile());
    RunProgram(host, exe, {strWorkBase}, true);
}

void StartToolsProgram(TCommandHost& host) {
    const QString exe = FindProgram(kToolsProgram, QStringLiteral("KV6Tools.exe が見つかりません。"));
    if (exe.isEmpty()) return;
    if (nModPre > 0 || nModCalc > 0) {
        kv::ShowWarning(kChangedRunAgain);
        return;
    }
    if (!Current(bRsltStr, nModStr)) {
        kv::ShowWarning(kRunStressFirst);
        return;
    }
    if (!SaveFloorFirst(host, "Tools1")) return;
    WriteToolsExchangeFile();
    {
        TDeleteAfterRun exchange(ToolsExchangeFile());
        RunProgram(host, exe, {strWorkBase}, true);
    }
    // What the tools program reports; a missing key is not created and a
    // missing value leaves the group as it was.
    kv::TRegistry reg;
    if (reg.OpenKeyReadOnly(kHandOverImportKey)) {
        if (reg.ValueExists(QStringLiteral("BeamGroup")))
            nBeamGroup = static_cast<int16_t>(reg.ReadInteger(QStringLiteral("BeamGroup"), nBeamGroup));
        reg.CloseKey();
    }
}

// Protocol steps 1, 3 and 4 of the programs that take their base path from
// the registry; the hand-over file is written by write.  Empty when the
// program must not start.
QString PrepareRegistryStart(const QString& relative, const QString& missing, void (*write)()) {
    const QString exe = FindProgram(relative, missing);
    if (exe.isEmpty()) return exe;
    write();
    if (!WriteHandOverSettings()) {
        kv::ShowWarning(kRegistryFailed);
        return QString();
    }
    return exe;
}

void StartWindProgram(TCommandHost& host) {
    const QString exe = PrepareRegistryStart(kWindProgram, QStringLiteral("KV6Wind.exe が見つかりません"),
                                             WriteWindHandOverFile);
    if (exe.isEmpty()) return;
    RunProgram(host, exe, {QStringLiteral("/W")}, true);
}

void StartReportProgram(TCommandHost& host) {
    const QString exe = PrepareRegistryStart(kReportProgram, QStringLiteral("KV6Rep.exe が見つかりません"),
                                             WriteReportHandOverFile);
    if (exe.isEmpty()) return;
    RunProgram(host, exe, {QStringLiteral("/R")}, false);
    // The page values the diagnosis program reports, each one only when present.
    static const std::array<std::pair<const char*, int>, 4> kContents = {
        {{"Contents0", 54}, {"Contents1", 55}, {"Contents2", 56}, {"Page", 57}}};
    kv::TRegistry reg;
    if (!reg.OpenKey(kHandOverAddInKey, true)) return;
    for (const auto& [name, item] : kContents) {
        const QString value = QString::fromLatin1(name);
        if (reg.ValueExists(value))
            RepCond[item] = static_cast<int16_t>(reg.ReadInteger(value, RepCond[item]));
    }
    reg.CloseKey();
}

void StartEnergyProgram(TCommandHost& host) {
    const QString exe = PrepareRegistryStart(kEnergyProgram, QStringLiteral("KV6Eng.exe が見つかりません"),
                                             WriteEngModelFile);
    if (exe.isEmpty()) return;
    RunProgram(host, exe, {QStringLiteral("/R")}, false);
}

// The first failing precondition of the energy method, empty when all hold.
QString EnergyRefusal() {
    if (!(bRsltCalc && bRsltStr && bRsltMat && bRsltEx) || nModCalc != 0 || nModStr != 0 || nModMat != 0 ||
        nModEx != 0)
        return QStringLiteral("保有水平耐力の計算まで実行してください");
    if (GlobalOpt[kOptSeismicForce] == 1 || GlobalOpt[kOptSeismicForce] == 2)
        return QStringLiteral("1次設計の地震力はAi分布としてください");
    if (GlobalOpt[kOptPeriod] != 2)
        return QStringLiteral("固有周期は「自動計算（固有値解析）」としてください");
    if (AddCond[kAddDirs] != 0) return QStringLiteral("保有水平耐力の計算はXYの両方向行ってください");
    if (KenteiMax[0][0] == 0 || KenteiMax[1][0] == 0) return QStringLiteral("再度計算を実行してください");
    // The highest floor level is never tested; basements (kind 0) are not either.
    bool steelGeneral = false;
    for (int f = 0; f < JikuKaiNum[2] && f < kMaxFloor; ++f) {
        if (KaiKind[f][kKaiKindFloor] > 0 && KaiKind[f][kKaiKindFraming] != 0)
            return QStringLiteral("一般階がS造以外になっている建物は計算できません");
        if (KaiKind[f][kKaiKindFloor] == 1 && KaiKind[f][kKaiKindFraming] == 0) steelGeneral = true;
    }
    if (!steelGeneral) return QStringLiteral("S造以外の建物は計算できません");
    return QString();
}

} // namespace

TCompanionServices& CompanionServices() {
    static TCompanionServices services = DefaultServices();
    return services;
}

void ResetCompanionServices() {
    CompanionServices() = DefaultServices();
}

bool WriteHandOverSettings() {
    kv::TRegistryBatch batch;
    const auto scaled = [](float scale) { return kv::Round(static_cast<double>(scale) * 10.0); };
    const QString& p = kHandOverPrinterKey;
    bool ok = kv::WriteRegInt(p, QStringLiteral("FontSize"), nFontSize);
    ok = kv::WriteRegInt(p, QStringLiteral("SmallFontSize"), nSmallFontSize) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("LeftMargin"), nLeftMargin) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("TopMargin"), nTopMargin) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("LineSpace"), nLineSpace) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("Reverse"), bReverse ? 1 : 0) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("Scale1"), scaled(PrnScale1)) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("Scale2"), scaled(PrnScale2)) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("PrnNewPage"), nNewPage) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("BoldWidth"), nBoldLine) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("FrameWall"), nFrameWall) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("Frame2"), PrnFrame[2] ? 1 : 0) && ok;
    ok = kv::WriteRegInt(p, QStringLiteral("Frame5"), PrnFrame[5] ? 1 : 0) && ok;
    ok = kv::WriteRegString(kHandOverAddInKey, QStringLiteral("TempFile"), strWorkBase) && ok;
    // The started program reads the values from the file: write them now.
    return batch.Flush() && ok;
}

void MakeEcho() {
    const auto& make = CompanionServices().MakeEchoPrint;
    if (!make) return;
    try {
        make();
    } catch (...) {
        // The writer stopped on some floor: the current floor's tables come
        // back before the error is shown (a floor that cannot be read leaves
        // the tables as they were).
        try {
            LoadFloor(nCurKai, 1);
        } catch (const kv::EInOutError&) {
        }
        throw;
    }
}

// ---------------------------------------------------------------------------
// Menu commands
// ---------------------------------------------------------------------------

void TOutsideCommands::Viewer1Click() {
    StartViewer(Host);
}

void TOutsideCommands::Tools1Click() {
    StartToolsProgram(Host);
}

const std::vector<kv::TToolKind>& ToolKinds() {
    static const std::vector<kv::TToolKind> kinds = {
        {"R01", "スラブの設計", "スラブ", "__Qelar01.exe", "101"},
        {"R17", "RC小梁の設計", "RC小梁", "__Qelar17.exe", "117"},
        {"S01", "S小梁の設計", "S小梁", "__Qesar01.exe", "201"},
        {"R10", "独立基礎の設計", "独立基礎", "__Qelar10.exe", "110"},
        {"R12", "杭基礎の設計", "杭基礎", "__Qelar12.exe", "112"},
    };
    return kinds;
}

void TOutsideCommands::ToolData1Click() {
    kv::TToolDataDlg dialog(ToolKinds(), Host.HostWindow());
    Host.ExecDialog(dialog);
}

void TOutsideCommands::Wind1Click() {
    if (GlobalOpt[kOptWindCase] == 0) {
        kv::ShowWarning(QStringLiteral("風荷重の計算を「行わない」とされています ( 建物の基本情報 ) 。"));
        return;
    }
    if (DesignOptA[kDesWindCase] == 0) {
        kv::ShowWarning(QStringLiteral("風荷重時の計算結果がありません。"));
        return;
    }
    if (!bRsltCalc || !bRsltStr) {
        kv::ShowWarning(kRunStressFirst);
        return;
    }
    if (nModPre > 0 || nModCalc > 0 || nModStr > 0) {
        kv::ShowWarning(kChangedRunAgain);
        return;
    }
    StartWindProgram(Host);
}

void TOutsideCommands::RunReport1Click() {
    if (!Current(bRsltPre, nModPre) || !Current(bRsltCalc, nModCalc) || !Current(bRsltStr, nModStr)) {
        kv::ShowWarning(QStringLiteral("応力計算まで実行してください"));
        return;
    }
    if (DesignOptA[kDesRCColumns] == 0) {
        kv::ShowWarning(QStringLiteral("RC柱が一つもありません"));
        return;
    }
    Prepare(Host, bRsltRep, nModRep, CompanionServices().StartRep,
            {QStringLiteral("耐震診断を行っています。"), QStringLiteral("耐震診断を終了しました。"),
             QStringLiteral("耐震診断中にエラーが発生しました。")});
    if (bRsltRep) StartReportProgram(Host);
}

void TOutsideCommands::Energy1Click() {
    if (const QString refusal = EnergyRefusal(); !refusal.isEmpty()) {
        kv::ShowWarning(refusal);
        return;
    }
    Prepare(Host, bRsltEng, nModEng, CompanionServices().StartEng,
            {QStringLiteral("エネルギー法による検証を行っています。"),
             QStringLiteral("エネルギー法の計算を終了しました。"),
             QStringLiteral("エネルギー法の計算中にエラーが発生しました。")});
    if (bRsltEng) StartEnergyProgram(Host);
}

void TInputCommands::RepData1Click() {
    if (JikuKaiNum[2] == 0) {
        kv::ShowWarning(QStringLiteral("階数が 0 になっています"));
        return;
    }
    const auto& edit = CompanionServices().EditReportInfo;
    if (edit && edit(Host.HostWindow())) {
        ++nModRep;
        // The information is part of the document: the save question must know.
        ++nModify;
    }
}

void TDocumentCommands::Echo1Click() {
    if (!SaveFloorFirst(Host, "Echo1")) return;
    // The echo writer walks every floor; the plan is not drawn meanwhile, and
    // the current floor is loaded and shown again afterwards.
    struct TRedrawBack {
        TCommandHost& Host;
        ~TRedrawBack() { Host.SetPlanDrawing(true); }
    } redrawBack{Host};
    Host.SetPlanDrawing(false);
    MakeEcho();
    LoadFloor(nCurKai, 1);
    nModGeom = 0;
    Host.SetPlanDrawing(true);
    Host.RefreshPlan();
    Host.RefreshStatus();
}

} // namespace kv6
