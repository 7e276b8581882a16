#pragma once
// Form "建物の新規作成" (InpSpanDlg): the four-page wizard that starts a new
// building (X axes, Y axes, first floor, import of lists).  Created on demand
// by the new-building command; the caller calls InitialData, shows it
// modally and on OK reads the page values (m_Jiku, m_Span, m_SpanNum,
// Kaidaka, nImport) and the texts of EditKaiName and EditImpFile1.
#include "common/gui/InpSpanPages.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace kv {

class TCanvas;
class TInpSpanDefDlg;

// The guide picture of an axis page (xorY 0 X, 1 Y), in pixels from the top
// left corner of a 120 x 120 box.
void DrawSpanGuide(kv::TCanvas& canvas, int xorY);

class TInpSpanDlg : public QDialog, public TInpSpanPages {
public:
    // importFilter: the file dialog's filter of the documents whose lists can
    // be imported ("Kelvane(*.kve)", "Kelvane/W(*.kvw)").
    TInpSpanDlg(QWidget* parent, QString importFilter);

    // Empties every page and shows page 0.
    void InitialData();
    // Shows page nStage with its buttons, title and (axis pages) grid.
    void ShowStage();
    void BtnNextClick();
    void BtnBeforeClick();
    // The automatic axis page ("軸名称を自動作成する").
    void LabelInpDefClick();
    // "参照": a file dialog for the file to import from.
    void BtnFile1Click();

    // The grid of the axis page shown: row r = axis r - 1, column 1 the
    // name, column 2 the span that follows the axis.
    QTableWidget* StringGrid1 = nullptr;
    QLineEdit* EditKaiName = nullptr;
    QLineEdit* EditKaiDaka = nullptr;
    QLineEdit* EditImpFile1 = nullptr;
    QRadioButton* RadImport0 = nullptr;
    QRadioButton* RadImport1 = nullptr;
    QRadioButton* RadImport2 = nullptr;
    QRadioButton* RadImport3 = nullptr;
    QPushButton* BtnFile1 = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnBefore = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* LabelGuide = nullptr;
    QLabel* LabelInpDef = nullptr;
    QWidget* PaintBox1 = nullptr;

    // The naming dialog the program made at start-up (unset or null: the
    // wizard makes its own).
    std::function<TInpSpanDefDlg*()> SharedSpanDef;
    // Shows the automatic axis page modally (unset: exec); for tests.
    std::function<int(TInpSpanDefDlg& dialog)> ExecSpanDef;
    // Picks the import file (empty: cancelled; unset: the file dialog).
    std::function<QString()> ChooseImportFile;

private:
    // Copies the widgets into the page texts and back.
    void ReadControls();
    void GridFromPages();
    void SetImportControls();

    QStackedWidget* Pages = nullptr;
    TInpSpanDefDlg* OwnSpanDef = nullptr;
    QString FImportFilter;
};

} // namespace kv
