// KVW2's main window and its document file: reading a document into the
// window and writing it, with the progress bar and the status text of the
// data file routines.
#include "platform/IOResult.h"
#include "walltype/core/DataFile.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace kvw2 {

namespace {

// Shows the data file routines' progress and texts in the status bar while
// it lives.
class TStatusProgress : public TDataFileProgress {
public:
    explicit TStatusProgress(TMainForm& form) : fForm(form), fOld(DataFileProgress()) {
        SetDataFileProgress(this);
    }
    ~TStatusProgress() override {
        SetDataFileProgress(fOld);
        if (fForm.Layout().StatusText) fForm.Layout().StatusText->clear();
    }
    TStatusProgress(const TStatusProgress&) = delete;
    TStatusProgress& operator=(const TStatusProgress&) = delete;
    void ShowProgress(int percent) override { fForm.Progress().Show(percent); }
    void ShowStatus(const QString& text) override {
        if (fForm.Layout().StatusText) fForm.Layout().StatusText->setText(text);
    }

private:
    TMainForm& fForm;
    TDataFileProgress* fOld;
};

} // namespace

bool TMainForm::ReadDataFile(const QString& path) {
    TReadResult result = TReadResult::Refused;
    {
        TStatusProgress progress(*this);
        result = ReadDataFileResult(path);
    }
    switch (result) {
    case TReadResult::Read:
    case TReadResult::PartLost:
        return true;
    case TReadResult::Damaged:
        // Nothing of the damaged document stays: an untitled empty building,
        // so no save can write it over the good copy.
        ResetModel(0);
        return false;
    case TReadResult::Refused:
        break;
    }
    return false;
}

bool TMainForm::WriteDocument(const QString& path) {
    ChangeCursor(false);
    // The current floor's edits go to its file first; when that fails the
    // tables keep them and nothing is reloaded over them.
    if (const kv::TIOResult floor = kv::TIOResult::Of([this] { SaveKai(-1); }); !floor) {
        ChangeCursor(true);
        kv::ShowIOError(floor, QStringLiteral("Save1Click"));
        return false;
    }
    kv::TIOResult written;
    {
        TStatusProgress progress(*this);
        written = kv::TIOResult::Of([&path] { WriteDataFile(path); });
    }
    // The writer leaves the top floor in the tables: the current one comes
    // back from its file.
    const kv::TIOResult reloaded = kv::TIOResult::Of([] { LoadFloor(nCurKai, 1); });
    if (reloaded) UpdateFloor();
    ChangeCursor(true);
    if (fState.ViewContents == 0) {
        fDrawing->TheClear();
        fDrawing->ReDraw();
    }
    if (!written) {
        const QString readOnly = SaveFailureText(written.Code(), written.Detail(), path);
        kv::ShowIOError(readOnly.isEmpty() ? written : written.WithText(readOnly), QStringLiteral("Save1Click"));
        return false;
    }
    if (!reloaded) kv::ShowIOError(reloaded, QStringLiteral("Save1Click"));
    return true;
}

} // namespace kvw2
