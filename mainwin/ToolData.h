#pragma once
// Dialog "二次部材のデータ" (ToolDataDlg): picks a data file of one of the
// companion design programs for secondary members (slab, RC sub-beam, steel
// sub-beam, isolated footing, pile footing), by a file dialog or from the
// programs' own list of recent files, and starts that program on it without
// waiting.  Made by its command, shown modally and released.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QRadioButton;
class QTreeWidget;
class QPushButton;

namespace kv6 {

// Registry list of the companion programs' recent files (read only here).
inline const QString kToolRecentKey = QStringLiteral("Software\\Tavrel\\KelvanePro2\\Tools\\RecentFiles");
inline constexpr int kToolKinds = 5;

class TToolDataDlg : public QDialog {
public:
    explicit TToolDataDlg(QWidget* parent = nullptr);

    // Fills RecentFileName and LvFiles from the registry list, File15 first.
    void FormCreate();
    void LvFilesClick();
    // The file dialog of the kind chosen by the radio buttons.
    void LabelOpen1Click();
    // The selected recent file.
    void LabelOpen2Click();

    // The kind of a data file by the last three characters of its path (in
    // upper case): 0..4, -1 none (all outputs then empty).  folder: the
    // file's folder shortened to 240 pixels; name: the file name without
    // its extension.
    void ClassifyToolFile(const QString& path, QString& folder, int& kind, QString& kindName,
                          QString& name) const;
    // Starts the kind's program on path, not waiting for it; a missing
    // program is reported ("実行ファイルが見つかりません").
    void StartTool(int kind, const QString& path);

    // The program file of a kind ("Tools\__Qelar01.exe" ...) and its fixed
    // first argument.
    static QString ToolProgram(int kind);
    static QString ToolArgument(int kind);

    std::array<QRadioButton*, kToolKinds> RadTool{};
    QLabel* LabelOpen1 = nullptr;
    QLabel* LabelOpen2 = nullptr;
    QTreeWidget* LvFiles = nullptr;
    QPushButton* btnClose = nullptr;
    // Full paths behind the rows of LvFiles, row i = entry i.
    QStringList RecentFileName;
    // The file chooser of LabelOpen1Click (empty: cancelled); unset means
    // the standard file dialog.  Gets the Qt filters of the kind.
    std::function<QString(const QStringList& filters)> ChooseFile;
};

} // namespace kv6
