#pragma once
// Allowable-stress checks of the section-calculation stand-in: the material
// values and the member formulas, each written out with its units and a
// worked example in outside/README.md.  Units: lengths in cm unless said,
// areas in cm2, stresses in N/mm2, moments in kN.m, forces in kN.
#include <array>
#include <optional>
#include <vector>

namespace kvmat {

// Deformed bar sizes 0..10: D10, D13, D16, D19, D22, D25, D29, D32, D35,
// D38, D41.
inline constexpr int kBarSizes = 11;
// Nominal area (cm2) and diameter (mm) of a bar size; 0 outside 0..10.
double BarArea(int size);
double BarDiameter(int size);

// Bar grades: the grade digits of the export (0 SD295, 1 SD345, 2 SD390,
// 3 SD490) and the round bars.
enum TBarGrade : int { kSD295 = 0, kSD345 = 1, kSD390 = 2, kSD490 = 3, kSR235 = 4, kSR295 = 5 };

struct TAllowable {
    double Long = 0;
    double Short = 0;
};

// Allowable tensile stress of main bars of a grade and size.
TAllowable MainBarFt(int grade, int size);
// Allowable tensile stress of shear reinforcement (wft) of a grade.
TAllowable ShearBarFt(int grade);

// Concrete of strength Fc: compression fc = Fc/3 (short x 2), shear
// fs = min(Fc/30, 0.49 + Fc/100) (short x 1.5).
TAllowable ConcreteFc(double Fc);
TAllowable ConcreteFs(double Fc);

// The check ratio of a demand against a capacity: demand / capacity, 0 for
// no demand, kNoCapacity when the capacity is 0 against a demand.
inline constexpr double kNoCapacity = 327.67;
double CheckRatio(double demand, double capacity);

// Distance (cm) from the face to the centroid of one face's main bars:
// cover (cm) + the stirrup's diameter + half the main bar's (diameters mm);
// a second layer lies a bar diameter plus the clear space max(1.5 d,
// 31.25 mm) further in, and the centroid weighs the layers by their counts.
double BarCentroid(double cover, double stirrupDia, int mainSize, int first, int second);

// RC girder bending: Ma = at.ft.j with j = 7d/8 (at cm2, ft N/mm2, d cm).
double GirderMa(double at, double ft, double d);
// Shear span factor alpha = 4 / (M / (Q d) + 1), kept within 1..2; 1 when
// Q is 0 (M kN.m, Q kN, d cm).  This is the girders' range.
double ShearAlpha(double M, double Q, double d);
// The same factor for columns, kept within 1..1.5.
double ColumnShearAlpha(double M, double Q, double d);
// The design shear method of the RC girder and column headers that asks for
// the short-term check for damage control (0 is QL + n1.QE).
inline constexpr int kShearDamageControl = 3;

// RC girder shear: QA = b.j.(alpha.fs + 0.5.wft.(pw - pwOffset)) (b, d cm;
// pw a ratio, used up to pwLimit; the bar term is never negative).  Long
// term is written with wft 0, so it is b.j.alpha.fs.
double GirderQA(double b, double d, double alpha, double fs, double wft, double pw, double pwOffset = 0.002,
                double pwLimit = 0.012);

// Steel of design strength F: ft = F/1.5, the critical slenderness
// Lambda = sqrt(pi^2 E / (0.6 F)) with E = 205000, the long-term allowable
// compressive stress at slenderness lambda, and the long-term allowable
// bending stress from the lateral-buckling terms fb1 (lb/i, C) and fb2
// (lb.h/Af, lb and h in the same unit, Af in their square): max(fb1, fb2),
// at most ft.
inline constexpr double kSteelE = 205000.0;
double SteelFt(double F);
double SteelLambda(double F);
double SteelFc(double F, double lambda);
double SteelFb(double F, double lbOverI, double C, double lbhOverAf);

// Steel grades of the girder sections (0 SS400, 1 SN400, 2 SM490, 3 SN490,
// 4 SM520): the design strength F (N/mm2); 0 for another code.
double SteelF(int grade);
// Long-term allowable shear stress fs = F / (1.5 sqrt 3).
double SteelFs(double F);
// An H section of height H, width B, web tw and flange tf (mm): the
// section modulus about the strong axis (mm3, fillets left out), the web
// area (mm2), and the radius of gyration (mm) of the compression flange
// with a sixth of the web about the weak axis.
double HZx(double H, double B, double tw, double tf);
// The second moment of area (mm4) of an H section about its strong axis,
// fillets left out.
double HIx(double H, double B, double tw, double tf);

// The Young's modulus of concrete (N/mm2) of weight gamma (kN/m3) and
// strength Fc: 3.35e4 (gamma / 24)^2 (Fc / 60)^(1/3).
double ConcreteE(double gamma, double Fc);
// The elastic deflection (mm) of a girder of span L (mm) and stiffness E I
// (N/mm2, mm4) under its long-term load: at the centre (5 M0 - 6 Me) L^2 /
// (48 E I) with the end moments hog1, hog2 (kN.m, top tension positive),
// Me their mean and M0 = Mc + Me the simple beam's centre moment (Mc the
// sagging centre moment), the uniform load's simple-beam deflection 5 M0
// L^2 / (48 E I) less the end moments' Me L^2 / (8 E I); with `simple`
// (mm) the simple beam's centre deflection of the actual loads in place of
// the uniform load's.  A cantilever's tip M L^2 / (4 E I) with M the
// larger end moment.  Never below 0.
double GirderDeflection(double L, double E, double I, double hog1, double Mc, double hog2, bool cantilever,
                        std::optional<double> simple = std::nullopt);
// The simple beam's centre deflection (mm) of the girder's long-term loads
// when the stress line carries it as its 11th value (the exact long-term
// deflection option: EI times the deflection, kN.m2 x mm, the main
// program's sum in kN.m3 x 1000), over the girder's stiffness E I (N/mm2,
// mm4); none when the line has no such value.
std::optional<double> SimpleBeamDeflection(const std::vector<double>& stress, double E, double I);
double HWebArea(double H, double tw, double tf);
double HFlangeI(double H, double B, double tw, double tf);

// RC beam-column joint: QAj = kappaA.(fs - 0.5).bj.D with fs the short-term
// concrete shear stress (bj, D cm; kappaA 10 cross, 7 T, 5 L).
double JointQA(double kappaA, double Fc, double bj, double D);
// The same with the short-term fs given (lightweight concrete: 0.9 fs);
// never below 0.
double JointQAOfFs(double kappaA, double fs, double bj, double D);

} // namespace kvmat
