#pragma once
// The check list of the report drawn on a recording canvas: a report form on
// an A4 page at 600 dpi, the templates of data/Table installed scrambled
// beside the program, and the work files of the load and stress stages
// that the template pages read.
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvtest {

inline QString SourceTables() {
    return QDir::current().absoluteFilePath(QStringLiteral("../data/Table"));
}

class CheckListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kv6::PageIndexList.clear();
        kv6::bPrnStandard = true;
        kv6::nHasComment = 0;
        kv6::nEchoLine = 0;
        kv6::strEchoFile = kv6::strWorkBase + QStringLiteral("_1.txt");
        kv6::CalcCond.fill(0);
        kv6::nMsg = 0;
        form = std::make_unique<kv6::TPrintForm>();
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
        // The installed program folder: the templates scrambled into KV6Data/Table.
        kv6::strExeDir = kvtest::TempRoot() + QStringLiteral("/prog/");
        table = kv6::strExeDir + QStringLiteral("KV6Data/Table/");
        ASSERT_TRUE(QDir().mkpath(table));
        const QStringList files = QDir(SourceTables()).entryList({QStringLiteral("*.txt")}, QDir::Files);
        ASSERT_EQ(files.size(), 37);
        for (const QString& f : files)
            ASSERT_TRUE(kv::CopyFileScrambled(SourceTables() + QLatin1Char('/') + f, table + f));
        WriteStageFiles();
        NewPage();
    }
    void TearDown() override { kv6::PageIndexList.clear(); }

    // W7 of the stress stage for the current floors: the wall and brace
    // shares of X (item 11) and Y (item 14) of each storey, all else 0.
    static void WriteW7(const std::vector<std::array<float, 2>>& shares = {}) {
        const int nF = kv6::JikuKaiNum[2];
        kv::TBinaryFile f;
        f.Create(kv6::WorkFileName(kv6::kW7ShearShare));
        for (int k = 0; k < 31; ++k)
            for (int s = 0; s <= nF; ++s) {
                float v = 0;
                if ((k == 11 || k == 14) && s < static_cast<int>(shares.size()))
                    v = shares[static_cast<std::size_t>(s)][k == 11 ? 0 : 1];
                f.WriteSingle(v);
            }
        ASSERT_TRUE(f.Close());
    }
    // W5 of the load stage with no weight breakdown, a zero story table and
    // the building height (cm) as the first of its five constants.
    static void WriteW5(float heightCm = 0) {
        const int nF = kv6::JikuKaiNum[2];
        kv::TBinaryFile f;
        f.Create(kv6::WorkFileName(kv6::kW5ELoad));
        f.WriteInt32(0);
        for (int s = 0; s <= nF; ++s) f.WriteInt32(0);
        for (int k = 0; k < 16 * (nF + 1); ++k) f.WriteSingle(0);
        f.WriteSingle(heightCm);
        for (int k = 1; k < 5; ++k) f.WriteSingle(0);
        f.WriteInt32(0);
        ASSERT_TRUE(f.Close());
    }
    static void WriteStageFiles() {
        WriteW5();
        WriteW7();
    }

    void NewPage() {
        canvas = std::make_unique<kv::TRecordingCanvas>(4961, 7016, 600);
        form->SetTextCell(*canvas, Th, Tw, L);
        y0 = form->PrnTop;
    }
    int CheckPage(int page) {
        NewPage();
        form->PrnDone = static_cast<int16_t>(page);
        return form->PageOutCheckList(*canvas, form->PrnLeft, y0, L, Th, Tw);
    }
    // A plain template written scrambled into the installed folder.
    void Install(const QString& name, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines) bytes += kv::ToAnsi(l) + "\r\n";
        const QString plain = kvtest::TempRoot() + QStringLiteral("/plain.txt");
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ASSERT_TRUE(kv::CopyFileScrambled(plain, table + name));
    }
    // Pages of job 14 until it ends (at most 60): the records of each page.
    std::vector<std::vector<kv::TDrawRecord>> UsagePages(std::vector<int>* results = nullptr) {
        std::vector<std::vector<kv::TDrawRecord>> pages;
        form->JobID = form->PrnDone = 0;
        for (int p = 0; p < 60; ++p) {
            NewPage();
            const int r = form->PageOutUsage(*canvas, form->PrnLeft, y0, L, Th, Tw);
            pages.push_back(canvas->Records());
            if (results) results->push_back(r);
            if (r != -1) break;
        }
        return pages;
    }
    static QStringList TextsOf(const std::vector<kv::TDrawRecord>& records) {
        QStringList t;
        for (const auto& r : records)
            if (r.Op == kv::TDrawOp::Text) t << r.Text;
        return t;
    }
    // The highest point drawn, text cells included.
    int LowestDrawn() const {
        int bottom = 0;
        for (const auto& r : canvas->Records()) {
            if (r.Pen.Color == kv::clWhite && r.Op == kv::TDrawOp::Line) continue;
            const int y = r.Op == kv::TDrawOp::Text ? r.Points[0].y() + std::abs(r.Font.Height)
                                                    : r.Points.boundingRect().bottom();
            bottom = std::max(bottom, y);
        }
        return bottom;
    }
    const kv::TDrawRecord* Text(const QString& t) const { return canvas->FindText(t); }
    kv6::TCheckGrid Grid() const { return kv6::TCheckGrid::Make(form->PrnLeft, 33, 67); }

    kv::TBoxAnswerer boxes;
    std::unique_ptr<kv6::TPrintForm> form;
    std::unique_ptr<kv::TRecordingCanvas> canvas;
    QString table;
    int Th = 0, Tw = 0, L = 0, y0 = 0;
};

} // namespace kvtest
