/*
 * Edits the properties of one column, or of several at once, arranged in eight groups that each
 * have a tick. SetData unpacks a row into texts and list indexes, SetStat derives which controls
 * are enabled, and Ok builds a new row in Temp with -1 in the items of unticked groups; wind
 * results go to TempWind instead. The dialog mirrors the form state: Run reads the widgets, lets a
 * handler change the state and writes it back. The groups have to be set and the data loaded
 * before SetStat, because enabling depends on both.
 */
#include "dialogs/InpCol.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/BaseProduct.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DlgNumbers.h"
#include "model/JointTables.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace kv6 {

TInpColDlg* InpColDlg = nullptr;

namespace {

// Stands at index 0 of the load lists, so list index k + 1 belongs to TempName[k] and index 0
// means no load.
const QString kNone = QStringLiteral("なし");
// The index doubles as the stored joint value: 0 rigid, 1 pin or rotational spring.
const QStringList kPinItems = {QStringLiteral("剛接合"), QStringLiteral("ピンまたは回転バネ")};
// Indexed by group number, so the order has to follow the kColGroup constants, as chkNames does.
const QStringList kGroupCaptions = {QStringLiteral("符号"),
                                    QStringLiteral("追加荷重"),
                                    QStringLiteral("自重の割増し"),
                                    QStringLiteral("主軸の傾斜"),
                                    QStringLiteral("接合部"),
                                    QStringLiteral("風圧力"),
                                    QStringLiteral("剛性等の直接入力"),
                                    QStringLiteral("基礎")};

// Wind member loads are packed two to an item (positive + 100 x negative
// case), so only user numbers 1..99 can be stored.
constexpr int kMaxWindLoadNumber = 99;

// A typed number read as a Single, as the stored scalings expect; false for
// an empty text or one that is no number.
bool Number(const QString& text, float& v) {
    double d = 0;
    const QString t = text.trimmed();
    // The range test comes before the cast, since converting a double beyond the float range is
    // undefined.
    if (t.isEmpty() || !kv::ParseDecimal(t, d) || std::fabs(d) > FLT_MAX) return false;
    v = static_cast<float>(d);
    return true;
}

// Nearest integer (halves to even) of v x factor into a SmallInt item; a
// value too large for the item is refused with the range message.
bool StoreRounded(float v, double factor, int16_t& item) {
    return dlg::FitShort(dlg::Rounded(v, factor), item);
}

// An index out of range falls back to 0 rather than to the nearest end: ClampIndex(7, 5) is 0.
int ClampIndex(int i, int count) {
    return (i >= 0 && i < count) ? i : 0;
}

QStringList ComboItems(const QComboBox* c) {
    QStringList items;
    for (int k = 0; k < c->count(); ++k) items << c->itemText(k);
    return items;
}

} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpColForm::SetGroups(int nColumns, int curKai) {
    // One column has its groups ticked and the ticks locked, so OK gives its complete row. For
    // several columns the groups start unticked and free, so only what the user ticks is given and
    // the rest comes back as -1. The footing group is the exception handled below.
    const bool single = nColumns <= 1;
    bSel.fill(single);
    SelFixed.fill(single);
    if (curKai != 0) {
        // Footings belong to the columns of the lowest floor only.
        bSel[kColGroupFoot] = false;
        SelFixed[kColGroupFoot] = true;
    }
}

// Leaves the joint group as the only one that Ok fills, with no tick the user can change.
void TInpColForm::SetJointGroupOnly() {
    bSel.fill(false);
    bSel[kColGroupPin] = true;
    SelFixed.fill(true);
}

// Loads row into Temp and unpacks it into the texts and indexes the widgets show. It does not
// touch the ticks or the enabled flags, so SetStat has to run afterwards. row is not const because
// a low weight factor is raised in it too.
void TInpColForm::SetData(ColumnRow& row) {
    Temp = row;
    // TempWind holds the four load choices in 0 to 3 and the eight nodal loads, in tenths, in 4 to
    // 11.
    TempWind.fill(0);
    for (int i = 0; i < 8; ++i)
        TempWind[static_cast<std::size_t>(4 + i)] = row[static_cast<std::size_t>(kColWind + i)];

    // Section mark, preselected by the name of the column's entry.
    MarkItems.clear();
    // One item for each ColumnName entry in the same order, because Ok stores MarkIndex directly
    // as the section number.
    for (const QString& e : ColumnName) MarkItems << kv::ListEntryName(e);
    MarkIndex = 0;
    if (row[kColSection] >= 0 && row[kColSection] < ColumnName.size()) {
        // indexOf gives the first entry of that name, or -1, which the line after turns into 0.
        const int at =
            static_cast<int>(MarkItems.indexOf(kv::ListEntryName(ColumnName[row[kColSection]]).trimmed()));
        MarkIndex = std::max(at, 0);
    }

    // Member loads by user number.
    TempName.clear();
    for (int s = 0; s < kListCount; ++s) {
        // -1 marks a free slot. Each entry pairs the user number shown in the list with the slot
        // s, which is what the row stores.
        const BeamLoad& m = MemberLoad[static_cast<std::size_t>(s)];
        if (m.UserNum != -1) TempName << kv::MakeListEntry(QString::number(m.UserNum), s);
    }
    // The list order no longer follows the slots from here on; the slot is recovered from the
    // entry itself. Entries that compare equal keep their slot order.
    std::stable_sort(TempName.begin(), TempName.end(), LoadEntryLess);
    LoadItems = QStringList{kNone};
    for (const QString& e : TempName) LoadItems << kv::ListEntryName(e);
    LoadIndex = 0;
    // The row names the load by slot. A slot that is not listed, or -1, leaves LoadIndex at 0.
    for (int k = 0; k < TempName.size(); ++k)
        if (kv::TryListEntryNumber(TempName[k]) == row[kColLoad]) {
            LoadIndex = k + 1;
            break;
        }
    // Without a load the direction is 0. With one, 1 to 3 are taken as they are and any other
    // non-zero value becomes 3.
    LoadDir = (row[kColLoad] == -1 || row[kColLoadDir] == 0)
                  ? 0
                  : (row[kColLoadDir] >= 1 && row[kColLoadDir] <= 3 ? row[kColLoadDir] : 3);

    // Wind member loads: X+ + 100 x X- in the X item, Y+ + 100 x Y- in the Y item.
    const std::array<int, 4> windNum = {row[kColWindLoadX] % 100, row[kColWindLoadX] / 100,
                                        row[kColWindLoadY] % 100, row[kColWindLoadY] / 100};
    // An item of 302 gives load 2 for the plus case and 3 for the minus case. An item of -1 splits
    // into -1 and 0, neither above 0, so both show no load. Unlike kColLoad these are user
    // numbers, not slots, so the match is on the entry's name.
    for (int i = 0; i < 4; ++i) {
        int index = 0;
        for (int k = 0; k < TempName.size(); ++k)
            if (windNum[static_cast<std::size_t>(i)] > 0 &&
                kv::ListEntryName(TempName[k]).toInt() == windNum[static_cast<std::size_t>(i)]) {
                index = k + 1;
                break;
            }
        TempWind[static_cast<std::size_t>(i)] = static_cast<int16_t>(index);
    }

    // Weight factors are hundredths, and a factor below 1.00 is set to 1.00; this also covers -1.
    // Temp was copied before this point and needs the same change.
    if (row[kColWeight] < 100) {
        row[kColWeight] = 100;
        Temp[kColWeight] = 100;
    }
    Edit1 = dlg::DecimalText(Temp[kColWeight] / 100.0, 2);
    Edit2 = dlg::DecimalText(Temp[kColAngle] / 100.0, 2);
    const std::array<int, 4> pinItems = {kColPinTopX, kColPinBottomX, kColPinTopY, kColPinBottomY};
    for (std::size_t i = 0; i < 4; ++i) Pin[i] = Temp[static_cast<std::size_t>(pinItems[i])] == 1 ? 1 : 0;
    // The spring is whole part and thousandths; none (a pure pin) is empty.
    auto spring = [](int whole, int thousandths) {
        // 12 and 345 make 12345 and show as 12.345; two items of -1 make -1001 and show as empty.
        const int sum = 1000 * whole + thousandths;
        return sum < 1 ? QString() : dlg::DecimalText(sum / 1000.0, 3);
    };
    EditBaneX = spring(Temp[kColSpringX], Temp[kColSpringFracX]);
    EditBaneY = spring(Temp[kColSpringY], Temp[kColSpringFracY]);
    for (std::size_t i = 0; i < 8; ++i) EditW[i] = dlg::DecimalText(TempWind[4 + i] / 10.0, 1);

    // -1 stands for a length that was not typed in and shows as an empty edit, whereas 0 is a
    // typed length.
    auto given = [](int16_t item) { return item == -1 ? QString() : QString::number(item); };
    ChkZodaiX = Temp[kColStiffX] != -1;
    EditZodaiX = ChkZodaiX ? dlg::DecimalText(Temp[kColStiffX] / 100.0, 2) : QString();
    ChkZodaiY = Temp[kColStiffY] != -1;
    EditZodaiY = ChkZodaiY ? dlg::DecimalText(Temp[kColStiffY] / 100.0, 2) : QString();
    // One given end is enough for the tick; the other edit may stay empty and is stored as -1
    // again.
    ChkGoikiX = Temp[kColRigidX1] != -1 || Temp[kColRigidX2] != -1;
    EditGoikiX1 = given(Temp[kColRigidX1]);
    EditGoikiX2 = given(Temp[kColRigidX2]);
    ChkGoikiY = Temp[kColRigidY1] != -1 || Temp[kColRigidY2] != -1;
    EditGoikiY1 = given(Temp[kColRigidY1]);
    EditGoikiY2 = given(Temp[kColRigidY2]);

    // The footings in use (Data[0] above 0), with their slots.
    auto listFootings = [](const auto& list, int count, QStringList& items,
                           std::array<int32_t, kColFootSlots>& index) {
        items.clear();
        index.fill(0);
        // Limits the slots to what index can hold, slot 0 being unused.
        const int last = std::min(count, kColFootSlots - 1);
        for (int s = 1; s <= last; ++s) {
            // Free slots are skipped, so combo position and slot drift apart; index records the
            // slot for each position. With slots 1 and 3 in use, positions 0 and 1 map to 1 and 3.
            if (list[static_cast<std::size_t>(s)].Data[0] <= 0) continue;
            index[static_cast<std::size_t>(items.size())] = s;
            items << list[static_cast<std::size_t>(s)].Name;
        }
    };
    listFootings(FootAList, nFootA, Foot1Items, FootIndex1);
    listFootings(FootBList, nFootB, Foot2Items, FootIndex2);
    FootKind = 0;
    Foot1Index = 0;
    Foot2Index = 0;
    // The reverse lookup: the combo position of a stored slot, or -1 when that slot is not listed.
    auto listed = [](const QStringList& items, const std::array<int32_t, kColFootSlots>& index, int slot) {
        for (int k = 0; k < items.size(); ++k)
            if (index[static_cast<std::size_t>(k)] == slot) return k;
        return -1;
    };
    // The kind is set only when the stored slot is listed. A footing whose slot is out of use
    // therefore opens as kind 0, and OK with the group ticked stores it so.
    if (Temp[kColFoundation] == 1) {
        const int k = listed(Foot1Items, FootIndex1, Temp[kColFoundEntry]);
        if (k >= 0) {
            FootKind = 1;
            Foot1Index = k;
        }
    } else if (Temp[kColFoundation] == 2) {
        const int k = listed(Foot2Items, FootIndex2, Temp[kColFoundEntry]);
        if (k >= 0) {
            FootKind = 2;
            Foot2Index = k;
        }
    }
}

void TInpColForm::EnableGroups() {
    // GroupEnabled is what ToForm reads; ticks changed in bSel reach the controls only through
    // here.
    GroupEnabled = bSel;
    // A footing kind can be chosen only while its list holds an entry in use.
    const bool foot = bSel[kColGroupFoot];
    RadFoot1Enabled = foot && !Foot1Items.isEmpty();
    CboFoot1Enabled = RadFoot1Enabled;
    RadFoot2Enabled = foot && !Foot2Items.isEmpty();
    CboFoot2Enabled = RadFoot2Enabled;
}

void TInpColForm::SetStat() {
    // Has to come first, since the footing combo flags it sets are narrowed at the end to the kind
    // that is chosen.
    EnableGroups();
    LoadDirEnabled = bSel[kColGroupLoad] && LoadIndex > 0;
    // A spring belongs to a direction, not to an end: one pinned end, top or bottom, opens the
    // edit.
    BaneXEnabled = bSel[kColGroupPin] && (Pin[0] == 1 || Pin[1] == 1);
    BaneYEnabled = bSel[kColGroupPin] && (Pin[2] == 1 || Pin[3] == 1);
    const bool direct = bSel[kColGroupDirect];
    ZodaiXEnabled = direct && ChkZodaiX;
    ZodaiYEnabled = direct && ChkZodaiY;
    GoikiXEnabled = direct && ChkGoikiX;
    GoikiYEnabled = direct && ChkGoikiY;
    CboFoot1Enabled = CboFoot1Enabled && FootKind == 1;
    CboFoot2Enabled = CboFoot2Enabled && FootKind == 2;
}

// Splits a typed stiffness into a whole part and thousandths. It works in ten-thousandths so that
// the last digit can be rounded: 12.3456 becomes 123456, then 12 and 345.6, stored as 346. The
// added 0.01 makes up for a float lying slightly below the typed decimal. For 12.9996 the second
// item becomes 1000, and SetData adds the two up to 13.
bool TInpColForm::OkSpring(const QString& text, int16_t& whole, int16_t& thousandths) {
    float v = 0;
    if (!Number(text, v) || static_cast<double>(v) < 0.001) {
        kv::ShowWarning(QStringLiteral("バネ剛性の値が誤っています"));
        return false;
    }
    if (v > 3000.0f) {
        kv::ShowWarning(QStringLiteral("バネ剛性の最大値は3000です"));
        return false;
    }
    const int n = kv::Trunc(static_cast<double>(v) * 10000.0 + 0.01);
    whole = static_cast<int16_t>(n / 10000);
    thousandths = static_cast<int16_t>(kv::Round((n % 10000) * 0.1));
    return true;
}

// Checks the wind page. The load choices are returned in numbers as user numbers while
// TempWind[0..3] keeps its list indexes. The nodal loads go straight into TempWind[4..11], even if
// a later one is refused, because a new attempt reads the texts again.
bool TInpColForm::OkWind(std::array<int16_t, 4>& numbers) {
    for (std::size_t i = 0; i < 4; ++i) {
        const int index = ClampIndex(TempWind[i], static_cast<int>(LoadItems.size()));
        const int number = index > 0 ? kv::ListEntryName(LoadItems[index]).toInt() : 0;
        if (number > kMaxWindLoadNumber) {
            kv::ShowWarning(QStringLiteral("風圧力時の追加荷重は番号が1～99の荷重から選択して下さい"));
            return false;
        }
        numbers[i] = static_cast<int16_t>(number);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        float v = 0;
        if (EditW[i].trimmed().isEmpty()) {
            TempWind[4 + i] = 0;
            continue;
        }
        if (!Number(EditW[i], v)) {
            kv::ShowWarning(QStringLiteral("風圧力の値が誤っています"));
            return false;
        }
        if (v > 3000.0f || v < -3000.0f) {
            kv::ShowWarning(QStringLiteral("風圧力の最大値は3000です"));
            return false;
        }
        // Tenths: 12.5 is stored as 125, and the limit of 3000 gives 30000, which still fits an
        // int16_t.
        TempWind[4 + i] = static_cast<int16_t>(kv::Round(static_cast<double>(v) * 10.0));
    }
    return true;
}

bool TInpColForm::OkDirect() {
    auto ratio = [](bool checked, const QString& text, int16_t& item) {
        if (!checked) return true;
        float v = 0;
        if (!Number(text, v) || static_cast<double>(v) < 0.99) {
            kv::ShowWarning(QStringLiteral("剛性増大率を 1.0 未満にすることはできません"));
            return false;
        }
        return StoreRounded(v, 100.0, item);
    };
    if (!ratio(ChkZodaiX, EditZodaiX, Temp[kColStiffX])) return false;
    if (!ratio(ChkZodaiY, EditZodaiY, Temp[kColStiffY])) return false;
    // A rigid zone length that is no number, or not above -0.1, stays
    // computed (-1).
    auto length = [](bool checked, const QString& text, int16_t& item) {
        float v = 0;
        // An unusable length passes without a message, so only a value too large for the item
        // stops OK here.
        if (!checked || !Number(text, v) || static_cast<double>(v) <= -0.1) return true;
        return StoreRounded(v, 1.0, item);
    };
    // Each end is stored on its own, so one may be given and the other left at -1; the first
    // refusal ends the chain.
    return length(ChkGoikiX, EditGoikiX1, Temp[kColRigidX1]) &&
           length(ChkGoikiX, EditGoikiX2, Temp[kColRigidX2]) &&
           length(ChkGoikiY, EditGoikiY1, Temp[kColRigidY1]) &&
           length(ChkGoikiY, EditGoikiY2, Temp[kColRigidY2]);
}

// Builds the result from the form state, one ticked group after another, and stops at the first
// refusal with Temp partly filled; the next attempt starts from -1 again. The wind results never
// enter Temp. After success TempWind[0..3] holds user numbers instead of list indexes, so the
// combos must not be filled from it until FromForm or SetData has put indexes there again.
bool TInpColForm::Ok() {
    Temp.fill(-1);
    if (bSel[kColGroupMark]) Temp[kColSection] = static_cast<int16_t>(MarkIndex);
    if (bSel[kColGroupLoad] && LoadIndex > 0 && LoadIndex <= TempName.size()) {
        Temp[kColLoad] = static_cast<int16_t>(kv::TryListEntryNumber(TempName[LoadIndex - 1]).value_or(-1));
        Temp[kColLoadDir] = static_cast<int16_t>(std::clamp(LoadDir, 0, 3));
    }
    if (bSel[kColGroupWeight]) {
        float v = 0;
        if (!Number(Edit1, v) || static_cast<double>(v) < 0.99) {
            kv::ShowWarning(QStringLiteral("割増し率の値が誤っています"));
            return false;
        }
        if (!StoreRounded(v, 100.0, Temp[kColWeight])) return false;
    }
    if (bSel[kColGroupAngle]) {
        float v = 0;
        if (!Number(Edit2, v)) {
            kv::ShowWarning(QStringLiteral("主軸の傾斜角の値が誤っています"));
            return false;
        }
        // The limit is tested after rounding to hundredths, so 45.004 becomes 4500 and passes, and
        // the accepted range fits an int16_t.
        const double a = dlg::Rounded(v, 100.0);
        if (a > 4500.0 || a < -4500.0) {
            kv::ShowWarning(QStringLiteral("主軸の傾斜角は-45～45度の範囲内で入力して下さい"));
            return false;
        }
        Temp[kColAngle] = static_cast<int16_t>(a);
    }
    if (bSel[kColGroupPin]) {
        Temp[kColPinTopX] = static_cast<int16_t>(Pin[0]);
        Temp[kColPinBottomX] = static_cast<int16_t>(Pin[1]);
        Temp[kColPinTopY] = static_cast<int16_t>(Pin[2]);
        Temp[kColPinBottomY] = static_cast<int16_t>(Pin[3]);
        // 0 rather than -1, so that a ticked group without a spring says there is none; a spring
        // typed for a direction whose ends are both rigid is dropped.
        Temp[kColSpringX] = Temp[kColSpringFracX] = Temp[kColSpringY] = Temp[kColSpringFracY] = 0;
        // An empty spring edit leaves a pure pin.
        if ((Pin[0] == 1 || Pin[1] == 1) && !EditBaneX.trimmed().isEmpty() &&
            !OkSpring(EditBaneX, Temp[kColSpringX], Temp[kColSpringFracX]))
            return false;
        if ((Pin[2] == 1 || Pin[3] == 1) && !EditBaneY.trimmed().isEmpty() &&
            !OkSpring(EditBaneY, Temp[kColSpringY], Temp[kColSpringFracY]))
            return false;
    }
    // The wind combos hold list indexes until every check has passed, so a
    // refused OK can be corrected and tried again.
    std::array<int16_t, 4> windNumbers{};
    if (bSel[kColGroupWind] && !OkWind(windNumbers)) return false;
    if (bSel[kColGroupDirect] && !OkDirect()) return false;
    if (bSel[kColGroupFoot]) {
        // 0 in both items says no footing. Kind 1 takes its slot from FootAList and kind 2 from
        // FootBList; the combo position goes through the index arrays, since free slots were left
        // out of the lists.
        Temp[kColFoundation] = 0;
        Temp[kColFoundEntry] = 0;
        if (FootKind == 1 && Foot1Index >= 0 && Foot1Index < Foot1Items.size()) {
            Temp[kColFoundation] = 1;
            Temp[kColFoundEntry] = static_cast<int16_t>(FootIndex1[static_cast<std::size_t>(Foot1Index)]);
        } else if (FootKind == 2 && Foot2Index >= 0 && Foot2Index < Foot2Items.size()) {
            Temp[kColFoundation] = 2;
            Temp[kColFoundEntry] = static_cast<int16_t>(FootIndex2[static_cast<std::size_t>(Foot2Index)]);
        }
    }
    if (bSel[kColGroupWind]) std::copy(windNumbers.begin(), windNumbers.end(), TempWind.begin());
    return true;
}

// Takes one stiffness from the product dialog for both directions and makes the column base pinned
// in both, leaving the column top as it is. Data[10] is read as tenths: 1234 becomes 123.4. The
// pins have to be set before SetStat, which enables the spring edits from them. When no product is
// chosen nothing changes.
void TInpColForm::PickSpring() {
    BaseSection product{};
    if (!PickProduct || !PickProduct(product)) return;
    Pin[1] = 1;
    Pin[3] = 1;
    EditBaneX = dlg::DecimalText(product.Data[10] / 10.0, 1);
    EditBaneY = EditBaneX;
    SetStat();
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpColDlg::TInpColDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpColDlg");
    setWindowTitle(QStringLiteral("柱の入力"));
    LabelNumMemb = new QLabel(this);
    LabelNumMemb->setObjectName("LabelNumMemb");
    const char* chkNames[kColGroups] = {"ChkMark", "ChkLoad", "ChkWeight", "ChkAngle",
                                        "ChkPin",  "ChkWind", "ChkDirect", "ChkFoot"};
    // The ticks are made before the pages because each page builder puts its own into its layout,
    // which also makes the page their parent.
    for (int i = 0; i < kColGroups; ++i) {
        auto* c = new QCheckBox(kGroupCaptions[i], this);
        c->setObjectName(QString::fromLatin1(chkNames[i]));
        ChkSel[static_cast<std::size_t>(i)] = c;
        // clicked comes only from the user and not from setChecked, so ToForm can set the ticks
        // without starting Run again. The same holds for activated on the combos and idClicked on
        // the radio groups.
        connect(c, &QCheckBox::clicked, this, [this, i](bool on) {
            Run([this, i, on] {
                // FromForm does not read the group ticks, so the new state has to be put into bSel
                // here.
                Form.bSel[static_cast<std::size_t>(i)] = on;
                Form.SetStat();
            });
        });
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    QButtonGroup* dirGroup = BuildMarkPage();
    BuildJointPage();
    BuildWindPage();
    BuildDirectPage();
    QButtonGroup* footGroup = BuildFootPage();
    PageControl1->setCurrentIndex(0);

    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn);
    OKBtn->setText(QStringLiteral("完了"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("選択された柱の数"), this));
    head->addWidget(LabelNumMemb);
    head->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(PageControl1);
    all->addLayout(buttons);

    connect(dirGroup, &QButtonGroup::idClicked, this, [this] { RunStat(); });
    connect(footGroup, &QButtonGroup::idClicked, this, [this] { RunStat(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    Form.PickProduct = [this](BaseSection& product) {
        std::unique_ptr<TBaseProductDlg> own;
        if (!BaseProductDlg) own = std::make_unique<TBaseProductDlg>(this);
        TBaseProductDlg& p = BaseProductDlg ? *BaseProductDlg : *own;
        p.nStat = 0;
        p.Modified = 0;
        p.SetStat();
        if (!p.InitData()) return false;
        p.SetData();
        p.move(pos() + QPoint(50, 50));
        if (p.exec() != 1) return false;
        // Copied out before returning, since a temporary dialog is destroyed at the end of this
        // call.
        CopyBaseSection(p.SelBaseProduct, product);
        return true;
    };
    Form.SetStat();
    ToForm();
}

void TInpColDlg::RunStat() {
    Run([this] { Form.SetStat(); });
}

// Page 1: mark, additional load, self-weight, principal axis; gives the
// load direction's radio group.
QButtonGroup* TInpColDlg::BuildMarkPage() {
    auto* page1 = new QWidget(PageControl1);
    CboMark = dlg::NewCombo(page1, "CboMark", {});
    CboLoadNum = dlg::NewCombo(page1, "CboLoadNum", {});
    connect(CboLoadNum, &QComboBox::activated, this, [this] { RunStat(); });
    QRadioButton* dirs[4] = {};
    // The position in this list is the direction code that LoadDir holds; the grid below only
    // places the four arrows around the square in the middle.
    QButtonGroup* dirGroup = dlg::NewRadios(page1, dirs, "RadLoadDir", {"→", "←", "↑", "↓"});
    RadLoadDir0 = dirs[0];
    RadLoadDir1 = dirs[1];
    RadLoadDir2 = dirs[2];
    RadLoadDir3 = dirs[3];
    Edit1 = dlg::NewEdit(page1, "Edit1", 80);
    Edit2 = dlg::NewEdit(page1, "Edit2", 80);
    auto* dirGrid = new QGridLayout;
    dirGrid->addWidget(RadLoadDir2, 0, 1);
    dirGrid->addWidget(RadLoadDir1, 1, 0);
    auto* label15 = new QLabel(QStringLiteral("■"), page1);
    label15->setObjectName("Label15");
    dirGrid->addWidget(label15, 1, 1, Qt::AlignCenter);
    dirGrid->addWidget(RadLoadDir0, 1, 2);
    dirGrid->addWidget(RadLoadDir3, 2, 1);
    auto* g1 = new QGridLayout(page1);
    g1->addWidget(ChkSel[kColGroupMark], 0, 0);
    g1->addWidget(CboMark, 0, 1);
    g1->addWidget(ChkSel[kColGroupLoad], 1, 0);
    auto* loadNumLabel = new QLabel(QStringLiteral("荷重番号"), page1);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(loadNumLabel);
    loadRow->addWidget(CboLoadNum);
    loadRow->addLayout(dirGrid);
    loadRow->addStretch();
    g1->addLayout(loadRow, 1, 1);
    g1->addWidget(ChkSel[kColGroupWeight], 2, 0);
    auto* weightRow = new QHBoxLayout;
    auto* weightLabel = new QLabel(QStringLiteral("割増し率"), page1);
    weightRow->addWidget(weightLabel);
    weightRow->addWidget(Edit1);
    weightRow->addStretch();
    g1->addLayout(weightRow, 2, 1);
    g1->addWidget(ChkSel[kColGroupAngle], 3, 0);
    auto* angleRow = new QHBoxLayout;
    auto* angleLabel = new QLabel(QStringLiteral("傾斜角 (度、平面で時計回りを正)"), page1);
    angleRow->addWidget(angleLabel);
    angleRow->addWidget(Edit2);
    angleRow->addStretch();
    g1->addLayout(angleRow, 3, 1);
    g1->setRowStretch(4, 1);
    PageControl1->addTab(page1, QStringLiteral("符号・荷重・主軸傾斜"));
    return dirGroup;
}

// Page 2: joints and springs.
void TInpColDlg::BuildJointPage() {
    auto* page2 = new QWidget(PageControl1);
    // U is the row of the column top and D that of the base in the grid below. FromForm and ToForm
    // list the combos in the order of Pin: UX, DX, UY, DY.
    CboPinUX = dlg::NewCombo(page2, "CboPinUX", kPinItems);
    CboPinDX = dlg::NewCombo(page2, "CboPinDX", kPinItems);
    CboPinUY = dlg::NewCombo(page2, "CboPinUY", kPinItems);
    CboPinDY = dlg::NewCombo(page2, "CboPinDY", kPinItems);
    for (QComboBox* c : {CboPinUX, CboPinDX, CboPinUY, CboPinDY})
        connect(c, &QComboBox::activated, this, [this] { RunStat(); });
    EditBaneX = dlg::NewEdit(page2, "EditBaneX", 80);
    EditBaneY = dlg::NewEdit(page2, "EditBaneY", 80);
    LabelBaneX = new QLabel(QStringLiteral("回転バネ剛性 x10⁶ N･m/rad"), page2);
    LabelBaneX->setObjectName("LabelBaneX");
    LabelBaneY = new QLabel(QStringLiteral("回転バネ剛性 x10⁶ N･m/rad"), page2);
    LabelBaneY->setObjectName("LabelBaneY");
    LabelBaseProduct =
        dlg::NewLink(page2, "LabelBaseProduct", "露出柱脚データベースから回転バネ剛性を選択する",
                     [this] { LabelBaseProductClick(); });
    auto* g2 = new QGridLayout(page2);
    g2->addWidget(ChkSel[kColGroupPin], 0, 0, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("X方向"), page2), 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Y方向"), page2), 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("柱頭"), page2), 2, 0);
    g2->addWidget(CboPinUX, 2, 1);
    g2->addWidget(CboPinUY, 2, 2);
    g2->addWidget(new QLabel(QStringLiteral("柱脚"), page2), 3, 0);
    g2->addWidget(CboPinDX, 3, 1);
    g2->addWidget(CboPinDY, 3, 2);
    g2->addWidget(LabelBaneX, 4, 1);
    g2->addWidget(LabelBaneY, 4, 2);
    g2->addWidget(EditBaneX, 5, 1);
    g2->addWidget(EditBaneY, 5, 2);
    g2->addWidget(LabelBaseProduct, 6, 0, 1, 3);
    g2->setRowStretch(7, 1);
    PageControl1->addTab(page2, QStringLiteral("接合部"));
}

// Page 3: wind.
void TInpColDlg::BuildWindPage() {
    auto* page3 = new QWidget(PageControl1);
    for (int i = 0; i < 4; ++i)
        CboLoadWind[static_cast<std::size_t>(i)] =
            dlg::NewCombo(page3, QStringLiteral("CboLoadWind%1").arg(i).toLatin1().constData(), {});
    for (int i = 0; i < 8; ++i) {
        QLineEdit* e = dlg::NewEdit(page3, QStringLiteral("EditW%1").arg(i).toLatin1().constData(), 80);
        e->clear();
        EditWind[static_cast<std::size_t>(i)] = e;
    }
    // Second names for the same widgets, so a change to the EditWind entries has to be repeated
    // here.
    EditW0 = EditWind[0];
    EditW1 = EditWind[1];
    EditW2 = EditWind[2];
    EditW3 = EditWind[3];
    EditW4 = EditWind[4];
    EditW5 = EditWind[5];
    EditW6 = EditWind[6];
    EditW7 = EditWind[7];
    const QStringList cases = {QStringLiteral("X+ 時"), QStringLiteral("X- 時"), QStringLiteral("Y+ 時"),
                               QStringLiteral("Y- 時")};
    auto* g3 = new QGridLayout(page3);
    g3->addWidget(ChkSel[kColGroupWind], 0, 0, 1, 4);
    auto* windHead1 = new QLabel(QStringLiteral("追加荷重"), page3);
    auto* windHead2 = new QLabel(QStringLiteral("柱頭の節点荷重 X方向 kN"), page3);
    auto* windHead3 = new QLabel(QStringLiteral("柱頭の節点荷重 Y方向 kN"), page3);
    g3->addWidget(windHead1, 1, 1);
    g3->addWidget(windHead2, 1, 2);
    g3->addWidget(windHead3, 1, 3);
    // Row i is one wind case with edit 2i for X and 2i + 1 for Y, the order of TempWind[4..11].
    // For Y+ (i = 2) these are EditWind[4] and [5], stored in TempWind[8] and [9].
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(cases[i], page3);
        LabelWind[static_cast<std::size_t>(i)] = l;
        g3->addWidget(l, 2 + i, 0);
        g3->addWidget(CboLoadWind[static_cast<std::size_t>(i)], 2 + i, 1);
        g3->addWidget(EditWind[static_cast<std::size_t>(2 * i)], 2 + i, 2);
        g3->addWidget(EditWind[static_cast<std::size_t>(2 * i + 1)], 2 + i, 3);
    }
    // Kept with the row labels so that ToForm greys the headings together with the group.
    LabelWind[4] = windHead1;
    LabelWind[5] = windHead2;
    LabelWind[6] = windHead3;
    g3->setRowStretch(6, 1);
    PageControl1->addTab(page3, QStringLiteral("風圧力"));
}

// Page 4: direct stiffness and rigid zones.
void TInpColDlg::BuildDirectPage() {
    auto* page4 = new QWidget(PageControl1);
    ChkZodaiX = dlg::NewCheck(page4, "ChkZodaiX", "X方向の剛性増大率");
    ChkZodaiY = dlg::NewCheck(page4, "ChkZodaiY", "Y方向の剛性増大率");
    ChkGoikiX = dlg::NewCheck(page4, "ChkGoikiX", "X方向の剛域長さ (柱頭、柱脚) mm");
    ChkGoikiY = dlg::NewCheck(page4, "ChkGoikiY", "Y方向の剛域長さ (柱頭、柱脚) mm");
    for (QCheckBox* c : {ChkZodaiX, ChkZodaiY, ChkGoikiX, ChkGoikiY})
        connect(c, &QCheckBox::clicked, this, [this] { RunStat(); });
    EditZodaiX = dlg::NewEdit(page4, "EditZodaiX", 80);
    EditZodaiY = dlg::NewEdit(page4, "EditZodaiY", 80);
    EditGoikiX1 = dlg::NewEdit(page4, "EditGoikiX1", 80);
    EditGoikiX2 = dlg::NewEdit(page4, "EditGoikiX2", 80);
    EditGoikiY1 = dlg::NewEdit(page4, "EditGoikiY1", 80);
    EditGoikiY2 = dlg::NewEdit(page4, "EditGoikiY2", 80);
    for (QLineEdit* e : {EditZodaiX, EditZodaiY, EditGoikiX1, EditGoikiX2, EditGoikiY1, EditGoikiY2})
        e->clear();
    auto* g4 = new QGridLayout(page4);
    g4->addWidget(ChkSel[kColGroupDirect], 0, 0, 1, 3);
    g4->addWidget(ChkZodaiX, 1, 0);
    g4->addWidget(EditZodaiX, 1, 1);
    g4->addWidget(ChkZodaiY, 2, 0);
    g4->addWidget(EditZodaiY, 2, 1);
    g4->addWidget(ChkGoikiX, 3, 0);
    g4->addWidget(EditGoikiX1, 3, 1);
    g4->addWidget(EditGoikiX2, 3, 2);
    g4->addWidget(ChkGoikiY, 4, 0);
    g4->addWidget(EditGoikiY1, 4, 1);
    g4->addWidget(EditGoikiY2, 4, 2);
    g4->setRowStretch(5, 1);
    PageControl1->addTab(page4, QStringLiteral("直接入力"));
}

// Page 5: foundation; gives the foundation kind's radio group.
QButtonGroup* TInpColDlg::BuildFootPage() {
    auto* page5 = new QWidget(PageControl1);
    QRadioButton* feet[3] = {};
    // The order gives the FootKind values 0, 1 and 2.
    QButtonGroup* footGroup = dlg::NewRadios(page5, feet, "RadFoot", {"なし", "独立基礎", "杭基礎"});
    RadFoot0 = feet[0];
    RadFoot1 = feet[1];
    RadFoot2 = feet[2];
    CboFoot1 = dlg::NewCombo(page5, "CboFoot1", {});
    CboFoot2 = dlg::NewCombo(page5, "CboFoot2", {});
    auto* g5 = new QGridLayout(page5);
    g5->addWidget(ChkSel[kColGroupFoot], 0, 0, 1, 2);
    g5->addWidget(RadFoot0, 1, 0);
    g5->addWidget(RadFoot1, 2, 0);
    g5->addWidget(CboFoot1, 2, 1);
    g5->addWidget(RadFoot2, 3, 0);
    g5->addWidget(CboFoot2, 3, 1);
    g5->setRowStretch(4, 1);
    PageControl1->addTab(page5, QStringLiteral("基礎"));
    return footGroup;
}

// Applies the ticks and locks but leaves the enabled flags as they were; the footing flags also
// need the lists that SetData fills, so SetStat comes last.
void TInpColDlg::SetGroups(int nColumns, int curKai) {
    Form.SetGroups(nColumns, curKai);
    for (std::size_t i = 0; i < ChkSel.size(); ++i) ChkSel[i]->setEnabled(!Form.SelFixed[i]);
    ToForm();
}

void TInpColDlg::SetJointGroupOnly() {
    Form.SetJointGroupOnly();
    for (std::size_t i = 0; i < ChkSel.size(); ++i) ChkSel[i]->setEnabled(!Form.SelFixed[i]);
    ToForm();
}

void TInpColDlg::SetData(ColumnRow& row) {
    Form.SetData(row);
    ToForm();
}

void TInpColDlg::SetStat() {
    Run([this] { Form.SetStat(); });
}

void TInpColDlg::OKBtnClick() {
    // On a refusal the widgets are not refilled, so what the user typed stays for correction.
    FromForm();
    if (Form.Ok()) done(1);
}

void TInpColDlg::LabelBaseProductClick() {
    Run([this] { Form.PickSpring(); });
}

// User actions other than OK and cancel go through this sequence. Reading first keeps texts typed
// since the last action, which ToForm would otherwise overwrite with the old state; writing last
// shows what the handler changed, including the enabled flags.
void TInpColDlg::Run(const std::function<void()>& handler) {
    FromForm();
    handler();
    ToForm();
}

void TInpColDlg::FromForm() {
    // An empty list gives -1 here, which Ok stores as it is, the same as not given.
    Form.MarkIndex = CboMark->currentIndex();
    Form.LoadIndex = std::max(CboLoadNum->currentIndex(), 0);
    const std::array<QRadioButton*, 4> dirs = {RadLoadDir0, RadLoadDir1, RadLoadDir2, RadLoadDir3};
    // Direction 3 is what remains when none of the first three is checked.
    Form.LoadDir = 3;
    for (int i = 0; i < 3; ++i)
        if (dirs[static_cast<std::size_t>(i)]->isChecked()) {
            Form.LoadDir = i;
            break;
        }
    // Puts list indexes into TempWind[0..3], which is what OkWind expects.
    for (std::size_t i = 0; i < 4; ++i)
        Form.TempWind[i] = static_cast<int16_t>(std::max(CboLoadWind[i]->currentIndex(), 0));
    Form.Edit1 = Edit1->text();
    Form.Edit2 = Edit2->text();
    const std::array<QComboBox*, 4> pins = {CboPinUX, CboPinDX, CboPinUY, CboPinDY};
    for (std::size_t i = 0; i < 4; ++i) Form.Pin[i] = pins[i]->currentIndex() == 1 ? 1 : 0;
    Form.EditBaneX = EditBaneX->text();
    Form.EditBaneY = EditBaneY->text();
    for (std::size_t i = 0; i < 8; ++i) Form.EditW[i] = EditWind[i]->text();
    Form.ChkZodaiX = ChkZodaiX->isChecked();
    Form.ChkZodaiY = ChkZodaiY->isChecked();
    Form.EditZodaiX = EditZodaiX->text();
    Form.EditZodaiY = EditZodaiY->text();
    Form.ChkGoikiX = ChkGoikiX->isChecked();
    Form.ChkGoikiY = ChkGoikiY->isChecked();
    Form.EditGoikiX1 = EditGoikiX1->text();
    Form.EditGoikiX2 = EditGoikiX2->text();
    Form.EditGoikiY1 = EditGoikiY1->text();
    Form.EditGoikiY2 = EditGoikiY2->text();
    Form.FootKind = RadFoot1->isChecked() ? 1 : (RadFoot2->isChecked() ? 2 : 0);
    Form.Foot1Index = CboFoot1->currentIndex();
    Form.Foot2Index = CboFoot2->currentIndex();
}

void TInpColDlg::ToForm() {
    auto fill = [](QComboBox* c, const QStringList& items, int index) {
        // clear, addItems and setCurrentIndex would otherwise report index changes.
        const QSignalBlocker block(c);
        if (ComboItems(c) != items) {
            c->clear();
            c->addItems(items);
        }
        c->setCurrentIndex(items.isEmpty() ? -1 : ClampIndex(index, static_cast<int>(items.size())));
    };
    for (std::size_t i = 0; i < ChkSel.size(); ++i) ChkSel[i]->setChecked(Form.bSel[i]);
    fill(CboMark, Form.MarkItems, Form.MarkIndex);
    fill(CboLoadNum, Form.LoadItems, Form.LoadIndex);
    const std::array<QRadioButton*, 4> dirs = {RadLoadDir0, RadLoadDir1, RadLoadDir2, RadLoadDir3};
    dirs[static_cast<std::size_t>(std::clamp(Form.LoadDir, 0, 3))]->setChecked(true);
    for (std::size_t i = 0; i < 4; ++i) fill(CboLoadWind[i], Form.LoadItems, Form.TempWind[i]);
    Edit1->setText(Form.Edit1);
    Edit2->setText(Form.Edit2);
    const std::array<QComboBox*, 4> pins = {CboPinUX, CboPinDX, CboPinUY, CboPinDY};
    for (std::size_t i = 0; i < 4; ++i) fill(pins[i], kPinItems, Form.Pin[i]);
    EditBaneX->setText(Form.EditBaneX);
    EditBaneY->setText(Form.EditBaneY);
    for (std::size_t i = 0; i < 8; ++i) EditWind[i]->setText(Form.EditW[i]);
    ChkZodaiX->setChecked(Form.ChkZodaiX);
    ChkZodaiY->setChecked(Form.ChkZodaiY);
    EditZodaiX->setText(Form.EditZodaiX);
    EditZodaiY->setText(Form.EditZodaiY);
    ChkGoikiX->setChecked(Form.ChkGoikiX);
    ChkGoikiY->setChecked(Form.ChkGoikiY);
    EditGoikiX1->setText(Form.EditGoikiX1);
    EditGoikiX2->setText(Form.EditGoikiX2);
    EditGoikiY1->setText(Form.EditGoikiY1);
    EditGoikiY2->setText(Form.EditGoikiY2);
    (Form.FootKind == 1 ? RadFoot1 : Form.FootKind == 2 ? RadFoot2 : RadFoot0)->setChecked(true);
    fill(CboFoot1, Form.Foot1Items, Form.Foot1Index);
    fill(CboFoot2, Form.Foot2Items, Form.Foot2Index);

    // Enabling: each group's controls by its tick, then what depends on the
    // current choices.
    const auto& on = Form.GroupEnabled;
    CboMark->setEnabled(on[kColGroupMark]);
    CboLoadNum->setEnabled(on[kColGroupLoad]);
    // Follows the chosen load and not just the tick, since a direction has no meaning without a
    // load.
    for (QRadioButton* r : dirs) r->setEnabled(Form.LoadDirEnabled);
    Edit1->setEnabled(on[kColGroupWeight]);
    Edit2->setEnabled(on[kColGroupAngle]);
    for (QComboBox* c : pins) c->setEnabled(on[kColGroupPin]);
    LabelBaseProduct->setEnabled(on[kColGroupPin]);
    LabelBaneX->setEnabled(Form.BaneXEnabled);
    EditBaneX->setEnabled(Form.BaneXEnabled);
    LabelBaneY->setEnabled(Form.BaneYEnabled);
    EditBaneY->setEnabled(Form.BaneYEnabled);
    for (QComboBox* c : CboLoadWind) c->setEnabled(on[kColGroupWind]);
    for (QLineEdit* e : EditWind) e->setEnabled(on[kColGroupWind]);
    for (QLabel* l : LabelWind)
        if (l) l->setEnabled(on[kColGroupWind]);
    for (QCheckBox* c : {ChkZodaiX, ChkZodaiY, ChkGoikiX, ChkGoikiY}) c->setEnabled(on[kColGroupDirect]);
    EditZodaiX->setEnabled(Form.ZodaiXEnabled);
    EditZodaiY->setEnabled(Form.ZodaiYEnabled);
    EditGoikiX1->setEnabled(Form.GoikiXEnabled);
    EditGoikiX2->setEnabled(Form.GoikiXEnabled);
    EditGoikiY1->setEnabled(Form.GoikiYEnabled);
    EditGoikiY2->setEnabled(Form.GoikiYEnabled);
    RadFoot0->setEnabled(on[kColGroupFoot]);
    RadFoot1->setEnabled(Form.RadFoot1Enabled);
    RadFoot2->setEnabled(Form.RadFoot2Enabled);
    // A footing combo needs the group tick, a list with entries and its own kind chosen.
    CboFoot1->setEnabled(Form.CboFoot1Enabled);
    CboFoot2->setEnabled(Form.CboFoot2Enabled);
}

} // namespace kv6
