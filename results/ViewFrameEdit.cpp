// Member edits of the frame result view: a click on a girder or a column
// opens its input dialog; the change goes into the member's work record,
// its block in W2 or W3 and the placed row in the floor file.  The work file
// and the floor file take the edit together or not at all.
#include "dialogs/InpBeam.h"
#include "dialogs/InpCol.h"
#include "model/DesignDefaults.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/FileSet.h"
#include "platform/IOResult.h"
#include "results/ViewFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <vector>

namespace kv6 {

namespace {

// Writes floor's model file and the member's block in a work file together:
// both new copies are written beside their files and then replace them as
// one set.  editFloor changes the floor's tables after the floor is loaded;
// patch changes the first words of record number (1-based) of the work file.
kv::TIOResult WriteMemberEdit(int workFile, int recordBytes, int record, int words,
                              const std::function<void(std::vector<int16_t>&)>& patch, int floor,
                              const std::function<void()>& editFloor) {
    // Exceptions thrown inside come back as the returned result, so a caller tests that result
    // instead of catching.
    return kv::TIOResult::Of([&] {
        const QString work = WorkFileName(workFile);
        const QString floorFile = FloorFileName(floor);
        // Both files are checked before anything is staged or loaded, so a missing or read-only
        // one ends the edit while the floor tables are still untouched.
        for (const QString& path : {floorFile, work}) {
            const QFileInfo info(path);
            if (!info.isFile())
                throw kv::EInOutError(kv::ioFileNotFound, QStringLiteral("file missing"), path);
            // A read-only file (its owner may not write it) is never replaced.
            if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
                throw kv::EInOutError(kv::ioAccessDenied, QStringLiteral("file is read-only"), path);
        }
        kv::TFileSet set;
        const QString floorNew = set.Stage(floorFile);
        const QString workNew = set.Stage(work);

        // This puts the edited floor into the global tables in place of the current one. The order
        // is fixed: load, edit, then write those tables out. The caller must bring the current
        // floor back afterwards, whatever the result.
        LoadFloor(floor, 1);
        editFloor();
        {
            kv::TBinaryFile& fv = FileVar2;
            kv::TCheckGuard guard(fv, kv::TIOCheck::Raise);
            // FileVar2 is a shared file variable, so whatever it still had open is dropped before
            // it is pointed at the new copy.
            fv.Cancel();
            fv.Create(floorNew);
            try {
                WriteFloorData(1);
            } catch (...) {
                fv.Cancel();
                throw;
            }
            // Buffered data can still fail to reach the disk on closing, so a failed close counts
            // as a failed write. The error names the real floor file, not the staged copy.
            if (!fv.Close()) throw kv::EInOutError(kv::ioWriteError, fv.IOErrorText(), floorFile);
        }

        // QFile::copy does not overwrite, so the staged name must not exist as a file yet. The
        // copy carries over all the other records; only one block is then patched in place.
        if (!QFile::copy(work, workNew))
            throw kv::EInOutError(kv::ioWriteError, QStringLiteral("copy failed"), work);
        kv::TBinaryFile w(kv::TIOCheck::Raise);
        w.OpenUpdate(workNew);
        const qint64 at = static_cast<qint64>(record - 1) * recordBytes;
        // Record numbers start at 1 and the whole record must fit: with 100-byte records, number 3
        // starts at byte 200 and needs a file of at least 300 bytes. Number 0, or one past the
        // end, stops the edit here.
        if (record < 1 || at + recordBytes > w.Size())
            throw kv::EInOutError(kv::ioReadError, QStringLiteral("record outside the file"), work);
        std::vector<int16_t> data(static_cast<std::size_t>(words));
        w.Seek(at);
        w.ReadInt16s(data);
        patch(data);
        w.Seek(at);
        w.WriteInt16s(data);
        if (!w.Close()) throw kv::EInOutError(kv::ioWriteError, w.IOErrorText(), work);
        // Neither original is replaced before this point, so a throw from any earlier step leaves
        // both as they were. Both copies must be closed by now.
        set.Commit().Raise();
    });
}

// After an edit the current floor's tables hold the edited floor: the
// current floor comes back.
void BackToCurrentFloor() {
    kv::ShowIOError(ReloadCurrentFloor(nCurKai));
}

void Store(int& counter, int16_t& item, int16_t value) {
    kv::SetShort(counter, item, value);
}

} // namespace

// Copies the girder's items into the dialog's Temp, runs the dialog, stores the changed answers in
// the work record and then writes that record and the floor row to disk. Memory is changed first,
// so a failed write has to be undone from the saved copies.
void TViewFrameDlg::EditBeamInFrame(int p, int f) {
    const FrameNode& n = FrameData[p][f];
    const int row = n[kFrameBeamRow];
    const int m = n[kFrameBeam];
    // The index m into WorkBeam starts at 0, unlike the record number in kFrameBeamNumber, which
    // starts at 1 and is used for the file.
    if (row == -1 || !InpBeamDlg || m < 0 || m >= static_cast<int>(WorkBeam.size())) return;
    WorkForBeam& g = WorkBeam[static_cast<std::size_t>(m)];
    auto& D = g.Data;
    TInpBeamDlg& dlg = *InpBeamDlg;

    auto& T = dlg.Temp;
    // The dialog object is kept between uses, so values left from an earlier member are wiped.
    // Items not filled below stay 0.
    T.fill(0);
    T[0] = D[2];
    if (T[0] != -1)
        for (int i = 1; i <= 6; ++i) T[i] = D[2 + i];
    T[7] = D[9];
    if (T[7] != -1) T[8] = D[3];
    T[10] = D[11];
    if (T[0] != -1) {
        T[14] = D[20];
        // Item 16 of the work record has two meanings: the number in WallList3 for kWallMultiOpen,
        // otherwise the first of four values in items 16 to 19. Temp keeps them apart as T[15] and
        // T[16].
        if (T[0] == kWallMultiOpen)
            T[15] = D[16];
        else
            for (int i = 16; i <= 19; ++i) T[i] = D[i];
    }
    for (int i = 0; i < 4; ++i) T[24 + i] = D[21 + i];
    T[29] = D[25];
    T[30] = D[26];
    T[31] = D[27];

    dlg.LabelNumMemb->setText(QStringLiteral("1"));
    // Only the wall and pin groups are ticked, and the boxes are locked so that the choice of
    // groups cannot be altered here.
    for (int i = 0; i < kBeamGroups; ++i) {
        dlg.bSel[i] = i == kGrpWall || i == kGrpPin;
        dlg.ChkSel[i]->setChecked(dlg.bSel[i]);
        dlg.ChkSel[i]->setEnabled(false);
    }
    dlg.CboBeamMark->clear();
    dlg.CboLoadNum->clear();
    dlg.SetLists();
    QStringList names;
    dlg.TempName = &names;
    // A list number outside the list is taken as none.
    const int listBefore = T[0] == kWallMultiOpen && T[15] >= 1 && T[15] <= nWallList3 ? T[15] : 0;
    dlg.TempWallOpen.fill(0);
    if (listBefore > 0) dlg.TempWallOpen = WallList3[static_cast<std::size_t>(listBefore)];
    dlg.SetData();
    // The last digit is cut off: 10112 gives 1011. A value below 3 carries no such digits and
    // starts from 1111.
    dlg.UserSlit = T[14] < 3 ? 1111 : T[14] / 10;
    dlg.SetUserSlit();
    const int result = RunDialog(dlg);
    // The pointer refers to a local list, so it must be cleared before any return from this
    // method.
    dlg.TempName = nullptr;
    if (result != 1) return;

    // Write-back; each counter is raised only by a value that changes.
    const auto oldData = D;
    const auto oldWallList3 = WallList3;
    const int16_t oldWallCount = nWallList3;
    // The three counters sort the changes by kind; at the end they decide which global
    // modification counts go up and whether the result buttons are disabled.
    int model = 0, stress = 0, section = 0;
    auto given = [](int16_t v) { return v != kNotGiven; };
    if (given(T[0])) Store(model, D[2], T[0]);
    if (T[0] != -1)
        for (int i = 0; i <= 5; ++i)
            if (T[1 + i] >= 0) Store(model, D[3 + i], T[1 + i]);
    if (given(T[7])) Store(model, D[9], T[7]);
    if (T[7] != -1 && given(T[7]) && given(T[8])) Store(model, D[3], T[8]);
    if (given(T[10])) Store(model, D[11], T[10]);
    if (T[0] != -1 && given(T[0])) {
        if (given(T[14])) Store(model, D[20], T[14]);
        if (T[0] != kWallMultiOpen) {
            for (int i = 16; i <= 19; ++i)
                if (given(T[i])) Store(model, D[i], T[i]);
        } else if (listBefore > 0) {
            // An existing entry is changed in place, so the number in D[16] stays valid and needs
            // no store.
            auto& entry = WallList3[static_cast<std::size_t>(listBefore)];
            for (std::size_t k = 0; k < entry.size(); ++k) {
                int16_t v = entry[k];
                Store(model, v, dlg.TempWallOpen[k]);
                entry[k] = v;
            }
        } else {
            // The wall had no usable list number before, so its openings go in as a new entry, and
            // this counts as a change even if every opening is 0.
            const int number = AddWallOpen(dlg.TempWallOpen);
            ++model;
            D[16] = static_cast<int16_t>(number);
            // The floor row keeps the new entry's number too.
            T[15] = static_cast<int16_t>(number);
            if (number == 0) {
                // The list is full: the wall without openings.
                D[2] = 0;
                // Temp is changed along with the record because the floor row is filled from Temp;
                // otherwise the two files would disagree about the wall.
                T[0] = 0;
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        if (given(T[24 + i])) Store(stress, D[21 + i], T[24 + i]);
    if (given(T[29])) Store(model, D[25], T[29]);
    if (given(T[30])) Store(section, D[26], T[30]);
    if (given(T[31])) Store(model, D[27], T[31]);
    // Nothing differs from before, so neither file is rewritten and no count goes up.
    if (model + stress + section == 0) return;

    const auto temp = T;
    const kv::TIOResult r = WriteMemberEdit(
        kBeamWorkFile, kBeamRecordBytes, n[kFrameBeamNumber], kBeamDataItems,
        [&D](std::vector<int16_t>& block) {
            // Items 12 to 15 are left out, so the block keeps what the file already held there.
            for (int i = 2; i <= 11; ++i) block[static_cast<std::size_t>(i)] = D[i];
            for (int i = 16; i <= 27; ++i) block[static_cast<std::size_t>(i)] = D[i];
        },
        f,
        [&temp, row] {
            // The row can be checked only now, because BeamInfo holds floor f's rows only once
            // that floor is loaded. A throw here still comes before either file is replaced.
            if (row < 0 || row >= static_cast<int>(BeamInfo.size()))
                throw kv::EInOutError(kv::ioReadError, "row", QString());
            BeamRow& b = BeamInfo[static_cast<std::size_t>(row)];
            auto put = [&b](int item, int16_t v) {
                if (v != kNotGiven) b[static_cast<std::size_t>(item)] = v;
            };
            put(2, temp[0]);
            // The floor row numbers its items differently from the work record: T[1] to T[8] go to
            // items 3 to 10 and T[10] to item 13, while from 14 on the numbers match.
            for (int i = 1; i <= 8; ++i) put(2 + i, temp[i]);
            put(13, temp[10]);
            put(14, temp[14]);
            put(15, temp[15]);
            for (int i = 16; i <= 19; ++i) put(i, temp[i]);
            for (int i = 24; i <= 27; ++i) put(i, temp[i]);
            for (int i = 29; i <= 31; ++i) put(i, temp[i]);
        });
    // This comes before the result is tested, since a failed write may also have left the other
    // floor in the tables.
    BackToCurrentFloor();
    if (!r) {
        // The files kept their old contents, so the record, the opening list and its count go back
        // to match them.
        D = oldData;
        WallList3 = oldWallList3;
        nWallList3 = oldWallCount;
        kv::ShowIOError(r);
        return;
    }
    // Each kind of change adds one to nModify, so a single edit can raise it by up to three.
    if (model > 0) ++nModify, ++nModCalc;
    if (stress > 0) ++nModify, ++nModStr;
    if (section > 0) ++nModify, ++nModMat;
    // A change of section alone leaves the result buttons enabled and the drawing as it is.
    if (model + stress > 0) {
        for (QRadioButton* b : {RadRslt1, RadRslt2, RadRslt3}) b->setEnabled(false);
        TheClear();
        ReDrawFrame();
    }
}

// Works like the girder edit but handles only the eight joint items: D[8] to D[15] in the record,
// which sit at 6 to 13 in the dialog's row.
void TViewFrameDlg::EditColumnInFrame(int p, int f) {
    const FrameNode& n = FrameData[p][f];
    const int row = n[kFrameColumnRow];
    const int m = n[kFrameColumn];
    if (row == -1 || !InpColDlg || m < 0 || m >= static_cast<int>(WorkCol.size())) return;
    WorkForCol& c = WorkCol[static_cast<std::size_t>(m)];
    auto& D = c.Data;
    TInpColDlg& dlg = *InpColDlg;

    ColumnRow temp{};
    for (int i = 0; i < 8; ++i) temp[static_cast<std::size_t>(6 + i)] = D[static_cast<std::size_t>(8 + i)];
    dlg.CboMark->clear();
    dlg.CboLoadNum->clear();
    dlg.SetData(temp);
    dlg.SetJointGroupOnly();
    for (int i = 0; i < kColGroups; ++i)
        dlg.ChkSel[static_cast<std::size_t>(i)]->setChecked(i == kColGroupPin);
    dlg.CboPinUX->setCurrentIndex(temp[6]);
    dlg.CboPinDX->setCurrentIndex(temp[7]);
    dlg.CboPinUY->setCurrentIndex(temp[10]);
    dlg.CboPinDY->setCurrentIndex(temp[11]);
    // A spring value is held as two numbers, whole and thousandths: 12 and 500 make 12500 and show
    // as 12.5. A total below 1 shows as an empty field.
    auto spring = [](int whole, int rest) {
        const int v = whole * 1000 + rest;
        return v < 1 ? QString() : QString::number(v / 1000.0);
    };
    dlg.EditBaneX->setText(spring(temp[8], temp[9]));
    dlg.EditBaneY->setText(spring(temp[12], temp[13]));
    if (QWidget* page = dlg.findChild<QWidget*>(QStringLiteral("TabSheet2")); page && dlg.PageControl1)
        dlg.PageControl1->setCurrentWidget(page);
    dlg.SetStat();
    if (RunDialog(dlg) != 1) return;

    const auto oldData = D;
    int changed = 0;
    for (int i = 0; i < 8; ++i) {
        const int16_t v = dlg.Temp[static_cast<std::size_t>(6 + i)];
        // Zero is a real value and is stored; only negative ones leave the old item alone.
        if (v < 0) continue; // not given
        Store(changed, D[static_cast<std::size_t>(8 + i)], v);
    }
    if (changed == 0) return;
    // Taken after the merge, so items left alone go to both files with their present values.
    std::array<int16_t, 8> pins{};
    for (int i = 0; i < 8; ++i) pins[static_cast<std::size_t>(i)] = D[static_cast<std::size_t>(8 + i)];
    const kv::TIOResult r = WriteMemberEdit(
        kColumnWorkFile, kColumnRecordBytes, n[kFrameColumnNumber], kColumnDataItems,
        [&pins](std::vector<int16_t>& block) {
            for (int i = 0; i < 8; ++i)
                block[static_cast<std::size_t>(8 + i)] = pins[static_cast<std::size_t>(i)];
        },
        f,
        [&pins, row] {
            if (row < 0 || row >= static_cast<int>(ColumnInfo.size()))
                throw kv::EInOutError(kv::ioReadError, "row", QString());
            // The eight items lie side by side in the floor row from kColPinTopX on, in the same
            // order as in the record.
            for (int i = 0; i < 8; ++i)
                ColumnInfo[static_cast<std::size_t>(row)][static_cast<std::size_t>(kColPinTopX + i)] =
                    pins[static_cast<std::size_t>(i)];
        });
    BackToCurrentFloor();
    if (!r) {
        D = oldData;
        kv::ShowIOError(r);
        return;
    }
    // Joint changes count once under nModStr however many of the eight items changed.
    ++nModify;
    ++nModStr;
    for (QRadioButton* b : {RadRslt1, RadRslt2, RadRslt3}) b->setEnabled(false);
    TheClear();
    ReDrawFrame();
}

} // namespace kv6
