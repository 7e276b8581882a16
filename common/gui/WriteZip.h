#pragma once
// Form "書庫に格納するファイル名の指定" (WriteZipDlg): the name under which the
// document is stored in an archive.  Created once at start-up.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace kv {

class TWriteZipDlg : public QDialog {
public:
    explicit TWriteZipDlg(QWidget* parent = nullptr);

    // "保存": the trimmed name, when it is not empty and holds neither "\"
    // nor "/", becomes strFileName and the dialog closes with OK; else the
    // warning "ファイル名が不正です" and the dialog stays.
    void BtnOkClick();

    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QString strFileName;
};

} // namespace kv
