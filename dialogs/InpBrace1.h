#pragma once
// Form "プレース部材断面" (InpBrace1Dlg): one brace section of the building's
// brace list.  Created once at start-up and kept for the whole run; the list
// dialog fills TempData and Comment, calls SetData, shows it modally and
// reads them back on result 1.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv6 {

// The six Data items of a brace section: A, Ae (tension), Ae (compression)
// in cm2 x 1000, i in cm x 1000, the buckling length factor x 1000 and the
// steel material.
using TBraceData = std::array<int32_t, 6>;
inline constexpr int kBraceValues = 5;      // Data[0..4], the typed values
inline constexpr int kBraceMaterial = 5;    // Data[5]
inline constexpr int kBraceCommentMax = 20; // bytes the data file keeps

// The materials the entry dialog offers (index = Data[5]) and the names the
// list shows, which add "SA440".
QStringList BraceEntryMaterials();
QStringList BraceMaterialNames();

// The widget-free state of the entry dialog.
class TInpBrace1Form {
public:
    TBraceData TempData{};
    QString Comment;

    std::array<QString, 5> Edit; // Edit1..Edit5
    QString Edit6;               // the comment
    int CboSteelMat = 0;
    // The material the entry held when shown: one the combo does not offer
    // (SA440) stays unless the combo is changed.
    int32_t OpenedMaterial = 0;

    TInpBrace1Form() = default; // FormCreate: empty edits, material 0
    // TempData and Comment into the fields.
    void SetData();
    // "完了": the fields into TempData and Comment; false (message shown,
    // dialog stays open) on the first fault.
    bool OKBtnClick();
};

// The entry dialog made ready by the list dialog: the values and comment
// of entry, SetData.  A new entry (fresh) keeps the material of the last
// use.
void PrepareBraceEntry(TInpBrace1Form& f, const TBraceData& data, const QString& comment, bool fresh);

class TInpBrace1Dlg : public QDialog {
public:
    explicit TInpBrace1Dlg(QWidget* parent = nullptr);
    void SetData();
    void OKBtnClick();

    TInpBrace1Form Form;
    TBraceData& TempData = Form.TempData;
    QString& Comment = Form.Comment;

    std::array<QLineEdit*, 6> Edit{}; // Edit1..Edit6
    QComboBox* CboSteelMat = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FromForm();
    void ToForm();
};

extern TInpBrace1Dlg* InpBrace1Dlg;

} // namespace kv6
