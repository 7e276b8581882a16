/*
 * Edits girder sections, each a row of 45 16-bit items whose meaning depends on the kind in item
 * 0. ShowSlot unpacks a stored slot into text and choice fields, ReadFields checks the fields and
 * packs them into items, and StoreUpdate carries those items into an existing slot under the
 * ModifiedFlag counter that goes with each. The dialog keeps the widgets in step with Form through
 * FromForm and ToForm. The items are written straight into BeamList, while names are edited in
 * TempName and reach BeamName only through StoreNames.
 */
#include "dialogs/DefBeam.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBeamMu.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

namespace {
// These numbers are stored in item 0, and Mat uses the same ones, so changing them would misread
// existing entries.
constexpr int kKindRC = 0;
constexpr int kKindS = 1;
constexpr int kKindSRC = 2;
} // namespace

// An entry stores the position in this list, not the name, so the order must not change. Both
// lists have 11 names, which keeps a stored index valid when the bar type is switched: 6 is D29 or
// R28.
QStringList MainBarNames(bool round) {
    if (round) return {"R9", "R13", "R16", "R19", "R22", "R25", "R28", "R32", "R35", "R38", "R41"};
    return {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41"};
}

// The high-strength names follow at 11 to 14, so the positions 0 to 10 agree with MainBarNames.
QStringList ShearBarNames(bool round) {
    QStringList names = MainBarNames(round);
    for (int i = 1; i <= 4; ++i) names << QStringLiteral("高強度%1").arg(i);
    return names;
}

// ---------------------------------------------------------------------------
// Form state and entry codec
// ---------------------------------------------------------------------------

TDefBeamForm::TDefBeamForm() {
    // Fields 0 to 11 are six pairs of first and second layer bars, top then bottom, for end 1,
    // centre and end 2. The values 2 and 0 are also the least counts ReadFields accepts.
    for (int i = 0; i < 12; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("0");
    }
    // Fields 12 to 17 are three pairs of stirrup legs and spacing. ReadFields falls back on the
    // same 200 when a spacing is below 1.
    for (int i = 12; i < 18; i += 2) {
        EditRC[i] = QStringLiteral("2");
        EditRC[i + 1] = QStringLiteral("200");
    }
    EditKaburi = QStringLiteral("0");
    EditS[0] = EditS[1] = QStringLiteral("0");
}

void TDefBeamForm::InitFromModel(int kai) {
    Target = 0;
    OpenList(kai, BeamName);
}

// Covers the names alone, since the items already stand in BeamList by then.
void TDefBeamForm::StoreNames() const {
    if (ModifiedFlag1 + ModifiedFlag2 + ModifiedFlag3 + ModifiedFlag4 + ModifiedFlag5 + ModifiedFlag6 > 0)
        BeamName = TempName;
}

// The beam list's slots, count and a new entry's start values (items 0..6 -1,
// the rest 0).  Same steps as walltype/dialogs/DefBeam.cpp over this edition's
// BeamList; kept apart because the item names differ (kBeamItems here,
// kBeamListItems there, both 45).
std::span<int16_t> TDefBeamForm::SlotItems(int slot) {
    // A view of the stored entry, not a copy: whatever is written through it changes BeamList at
    // once.
    return BeamList[static_cast<std::size_t>(slot)];
}

int16_t& TDefBeamForm::Count() {
    return nBeamList;
}

void TDefBeamForm::StartItems(std::span<int16_t> items) const {
    // An item 0 of -1 names no kind; ShowSlot shows such an entry as RC.
    for (int i = 0; i < kBeamItems; ++i) items[i] = i <= 6 ? -1 : 0;
}

void TDefBeamForm::ClearFields() {
    if (Mat == kKindRC) {
        CboData0.clear();
        CboData1.clear();
    } else {
        EditData.clear();
    }
}

// Works out the enabling flags from Mat and the check fields without touching a widget; ToForm
// applies them.
void TDefBeamForm::KindStat() {
    MuEnabled = ChkMu;
    RCEnabled = Mat != kKindS;
    SteelEnabled = Mat != kKindRC;
    BracingEnabled = Mat == kKindS;
    // Choice 1 of CboSameBar means both ends alike, so end 2 takes no input of its own. For an S
    // girder the flag stays true, but RCEnabled already switches these fields off.
    End2Enabled = !(Mat != kKindS && CboSameBar == 1);
    CentreEnabled = !(Mat != kKindRC && ChkSameSize);
    // The shape list is read once per opening.
    UseShapeList(strProgDir + QStringLiteral("ShapeH.lst"), false);
}

// The reverse of ReadFields. Items 7 to 19 and 23 on mean different things for S than for RC and
// SRC, so the kind has to be settled before they are read.
void TDefBeamForm::ShowSlot(int slot) {
    std::span<int16_t> b = SlotItems(slot);
    const int kind = b[0];
    // Steel sizes are stored in tenths of a millimetre, concrete sizes in whole ones.
    const double f = kind == kKindS ? 10 : 1;
    const QString size = SlotSizeText(b.subspan(2, 5), f);
    Mat = kind == kKindS ? kKindS : (kind == kKindSRC ? kKindSRC : kKindRC);
    if (Mat == kKindS)
        CboData0 = size;
    else
        EditData = size;
    for (QString& e : EditS) e.clear();
    if (Mat == kKindS) {
        // Item 18 is the same-size flag of an S girder, but the bar arrangement of the other two
        // kinds.
        ChkSameSize = b[18] == 1;
        CboData1 = ChkSameSize ? QString() : SlotSizeText(b.subspan(9, 5), 10);
        // An S entry has no bar items. The defaults go into the fields instead, so that a change
        // of kind to RC or SRC starts from usable numbers and not from those of the entry shown
        // before.
        EditKaburi = QStringLiteral("0");
        const TDefBeamForm defaults;
        EditRC = defaults.EditRC;
        EditS[0] = kv::FloatToStr(b[14] * 10.0);
        EditS[1] = kv::FloatToStr(b[15] * 10.0);
        // Item 19 counts the spacings from item 25 on. The clamp keeps a wrong count inside the
        // ten fields EditS 2 to 11.
        if (MatOpt[kMatBracingBySubBeam] == 0)
            for (int i = 0; i < std::clamp<int>(b[19], 0, 10); ++i) EditS[2 + i] = QString::number(b[25 + i]);
        CboBolt = b[16];
        // The span is the stored slot itself, so a negative grade is set to 0 in BeamList, not
        // just on screen, and no counter rises for it.
        if (b[23] < 0) b[23] = 0;
        if (b[24] < 0) b[24] = 0;
        CboSteelMat0 = b[23];
        CboSteelMat1 = b[24];
    } else {
        CboSameBar = b[18];
        CboBar1 = b[7];
        CboBar2 = b[8];
        for (int i = 0; i < 6; ++i) {
            const int v = b[9 + i];
            // Both layers share one item: 402 is 4 bars in the first layer and 2 in the second.
            // Values up to 99 have no first layer and show as 0 and 0, which also covers negative
            // ones.
            EditRC[2 * i] = QString::number(v <= 99 ? 0 : v / 100);
            EditRC[2 * i + 1] = QString::number(v <= 99 ? 0 : v % 100);
        }
        for (int i = 0; i < 3; ++i) {
            // Legs and spacing share one item as well: 2200 is 2 legs at 200.
            const int v = b[15 + i];
            EditRC[12 + 2 * i] = QString::number(v / 1000);
            EditRC[13 + 2 * i] = QString::number(v % 1000);
        }
        for (QString& e : EditS) e = QStringLiteral("0");
        if (b[18] == 1) {
            for (int i = 8; i <= 11; ++i) EditRC[i].clear();
            EditRC[17].clear();
        }
        EditKaburi = QString::number(b[19]);
        // An SRC girder uses items 2 to 19 for its concrete and bars, so its steel sits in a block
        // of its own: end size from 23, centre size from 28, joints at 33 and 34.
        if (Mat == kKindSRC) {
            CboData0 = SlotSizeText(b.subspan(23, 5), 10);
            ChkSameSize = b[37] == 1;
            CboData1 = ChkSameSize ? QString() : SlotSizeText(b.subspan(28, 5), 10);
            EditS[0] = kv::FloatToStr(b[33] * 10.0);
            EditS[1] = kv::FloatToStr(b[34] * 10.0);
            CboBolt = b[35];
            if (b[38] < 0) b[38] = 0;
            if (b[39] < 0) b[39] = 0;
            CboSteelMat0 = b[38];
            CboSteelMat1 = b[39];
        }
    }
    ChkNoPrint = b[22] == 1;
    ChkMu = b[40] == 1;
    // Choice 0 is the automatic rank, which a negative item falls back to.
    CboRank = b[42] > 0 ? b[42] : 0;
    MuIndex = std::max<int>(b[41], 0);
}

// Stops at the first field that fails. Items handled before it have been written by then, so after
// a false return the span is half filled and must not be stored.
bool TDefBeamForm::ReadFields(std::span<int16_t> items) {
    const int kind = Mat;
    // 1. Sizes.
    if (kind == kKindRC || kind == kKindSRC) {
        if (!ReadSizeItems(EditData, 1, 1, 1, items, 2, 2)) return false;
    }
    if (kind == kKindS && !ReadSizeItems(CboData0, 3, 4, 10, items, 2, 5)) return false;
    // The size of the steel goes to item 23 here, because items 2 and 3 already hold the concrete
    // around it.
    if (kind == kKindSRC && !ReadSizeItems(CboData0, 3, 4, 10, items, 23, 5)) return false;
    items[0] = static_cast<int16_t>(kind);
    items[1] = 0;
    // 2. Bars, stirrups and cover of RC and SRC.
    if (kind != kKindS) {
        items[18] = static_cast<int16_t>(CboSameBar);
        for (int i = 0; i < 6; ++i) {
            // Counts below the least are raised without a message: 1 bar in the first layer is
            // stored as 2.
            const int first = std::max(TextToCount(EditRC[2 * i]), 2);
            const int second = std::max(TextToCount(EditRC[2 * i + 1]), 0);
            // The second layer shares the item with the first (x 100).
            if (second > 99) {
                kv::ShowWarning(dlg::RangeMessage());
                return false;
            }
            // The product is formed as a double, so that a huge count reaches the range check
            // without overflowing an int. 4 and 2 give 402; 400 and 0 give 40000, more than 16
            // bits hold.
            if (!dlg::FitShort(first * 100.0 + second, items[9 + i])) return false;
        }
        for (int i = 0; i < 3; ++i) {
            const int legs = std::max(TextToCount(EditRC[12 + 2 * i]), 2);
            int spacing = TextToCount(EditRC[13 + 2 * i]);
            if (spacing < 1) spacing = 200;
            // The limit also keeps the spacing below 1000, where it would run into the legs: 2
            // legs at 200 are 2200, and ShowSlot splits that by 1000.
            if (spacing > 300) {
                kv::ShowWarning(QStringLiteral("スタラップ間隔が法令の値(300)を超えています"));
                return false;
            }
            if (!dlg::FitShort(legs * 1000.0 + spacing, items[15 + i])) return false;
        }
        items[7] = static_cast<int16_t>(CboBar1);
        items[8] = static_cast<int16_t>(CboBar2);
        const int cover = TextToCount(EditKaburi);
        // A cover of 0 passes, 1 to 29 are refused, and 30 or more is kept as typed.
        if (!dlg::FitShort(cover, items[19])) return false;
        if (cover >= 1 && cover <= 29) {
            kv::ShowWarning(
                QStringLiteral("鉄筋のかぶり厚を法令に定める値(30)より小さくすることはできません"));
            return false;
        }
    }
    // Joint lengths in 10 mm.
    auto joints = [&](int first) {
        // Fills two neighbouring items from EditS 0 and 1, the left joint first: from item 14 for
        // S, from 33 for SRC. ShowSlot multiplies them by 10 again.
        for (int k = 0; k < 2; ++k) {
            float v = 0;
            if (!dlg::ReadReal(EditS[k], true, v) ||
                !dlg::FitShort(dlg::Truncated(v, 0.1, 0.1), items[first + k]))
                return false;
        }
        return true;
    };
    // 3. Steel girders.
    if (kind == kKindS) {
        items[18] = ChkSameSize ? 1 : 0;
        // With the centre the same as the ends its text is not read, so the size from item 9 on
        // only counts while item 18 is 0.
        if (!ChkSameSize && !ReadSizeItems(CboData1, 3, 4, 10, items, 9, 5)) return false;
        if (!joints(14)) return false;
        if (MatOpt[kMatBracingBySubBeam] == 0) {
            // The first field that cannot be read or comes to 0 ends the list, and later ones are
            // ignored: 1500, 1500, 0, 900 stores two spacings and a count of 2.
            int n = 0;
            for (int i = 0; i < 10; ++i) {
                float v = 0;
                if (!kv::TextToReal(EditS[2 + i], true, v)) break;
                int16_t x = 0;
                if (!dlg::FitShort(dlg::Truncated(v, 1, 0.1), x)) return false;
                if (x == 0) break;
                items[25 + i] = x;
                ++n;
            }
            items[19] = static_cast<int16_t>(n);
        }
        items[16] = static_cast<int16_t>(CboBolt);
        items[23] = static_cast<int16_t>(CboSteelMat0);
        items[24] = static_cast<int16_t>(CboSteelMat1);
    }
    // 4. Steel of SRC girders.
    if (kind == kKindSRC) {
        // Item 37 takes the same-size flag, as item 18 holds the bar arrangement for this kind.
        items[37] = ChkSameSize ? 1 : 0;
        if (!ChkSameSize && !ReadSizeItems(CboData1, 3, 4, 10, items, 28, 5)) return false;
        if (!joints(33)) return false;
        // Compares in tenths of a millimetre: the concrete depth must exceed the steel height by
        // 100 mm, 50 above and 50 below. For steel 600 high, a depth of 700 gives 7000 against
        // 7000 and passes; 690 gives 6900 and is refused.
        if (items[3] * 10 < items[23] + 1000) {
            kv::ShowInformation(QStringLiteral("法令に定める鉄骨の最低かぶり厚(50)を確保できません"));
            return false;
        }
        items[35] = static_cast<int16_t>(CboBolt);
        items[38] = static_cast<int16_t>(CboSteelMat0);
        items[39] = static_cast<int16_t>(CboSteelMat1);
    }
    // 5. Printing and ultimate-strength options.
    items[22] = ChkNoPrint ? 1 : 0;
    items[40] = ChkMu ? 1 : 0;
    // The record number is stored only with the check set. MuIndex keeps it in the form, so
    // clearing and setting the check again before the entry is shown anew does not lose it.
    items[41] = ChkMu ? static_cast<int16_t>(MuIndex) : 0;
    items[42] = static_cast<int16_t>(CboRank);
    return true;
}

// Copies only the items that the kind uses and sorts them by counter: 1 for kind, sizes and steel,
// 4 for bars and bracing, 5 for printing, 6 for the strength options.
void TDefBeamForm::StoreUpdate(std::span<int16_t> slot, std::span<const int16_t> items) {
    const int kind = items[0];
    // Item 19 is the bracing count of an S girder but the concrete cover of
    // an RC or SRC one.
    const bool wasS = slot[0] == kKindS;
    slot[1] = items[1];
    // The first pass overwrites the old kind in slot[0], so wasS has to be taken before the loop.
    for (int i = 0; i <= 19; ++i) {
        // With the bracing taken from the sub-beams the spacings were not
        // read: the stored count stays with them, when it is one.
        if (i == 19 && kind == kKindS && MatOpt[kMatBracingBySubBeam] != 0) {
            // An entry that was RC with a cover of 40 would otherwise turn into an S girder with
            // 40 bracing points.
            if (!wasS) kv::SetShort(ModifiedFlag4, slot[19], int16_t(0));
            continue;
        }
        // For an S girder, items 7 to 18 are centre size, joints and bolt and count with the
        // frame; for RC and SRC the same places hold bars and stirrups.
        const bool frame = i <= 6 || (kind == kKindS && i <= 18);
        kv::SetShort(frame ? ModifiedFlag1 : ModifiedFlag4, slot[i], items[i]);
    }
    kv::SetShort(ModifiedFlag5, slot[22], items[22]);
    if (kind == kKindS) {
        kv::SetShort(ModifiedFlag1, slot[23], items[23]);
        kv::SetShort(ModifiedFlag1, slot[24], items[24]);
        // With a count of 0 the old spacings stay in the slot, but ShowSlot reads no more of them
        // than item 19 says.
        if (items[19] > 0)
            for (int i = 25; i <= 34; ++i) kv::SetShort(ModifiedFlag4, slot[i], items[i]);
    } else if (kind == kKindSRC) {
        for (int i = 23; i <= 39; ++i) kv::SetShort(ModifiedFlag1, slot[i], items[i]);
    }
    for (int i = 40; i <= 42; ++i) kv::SetShort(ModifiedFlag6, slot[i], items[i]);
}

// Walks the grid of the floor and looks up the girders that start at each node, so a row of
// BeamInfo that no node refers to does not hold the section.
TInUse TDefBeamForm::InUse() {
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    auto uses = [this](int row) {
        // A node without a girder may carry a negative row, which must not reach the array.
        return row >= 0 && row < static_cast<int>(BeamInfo.size()) &&
               BeamInfo[row][kBeamSection] == NameIndex;
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            // The last node of a direction starts no girder in it: with nx = 3, X girders start at
            // x = 0 to 2 only.
            if ((x < nx && uses(p[kNodeBeamX])) || (y < ny && uses(p[kNodeBeamY]))) return PlacedRefusal();
        }
    return TInUse::Free;
}

bool TDefBeamForm::Renumber() {
    // Girders refer to a section by its place in the name list, as the comparison in InUse shows,
    // so their rows have to follow when the places shift.
    LowerRowNames(BeamInfo, nBeamInfo, kBeamSection);
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefBeamDlg::TDefBeamDlg(QWidget* parent)
    : TSectionEditorDlg(parent, true, QStringLiteral("リストの一覧表示")) {
    setObjectName("DefBeamDlg");
    setWindowTitle(QStringLiteral("大梁断面リスト"));
    // The position in this list is what the grade items store; 0 is the default grade.
    const QStringList grades = {QStringLiteral("初期値"), "SS400", "SN400", "SM490", "SN490", "SM520"};
    EditName = dlg::NewEdit(this, "EditName", 120);
    // One choice among the three, although RC stands apart from S and SRC.
    QRadioButton* mats[3] = {};
    dlg::NewRadios(this, mats, "RadMat", {"RC 造", "S 造", "SRC 造"});
    RadMat0 = mats[0];
    RadMat1 = mats[1];
    RadMat2 = mats[2];
    RadMat0->setChecked(true);
    EditData = dlg::NewEdit(this, "EditData", 140);
    CboData0 = dlg::NewCombo(this, "CboData0", {});
    CboData0->setEditable(true);
    CboData1 = dlg::NewCombo(this, "CboData1", {});
    CboData1->setEditable(true);
    CboData0->setMinimumWidth(180);
    CboData1->setMinimumWidth(180);
    ChkSameSize = dlg::NewCheck(this, "ChkSameSize", "中央断面は端部に同じ");
    // The names follow the material options as they stand when the dialog is built; the stored
    // index is the same for both bar types.
    CboBar1 = dlg::NewCombo(this, "CboBar1", MainBarNames(MatOpt[kMatRoundBeamBars] != 0));
    CboBar2 = dlg::NewCombo(this, "CboBar2", ShearBarNames(MatOpt[kMatRoundStirrups] != 0));
    // KindStat and ShowSlot test for position 1, the choice with both ends alike, so the order is
    // fixed.
    CboSameBar = dlg::NewCombo(this, "CboSameBar",
                               {QStringLiteral("左端 - 中央 - 右端"), QStringLiteral("両端 - 中央"),
                                QStringLiteral("外端 - 中央 - 内端"), QStringLiteral("基端 - 中央 - 先端")});
    for (int i = 0; i < 18; ++i)
        EditRC[i] = dlg::NewEdit(this, QStringLiteral("EditRC%1").arg(i).toLatin1().constData(), 50);
    EditKaburi = dlg::NewEdit(this, "EditKaburi", 70);
    for (int i = 0; i < 12; ++i)
        EditS[i] = dlg::NewEdit(this, QStringLiteral("EditS%1").arg(i).toLatin1().constData(), 70);
    CboBolt = dlg::NewCombo(this, "CboBolt", {"M12", "M16", "M20", "M22", "M24"});
    CboSteelMat0 = dlg::NewCombo(this, "CboSteelMat0", grades);
    CboSteelMat1 = dlg::NewCombo(this, "CboSteelMat1", grades);
    ChkNoPrint = dlg::NewCheck(this, "ChkNoPrint", "部材リストの印刷を省略する");
    ChkBeta = dlg::NewCheck(this, "ChkBeta", "べた基礎反力を受ける");
    ChkBeta->hide();
    ChkMu = dlg::NewCheck(this, "ChkMu", "終局強度を直接入力する");
    LabelMu = new QLabel(QStringLiteral("終局強度の入力"), this);
    LabelMu->setObjectName("LabelMu");
    CboRank = dlg::NewCombo(this, "CboRank", {QStringLiteral("自動設定"), "FA", "FB", "FC", "FD"});

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return new QFormLayout(w);
    };
    auto pair = [this](QWidget* a, QWidget* b, const char* between = "") {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(new QLabel(QString::fromUtf8(between), w));
        h->addWidget(b);
        h->addStretch();
        return w;
    };
    QFormLayout* p1 = page("TabSheet1", "符号・断面");
    p1->addRow(QStringLiteral("符号"), EditName);
    // The layouts make the two helper widgets the parents of the buttons, so the three are no
    // longer siblings and Qt's automatic exclusion among siblings cannot join them.
    p1->addRow(pair(RadMat0, pair(RadMat1, RadMat2)));
    p1->addRow(QStringLiteral("幅 * せい"), EditData);
    p1->addRow(QStringLiteral("端部 ( H * B * tw * tf * r )"), CboData0);
    p1->addRow(QStringLiteral("中央部"), CboData1);
    p1->addRow(ChkSameSize);
    p1->addRow(QStringLiteral("継手位置 左端 - 右端 mm"), pair(EditS[0], EditS[1], "-"));
    p1->addRow(QStringLiteral("フランジ継手のボルト径"), CboBolt);
    p1->addRow(QStringLiteral("鋼材 端部"), CboSteelMat0);
    p1->addRow(QStringLiteral("鋼材 中央部"), CboSteelMat1);
    auto* p2w = new QWidget(PageControl1);
    p2w->setObjectName("TabSheet2");
    PageControl1->addTab(p2w, QStringLiteral("配筋"));
    auto* p2 = new QGridLayout(p2w);
    p2->addWidget(new QLabel(QStringLiteral("主筋"), p2w), 0, 0);
    p2->addWidget(CboBar1, 0, 1, 1, 2);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ"), p2w), 0, 3);
    p2->addWidget(CboBar2, 0, 4, 1, 2);
    p2->addWidget(CboSameBar, 1, 1, 1, 3);
    const char* heads[3] = {"端部 1", "中央", "端部 2"};
    // Each position owns four bar fields and two stirrup fields. End 2, with c = 2, has 8 to 11
    // and 16 to 17, the set that ToForm disables as one.
    for (int c = 0; c < 3; ++c) {
        p2->addWidget(new QLabel(QString::fromUtf8(heads[c]), p2w), 2, 1 + 2 * c, 1, 2);
        p2->addWidget(EditRC[4 * c], 3, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 1], 3, 2 + 2 * c);
        p2->addWidget(EditRC[4 * c + 2], 4, 1 + 2 * c);
        p2->addWidget(EditRC[4 * c + 3], 4, 2 + 2 * c);
        p2->addWidget(EditRC[12 + 2 * c], 5, 1 + 2 * c);
        p2->addWidget(EditRC[13 + 2 * c], 5, 2 + 2 * c);
    }
    p2->addWidget(new QLabel(QStringLiteral("上端筋 1段 / 2段"), p2w), 3, 0);
    p2->addWidget(new QLabel(QStringLiteral("下端筋 1段 / 2段"), p2w), 4, 0);
    p2->addWidget(new QLabel(QStringLiteral("スタラップ 本数 - 間隔"), p2w), 5, 0);
    p2->addWidget(new QLabel(QStringLiteral("かぶり厚 mm"), p2w), 6, 0);
    p2->addWidget(EditKaburi, 6, 1);
    QFormLayout* p3 = page("TabSheet3", "横補剛");
    for (int i = 0; i < 10; ++i) p3->addRow(QString::number(i + 1), EditS[2 + i]);
    QFormLayout* p4 = page("TabSheet4", "その他");
    p4->addRow(ChkNoPrint);
    p4->addRow(ChkBeta);
    p4->addRow(pair(ChkMu, LabelMu));
    p4->addRow(QStringLiteral("部材種別"), CboRank);

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addWidget(PageControl1);
    all->addLayout(SharedBottom());

    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    // These signals come from the user's actions only. Setting the widgets in ToForm does not
    // raise them, so a refresh cannot start another one; the changed and toggled signals would.
    for (QRadioButton* r : {RadMat0, RadMat1, RadMat2}) connect(r, &QRadioButton::clicked, this, stat);
    connect(EditName, &QLineEdit::textEdited, this, stat);
    connect(CboSameBar, &QComboBox::activated, this, stat);
    connect(ChkSameSize, &QCheckBox::clicked, this, stat);
    connect(ChkMu, &QCheckBox::clicked, this, stat);
    dlg::MakeLink(LabelMu, [this] { LabelMuClick(); });
    // The starting values of a new entry are shown before the first
    // handler reads the widgets back.
    ToForm();
}

void TDefBeamDlg::LabelMuClick() {
    if (!LabelMu->isEnabled()) return;
    // Takes over what has been typed so far. MuIndex has no widget of its own and passes to the
    // other dialog and back through nRec.
    FromForm();
    TInpBeamMuDlg mu(this);
    mu.Form.nRec = Form.MuIndex;
    mu.SetData();
    mu.move(pos() + QPoint(50, 50));
    // A result of 1 means accepted; after a cancel the old record number stays. Accepting raises
    // the counter even when the same record comes back, so StoreNames then copies the names too.
    if (mu.exec() == 1) {
        Form.MuIndex = mu.Form.nRec;
        ++Form.ModifiedFlag6;
    }
}

void TDefBeamDlg::FromForm() {
    Form.EditName = EditName->text();
    Form.Mat = RadMat1->isChecked() ? 1 : (RadMat2->isChecked() ? 2 : 0);
    Form.EditData = EditData->text();
    Form.CboData0 = CboData0->currentText();
    Form.CboData1 = CboData1->currentText();
    Form.ChkSameSize = ChkSameSize->isChecked();
    // A combo box without a selection reports -1, which becomes choice 0 here so that no negative
    // index gets into an item.
    Form.CboBar1 = std::max(CboBar1->currentIndex(), 0);
    Form.CboBar2 = std::max(CboBar2->currentIndex(), 0);
    Form.CboSameBar = std::max(CboSameBar->currentIndex(), 0);
    for (int i = 0; i < 18; ++i) Form.EditRC[i] = EditRC[i]->text();
    Form.EditKaburi = EditKaburi->text();
    for (int i = 0; i < 12; ++i) Form.EditS[i] = EditS[i]->text();
    Form.CboBolt = std::max(CboBolt->currentIndex(), 0);
    Form.CboSteelMat0 = std::max(CboSteelMat0->currentIndex(), 0);
    Form.CboSteelMat1 = std::max(CboSteelMat1->currentIndex(), 0);
    Form.ChkNoPrint = ChkNoPrint->isChecked();
    Form.ChkMu = ChkMu->isChecked();
    Form.CboRank = std::max(CboRank->currentIndex(), 0);
}

// Writes the fields and then the enabling flags, which KindStat must have brought up to date from
// the same fields.
void TDefBeamDlg::ToForm() {
    EditName->setText(Form.EditName);
    (Form.Mat == 1 ? RadMat1 : (Form.Mat == 2 ? RadMat2 : RadMat0))->setChecked(true);
    EditData->setText(Form.EditData);
    // The choices are refilled before the texts are set, because refilling a combo box can change
    // its current text.
    dlg::SetChoices(CboData0, Form.ShapeItems);
    dlg::SetChoices(CboData1, Form.ShapeItems);
    CboData0->setCurrentText(Form.CboData0);
    CboData1->setCurrentText(Form.CboData1);
    ChkSameSize->setChecked(Form.ChkSameSize);
    dlg::SetIndex(CboBar1, Form.CboBar1);
    dlg::SetIndex(CboBar2, Form.CboBar2);
    dlg::SetIndex(CboSameBar, Form.CboSameBar);
    for (int i = 0; i < 18; ++i) EditRC[i]->setText(Form.EditRC[i]);
    EditKaburi->setText(Form.EditKaburi);
    for (int i = 0; i < 12; ++i) EditS[i]->setText(Form.EditS[i]);
    dlg::SetIndex(CboBolt, Form.CboBolt);
    dlg::SetIndex(CboSteelMat0, Form.CboSteelMat0);
    dlg::SetIndex(CboSteelMat1, Form.CboSteelMat1);
    ChkNoPrint->setChecked(Form.ChkNoPrint);
    ChkMu->setChecked(Form.ChkMu);
    dlg::SetIndex(CboRank, Form.CboRank);
    // Kind-dependent enabling.
    for (QWidget* w :
         {static_cast<QWidget*>(EditData), static_cast<QWidget*>(CboSameBar), static_cast<QWidget*>(CboBar1),
          static_cast<QWidget*>(CboBar2), static_cast<QWidget*>(EditKaburi)})
        w->setEnabled(Form.RCEnabled);
    for (int i = 0; i < 18; ++i) {
        // The end 2 fields need both flags: concrete at all, and ends that differ.
        const bool end2 = (i >= 8 && i <= 11) || i == 16 || i == 17;
        EditRC[i]->setEnabled(Form.RCEnabled && (!end2 || Form.End2Enabled));
    }
    for (QWidget* w : {static_cast<QWidget*>(CboData0), static_cast<QWidget*>(CboBolt),
                       static_cast<QWidget*>(CboSteelMat0), static_cast<QWidget*>(CboSteelMat1),
                       static_cast<QWidget*>(ChkSameSize), static_cast<QWidget*>(EditS[0]),
                       static_cast<QWidget*>(EditS[1])})
        w->setEnabled(Form.SteelEnabled);
    // The centre size needs steel and a centre that differs from the ends, so it stands apart from
    // the other steel fields.
    CboData1->setEnabled(Form.SteelEnabled && Form.CentreEnabled);
    for (int i = 2; i < 12; ++i) EditS[i]->setEnabled(Form.BracingEnabled);
    LabelMu->setEnabled(Form.MuEnabled);
}

} // namespace kv6
