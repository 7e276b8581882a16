/*
 * Lists the members of an archive that have a given extension and lets the user open one.
 * ShowFileList fills the rows and stores each member's index and full name in them; BtnOkClick
 * reads these back into the result fields and accepts. ShowFileList has to run before the dialog
 * is shown, since it also decides whether the open button or the warning applies.
 */
#include "common/gui/ReadZip.h"

#include "platform/ZipFile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {


TReadZipDlg::TReadZipDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ReadZipDlg");
    setWindowTitle(QStringLiteral("書庫ファイル内のデータ一覧"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("更新日時")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->resizeSection(0, 220);
    LabelWarning = new QLabel(QStringLiteral("該当するファイルが見つかりません"), this);
    LabelWarning->setObjectName("LabelWarning");
    LabelWarning->hide();
    BtnOk = new QPushButton(QStringLiteral("開く"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("中止"), this);
    BtnCancel->setObjectName("BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelWarning);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttons);
    resize(420, 300);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click takes the same path as the button, so the row taken is again the first
    // selected one.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { BtnOkClick(); });
}

void TReadZipDlg::ShowFileList(const QString& archive, const QString& extension) {
    LabelWarning->hide();
    ListView1->clear();
    kv::TZipFile zip;
    zip.LoadFromFile(archive);
    for (int i = 0; i < zip.Count(); ++i) {
        const QString stored = zip.Name(i);
        // The folder part stays in the name shown: the member is asked for by
        // its stored name, and two members in different folders differ.
        const int folderEnd = std::max(stored.lastIndexOf('\\'), stored.lastIndexOf('/'));
        const int dot = stored.lastIndexOf('.');
        // Only a dot behind the last folder separator starts an extension: "a.b/readme" has none.
        // The stored extension is lowered but the argument is not, so callers pass it in lower
        // case with its dot.
        const QString ext = dot > folderEnd ? stored.mid(dot).toLower() : QString();
        if (ext != extension) continue;
        auto* row = new QTreeWidgetItem(ListView1);
        // "A\Plan.KV" is shown as "A\Plan"; the full name goes into the second user role because
        // the shown text has lost the extension.
        row->setText(0, stored.left(dot));
        row->setData(0, Qt::UserRole, i);
        row->setData(0, Qt::UserRole + 1, stored);
        const QDateTime when = zip.DateTime(i);
        row->setText(1, when.isValid() ? when.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : QString());
    }
    if (ListView1->topLevelItemCount() > 0) {
        // Preselects the first row so that the open button works at once.
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        ListView1->topLevelItem(0)->setSelected(true);
        BtnOk->setEnabled(true);
    } else {
        LabelWarning->show();
        BtnOk->setEnabled(false);
    }
}

void TReadZipDlg::BtnOkClick() {
    // The first selected row in list order.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        // Several rows can be selected, yet only the first counts. With none selected the loop
        // ends without accept(), so the dialog stays open and the result fields keep their values.
        if (!row->isSelected()) continue;
        strFileName = row->text(0);
        nMemberIndex = row->data(0, Qt::UserRole).toInt();
        strMemberName = row->data(0, Qt::UserRole + 1).toString();
        accept();
        return;
    }
}

} // namespace kv
