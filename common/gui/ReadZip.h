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
    // extension (".kve"): the stored name without its extension, its folder
    // part kept ("sub\plan"), and the date as "yyyy/mm/dd hh:mm".  No such
    // member: the warning label shows and "開く" is disabled.
    void ShowFileList(const QString& archive, const QString& extension);
    // "開く": the first selected row is chosen (strFileName, strMemberName,
    // nMemberIndex), and the dialog closes with OK.
    void BtnOkClick();

    QTreeWidget* ListView1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* LabelWarning = nullptr;
    QString strFileName;   // the row's text
    QString strMemberName; // the chosen member's stored name, extension included
    int nMemberIndex = -1; // and its place in the archive (two members may share a name)
};

} // namespace kv
