/*
 * Writes the building's input as groups of tagged records, read from the global model tables.
 * MakeEchoPrint gives kv::WriteEchoFile the file, its name, the line counter and a body that puts
 * out the building, the settings and the lists once, then one story group a floor. The Put
 * routines collect values in a TRecord until its Put ends the record; PutData joins values into
 * text and splits it, and both tags and records reach the file through WriteLine, where nEchoLine
 * rises. PutStory takes whatever floor is loaded, so LoadFloor has to run before it.
 */
#include "walltype/core/TheEcho.h"

#include "platform/Text.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>

namespace kvw2 {

namespace {

using TRecord = kv::TEchoRecord<TTheEcho>;

// Highest index of a count held as "highest index" (-1 empty), kept inside
// a table of size entries: a damaged count writes only what the table holds.
int LastIndex(int count, std::size_t size) {
    // With 200 entries a count of 500 becomes 199 and a count of -5 becomes -1, so a loop running
    // to "<= last" makes no pass for an empty table.
    return std::clamp<int>(count, -1, static_cast<int>(size) - 1);
}

// An index outside the name table gives an empty text instead of reading past the table's end.
QString Name(int i) {
    return i >= 0 && i < kAxisNameCount ? JikuKaiName[static_cast<std::size_t>(i)] : QString();
}

} // namespace

QList<QByteArray> SplitEchoRecord(const QByteArray& text) {
    QList<QByteArray> lines;
    QByteArray rest = text;
    // The test is strict: a text of exactly 96 bytes stays one line, and 200 single-byte
    // characters give pieces of 96, 96 and 8.
    while (rest.size() > kEchoLineBytes) {
        // At most 96 bytes without splitting a character: 95 when byte 96
        // would be the lead byte of a double-byte character.
        const QByteArray head = kv::CutAnsiBytes(rest, kEchoLineBytes);
        lines << head;
        // Advances by the bytes really taken, not by 96: after a head of 95 the double-byte
        // character held back starts the next piece whole.
        rest = rest.mid(head.size());
    }
    // The remainder is added even if the text was empty, so the result has at least one line.
    lines << rest;
    return lines;
}

void TTheEcho::WriteLine(const QByteArray& line) {
    // The line end comes on top of the 96 bytes, so a full piece takes 98 bytes in the file.
    FFile.WriteBytes(line + "\r\n");
    ++nEchoLine;
}

void TTheEcho::PutTag(const QString& strTag) {
    WriteLine(kv::ToAnsi(strTag));
}

void TTheEcho::PutData(const kv::TEchoValues& s, int count) {
    QString text;
    // Slot 0 of s is not written; the values sit in slots 1 to kEchoSlots - 1, and a larger count
    // is cut to that range.
    const int last = std::min(count, kv::kEchoSlots - 1);
    for (int k = 1; k <= last; ++k) {
        if (k > 1) text += QLatin1Char(',');
        text += s[static_cast<std::size_t>(k)];
    }
    text += QLatin1Char(';');
    // Converts before splitting because the width counts bytes, not characters. The semicolon
    // counts too: 96 bytes of values make a second line holding ";" alone.
    for (const QByteArray& line : SplitEchoRecord(kv::ToAnsi(text))) WriteLine(line);
}

void TTheEcho::MakeEchoPrint() {
    kv::WriteEchoFile(FFile, strEchoFile, nEchoLine, [this] {
        PutTag(QStringLiteral("<Kelvane_W>"));
        PutBuilding();
        PutSettings();
        PutLists();
        const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
        for (int f = 0; f <= nF; ++f) {
            // Replaces the floor tables that PutStory reads; without it each story would repeat
            // the floor loaded before.
            LoadFloor(f, 1);
            PutTag(QStringLiteral("<Story Order=\"%1\">").arg(f + 1));
            PutStory(f);
            PutTag(QStringLiteral("</Story>"));
        }
        PutTag(QStringLiteral("</Kelvane_W>"));
    });
}

void TTheEcho::PutBuilding() {
    const int nX = LastIndex(JikuKaiNum[0], kMaxAxis);
    const int nY = LastIndex(JikuKaiNum[1], kMaxAxis);
    const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
    PutTag(QStringLiteral("<Building>"));
    TRecord r(*this);
    // The counts go out as stored, while the loops below use the bounded nX, nY and nF.
    r.Int(JikuKaiNum[0]).Int(JikuKaiNum[1]).Int(JikuKaiNum[2]).Put();
    for (int i = 0; i <= nX; ++i) r.Text(Name(i));
    r.Put();
    for (int i = 0; i <= nY; ++i) r.Text(Name(kYAxisNameBase + i));
    r.Put();
    for (int i = 0; i <= nF; ++i) r.Text(Name(kFloorNameBase + i));
    r.Put();
    // Spans start at 1, being one fewer than the axes: nX = 3 gives four names and three spans.
    // SpanLen holds X, Y and floor heights one after another, kSpanRow entries apart.
    for (int i = 1; i <= nX; ++i) r.Single(SpanLen[static_cast<std::size_t>(i)]);
    r.Put();
    for (int i = 1; i <= nY; ++i) r.Single(SpanLen[static_cast<std::size_t>(kSpanRow + i)]);
    r.Put();
    for (int i = 1; i <= nF; ++i) r.Single(SpanLen[static_cast<std::size_t>(2 * kSpanRow + i)]);
    r.Put();
    // Stops below nF: the highest level has a name and a level value, but its kind is not written.
    for (int i = 0; i < nF; ++i) r.Int(KaiKind[static_cast<std::size_t>(i)][0]);
    r.Put();
    for (int i = 0; i <= nF; ++i) r.Single(KaiLevel[static_cast<std::size_t>(i)]);
    r.Put();
    PutTag(QStringLiteral("</Building>"));
}

void TTheEcho::PutSettings() {
    const int nF = LastIndex(JikuKaiNum[2], kMaxFloor);
    const auto& g = GlobalOpt;
    const auto& m = MatOpt;
    TRecord r(*this);
    PutTag(QStringLiteral("<Load>"));
    // The twelfth position carries no value of this program: written empty.
    r.Int(g[0]).Int(g[1]).Int(g[2]).Int(g[3]).Scaled(g[4], 1000).Scaled(g[5], 1000).Int(g[6]);
    // Continues the record begun above. Item 10 comes before item 9, so the C0 coefficients of X
    // and Y stand side by side and the Rt switch follows; a stored 200 means 0.2.
    r.Scaled(g[7], 1000).Scaled(g[8], 1000).Scaled(g[10], 1000).Int(g[9]).Text(QString()).Put();
    // One record a direction, X then Y, each with the floors in index order.
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < nF; ++i)
            r.Scaled(KaiLoad[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)], 1000);
        r.Put();
    }
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < nF; ++i)
            r.Scaled(KaiLoad2[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)], 10);
        r.Put();
    }
    // Stops at item 3, since item 4 is a mark set by the stress stage and not input; the BetaOpt
    // record below leaves out kBetaCaseDone in the same way.
    for (int i = 0; i <= 3; ++i) r.Int(SnowOpt[static_cast<std::size_t>(i)]);
    r.Put();
    r.Int(BetaOpt[kBetaKind])
        .Int(BetaOpt[kBetaPressure])
        .Int(BetaOpt[kBetaProjX])
        .Int(BetaOpt[kBetaProjY])
        .Put();
    PutTag(QStringLiteral("</Load>"));

    PutTag(QStringLiteral("<Material>"));
    // Positions 14 and 15 carry no value of this program: written empty.
    for (int i = 0; i <= 10; ++i) r.Int(m[static_cast<std::size_t>(i)]);
    // The covers are kept in tenths of a millimetre: 400 stands for 40 mm.
    r.Scaled(m[11], 10).Scaled(m[12], 10).Text(QString()).Text(QString()).Put();
    PutTag(QStringLiteral("</Material>"));

    PutTag(QStringLiteral("<Design>"));
    r.Int(g[12]).Int(m[16]).Scaled(m[17], 100).Scaled(m[18], 100).Put();
    PutTag(QStringLiteral("</Design>"));
}

void TTheEcho::PutLists() {
    TRecord r(*this);
    const int slabs = LastIndex(nSlabList, SlabList.size());
    // nSlabList is the highest index, so the tag gets one more: -1 announces 0 entries, 4
    // announces 5.
    PutTag(kv::EchoListTag("SlabList", slabs + 1));
    for (int i = 0; i <= slabs; ++i) {
        const SlabLoad& s = SlabList[static_cast<std::size_t>(i)];
        r.Int(i).Text(s.Room);
        for (int16_t mark : s.Mark) r.Int(mark);
        for (const QString& name : s.LoadName) r.Text(name);
        for (const auto& pair : s.DeadLoad)
            for (int16_t v : pair) r.Scaled(v, 100);
        for (int16_t v : s.LiveLoad) r.Scaled(v, 100);
        for (int16_t v : s.TotalLoad) r.Scaled(v, 100);
        r.Int(s.XY).Int(s.Snow).Put();
    }
    PutTag(kv::EchoEndTag("SlabList"));
    kv::PutEchoNameList(*this, "SlabName", SlabName);

    const int subBeams = LastIndex(nSubBeamList, SubBeamList.size());
    PutTag(kv::EchoListTag("SubBeamList", subBeams + 1));
    for (int i = 0; i <= subBeams; ++i) {
        const auto& s = SubBeamList[static_cast<std::size_t>(i)];
        r.Int(i).Int(s[2]).Int(s[3]).Int(s[7]).Put();
    }
    PutTag(kv::EchoEndTag("SubBeamList"));
    kv::PutEchoNameList(*this, "SubBeamName", SubBeamName);

    // Serves both wall bar tables. Unlike the other lists the count needs no + 1, and its lower
    // bound is 0 because row 0 is never written.
    const auto wallList = [&](const char* tag, const auto& rows, int count) {
        // Rows are used from 1; the count is the highest row.
        const int n = std::clamp<int>(count, 0, static_cast<int>(rows.size()) - 1);
        PutTag(kv::EchoListTag(tag, n));
        for (int row = 1; row <= n; ++row) {
            r.Int(row);
            for (int k = 0; k <= 6; ++k)
                r.Int(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)]);
            r.Put();
        }
        PutTag(kv::EchoEndTag(tag));
    };
    wallList("WallList1", WallList1, nWallList1);
    wallList("WallList2", WallList2, nWallList2);
}

void TTheEcho::PutStory(int nKai) {
    (void)nKai; // the floor's tables are the ones loaded
    TRecord r(*this);
    const auto& b = KaiBasic;
    PutTag(QStringLiteral("<Basic>"));
    // Unit weights are kept x 100, so 2400 is 24 kN/m3, and they go out as main beams, small
    // beams, walls. The finishing weight in item 3 on the next line stays in its stored unit,
    // kN/m2 x 1000.
    r.Int(b[9]).Int(b[4]).Int(b[13]).Int(b[29]).Scaled(b[1], 100).Scaled(b[12], 100).Scaled(b[10], 100);
    r.Int(b[3]).Scaled(b[22], 100).Scaled(b[23], 100).Int(b[24]).Int(b[25]).Put();
    PutTag(QStringLiteral("</Basic>"));

    const int beams = LastIndex(nBeamList, BeamList.size());
    PutTag(kv::EchoListTag("BeamList", beams + 1));
    for (int i = 0; i <= beams; ++i) {
        const auto& s = BeamList[static_cast<std::size_t>(i)];
        r.Int(i).Int(s[2]).Int(s[3]).Int(s[7]).Int(s[8]);
        for (int k = 9; k <= 14; ++k) r.Text(kv::BarCountText(s[static_cast<std::size_t>(k)]));
        // Each of these items holds two numbers in one value, parted by 1000: 10200 is 10 and 200.
        for (int k = 15; k <= 17; ++k) r.DivMod(s[static_cast<std::size_t>(k)], 1000);
        r.Int(s[18]).Int(s[19]).Int(s[22]).Put();
    }
    PutTag(kv::EchoEndTag("BeamList"));
    kv::PutEchoNameList(*this, "BeamName", BeamName);

    const int loads = LastIndex(nMemberLoad, MemberLoad.size());
    PutTag(kv::EchoListTag("MemberLoad", loads + 1));
    for (int i = 0; i <= loads; ++i) {
        const BeamLoad& l = MemberLoad[static_cast<std::size_t>(i)];
        r.Int(i).Int(l.UserNum).Text(l.Comment).Scaled(l.WLoad, 100).Int(l.PLoad1).Scaled(l.PLoad2, 100);
        for (int k = 0; k <= 4; ++k) r.Int(l.Used[static_cast<std::size_t>(k)]);
        // Both is reduced to a yes or no here, whereas Used above keeps its number.
        for (int k = 0; k <= 4; ++k) r.Flag(l.Both[static_cast<std::size_t>(k)] != 0);
        for (int32_t v : l.Data) r.Scaled(v, 100);
        r.Put();
    }
    PutTag(kv::EchoEndTag("MemberLoad"));

    const int nX = LastIndex(JikuKaiNum[0], kMaxAxis);
    const int nY = LastIndex(JikuKaiNum[1], kMaxAxis);
    PutTag(QStringLiteral("<NodeInformation>"));
    // Points without a node are written as well, so the group has (nX + 1) * (nY + 1) records, all
    // Y of one X together.
    for (int x = 0; x <= nX; ++x) {
        for (int y = 0; y <= nY; ++y) {
            const GridPoint& n = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            r.Int(x).Int(y);
            for (int k = 0; k <= 5; ++k) r.Int(n[static_cast<std::size_t>(k)]);
            for (int k : {17, 7, 15, 16, 18, 19}) r.Int(n[static_cast<std::size_t>(k)]);
            r.Put();
        }
    }
    PutTag(QStringLiteral("</NodeInformation>"));

    const int placed = LastIndex(nBeamInfo, BeamInfo.size());
    PutTag(kv::EchoListTag("BeamInformation", placed + 1));
    for (int i = 0; i <= placed; ++i) {
        const BeamRow& p = BeamInfo[static_cast<std::size_t>(i)];
        // A free row still gets a short record: grid items 1 and 2 refer to beams by row, so the
        // row numbers must stay unbroken.
        if (p[0] == -1) {
            r.Int(i).Int(-1).Put();
            continue;
        }
        // Starts from 24 zeros, so each value has a fixed position whatever parts the beam has;
        // SetInt counts positions from 1.
        r.Zeros(24).SetInt(1, i).SetInt(2, p[0]).SetInt(3, p[1]);
        // Wall items 2 to 8 go to positions 4 to 10 and items 16 to 19 to positions 11 to 14.
        // Without a wall these stay 0, so the kind reads 0 there and not the stored -1.
        if (p[2] != -1) {
            for (int k = 2; k <= 8; ++k) r.SetInt(k + 2, p[static_cast<std::size_t>(k)]);
            for (int k = 16; k <= 19; ++k) r.SetInt(k - 5, p[static_cast<std::size_t>(k)]);
        }
        r.SetInt(15, p[30]).SetInt(16, p[32]).SetScaled(17, p[23], 100).SetInt(18, p[11]).SetInt(19, p[20]);
        // Positions 20 to 24 describe the cantilever slab and stay 0 when the beam has none, even
        // if its row still holds old values.
        if (p[20] > 0)
            r.SetInt(20, p[21]).SetInt(21, p[22]).SetInt(22, p[39]).SetInt(23, p[40]).SetScaled(24, p[28],
                                                                                                100);
        r.Put();
    }
    // The closing tag is spelled so in every echo file.
    PutTag(QStringLiteral("</BeamInformaion>"));

    const int patterns = LastIndex(nSlabInfo, SlabInfo.size());
    for (int i = 0; i <= patterns; ++i) {
        const SubFrame& f = SlabInfo[static_cast<std::size_t>(i)];
        const auto& d = f.Data;
        // Data[20] counts the small beams; Data[23] is the highest slab
        // index (-1 a free slot).
        const int lastBeam = std::clamp<int>(d[20], 0, static_cast<int>(f.Beam.size())) - 1;
        const int lastSlab = LastIndex(d[23], f.Slab.size());
        PutTag(QStringLiteral("<SlabInformaion>"));
        r.Zeros(25).SetInt(1, i).SetInt(2, d[0]).SetInt(3, d[1]).SetInt(4, d[2] + 1).SetInt(5, d[3] + 1);
        // Items 4 to 11 fill positions 8 to 15 only if d[0] is above 0, and items 12 to 19 fill 16
        // to 23 only if d[1] is; otherwise the zeros remain.
        if (d[0] > 0)
            for (int k = 4; k <= 11; ++k) r.SetInt(k + 4, d[static_cast<std::size_t>(k)]);
        if (d[1] > 0)
            for (int k = 12; k <= 19; ++k) r.SetInt(k + 4, d[static_cast<std::size_t>(k)]);
        // Position 24 is the highest small-beam index, not the count: three beams give 2, none
        // gives -1.
        r.SetInt(24, lastBeam).SetInt(25, d[23]).Put();
        PutTag(QStringLiteral("<SubBeam>"));
        for (int k = 0; k <= lastBeam; ++k) {
            for (int16_t v : f.Beam[static_cast<std::size_t>(k)]) r.Int(v);
            r.Put();
        }
        PutTag(QStringLiteral("</SubBeam>"));
        PutTag(QStringLiteral("<Slab>"));
        // All slab values share one record, unlike the small beams with one each; a free slot
        // leaves ";" alone.
        for (int k = 0; k <= lastSlab; ++k) r.Int(f.Slab[static_cast<std::size_t>(k)]);
        r.Put();
        PutTag(QStringLiteral("</Slab>"));
        PutTag(QStringLiteral("</SlabInformaion>"));
    }
}

} // namespace kvw2
