// The group writers of the section-check chapter and the pattern every
// member-kind writer follows: heading, conditions and legend, then one block
// per result record while blocks fit on the page.
#include "report/SectionCheck.h"

#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

void TPrintForm::RegisterKenteiWriters() {
    JobWriters[69] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutColKentei(*this, c, job, x0, y0, L, Th, Tw);
    };
    JobWriters[72] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutBeamKentei(*this, c, job, x0, y0, L, Th, Tw);
    };
}

namespace kentei {

bool NotComputed(float v) {
    return v == kMatNotComputed;
}

int Near(double v) {
    return kv::Round(v);
}

QString Int(const char* format, double v) {
    return QString::asprintf(format, Near(v));
}

QString Real(const char* format, double v) {
    return QString::asprintf(format, std::isfinite(v) ? v : 0.0);
}

QString MemberName(const TMatHead& head) {
    QByteArray bytes(head.Name.data(), kMatNameBytes);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    QString name;
    TCellGrid::CutAtBackslash(kv::FromAnsi(bytes), name);
    return name;
}

QString Trimmed(double v) {
    return Real("%5.2f", v).trimmed();
}

} // namespace kentei

// ---------------------------------------------------------------------------
// Result files
// ---------------------------------------------------------------------------

TKenteiFiles::TKenteiFiles(int fileNo, int snowFileNo, int recordSize, int count) : FSize(recordSize) {
    Open(FMain, fileNo, count);
    if (snowFileNo > 0) Open(FSnow, snowFileNo, count);
}

void TKenteiFiles::Open(QFile& file, int fileNo, int count) {
    file.setFileName(WorkFileName(fileNo));
    if (!file.open(QIODevice::ReadOnly))
        throw kv::EInOutError(kv::ioReadError, file.errorString(), file.fileName());
    if (file.size() < static_cast<qint64>(count) * FSize)
        throw kv::EInOutError(kv::ioReadError, kv::IOErrorText(kv::ioReadError), file.fileName());
}

QByteArray TKenteiFiles::Read(QFile& file, int n) {
    const qint64 at = static_cast<qint64>(n - 1) * FSize;
    QByteArray bytes;
    if (n >= 1 && file.seek(at)) bytes = file.read(FSize);
    if (bytes.size() != FSize)
        throw kv::EInOutError(kv::ioReadError, kv::IOErrorText(kv::ioReadError), file.fileName());
    return bytes;
}

// ---------------------------------------------------------------------------
// The member kinds and their common pattern
// ---------------------------------------------------------------------------

namespace {

using TKenteiCond = void (*)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int);
using TKenteiDetail = void (*)(TPrintForm&, const TCellGrid&, kv::TCanvas&, int, int, int, int, int, TKenteiFiles&);

struct TKenteiKind {
    int Job;
    const char* Heading;
    int File, SnowFile, RecordSize;
    int Rows, SnowRows, Width;
    int CountItem;   // DesignOptA item of the record count
    int CondLines;   // lines of the conditions and legend, titles included
    TKenteiCond Cond;
    TKenteiDetail Detail;
};

const TKenteiKind kColRC{69, "RC柱の断面計算詳細", 13, 35, TMatColRCRec::kBytes, 27, 32, 85,
                         kDesRCColumnRecords, 33, PrnColRCCond, PrnColRCDetail};
const TKenteiKind kBeamRC{72, "RC梁の断面計算詳細", 11, 33, TMatBeamRCRec::kBytes, 22, 26, 92,
                          kDesRCBeamRecords, 33, PrnBeamRCCond, PrnBeamRCDetail};

bool KenteiSnowCase() {
    return SnowOpt[4] > 0;
}

int KenteiRecordCount(const TKenteiKind& k) {
    return DesignOptA[static_cast<std::size_t>(k.CountItem)];
}

// Height of the kind's heading and conditions: the heading's two rows, the
// lines and the three gaps of two rows between the parts.
int KenteiHeadHeight(const TKenteiKind& k, int LineSpace, int Th) {
    return 2 * Th + k.CondLines * LineSpace + 3 * 2 * Th;
}

int PageOutKenteiKind(const TKenteiKind& k, TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace,
                int Th, int Tw) {
    canvas.Pen.Width = form.PrnNormalLine;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
    const int count = KenteiRecordCount(k);
    if (form.JobID == 0) {
        form.PrnTitle(canvas, QString::fromUtf8(k.Heading), 0, 1, 0, x0, y0, Th, Tw);
        k.Cond(form, canvas, x0, y0, LineSpace, Th, Tw);
        form.PrnDone = 0;
        // Without records the conditions are all the job prints.
        if (count <= 0) return 1;
        form.JobID = 1;
        return -1;
    }
    if (count <= 0) return 1;
    const bool snow = KenteiSnowCase();
    TKenteiFiles files(k.File, snow ? k.SnowFile : 0, k.RecordSize, count);
    const int rows = snow ? k.SnowRows : k.Rows;
    TCellGrid grid;
    grid.chrx = Tw;
    grid.chry = Th;
    // The page test counts once a block is on the page, so a block taller
    // than the page is still drawn and the job goes on.
    bool first = true;
    for (int n = form.PrnDone + 1; n <= count; ++n) {
        if (!first && y0 + Th * (rows + 2) > form.PrnBottom) {
            form.PrnDone = static_cast<int16_t>(n - 1);
            return -1;
        }
        k.Detail(form, grid, canvas, x0, n, rows, k.Width, y0, files);
        y0 += rows * Th;
        first = false;
    }
    form.PrnDone = static_cast<int16_t>(count);
    return 1;
}

// First enabled job of a group, or -1.
int KenteiFirstEnabled(const TPrintForm& form, int from, int to) {
    for (int j = from; j <= to; ++j)
        if (form.nPrnJob[static_cast<std::size_t>(j)][0] >= 1) return j;
    return -1;
}

const TKenteiKind* KenteiKindOf(int nJob) {
    if (nJob == 69) return &kColRC;
    if (nJob == 72) return &kBeamRC;
    return nullptr;
}

int PageOutKenteiGroup(TPrintForm& form, kv::TCanvas& canvas, int nJob, int from, int to, const QString& heading,
                 int x0, int& y0, int LineSpace, int Th, int Tw) {
    const int first = KenteiFirstEnabled(form, from, to);
    if (first < 0) return 1;
    const TKenteiKind* kind = KenteiKindOf(nJob);
    if (!kind) return 1;
    if (form.JobID == 0) {
        const bool head = nJob == first && bPrnStandard;
        // The heading, conditions and legend begin a page of their own
        // when they do not fit below what the page already holds.
        const int need = (head ? 2 * Th : 0) + KenteiHeadHeight(*kind, LineSpace, Th);
        if (y0 > form.PrnTop && y0 + need > form.PrnBottom) return -1;
        if (nJob == first) form.PrnTitle(canvas, heading, 2, 0, 1, x0, y0, Th, Tw);
    }
    return PageOutKenteiKind(*kind, form, canvas, x0, y0, LineSpace, Th, Tw);
}

} // namespace

int PageOutColKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                     int Tw) {
    return PageOutKenteiGroup(form, canvas, nJob, 69, 71, QStringLiteral("7.5 柱の断面検定表"), x0, y0, LineSpace, Th,
                        Tw);
}

int PageOutBeamKentei(TPrintForm& form, kv::TCanvas& canvas, int nJob, int x0, int& y0, int LineSpace, int Th,
                      int Tw) {
    return PageOutKenteiGroup(form, canvas, nJob, 72, 74, QStringLiteral("7.6 梁の断面検定表(長期たわみの検定を含む)"), x0,
                        y0, LineSpace, Th, Tw);
}

int PageOutColRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kColRC, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutBeamRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kBeamRC, form, canvas, x0, y0, LineSpace, Th, Tw);
}

} // namespace kv6
