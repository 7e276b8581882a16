// The frame page after a run of the sample building to the stress stage:
// what the frame result view writes on the girders of the first frame, from
// the run's own work files.
#include "MainFormFixture.h"
#include "RunFixture.h"
#include "common/CommandGuard.h"
#include "mainwin/Forms.h"
#include "model/Formats.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "results/ViewFrame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

bool LabelShows(QWidget& w, const QString& text) {
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

// The texts the view wrote at the ends of every girder of the loaded frame,
// against the end moments of the load case at word `from` of its W2 record.
void ExpectGirderEndMoments(const kv::TRecordingCanvas& cv, const TViewFrameDlg& v, int from) {
    kv::TBinaryFile w2;
    ASSERT_TRUE(w2.OpenRead(WorkFileName(kBeamWorkFile)));
    int girders = 0;
    for (int p = 0; p < nStepNum; ++p)
        for (int f = 0; f <= JikuKaiNum[2]; ++f) {
            const FrameNode& n = FrameData[p][f];
            if (n[kFrameBeam] < 0 || n[kFrameCanti] != 0) continue;
            TBeamWorkRec rec;
            ReadWorkRecord(w2, n[kFrameBeamNumber], rec);
            if (rec.Data[14] != 0) continue;
            const QString ms = RealToIntStr(rec.Rslt[static_cast<std::size_t>(from)]);
            const QString me = RealToIntStr(rec.Rslt[static_cast<std::size_t>(from + 2)]);
            const QPoint a = v.ViewFrame[p][f], b = v.ViewFrame[p + n[kFrameBeamLen]][f];
            const int w = v.CharW, h = v.CharH;
            auto at = [&cv](QPoint pt) {
                for (const auto& r : cv.RecordsOf(kv::TDrawOp::Text))
                    if (r.Points[0] == pt) return r.Text;
                return QStringLiteral("<none>");
            };
            EXPECT_EQ(at(a + QPoint(w, 2)), ms) << p << "," << f;
            EXPECT_EQ(at(QPoint(b.x() - (static_cast<int>(me.size()) + 1) * w, b.y() - h - 2)), me)
                << p << "," << f;
            ++girders;
        }
    w2.Close();
    EXPECT_GT(girders, 0);
}

TEST_F(MainFormTest, SampleFramePageMoments) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    kvtest::ShowWithForms(f);
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 1); // "応力計算まで"
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    ASSERT_TRUE(bRsltStr);
    f.Pages().ShowFramePage();
    ASSERT_TRUE(ViewFrameDlg);
    TViewFrameDlg& v = *ViewFrameDlg;
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentText(), QStringLiteral("Y1"));
    EXPECT_TRUE(v.RadRslt1->isEnabled());
    EXPECT_TRUE(v.RadRslt2->isEnabled());
    EXPECT_FALSE(v.RadRslt3->isEnabled());
    EXPECT_TRUE(LabelShows(f, TViewFrameDlg::Legend(0)));

    // The bare frame: spans, storey heights, the walls and braces.
    kv::TRecordingCanvas cv;
    v.SetCanvas(&cv);
    v.ReDrawFrame();
    EXPECT_TRUE(cv.Texts().contains(QStringLiteral("6000")));
    EXPECT_TRUE(cv.Texts().contains(QStringLiteral("3500")));
    int walls = 0, braces = 0;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
        if (r.Brush.Color == kv::ToTColor(v.FrameWallColor)) ++walls;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Line))
        if (r.Pen.Color == kv::clGreen) ++braces;
    EXPECT_GT(walls, 0);
    EXPECT_GT(braces, 0);

    // Long-term moments: the first load case, words 17-19 of W2.
    cv.Clear();
    v.RadRslt2->click();
    EXPECT_EQ(v.RsltCont, 4);
    ExpectGirderEndMoments(cv, v, 17);
    EXPECT_TRUE(LabelShows(f, QStringLiteral("長期荷重時の曲げモーメント (kN･m)")));

    // Seismic X+: the second case, with its curves.
    cv.Clear();
    v.RadStr2[1]->click();
    EXPECT_EQ(v.RsltCont, 5);
    ExpectGirderEndMoments(cv, v, 26);
    EXPECT_TRUE(LabelShows(f, QStringLiteral("X方向地震時の曲げモーメント (kN･m)")));
    v.SetCanvas(nullptr);

    // With "なし" a left press on a girder of the page opens its dialog; with
    // Shift, or while results show, nothing opens.
    QStringList shown;
    v.ExecDialog = [&shown](QDialog& d) {
        shown << d.objectName();
        return 2;
    };
    QPoint at;
    for (int p = 0; p < nStepNum && at.isNull(); ++p)
        if (FrameData[p][1][kFrameBeam] >= 0)
            at = (v.ViewFrame[p][1] + v.ViewFrame[p + FrameData[p][1][kFrameBeamLen]][1]) / 2;
    ASSERT_FALSE(at.isNull());
    auto press = [&f, at](Qt::KeyboardModifiers keys) {
        QWidget* box = kvtest::Of(f).TheViewFrame();
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, keys);
        QCoreApplication::sendEvent(box, &e);
    };
    press(Qt::NoModifier);
    EXPECT_TRUE(shown.isEmpty()); // seismic moments still show
    v.RadRslt0->click();
    press(Qt::ShiftModifier);
    EXPECT_TRUE(shown.isEmpty());
    press(Qt::NoModifier);
    EXPECT_EQ(shown, QStringList{QStringLiteral("InpBeamDlg")});
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // A girder work file that cannot be read when the page opens: its I/O
    // message, and once the file is whole again the next frame draws.
    const QString w2 = WorkFileName(kBeamWorkFile);
    QByteArray whole;
    {
        QFile in(w2);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        whole = in.readAll();
    }
    ASSERT_TRUE(QFile::resize(w2, 0));
    kv::RunGuarded("PageControlViewChange", [&f] { f.Pages().ShowFramePage(); });
    EXPECT_FALSE(boxes.Boxes().empty());
    {
        QFile out(w2);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(whole), whole.size());
    }
    cv.Clear();
    v.SetCanvas(&cv);
    f.Floors().Step(1);
    v.SetCanvas(nullptr);
    EXPECT_EQ(v.CurFrame, 1);
    EXPECT_FALSE(cv.RecordsOf(kv::TDrawOp::Line).empty());
    FreeForms();
}

} // namespace
