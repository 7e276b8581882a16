// The secondary-member commands of KVW2's main window: the hand-over of the
// building to KVW2Tools (二次部材の設計) and the files of the companion
// design programs (二次部材のデータ).
#include "common/CommandGuard.h"
#include "common/gui/ToolData.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace kvw2 {

namespace {

const QString kWallToolsProgram = QStringLiteral("KVW2\\KVW2Tools.exe");
const QString kWallToolsImportKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Import");
constexpr int16_t kWallToolsVersion = 101;

// Text fields of the hand-over: zero-terminated in their width.
constexpr int kToolsNameField = 5;  // axis and floor names
constexpr int kToolsListField = 11; // list entries "name;row"
constexpr int kToolsTextField = 21; // room and load names

void WriteEntries(kv::TBinaryFile& f, const QStringList& entries) {
    f.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const QString& e : entries) f.WriteTextZ(e, kToolsListField);
}

// One floor-load row, 224 bytes; the snow and direction bytes travel as one
// byte, snow x 10 + direction.
void WriteSlabRow(kv::TBinaryFile& f, const SlabLoad& s) {
    f.WriteTextZ(s.Room, kToolsTextField);
    f.WriteInt16s(s.Mark);
    for (const QString& name : s.LoadName) f.WriteTextZ(name, kToolsTextField);
    for (const auto& pair : s.DeadLoad) f.WriteInt16s(pair);
    f.WriteInt16s(s.LiveLoad);
    f.WriteInt16s(s.TotalLoad);
    f.WriteByte(s.CalcOpt ? 1 : 0);
    f.WriteByte(static_cast<uint8_t>(s.Snow * 10 + s.XY));
    f.WriteInt16(s.Thick);
}

// Removes the hand-over file when the command ends, however it ends.
class TRemoveWhenDone {
public:
    explicit TRemoveWhenDone(QString path) : fPath(std::move(path)) {}
    ~TRemoveWhenDone() { kv::DeleteFile(fPath); }
    TRemoveWhenDone(const TRemoveWhenDone&) = delete;
    TRemoveWhenDone& operator=(const TRemoveWhenDone&) = delete;

private:
    QString fPath;
};

} // namespace

const std::vector<kv::TToolKind>& WallToolKinds() {
    static const std::vector<kv::TToolKind> kinds = {
        {"R01", "スラブの設計", "スラブ", "__Qelar01.exe", "101"},
        {"R17", "RC小梁の設計", "RC小梁", "__Qelar17.exe", "117"},
        {"R11", "連続基礎の設計", "連続基礎", "__Qelar11.exe", "111"},
    };
    return kinds;
}

void WriteWallToolsExchangeFile(const QString& path) {
    const int nx = std::clamp<int>(JikuKaiNum[0], 0, kMaxAxis - 1);
    const int ny = std::clamp<int>(JikuKaiNum[1], 0, kMaxAxis - 1);
    const int nf = std::clamp<int>(JikuKaiNum[2], 0, kMaxFloor - 1);
    kv::TBinaryFile f;
    f.CreateAtomic(path);
    f.WriteInt16(kWallToolsVersion);
    f.WriteInt32(nMaxBeam);
    f.WriteInt32(nx);
    f.WriteInt32(ny);
    f.WriteInt32(nf);
    for (int i = 0; i <= nx; ++i) f.WriteSingle(SpanLen[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= ny; ++i) f.WriteSingle(SpanLen[static_cast<std::size_t>(kSpanRow + i)]);
    for (int i = 0; i <= nf; ++i) f.WriteSingle(SpanLen[static_cast<std::size_t>(2 * kSpanRow + i)]);
    for (int i = 0; i <= nx; ++i) f.WriteTextZ(JikuKaiName[static_cast<std::size_t>(i)], kToolsNameField);
    for (int i = 0; i <= ny; ++i)
        f.WriteTextZ(JikuKaiName[static_cast<std::size_t>(kYAxisNameBase + i)], kToolsNameField);
    for (int i = 0; i <= nf; ++i)
        f.WriteTextZ(JikuKaiName[static_cast<std::size_t>(kFloorNameBase + i)], kToolsNameField);
    f.WriteInt16s(MatOpt);
    const int subRows = std::clamp<int>(nSubBeamList, -1, kListCount - 1);
    f.WriteInt16(static_cast<int16_t>(subRows));
    for (int r = 0; r <= subRows; ++r) f.WriteInt16s(SubBeamList[static_cast<std::size_t>(r)]);
    WriteEntries(f, SubBeamName);
    const int slabRows = std::clamp<int>(nSlabList, -1, kListCount - 1);
    f.WriteInt16(static_cast<int16_t>(slabRows));
    for (int r = 0; r <= slabRows; ++r) WriteSlabRow(f, SlabList[static_cast<std::size_t>(r)]);
    WriteEntries(f, SlabName);
    WriteEntries(f, WallName);
    f.WriteInt16s(GlobalOpt);
    // The footings travel only while the building stands on continuous
    // footings.
    const int footings = BetaOpt[kBetaKind] == 1 ? std::clamp<int>(nFootBMax, 0, kFootBCount - 1) : 0;
    f.WriteInt32(footings);
    for (int r = 1; r <= footings; ++r) {
        const FootB& foot = FootBList[static_cast<std::size_t>(r)];
        f.WriteTextZ(foot.Name, kToolsListField);
        f.WriteInt32s(foot.Data);
    }
    f.Close();
}

void BuildToolsCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("Tools1"), [&form] { StartToolsProgram(form); });
    form.Commands().Set(QStringLiteral("ToolData1"), [&form] { ToolData1Click(form); });
}

void StartToolsProgram(TMainForm& form) {
    const QString exe = kv::ResolveProgram(kWallToolsProgram);
    if (exe.isEmpty()) {
        kv::ShowWarning(QStringLiteral("KVW2Tools.exe が見つかりません。"));
        return;
    }
    if (nModPre > 0 || nModCalc > 0) {
        kv::ShowWarning(QStringLiteral("データが変更されています。再度計算を実行してください。"));
        return;
    }
    if (!bRsltStr || nModStr > 0) {
        kv::ShowWarning(QStringLiteral("応力計算まで実行してください。"));
        return;
    }
    // The program may read the floor files beside the hand-over file.
    if (form.Pages().ViewContents() == 0) form.DocumentSide().SaveKai(-1);
    const QString exchange = strWorkBase;
    WriteWallToolsExchangeFile(exchange);
    const TRemoveWhenDone remove(exchange);

    bool started = false;
    {
        const bool wasShown = form.isVisible();
        const bool toolShown = form.Widgets().ToolDlg && form.Widgets().ToolDlg->isVisible();
        form.setEnabled(false);
        form.hide();
        if (toolShown) form.Widgets().ToolDlg->hide();
        struct TRestore {
            TMainForm& Form;
            bool Shown, ToolShown;
            ~TRestore() {
                Form.setEnabled(true);
                if (Shown) Form.show();
                if (ToolShown && Form.Widgets().ToolDlg) Form.Widgets().ToolDlg->show();
            }
        } restore{form, wasShown, toolShown};
        // The work base is one argument as it stands, blanks and all.
        started = kv::RunAndWait(exe, {exchange});
    }
    if (!started) {
        kv::ShowWarning(QStringLiteral("プロセスの起動に失敗しました"));
        return;
    }
    // What the program reports; a missing key is not created, a missing
    // value leaves the group as it was.
    kv::TRegistry reg;
    if (reg.OpenKeyReadOnly(kWallToolsImportKey)) {
        if (reg.ValueExists(QStringLiteral("BeamGroup")))
            nBeamGroup = reg.ReadInteger(QStringLiteral("BeamGroup"), nBeamGroup);
        reg.CloseKey();
    }
}

void ToolData1Click(TMainForm& form) {
    kv::TToolDataDlg dlg(WallToolKinds(), &form);
    form.RunDialog(dlg);
}

} // namespace kvw2
