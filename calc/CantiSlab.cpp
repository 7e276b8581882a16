// Cantilever slabs given on a girder: their load terms on the girder, floor
// area, seismic weights, node loads of re-entrant corner parts and the tip
// line load.  Lengths in m, loads in kN/m.
#include "calc/CantiSlab.h"

#include "calc/LoadTerms.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/CalcShared.h"
#include "model/Queries.h"
#include "model/TableItems.h"

#include <cmath>

namespace kv6 {

// Fixed-end moments cl and cr (opposite signs), midspan moment m0 of the simple span and end
// shears ql and qr, for a load w over the part of length l left after an unloaded c at the left
// and b at the right. With l = 6, c = b = 1, w = 10: m = 4, W = 40, ql = qr = 20 and m0 = 60 - 20
// = 40.
void CalcCantiSlabCmq(float l, float c, float b, float w, float& cl, float& cr, float& m0, float& ql,
                      float& qr) {
    // The fixed-end factor is the truncated 0.08333 the calculation has
    // always used.
    constexpr float k12 = 0.08333f;
    if (c < 0.001f && b < 0.001f) {
        cl = -k12 * w * l * l;
        cr = k12 * w * l * l;
        m0 = 0.125f * w * l * l;
        ql = qr = 0.5f * w * l;
        return;
    }
    const float m = l - c - b;
    // With no loaded part left the outputs are zeroed here, because the formulas below divide by l
    // and m.
    if (l <= 0.0f || m <= 0.0f) {
        cl = cr = m0 = ql = qr = 0.0f;
        return;
    }
    const float W = w * m, o = b + m, u = c + m;
    cl = -k12 * W * (o * o * o * (l + 3.0f * c) - b * b * b * (l + 3.0f * (c + m))) / (l * l * m);
    cr = k12 * W * (u * u * u * (l + 3.0f * b) - c * c * c * (l + 3.0f * (b + m))) / (l * l * m);
    ql = W / 2.0f * (m + 2.0f * b) / l;
    qr = W / 2.0f * (m + 2.0f * c) / l;
    // R is ql times l / 2, the moment at midspan from the left reaction alone. It stands when the
    // load lies wholly right of the middle; a load across the middle takes off the moment of its
    // part left of it, and one wholly to the left is worked from the right reaction.
    const float R = W / 2.0f * (b + m / 2.0f);
    if (c > l / 2.0f)
        m0 = R;
    else if (c + m > l / 2.0f)
        m0 = R - (l / 2.0f - c) * (l / 2.0f - c) * (W / 2.0f) / m;
    else
        m0 = W / 2.0f * (c + m / 2.0f);
}

namespace {

// Adds to the girder's results, scaled by k, so slab load and tip load accumulate.
void AddTerms(WorkForBeam& g, float k, float l, float c, float d, float q) {
    float cl = 0, cr = 0, m0 = 0, ql = 0, qr = 0;
    CalcCantiSlabCmq(l, c, d, q, cl, cr, m0, ql, qr);
    g.Rslt[5] += k * cl;
    g.Rslt[6] += k * cr;
    g.Rslt[7] += k * m0;
    g.Rslt[8] += k * ql;
    g.Rslt[9] += k * qr;
}

} // namespace

void TLoadStage::CalcCantiSlab(int b, int nStart, int nEnd, float angle, float al) {
    if (b < 0 || b >= static_cast<int>(BeamInfo.size()) || b >= static_cast<int>(WorkBeam.size())) return;
    if (TargetKai < 0 || TargetKai >= kMaxFloor) return;
    const BeamRow& row = BeamInfo[b];
    WorkForBeam& g = WorkBeam[b];
    float c = static_cast<float>(row[kBeamCantiStart]) / 1000.0f;
    float d = static_cast<float>(row[kBeamCantiEnd]) / 1000.0f;
    float oA = 0.0f, oB = 0.0f;
    // A negative offset means the slab runs past the girder's end: -1500 mm gives oA = 1.5 and c =
    // 0. The girder carries gl only, while the overhangs go to the end nodes.
    if (c < -0.1f) oA = -c, c = 0.0f;
    if (d < -0.1f) oB = -d, d = 0.0f;
    const float gl = al - c - d;
    if (gl < 0.001f) return;
    const float w = static_cast<float>(row[kBeamCantiLen]) / 1000.0f;
    const float cosA = std::cos(angle);
    const float along = gl + oA + oB;
    const auto node = [&](int n) -> bool {
        return n >= 1 && n < static_cast<int>(NodeLoadArray.size()) &&
               n < static_cast<int>(NodeELoadArray.size());
    };
    const int member = row[kBeamNumber];
    const bool disp = CalcDisp == 1 && member >= 0 && member < static_cast<int>(BeamDisp.size());

    // The slab's own load; an entry that does not resolve gives none.
    const int k = ListRow(SlabName, row[kBeamCantiSlab]);
    if (k >= 0) {
        const kv::SlabLoad& s = SlabList[k];
        KaiStory[TargetKai][kStoryArea] += along * w;
        // Snow kind 1 only counts the slab here; the snow load itself is added from kind 2 up.
        if (SnowOpt[kSnowKind] > 0 && s.Snow) ++SnowIndex[TargetKai];
        if (s.Wind && (s.WindLoad[0] || s.WindLoad[1] || s.WindLoad[2] || s.WindLoad[3]))
            ++WindIndex[TargetKai];
        float sL = 0.0f;
        if (SnowOpt[kSnowKind] > 1 && s.Snow) {
            float snow = 0.0f;
            CalcSnowLoad(angle, snow);
            snow /= 1000.0f;
            sL = static_cast<float>(StrOpt(kMatSnowLong)) / 100.0f * snow;
            const float sE = snow * static_cast<float>(StrOpt(kMatSnowShort)) / 100.0f;
            fRun.SetELoad(-1, 12, 0, sE * w * along);
        }
        // Table loads are in hundredths: 600 with w = 1.5 m and no snow gives 6.0 * 1.5 = 9 kN/m
        // along the girder.
        const float q = (static_cast<float>(s.TotalLoad[3]) / 100.0f + sL) * w;
        AddTerms(g, cosA, al, c, d, q);
        if (disp) BeamDisp[member] += dtyp_20(al, c, gl, d, 1, 1, q) * cosA;
        if (g.Data[15] < 2 && row[44] != 1) g.Data[15] += 1;
        const float qE = static_cast<float>(s.TotalLoad[4]) / 100.0f * w;
        fRun.SetELoad(-1, 1, k, qE * along);

        // The nodes receive only the end shears of the difference between q and qE; the moments
        // from this call are not used.
        const float h = q - qE;
        float cl = 0, cr = 0, m0 = 0, ql = 0, qr = 0;
        CalcCantiSlabCmq(al, c, d, h, cl, cr, m0, ql, qr);
        if (node(nStart)) NodeELoadArray[nStart] += ql;
        if (node(nEnd)) NodeELoadArray[nEnd] += qr;
        if (oA > 0.1f && node(nStart)) {
            NodeLoadArray[nStart][1] += oA * q;
            NodeELoadArray[nStart] += h * oA;
        }
        if (oB > 0.1f && node(nEnd)) {
            NodeLoadArray[nEnd][1] += oB * q;
            NodeELoadArray[nEnd] += h * oB;
        }
    }

    // Line load at the slab's tip.
    if (row[kBeamCantiLoad] > 0) {
        // Applied even when no slab entry resolves.
        const float t = static_cast<float>(row[kBeamCantiLoad]) / 100.0f;
        AddTerms(g, cosA, al, c, d, t);
        fRun.SetELoad(-1, 10, 0, t * gl);
        // At an overhang the line load covers the extra tip length and the side edge of length w:
        // oA = w = 1.5 and t = 2 give 6 kN on the node.
        if (oA > 0.1f) {
            fRun.SetELoad(-1, 10, 0, (oA + w) * t);
            if (node(nStart)) NodeLoadArray[nStart][1] += (oA + w) * t;
        }
        if (oB > 0.1f) {
            fRun.SetELoad(-1, 10, 0, (oB + w) * t);
            if (node(nEnd)) NodeLoadArray[nEnd][1] += (oB + w) * t;
        }
        if (disp) BeamDisp[member] += dtyp_20(al, c, gl, d, 1, 1, t) * cosA;
    }
}

} // namespace kv6
