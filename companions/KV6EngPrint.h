#pragma once
// Printing of KV6Eng: the damage-limit and the safety-limit verification on
// A4 portrait paper, each for direction X and then Y.  TEngPageWriter lays
// the pages out in printer dots on any canvas (a writer reports its job done
// or the page full and resumes from JobID and PrnDone); TThePrintDlg is the
// dialog "印刷" that chooses the contents and the printer.  There is no
// preview.
#include "companions/KV6EngData.h"
#include "model/DesignDefaults.h"
#include "platform/Canvas.h"
#include "platform/PagedDevice.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QPagedPaintDevice;
class QPushButton;

namespace kv {
class TPainterCanvas;
}

namespace kveng {

// The paper a print run draws on (platform/PrintTarget.h): one document
// per copy, pages in dots; printers and PDF writers.
using TEngPrintTarget = kv::TPrintTarget;
using kv::TPagedDeviceTarget;

// The line-width factor of a print setting index, as KV6 prints.
using kv6::GetLineScale;

// Jobs: 0 damage-limit verification, 1 safety-limit verification.
class TEngPageWriter {
public:
    TEngPageWriter(const TEngData& data, const TEngSettings& settings) : Data(data), Settings(settings) {}

    const TEngData& Data;
    const TEngSettings& Settings;

    // Contents: 1 = job enabled; the page number switch.
    std::array<int, 2> nPrnJob{0, 1};
    bool bPageNumber = true;

    int CurPage = 1;
    int PrnNormalLine = 1;
    int PrnBoldLine = 1;
    int PageLeft = 0, PageRight = 0, PageTop = 0, PageBottom = 0;
    int PrnLeft = 0, PrnTop = 0, PrnRight = 0, PrnBottom = 0;
    int16_t JobID = 0;   // direction being printed: 0 X, 1 Y
    int16_t PrnDone = 0; // safety job: 0 nothing, 1 energy table, 2 check table printed
    int NumCopies = 1;
    int FirstJob = -1, LastJob = -1;

    // The first enabled job (-1 when none); sets FirstJob and LastJob.
    int GetPrnJob();
    // The next enabled job after nJob up to LastJob: stores it and gives 1;
    // 2 when there is none.
    int GetNextJob(int& nJob) const;
    // The print loop over NumCopies documents.
    void PrintPages(TEngPrintTarget& target);
    // Calls the job's writer: 1 the job is done, -1 the page is full.
    int PageOutCtr(int nJob, kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
    int PageOutDamage(kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
    int PageOutSafety(kv::TCanvas& canvas, int Tw, int Th, int LineSpace, int& y, int x0);
    void PrnDamageLimit(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y, int x0);
    void PrnSafetyEnergy(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y, int x0);
    void PrnSafetyCheck(kv::TCanvas& canvas, int d, int Tw, int Th, int LineSpace, int& y, int x0);
    void PrnPageOut(kv::TCanvas& canvas);
    // Size class: 0 body, 1 small, 2 8 points, a negative n gives -n points.
    void SetPrnFont(kv::TCanvas& canvas, int sizeClass, int& Tw, int& Th) const;
    // Gothic for headings, Mincho for the body.
    static void SetPrnFontName(kv::TCanvas& canvas, bool heading);

private:
    void Heading(kv::TCanvas& canvas, int job, int Tw, int Th, int& y, int x0);
    void Rule(kv::TCanvas& canvas, int x, int right, int y) const;
    // Room for the block of the next direction below y.
    bool NextDirectionFits(int y, int LineSpace) const;
};

// The dialog "印刷".
class TThePrintDlg : public QDialog {
public:
    TThePrintDlg(const TEngData& data, const TEngSettings& settings, QWidget* parent = nullptr);
    ~TThePrintDlg() override;

    // Asks for the printer and the number of copies; an empty result when
    // the person cancelled.  The default runs the system print dialog.
    using TChoosePrinter = std::function<std::unique_ptr<TEngPrintTarget>(QWidget* parent, int& copies)>;
    void SetChoosePrinter(TChoosePrinter choose) { FChoosePrinter = std::move(choose); }

    void OKBtnClick();

    QCheckBox* ChkContents0 = nullptr;
    QCheckBox* ChkContents1 = nullptr;
    QCheckBox* ChkPage = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    const TEngData& FData;
    const TEngSettings& FSettings;
    TChoosePrinter FChoosePrinter;
};

} // namespace kveng
