#pragma once
// Form "計算結果の表示" of the text page (ViewTextDlg): its radio buttons
// choose a table of the calculation's results, which it writes line by line
// as fixed-column text into the main window's memo MemoRslt.  It owns no
// data: every table is rebuilt, when it is chosen, from the per-floor result
// rows (KaiWeight), the seismic coefficients (ELoadCoef) and the floor
// weight list of work file W5.
#include "walltype/calc/SeismicForce.h"
#include "walltype/mainwin/ResultViews.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class QPlainTextEdit;

namespace kvw2 {

class TViewTextForm : public QDialog, public TViewTextDlg {
public:
    // memo is the main window's MemoRslt; the form sets its fixed-pitch
    // font.  The form becomes ViewTextDlg until it is destroyed.
    TViewTextForm(QWidget* parent, QPlainTextEdit* memo);
    ~TViewTextForm() override;

    void SetStat() override {}

    void RadRslt0Click() { ShowResult(); }
    void RadRslt1Click() { ShowResult(); }
    void RadRslt2Click() { ShowResult(); }
    void RadRslt3Click() { ShowResult(); }
    void RadRslt4Click() { ShowResult(); }

    // Clears the memo and writes the table of the checked button (nothing
    // for "なし").
    void ShowResult();
    // The four tables; each appends its lines.
    void ShowWeights();
    void ShowSeismic();
    void ShowWallQuantity();
    void ShowEccentricity();
    // Appends one line (an empty text gives an empty line).
    void AddLine(const QString& text);

    QPointer<QPlainTextEdit> MemoRslt;

private:
    void AddRule(int n);
    int fLines = 0; // lines written since the memo was cleared
};

} // namespace kvw2
