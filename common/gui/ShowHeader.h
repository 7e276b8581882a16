#pragma once
// Form "ヘッダーの表示" (ShowHeaderDlg): the header line that the calculation
// report will carry and, when the certified header is withheld, why.  The
// caller fills strHeader and strReason and shows it modally; it changes
// nothing.  Both editions use it unchanged.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TShowHeaderDlg : public QDialog {
public:
    explicit TShowHeaderDlg(QWidget* parent = nullptr);

    // Shows strHeader; the reason labels only when strReason is not empty.
    void FormActivate();

    QString strHeader;
    QString strReason;

    QLabel* Label1 = nullptr;
    QLineEdit* EditHeader = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* LabelMessage = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kv
