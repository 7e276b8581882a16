/*
 * Edits the list of column sections held in ColumnList: RC, steel and SRC columns, each one a row
 * of 16-bit items whose meaning partly depends on the kind in item 0. TDefColForm keeps the fields
 * as texts and indices; ShowSlot decodes a row into them, KindStat derives what is enabled, and
 * ReadFields checks them and encodes them into an item array that StoreUpdate copies into a slot.
 * TDefColDlg owns the widgets and moves values with FromForm and ToForm. Checks and storage work
 * on the form's fields, so FromForm has to run before a form action and ToForm after it.
 */
#include "dialogs/DefCol.h"

#include "common/TextNumbers.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBase.h"
#include "dialogs/InpColMu.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

namespace {
// The kind is stored as item 0 and follows the order of the RadMat buttons, so these numbers are
// part of the saved data. ShowSlot takes a value other than 1 or 2 as RC.
constexpr int kKindRC = 0;
constexpr int kKindS = 1;
constexpr int kKindSRC = 2;
// Type of the SRC column base: both the index in CboBase and the value of item 36.
constexpr int kBaseNone = 0;
constexpr int kBaseExposed = 1; // 非埋込み型
constexpr int kBaseEmbedded = 2;

// A typed non-negative value stored as Trunc(v x factor + 0.1).
bool ReadValue(const QString& text, double factor, int16_t& item) {
    // The 0.1 absorbs binary rounding before the cut: 1.15 x 100 may come out just below 115 and
    // would otherwise be stored as 114. A text that cannot be read or a result that does not fit
    // the item makes the caller refuse the entry.
    float v = 0;
    return dlg::ReadReal(text, true, v) && dlg::FitShort(dlg::Truncated(v, factor, 0.1), item);
}

} // namespace

// The position in this list is the index that TubeSteelCode and TubeSteelIndex translate. A grade
// inserted or moved here changes the meaning of stored codes unless both functions are adapted.
QStringList TubeSteelNames() {
    return {QStringLiteral("初期値"),
            "STK400 ( STKR400 )",
            "SN400",
            "STK490 ( STKR490 )",
            "SN490",
            "SM520",
            "BCP235",
            "BCP325",
            "BCR295"};
}

// Code 6 has no entry in the list, so indices from 6 up are shifted by one: SM520 is index 5 and
// code 5, BCP235 is index 6 but code 7, BCR295 is index 8 and code 9.
int TubeSteelCode(int index) {
    return index > 5 ? index + 1 : index;
}

// Inverse of TubeSteelCode: code 7 gives index 6 and code 9 gives index 8. The unlisted code 6
// also lands on index 6, so it would be written back as 7.
int TubeSteelIndex(int code) {
    return code > 6 ? code - 1 : code;
}

// ---------------------------------------------------------------------------
// Form state and entry codec
// ---------------------------------------------------------------------------

TDefColForm::TDefColForm() {
    // Order of the fields: X bars, Y bars and total bars of the head (0 to 2), the same for the
    // foot (3 to 5), then legs and spacing of the hoops in X (6, 7) and in Y (8, 9).
    EditRC = {"2", "2", "0", "2", "2", "0", "2", "100", "2", "100"};
    for (QString& e : EditSRC) e = QStringLiteral("0");
    // The first two fields hold whole size texts such as "H * B * tw * tf", not single numbers, so
    // they start blank instead of 0.
    EditSRC[0].clear();
    EditSRC[1].clear();
    EditSRC[6] = EditSRC[7] = QStringLiteral("2");
    EditKaburi = QStringLiteral("0");
    EditS = {"1", "1", "0"};
}

// Hands the model's names to the list editor, which works on TempName; ColumnName itself changes
// only when StoreNames copies TempName back.
void TDefColForm::InitFromModel(int kai) {
    OpenList(kai, ColumnName);
}

void TDefColForm::StoreNames() const {
    ColumnName = TempName;
}

// The span refers to the row inside ColumnList, not to a copy, so a write through it changes the
// model at once. The slot must be a valid index; it is not checked here.
std::span<int16_t> TDefColForm::SlotItems(int slot) {
    return ColumnList[static_cast<std::size_t>(slot)];
}

int16_t& TDefColForm::Count() {
    return nColumnList;
}

// ReadFields skips the items its kind does not use, such as 10 to 18 for a steel column, so the
// values the array starts with are what remains there.
void TDefColForm::StartItems(std::span<int16_t> items) const {
    for (int i = 0; i < kColItems; ++i) items[i] = i <= 7 ? -1 : 0;
}

void TDefColForm::ClearFields() {
    if (Mat == kKindRC)
        CboData.clear();
    else
        EditData.clear();
}

// Both H shapes (RadS 0 and 1) differ only in the direction of the strong axis and share one list.
// For pipes the file ShapePip.lst is preferred, and ShapePipe.lst is the name used when it does
// not exist.
QString TDefColForm::ShapeListPath() const {
    if (RadS <= 1) return strProgDir + QStringLiteral("ShapeH.lst");
    if (RadS == 2) return strProgDir + QStringLiteral("ShapeBox.lst");
    const QString pip = strProgDir + QStringLiteral("ShapePip.lst");
    return QFile::exists(pip) ? pip : strProgDir + QStringLiteral("ShapePipe.lst");
}

// Derives the enabled flags and labels from the kind, shape and check fields. ToForm only applies
// the result, and ReadFields relies on FillConEnabled, so this has to run after those fields
// change.
void TDefColForm::KindStat() {
    MuEnabled = ChkMu;
    RCEnabled = Mat != kKindS;
    // Only an RC column closes the foot fields when the foot follows the head; for SRC they stay
    // open whatever ChkSameBar says. FromForm repeats this condition to know which texts belong to
    // the foot.
    FootEnabled = RCEnabled && !(Mat == kKindRC && ChkSameBar);
    SteelEnabled = Mat == kKindS;
    FillConEnabled = SteelEnabled && RadS >= 2;
    SRCEnabled = Mat == kKindSRC;
    SRC0Enabled = SRCEnabled && CboShapeX != 0;
    SRC1Enabled = SRCEnabled && CboShapeY != 0;
    BaseEnabled = SRCEnabled && CboBase != kBaseNone;
    EmbedEnabled = SRCEnabled && CboBase == kBaseEmbedded;
    LabelRC1 = RadRC == 0 ? QStringLiteral("X 辺長 * Y 辺長") : QStringLiteral("直径");
    if (RadS <= 1)
        LabelS1 = QStringLiteral("H * B * tw * tf * r");
    else if (RadS == 2)
        LabelS1 = QStringLiteral("X 辺長 * Y 辺長 * 板厚 * r");
    else
        LabelS1 = QStringLiteral("直径 * 板厚");
    LabelS2Visible = RadS <= 2;
    // The shape list of the chosen shape, read again only when it changes;
    // a missing list leaves the choices empty and is looked for next time.
    if (Mat == kKindS) UseShapeList(ShapeListPath(), true);
}

// Decodes a stored row into the fields, the counterpart of ReadFields. Selectors are clamped to
// their choices, so that an unset or foreign value still gives a valid index.
void TDefColForm::ShowSlot(int slot) {
    std::span<int16_t> c = SlotItems(slot);
    const int kind = c[0];
    Mat = kind == kKindS ? kKindS : (kind == kKindSRC ? kKindSRC : kKindRC);
    // Steel sizes are stored in tenths, so a web of 6.5 is item value 65, while concrete sizes are
    // whole numbers. ReadFields has to use the same factors, 10 and 1.
    const QString size = SlotSizeText(c.subspan(2, 5), Mat == kKindS ? 10 : 1);
    if (Mat == kKindS) {
        RadS = std::clamp<int>(c[1], 0, 3);
        CboData = size;
        ChkFillCon = c[1] > 1 && c[7] == 1;
        // Items 19 to 21 hold hundredths: 115 is shown as 1.15, and ReadFields multiplies by 100
        // again.
        for (int k = 0; k < 3; ++k) EditS[k] = kv::FloatToStr(c[19 + k] / 100.0);
        // A steel column has no bars. The fields are reset so that a later switch to RC does not
        // offer the bars of the entry shown before; blank spacings then become 100 in ReadFields.
        for (QString& e : EditRC) e.clear();
        EditRC[6] = EditRC[8] = QStringLiteral("2");
        // This and the corrections below write to the stored row itself. An unset negative code
        // becomes 0, the first choice, without any ModifiedFlag counter being touched.
        if (c[22] < 0) c[22] = 0;
        if (c[23] < 0) c[23] = 0;
        CboSteelMat0 = TubeSteelIndex(c[22]);
        CboSteelMat1 = c[23];
        if (c[kColBaseItem] < 0) c[kColBaseItem] = 0;
        CboBaseList = c[kColBaseItem];
    } else {
        RadRC = c[1] != 0 ? 1 : 0;
        EditData = size;
        ChkSameBar = c[18] == 1;
        CboBar1 = c[8];
        CboBar2 = c[9];
        // Only the counts that apply are filled in: a circular column shows its total bars (items
        // 12 and 15), a rectangular one its X and Y bars (10, 11 and 13, 14). The others stay
        // blank.
        for (int i = 0; i < 6; ++i) EditRC[i].clear();
        const bool circle = RadRC == 1;
        for (int end = 0; end < 2; ++end) {
            // With item 18 set the foot has no bars of its own to show, so its three fields are
            // left cleared; ToForm displays the head's values there for RC.
            if (end == 1 && c[18] == 1) break;
            if (circle) {
                EditRC[3 * end + 2] = QString::number(c[12 + 3 * end]);
            } else {
                EditRC[3 * end] = QString::number(c[10 + 3 * end]);
                EditRC[3 * end + 1] = QString::number(c[11 + 3 * end]);
            }
        }
        // Legs and spacing share one item as legs x 1000 + spacing: 2100 is 2 legs at 100, 3075 is
        // 3 legs at 75.
        EditRC[6] = QString::number(c[16] / 1000);
        EditRC[7] = QString::number(c[16] % 1000);
        EditRC[8] = QString::number(c[17] / 1000);
        EditRC[9] = QString::number(c[17] % 1000);
        EditKaburi = QString::number(std::max<int>(c[24], 0));
        EditS = {"1", "1", "0"};
        if (Mat == kKindSRC) {
            CboShapeX = std::clamp<int>(c[25], 0, 2);
            CboShapeY = std::clamp<int>(c[26], 0, 2);
            CboSRCMat = std::max<int>(c[35], 0);
            CboBase = std::clamp<int>(c[36], 0, 2);
            EditSRC[0] = CboShapeX != 0 ? SlotSizeText(c.subspan(27, 4), 10) : QString();
            EditSRC[1] = CboShapeY != 0 ? SlotSizeText(c.subspan(31, 4), 10) : QString();
            if (CboBase == kBaseNone) {
                // Without a base the plate and bolt fields go blank, except the bolts per row,
                // which return to their starting value of 2.
                for (int i : {2, 3, 4, 5, 8, 9, 10}) EditSRC[i].clear();
                EditSRC[6] = EditSRC[7] = QStringLiteral("2");
            } else {
                // Field i belongs to item 35 + i, so fields 2 to 8 are items 37 to 43; ReadSRC
                // uses the same offset. The embedded fields 9 and 10 do not follow it and sit in
                // items 44 and 45.
                for (int i = 2; i <= 8; ++i) EditSRC[i] = QString::number(c[35 + i]);
                if (CboBase == kBaseEmbedded) {
                    EditSRC[9] = QString::number(c[44]);
                    EditSRC[10] = QString::number(c[45]);
                    cboBar3 = std::clamp<int>(c[46], 0, 10);
                } else {
                    EditSRC[9].clear();
                    EditSRC[10].clear();
                    cboBar3 = 0;
                }
            }
        }
    }
    ChkMu = c[48] == 1;
    CboRankX = c[50] > 0 ? c[50] : 0;
    CboRankY = c[51] > 0 ? c[51] : 0;
    MuIndex = std::max<int>(c[49], 0);
}

// Stores and checks the SRC base. It needs items 1 to 3 and the steel sizes from 27 and 31 to be
// filled already, because the plate and cover checks compare against them; ReadFields therefore
// calls it late.
bool TDefColForm::ReadSRC(std::span<int16_t> items) {
    items[25] = static_cast<int16_t>(CboShapeX);
    items[26] = static_cast<int16_t>(CboShapeY);
    items[35] = static_cast<int16_t>(CboSRCMat);
    items[36] = static_cast<int16_t>(CboBase);
    // Items 37 to 46 are left as they came, and none of the checks below apply.
    if (CboBase == kBaseNone) return true;
    for (int i = 2; i <= 8; ++i)
        if (!ReadValue(EditSRC[i], 1, items[35 + i])) return false;
    if (CboBase == kBaseEmbedded) {
        if (!ReadValue(EditSRC[9], 1, items[44]) || !ReadValue(EditSRC[10], 1, items[45])) return false;
        items[46] = static_cast<int16_t>(cboBar3);
    }
    const bool circle = items[1] == 1;
    const bool embedded = CboBase == kBaseEmbedded;
    auto refuse = [](const char* text) {
        kv::ShowWarning(QString::fromUtf8(text));
        return false;
    };
    // The tests run from missing values to relations between values, so the first message names
    // the most basic problem. The bolt spacing is compared with the plate side before the plate
    // side is compared with the column.
    if (circle && CboBase == kBaseExposed) return refuse("円形柱に非埋込み柱脚を指定することはできません");
    if (items[37] < 1 || items[38] < 1) return refuse("ベースプレートの形状を入力してください");
    if (items[39] < 1 || items[40] < 1) return refuse("アンカーボルトの間隔を入力してください");
    if (items[41] < 1 || items[42] < 1 || items[43] < 1)
        return refuse("アンカーボルトの本数または径を入力してください");
    if (embedded && items[44] < 1) return refuse("鉄骨の埋込み長さを入力してください");
    if (embedded && items[45] < 1) return refuse("埋込み部のフープ間隔を入力してください");
    if (items[37] < items[39] || items[38] < items[40])
        return refuse("アンカーボルトの間隔がベースプレートの辺長を超えています");
    // A circular column has only its diameter in item 2, which then stands for the side in both
    // directions.
    const int sideY = circle ? items[2] : items[3];
    if (items[37] > items[2] || items[38] > sideY)
        return refuse("ベースプレートの辺長が柱の辺長を超えています");
    // Column sides are whole mm and steel sizes tenths, hence the factor 10; 1000 is 50 mm of
    // cover on both sides. A 500 column with 400 steel gives 5000 against 5000 and passes, 401
    // steel gives 5000 against 5010 and is refused. The test is reached only when a base is
    // chosen.
    if (items[2] * 10 < items[27] + 1000 || sideY * 10 < items[31] + 1000) {
        kv::ShowInformation(QStringLiteral("法令に定める鉄骨の最低かぶり厚(50)を確保できません"));
        return false;
    }
    return true;
}

// Encodes the fields into items and returns false at the first refusal. By then items may be
// partly filled, so the result counts only when true; the stored slot is left to StoreUpdate.
bool TDefColForm::ReadFields(std::span<int16_t> items) {
    const int kind = Mat;
    // 1. Size.
    if (kind == kKindS) {
        // Fewest and most asterisks in the size text. The last number r may be omitted: an H shape
        // has 4 or 5 numbers (3 or 4 asterisks), a box 3 or 4 numbers, and a pipe exactly diameter
        // and thickness.
        const int stars1 = RadS <= 1 ? 3 : (RadS == 2 ? 2 : 1);
        const int stars2 = RadS <= 1 ? 4 : (RadS == 2 ? 3 : 1);
        if (!ReadSizeItems(CboData, stars1, stars2, 10, items, 2, 5)) return false;
        items[1] = static_cast<int16_t>(RadS);
    } else {
        // A rectangle is two numbers with one asterisk, a circle a single number.
        const int stars = RadRC == 0 ? 1 : 0;
        if (!ReadSizeItems(EditData, stars, stars, 1, items, 2, 5)) return false;
        items[1] = static_cast<int16_t>(RadRC);
    }
    items[0] = static_cast<int16_t>(kind);
    // 2. Steel of an SRC column.
    if (kind == kKindSRC) {
        // An SRC column needs steel in at least one direction, and two T shapes are refused. One
        // direction may be empty; its size text is then not read at all.
        if (CboShapeX == 0 && CboShapeY == 0) {
            kv::ShowWarning(QStringLiteral("鉄骨部材が両方向とも「なし」になっています"));
            return false;
        }
        if (CboShapeX == 2 && CboShapeY == 2) {
            kv::ShowWarning(QStringLiteral("鉄骨部材を両方向とも「T型」にすることはできません"));
            return false;
        }
        if (CboShapeX != 0 && !ReadSizeItems(EditSRC[0], 3, 4, 10, items, 27, 4)) return false;
        if (CboShapeY != 0 && !ReadSizeItems(EditSRC[1], 3, 4, 10, items, 31, 4)) return false;
    }
    // 3. Concrete filling of a tube.
    items[7] = FillConEnabled && ChkFillCon ? 1 : 0;
    // 4. Steel columns.
    if (kind == kKindS) {
        for (int k = 0; k < 3; ++k)
            if (!ReadValue(EditS[k], 100, items[19 + k])) return false;
        items[22] = static_cast<int16_t>(TubeSteelCode(CboSteelMat0));
        items[23] = static_cast<int16_t>(CboSteelMat1);
        items[kColBaseItem] = static_cast<int16_t>(CboBaseList);
    }
    // 5. Bars, hoops and cover of RC and SRC.
    if (kind != kKindS) {
        // All six counts are stored, including those the shape does not use, and any count below 2
        // is raised to 2. Item 18 records separately that the foot follows the head.
        items[18] = ChkSameBar ? 1 : 0;
        for (int i = 0; i < 6; ++i)
            if (!dlg::FitShort(std::max(TextToCount(EditRC[i]), 2), items[10 + i])) return false;
        for (int d = 0; d < 2; ++d) {
            const int legs = std::max(TextToCount(EditRC[6 + 2 * d]), 2);
            int spacing = TextToCount(EditRC[7 + 2 * d]);
            // A missing spacing is replaced by 100 rather than refused.
            if (spacing < 1) spacing = 100;
            // The spacing shares the item with the legs (x 1000).
            if (spacing > 999) {
                kv::ShowWarning(dlg::RangeMessage());
                return false;
            }
            // A 16-bit item holds at most 32767, that is 32 legs at a spacing of 767; the sum is
            // formed as a double so that FitShort sees the full value.
            if (!dlg::FitShort(legs * 1000.0 + spacing, items[16 + d])) return false;
        }
        // A cover of 0 or less is accepted and stored as 0; only 1 to 29 is refused, and 30 is the
        // smallest real cover.
        const int cover = TextToCount(EditKaburi);
        if (!dlg::FitShort(std::max(cover, 0), items[24])) return false;
        if (cover >= 1 && cover <= 29) {
            kv::ShowWarning(
                QStringLiteral("鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"));
            return false;
        }
    }
    // 6. The SRC column base.
    if (kind == kKindSRC && !ReadSRC(items)) return false;
    // 7. Bar sizes.
    items[8] = static_cast<int16_t>(CboBar1);
    // The bar indices are stored for steel columns too; only RC and SRC insist on a main bar,
    // index 0 being refused there.
    items[9] = static_cast<int16_t>(CboBar2);
    if (kind != kKindS && CboBar1 == 0) {
        kv::ShowInformation(QStringLiteral("主筋径が法令の規定を満足しません"));
        return false;
    }
    // 8. Ultimate-strength options.
    items[48] = ChkMu ? 1 : 0;
    // The index of the direct strength entry is kept only while the option is on; switching it off
    // and registering stores 0 and drops the reference.
    items[49] = ChkMu ? static_cast<int16_t>(MuIndex) : 0;
    items[50] = static_cast<int16_t>(CboRankX);
    items[51] = static_cast<int16_t>(CboRankY);
    return true;
}

// Copies all items and picks the change counter for each: 0 to 7 go to ModifiedFlag1, 47 to 51 to
// ModifiedFlag5, the rest to ModifiedFlag4. For a steel column 8 to 18 also go to ModifiedFlag1,
// so item 16 counts differently by kind while item 49 does not.
void TDefColForm::StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) {
    const bool steel = items[0] == kKindS;
    for (int i = 0; i < kColItems; ++i) {
        int* counter = &ModifiedFlag4;
        if (i <= 7 || (steel && i <= 18))
            counter = &ModifiedFlag1;
        else if (i >= 47 && i <= 51)
            counter = &ModifiedFlag5;
        kv::SetShort(*counter, slot[i], items[i]);
    }
}

// InUse and Renumber have to look at the same table and column, since kColSection in ColumnInfo is
// where placed columns refer to this list.
TInUse TDefColForm::InUse() {
    return RowsName(ColumnInfo, nColumnInfo, kColSection) ? PlacedRefusal() : TInUse::Free;
}

bool TDefColForm::Renumber() {
    LowerRowNames(ColumnInfo, nColumnInfo, kColSection);
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefColDlg::TDefColDlg(QWidget* parent)
    : TSectionEditorDlg(parent, true, QStringLiteral("リスト一覧の表示")) {
    setObjectName("DefColDlg");
    setWindowTitle(QStringLiteral("柱断面リスト"));
    const QStringList grades = {QStringLiteral("初期値"), "SS400", "SN400", "SM490", "SN490", "SM520"};
    EditName = dlg::NewEdit(this, "EditName", 120);
    QRadioButton* mats[3] = {};
    QButtonGroup* matGroup = dlg::NewRadios(this, mats, "RadMat", {"RC 造", "S 造", "SRC 造"});
    RadMat0 = mats[0];
    RadMat1 = mats[1];
    RadMat2 = mats[2];
    RadMat0->setChecked(true);
    QRadioButton* rc[2] = {};
    QButtonGroup* rcGroup = dlg::NewRadios(this, rc, "RadRC", {"長方形", "円形"});
    RadRC0 = rc[0];
    RadRC1 = rc[1];
    RadRC0->setChecked(true);
    QButtonGroup* sGroup =
        dlg::NewRadios(this, RadS.data(), "RadS",
                       {"H 形鋼 ( 強軸 X 方向 )", "H 形鋼 ( 強軸 Y 方向 )", "角形鋼管", "円形鋼管"});
    RadS[0]->setChecked(true);
    LabelRC1 = new QLabel(QStringLiteral("X 辺長 * Y 辺長"), this);
    LabelRC1->setObjectName("LabelRC1");
    LabelS1 = new QLabel(QStringLiteral("H * B * tw * tf * r"), this);
    LabelS1->setObjectName("LabelS1");
    LabelS2 = new QLabel(QStringLiteral("( ｒ の値は省略可 )"), this);
    LabelS2->setObjectName("LabelS2");
    EditData = dlg::NewEdit(this, "EditData", 140);
    CboData = dlg::NewCombo(this, "CboData", {});
    CboData->setEditable(true);
    CboData->setMinimumWidth(200);
    ChkFillCon = dlg::NewCheck(this, "ChkFillCon", "コンクリートを充填する");
    // The bar names depend on the material options and are filled in only here, so a dialog that
    // already exists keeps its names. The embedded hoops in cboBar3 choose from the main bar
    // names, but by the hoop option.
    CboBar1 = dlg::NewCombo(this, "CboBar1", MainBarNames(MatOpt[kMatRoundColumnBars] != 0));
    CboBar2 = dlg::NewCombo(this, "CboBar2", ShearBarNames(MatOpt[kMatRoundHoops] != 0));
    cboBar3 = dlg::NewCombo(this, "cboBar3", MainBarNames(MatOpt[kMatRoundHoops] != 0));
    for (int i = 0; i < 10; ++i)
        EditRC[i] = dlg::NewEdit(this, QStringLiteral("EditRC%1").arg(i).toLatin1().constData(), 50);
    ChkSameBar = dlg::NewCheck(this, "ChkSameBar", "柱脚の配筋は柱頭に同じ");
    // The object names count from 1 while the array counts from 0: EditS[0] is "EditS1". EditRC
    // and EditSRC use the array index itself.
    for (int i = 0; i < 3; ++i)
        EditS[i] = dlg::NewEdit(this, QStringLiteral("EditS%1").arg(i + 1).toLatin1().constData(), 70);
    CboSteelMat0 = dlg::NewCombo(this, "CboSteelMat0", TubeSteelNames());
    CboSteelMat1 = dlg::NewCombo(this, "CboSteelMat1", grades);
    EditKaburi = dlg::NewEdit(this, "EditKaburi", 70);
    const QStringList shapes = {QStringLiteral("なし"), QStringLiteral("H 形"), QStringLiteral("T 形")};
    CboShapeX = dlg::NewCombo(this, "CboShapeX", shapes);
    CboShapeY = dlg::NewCombo(this, "CboShapeY", shapes);
    for (int i = 0; i < 11; ++i)
        EditSRC[i] =
            dlg::NewEdit(this, QStringLiteral("EditSRC%1").arg(i).toLatin1().constData(), i < 2 ? 180 : 70);
    // Uses a copy of the grades with SA440 added as index 6; the steel column's own list does not
    // offer it. The stored value is the index, so the order must stay.
    CboSRCMat = dlg::NewCombo(this, "CboSRCMat", QStringList(grades) << QStringLiteral("SA440"));
    CboBase = dlg::NewCombo(
        this, "CboBase", {QStringLiteral("なし"), QStringLiteral("非埋込み型"), QStringLiteral("埋込み型")});
    CboBaseList = dlg::NewCombo(this, "CboBaseList", {QStringLiteral("なし")});
    ChkMu = dlg::NewCheck(this, "ChkMu", "終局強度を直接入力する");
    LabelMu = dlg::NewLink(this, "LabelMu", "終局強度の入力", [this] { LabelMuClick(); });
    const QStringList ranks = {QStringLiteral("自動設定"), "FA", "FB", "FC", "FD"};
    CboRankX = dlg::NewCombo(this, "CboRankX", ranks);
    CboRankY = dlg::NewCombo(this, "CboRankY", ranks);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return new QFormLayout(w);
    };
    auto row = [this](std::initializer_list<QWidget*> widgets) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : widgets) h->addWidget(x);
        h->addStretch();
        return w;
    };
    auto text = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    QFormLayout* p1 = page("TabSheet1", "符号・断面");
    p1->addRow(QStringLiteral("符号"), EditName);
    p1->addRow(row({RadMat0, RadMat1, RadMat2}));
    p1->addRow(row({RadRC0, RadRC1}));
    p1->addRow(LabelRC1, EditData);
    // The four shape buttons end up in two row widgets. They still exclude each other because the
    // button group ties them together, not their common parent.
    p1->addRow(row({RadS[0], RadS[1]}));
    p1->addRow(row({RadS[2], RadS[3]}));
    p1->addRow(LabelS1, row({CboData, LabelS2}));
    p1->addRow(ChkFillCon);
    p1->addRow(QStringLiteral("座屈長さ係数 X - Y"), row({EditS[0], text("-"), EditS[1]}));
    p1->addRow(QStringLiteral("弱軸横補剛間隔 m"), EditS[2]);
    p1->addRow(QStringLiteral("鋼材 ( 鋼管 )"), CboSteelMat0);
    p1->addRow(QStringLiteral("鋼材 ( H 形鋼 )"), CboSteelMat1);
    p1->addRow(QStringLiteral("露出柱脚リスト番号"), CboBaseList);
    auto* p2w = new QWidget(PageControl1);
    p2w->setObjectName("TabSheet2");
    PageControl1->addTab(p2w, QStringLiteral("配筋"));
    auto* p2 = new QGridLayout(p2w);
    p2->addWidget(text("主筋"), 0, 0);
    p2->addWidget(CboBar1, 0, 1, 1, 2);
    p2->addWidget(text("フープ筋"), 0, 3);
    p2->addWidget(CboBar2, 0, 4, 1, 2);
    p2->addWidget(text("X主筋数"), 1, 1);
    p2->addWidget(text("Y主筋数"), 1, 2);
    p2->addWidget(text("全主筋数 ( 円形柱の場合 )"), 1, 3, 1, 2);
    p2->addWidget(text("柱頭"), 2, 0);
    p2->addWidget(text("柱脚"), 3, 0);
    // Head fields 0 to 2 fill row 2 and foot fields 3 to 5 row 3: field 4 goes to row 3, column 2,
    // under the Y bars.
    for (int i = 0; i < 6; ++i) p2->addWidget(EditRC[i], 2 + i / 3, 1 + i % 3);
    p2->addWidget(ChkSameBar, 4, 1, 1, 3);
    p2->addWidget(text("フープ筋 X方向 本数 - 間隔"), 5, 0);
    p2->addWidget(EditRC[6], 5, 1);
    p2->addWidget(EditRC[7], 5, 2);
    p2->addWidget(text("フープ筋 Y方向 本数 - 間隔"), 6, 0);
    p2->addWidget(EditRC[8], 6, 1);
    p2->addWidget(EditRC[9], 6, 2);
    p2->addWidget(text("かぶり厚 mm"), 7, 0);
    p2->addWidget(EditKaburi, 7, 1);
    // The rows keep their own heights; what the page has over stays below.
    p2->setRowStretch(8, 1);
    QFormLayout* p3 = page("TabSheet3", "SRC");
    p3->addRow(QStringLiteral("鉄骨 X方向"), row({CboShapeX, EditSRC[0]}));
    p3->addRow(QStringLiteral("鉄骨 Y方向"), row({CboShapeY, EditSRC[1]}));
    p3->addRow(QStringLiteral("断面寸法 ( H * B * ｔw * ｔf )"), text(""));
    p3->addRow(QStringLiteral("鋼材"), CboSRCMat);
    p3->addRow(QStringLiteral("柱脚"), CboBase);
    p3->addRow(QStringLiteral("ベースプレートの辺長"), row({EditSRC[2], EditSRC[3]}));
    p3->addRow(QStringLiteral("アンカーボルト列の間隔"), row({EditSRC[4], EditSRC[5]}));
    p3->addRow(QStringLiteral("アンカーボルトの 1 列の本数"), row({EditSRC[6], EditSRC[7]}));
    p3->addRow(QStringLiteral("アンカーボルトの径"), EditSRC[8]);
    p3->addRow(QStringLiteral("鉄骨の埋込み長"), EditSRC[9]);
    p3->addRow(QStringLiteral("埋込み部のフープ筋"), row({cboBar3, EditSRC[10]}));
    QFormLayout* p4 = page("TabSheet4", "その他");
    p4->addRow(row({ChkMu, LabelMu}));
    p4->addRow(QStringLiteral("部材種別 X方向"), CboRankX);
    p4->addRow(QStringLiteral("部材種別 Y方向"), CboRankY);

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addWidget(PageControl1);
    all->addLayout(SharedBottom());

    // All the connected signals come from user actions only. The setText, setChecked and index
    // changes in ToForm do not emit them, so refreshing the widgets does not start the handler
    // again.
    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    for (QButtonGroup* g : {matGroup, rcGroup, sGroup}) connect(g, &QButtonGroup::idClicked, this, stat);
    connect(EditName, &QLineEdit::textEdited, this, stat);
    for (QComboBox* c : {CboShapeX, CboShapeY, CboBase}) connect(c, &QComboBox::activated, this, stat);
    for (QCheckBox* c : {ChkSameBar, ChkMu}) connect(c, &QCheckBox::clicked, this, stat);
    // The starting values of a new entry are shown before the first
    // handler reads the widgets back.
    ToForm();
}

// Index 0 means no base and index i is number i of the base list. The choices are rebuilt before
// the base class loads its data, so that they exist when ToForm selects one.
void TDefColDlg::SetData() {
    CboBaseList->clear();
    CboBaseList->addItem(QStringLiteral("なし"));
    for (int i = 1; i <= nBaseList; ++i) CboBaseList->addItem(QString::number(i));
    TListEditorDlg::SetData();
}

void TDefColDlg::LabelMuClick() {
    if (!LabelMu->isEnabled()) return;
    // Takes over what has been typed so far before the second dialog opens. MuIndex has no widget
    // of its own, so it lives only in the form until ReadFields puts it into item 49.
    FromForm();
    TInpColMuDlg mu(this);
    mu.nRec = Form.MuIndex;
    mu.SetData();
    mu.move(pos() + QPoint(50, 50));
    // 1 is the accepted result of a QDialog; after a cancel the old index stays. The change is
    // counted in ModifiedFlag5, as StoreUpdate does for item 49.
    if (mu.exec() == 1) {
        Form.MuIndex = mu.nRec;
        ++Form.ModifiedFlag5;
    }
}

// Reads the widgets into the form. An empty or unselected combo box reports index -1, which is
// taken as 0 throughout.
void TDefColDlg::FromForm() {
    Form.EditName = EditName->text();
    Form.Mat = RadMat1->isChecked() ? 1 : (RadMat2->isChecked() ? 2 : 0);
    Form.RadRC = RadRC1->isChecked() ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (RadS[i]->isChecked()) Form.RadS = i;
    Form.EditData = EditData->text();
    Form.CboData = CboData->currentText();
    Form.ChkFillCon = ChkFillCon->isChecked();
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.cboBar3 = std::max(cboBar3->currentIndex(), 0);
    // The foot fields that follow the head show the head's bars only: the
    // foot's own values stay as they are.
    const bool footShown = !(Form.Mat == kKindRC && Form.ChkSameBar);
    for (int i = 0; i < 10; ++i)
        if (footShown || i < 3 || i > 5) Form.EditRC[i] = EditRC[i]->text();
    // Must follow the loop above, since footShown needs the state last displayed. On ticking the
    // box the foot's own texts are still read in; on unticking, the copied head values are skipped
    // and ToForm brings the foot's own values back.
    Form.ChkSameBar = ChkSameBar->isChecked();
    for (int i = 0; i < 3; ++i) Form.EditS[i] = EditS[i]->text();
    Form.CboSteelMat0 = std::max(CboSteelMat0->currentIndex(), 0);
    Form.CboSteelMat1 = std::max(CboSteelMat1->currentIndex(), 0);
    Form.EditKaburi = EditKaburi->text();
    Form.CboShapeX = std::max(CboShapeX->currentIndex(), 0);
    Form.CboShapeY = std::max(CboShapeY->currentIndex(), 0);
    for (int i = 0; i < 11; ++i) Form.EditSRC[i] = EditSRC[i]->text();
    Form.CboSRCMat = std::max(CboSRCMat->currentIndex(), 0);
    Form.CboBase = std::max(CboBase->currentIndex(), 0);
    Form.CboBaseList = std::max(CboBaseList->currentIndex(), 0);
    Form.ChkMu = ChkMu->isChecked();
    Form.CboRankX = std::max(CboRankX->currentIndex(), 0);
    Form.CboRankY = std::max(CboRankY->currentIndex(), 0);
}

// Writes the form to the widgets and then applies the flags and labels worked out by KindStat; it
// decides nothing about the kind itself.
void TDefColDlg::ToForm() {
    EditName->setText(Form.EditName);
    (Form.Mat == 1 ? RadMat1 : (Form.Mat == 2 ? RadMat2 : RadMat0))->setChecked(true);
    (Form.RadRC == 1 ? RadRC1 : RadRC0)->setChecked(true);
    RadS[std::clamp(Form.RadS, 0, 3)]->setChecked(true);
    EditData->setText(Form.EditData);
    // The choices are refilled only when the number of shapes or the first one differs, which
    // avoids reloading the list at every refresh.
    if (CboData->count() != Form.ShapeItems.size() ||
        (Form.ShapeItems.size() > 0 && CboData->itemText(0) != Form.ShapeItems.first())) {
        CboData->clear();
        CboData->addItems(Form.ShapeItems);
    }
    // Has to come after the refill, because clearing and adding items replaces the text in the
    // box. The box is editable, so a size that is not in the list is shown as well.
    CboData->setCurrentText(Form.CboData);
    ChkFillCon->setChecked(Form.ChkFillCon);
    dlg::SetIndex(CboBar1, Form.CboBar1);
    dlg::SetIndex(CboBar2, Form.CboBar2);
    dlg::SetIndex(cboBar3, Form.cboBar3);
    for (int i = 0; i < 10; ++i) EditRC[i]->setText(Form.EditRC[i]);
    ChkSameBar->setChecked(Form.ChkSameBar);
    for (int i = 0; i < 3; ++i) EditS[i]->setText(Form.EditS[i]);
    dlg::SetIndex(CboSteelMat0, Form.CboSteelMat0);
    dlg::SetIndex(CboSteelMat1, Form.CboSteelMat1);
    EditKaburi->setText(Form.EditKaburi);
    dlg::SetIndex(CboShapeX, Form.CboShapeX);
    dlg::SetIndex(CboShapeY, Form.CboShapeY);
    for (int i = 0; i < 11; ++i) EditSRC[i]->setText(Form.EditSRC[i]);
    dlg::SetIndex(CboSRCMat, Form.CboSRCMat);
    dlg::SetIndex(CboBase, Form.CboBase);
    dlg::SetIndex(CboBaseList, Form.CboBaseList);
    ChkMu->setChecked(Form.ChkMu);
    dlg::SetIndex(CboRankX, Form.CboRankX);
    dlg::SetIndex(CboRankY, Form.CboRankY);
    // Kind-dependent enabling.
    for (QWidget* w :
         {static_cast<QWidget*>(RadRC0), static_cast<QWidget*>(RadRC1), static_cast<QWidget*>(EditData),
          static_cast<QWidget*>(ChkSameBar), static_cast<QWidget*>(CboBar1), static_cast<QWidget*>(CboBar2),
          static_cast<QWidget*>(EditKaburi)})
        w->setEnabled(Form.RCEnabled);
    // Fields 3 to 5 are the foot's bars and need FootEnabled in addition; head bars and hoops
    // depend on the kind alone.
    for (int i = 0; i < 10; ++i)
        EditRC[i]->setEnabled(Form.RCEnabled && (i < 3 || i > 5 || Form.FootEnabled));
    // "柱脚の配筋は柱頭に同じ": the greyed foot fields show the head's bars.
    if (Form.RCEnabled && !Form.FootEnabled)
        for (int i = 3; i < 6; ++i) EditRC[i]->setText(Form.EditRC[i - 3]);
    for (QWidget* w : {static_cast<QWidget*>(CboData), static_cast<QWidget*>(CboSteelMat0),
                       static_cast<QWidget*>(CboSteelMat1), static_cast<QWidget*>(CboBaseList)})
        w->setEnabled(Form.SteelEnabled);
    for (QRadioButton* r : RadS) r->setEnabled(Form.SteelEnabled);
    for (QLineEdit* e : EditS) e->setEnabled(Form.SteelEnabled);
    ChkFillCon->setEnabled(Form.FillConEnabled);
    for (QComboBox* c : {CboShapeX, CboShapeY, CboSRCMat, CboBase}) c->setEnabled(Form.SRCEnabled);
    EditSRC[0]->setEnabled(Form.SRC0Enabled);
    EditSRC[1]->setEnabled(Form.SRC1Enabled);
    for (int i = 2; i <= 8; ++i) EditSRC[i]->setEnabled(Form.BaseEnabled);
    EditSRC[9]->setEnabled(Form.EmbedEnabled);
    EditSRC[10]->setEnabled(Form.EmbedEnabled);
    cboBar3->setEnabled(Form.EmbedEnabled);
    LabelMu->setEnabled(Form.MuEnabled);
    LabelRC1->setText(Form.LabelRC1);
    LabelS1->setText(Form.LabelS1);
    LabelS2->setVisible(Form.LabelS2Visible);
}

} // namespace kv6
