#pragma once
// Form "スラブ配筋の入力" (InpSlabBarDataDlg) of both editions: one slab bar
// set, a mark and four bars with their pitches (short direction top and
// bottom, long direction top and bottom).  Created once at start-up by each
// edition; the slab bar list fills the public fields, calls SetData, shows
// it modally and reads strResult (or the numbers) after "完了".
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

// The slab bar names by index: "D10", "D10D13", "D13", "D13D16", "D16".
const QStringList& SlabBarNames();

// One slab bar set: name indices and pitches (mm) in the order of the four
// positions.
struct TSlabBarSet {
    QString Mark;
    std::array<int32_t, 4> Bar{};
    std::array<int32_t, 4> Pitch{};
};

// The list entry text: the mark, then ";" name "@" pitch per position.
QString SlabBarEntryText(const TSlabBarSet& set);
// An entry text split back: a name not among the five gives index 0, a
// position without "@" or with a pitch that is not a whole number from 0 to
// 32767 gives pitch 0, a missing position index 0 and pitch 0.
TSlabBarSet ParseSlabBarEntry(const QString& entry);

// The widget-free state of the entry dialog.
class TInpSlabBarDataForm {
public:
    QString strMark;
    std::array<int32_t, 4> nBar{};   // name indices
    std::array<int32_t, 4> nPitch{}; // mm
    bool MarkEnabled = true;
    QString strResult;

    // What the widgets hold while the dialog is open.
    QString EditMark;
    std::array<int, 4> CboBar{};
    std::array<QString, 4> EditPitch;

    // FormCreate: everything empty, index 0 in every combo.
    void Clear();
    // SetData: the fields into the widget values.
    void SetData();
    // OKBtnClick: true (modal result 1) when the mark and the pitches are
    // valid; the fields and strResult then hold the set.
    bool OKClick();
};

class TInpSlabBarDataDlg : public QDialog {
public:
    explicit TInpSlabBarDataDlg(QWidget* parent = nullptr);

    TInpSlabBarDataForm Form;
    QString& strMark = Form.strMark;
    int32_t& nBar1 = Form.nBar[0];
    int32_t& nBar2 = Form.nBar[1];
    int32_t& nBar3 = Form.nBar[2];
    int32_t& nBar4 = Form.nBar[3];
    int32_t& nPitch1 = Form.nPitch[0];
    int32_t& nPitch2 = Form.nPitch[1];
    int32_t& nPitch3 = Form.nPitch[2];
    int32_t& nPitch4 = Form.nPitch[3];
    QString& strResult = Form.strResult;

    // The set and the mark edit's state into the widgets.
    void SetSet(const TSlabBarSet& set, bool markEnabled);
    // The numbers as a set (after "完了").
    TSlabBarSet Set() const;
    void SetData();
    void OKBtnClick();

    QLineEdit* EditMark = nullptr;
    std::array<QComboBox*, 4> CboBar{};
    std::array<QLineEdit*, 4> EditPitch{};
    QPushButton* OKBtn = nullptr;     // "完了", result 1
    QPushButton* CancelBtn = nullptr; // "中止", result 2
};

} // namespace kv
