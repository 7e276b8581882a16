#pragma once
// Form "梁継手リスト" (InpJointDlg): the two joint tables of H-section steel
// girder splices (400N and 490N grade steel) side by side, shared by every
// building: new, update, delete and reorder through the detail dialog and the
// reorder dialog.  The opener reads the tables before and writes them after.
// Created on demand by the main window.
#include "model/JointTables.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kv6 {

// The dialogs add no record beyond this count.
inline constexpr int kMaxJointRecords = 99;

// The texts of one list row: size, flange bolts, outer and inner flange
// plates, web bolts, web plate, edge distance.
QStringList JointRowTexts(const TJointRecord& rec);
// "H-" H "x" B "x" tw "x" tf in mm.
QString JointSizeText(const TJointRecord& rec);

// The widget-free state of the dialog; list 0 is the 400N table, 1 the 490N.
class TInpJointForm {
public:
    int32_t Modified = 0;
    std::array<int, 2> Selected{-1, -1}; // first selected row of each list
    int Focused = -1;                    // the list that has the focus
    bool CloseBoxEnabled = true;         // greyed after the first edit

    // The detail dialog on rec of grade nMat; true when confirmed.
    std::function<bool(int nMat, TJointRecord& rec, bool fresh)> EditJoint;
    // The reorder dialog on the size texts: true with order[j] the old index
    // of new position j.
    std::function<bool(const QStringList& sizes, std::vector<int>& order)> AskOrder;

    static std::vector<QStringList> Rows(int nMat);
    // Whether "更新" and "削除" of list nMat can be used.
    bool LinksEnabled(int nMat) const;
    // The handlers; each gives true when it changed the list.
    bool Add(int nMat);
    bool Update(int nMat);
    bool Delete(int nMat);
    bool Sort(int nMat);

private:
    void Changed();
};

class TInpJointDlg : public QDialog {
public:
    explicit TInpJointDlg(QWidget* parent = nullptr);
    // Refills the 400N list (nMat 0), the 490N list (1) or both (-1).
    void SetData(int nMat);
    void UpdateEditLinks();

    TInpJointForm Form;
    int32_t& Modified = Form.Modified;
    QStringList strItem; // the texts of the row last listed

    std::array<QTreeWidget*, 2> ListView{}; // ListView400N, ListView490N
    QTreeWidget*& ListView400N = ListView[0];
    QTreeWidget*& ListView490N = ListView[1];
    std::array<QLabel*, 2> LabelAdd{}, LabelUpdate{}, LabelDelete{}, LabelSort{};
    QLabel* LabelNote = nullptr;
    QPushButton* OKBtn = nullptr;

    void reject() override; // the close box, while it is enabled

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Run(int nMat, const std::function<bool()>& handler);
};

} // namespace kv6
