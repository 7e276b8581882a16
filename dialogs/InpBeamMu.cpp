/*
 * Edits one fixed-length record of strengths in a binary work file. SetData reads the record and
 * turns its first five integers into text; on OK the texts are parsed, rounded and handed to
 * StoreMuRecord, which rebuilds the whole file in memory and then saves it. The form's record
 * number and the global record count change only after a save that succeeded, so a failed save
 * leaves both as they were.
 */
#include "dialogs/InpBeamMu.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/IOResult.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kv6 {

namespace {
constexpr int kRecordBytes = TBeamMuRec::kBytes;
}

void ReadBeamMuRecord(int n, std::array<int32_t, 10>& rec) {
    rec.fill(0);
    if (n < 1 || n > nW67Num) return;
    QFile file(WorkFileName(kW67BeamMu));
    // The file must reach the end of record n: with 40-byte records, record 3 starts at byte 80
    // and needs a file of 120 bytes.
    if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(n) * kRecordBytes) return;
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    f.OpenBytes(file.readAll(), file.fileName());
    f.Seek(qint64(n - 1) * kRecordBytes);
    f.ReadInt32s(rec);
    if (f.Failed()) rec.fill(0);
}

void TInpBeamMuForm::SetData() {
    ReadBeamMuRecord(nRec, CurData);
    for (int i = 0; i < 5; ++i) Edit[i] = QString::number(CurData[i]);
}

bool StoreMuRecord(const QString& path, int recordBytes, std::span<const int32_t> rec, int32_t& count,
                   int& nRec) {
    // A record number that is not one of the file's takes a new record.
    const bool fresh = nRec < 1 || nRec > count;
    // With count 4, an nRec of 0 or 9 gives n = 5, which starts at byte 4 x recordBytes.
    const int n = fresh ? count + 1 : nRec;
    QByteArray bytes;
    if (count > 0) {
        // The other members' strengths are kept: without them nothing is
        // written.
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            const int code = old.exists() ? kv::ioReadError : kv::ioFileNotFound;
            kv::ShowIOWarning(TIOResult::Failure(code, path, old.errorString()));
            return false;
        }
        bytes = old.readAll();
        // readAll returns what it got before an error, so the error state has to be asked for; a
        // short buffer would be padded with zeros below and saved over the other records.
        if (old.error() != QFileDevice::NoError) {
            kv::ShowIOWarning(TIOResult::Failure(kv::ioReadError, path, old.errorString()));
            return false;
        }
    }
    // The file holds at least one record, and every record up to n.
    bytes.resize(std::max<qint64>({bytes.size(), qint64(n) * recordBytes, qint64(recordBytes)}), '\0');
    kv::TBinaryFile rw;
    rw.CreateInMemory();
    rw.WriteInt32s(rec);
    // rec must encode to exactly recordBytes; replace would otherwise change the length and shift
    // the records behind it.
    bytes.replace(qint64(n - 1) * recordBytes, recordBytes, rw.Bytes());
    const TIOResult written = TIOResult::Of(
        [&] { kv::SaveFileAtomically(path, [&](kv::TBinaryFile& f) { f.WriteBytes(bytes); }); });
    if (!written.Ok()) {
        kv::ShowIOWarning(written);
        return false;
    }
    if (fresh) {
        nRec = n;
        count = n;
    }
    return true;
}

bool TInpBeamMuForm::Ok() {
    std::array<int32_t, 10> rec{};
    for (int i = 0; i < 5; ++i) {
        float v = 0;
        // nearbyint rounds halves to even in the default rounding mode, so 2.5 becomes 2. Items 5
        // to 9 of rec stay 0 and are stored that way.
        if (!dlg::ReadReal(Edit[i], true, v) || !dlg::FitInt(std::nearbyint(v), rec[i])) return false;
    }
    // Tests the rounded value: a shear strength typed as 0.4 has become 0 and is refused.
    if (rec[4] == 0) {
        kv::ShowWarning(QStringLiteral("せん断強度の入力値に誤りがあります"));
        return false;
    }
    if (!StoreMuRecord(WorkFileName(kW67BeamMu), kRecordBytes, rec, nW67Num, nRec)) return false;
    CurData = rec;
    return true;
}

TInpBeamMuDlg::TInpBeamMuDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBeamMuDlg");
    setWindowTitle(QStringLiteral("梁の終局強度の直接入力"));
    const char* labels[5] = {"左端上端の終局曲げ強度 kN・m", "左端下端の終局曲げ強度 kN・m",
                             "右端上端の終局曲げ強度 kN・m", "右端下端の終局曲げ強度 kN・m",
                             "終局せん断強度 kN"};
    auto* form = new QFormLayout;
    for (int i = 0; i < 5; ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        form->addRow(QString::fromUtf8(labels[i]), Edit[i]);
    }
    QPushButton *ok = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(new QLabel(QStringLiteral("部材の復元力はバイリニア型になります"), this));
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TInpBeamMuDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpBeamMuDlg::SetData() {
    Form.SetData();
    for (int i = 0; i < 5; ++i) Edit[i]->setText(Form.Edit[i]);
}

void TInpBeamMuDlg::OKBtnClick() {
    for (int i = 0; i < 5; ++i) Form.Edit[i] = Edit[i]->text();
    if (Form.Ok()) done(1);
}

} // namespace kv6
