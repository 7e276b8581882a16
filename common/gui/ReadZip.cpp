#include "common/gui/ReadZip.h"

#include "platform/ZipFile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { BtnOkClick(); });
}

void TReadZipDlg::ShowFileList(const QString& archive, const QString& extension) {
    LabelWarning->hide();
    ListView1->clear();
    kv::TZipFile zip;
    zip.LoadFromFile(archive);
    for (int i = 0; i < zip.Count(); ++i) {
        const QString stored = zip.Name(i);
        // Only a backslash ends a folder part here: "/" is the archive's
        // own folder separator and stays in the name shown.
        const QString name = stored.mid(stored.lastIndexOf('\\') + 1);
        const int dot = name.lastIndexOf('.');
        const QString ext = dot >= 0 ? name.mid(dot).toLower() : QString();
        if (ext != extension) continue;
        auto* row = new QTreeWidgetItem(ListView1);
        row->setText(0, name.left(dot));
        const QDateTime when = zip.DateTime(i);
        row->setText(1, when.isValid() ? when.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : QString());
    }
    if (ListView1->topLevelItemCount() > 0) {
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
        if (!row->isSelected()) continue;
        strFileName = row->text(0);
        accept();
        return;
    }
}

} // namespace kv
