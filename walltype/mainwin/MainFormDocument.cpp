// KVW2's File menu of the document commands (their steps are the documents
// service's, walltype/mainwin/FormDocuments.h), the save into a ZIP archive
// and the archiver runs with the window disabled.
#include "common/Archive.h"
#include "common/CommandGuard.h"
#include "common/gui/WriteZip.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <functional>
#include <utility>

namespace kvw2 {

namespace {

const QString kArchiveSaveFailed = QStringLiteral("書庫ファイルに保存できませんでした");

} // namespace

void TMainForm::BuildDocumentCommands() {
    fCommands.Set(QStringLiteral("New1"), [this] { DocumentSide().NewDocument(); });
    fCommands.Set(QStringLiteral("Open1"), [this] { Documents().Open(); });
    fCommands.Set(QStringLiteral("Save1"), [this] { Save1Click(); });
    fCommands.Set(QStringLiteral("SaveAs1"), [this] { Documents().SaveAs(); });
    fCommands.Set(QStringLiteral("Zip1"), [this] { Zip1Click(); });
    static const char* const names[5] = {"MenuRecent1Click", "MenuRecent2Click", "MenuRecent3Click",
                                         "MenuRecent4Click", "MenuRecent5Click"};
    for (int i = 0; i < 5; ++i)
        fCommands.Set(QStringLiteral("MenuRecent%1").arg(i + 1), [this, i] { Documents().OpenRecentFile(i + 1); }, {}, names[i]);
    fCommands.Set(QStringLiteral("Exit1"), [this] { Exit1Click(); }, {}, "Exit1Click");
}

namespace {

// Keeps the window disabled for one archiver run: no second command may
// start meanwhile, and the window comes back however the run ends.
class TDisabledWhile {
public:
    explicit TDisabledWhile(QWidget* w) : fWidget(w) { fWidget->setEnabled(false); }
    ~TDisabledWhile() { fWidget->setEnabled(true); }
    TDisabledWhile(const TDisabledWhile&) = delete;
    TDisabledWhile& operator=(const TDisabledWhile&) = delete;

private:
    QWidget* fWidget;
};

} // namespace

int TMainForm::RunAdd(const QString& archive, const QString& file) {
    const TDisabledWhile disabled(this);
    return AddToArchive ? AddToArchive(archive, file) : kv::AddToArchive(strPakzo, archive, file);
}

bool TMainForm::WriteIntoArchive(const QString& archive, const QString& fileName) {
    const QString folder = kv::PrepareArchiveFolder(strWorkBase);
    if (folder.isEmpty()) {
        kv::ShowWarning(kArchiveSaveFailed);
        return false;
    }
    const QString copy = WithSlash(folder) + fileName;
    bool saved = WriteDocument(copy);
    if (saved) {
        saved = RunAdd(archive, copy) > 0;
        if (!saved) kv::ShowWarning(kArchiveSaveFailed);
    }
    QFile::remove(copy);
    return saved;
}

int TMainForm::RunExtract(const QString& archive, const QString& member, const QString& target, int index) {
    const TDisabledWhile disabled(this);
    return ExtractFromArchive ? ExtractFromArchive(archive, member, target)
                              : kv::ExtractFromArchive(strPakzo, archive, member, target, index);
}

bool TMainForm::Save1Click() {
    return Documents().Save();
}

bool TMainForm::Zip1Click() {
    if (ViewContents != 0 || PageControlView->currentIndex() != 0) ShowPlanPage(1);
    const QString archive =
        ChooseArchivePath ? ChooseArchivePath()
                          : QFileDialog::getSaveFileName(this, QStringLiteral("書庫ファイルに保存"), QString(),
                                                         QStringLiteral("ZIP(*.zip)"));
    if (archive.isEmpty()) return false;
    QString name;
    if (ChooseMemberName) {
        name = ChooseMemberName(Documents().CurName);
    } else {
        kv::TWriteZipDlg dlg(this);
        dlg.Edit1->setText(Documents().CurName);
        if (dlg.exec() == QDialog::Accepted) name = dlg.strFileName;
    }
    if (name.isEmpty()) return false;
    // Exact test: "house.KVW" is stored as "house.KVW.kvw".
    if (!name.endsWith(QLatin1String(".kvw"))) name += QStringLiteral(".kvw");
    if (!WriteIntoArchive(archive, name)) return false;
    Documents().CurPath = archive + '\\' + name;
    Documents().CurName = kv::DocumentName(name);
    SetCaption();
    nModify = 0;
    nModGeom = 0;
    UpdateStatusBar();
    Documents().AddRecentFile(Documents().CurPath);
    return true;
}

} // namespace kvw2
