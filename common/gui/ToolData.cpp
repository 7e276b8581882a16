/*
 * Builds a dialog that pairs a data file with the program that handles it and launches that
 * program. Two paths meet in StartTool: one takes the kind from the checked radio button and a
 * file from the chooser, the other takes a path from the recent list and derives the kind from its
 * ending. The recent paths come from the registry in FormCreate, which the constructor runs once
 * the widgets exist. RecentFileName and the rows of LvFiles must stay in the same order, since a
 * row's index finds its full path.
 */
#include "common/gui/ToolData.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const without one would be local to this source file.
const QString kToolProgramMissing = QStringLiteral("実行ファイルが見つかりません");
const QString kToolStartFailed = QStringLiteral("プロセスの起動に失敗しました");
const QString kToolFileGone = QStringLiteral("このファイルは削除または移動されています");

namespace {

// The anchor is what makes the label emit linkActivated. Its target "open" is a dummy, as the
// connected handlers ignore it, and escaping keeps the caption from being read as markup.
QLabel* LinkLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<a href=\"open\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

TToolDataDlg::TToolDataDlg(std::vector<TToolKind> kinds, QWidget* parent)
    : QDialog(parent), fKinds(std::move(kinds)) {
    setObjectName("ToolDataDlg");
    setWindowTitle(QStringLiteral("二次部材のデータ"));
    auto* intro = new QLabel(QStringLiteral("二次部材のデータを読み込んでプログラムを起動します"), this);

    auto* kindBox = new QGroupBox(QStringLiteral("データの一覧から選択する場合"), this);
    auto* kindLayout = new QGridLayout(kindBox);
    for (int k = 0; k < KindCount(); ++k) {
        auto* radio = new QRadioButton(fKinds[static_cast<std::size_t>(k)].Caption, kindBox);
        radio->setObjectName(QStringLiteral("RadTool%1").arg(k));
        kindLayout->addWidget(radio, 0, k);
        RadTool.push_back(radio);
    }
    if (!RadTool.empty()) RadTool.front()->setChecked(true);
    LabelOpen1 = LinkLabel(QStringLiteral("データを開く"), kindBox);
    LabelOpen1->setObjectName("LabelOpen1");
    // The link spans the columns of all radio buttons; the minimum of 1 keeps the span valid when
    // the table of kinds is empty.
    kindLayout->addWidget(LabelOpen1, 1, 0, 1, std::max(1, KindCount()), Qt::AlignRight);

    auto* recent = new QGroupBox(QStringLiteral("最近使ったファイルから選択する場合"), this);
    auto* recentLayout = new QVBoxLayout(recent);
    LvFiles = new QTreeWidget(recent);
    LvFiles->setObjectName("LvFiles");
    LvFiles->setHeaderLabels(
        {QStringLiteral("処理内容"), QStringLiteral("ファイル名"), QStringLiteral("ファイルの場所")});
    LvFiles->setRootIsDecorated(false);
    LvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    LvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    LvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recentLayout->addWidget(LvFiles);
    LabelOpen2 = LinkLabel(QStringLiteral("データを開く"), recent);
    LabelOpen2->setObjectName("LabelOpen2");
    recentLayout->addWidget(LabelOpen2, 0, Qt::AlignRight);

    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName("btnClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(kindBox);
    layout->addWidget(recent);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(LabelOpen1, &QLabel::linkActivated, this, [this] { LabelOpen1Click(); });
    connect(LabelOpen2, &QLabel::linkActivated, this, [this] { LabelOpen2Click(); });
    connect(LvFiles, &QTreeWidget::itemSelectionChanged, this, [this] { LvFilesClick(); });
    connect(LvFiles, &QTreeWidget::itemDoubleClicked, this, [this] { LabelOpen2Click(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills LvFiles and disables LabelOpen2, so both must have been created.
    FormCreate();
}

QString TToolDataDlg::ToolProgram(int kind) const {
    if (kind < 0 || kind >= KindCount()) return QString();
    return QStringLiteral("Tools\\") + fKinds[static_cast<std::size_t>(kind)].Program;
}

QString TToolDataDlg::ToolArgument(int kind) const {
    if (kind < 0 || kind >= KindCount()) return QString();
    return fKinds[static_cast<std::size_t>(kind)].Argument;
}

// Indexes the table unchecked, so the caller must pass a valid kind, as StartTool does. The name
// is first tried without its ".exe" ending, "__Qelar01.exe" as "__Qelar01", and counts only if it
// is an executable file; otherwise ResolveProgram gets the name as the table has it.
QString TToolDataDlg::ToolExecutable(int kind) const {
    QString base = fKinds[static_cast<std::size_t>(kind)].Program;
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) base.chop(4);
    const QFileInfo inTools(BinDir() + QStringLiteral("/Tools/") + base);
    if (inTools.isFile() && inTools.isExecutable()) return inTools.absoluteFilePath();
    return ResolveProgram(ToolProgram(kind));
}

void TToolDataDlg::ClassifyToolFile(const QString& path, QString& folder, int& kind, QString& kindName,
                                    QString& name) const {
    folder.clear();
    kindName.clear();
    name.clear();
    kind = -1;
    if (path.size() < 3) return;
    const QString code = path.right(3).toUpper();
    // The path's ending is upper-cased but the table's Code is not, so Code must be in upper case
    // to match. The loop runs on after a match: if two kinds share a code, the later one wins.
    for (int k = 0; k < KindCount(); ++k)
        if (code == fKinds[static_cast<std::size_t>(k)].Code) kind = k;
    if (kind < 0) return;
    kindName = fKinds[static_cast<std::size_t>(kind)].Name;
    // Either slash may separate folders. For "C:\Data\slab.R01" sep is 7, which gives the folder
    // "C:\Data" and the file "slab.R01"; without a separator sep is -1, the folder is empty and
    // the whole path is the file.
    const int sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const QString dir = sep >= 0 ? path.left(sep) : QString();
    folder = QFontMetrics(font()).elidedText(dir, Qt::ElideMiddle, 240);
    const QString file = path.mid(sep + 1);
    const int dot = file.lastIndexOf('.');
    // A dot in first position does not count as the start of an extension, so such a name is kept
    // whole instead of becoming empty.
    name = dot > 0 ? file.left(dot) : file;
}

void TToolDataDlg::FormCreate() {
    RecentFileName.clear();
    LvFiles->clear();
    if (RegKeyExists(kToolRecentKey)) {
        // Gaps in the numbering are skipped, and entries whose ending fits no kind, blank ones
        // included, are dropped here, so the second loop makes a row for each path kept.
        for (int n = 15; n >= 1; --n) {
            const QString value = QStringLiteral("File%1").arg(n);
            if (!RegValueExists(kToolRecentKey, value)) continue;
            const QString path = ReadRegString(kToolRecentKey, value).trimmed();
            QString folder, kindName, name;
            int kind = -1;
            ClassifyToolFile(path, folder, kind, kindName, name);
            if (kind != -1) RecentFileName << path;
        }
    }
    for (const QString& path : RecentFileName) {
        QString folder, kindName, name;
        int kind = -1;
        ClassifyToolFile(path, folder, kind, kindName, name);
        auto* row = new QTreeWidgetItem(LvFiles);
        row->setText(0, kindName);
        row->setText(1, name);
        row->setText(2, folder);
        row->setToolTip(2, path);
    }
    LabelOpen2->setEnabled(false);
}

void TToolDataDlg::LvFilesClick() {
    if (!LvFiles->selectedItems().isEmpty()) LabelOpen2->setEnabled(true);
}

void TToolDataDlg::LabelOpen1Click() {
    int kind = 0;
    for (int k = 0; k < KindCount(); ++k)
        if (RadTool[static_cast<std::size_t>(k)]->isChecked()) kind = k;
    // Reached with kind 0 when the table is empty; returning here keeps the lookup below in range.
    if (kind >= KindCount()) return;
    const TToolKind& t = fKinds[static_cast<std::size_t>(kind)];
    // Both spellings are listed for file systems that distinguish case: code "R01" gives "(*.R01
    // *.r01)". With the second filter a file of another extension can be picked, and it still goes
    // to the kind of the radio button.
    const QStringList filters = {QStringLiteral("%1(*.%2 *.%3)").arg(t.Name, t.Code, t.Code.toLower()),
                                 QStringLiteral("すべてのファイル(*)")};
    QString file;
    if (ChooseFile) {
        file = ChooseFile(filters);
    } else {
        QFileDialog dialog(this);
        dialog.setObjectName("OpenDialog1");
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (!file.isEmpty()) StartTool(kind, file);
}

void TToolDataDlg::LabelOpen2Click() {
    const QList<QTreeWidgetItem*> selected = LvFiles->selectedItems();
    if (selected.isEmpty()) return;
    const int row = LvFiles->indexOfTopLevelItem(selected.constFirst());
    if (row < 0 || row >= RecentFileName.size()) return;
    const QString path = RecentFileName[row];
    // The list is a snapshot taken by FormCreate, so the file may have disappeared since; it is
    // checked again at the moment of opening.
    if (!QFileInfo(path).isFile()) {
        ShowWarning(kToolFileGone);
        return;
    }
    QString folder, kindName, name;
    int kind = -1;
    // The kind is not stored with the row, so it is worked out again from the path, with the same
    // result that let the path into the list.
    ClassifyToolFile(path, folder, kind, kindName, name);
    StartTool(kind, path);
}

void TToolDataDlg::StartTool(int kind, const QString& path) {
    // Also stops the -1 that ClassifyToolFile gives for an unknown ending, and protects the
    // unchecked index in ToolExecutable.
    if (kind < 0 || kind >= KindCount()) return;
    const QString program = ToolExecutable(kind);
    if (program.isEmpty()) {
        ShowWarning(kToolProgramMissing);
        return;
    }
    // The fixed argument and the data file are two arguments as they stand:
    // blanks and all, no shell.
    if (!StartProgram(program, {ToolArgument(kind), path})) ShowWarning(kToolStartFailed);
}

} // namespace kv
