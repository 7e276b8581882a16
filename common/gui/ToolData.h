#pragma once
// Dialog "二次部材のデータ" (ToolDataDlg): picks a data file of one of the
// companion design programs for secondary members, by a file dialog or from
// the programs' own list of recent files, and starts that program on it
// without waiting.  Both editions use it with their own table of programs
// (KV6 five, KVW2 three).  Made by its command, shown modally and released.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QRadioButton;
class QTreeWidget;
class QPushButton;

namespace kv {

// Registry list of the companion programs' recent files (read only here).
inline const QString kToolRecentKey = QStringLiteral("Software\\Tavrel\\KelvanePro2\\Tools\\RecentFiles");

// One companion program.
struct TToolKind {
    QString Code;     // the data file's extension in upper case ("R01")
    QString Name;     // what it designs, the list's first column ("スラブの設計")
    QString Caption;  // its radio button ("スラブ")
    QString Program;  // its file in the Tools folder ("__Qelar01.exe")
    QString Argument; // the fixed first argument that says who started it
};

extern const QString kToolProgramMissing; // "実行ファイルが見つかりません"
extern const QString kToolStartFailed;    // "プロセスの起動に失敗しました"
extern const QString kToolFileGone;       // "このファイルは削除または移動されています"

class TToolDataDlg : public QDialog {
public:
    // kinds: the edition's programs, in the order of the radio buttons.
    explicit TToolDataDlg(std::vector<TToolKind> kinds, QWidget* parent = nullptr);

    // Fills RecentFileName and LvFiles from the registry list, File15 first.
    void FormCreate();
    void LvFilesClick();
    // The file dialog of the kind chosen by the radio buttons.
    void LabelOpen1Click();
    // The selected recent file.
    void LabelOpen2Click();

    // The kind of a data file by the last three characters of its path (in
    // upper case): an index of the table, -1 none (all outputs then empty).
    // folder: the file's folder shortened to 240 pixels; name: the file
    // name without its extension.
    void ClassifyToolFile(const QString& path, QString& folder, int& kind, QString& kindName,
                          QString& name) const;
    // Starts the kind's program with its fixed argument and path as two
    // arguments, not waiting for it; a missing program and a failed start
    // are reported.
    void StartTool(int kind, const QString& path);

    int KindCount() const { return static_cast<int>(fKinds.size()); }
    // The program file of a kind ("Tools\__Qelar01.exe" ...) and its fixed
    // first argument (empty outside the table).
    QString ToolProgram(int kind) const;
    QString ToolArgument(int kind) const;

    std::vector<QRadioButton*> RadTool;
    QLabel* LabelOpen1 = nullptr;
    QLabel* LabelOpen2 = nullptr;
    QTreeWidget* LvFiles = nullptr;
    QPushButton* btnClose = nullptr;
    // Full paths behind the rows of LvFiles, row i = entry i.
    QStringList RecentFileName;
    // The file chooser of LabelOpen1Click (empty: cancelled); unset means
    // the standard file dialog.  Gets the Qt filters of the kind.
    std::function<QString(const QStringList& filters)> ChooseFile;

private:
    // The kind's executable: in "Tools" of the program folder, else where
    // the suite keeps its programs; empty when there is none.
    QString ToolExecutable(int kind) const;

    std::vector<TToolKind> fKinds;
};

} // namespace kv
