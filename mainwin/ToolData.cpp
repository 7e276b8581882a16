/*
 * Lets the user pick a data file of one of five companion programs and starts that program on it.
 * The kind, an index into one table, links radio button, file extension, program and first
 * argument. With the file dialog the checked radio button gives the kind; with the recent list
 * from the registry the last three characters of the path give it. Both ways end in StartTool,
 * which finds the executable and launches it. Rows of the list and entries of RecentFileName are
 * made in the same order, because a row's index is used to look up its full path.
 */
#include "mainwin/ToolData.h"

#include "mainwin/Commands.h"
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
#include <array>

namespace kv6 {

namespace {

// Code is compared with the upper-cased end of a path, so it must be three characters in upper
// case. Name and Filter hold Japanese text and are read as UTF-8, the other fields as Latin-1.
struct TToolKind {
    const char* Code;
    const char* Name;
    const char* Program;
    const char* Filter;
    // The fixed first argument the program expects.
    const char* Argument;
};

// The position in the table is the kind number. The captions in the constructor follow the same
// order, so a new row needs a caption at the same place and a new kToolKinds.
const std::array<TToolKind, kToolKinds> kToolTable = {{
    {"R01", "スラブの設計", "__Qelar01.exe", "スラブの設計(*.R01 *.r01)", "101"},
    {"R17", "RC小梁の設計", "__Qelar17.exe", "RC小梁の設計(*.R17 *.r17)", "117"},
    {"S01", "S小梁の設計", "__Qesar01.exe", "S小梁の設計(*.S01 *.s01)", "201"},
    {"R10", "独立基礎の設計", "__Qelar10.exe", "独立基礎の設計(*.R10 *.r10)", "110"},
    {"R12", "杭基礎の設計", "__Qelar12.exe", "杭基礎の設計(*.R12 *.r12)", "112"},
}};

const QString kMsgNoProgram = QStringLiteral("実行ファイルが見つかりません");
const QString kMsgFileGone = QStringLiteral("このファイルは削除または移動されています");

// The link target is only a placeholder, since the handlers ignore it. The text is escaped because
// the label is rich text.
QLabel* LinkLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<a href=\"open\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

// The tool's executable: in "Tools" of the program folder, else where the
// suite keeps its programs.
QString ToolExecutable(int kind) {
    // Dropping four characters removes ".exe", so "__Qelar01.exe" is looked for as "__Qelar01" in
    // Tools. An entry with a longer or shorter extension would be cut wrongly. The kind is not
    // checked here; StartTool does that first.
    const QString base = QString::fromLatin1(kToolTable[kind].Program).chopped(4);
    const QFileInfo inTools(kv::BinDir() + QStringLiteral("/Tools/") + base);
    if (inTools.isFile() && inTools.isExecutable()) return inTools.absoluteFilePath();
    return kv::ResolveProgram(TToolDataDlg::ToolProgram(kind));
}

} // namespace

TToolDataDlg::TToolDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ToolDataDlg");
    setWindowTitle(QStringLiteral("二次部材のデータ"));
    auto* intro = new QLabel(QStringLiteral("二次部材のデータを読み込んでプログラムを起動します"), this);

    auto* kinds = new QGroupBox(QStringLiteral("データの一覧から選択する場合"), this);
    auto* kindLayout = new QGridLayout(kinds);
    const char* captions[kToolKinds] = {"スラブ", "RC小梁", "S小梁", "独立基礎", "杭基礎"};
    for (int k = 0; k < kToolKinds; ++k) {
        RadTool[k] = new QRadioButton(QString::fromUtf8(captions[k]), kinds);
        RadTool[k]->setObjectName(QStringLiteral("RadTool%1").arg(k));
        kindLayout->addWidget(RadTool[k], 0, k);
    }
    RadTool[0]->setChecked(true);
    LabelOpen1 = LinkLabel(QStringLiteral("データを開く"), kinds);
    LabelOpen1->setObjectName("LabelOpen1");
    kindLayout->addWidget(LabelOpen1, 1, 0, 1, kToolKinds, Qt::AlignRight);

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
    layout->addWidget(kinds);
    layout->addWidget(recent);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(LabelOpen1, &QLabel::linkActivated, this, [this] { LabelOpen1Click(); });
    connect(LabelOpen2, &QLabel::linkActivated, this, [this] { LabelOpen2Click(); });
    connect(LvFiles, &QTreeWidget::itemSelectionChanged, this, [this] { LvFilesClick(); });
    connect(LvFiles, &QTreeWidget::itemDoubleClicked, this, [this] { LabelOpen2Click(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills LvFiles and disables LabelOpen2, which must both exist by then.
    FormCreate();
}

QString TToolDataDlg::ToolProgram(int kind) {
    if (kind < 0 || kind >= kToolKinds) return QString();
    return QStringLiteral("Tools\\") + QString::fromLatin1(kToolTable[kind].Program);
}

QString TToolDataDlg::ToolArgument(int kind) {
    if (kind < 0 || kind >= kToolKinds) return QString();
    return QString::fromLatin1(kToolTable[kind].Argument);
}

void TToolDataDlg::ClassifyToolFile(const QString& path, QString& folder, int& kind, QString& kindName,
                                    QString& name) const {
    folder.clear();
    kindName.clear();
    name.clear();
    kind = -1;
    if (path.size() < 3) return;
    // No dot is required before the code: "plan.r01" gives "R01" and so kind 0.
    const QString code = path.right(3).toUpper();
    for (int k = 0; k < kToolKinds; ++k) {
        if (code == QLatin1String(kToolTable[k].Code)) kind = k;
    }
    if (kind < 0) return;
    kindName = QString::fromUtf8(kToolTable[kind].Name);
    // Either slash may separate folders, and the later one counts. "C:\data\plan.r01" gives the
    // folder "C:\data" and the name "plan". Without a separator sep is -1, the folder stays empty
    // and the whole path is the file name.
    const int sep = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const QString dir = sep >= 0 ? path.left(sep) : QString();
    folder = QFontMetrics(font()).elidedText(dir, Qt::ElideMiddle, 240);
    const QString file = path.mid(sep + 1);
    const int dot = file.lastIndexOf('.');
    // A dot in first place is not taken as the start of an extension, so ".r01" keeps its full
    // name.
    name = dot > 0 ? file.left(dot) : file;
}

void TToolDataDlg::FormCreate() {
    RecentFileName.clear();
    LvFiles->clear();
    if (kv::RegKeyExists(kToolRecentKey)) {
        // Missing numbers are skipped, so gaps in the registry list do no harm.
        for (int n = 15; n >= 1; --n) {
            const QString value = QStringLiteral("File%1").arg(n);
            if (!kv::RegValueExists(kToolRecentKey, value)) continue;
            const QString path = kv::ReadRegString(kToolRecentKey, value).trimmed();
            QString folder, kindName, name;
            int kind = -1;
            ClassifyToolFile(path, folder, kind, kindName, name);
            // Paths of an unknown kind are dropped before any row is made; this keeps row i and
            // entry i together.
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
        // Column 2 shows a shortened folder, so the tooltip carries the full path.
        row->setToolTip(2, path);
    }
    LabelOpen2->setEnabled(false);
}

void TToolDataDlg::LvFilesClick() {
    if (!LvFiles->selectedItems().isEmpty()) LabelOpen2->setEnabled(true);
}

void TToolDataDlg::LabelOpen1Click() {
    // Only buttons 0 to 3 are tested; when none of them is checked, the kind is the fifth, 4.
    int kind = 4;
    for (int k = 0; k < 4; ++k) {
        if (RadTool[k]->isChecked()) {
            kind = k;
            break;
        }
    }
    const QStringList filters = {QString::fromUtf8(kToolTable[kind].Filter),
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
    // The radio button decides the program, even if the user picked a file with another extension
    // through the all-files filter. A cancelled choice leaves file empty and starts nothing.
    if (!file.isEmpty()) StartTool(kind, file);
}

void TToolDataDlg::LabelOpen2Click() {
    const QList<QTreeWidgetItem*> selected = LvFiles->selectedItems();
    if (selected.isEmpty()) return;
    const int row = LvFiles->indexOfTopLevelItem(selected.constFirst());
    if (row < 0 || row >= RecentFileName.size()) return;
    const QString path = RecentFileName[row];
    // The registry may name a file that has gone since, so it is looked for only now, when it is
    // to be opened.
    if (!QFileInfo(path).isFile()) {
        kv::ShowWarning(kMsgFileGone);
        return;
    }
    QString folder, kindName, name;
    int kind = -1;
    ClassifyToolFile(path, folder, kind, kindName, name);
    StartTool(kind, path);
}

void TToolDataDlg::StartTool(int kind, const QString& path) {
    // Also guards the unchecked table access in ToolExecutable.
    if (kind < 0 || kind >= kToolKinds) return;
    const QString program = ToolExecutable(kind);
    // The data file is one argument as it stands: blanks and all, no shell.
    if (program.isEmpty() || !kv::StartProgram(program, {ToolArgument(kind), path}))
        kv::ShowWarning(kMsgNoProgram);
}

void TOutsideCommands::ToolData1Click() {
    // A new dialog for each call, so the recent list is read from the registry afresh.
    TToolDataDlg dialog(Host.HostWindow());
    Host.ExecDialog(dialog);
}

} // namespace kv6
