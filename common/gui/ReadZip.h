#pragma once
// Form "書庫ファイル内のデータ一覧" (ReadZipDlg): the data files inside an
// archive, one of which the user picks to open.  Created once at start-up.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv {

class TReadZipDlg : public QDialog {
public:
    explicit TReadZipDlg(QWidget* parent = nullptr);

    // Lists the members of the archive whose extension, in lower case, is
    // extension (".kve"): name without folder part and extension, and the
    // date as "yyyy/mm/dd hh:mm".  No such member: the warning label shows
    // and "開く" is disabled.
    void ShowFileList(const QString& archive, const QString& extension);
    // "開く": strFileName := the first selected row, and the dialog closes with OK.
    void BtnOkClick();

    QTreeWidget* ListView1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* LabelWarning = nullptr;
    QString strFileName;
};

} // namespace kv
