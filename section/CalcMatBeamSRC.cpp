// The SRC girder export of the section design: per section an RC text and a
// steel text, per girder seven lines, the end strengths of both parts summed
// into W196 and the node values of W10 passed on unchanged in W195.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "section/CalcMat.h"
#include "section/ExportKinds.h"
#include "section/ExportSkeleton.h"

#include <QStringList>
#include <algorithm>
#include <memory>

namespace kv6 {

namespace {

constexpr int kSRCGirderKind = 2;

// The SRC girders on the export skeleton: no seismic factor, a girder left
// out of the design (W2 word 14) has no block, cantilevers included.
class TBeamSRCExport final : public TGirderExport {
public:
    TBeamSRCExport(TCalcMat& mat, int snowFlag, int baseFlag)
        : TGirderExport(mat, kSRCGirderKind, snowFlag, baseFlag) {}
    void WriteHeader() override;

protected:
    void SetStoryFactors(int f) override {
        auto& ks = KaiStory[static_cast<std::size_t>(f)];
        ks[kMatStoryGirderFactorX] = ks[kMatStoryGirderFactorY] = 1.0f;
    }
    bool SectionTexts(std::array<int16_t, 45>& it, QStringList& texts) override;
    std::array<float, 4> EndStrengths(const TGirderAt& g) override;
    bool LeftOut(const TGirderAt& g) const override { return WallGirderLeftOut(Kind, g.Data[14], g.Canti); }
    void WriteGirderLines(const TExportFrame& frame, TGirderAt& g) override;
};

// The RC text, then the steel text with its splice.
bool TBeamSRCExport::SectionTexts(std::array<int16_t, 45>& it, QStringList& texts) {
    if (!GirderBarsKnown(it)) {
        AddCheckMessage(503, -1, -1, -1, -1);
        return false;
    }
    const auto item = [&](int i) -> int16_t& { return it[static_cast<std::size_t>(i)]; };
    // RC part.
    for (int i : {15, 16, 17})
        if (item(i) == 0) item(i) = 2000;
    if (item(18) == 1) {
        item(13) = item(9);
        item(14) = item(10);
        item(17) = item(15);
    }
    QStringList rc;
    rc << MatReal(item(2) / 10.0) << MatReal(item(3) / 10.0);
    for (int i = 7; i <= 17; ++i) rc << QString::number(item(i));
    rc << QString::number(item(19)) << QString::number(item(18));
    // Steel part.
    if (item(37) == 1)
        for (int i = 0; i < 5; ++i) item(28 + i) = item(23 + i);
    QStringList st;
    for (int i = 23; i <= 32; ++i) st << MatReal(item(i) / 10.0);
    st << MatReal(item(33) / 100.0) << MatReal(item(34) / 100.0);
    st << QString::number(std::max<int>(item(38), 0)) << QString::number(std::max<int>(item(39), 0));
    std::array<int, 5> joint = {item(35), 0, 0, 0, 0};
    if (MatItem(kMatJointList) > 0) {
        const int r = TCalcMat::FindJoint(item(28), item(29), item(30), item(31), item(39));
        if (r > 0) {
            const std::array<int, 7> data = TCalcMat::GetJointData(r);
            std::copy_n(data.begin(), 5, joint.begin());
        }
    }
    for (int v : joint) st << QString::number(v);
    texts << rc.join(QLatin1Char(' ')) << st.join(QLatin1Char(' '));
    return true;
}

void TBeamSRCExport::WriteHeader() {
    TMatExportFile& out = Mat.ExpFile;
    out.WriteLine(BarGradesLine());
    const QString x =
        QStringList{QString::number(MatItem(kMatBeamFace)), QString::number(MatItem(kMatSRCBeamSteel)),
                    QString::number(MatItem(kMatSRCBeamRC))}
            .join(QLatin1Char(' '));
    out.WriteLine(x);
    out.WriteLine(MatItem(kMatSameXY) == 0
                      ? QStringList{QString::number(MatItem(kMatBeamFace + kMatDirStep)),
                                    QString::number(MatItem(kMatSRCBeamSteel + kMatSRCDirStep)),
                                    QString::number(MatItem(kMatSRCBeamRC + kMatSRCDirStep))}
                            .join(QLatin1Char(' '))
                      : x);
    out.WriteLine(QString::number(MatItem(kMatSteelBeam)) + QLatin1Char(' ') +
                  QString::number(MatItem(kMatSteelBeamCentre)));
    out.WriteLine(
        QStringList{MatReal(MatItem(kMatWebBeamFixed) / 100.0), MatReal(MatItem(kMatWebBeamEnd) / 100.0),
                    MatReal(MatItem(kMatWebSplice) / 100.0), QString::number(MatItem(kMatBeamWebBending)),
                    QString::number(MatItem(kMatSpliceBoltHoles)), QString::number(MatItem(kMatScallop))}
            .join(QLatin1Char(' ')));
}

// The RC part's and the steel part's end strengths summed.
std::array<float, 4> TBeamSRCExport::EndStrengths(const TGirderAt& g) {
    std::array<float, 4> s{};
    if (g.Data[14] != 0) {
        s.fill(-999.0f);
        return s;
    }
    std::array<float, 4> rc{}, st{};
    Mat.CalcBeamMuRC((*g.Texts)[0], g.F, rc, g.Data[15]);
    TCalcMat::CalcBeamMpS((*g.Texts)[1], st);
    for (std::size_t i = 0; i < 4; ++i) s[i] = rc[i] + st[i];
    return s;
}

void TBeamSRCExport::WriteGirderLines(const TExportFrame& frame, TGirderAt& g) {
    const int d = frame.Dir;
    // Identification: no design flag.
    Mat.ExpFile.WriteLine(QStringList{QString::number(g.NameIndex), QString::number(d),
                                      QString::number(frame.Number), QString::number(g.F),
                                      QString::number(g.P), QString::number(g.Canti),
                                      QString::number(SnowFlag < 1 ? 0 : SnowOpt[kSnowKind])}
                              .join(QLatin1Char(' ')));
    // The RC text with the continuity flags, the steel text.
    const std::array<int, 2> c = ContinuityFlags(g);
    Mat.ExpFile.WriteLine((*g.Texts)[0] + QLatin1Char(' ') + QString::number(c[0]) + QLatin1Char(' ') +
                          QString::number(c[1]));
    Mat.ExpFile.WriteLine((*g.Texts)[1]);
    // Span: no clear-span ratio, the column factor last.
    const float L = SpanLength(g);
    const std::array<float, 13> v = SpanValues(g, d, L, 1);
    if (v[3] + v[4] + 0.1f > L && MatItem(kMatBeamShear + kMatDirStep * d) > 0)
        AddCheckMessage(518, 2, frame.W, g.F, g.P);
    Mat.ExpFile.WriteLine(TCalcMat::GetRealText(v, 12) + QLatin1Char(' ') +
                          MatFixed("%8.2f", Mat.GetColFactor(g.F, g.P)));
    // Stresses, without a seismic factor, and snow.
    WriteStressLines(g, Stresses(g, d));
}

} // namespace

std::unique_ptr<TMemberExport> MakeSRCGirderExport(TCalcMat& mat, int snowFlag, int baseFlag) {
    return std::make_unique<TBeamSRCExport>(mat, snowFlag, baseFlag);
}

int TCalcMat::ExportBeamSRC(int SnowFlag, int BaseFlag) {
    return RunMemberExport(*this, *MakeSRCGirderExport(*this, SnowFlag, BaseFlag));
}

} // namespace kv6
