/*
 * Edits one value per floor in the working array Temp: the floor's standard room when nStat is 0,
 * otherwise a base column for the X or Y direction. The caller sets nStat and Temp, then calls
 * SetStat and SetData in that order, since SetData uses the header text chosen by SetStat. A
 * double click or the link opens the room dialog, whose choice goes into Temp and raises
 * ModifiedFlag. OK and Cancel only end the dialog; nothing here copies Temp to the model.
 */
#include "dialogs/StdSlab.h"

#include "dialogs/DlgNumbers.h"
#include "dialogs/InpRoom.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv6 {

TStdSlabDlg* StdSlabDlg = nullptr;

namespace {
const QString kNone = QStringLiteral("設定なし");
}

TStdSlabDlg::TStdSlabDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("StdSlabDlg");
    setWindowTitle(QStringLiteral("各階の標準床"));
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(2);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 61);
    StringGrid1->setColumnWidth(1, 165);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    LabelNewName = new QLabel(QStringLiteral("設定を変更する"), this);
    LabelNewName->setObjectName("LabelNewName");
    dlg::MakeLink(LabelNewName, [this] { LabelNewNameClick(); });
    LabelNewName->setEnabled(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName("CancelBtn");
    auto* all = new QVBoxLayout(this);
    all->addWidget(StringGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelNewName);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    all->addLayout(buttons);
    resize(300, 400);
    // The link stays disabled until a cell is clicked, and SetData disables it again.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { LabelNewName->setEnabled(true); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        LabelNewName->setEnabled(true);
        LabelNewNameClick();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TInpRoomDlg& TStdSlabDlg::RoomDialog() {
    if (InpRoomDlg) return *InpRoomDlg;
    // The dialog's own copy is made only when the global one is missing, and is kept for later
    // calls.
    if (!fOwnRoom) fOwnRoom = new TInpRoomDlg(this);
    return *fOwnRoom;
}

void TStdSlabDlg::SetStat() {
    const QString captions[] = {QStringLiteral("各階の標準床"),
                                QStringLiteral("各階の雑壁剛性の基準柱 ( X方向 )"),
                                QStringLiteral("各階の雑壁剛性の基準柱 ( Y方向 )")};
    const QString headers[] = {QStringLiteral("標準床の室名"), QStringLiteral("雑壁剛性の基準柱 ( X方向 )"),
                               QStringLiteral("雑壁剛性の基準柱 ( Y方向 )")};
    const int i = nStat >= 1 && nStat <= 2 ? nStat : 0;
    setWindowTitle(captions[i]);
    fHeader = headers[i];
    // setItem needs an existing row, and SetStat may run before SetData has made any.
    if (StringGrid1->rowCount() < 1) StringGrid1->setRowCount(1);
    auto* item = new QTableWidgetItem(fHeader);
    item->setBackground(QBrush(QColor(0xFF, 0xFF, 0x80)));
    StringGrid1->setItem(0, 1, item);
}

int TStdSlabDlg::RowFloor(int row) const {
    // Rows run from the top floor down, and base columns have one floor less. With JikuKaiNum[2] =
    // 3, row 1 is floor 3 for rooms but floor 2 for columns; the last row is floor 0 in both
    // cases.
    const int top = nStat == 0 ? JikuKaiNum[2] : JikuKaiNum[2] - 1;
    return top - (row - 1);
}

QString TStdSlabDlg::ValueText(int16_t value) const {
    if (nStat == 0) {
        // -1 (255 in the floor header byte) is no room.
        if (value < 0 || value == 255 || value > nSlabList) return kNone;
        return SlabList[static_cast<std::size_t>(value)].Room;
    }
    return NodeName(value);
}

void TStdSlabDlg::FillRoomList() {
    TInpRoomDlg& room = RoomDialog();
    room.CboRoomName->clear();
    room.CboRoomName->addItem(kNone);
    // For rooms this list runs parallel to the combo entries, entry 0 being "no setting" with -1.
    // If rooms 0 and 2 are in use and 1 is not, it holds -1, 0, 2, so entry 2 stands for room 2.
    SlabListIndex.assign(1, -1);
    if (nStat == 0) {
        room.setWindowTitle(QStringLiteral("標準床の室名の入力"));
        room.LabelStat->setText(QStringLiteral("標準床の室名"));
        for (int i = 0; i <= nSlabList && i < kListCount; ++i) {
            if (SlabList[static_cast<std::size_t>(i)].Mark[0] == -1) continue;
            room.CboRoomName->addItem(SlabList[static_cast<std::size_t>(i)].Room);
            SlabListIndex.push_back(static_cast<int16_t>(i));
        }
    } else {
        room.setWindowTitle(QStringLiteral("雑壁剛性の基準柱の入力"));
        room.LabelStat->setText(QStringLiteral("雑壁剛性の基準柱"));
        // For columns the entry number itself is stored in Temp, so the loop order fixes what a
        // stored value means. With JikuKaiNum[1] = 2, each X axis takes three entries, and the
        // second X axis with the first Y axis is entry 4.
        for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
            for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
                room.CboRoomName->addItem(JikuKaiName[ix] + QStringLiteral("/") +
                                          JikuKaiName[kYAxisNameBase + iy]);
    }
    MaxSlabIndex = room.CboRoomName->count() - 1;
}

void TStdSlabDlg::SetData() {
    // The choices are refilled with the grid because LabelNewNameClick depends on SlabListIndex
    // and MaxSlabIndex matching nStat.
    FillRoomList();
    const int rows = nStat == 0 ? JikuKaiNum[2] + 1 : JikuKaiNum[2];
    StringGrid1->clear();
    StringGrid1->setRowCount(1 + (rows > 0 ? rows : 0));
    const QBrush fixed(QColor(0xFF, 0xFF, 0x80));
    auto cell = [&](int r, int c, const QString& text, bool isFixed) {
        auto* item = new QTableWidgetItem(text);
        if (isFixed) item->setBackground(fixed);
        StringGrid1->setItem(r, c, item);
    };
    // clear() removed the header cells too, so they are made again, also when there are no floors.
    cell(0, 0, QStringLiteral("階名"), true);
    cell(0, 1, fHeader, true);
    for (int r = 1; r <= rows; ++r) {
        const int k = RowFloor(r);
        cell(r, 0, JikuKaiName[kFloorNameBase + k], true);
        cell(r, 1, ValueText(Temp[static_cast<std::size_t>(k)]), false);
    }
    LabelNewName->setEnabled(false);
}

void TStdSlabDlg::LabelNewNameClick() {
    const int row = StringGrid1->currentRow();
    // Row 0 is the header, and currentRow is -1 when no cell is current.
    if (row <= 0 || row >= StringGrid1->rowCount()) {
        if (Beep)
            Beep();
        else
            QApplication::beep();
        return;
    }
    const int k = RowFloor(row);
    // A reference, so the assignment below changes Temp directly.
    int16_t& value = Temp[static_cast<std::size_t>(k)];
    TInpRoomDlg& room = RoomDialog();
    // A stored value that matches no entry falls back to "no setting".
    int item = 0;
    if (nStat == 0) {
        for (std::size_t i = 1; i < SlabListIndex.size(); ++i)
            if (SlabListIndex[i] == value) item = static_cast<int>(i);
    } else if (value > 0 && value <= MaxSlabIndex) {
        item = value;
    }
    room.CboRoomName->setCurrentIndex(item);
    room.move(pos() + QPoint(50, 50));
    // ExecDialog, when set, stands in for the modal exec. Any result but Accepted leaves Temp and
    // the grid alone.
    if ((ExecDialog ? ExecDialog(room) : room.exec()) != QDialog::Accepted) return;
    // A combo without a current entry gives -1, which is taken as entry 0 to keep the index below
    // in range.
    const int chosen = room.CboRoomName->currentIndex() < 0 ? 0 : room.CboRoomName->currentIndex();
    const int16_t next =
        nStat == 0 ? SlabListIndex[static_cast<std::size_t>(chosen)] : static_cast<int16_t>(chosen);
    // Choosing the same value again does not count as a change.
    if (next != value) {
        value = next;
        ++ModifiedFlag;
    }
    StringGrid1->item(row, 1)->setText(ValueText(value));
}

} // namespace kv6
