#pragma once
// Form "各階の直接入力値" (InpAllKaiDlg): per-floor values of the ultimate
// lateral capacity conditions (AddCond2 tables 1..7, the directly entered Qu
// and brace ratio of AddCond4).  Created on demand.
#include "dialogs/AllKai.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kv6 {

struct TInpAllKaiTable {
    int nStat = 1;
    int nExist = 0;
    std::vector<int> KaiIndex; // floor of each row (row 1 first)
    int ModifiedFlag = 0;
    QString Label;
    QStringList Headers;
    QStringList RowLabels;
    std::vector<QStringList> Cells; // [row - 1][0..1]

    void SetStat();
    void SetData();
    TOkResult Ok();
};

class TInpAllKaiDlg : public QDialog {
public:
    explicit TInpAllKaiDlg(QWidget* parent = nullptr);
    void SetStat();
    void SetData();
    void OKBtnClick();

    int32_t nStat = 1;
    int32_t nExist = 0;
    int32_t ModifiedFlag = 0;
    TInpAllKaiTable Table;
    QLabel* LabelContents = nullptr;
    QTableWidget* StringGrid1 = nullptr;
};

} // namespace kv6
