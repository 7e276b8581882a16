// The sample document through the load stage with the floor's member
// properties: W2 and W3 carry the section values and the weight breakdown
// of each floor books girder and column weights.
#include "CalcDoubles.h"
#include "calc/Sections.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/DataFile.h"
#include "model/Globals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

using kvtest::FileBytes;
float SingleAt(const QByteArray& b, qint64 pos) {
    return kvtest::At<float>(b, pos);
}
// The run with the weight breakdown kept as it stands when it is written,
// without the story-stiffness analysis.
class TSampleCalc : public kvtest::TELoadKeepingCalc {
public:
    using TELoadKeepingCalc::TELoadKeepingCalc;
    bool Booked(int floor, int kind) const {
        const QString key = QString::number((floor + 100) * 100000 + kind * 1000);
        const int i = static_cast<int>(Names.indexOf(key));
        return i >= 0 && i < Values.size() && Values[i].toLongLong() > 0;
    }
};

TEST(FloorSectionsSample, SampleDocumentGetsMemberProperties) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TSampleCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre());

    // Every numbered girder and column has a weight, an area and an inertia.
    const QByteArray w2 = FileBytes(kBeamWorkFile), w3 = FileBytes(kColumnWorkFile);
    ASSERT_EQ(w2.size(), qint64(nW2Num) * TBeamWorkRec::kBytes);
    ASSERT_EQ(w3.size(), qint64(nW3Num) * TColWorkRec::kBytes);
    ASSERT_GT(nW2Num, 0);
    ASSERT_GT(nW3Num, 0);
    for (int r = 0; r < nW2Num; ++r)
        for (int i = 0; i <= 2; ++i)
            EXPECT_GT(SingleAt(w2, qint64(r) * TBeamWorkRec::kBytes + TBeamWorkRec::kDataBytes + 4 * i), 0.0f)
                << "girder " << r + 1 << " value " << i;
    for (int r = 0; r < nW3Num; ++r)
        for (int i : {0, 1, 2, 4, 5})
            EXPECT_GT(SingleAt(w3, qint64(r) * TColWorkRec::kBytes + TColWorkRec::kDataBytes + 4 * i), 0.0f)
                << "column " << r + 1 << " value " << i;
    EXPECT_GT(DesignOptA[kDesRCBeams] + DesignOptA[kDesSteelBeams] + DesignOptA[kDesSRCBeams], 0);
    EXPECT_GT(DesignOptA[kDesRCColumns] + DesignOptA[kDesSteelColumns] + DesignOptA[kDesSRCColumns], 0);
    // Girder weights (kind 4) on every floor, column weights (kind 2) below
    // the roof.
    for (int k = 0; k <= JikuKaiNum[2]; ++k) EXPECT_TRUE(calc.Booked(k, 4)) << k;
    for (int k = 0; k < JikuKaiNum[2]; ++k) EXPECT_TRUE(calc.Booked(k, 2)) << k;
}

} // namespace
