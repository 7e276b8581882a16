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

void TMainForm::BuildDocumentMenu() {
    QAction* first = File1->actions().value(0);
    auto add = [this, first](QAction*& item, const char* name, const QString& text, const QKeySequence& key,
                             std::function<void()> command) {
        item = new QAction(text, this);
        item->setObjectName(name);
        if (!key.isEmpty()) item->setShortcut(key);
        connect(item, &QAction::triggered, this, kv::Guarded(name, std::move(command)));
        File1->insertAction(first, item);
    };
    add(New1, "New1", QStringLiteral("データの初期化(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] { DocumentSide().NewDocument(); });
    add(Open1, "Open1", QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { Documents().Open(); });
    add(Save1, "Save1", QStringLiteral("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save1Click(); });
    add(SaveAs1, "SaveAs1", QStringLiteral("名前をつけて保存(&A)..."), QKeySequence(),
        [this] { Documents().SaveAs(); });
    add(Zip1, "Zip1", QStringLiteral("書庫ファイルに保存(&Z)..."), QKeySequence(), [this] { Zip1Click(); });
    File1->insertSeparator(first);
    static const char* const names[5] = {"MenuRecent1Click", "MenuRecent2Click", "MenuRecent3Click",
                                         "MenuRecent4Click", "MenuRecent5Click"};
    for (int i = 0; i < 5; ++i)
        connect(MenuRecent[i], &QAction::triggered, this,
                kv::Guarded(names[i], [this, i] { Documents().OpenRecentFile(i + 1); }));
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
