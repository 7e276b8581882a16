// The group writers of the section-check chapter and the pattern every
// member-kind writer follows: heading, conditions and legend, then one block
// per result record while blocks fit on the page.
#include "report/SectionCheck.h"

#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WallGirders.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/Text.h"
#include "report/CellGrid.h"
#include "report/PrintForm.h"
#include "report/SectionCheckBase.h"
#include "report/SectionCheckBeamSRC.h"
#include "report/SectionCheckBrace.h"
#include "report/SectionCheckColSRC.h"
#include "report/SectionCheckPanel.h"
#include "report/SectionCheckWall.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace kv6 {

void TPrintForm::RegisterKenteiWriters() {
    JobWriters[69] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutColKentei(*this, c, job, x0, y0, L, Th, Tw);
    };
    JobWriters[72] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutBeamKentei(*this, c, job, x0, y0, L, Th, Tw);
    };
    JobWriters[70] = JobWriters[69];
    JobWriters[71] = JobWriters[69];
    JobWriters[73] = JobWriters[72];
    JobWriters[74] = JobWriters[72];
    JobWriters[75] = [this](kv::TCanvas& c, int job, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutWallKentei(*this, c, job, x0, y0, L, Th, Tw);
    };
    JobWriters[76] = JobWriters[75];
    JobWriters[77] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutBraceKentei(*this, c, x0, y0, L, Th, Tw);
    };
    JobWriters[78] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutPanelKentei(*this, c, x0, y0, L, Th, Tw);
    };
    JobWriters[79] = [this](kv::TCanvas& c, int, int x0, int& y0, int L, int Th, int Tw) {
        return PageOutBaseKentei(*this, c, x0, y0, L, Th, Tw);
    };
}

namespace kentei {

bool NotComputed(float v) {
    return v == kMatNotComputed;
}

QString Dash(int width) {
    return QStringLiteral("-").rightJustified(width, QLatin1Char(' '));
}

QString FieldInt(const char* format, int width, float v) {
    if (!NotComputed(v)) return Int(format, v);
    return width >= 6 ? QString(width - 6, QLatin1Char(' ')) + QStringLiteral("未計算") : Dash(width);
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

namespace {
// A fixed-width name field up to its first NUL, then up to the first backslash.
QString FixedNameText(const char* data, int size) {
    QByteArray bytes(data, size);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    QString name;
    TCellGrid::CutAtBackslash(kv::FromAnsi(bytes), name);
    return name;
}
} // namespace

QString MemberName(const TMatHead& head) {
    return FixedNameText(head.Name.data(), kMatNameBytes);
}

QString ShortName(const std::array<char, 5>& name) {
    return FixedNameText(name.data(), static_cast<int>(name.size()));
}

QString Trimmed(double v) {
    return Real("%5.2f", v).trimmed();
}

QString FormatWindValue(double v) {
    if (v <= -999.9 || v >= 9999.9) return QString::number(Near(v));
    return Real("%6.1f", v);
}

QString FormatHundredths(double v) {
    QString s;
    TCellGrid::Times100Str(static_cast<float>(v), s);
    return s;
}

QString RatioText(double v) {
    return QStringLiteral("(") + Real("%5.2f", v) + QStringLiteral(")");
}

QString SteelGradeName(int i) {
    static const std::array<const char*, 9> t = {"SS400", "SN400", "SM490", "SN490", "SM520",
                                                 "SA440", "BCP235", "BCP325", "BCR295"};
    return i >= 0 && i < 9 ? QString::fromLatin1(t[static_cast<std::size_t>(i)]) : QString();
}

QString WidthClassText(int i) {
    static const std::array<const char*, 4> t = {"(FA)", "(FB)", "(FC)", "(FD)"};
    // A class the section program did not compute (-1) says so; an unknown
    // one stays an empty class.
    if (i == -1) return QStringLiteral("( -)");
    return i >= 0 && i < 4 ? QString::fromLatin1(t[static_cast<std::size_t>(i)]) : QStringLiteral("(  )");
}

void KenteiPen(const TPrintForm& form, kv::TCanvas& canvas) {
    canvas.Pen.Width = form.PrnNormalLine;
    canvas.Pen.Style = kv::psSolid;
    canvas.Pen.Color = kv::clBlack;
    canvas.Brush.Style = kv::bsClear;
}

int KenteiBlocks(TPrintForm& form, int& y0, int Th, int Tw, int rows, int count,
                 const std::function<void(const TCellGrid&, int)>& block) {
    TCellGrid grid;
    grid.chrx = Tw;
    grid.chry = Th;
    bool first = true;
    for (int n = form.PrnDone + 1; n <= count; ++n) {
        if (!first && y0 + Th * (rows + 2) > form.PrnBottom) {
            form.PrnDone = static_cast<int16_t>(n - 1);
            return -1;
        }
        block(grid, n);
        y0 += rows * Th;
        first = false;
    }
    form.PrnDone = static_cast<int16_t>(count);
    return 1;
}

int WallGirderLines(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Tw,
                    const QStringList& names) {
    constexpr int kPerLine = 4, kColumns = 24;
    const int count = static_cast<int>(names.size());
    if (form.PrnDone == 0) {
        TPrintForm::SetPrnFontName(canvas, 1);
        canvas.TextOut(x0 + 2 * Tw, y0, QStringLiteral("断面検定を行わない梁（耐震壁の上下の梁 ") +
                                            QString::number(count) + QStringLiteral("本）"));
        TPrintForm::SetPrnFontName(canvas, 0);
        y0 += LineSpace;
        canvas.TextOut(x0 + 4 * Tw, y0, WallGirderReason());
        y0 += LineSpace;
    }
    for (int n = form.PrnDone; n < count; n += kPerLine) {
        if (y0 + LineSpace > form.PrnBottom) {
            form.PrnDone = static_cast<int16_t>(n);
            return -1;
        }
        for (int c = 0; c < kPerLine && n + c < count; ++c)
            canvas.TextOut(x0 + (4 + c * kColumns) * Tw, y0, names[n + c]);
        y0 += LineSpace;
    }
    form.PrnDone = static_cast<int16_t>(count);
    return 1;
}

} // namespace kentei

// ---------------------------------------------------------------------------
// Result files
// ---------------------------------------------------------------------------

TKenteiFiles::TKenteiFiles(int fileNo, int snowFileNo, int recordSize, int count) : FSize(recordSize) {
    if (fileNo > 0) Open(FMain, fileNo, count, FSize);
    if (snowFileNo > 0) Open(FSnow, snowFileNo, count, FSize);
}

void TKenteiFiles::OpenWind(int fileNo, int recordSize, int count) {
    FWindSize = recordSize;
    Open(FWind, fileNo, count, recordSize);
}

void TKenteiFiles::Open(QFile& file, int fileNo, int count, int size) {
    file.setFileName(WorkFileName(fileNo));
    if (!file.open(QIODevice::ReadOnly))
        throw kv::EInOutError(kv::ioReadError, file.errorString(), file.fileName());
    if (file.size() < static_cast<qint64>(count) * size)
        throw kv::EInOutError(kv::ioReadError, kv::IOErrorText(kv::ioReadError), file.fileName());
}

QByteArray TKenteiFiles::Read(QFile& file, int n, int size) {
    const qint64 at = static_cast<qint64>(n - 1) * size;
    QByteArray bytes;
    if (n >= 1 && file.isOpen() && file.seek(at)) bytes = file.read(size);
    if (bytes.size() != size)
        throw kv::EInOutError(kv::ioReadError, kv::IOErrorText(kv::ioReadError), file.fileName());
    return bytes;
}

// ---------------------------------------------------------------------------
// The member kinds and their common pattern
// ---------------------------------------------------------------------------

namespace {

using TKenteiCond = void (*)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int);
using TKenteiPagedCond = int (*)(TPrintForm&, kv::TCanvas&, int, int&, int, int, int, int);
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
    // Steel kinds: the wind file, its record size and extra rows; the
    // paged conditions; the splice list after the blocks.
    int WindFile = 0, WindSize = 0, WindRows = 0;
    TKenteiPagedCond PagedCond = nullptr;
    bool Splices = false;
    // Girder kinds: the section kind (0 RC, 2 SRC) whose girders beside the
    // shear walls the section design leaves out, named after the blocks.
    int WallGirderKind = -1;
};

const TKenteiKind kColRC{69, "RC柱の断面計算詳細", 13, 35, TMatColRCRec::kBytes, 27, 32, 85,
                         kDesRCColumnRecords, 33, PrnColRCCond, PrnColRCDetail};
const TKenteiKind kBeamRC{72, "RC梁の断面計算詳細", 11, 33, TMatBeamRCRec::kBytes, 22, 26, 92,
                          kDesRCBeamRecords, 33, PrnBeamRCCond, PrnBeamRCDetail, 0, 0, 0, nullptr, false, 0};
// The head height of the steel kinds counts the condition lines (at most 8
// and 9 with their titles) and the legend (14 and 19 lines with its title),
// not the brace-share table, which pages itself.
const TKenteiKind kColS{70, "鉄骨柱の断面計算詳細", 14, 36, TMatColSRec::kBytes, 22, 27, 92,
                        kDesSteelColumnRecords, 8 + 19, nullptr, PrnColSDetail, 48, kMatWindColSize, 14,
                        PrnColSCond, false};
const TKenteiKind kBeamS{73, "鉄骨梁の断面計算詳細", 12, 34, TMatBeamSRec::kBytes, 22, 26, 76,
                         kDesSteelBeamRecords, 9 + 14, nullptr, PrnBeamSDetail, 47, kMatWindBeamSize, 9,
                         PrnBeamSCond, true};
// SRC girders: the steel conditions (30 lines with the titles) and the
// splice list after the blocks, as wide as the blocks.
const TKenteiKind kBeamSRC{74, "SRC梁の断面計算詳細", 50, 53, TMatBeamSRCRec::kBytes, 27, 30, 81,
                           kDesSRCBeamRecords, 30, PrnBeamSteelCond, PrnBeamSRCDetail, 0, 0, 0, nullptr, true, 2};
// SRC columns: the conditions and the legend (30 lines with the titles).
const TKenteiKind kColSRC{71, "SRC柱の断面計算詳細", 51, 54, TMatColSRCRec::kBytes, 30, 35, 85,
                          kDesSRCColumnRecords, 30, PrnColSRCCond, PrnColSRCDetail};
constexpr int kSpliceFile = 79, kSpliceRows = 12;

bool KenteiWindCase() {
    return DesignOptA[kDesWindCase] > 0;
}

bool KenteiHasSplices() {
    return nW79Num > 0 && QFile::exists(WorkFileName(kSpliceFile));
}

// JobID 2 of the steel girders: the splice list, one block per W79 record.
int PageOutBeamJoints(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int Th, int Tw, int width) {
    const int count = nW79Num;
    if (form.PrnDone == 0) {
        TPrintForm::SetPrnFontName(canvas, 1);
        canvas.TextOut(x0 + 2 * Tw, y0, QStringLiteral("継手リストと耐力"));
        TPrintForm::SetPrnFontName(canvas, 0);
        y0 += 2 * Th;
    }
    TKenteiFiles files(kSpliceFile, 0, TMatBeamJointRec::kBytes, count);
    return kentei::KenteiBlocks(form, y0, Th, Tw, kSpliceRows, count, [&](const TCellGrid& grid, int n) {
        PrnBeamJoint(grid, canvas, x0, kentei::ResultRecord<TMatBeamJointRec>(files.Record(n)), width, y0);
    });
}

bool KenteiSnowCase() {
    return SnowOpt[kSnowCaseDone] > 0;
}

int KenteiRecordCount(const TKenteiKind& k) {
    return DesignOptA[static_cast<std::size_t>(k.CountItem)];
}

// Height of the kind's heading and conditions: the heading's two rows, the
// lines and the three gaps of two rows between the parts.
int KenteiHeadHeight(const TKenteiKind& k, int LineSpace, int Th) {
    return 2 * Th + k.CondLines * LineSpace + 3 * 2 * Th;
}

// The girders of section kind 0 (RC) and 2 (SRC) left out beside the shear
// walls, taken from the frames when the chapter begins (JobID 0) and kept
// for its later pages.
std::array<QStringList, 3> gWallGirders;
std::array<bool, 3> gWallGirdersRead{};

const QStringList& KenteiWallGirders(int kind, bool fresh) {
    const auto i = static_cast<std::size_t>(kind);
    if (fresh || !gWallGirdersRead[i]) {
        gWallGirders[i] = WallGirdersNotDesigned(kind);
        gWallGirdersRead[i] = true;
    }
    return gWallGirders[i];
}

// After the blocks (and the splice list) of a girder kind: its wall girders
// on the same page, when there are any.
int KenteiWallGirdersNext(const TKenteiKind& k, TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0,
                          int LineSpace, int Th, int Tw) {
    if (k.WallGirderKind < 0) return 1;
    const QStringList& names = KenteiWallGirders(k.WallGirderKind, false);
    if (names.isEmpty()) return 1;
    form.JobID = 3;
    form.PrnDone = 0;
    y0 += 2 * Th;
    if (y0 + 3 * LineSpace > form.PrnBottom) return -1;
    return kentei::WallGirderLines(form, canvas, x0, y0, LineSpace, Tw, names);
}

int PageOutKenteiKind(const TKenteiKind& k, TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace,
                int Th, int Tw) {
    kentei::KenteiPen(form, canvas);
    const int count = KenteiRecordCount(k);
    const bool splices = k.Splices && KenteiHasSplices();
    if (form.JobID == 3 && k.WallGirderKind >= 0)
        return kentei::WallGirderLines(form, canvas, x0, y0, LineSpace, Tw,
                                       KenteiWallGirders(k.WallGirderKind, false));
    if (form.JobID == 2 && k.Splices) {
        const int r = PageOutBeamJoints(form, canvas, x0, y0, Th, Tw, k.Width);
        return r < 0 ? r : KenteiWallGirdersNext(k, form, canvas, x0, y0, LineSpace, Th, Tw);
    }
    if (form.JobID == 0) {
        if (k.WallGirderKind >= 0) KenteiWallGirders(k.WallGirderKind, true);
        if (k.PagedCond) {
            // PrnDone: 0 from the heading, f + 1 the brace-share table goes
            // on from floor f.
            if (form.PrnDone == 0) form.PrnTitle(canvas, QString::fromUtf8(k.Heading), 0, 1, 0, x0, y0, Th, Tw);
            const int from = form.PrnDone - 1;
            const int next = k.PagedCond(form, canvas, x0, y0, LineSpace, Th, Tw, from);
            if (next >= 0) {
                form.PrnDone = static_cast<int16_t>(next + 1);
                return -1;
            }
        } else {
            form.PrnTitle(canvas, QString::fromUtf8(k.Heading), 0, 1, 0, x0, y0, Th, Tw);
            k.Cond(form, canvas, x0, y0, LineSpace, Th, Tw);
        }
        form.PrnDone = 0;
        // Without records the conditions are all the job prints, but for
        // the splice list of the steel girders and the girders left out
        // beside the walls.
        if (count <= 0 && !splices) return KenteiWallGirdersNext(k, form, canvas, x0, y0, LineSpace, Th, Tw);
        form.JobID = count <= 0 ? 2 : 1;
        return -1;
    }
    if (count <= 0) return 1;
    const bool snow = KenteiSnowCase();
    const bool wind = k.WindFile > 0 && KenteiWindCase();
    TKenteiFiles files(k.File, snow ? k.SnowFile : 0, k.RecordSize, count);
    if (wind) files.OpenWind(k.WindFile, k.WindSize, count);
    const int rows = (snow ? k.SnowRows : k.Rows) + (wind ? k.WindRows : 0);
    if (kentei::KenteiBlocks(form, y0, Th, Tw, rows, count, [&](const TCellGrid& grid, int n) {
            k.Detail(form, grid, canvas, x0, n, rows, k.Width, y0, files);
        }) < 0)
        return -1;
    if (splices) {
        // The splice list begins on a new page.
        form.JobID = 2;
        form.PrnDone = 0;
        return -1;
    }
    return KenteiWallGirdersNext(k, form, canvas, x0, y0, LineSpace, Th, Tw);
}

// First enabled job of a group, or -1.
int KenteiFirstEnabled(const TPrintForm& form, int from, int to) {
    for (int j = from; j <= to; ++j)
        if (form.nPrnJob[static_cast<std::size_t>(j)][0] >= 1) return j;
    return -1;
}

const TKenteiKind* KenteiKindOf(int nJob) {
    if (nJob == 69) return &kColRC;
    if (nJob == 70) return &kColS;
    if (nJob == 71) return &kColSRC;
    if (nJob == 72) return &kBeamRC;
    if (nJob == 73) return &kBeamS;
    if (nJob == 74) return &kBeamSRC;
    return nullptr;
}

int PageOutKenteiGroup(TPrintForm& form, kv::TCanvas& canvas, int nJob, int from, int to, const QString& heading,
                 int x0, int& y0, int LineSpace, int Th, int Tw) {
    const int first = KenteiFirstEnabled(form, from, to);
    if (first < 0) return 1;
    const TKenteiKind* kind = KenteiKindOf(nJob);
    if (!kind) return 1;
    // JobID 0 with PrnDone > 0: a brace-share table going on, heading done.
    if (form.JobID == 0 && form.PrnDone == 0) {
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

int PageOutColS(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kColS, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutBeamS(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kBeamS, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutColSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kColSRC, form, canvas, x0, y0, LineSpace, Th, Tw);
}

int PageOutBeamSRC(TPrintForm& form, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int Th, int Tw) {
    return PageOutKenteiKind(kBeamSRC, form, canvas, x0, y0, LineSpace, Th, Tw);
}

} // namespace kv6
