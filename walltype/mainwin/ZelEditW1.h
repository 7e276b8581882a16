#pragma once
// KVW2's main window: its start-up (FormCreate), the reset of the model for
// a new building, the first paint (which opens a document named on the
// command line), and the close question and close.  The window is KVW2's
// own class; it shares its design, not its code, with KV6's main window.
//
// The members marked "filled by ..." are the seams of the units that build
// the settings, the data file, the document commands and the plan view;
// until those exist they do nothing.
#include "platform/WorkFolder.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;
class QWidget;

namespace kvw2 {

class TMainForm : public QMainWindow {
public:
    // FormCreate.  arguments: the command line after the program name; the
    // first one, when given, is the document to open at the first paint.
    explicit TMainForm(QStringList arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // False when the start-up failed (no work folder); the user has been
    // told and the program ends.
    bool Started() const { return fStarted; }

    // Empties the model for a new building (nKeep as ResetModelTables) and
    // sets the window to it: caption, floor selector, view mode, selection.
    void ResetModel(int nKeep);
    // Raises nMaxBeam to nBeam and sizes the beam tables (rows kept).
    void GrowBeamCapacity(int nBeam);
    // Selects the calculation level's item of CboCalcOpt from nCalcOpt:
    // 0 -> 0, 1 or 2 -> 1, 3 -> 2, other values none.
    void ShowCalcLevel();
    // "終了(&X)": the save question when the document changed, the
    // settings, then the window closes without asking again.
    void Exit1Click();

    // The caption: CurName, " - " and strAppTitle.
    void SetCaption();

    // Document name ("無題" for a new document) and its full path (empty
    // until saved or opened; inside an archive the archive's path, a
    // backslash and the member name).
    QString CurName;
    QString CurPath;
    bool bFromFile = false;
    bool bInitialized = false;
    bool bSplash = true;
    bool bReDraw = false;
    QString HelpFileName;
    QString strTempFolder;
    QString strPakzo; // the archiver, empty when not found
    int MessageHeight = 50;
    int MessageWidth = 400;
    int nBackup = 0; // 0 = daily backups on
    QString BackupPath;
    int FullScreen = 0;
    int16_t ShowMemb = 0, ShowNode = 0, ShowRslt = 0, ShowMat = 0, ShowFrame = 0, ShowText = 0, ShowEx = 0;
    int NodeView = 0, RsltView = 0, MatView = 0;
    std::array<int16_t, 4> DefBeamList{};
    int ModeDlgTop = 0, ModeDlgLeft = 0;
    bool bDocking1 = false;
    // Plan state the reset clears.
    int ViewMode = 0, ViewContents = 0;
    int SelectCol = 0, SelectBeam = 0, SelectSubFrame = 0;
    int SelectMembX = -1, SelectMembY = -1, SelectBeamXY = -1;
    bool bBeamDrawing = false, bRubberBand = false;

    // Controls.
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QComboBox* CboCalcOpt = nullptr; // "準備計算のみ", "応力計算まで", "断面計算まで"
    QComboBox* CboTarget = nullptr;  // the floors
    QStackedWidget* PageControlView = nullptr;
    QWidget* ScrollBox1 = nullptr; // the plan
    QWidget* ScrollBox2 = nullptr; // the frames
    QPlainTextEdit* MemoRslt = nullptr;
    QWidget* PanelBottom = nullptr;
    QTreeWidget* LvMessage = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusText = nullptr;
    QPlainTextEdit* DebugWindow = nullptr; // only in debug mode

    // Picks the save path of an unnamed document (empty: cancelled); unset,
    // the file dialog.
    std::function<QString()> ChooseSavePath;

    // Seams of the units that follow (filled by the settings, the data
    // file, the document commands and the plan view).
    void LoadSettings();
    void SaveSettings();
    void ApplyColors();
    void ApplyViewFont();
    bool ReadDataFile(const QString& path);
    void AfterOpen(const QString& path);
    void AddRecentFile(const QString& path);
    // Derives the current floor's line marks, beam count and spans.
    void UpdateFloor();
    // Writes a floor file back.  -1: the current floor, only when nModGeom
    // > 0, after UpdateFloor when nModMemb > 0; an explicit floor always.
    // The file is replaced only when complete; raises EInOutError.
    void SaveKai(int nKai);
    void UpdateScale();
    void ReDraw();
    void SetStat();
    void UpdateStatusBar();
    void UpdateBeamMarkList(int mode);
    void HoldOverView(int mode);
    void ChangeCursor(bool normal);
    // "上書き保存(&S)": true when the document was written.  An unnamed
    // document asks for a path first; a cancelled choice gives false.
    virtual bool Save1Click();
    // Writes the document at path; false when it was not written.
    virtual bool WriteDocument(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The parts of the first paint: the mode panel and the document named
    // on the command line.
    void FirstPaint();
    void QueueFirstPaint();
    void OpenCommandLineFile();
    // The save question when nModify > 0: false when the window must stay
    // (Cancel, or Yes and the document was not saved).
    bool AskSaveQuestion();
    bool FormCloseQuery();
    void FormClose();

    QStringList fArguments;
    kv::TWorkBase fWorkBase;
    bool fStarted = false;
    bool fClosed = false;      // FormClose has run
    bool fCloseAsked = false;  // Exit1Click asked already
    bool fFirstPaintQueued = false;
};

// The window of the running program (null while there is none).
extern TMainForm* MainForm;

} // namespace kvw2
