/*
 * Edits the building-wide settings: floor kinds, calculation routes, seismic, snow and wind loads,
 * stiffness, stress options and report information. SetData takes the model's scaled integers into
 * the form as texts and choice indices, and ToForm shows them. On OK, FromForm and GetProfile read
 * the controls back, and the form's Ok checks everything into a scratch set before it stores
 * anything, counting each change. The count decides whether the dialog closes as accepted or, with
 * nothing changed, as cancelled. The Build functions create the pages, which the tree selects by
 * name.
 */
#include "dialogs/GlobalData.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/TwinTower.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace kv6 {

// The position of a text is the code stored in KaiKind. SetData looks the text up by code and
// StoreStoreys finds the code by text, so the order must not change.
QStringList FloorKindTexts() {
    return {QStringLiteral("地下階"), QStringLiteral("一般階"), QStringLiteral("塔屋階")};
}
// As with the floor kinds, the position is the stored code: S is 0, RC 1 and SRC 2.
QStringList FloorMatTexts() {
    return {QStringLiteral("S 造"), QStringLiteral("RC 造"), QStringLiteral("SRC 造")};
}

namespace {
QString Scaled(int v, double f) {
    // Dividing by a double keeps the fraction: 850 with 1000 gives "0.85".
    return kv::FloatToStr(v / f);
}
int Clamp(int v, int top) {
    // The upper limit is included. ToForm uses many of these results as indices into its radio
    // button arrays, so a stored value outside the choices must be brought into range here.
    return v < 0 ? 0 : (v > top ? top : v);
}
} // namespace

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TGlobalDataForm::SetData() {
    // The scale factors used here are the reverse of those in the Ok checks; a factor changed in
    // one place must be changed in the other.
    const auto& g = GlobalOpt;
    Edit0 = QString::number(g[kOptGroundLevel]);
    Edit1 = QString::number(g[kOptParapet]);
    Method = Clamp(g[kOptSeismicForce], 3);
    Koyu = Clamp(g[kOptPeriod], 2);
    // Periods and coefficients are stored in thousandths: 1000 shows as "1".
    Edit4 = Scaled(g[kOptPeriodX], 1000);
    Edit5 = Scaled(g[kOptPeriodY], 1000);
    Jiban = Clamp(g[kOptGroundType], 2);
    Edit7 = Scaled(g[kOptZoneFactor], 1000);
    Edit8 = Scaled(g[kOptC0X], 1000);
    Edit10 = Scaled(g[kOptC0Y], 1000);
    // An option counts as on only when it is exactly 1; any other stored value shows as off.
    Rt = g[kOptRtOne] == 1;
    Goiki = Clamp(g[kOptRigidZone], 1);
    GoseiRC = Clamp(g[kOptSlabEffectRC], 2);
    GoseiS = Clamp(g[kOptSlabEffectS], 1);
    GoseiWall = Clamp(g[kOptWallStiffening], 3);
    Edit15 = QString::number(g[kOptSeismicAngle]);
    RouteX = Clamp(g[kOptRouteX], 6);
    RouteY = Clamp(g[kOptRouteY], 6);
    Wall = Clamp(g[kOptWallModel], 1);
    Brace = g[kOptNoBraceCheck] == 1;
    Jushin1 = g[kOptWallGravity] == 1;
    Wall2 = g[kOptSteelPlateWall] == 1;
    Wind = g[kOptWindCase] == 1;
    Wind3 = Clamp(g[kOptWallWind], 1);
    Base = g[kOptSteelBaseRigid] == 1;
    Soukan = Clamp(g[kOptDriftMethod], 2);
    ELoad = g[kOptNodeSeismic] == 1;
    Twin = g[kOptTwinTower] == 1;
    Gosho = MatOpt[kMatLongFloorFree] == 1;
    ColArea = MatOpt[kMatLongNoAxial] == 1;
    GoseiZWall = Clamp(MatOpt[kMatZWallDirect], 1);
    Cmq = MatOpt[kMatNoBaseLoadTerms] == 1;
    // Wind values are stored in hundredths: 3400 shows as "34".
    EditWind1 = Scaled(WindOpt[kWindOptV0], 100);
    Wind2 = Clamp(WindOpt[kWindOptTerrain], 3);
    EditWind3 = Scaled(WindOpt[kWindOptCpi], 100);
    EditWind4 = Scaled(WindOpt[kWindOptCpe2], 100);
    CalcWind = WindOpt[kWindOptReplace] == 1;
    Snow = Clamp(SnowOpt[kSnowKind], 2);
    EditSnow1 = QString::number(SnowOpt[kSnowUnitWeight]);
    EditSnow2 = QString::number(SnowOpt[kSnowDepth]);
    Snow3 = SnowOpt[kSnowRoofSlope] == 1;
    Snow1 = Clamp(SnowOpt[kSnowAdded], 1);
    EditSnow3 = Scaled(MatOpt[kMatSnowLong], 100);
    EditSnow4 = Scaled(MatOpt[kMatSnowShort], 100);
    TBrace = MatOpt[kMatNoTensionBraceLong] == 1;
    Tawami = MatOpt[kMatDeflection] == 1;
    WindSnow = MatOpt[kMatSnowWithoutWind] == 1;
    Ni = MatOpt[kMatInclinedAxial] == 1;
    ChkBeta1 = BetaOpt[kBetaOn] == 1;
    Beta1 = Clamp(BetaOpt[kBetaPressure], 2);
    Beta2 = Clamp(BetaOpt[kBetaAdded], 1);
    Beta3 = Clamp(BetaOpt[kBetaDesign], 1);
    EditBeta5 = QString::number(BetaOpt[kBetaProjX]);
    EditBeta6 = QString::number(BetaOpt[kBetaProjY]);
    // The lists are appended to below, so a second call would double them without this.
    KindTexts.clear();
    MatTexts.clear();
    const QStringList kinds = FloorKindTexts(), mats = FloorMatTexts();
    // The highest floor comes first. With 5 storeys, row 0 is floor index 4; StoreStoreys and
    // ToForm rely on the same order.
    for (int k = JikuKaiNum[2] - 1; k >= 0; --k) {
        // A code outside the list gives an empty text, which StoreStoreys later does not find and
        // so leaves the stored code alone.
        KindTexts << kinds.value(KaiKind[k][kKaiKindFloor]);
        MatTexts << mats.value(KaiKind[k][kKaiKindFraming]);
    }
}

// What Ok has read and checked, stored once everything passed.
struct TGlobalDataForm::TOkValues {
    // Becomes the new GlobalOpt as a whole.
    std::array<int16_t, 39> copy{};
    // Ci in thousandths and Qi in tenths, one row per floor with X and then Y.
    std::vector<std::array<int16_t, 2>> ci;
    std::vector<std::array<int32_t, 2>> qi;
    std::array<int16_t, 6> wind{}, snow{};
    // These two belong to MatOpt and not to SnowOpt, so they are kept apart from the snow array.
    int16_t snowLong = 0, snowShort = 0;
    std::array<int16_t, 9> beta{};
    bool cmq = false;
};

// Runs in two stages: every check that can stop the input comes first and writes only to the
// scratch values, then the Store functions write the model. A new check belongs before the first
// Store call, or a refusal would leave the model half changed.
TOkResult TGlobalDataForm::Ok() {
    TOkValues in;
    // Starting from the stored options lets items that are not read below keep their values and
    // count as unchanged.
    in.copy = GlobalOpt;
    const int storeys = JikuKaiNum[2];
    float v = 0;
    // 1. Heights.
    if (!dlg::ReadReal(Edit0, false, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.copy[kOptGroundLevel]))
        return TOkResult::Stay;
    // The parapet height must not be negative, while the ground level above may be.
    if (!dlg::ReadReal(Edit1, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.copy[kOptParapet]))
        return TOkResult::Stay;
    // The storey forces are checked before the coefficients; the first failure ends the input.
    if (!ReadStoreyForces(in, storeys) || !ReadCoefficients(in)) return TOkResult::Stay;
    // 5. Stiffness and route choices.
    in.copy[kOptRigidZone] = static_cast<int16_t>(Goiki);
    // The choice index is itself the stored value here, so the order of the radio buttons and
    // combo entries is part of the data format.
    in.copy[kOptSlabEffectRC] = static_cast<int16_t>(GoseiRC);
    in.copy[kOptWallStiffening] = static_cast<int16_t>(GoseiWall);
    in.copy[kOptSlabEffectS] = static_cast<int16_t>(GoseiS);
    in.copy[kOptRouteX] = static_cast<int16_t>(RouteX);
    in.copy[kOptRouteY] = static_cast<int16_t>(RouteY);
    // 6. Seismic angle.
    if (!dlg::ReadReal(Edit15, false, v)) return TOkResult::Stay;
    // The margin of 0.01 tolerates float error at the limits; the rounding below brings such a
    // value back to 45 or -45.
    if (v < -45.01f || v > 45.01f) {
        kv::ShowWarning(QStringLiteral("地震力の作用角は-45゜～45゜の範囲内です"));
        return TOkResult::Stay;
    }
    in.copy[kOptSeismicAngle] = static_cast<int16_t>(kv::Round(v));
    if (!ReadWindSnowMat(in)) return TOkResult::Stay;
    // 17., 18. Report information.
    if (Profile.strTitle.trimmed().size() > 40) {
        kv::ShowWarning(QStringLiteral("「工事名称」の文字列が長すぎます"));
        return TOkResult::Stay;
    }
    // 19. W59 is written before the model, so a failed write changes nothing.
    // A missing W59 and a changed report information both count: the
    // document must be saved for them.
    int counter = 0;
    // The baseline is what SetProfile recorded from the untouched controls, so reformatting by the
    // controls alone is not taken as a change.
    if (Profile.DiffersFromFile(ProfileBaseline)) ++counter;
    if (!Profile.WriteProfile()) {
        kv::ShowWarning(QStringLiteral("「構造計算書の情報」を保存できませんでした"));
        return TOkResult::Stay;
    }
    // The building name of the report header and of the data file follows
    // the name entered here.
    strProjectName = Profile.strTitle;

    // Everything passed: store, counting the changes.
    StoreStoreys(in, storeys, counter);
    // Must run before StoreWallsAndTwin. It writes the whole option copy, which still holds the
    // old wall and twin-tower options, and it resets ModifiedMat, which the next call adds to.
    StoreOptions(in, counter);
    StoreWallsAndTwin(in, counter);
    if (ModifiedComment > 0) ++counter;
    // The total decides the result: with no counted change the dialog closes as cancelled even
    // though the user pressed OK.
    ModifiedGlobal = counter;
    return counter >= 1 ? TOkResult::Ok : TOkResult::Cancel;
}

bool TGlobalDataForm::ReadStoreyForces(TOkValues& in, int storeys) const {
    // 2. Seismic force method and the directly entered Ci or Qi.
    in.copy[kOptSeismicForce] = static_cast<int16_t>(Method);
    // A negative number of storeys is treated as none.
    in.ci.assign(static_cast<std::size_t>(storeys > 0 ? storeys : 0), {});
    in.qi.assign(in.ci.size(), {});
    // The automatic methods 0 and 3 need no entered values. The arrays then stay at zero, and
    // StoreStoreys does not use them.
    if (Method == 1 || Method == 2) {
        // The first of two neighbouring columns, X and then Y.
        const int s0 = Method == 1 ? kExchCiX : kExchQiX;
        // Every floor is checked for entered values before the conversion starts; anything under
        // 0.001 in either direction counts as not entered.
        for (int k = 0; k < storeys; ++k)
            if (KaiStory[k][s0] < 0.001f || KaiStory[k][s0 + 1] < 0.001f) {
                kv::ShowWarning(Method == 1 ? QStringLiteral("層せん断力係数を直接入力してください")
                                            : QStringLiteral("層せん断力を直接入力してください"));
                return false;
            }
        for (int k = 0; k < storeys; ++k)
            for (int d = 0; d < 2; ++d) {
                // Ci is stored as a short in thousandths, so 0.25 gives 250 and 32.767 is the
                // largest. Qi needs 32 bits in tenths: 1234.5 gives 12345.
                const bool fits =
                    Method == 1
                        ? dlg::FitShort(kv::Round(KaiStory[k][kExchCiX + d] * 1000.0), in.ci[k][d])
                        : dlg::FitInt(std::round(static_cast<double>(KaiStory[k][kExchQiX + d]) * 10.0),
                                      in.qi[k][d]);
                if (!fits) return false;
            }
    }
    return true;
}

bool TGlobalDataForm::ReadCoefficients(TOkValues& in) const {
    // 3. Coefficients of the automatic methods; 30 or more keeps the item.
    if (Method == 0 || Method == 3) {
        // Reads one coefficient into the option copy in thousandths: "0.85" gives 850.
        auto coefficient = [&](const QString& text, int item) {
            float c = 0;
            if (!dlg::ReadReal(text, true, c)) return false;
            // Below 30 the scaled value is at most 30000, so it fits a short without FitShort.
            if (c < 30.0f) in.copy[item] = static_cast<int16_t>(dlg::Rounded(c, 1000));
            return true;
        };
        if (!coefficient(Edit7, kOptZoneFactor) || !coefficient(Edit8, kOptC0X) ||
            !coefficient(Edit10, kOptC0Y))
            return false;
        // With directly entered forces this block is skipped, so the stored coefficients, ground
        // type and period choice stay as they were.
        in.copy[kOptGroundType] = static_cast<int16_t>(Jiban);
        in.copy[kOptPeriod] = static_cast<int16_t>(Koyu == 0 ? 0 : (Koyu == 2 ? 2 : 1));
        // The period texts are read only for direct entry; with the other two choices they are
        // ignored and the stored periods remain.
        if (in.copy[kOptPeriod] == 1) {
            if (!coefficient(Edit4, kOptPeriodX) || !coefficient(Edit5, kOptPeriodY)) return false;
            // Tested after rounding, so 0.0004 becomes 0 and is refused as well.
            if (in.copy[kOptPeriodX] == 0 || in.copy[kOptPeriodY] == 0) {
                kv::ShowWarning(QStringLiteral("固有周期の値を直接入力してください"));
                return false;
            }
        }
        in.copy[kOptRtOne] = Rt ? 1 : 0;
        // Compares the scaled items: 0.19 gives 190 and is refused, 0.2 gives 200 and passes. If
        // an entry of 30 or more was ignored, the stored value is tested instead.
        if (in.copy[kOptC0X] < 200 || in.copy[kOptC0Y] < 200) {
            kv::ShowWarning(
                QStringLiteral("標準層せん断力係数を法令の値(0.2)より小さくすることはできません"));
            return false;
        }
        // The same test in thousandths for the zone factor: 0.7 gives 700 and passes.
        if (in.copy[kOptZoneFactor] < 700) {
            kv::ShowWarning(QStringLiteral("地域係数を法令の値(0.7)より小さくすることはできません"));
            return false;
        }
    }
    return true;
}

bool TGlobalDataForm::ReadWindSnowMat(TOkValues& in) const {
    float v = 0;
    // 9. Wind.
    in.wind = WindOpt;
    // Hundredths: a speed of 34 gives 3400. The short limits the input to 327.67.
    if (!dlg::ReadReal(EditWind1, true, v) || !dlg::FitShort(dlg::Rounded(v, 100), in.wind[kWindOptV0]))
        return false;
    in.wind[kWindOptTerrain] = static_cast<int16_t>(Wind2);
    // Both pressure coefficients may be negative, unlike the wind speed.
    if (!dlg::ReadReal(EditWind3, false, v) || !dlg::FitShort(dlg::Rounded(v, 100), in.wind[kWindOptCpi]))
        return false;
    if (!dlg::ReadReal(EditWind4, false, v) || !dlg::FitShort(dlg::Rounded(v, 100), in.wind[kWindOptCpe2]))
        return false;
    // The check box for this is hidden, so the value normally goes back as it was loaded, apart
    // from becoming a plain 0 or 1.
    in.wind[kWindOptReplace] = CalcWind ? 1 : 0;
    // 10. Snow.
    in.snow = SnowOpt;
    // The snow values are read and checked even when snow is switched off, so an unreadable text
    // in a closed field still stops OK.
    in.snow[kSnowKind] = static_cast<int16_t>(Snow);
    if (!dlg::ReadReal(EditSnow1, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.snow[kSnowUnitWeight]))
        return false;
    if (!dlg::ReadReal(EditSnow2, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.snow[kSnowDepth]))
        return false;
    in.snow[kSnowRoofSlope] = Snow3 ? 1 : 0;
    in.snow[kSnowAdded] = static_cast<int16_t>(Snow1);
    // The lower limit of the unit weight applies only when snow is considered and a depth of at
    // least 1 cm is given.
    if ((in.snow[kSnowKind] == 1 || in.snow[kSnowKind] == 2) && in.snow[kSnowDepth] >= 1 &&
        in.snow[kSnowUnitWeight] < 20) {
        kv::ShowWarning(QStringLiteral("雪の単位重量を法令の値(20)より小さくすることはできません"));
        return false;
    }
    if (!dlg::ReadReal(EditSnow3, true, v) || !dlg::FitShort(dlg::Rounded(v, 100), in.snowLong)) return false;
    if (!dlg::ReadReal(EditSnow4, true, v) || !dlg::FitShort(dlg::Rounded(v, 100), in.snowShort))
        return false;
    // Factors below 0.70 and 0.35 are raised to these values without a message: 0.5 for the
    // long-term one gives 50 and is stored as 70.
    if (in.snowLong < 70) in.snowLong = 70;
    if (in.snowShort < 35) in.snowShort = 35;
    // 11. Mat foundation.
    in.beta = BetaOpt;
    in.beta[kBetaOn] = ChkBeta1 ? 1 : 0;
    in.beta[kBetaPressure] = static_cast<int16_t>(Beta1);
    in.beta[kBetaAdded] = static_cast<int16_t>(Beta2);
    in.beta[kBetaDesign] = static_cast<int16_t>(Beta3);
    // The projections are whole millimetres and must not be negative.
    if (!dlg::ReadReal(EditBeta5, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.beta[kBetaProjX]))
        return false;
    if (!dlg::ReadReal(EditBeta6, true, v) || !dlg::FitShort(dlg::Rounded(v, 1), in.beta[kBetaProjY]))
        return false;
    // 16. Load terms of the lowest girders cannot be ignored with a mat foundation.
    in.cmq = Cmq;
    // Unlike the other checks, this one does not stop OK: after the warning the option is dropped
    // from the scratch values and the rest is stored.
    if (in.cmq && in.beta[kBetaOn] == 1) {
        kv::ShowWarning(QStringLiteral("べた基礎の計算を行う場合に地中梁の荷重項を無視することはできません"));
        in.cmq = false;
    }
    return true;
}

// The directly entered Ci or Qi, then the floor kinds and materials.
void TGlobalDataForm::StoreStoreys(const TOkValues& in, int storeys, int& counter) const {
    // Only the array of the chosen method is written, so the values of the other one survive a
    // change of method.
    if (Method == 1)
        for (int k = 0; k < storeys; ++k)
            for (int d = 0; d < 2; ++d) kv::SetShort(counter, KaiLoad[k][kLoadCiX + d], in.ci[k][d]);
    // KaiLoad2 is a flat list with two values per floor: floor 3 uses entries 6 and 7. The values
    // are 32-bit, so they are compared and counted here and not with SetShort.
    if (Method == 2)
        for (int k = 0; k < storeys; ++k)
            for (int d = 0; d < 2; ++d)
                if (KaiLoad2[2 * k + d] != in.qi[k][d]) {
                    KaiLoad2[2 * k + d] = in.qi[k][d];
                    ++counter;
                }
    // 4. Floor kinds and materials.
    const QStringList kinds = FloorKindTexts(), mats = FloorMatTexts();
    for (int j = 0; j < storeys; ++j) {
        // Turns the row, counted from the top, into the floor index: with 5 storeys, row 0 is
        // floor 4.
        const int k = storeys - 1 - j;
        const int kind = kinds.indexOf(KindTexts.value(j));
        const int mat = mats.indexOf(MatTexts.value(j));
        // An unknown or empty text gives -1 and leaves the stored code untouched.
        if (kind >= 0 && KaiKind[k][kKaiKindFloor] != kind) {
            KaiKind[k][kKaiKindFloor] = static_cast<uint8_t>(kind);
            ++counter;
        }
        if (mat >= 0 && KaiKind[k][kKaiKindFraming] != mat) {
            KaiKind[k][kKaiKindFraming] = static_cast<uint8_t>(mat);
            ++counter;
        }
    }
}

void TGlobalDataForm::StoreOptions(const TOkValues& in, int& counter) {
    // 7.
    for (std::size_t i = 0; i < in.copy.size(); ++i) kv::SetShort(counter, GlobalOpt[i], in.copy[i]);
    // 8.
    ModifiedMat = 0;
    // The three options count as one change, once in the total and once in ModifiedMat. Comparing
    // with 1 first treats any other stored number as off.
    if ((MatOpt[kMatLongFloorFree] == 1) != Gosho || (MatOpt[kMatLongNoAxial] == 1) != ColArea ||
        (MatOpt[kMatNoBaseLoadTerms] == 1) != in.cmq) {
        ++counter;
        ++ModifiedMat;
        MatOpt[kMatLongFloorFree] = Gosho ? 1 : 0;
        MatOpt[kMatLongNoAxial] = ColArea ? 1 : 0;
        MatOpt[kMatNoBaseLoadTerms] = in.cmq ? 1 : 0;
    }
    // 9.
    for (int i = 1; i <= 5; ++i) kv::SetShort(counter, WindOpt[i], in.wind[i]);
    // These three options are reported through ModifiedWind alone and do not raise the total. The
    // flag is reset on each OK, so it describes only the last one.
    ModifiedWind = 0;
    if ((GlobalOpt[kOptWindCase] == 1) != Wind || (MatOpt[kMatSnowWithoutWind] == 1) != WindSnow ||
        GlobalOpt[kOptWallWind] != Wind3) {
        ModifiedWind = 1;
        GlobalOpt[kOptWindCase] = Wind ? 1 : 0;
        MatOpt[kMatSnowWithoutWind] = WindSnow ? 1 : 0;
        GlobalOpt[kOptWallWind] = static_cast<int16_t>(Wind3);
    }
    // 10. The snow diagram is counted too, so that its change is saved.
    for (int i : {0, 1, 2, 3, 5}) kv::SetShort(counter, SnowOpt[i], in.snow[i]);
    // Both factors count together as one change.
    if (MatOpt[kMatSnowLong] != in.snowLong || MatOpt[kMatSnowShort] != in.snowShort) {
        MatOpt[kMatSnowLong] = in.snowLong;
        MatOpt[kMatSnowShort] = in.snowShort;
        ++counter;
    }
}

void TGlobalDataForm::StoreWallsAndTwin(const TOkValues& in, int& counter) {
    // 11.
    for (int i : {0, 1, 3, 5, 6}) kv::SetShort(counter, BetaOpt[i], in.beta[i]);
    // Stored apart from the other mat foundation items, because this one also raises ModifiedMat.
    if (BetaOpt[kBetaDesign] != in.beta[kBetaDesign]) {
        BetaOpt[kBetaDesign] = in.beta[kBetaDesign];
        ++counter;
        ++ModifiedMat;
    }
    // 12.
    if (MatOpt[kMatZWallDirect] != GoseiZWall) {
        MatOpt[kMatZWallDirect] = static_cast<int16_t>(GoseiZWall);
        ++counter;
        ++ModifiedMat;
    }
    // 13. The built-in steel value of the wall lists changes its meaning.
    kv::SetShort(counter, GlobalOpt[kOptWallModel], static_cast<int16_t>(Wall));
    // The option means that the check is left out, so a ticked box is stored as 1.
    kv::SetShort(counter, GlobalOpt[kOptNoBraceCheck], static_cast<int16_t>(Brace ? 1 : 0));
    // Must come before the option is stored below, since it compares the new choice with the old
    // value. Item 5 of every row in both wall lists is cleared on a switch in either direction.
    if ((GlobalOpt[kOptSteelPlateWall] == 1) != Wall2) {
        for (auto& row : WallList1) row[5] = 0;
        for (auto& row : WallList2) row[5] = 0;
    }
    kv::SetShort(counter, GlobalOpt[kOptSteelPlateWall], static_cast<int16_t>(Wall2 ? 1 : 0));
    // 14.
    kv::SetShort(counter, GlobalOpt[kOptWallGravity], static_cast<int16_t>(Jushin1 ? 1 : 0));
    // From here on each option is compared and counted on its own, so several changes raise the
    // total by several.
    kv::SetShort(counter, GlobalOpt[kOptDriftMethod], static_cast<int16_t>(Soukan));
    kv::SetShort(counter, GlobalOpt[kOptSteelBaseRigid], static_cast<int16_t>(Base ? 1 : 0));
    kv::SetShort(counter, GlobalOpt[kOptNodeSeismic], static_cast<int16_t>(ELoad ? 1 : 0));
    kv::SetShort(counter, MatOpt[kMatNoTensionBraceLong], static_cast<int16_t>(TBrace ? 1 : 0));
    kv::SetShort(counter, MatOpt[kMatDeflection], static_cast<int16_t>(Tawami ? 1 : 0));
    kv::SetShort(counter, MatOpt[kMatInclinedAxial], static_cast<int16_t>(Ni ? 1 : 0));
    kv::SetShort(counter, GlobalOpt[kOptTwinTower], static_cast<int16_t>(Twin ? 1 : 0));
    // 15.
    if (GlobalOpt[kOptTwinTower] == 1) {
        // The floor list of the twin-tower dialog starts at number 2, so index 0 is stored as 2.
        // With the option off, this block is skipped and the old zone stays in the model.
        kv::SetShort(counter, GlobalOpt[kOptTwinFloor], static_cast<int16_t>(TwinZone[0] + 2));
        // Two axis indices share one short: left 2 and right 5 give 205. This holds only while the
        // second index is below 100.
        kv::SetShort(counter, GlobalOpt[kOptTwinAxesX],
                     static_cast<int16_t>(TwinZone[1] * 100 + TwinZone[2]));
        kv::SetShort(counter, GlobalOpt[kOptTwinAxesY],
                     static_cast<int16_t>(TwinZone[3] * 100 + TwinZone[4]));
    }
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

namespace {
// The order fixes the page numbers that the Build functions use, from 0 for the floor kinds to 12
// for the comment. BuildTree repeats the same texts, and TreeView1Click finds a page by comparing
// them, so both places must be changed together.
const char* const kPages[] = {"建物の種別",   "計算ルート",       "地震荷重",      "積雪荷重",   "風荷重",
                              "部材剛性",     "耐震壁・ブレース", "応力計算",      "層間変形角", "表紙",
                              "設計者の情報", "建物の概要",       "コメントの入力"};
} // namespace

// The control makers of the pages (every control a child of the dialog),
// with the floor lists of the first page.
struct TGlobalDataControls : kv::dlg::TMaker {
    // Makes a list of two columns, the floor name and the text that StepTexts changes.
    QTreeWidget* list(const char* name, const char* second) const {
        auto* lv = new QTreeWidget(parent);
        lv->setObjectName(QString::fromLatin1(name));
        lv->setHeaderLabels({QStringLiteral("階名"), QString::fromUtf8(second)});
        lv->setRootIsDecorated(false);
        // Lets the user mark several floors and change them with one click.
        lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lv->setMinimumHeight(120);
        return lv;
    }
};


TGlobalDataDlg::TGlobalDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("GlobalDataDlg");
    setWindowTitle(QStringLiteral("建物の基本情報"));
    PageControl1 = new QStackedWidget(this);
    const std::vector<QFormLayout*> pages = dlg::NewFormPages(PageControl1, kPages);
    const TGlobalDataControls m{{this}};
    // The builders fill the pages by fixed index and set the control members. All of them must run
    // before the connections below, which use those members.
    BuildKindPages(pages, m);
    BuildSeismicPage(pages, m);
    BuildSnowWindPages(pages, m);
    BuildStiffnessPages(pages, m);
    BuildStressPages(pages, m);
    BuildReportPages(pages, m);
    BuildTree();

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    // Creates the two buttons and returns them through ok and cancel, so they can be connected
    // only after this call.
    dlg::LayoutTreePages(this, TreeView1, PageControl1, ok, cancel);
    resize(640, 480);

    // Connected after BuildTree, so the first selection made there does not call the handler;
    // BuildTree sets the first page itself.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    for (QRadioButton* r : RadMethod) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    // Unlike clicked, this signal also comes when ToForm sets the index, so UpdateControls can run
    // while the form is still being shown. SetData calls it once more at the end.
    connect(CboSnow, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    for (QCheckBox* c : {ChkBeta1, ChkWind, ChkTwin})
        connect(c, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    // SetData switches the link off; it becomes usable once the user has selected a floor.
    connect(LvKai1, &QTreeWidget::itemSelectionChanged, this, [this] { LabelSelKai1->setEnabled(true); });
    connect(LvKai2, &QTreeWidget::itemSelectionChanged, this, [this] { LabelSelKai2->setEnabled(true); });
    connect(ok, &QPushButton::clicked, this, &TGlobalDataDlg::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    InitProfile();
}

// Pages 建物の種別 and 計算ルート.
void TGlobalDataDlg::BuildKindPages(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 建物の種別
    LvKai1 = m.list("LvKai1", "階の種別");
    LvKai2 = m.list("LvKai2", "構造種別");
    // The links act on the rows selected in the list above them and change only the list; the
    // model follows on OK.
    LabelSelKai1 = m.link("LabelSelKai1", "選択した階を変更", [this] { LabelSelKai1Click(); });
    LabelSelKai2 = m.link("LabelSelKai2", "選択した階を変更", [this] { LabelSelKai2Click(); });
    Edit0 = m.edit("Edit0");
    Edit1 = m.edit("Edit1");
    auto* lists = new QHBoxLayout;
    auto* l1 = new QVBoxLayout;
    l1->addWidget(LvKai1);
    l1->addWidget(LabelSelKai1);
    auto* l2 = new QVBoxLayout;
    l2->addWidget(LvKai2);
    l2->addWidget(LabelSelKai2);
    lists->addLayout(l1);
    lists->addLayout(l2);
    pages[0]->addRow(lists);
    pages[0]->addRow(m.label("地盤面から1階床レベルまでの高さ mm"), Edit0);
    pages[0]->addRow(m.label("パラペットの高さ mm"), Edit1);
    // 計算ルート
    const QStringList routes{QStringLiteral("指定なし"), QStringLiteral("1 または 1 - 1"),
                             QStringLiteral("1 - 2"),    QStringLiteral("2 または 2 - 1"),
                             QStringLiteral("2 - 2"),    QStringLiteral("2 - 3"),
                             QStringLiteral(" 3")};
    CboRouteX = m.combo("CboRouteX", routes);
    CboRouteY = m.combo("CboRouteY", routes);
    pages[1]->addRow(m.label("X方向の計算ルート"), CboRouteX);
    pages[1]->addRow(m.label("Y方向の計算ルート"), CboRouteY);
    pages[1]->addRow(m.label("ルート 2-3 の取扱いについて"));
    pages[1]->addRow(m.label("2015 年の法改正によりルート 2-3 は撤廃されましたが"));
    pages[1]->addRow(m.label("計算は従来の規定にしたがって行います"));
}

// Page 地震荷重.
void TGlobalDataDlg::BuildSeismicPage(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 地震荷重
    m.radios(RadMethod, "RadMethod",
           {"自動計算 ( Ai を略算 )", "Ci を直接入力", "Qi を直接入力", "自動計算 ( Ai を精算 )"});
    // The index is the stored period choice; 1, direct entry, is the one for which
    // ReadCoefficients reads Edit4 and Edit5.
    m.radios(RadKoyu, "RadKoyu", {"略算式による", "直接入力", "固有値解析による"});
    Edit4 = m.edit("Edit4");
    Edit5 = m.edit("Edit5");
    Edit7 = m.edit("Edit7");
    Edit8 = m.edit("Edit8");
    Edit10 = m.edit("Edit10");
    Edit15 = m.edit("Edit15");
    CboJiban = m.combo("CboJiban", {QStringLiteral("第 1 種地盤"), QStringLiteral("第 2 種地盤"),
                                  QStringLiteral("第 3 種地盤")});
    ChkRt = m.check("ChkRt", "振動特性係数 Rt を 1 とする");
    LabelInpCi = m.link("LabelInpCi", "各階の値を入力", [this] { LabelInpCiClick(); });
    // The link for entering values sits below the four methods, and UpdateControls enables it only
    // for the two direct ones.
    m.addAll(pages[2], {RadMethod[0], RadMethod[1], RadMethod[2], RadMethod[3], LabelInpCi});
    QLabel* lJiban = m.label("地盤種別");
    QLabel* l7 = m.label("地域係数 Z");
    QLabel* l8 = m.label("標準層せん断力係数 C0 X方向");
    QLabel* l10 = m.label("標準層せん断力係数 C0 Y方向");
    QLabel* lKoyu = m.label("固有周期");
    QLabel* l4 = m.label("固有周期 T X方向 s");
    QLabel* l5 = m.label("固有周期 T Y方向 s");
    pages[2]->addRow(lJiban, CboJiban);
    pages[2]->addRow(l7, Edit7);
    pages[2]->addRow(l8, Edit8);
    pages[2]->addRow(l10, Edit10);
    pages[2]->addRow(lKoyu);
    m.addAll(pages[2], {RadKoyu[0], RadKoyu[1], RadKoyu[2]});
    pages[2]->addRow(l4, Edit4);
    pages[2]->addRow(l5, Edit5);
    pages[2]->addRow(ChkRt);
    pages[2]->addRow(m.label("地震力の作用角 ゜"), Edit15);
    // Everything that only the automatic methods use, labels included, so that UpdateControls can
    // grey it as a group. The angle in Edit15 is left out because Ok reads it for every method.
    fCoefficient = {Edit4, Edit5,  Edit7, Edit8, Edit10, CboJiban, RadKoyu[0], RadKoyu[1], RadKoyu[2],
                    ChkRt, lJiban, l7,    l8,    l10,    lKoyu,    l4,         l5};
}

// Pages 積雪荷重 and 風荷重.
void TGlobalDataDlg::BuildSnowWindPages(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 積雪荷重
    CboSnow = m.combo("CboSnow",
                    {QStringLiteral("積雪荷重を考慮しない"), QStringLiteral("積雪荷重を考慮する ( 一般 )"),
                     QStringLiteral("積雪荷重を考慮する ( 多雪区域 )")});
    // The four edits are the unit weight, the depth and the long-term and short-term factors, in
    // this order.
    EditSnow1 = m.edit("EditSnow1");
    EditSnow2 = m.edit("EditSnow2");
    EditSnow3 = m.edit("EditSnow3");
    EditSnow4 = m.edit("EditSnow4");
    ChkSnow3 = m.check("ChkSnow3", "屋根形状係数を考慮する");
    CboSnow1 = m.combo("CboSnow1", {QStringLiteral("S のみ"), QStringLiteral("G + P + S")});
    QLabel* s1 = m.label("雪の単位重量 N/m2/cm");
    QLabel* s2 = m.label("垂直積雪量 cm");
    QLabel* s3 = m.label("長期の積雪係数 a");
    QLabel* s4 = m.label("短期の積雪係数 b");
    QLabel* s5 = m.label("積雪時の応力図");
    pages[3]->addRow(CboSnow);
    pages[3]->addRow(s1, EditSnow1);
    pages[3]->addRow(s2, EditSnow2);
    pages[3]->addRow(ChkSnow3);
    pages[3]->addRow(s3, EditSnow3);
    pages[3]->addRow(s4, EditSnow4);
    pages[3]->addRow(s5, CboSnow1);
    // CboSnow is not in the group, since it is the control that switches the group on and off.
    fSnowControls = {EditSnow1, EditSnow2, EditSnow3, EditSnow4, ChkSnow3, CboSnow1, s1, s2, s3, s4, s5};
    // 風荷重
    ChkWind = m.check("ChkWind", "風荷重時の応力計算・断面計算を行う");
    EditWind1 = m.edit("EditWind1");
    CboWind2 = m.combo("CboWind2",
                     {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"), QStringLiteral("Ⅳ")});
    EditWind3 = m.edit("EditWind3");
    EditWind4 = m.edit("EditWind4");
    CboWind3 = m.combo("CboWind3", {QStringLiteral("四隅の節点荷重"), QStringLiteral("両側の柱の分布荷重")});
    ChkWindSnow = m.check("ChkWindSnow", "多雪区域で風荷重と積雪荷重を組み合わせない ( G + P + W )");
    ChkCalcWind = m.check("ChkCalcWind", "地震力を風荷重に置き換える");
    // Hidden and not placed on the page, but still filled by ToForm and read by FromForm, so the
    // stored option passes through the dialog.
    ChkCalcWind->hide();
    pages[4]->addRow(ChkWind);
    pages[4]->addRow(m.label("基準風速 V0 m/s"), EditWind1);
    pages[4]->addRow(m.label("地表面粗度区分"), CboWind2);
    pages[4]->addRow(m.label("内圧係数 Cpi"), EditWind3);
    pages[4]->addRow(m.label("風下側の外圧係数 Cpe2"), EditWind4);
    QLabel* w3 = m.label("壁の風荷重");
    pages[4]->addRow(w3, CboWind3);
    pages[4]->addRow(ChkWindSnow);
}

// Pages 部材剛性 and 耐震壁・ブレース.
void TGlobalDataDlg::BuildStiffnessPages(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 部材剛性
    m.radios(RadGoiki, "RadGoiki", {"剛域を考慮しない", "剛域を考慮する"});
    // In each of these groups the button index is the stored value, and the number of buttons must
    // match the upper limit that SetData passes to Clamp: three buttons here, limit 2.
    m.radios(RadGoseiRC, "RadGoseiRC", {"スラブの協力幅を考慮しない", "略算 ( 片側 1.5、両側 2.0 )", "精算"});
    m.radios(RadGoseiS, "RadGoseiS", {"鉄骨梁のスラブ効果を考慮しない", "鉄骨梁のスラブ効果を精算"});
    m.radios(
        RadGoseiWall, "RadGoseiWall",
        {"壁による剛性増大を考慮しない", "略算 ( 同一面積・同一せい )", "略算 ( 同一面積・同一幅 )", "精算"});
    m.radios(RadGoseiZWall, "RadGoseiZWall",
           {"雑壁の剛性を基準柱との面積比で与える", "雑壁の単位面積当たりの剛性を直接入力する"});
    m.addAll(pages[5], {RadGoiki[0], RadGoiki[1], RadGoseiRC[0], RadGoseiRC[1], RadGoseiRC[2], RadGoseiS[0],
                      RadGoseiS[1], RadGoseiWall[0], RadGoseiWall[1], RadGoseiWall[2], RadGoseiWall[3],
                      RadGoseiZWall[0], RadGoseiZWall[1]});
    // 耐震壁・ブレース
    m.radios(RadWall, "RadWall", {"耐震壁をブレースに置換する", "耐震壁を壁要素とする"});
    // The text is negative, so a ticked box switches the check off.
    ChkBrace = m.check("ChkBrace", "ブレース周囲の柱の有無をチェックしない");
    ChkWall2 = m.check("ChkWall2", "鋼板耐震壁を使用する");
    ChkTBrace = m.check("ChkTBrace", "長期応力計算で引張ブレースを除く");
    m.addAll(pages[6], {RadWall[0], RadWall[1], ChkBrace, ChkWall2, ChkTBrace});
}

// Pages 応力計算 and 層間変形角.
void TGlobalDataDlg::BuildStressPages(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 応力計算
    ChkGosho = m.check("ChkGosho", "長期応力計算で剛床仮定を解除する");
    ChkColArea = m.check("ChkColArea", "長期応力計算で柱の軸変形を無視する");
    ChkCmq = m.check("ChkCmq", "最下階の大梁の荷重項を無視する");
    ChkJushin1 = m.check("ChkJushin1", "耐震壁・ブレースの長期軸力を重心計算に含める");
    // Hidden and left out of the layout below; it only carries the stored option through the
    // dialog.
    ChkJushin1->hide();
    ChkBase = m.check("ChkBase", "最下階の鉄骨柱の柱脚に剛域を考慮する");
    ChkELoad = m.check("ChkELoad", "地震力を節点ごとに作用させる");
    ChkTawami = m.check("ChkTawami", "常時荷重による梁のたわみ量を精算する");
    ChkNi = m.check("ChkNi", "傾斜した大梁の軸方向成分を考慮する");
    ChkBeta1 = m.check("ChkBeta1", "べた基礎の反力による応力計算を行う");
    CboBeta1 = m.combo("CboBeta1", {QStringLiteral("建物全体の平均接地圧の値を用いる"),
                                  QStringLiteral("各柱ごとの「軸力／支配面積」の値を用いる"),
                                  QStringLiteral("底版全体を剛体として計算する")});
    CboBeta2 = m.combo("CboBeta2", {QStringLiteral("接地圧のみ"), QStringLiteral("長期応力に加算")});
    CboBeta3 = m.combo("CboBeta3", {QStringLiteral("最下階の地中梁にのみ考慮する"),
                                  QStringLiteral("すべての柱・梁に考慮する")});
    EditBeta5 = m.edit("EditBeta5");
    EditBeta6 = m.edit("EditBeta6");
    ChkTwin = m.check("ChkTwin", "ツインタワー ( 剛床 2 つ )");
    LabelTwin = m.link("LabelTwin", "ツインタワーの指定", [this] { LabelTwinClick(); });
    // ChkBeta1 comes last, directly above the fields that it enables.
    m.addAll(pages[7], {ChkGosho, ChkColArea, ChkCmq, ChkBase, ChkELoad, ChkTawami, ChkNi, ChkBeta1});
    QLabel* b1 = m.label("接地圧");
    QLabel* b2 = m.label("応力図");
    QLabel* b3 = m.label("断面計算");
    QLabel* b5 = m.label("べた基礎の出 X mm");
    QLabel* b6 = m.label("べた基礎の出 Y mm");
    pages[7]->addRow(b1, CboBeta1);
    pages[7]->addRow(b2, CboBeta2);
    pages[7]->addRow(b3, CboBeta3);
    pages[7]->addRow(b5, EditBeta5);
    pages[7]->addRow(b6, EditBeta6);
    pages[7]->addRow(ChkTwin, LabelTwin);
    // These follow ChkBeta1 in UpdateControls. The projections are still read on OK when they are
    // greyed.
    fBetaControls = {CboBeta1, CboBeta2, CboBeta3, EditBeta5, EditBeta6, b1, b2, b3, b5, b6};
    // 層間変形角
    m.radios(RadSoukan, "RadSoukan1", {"その階の柱の層間変形角の平均値とする", "上下階の剛心位置の変位差から算出する",
                                       "床並進モデルの剛性から算出する"});
    m.addAll(pages[8], {RadSoukan[0], RadSoukan[1], RadSoukan[2]});
}

// Pages 表紙, 設計者の情報, 建物の概要 and コメントの入力.
void TGlobalDataDlg::BuildReportPages(const std::vector<QFormLayout*>& pages, const TGlobalDataControls& m) {
    // 表紙, 設計者の情報, 建物の概要, コメントの入力
    EditTitle = m.text("EditTitle", 0);
    pages[9]->addRow(m.label("工事名称 ( 全角20文字 / 半角40文字以内 )"));
    pages[9]->addRow(EditTitle);
    EditOwner = m.text("EditOwner", 0);
    pages[10]->addRow(m.label("構造設計者名"), EditOwner);
    // Builds one block of five fields for a design office. The edits are passed by reference to
    // the pointer, so the call sets the dialog's own members.
    auto office = [&](const char* title, QLineEdit*& company, QLineEdit*& name, QLineEdit*& address,
                      QLineEdit*& phone, QLineEdit*& regist, const char* suffix) {
        // Adds the block number to the object name: "EditName" with "2" gives "EditName2". The
        // temporary array lives until the end of each call, so constData stays valid there.
        auto n = [suffix](const char* base) { return QByteArray(base) + suffix; };
        company = m.text(n("EditCompany").constData(), 48);
        name = m.text(n("EditName").constData(), 48);
        address = m.text(n("EditAddress").constData(), 48);
        phone = m.text(n("EditPhone").constData(), 48);
        regist = m.text(n("EditRegist").constData(), 48);
        pages[10]->addRow(m.label(title));
        pages[10]->addRow(m.label("名称"), company);
        pages[10]->addRow(m.label("担当者"), name);
        pages[10]->addRow(m.label("住所"), address);
        pages[10]->addRow(m.label("TEL"), phone);
        pages[10]->addRow(m.label("資格 ( 建築士登録番号等 )"), regist);
    };
    office("構造設計事務所", EditCompany2, EditName2, EditAddress2, EditPhone2, EditRegist2, "2");
    office("構造設計協力事務所", EditCompany3, EditName3, EditAddress3, EditPhone3, EditRegist3, "3");
    EditUser = m.text("EditUser", 48);
    EditMachine = m.text("EditMachine", 48);
    EditOS = m.text("EditOS", 48);
    pages[10]->addRow(m.label("プログラムの使用環境"));
    pages[10]->addRow(m.label("プログラムの使用契約者"), EditUser);
    pages[10]->addRow(m.label("機種"), EditMachine);
    pages[10]->addRow(m.label("OS"), EditOS);
    // Saves the current texts as defaults at once, independently of OK.
    LabelDefault = m.link("LabelDefault", "これらを初期設定値にする", [this] { LabelDefaultClick(); });
    pages[10]->addRow(LabelDefault);
    EditBasho = m.text("EditBasho", 48);
    EditYoto = m.text("EditYoto", 48);
    EditMenseki1 = m.edit("EditMenseki1");
    EditMenseki2 = m.edit("EditMenseki2");
    EditTakasa1 = m.edit("EditTakasa1");
    EditTakasa2 = m.edit("EditTakasa2");
    CboShubetsu = m.combo("CboShubetsu", {QStringLiteral("新築"), QStringLiteral("増築")});
    EditZochiku = m.edit("EditZochiku");
    const QStringList forms{QStringLiteral("ラーメン形式"), QStringLiteral("ラーメン＋耐震壁"),
                            QStringLiteral("ラーメン＋ブレース")};
    // The structure and foundation forms are kept as text and not as an index, so the entries are
    // only suggestions.
    CboKozoX = m.freeCombo("CboKozoX", forms);
    CboKozoY = m.freeCombo("CboKozoY", forms);
    CboKiso = m.freeCombo("CboKiso", {QStringLiteral("直接基礎"), QStringLiteral("杭基礎")});
    EditNeire = m.edit("EditNeire");
    EditSpanNumX = m.edit("EditSpanNumX");
    EditSpanNumY = m.edit("EditSpanNumY");
    EditMaxSpanX = m.edit("EditMaxSpanX");
    EditMaxSpanY = m.edit("EditMaxSpanY");
    EditShiage = m.text("EditShiage", 48);
    EditFuzoku = m.text("EditFuzoku", 48);
    pages[11]->addRow(m.label("建築場所"), EditBasho);
    pages[11]->addRow(m.label("主要用途"), EditYoto);
    pages[11]->addRow(m.label("建築面積 m2"), EditMenseki1);
    pages[11]->addRow(m.label("延べ面積 m2"), EditMenseki2);
    pages[11]->addRow(m.label("軒の高さ m"), EditTakasa1);
    pages[11]->addRow(m.label("建物高さ m"), EditTakasa2);
    pages[11]->addRow(m.label("工事種別"), CboShubetsu);
    pages[11]->addRow(m.label("増築予定階数"), EditZochiku);
    pages[11]->addRow(m.label("構造形式 X方向"), CboKozoX);
    pages[11]->addRow(m.label("構造形式 Y方向"), CboKozoY);
    pages[11]->addRow(m.label("基礎形式"), CboKiso);
    pages[11]->addRow(m.label("基礎底の深さ m"), EditNeire);
    pages[11]->addRow(m.label("スパン数 X方向"), EditSpanNumX);
    pages[11]->addRow(m.label("スパン数 Y方向"), EditSpanNumY);
    pages[11]->addRow(m.label("最大スパン X方向 m"), EditMaxSpanX);
    pages[11]->addRow(m.label("最大スパン Y方向 m"), EditMaxSpanY);
    pages[11]->addRow(m.label("スパン数を省略した場合は建物のデータから求めます"));
    pages[11]->addRow(m.label("仕上げ材"), EditShiage);
    pages[11]->addRow(m.label("屋上付属物"), EditFuzoku);
    BtnEdit = new QPushButton(QStringLiteral("コメントの編集..."), this);
    BtnEdit->setObjectName("BtnEdit");
    pages[12]->addRow(BtnEdit);
    pages[12]->addRow(m.label("設計方針などのコメントは建物のデータとともに保存されます。"));
    pages[12]->addRow(m.label("既存のコメント、または新規入力用のひな形を編集します。"));
    // The comment is edited in a step of its own and is not part of the texts that GetProfile
    // reads.
    connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
}

// The tree of the pages beside them.
void TGlobalDataDlg::BuildTree() {
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(180);
    // The parent item takes ownership of the new one, so nothing needs to be deleted here.
    auto node = [](QTreeWidgetItem* parent, const char* text) {
        return new QTreeWidgetItem(parent, QStringList{QString::fromUtf8(text)});
    };
    auto* root1 = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("設計の基本情報")});
    QTreeWidgetItem* first = node(root1, "建物の種別");
    node(root1, "計算ルート");
    // This entry only groups the three load pages. No page carries its name, so selecting it
    // leaves the current page in place; the same holds for the two root entries.
    QTreeWidgetItem* loads = node(root1, "荷重関連");
    node(loads, "地震荷重");
    node(loads, "積雪荷重");
    node(loads, "風荷重");
    for (const char* t : {"部材剛性", "耐震壁・ブレース", "応力計算", "層間変形角"}) node(root1, t);
    auto* root2 = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("構造計算書の情報")});
    for (const char* t : {"表紙", "設計者の情報", "建物の概要", "コメントの入力"}) node(root2, t);
    TreeView1->expandAll();
    // The handler is not yet connected at this point, so the matching page is set by hand in the
    // next line.
    TreeView1->setCurrentItem(first);
    PageControl1->setCurrentIndex(0);
}

int TGlobalDataDlg::Exec(QDialog& dialog) {
    // A function set in ExecDialog takes the place of the modal loop, so the nested dialogs can be
    // driven without one. Both nested dialogs are started through here.
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

void TGlobalDataDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    // The tree can report a change with no current item.
    if (!item) return;
    // Pages are found by object name, so the tree may be nested or ordered differently from the
    // stack. Without a match the page stays as it is.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->objectName() == item->text(0)) PageControl1->setCurrentIndex(i);
}

void TGlobalDataDlg::InitProfile() {
    Form.Profile.InitProfile();
}
void TGlobalDataDlg::ReadProfile() {
    Form.Profile.ReadProfile();
}
void TGlobalDataDlg::SetProfile() {
    const TProfile& p = Form.Profile;
    // Shows the profile in the controls; the two structure forms are set separately, as GetProfile
    // also reads them separately.
    ShowProfileEdits(p);
    CboKozoX->setCurrentText(p.strKozoX);
    CboKozoY->setCurrentText(p.strKozoY);
    // What OK reads back from these controls unchanged is no change.
    const TProfile read = Form.Profile;
    // GetProfile overwrites Form.Profile with what the controls give back, for example trimmed
    // texts. Its bytes become the baseline, and the profile as read is then put back.
    GetProfile();
    Form.ProfileBaseline = Form.Profile.ToBytes();
    Form.Profile = read;
}

void TGlobalDataDlg::GetProfile() {
    TProfile& p = Form.Profile;
    ReadProfileEdits(p);
    p.strKozoX = CboKozoX->currentText().trimmed();
    p.strKozoY = CboKozoY->currentText().trimmed();
}

void TGlobalDataDlg::LabelDefaultClick() {
    // Takes the texts from the controls first, so the defaults get what is on the screen and not
    // what was loaded.
    GetProfile();
    if (!Form.Profile.WriteDefaults()) kv::ShowWarning(QStringLiteral("初期設定値を保存できませんでした"));
}

void TGlobalDataDlg::BtnEditClick() {
    if (kv::EditCommentFile(this, QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\Startup"),
                            strCommentFile)) {
        // The flag is set at once and not on OK. The counter reaches the form through FromForm,
        // where Ok adds it to the changes.
        nHasComment = 1;
        ++ModifiedComment;
    }
}

void TGlobalDataDlg::SetData() {
    // The order is fixed: the form is loaded from the model, then shown, and the enabled states
    // follow from the controls shown.
    Form.SetData();
    ToForm();
    // Switched off after ToForm, because refilling the lists may send a selection change, which
    // would enable the links.
    LabelSelKai1->setEnabled(false);
    LabelSelKai2->setEnabled(false);
    UpdateControls();
}

void TGlobalDataDlg::UpdateControls() {
    // Methods 0 and 3 compute the forces, the same split that ReadCoefficients uses; 1 and 2 need
    // entered values and get the link instead.
    const bool automatic = RadMethod[0]->isChecked() || RadMethod[3]->isChecked();
    for (QWidget* w : fCoefficient) w->setEnabled(automatic);
    LabelInpCi->setEnabled(!automatic);
    for (QWidget* w : fSnowControls) w->setEnabled(CboSnow->currentIndex() != 0);
    for (QWidget* w : fBetaControls) w->setEnabled(ChkBeta1->isChecked());
    // The wall load and the snow combination matter only with the wind case, while the wind speed
    // and coefficients stay open.
    CboWind3->setEnabled(ChkWind->isChecked());
    ChkWindSnow->setEnabled(ChkWind->isChecked());
    LabelTwin->setEnabled(ChkTwin->isChecked());
}

void TGlobalDataDlg::ToForm() {
    const TGlobalDataForm& f = Form;
    Edit0->setText(f.Edit0);
    Edit1->setText(f.Edit1);
    Edit4->setText(f.Edit4);
    Edit5->setText(f.Edit5);
    Edit7->setText(f.Edit7);
    Edit8->setText(f.Edit8);
    Edit10->setText(f.Edit10);
    Edit15->setText(f.Edit15);
    EditWind1->setText(f.EditWind1);
    EditWind3->setText(f.EditWind3);
    EditWind4->setText(f.EditWind4);
    EditSnow1->setText(f.EditSnow1);
    EditSnow2->setText(f.EditSnow2);
    EditSnow3->setText(f.EditSnow3);
    EditSnow4->setText(f.EditSnow4);
    EditBeta5->setText(f.EditBeta5);
    EditBeta6->setText(f.EditBeta6);
    // The array accesses here are not checked; the indices are valid because SetData has clamped
    // each one to the size of its group.
    RadMethod[static_cast<std::size_t>(f.Method)]->setChecked(true);
    RadKoyu[static_cast<std::size_t>(f.Koyu)]->setChecked(true);
    RadGoiki[static_cast<std::size_t>(f.Goiki)]->setChecked(true);
    RadGoseiRC[static_cast<std::size_t>(f.GoseiRC)]->setChecked(true);
    RadGoseiS[static_cast<std::size_t>(f.GoseiS)]->setChecked(true);
    RadGoseiWall[static_cast<std::size_t>(f.GoseiWall)]->setChecked(true);
    RadWall[static_cast<std::size_t>(f.Wall)]->setChecked(true);
    RadSoukan[static_cast<std::size_t>(f.Soukan)]->setChecked(true);
    RadGoseiZWall[static_cast<std::size_t>(f.GoseiZWall)]->setChecked(true);
    CboJiban->setCurrentIndex(f.Jiban);
    CboRouteX->setCurrentIndex(f.RouteX);
    CboRouteY->setCurrentIndex(f.RouteY);
    CboWind2->setCurrentIndex(f.Wind2);
    CboWind3->setCurrentIndex(f.Wind3);
    CboSnow->setCurrentIndex(f.Snow);
    CboSnow1->setCurrentIndex(f.Snow1);
    CboBeta1->setCurrentIndex(f.Beta1);
    CboBeta2->setCurrentIndex(f.Beta2);
    CboBeta3->setCurrentIndex(f.Beta3);
    // Pairs each box with its form value. A new check box must be added here and in FromForm, or
    // its option would not survive OK.
    const std::pair<QCheckBox*, bool> checks[] = {
        {ChkRt, f.Rt},       {ChkBrace, f.Brace},     {ChkJushin1, f.Jushin1}, {ChkWall2, f.Wall2},
        {ChkWind, f.Wind},   {ChkBase, f.Base},       {ChkELoad, f.ELoad},     {ChkTwin, f.Twin},
        {ChkGosho, f.Gosho}, {ChkColArea, f.ColArea}, {ChkCmq, f.Cmq},         {ChkCalcWind, f.CalcWind},
        {ChkSnow3, f.Snow3}, {ChkTBrace, f.TBrace},   {ChkTawami, f.Tawami},   {ChkWindSnow, f.WindSnow},
        {ChkNi, f.Ni},       {ChkBeta1, f.ChkBeta1}};
    for (const auto& [c, on] : checks) c->setChecked(on);
    // Both lists are emptied first, since this can run again for the same dialog.
    LvKai1->clear();
    LvKai2->clear();
    const int n = JikuKaiNum[2];
    for (int j = 0; j < f.KindTexts.size(); ++j) {
        // The rows run from the top floor down: with n = 5, row 0 takes the name at offset 4. This
        // matches the order that SetData gave the texts.
        const QString name = JikuKaiName[kFloorNameBase + n - 1 - j];
        // Passing the tree as the parent appends the row and gives the tree ownership.
        new QTreeWidgetItem(LvKai1, {name, f.KindTexts[j]});
        new QTreeWidgetItem(LvKai2, {name, f.MatTexts[j]});
    }
}

void TGlobalDataDlg::FromForm() {
    TGlobalDataForm& f = Form;
    f.Edit0 = Edit0->text();
    f.Edit1 = Edit1->text();
    f.Edit4 = Edit4->text();
    f.Edit5 = Edit5->text();
    f.Edit7 = Edit7->text();
    f.Edit8 = Edit8->text();
    f.Edit10 = Edit10->text();
    f.Edit15 = Edit15->text();
    f.EditWind1 = EditWind1->text();
    f.EditWind3 = EditWind3->text();
    f.EditWind4 = EditWind4->text();
    f.EditSnow1 = EditSnow1->text();
    f.EditSnow2 = EditSnow2->text();
    f.EditSnow3 = EditSnow3->text();
    f.EditSnow4 = EditSnow4->text();
    f.EditBeta5 = EditBeta5->text();
    f.EditBeta6 = EditBeta6->text();
    // Gives the index of the checked button, or the last index when none is checked, so the result
    // always fits the group.
    auto checked = [](const auto& arr) {
        for (std::size_t i = 0; i < arr.size(); ++i)
            if (arr[i]->isChecked()) return static_cast<int>(i);
        return static_cast<int>(arr.size()) - 1;
    };
    f.Method = checked(RadMethod);
    f.Koyu = checked(RadKoyu);
    f.Goiki = checked(RadGoiki);
    f.GoseiRC = checked(RadGoseiRC);
    f.GoseiS = checked(RadGoseiS);
    f.GoseiWall = checked(RadGoseiWall);
    f.Wall = checked(RadWall);
    f.Soukan = checked(RadSoukan);
    f.GoseiZWall = checked(RadGoseiZWall);
    // ToForm has set each box to a valid index before this, so the values are the choices made
    // there or by the user.
    f.Jiban = CboJiban->currentIndex();
    f.RouteX = CboRouteX->currentIndex();
    f.RouteY = CboRouteY->currentIndex();
    f.Wind2 = CboWind2->currentIndex();
    f.Wind3 = CboWind3->currentIndex();
    f.Snow = CboSnow->currentIndex();
    f.Snow1 = CboSnow1->currentIndex();
    f.Beta1 = CboBeta1->currentIndex();
    f.Beta2 = CboBeta2->currentIndex();
    f.Beta3 = CboBeta3->currentIndex();
    f.Rt = ChkRt->isChecked();
    f.Brace = ChkBrace->isChecked();
    f.Jushin1 = ChkJushin1->isChecked();
    f.Wall2 = ChkWall2->isChecked();
    f.Wind = ChkWind->isChecked();
    f.Base = ChkBase->isChecked();
    f.ELoad = ChkELoad->isChecked();
    f.Twin = ChkTwin->isChecked();
    f.Gosho = ChkGosho->isChecked();
    f.ColArea = ChkColArea->isChecked();
    f.Cmq = ChkCmq->isChecked();
    f.CalcWind = ChkCalcWind->isChecked();
    f.Snow3 = ChkSnow3->isChecked();
    f.TBrace = ChkTBrace->isChecked();
    f.Tawami = ChkTawami->isChecked();
    f.WindSnow = ChkWindSnow->isChecked();
    f.Ni = ChkNi->isChecked();
    f.ChkBeta1 = ChkBeta1->isChecked();
    f.KindTexts.clear();
    f.MatTexts.clear();
    // Both lists are filled together in ToForm and have the same number of rows, so one counter
    // serves for both.
    for (int j = 0; j < LvKai1->topLevelItemCount(); ++j) {
        f.KindTexts << LvKai1->topLevelItem(j)->text(1);
        f.MatTexts << LvKai2->topLevelItem(j)->text(1);
    }
    // The zone is held by the dialog and changed by LabelTwinClick; this copy is the one that
    // StoreWallsAndTwin reads.
    for (std::size_t i = 0; i < TwinZone.size(); ++i) f.TwinZone[i] = TwinZone[i];
    f.ModifiedComment = ModifiedComment;
}

namespace {
void StepTexts(QTreeWidget* lv, const QStringList& texts) {
    for (QTreeWidgetItem* item : lv->selectedItems()) {
        // A text that is not in the list gives -1, so the next line sets the first text.
        const int i = texts.indexOf(item->text(1));
        // Moves on by one and wraps: with three texts, index 2 gives 3 % 3 = 0.
        item->setText(1, texts.value((i + 1) % static_cast<int>(texts.size())));
    }
}
} // namespace

// The cycle has another order than FloorKindTexts. This does no harm, because StoreStoreys finds
// the code by text and not by position here.
void TGlobalDataDlg::LabelSelKai1Click() {
    // "一般階" -> "塔屋階" -> "地下階" -> "一般階"
    StepTexts(LvKai1, {QStringLiteral("一般階"), QStringLiteral("塔屋階"), QStringLiteral("地下階")});
}

void TGlobalDataDlg::LabelSelKai2Click() {
    // Steps through S, RC and SRC and back to S.
    StepTexts(LvKai2, FloorMatTexts());
}

void TGlobalDataDlg::LabelInpCiClick() {
    // Used only when no shared dialog exists; the pointer then deletes the temporary one on
    // return.
    std::unique_ptr<TAllKaiDlg> own;
    TAllKaiDlg* dlg = AllKaiDlg;
    if (!dlg) {
        own = std::make_unique<TAllKaiDlg>(this);
        dlg = own.get();
    }
    // The link is enabled only for the two direct methods, so 1 stands for Ci and 18 for Qi here.
    // It is set before SetStat and SetData are called.
    dlg->nStat = RadMethod[1]->isChecked() ? 1 : 18;
    dlg->SetStat();
    dlg->SetData();
    Exec(*dlg);
}

void TGlobalDataDlg::LabelTwinClick() {
    // The floor list below starts at number 2, so a building with one storey would have nothing to
    // choose.
    if (JikuKaiNum[2] <= 1) {
        kv::ShowWarning(QStringLiteral("平屋の建物にこの指定を使うことはできません"));
        // Unticking by code sends no clicked signal, so UpdateControls must be called to grey the
        // link.
        ChkTwin->setChecked(false);
        UpdateControls();
        return;
    }
    // Refused only when neither direction has three spans; one direction with three is enough.
    if (JikuKaiNum[0] <= 2 && JikuKaiNum[1] <= 2) {
        kv::ShowWarning(QStringLiteral("スパン数が 3 未満の建物にこの指定を使うことはできません"));
        ChkTwin->setChecked(false);
        UpdateControls();
        return;
    }
    std::unique_ptr<TTwinTowerDlg> own;
    TTwinTowerDlg* dlg = TwinTowerDlg;
    if (!dlg) {
        own = std::make_unique<TTwinTowerDlg>(this);
        dlg = own.get();
    }
    QStringList floors, xs, ys;
    // Index 0 stands for number 2, the offset that StoreWallsAndTwin adds when it stores the
    // choice.
    for (int k = 2; k <= JikuKaiNum[2]; ++k) floors << JikuKaiName[kFloorNameBase + k];
    // A direction with n spans has n + 1 axes, hence the inclusive limit.
    for (int i = 0; i <= JikuKaiNum[0]; ++i) xs << JikuKaiName[i];
    for (int i = 0; i <= JikuKaiNum[1]; ++i) ys << JikuKaiName[kYAxisNameBase + i];
    // The order of the boxes is that of TwinZone: floor, left, right, lower, upper. The store step
    // depends on these positions.
    QComboBox* boxes[5] = {dlg->CboFloor, dlg->CboLeft, dlg->CboRight, dlg->CboLower, dlg->CboUpper};
    const QStringList* items[5] = {&floors, &xs, &xs, &ys, &ys};
    for (int i = 0; i < 5; ++i) {
        boxes[i]->clear();
        boxes[i]->addItems(*items[i]);
        // An index beyond the current list, for example 7 in a list of 5, falls back to the first
        // entry.
        boxes[i]->setCurrentIndex(TwinZone[static_cast<std::size_t>(i)] < boxes[i]->count()
                                      ? TwinZone[static_cast<std::size_t>(i)]
                                      : 0);
    }
    dlg->move(pos() + QPoint(50, 50));
    // Only an accepted dialog changes the zone, and the model receives it only with the main OK.
    if (Exec(*dlg) == QDialog::Accepted)
        for (int i = 0; i < 5; ++i) TwinZone[static_cast<std::size_t>(i)] = boxes[i]->currentIndex();
}

// OK: read the form and the profile edits, run the checks, copy the change
// counts back and close.  walltype/dialogs/GlobalData.cpp also copies
// ModifiedReport and reads the profile with GetProfileEdits (structure names
// cleared); here GetProfile keeps CboKozoX/CboKozoY and Ok gives TOkResult.
void TGlobalDataDlg::BtnOkClick() {
    // Both reads must come before Ok, which works on the form alone and does not look at the
    // controls.
    FromForm();
    GetProfile();
    const TOkResult r = Form.Ok();
    // Copied before the dialog closes and for every result, so the caller finds ModifiedWind set
    // even when no other change was counted and the dialog ends as cancelled. With Stay neither
    // branch runs and the dialog remains open.
    ModifiedGlobal = Form.ModifiedGlobal;
    ModifiedMat = Form.ModifiedMat;
    ModifiedWind = Form.ModifiedWind;
    if (r == TOkResult::Ok)
        done(QDialog::Accepted);
    else if (r == TOkResult::Cancel)
        reject();
}

} // namespace kv6
