#pragma once
// Form "プレース部材リスト" (InpBraceDlg): the building's brace sections,
// BraceList slots 1..20, added, changed and deleted through the entry dialog
// "プレース部材断面".  Girders name an entry by its number (BeamInfo item
// 31), so an entry that a brace of any floor uses is not deleted, and a
// deletion lowers the higher numbers on every floor, all floor files
// together or none.  The opener writes the current floor to its file before
// the dialog is shown.  Created on demand by the main window.
#include "dialogs/InpBrace1.h"
#include "dialogs/ListWindow.h"
#include "model/Globals.h"

#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace kv6 {

inline constexpr int kMaxBraceList = 20;

// The texts of a list row (1-based): caption, A, Ae, Ae, i, α, comment,
// material.
QStringList BraceRow(const BraceSection& b, int row);

// The widget-free state of the dialog.
class TInpBraceForm : public TListWindowState {
public:
    int CurKai = 0; // floor loaded again after an all-floor pass

    // The entry dialog on a copy of a section; fresh: a new entry (the
    // dialog keeps its last material).  True when it closed with "完了".
    std::function<bool(BraceSection& entry, bool fresh)> EditEntry;

    std::vector<QStringList> Rows() const;
    // The handlers; each gives true when it changed the list.  Update and
    // Delete without a chosen row give false at once (the dialog beeps).
    bool Add();
    bool Update();
    bool Delete();
};

// "更新" and "削除" without a selected row beep.
class TInpBraceDlg : public TListWindowDlg {
public:
    explicit TInpBraceDlg(QWidget* parent = nullptr);

    TInpBraceForm Form;
    int32_t& ModifiedFlag = Form.ModifiedFlag;

    QLabel* LabelAdd1 = nullptr;
    QLabel* LabelUpdate1 = nullptr;
    QLabel* LabelDelete1 = nullptr;
    QPushButton* OKBtn = nullptr; // "閉じる", result 1
};

} // namespace kv6
