#pragma once
// Form "計算結果の表示" (ViewTextDlg): created once at start-up and kept for
// the whole run.  Its radio buttons choose a table of the calculation results
// that it writes, line by line, as fixed-column text into the main window's
// memo (MemoRslt, handed over when the main window opens its text page).
// Every table is rebuilt from the work files and globals when it is chosen.
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace kv6 {

class TViewTextDlg : public QDialog {
public:
    explicit TViewTextDlg(QWidget* parent = nullptr);

    // Shows the button panel of the checked group, hides the other two.
    void SetStat();
    // Clears the memo and writes the table of the checked button.
    void ShowResultText();
    // Empties the memo; the tables' lines follow from its first line on.
    void ClearMemo();

    // Handlers of the buttons (as the buttons' clicks run them).
    void RadRslt0Click();
    void RadRslt1Click();
    void RadRslt2Click();
    void RadRslt3Click();
    void RadPre1Click();
    void RadStr1Click();
    void RadEx1Click();

    // The tables; each appends its lines to the memo.
    void PutWeightTable();
    void PutSeismicTable();
    void PutWindTable();
    void PutWallTable();
    void PutShearShareTable();
    void PutDriftTable();
    void PutRigidityTables();
    void PutRigidityTable(int set, int wallCase);
    void PutEccentricityTables();
    void PutEccentricityTable(int set, int wallCase);
    void PutRouteTable();
    // The ultimate-capacity tables (ViewTextUltimate.cpp): column to girder
    // and panel strength ratios, strength sums by member group, required and
    // actual ultimate lateral capacity, and the push-over details.
    void PutStrengthRatioTable();
    void PutStrengthSumTable();
    void PutCapacityTable();
    void PutUltimateDetail();

    QPointer<QPlainTextEdit> MemoRslt;

    QRadioButton* RadRslt0 = nullptr;
    QRadioButton* RadRslt1 = nullptr;
    QRadioButton* RadRslt2 = nullptr;
    QRadioButton* RadRslt3 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* PanelPre1 = nullptr;
    QWidget* PanelStr1 = nullptr;
    QWidget* PanelEx1 = nullptr;
    QRadioButton* RadPre10 = nullptr;
    QRadioButton* RadPre11 = nullptr;
    QRadioButton* RadPre12 = nullptr;
    QRadioButton* RadPre13 = nullptr;
    QRadioButton* RadStr10 = nullptr;
    QRadioButton* RadStr11 = nullptr;
    QRadioButton* RadStr12 = nullptr;
    QRadioButton* RadStr13 = nullptr;
    QRadioButton* RadStr14 = nullptr;
    QRadioButton* RadEx10 = nullptr;
    QRadioButton* RadEx11 = nullptr;
    QRadioButton* RadEx12 = nullptr;
    QRadioButton* RadEx13 = nullptr;

private:
    int fLines = 0; // lines written since the memo was emptied
    void AddLine(const QString& line);
    void AddRule(int n);
    void AddNoResult();
};

extern TViewTextDlg* ViewTextDlg;

// Label of a W5 weight item by its code: the floor load with its room, the
// columns, girders, sub-beams, walls, braces, additional loads and weights
// and snow; a code outside 1000..12999 (or a floor load of no list entry)
// is shown as the code itself.
QString WeightItemLabel(int32_t code);
// Mark of one cell of the route table: two ideographic blanks and "－" (0),
// "○" (1), "△" (2) or "×" (-1); three ideographic blanks for any other code.
QString JudgeMark(int code);
// Route-judgement state the route table follows: 1 judged, -1 refused for
// mixed framings, -2 refused for the height, 0 nothing to show.
int RouteJudgeState();

} // namespace kv6
