/*
 * Loads one column strength record of W68 as text, checks what was typed and writes it back. The
 * dialog class just moves text between its widgets and Form; reading, parsing, checking and
 * storing belong to TInpColMuForm, which needs no widgets. nRec has to name the record before
 * SetData runs. Ok builds a separate record and copies it to CurData after the store has
 * succeeded, so a refused entry leaves CurData as it was and the dialog open.
 */
#include "dialogs/InpColMu.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpBeamMu.h"
#include "model/Globals.h"
#include "model/IOResult.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {
constexpr int kRecordBytes = TColMuRec::kBytes;
} // namespace

// Records count from 1: record 3 starts at byte 320, and the file must hold at least 480 bytes.
// Zeroing rec first means the early returns hand back an empty record.
void ReadColMuRecord(int n, TColMuValues& rec) {
    rec.fill(0);
    if (n < 1 || n > nW68Num) return;
    QFile file(WorkFileName(kW68ColMu));
    if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(n) * kRecordBytes) return;
    kv::TBinaryFile f(kv::TIOCheck::Remember);
    f.OpenBytes(file.readAll(), file.fileName());
    f.Seek(qint64(n - 1) * kRecordBytes);
    f.ReadInt32s(rec);
    // A read that fails midway may have filled part of rec, so it is zeroed again.
    if (f.Failed()) rec.fill(0);
}

void TInpColMuForm::SetData() {
    ReadColMuRecord(nRec, CurData);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) Cells[r][c] = QString::number(CurData[8 * r + c]);
    Edit1 = QString::number(CurData[32]);
    Edit2 = QString::number(CurData[33]);
}

bool TInpColMuForm::Ok() {
    // Elements 34 to 39 have no field in the dialog and are stored as 0.
    TColMuValues rec{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            float v = 0;
            // In the default rounding mode nearbyint takes a tie to the even neighbour: 2.5 gives
            // 2 and 3.5 gives 4.
            if (!dlg::ReadReal(Cells[r][c], false, v) || !dlg::FitInt(std::nearbyint(v), rec[8 * r + c]))
                return false;
        }
    for (int k = 0; k < 2; ++k) {
        float v = 0;
        if (!dlg::ReadReal(k == 0 ? Edit1 : Edit2, true, v) || !dlg::FitInt(std::nearbyint(v), rec[32 + k]))
            return false;
    }
    for (int r = 0; r < 4; ++r) {
        const int32_t* row = rec.data() + 8 * r;
        // Equal neighbours are refused too, so a record still all zeros cannot be stored until
        // every row is filled in.
        if (!(row[0] < row[1] && row[1] < row[2] && row[2] < row[3] && row[3] < row[4])) {
            kv::ShowWarning(QStringLiteral("\"Nc > N3 > N2 > N1 > Nt\" になっていません"));
            return false;
        }
        if (row[5] < 0 || row[6] < 0 || row[7] < 0) {
            kv::ShowWarning(QStringLiteral("\"M\" の値に誤りがあります"));
            return false;
        }
    }
    // Unlike the M values, a shear strength may not be 0; the test sees the rounded number, so 0.4
    // is refused.
    if (rec[32] <= 0 || rec[33] <= 0) {
        kv::ShowWarning(QStringLiteral("終局せん断強度の値に誤りがあります"));
        return false;
    }
    if (!StoreMuRecord(WorkFileName(kW68ColMu), kRecordBytes, rec, nW68Num, nRec)) return false;
    CurData = rec;
    return true;
}

TInpColMuDlg::TInpColMuDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpColMuDlg");
    setWindowTitle(QStringLiteral("柱の終局強度の直接入力"));
    StringGrid1 = new QTableWidget(4, 8, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral(" Nmin"), QStringLiteral("  N2"), QStringLiteral("  N3"), QStringLiteral("  N4"),
         QStringLiteral(" Nmax"), QStringLiteral("  M2"), QStringLiteral("  M3"), QStringLiteral("  M4")});
    StringGrid1->setVerticalHeaderLabels({QStringLiteral("柱脚 X方向"), QStringLiteral("柱脚 Y方向"),
                                          QStringLiteral("柱頭 X方向"), QStringLiteral("柱頭 Y方向")});
    for (int c = 0; c < 8; ++c) StringGrid1->setColumnWidth(c, 50);
    StringGrid1->setMinimumWidth(520);
    Edit1 = dlg::NewEdit(this, "Edit1", 80);
    Edit2 = dlg::NewEdit(this, "Edit2", 80);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("終局せん断強度 X方向 kN"), Edit1);
    form->addRow(QStringLiteral("終局せん断強度 Y方向 kN"), Edit2);
    QPushButton *ok = nullptr, *cancel = nullptr;
    QHBoxLayout* buttons = dlg::NewOkCancelRow(this, QStringLiteral("中止"), ok, cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(StringGrid1);
    all->addLayout(form);
    all->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TInpColMuDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInpColMuDlg::SetData() {
    Form.SetData();
    // setItem takes ownership and deletes the cell's former item, so a repeated SetData does not
    // leak.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(Form.Cells[r][c]));
    Edit1->setText(Form.Edit1);
    Edit2->setText(Form.Edit2);
}

void TInpColMuDlg::OKBtnClick() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            // A cell without an item yields a null pointer and counts as empty text.
            const QTableWidgetItem* item = StringGrid1->item(r, c);
            Form.Cells[r][c] = item ? item->text() : QString();
        }
    Form.Edit1 = Edit1->text();
    Form.Edit2 = Edit2->text();
    if (Form.Ok()) done(1);
}

} // namespace kv6
