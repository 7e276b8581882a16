// A user's session from start to start: KV6 starts, columns and girders are
// placed on the plan, the document is saved and the window closed; KV6
// starts again, opens the file and shows the same plan.
#include "MainFormFixture.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "mainwin/EditModes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

using kvtest::MainFormTest;

namespace {

// What the plan drew, one line per drawing call.
QStringList Drawing(kv6::TMainForm& f) {
    kv::TRecordingCanvas canvas(2000, 2000);
    f.Drawing().SetViewCanvas(&canvas);
    kvtest::Of(f).bReDraw() = true;
    f.Modes().TheClear();
    f.Drawing().ReDraw();
    f.Drawing().SetViewCanvas(nullptr);
    QStringList out;
    for (const kv::TDrawRecord& r : canvas.Records()) {
        QString line = QString::number(static_cast<int>(r.Op)) + ":" + r.Text + ":" +
                       QString::number(static_cast<int>(r.Pen.Color)) + ":" + QString::number(r.Pen.Width);
        for (const QPoint& p : r.Points) line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        out << line;
    }
    return out;
}

// The members of the current floor: section name of the column and of the
// X and Y girders at every grid point.
QStringList Members() {
    QStringList out;
    for (int ix = 0; ix <= kv6::JikuKaiNum[0]; ++ix) {
        for (int iy = 0; iy <= kv6::JikuKaiNum[1]; ++iy) {
            const auto& p = kv6::NodeInfo[ix][iy];
            auto name = [](const QStringList& names, int row, int item) {
                return row < 0 ? QStringLiteral("-") : names.value(item);
            };
            out << QStringLiteral("%1,%2 %3 %4 %5")
                       .arg(ix)
                       .arg(iy)
                       .arg(name(kv6::ColumnName, p[0],
                                 p[0] >= 0 ? kv6::ColumnInfo[p[0]][kv6::kColSection] : 0))
                       .arg(name(kv6::BeamName, p[1], p[1] >= 0 ? kv6::BeamInfo[p[1]][kv6::kBeamSection] : 0))
                       .arg(
                           name(kv6::BeamName, p[2], p[2] >= 0 ? kv6::BeamInfo[p[2]][kv6::kBeamSection] : 0));
        }
    }
    return out;
}

class EndToEndTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(EndToEndTest, SavedPlanComesBackTheSame) {
    const QString path = kvtest::TempRoot() + "/e2e/Office.kve";
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    QDir().mkpath(QFileInfo(path).absolutePath());

    QStringList drawn, members;
    {
        auto& f = Start();
        f.show();
        f.FormPaint();
        // Sections on the member panel, then the members on the 2 x 2 grid of
        // the new document.
        kvtest::Of(f).nPlaceColMark() = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::Of(f).nPlaceBeamMark() = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        for (auto [ix, iy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            ASSERT_TRUE(f.Editing().MakeColumn(ix, iy, true, -1));
        ASSERT_TRUE(f.Editing().MakeBeam(0, 0, 0, 1, true, -1)); // along Y1
        ASSERT_TRUE(f.Editing().MakeBeam(0, 1, 0, 1, true, -1)); // along Y2
        ASSERT_TRUE(f.Editing().MakeBeam(1, 0, 0, 1, true, -1)); // along X1
        EXPECT_GT(kv6::nModify, 0);
        EXPECT_EQ(kv6::nColumnNum, 4);
        EXPECT_EQ(kv6::nBeamNum, 3);
        drawn = Drawing(f);
        members = Members();

        kvtest::Of(f).ChooseSaveFile() = [&path](const QString&) { return path; };
        f.Documents().Save();
        ASSERT_EQ(kvtest::Of(f).CurPath(), path);
        EXPECT_EQ(kv6::nModify, 0);
        boxes.Clear();
        f.close();
        EXPECT_TRUE(boxes.Boxes().empty()); // nothing left to ask
        form.reset();
    }
    ASSERT_TRUE(QFileInfo::exists(path));

    auto& f = Start();
    f.show();
    f.FormPaint();
    EXPECT_EQ(kv6::nColumnNum, 0);
    kvtest::Of(f).ChooseOpenFile() = [&path] { return path; };
    f.Documents().Open();
    ASSERT_EQ(kvtest::Of(f).CurPath(), path);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Office - Kelvane Ver.6"));
    EXPECT_EQ(kv6::nColumnNum, 4);
    EXPECT_EQ(kv6::nBeamNum, 3);
    EXPECT_EQ(Members(), members);
    EXPECT_EQ(Drawing(f), drawn);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

} // namespace
