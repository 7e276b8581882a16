/*
 * Lets the user place columns by axis names and take the last one back. SetData fills the lists so
 * that a row number is also the grid index, which btnMakeClick relies on when it checks the point
 * and hands it to the window host. A successful creation stores its position in DoneX and DoneY,
 * and btnUndoClick clears the column found there from the tables.
 */
#include "mainwin/MakeCol.h"

#include "common/ListEntry.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace kv6 {

TMakeColDlg* MakeColDlg = nullptr;

TMakeColDlg::TMakeColDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("MakeColDlg");
    setWindowTitle(QStringLiteral("柱の新規作成"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("指定された位置に柱を作成します"), this), 0, 0, 1, 3);
    lstAxisX = new QListWidget(this);
    lstAxisX->setObjectName("lstAxisX");
    lstAxisY = new QListWidget(this);
    lstAxisY->setObjectName("lstAxisY");
    cboMark = new QComboBox(this);
    cboMark->setObjectName("cboMark");
    layout->addWidget(new QLabel(QStringLiteral("X軸"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Y軸"), this), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("柱符号"), this), 1, 2);
    layout->addWidget(lstAxisX, 2, 0);
    layout->addWidget(lstAxisY, 2, 1);
    layout->addWidget(cboMark, 2, 2, Qt::AlignTop);
    auto* row = new QHBoxLayout;
    btnMake = new QPushButton(QStringLiteral("作成"), this);
    btnMake->setObjectName("btnMake");
    btnUndo = new QPushButton(QStringLiteral("取消"), this);
    btnUndo->setObjectName("btnUndo");
    // Stays off until a creation succeeds, as there is no position to take back before that.
    btnUndo->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName("btnClose");
    row->addWidget(btnMake);
    row->addWidget(btnUndo);
    row->addStretch(1);
    row->addWidget(btnClose);
    layout->addLayout(row, 3, 0, 1, 3);
    connect(btnMake, &QPushButton::clicked, this, [this] { btnMakeClick(); });
    connect(btnUndo, &QPushButton::clicked, this, [this] { btnUndoClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    resize(360, 300);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->geometry().width() - width()) / 2, (s->geometry().height() - height()) / 2);
}

// The X and Y names share one array, with the Y names starting at kYAxisNameBase. JikuKaiNum holds
// the last index, so 4 gives five rows, up to the limit of kMaxAxis.
void TMakeColDlg::SetData() {
    lstAxisX->clear();
    lstAxisY->clear();
    cboMark->clear();
    for (int i = 0; i <= JikuKaiNum[0] && i < kMaxAxis; ++i) lstAxisX->addItem(JikuKaiName[i]);
    for (int j = 0; j <= JikuKaiNum[1] && j < kMaxAxis; ++j)
        lstAxisY->addItem(JikuKaiName[kYAxisNameBase + j]);
    for (const QString& e : ColumnName) cboMark->addItem(kv::ListEntryName(e));
    lstAxisX->setCurrentRow(0);
    lstAxisY->setCurrentRow(0);
    cboMark->setCurrentIndex(0);
}

void TMakeColDlg::btnMakeClick() {
    const int x = lstAxisX->currentRow(), y = lstAxisY->currentRow();
    // A current row of -1 means that no axis is chosen, and it must not reach the table lookups
    // below.
    if (x < 0 || y < 0 || !WindowHost()) return;
    if (NodeInfo[x][y][kNodeState] == -1) {
        kv::ShowWarning(QStringLiteral("無効な節点です"));
        return;
    }
    // An axis named "*" is the tip axis of a cantilever; one such axis in either direction is
    // enough to refuse the point.
    if (JikuKaiName[x] == QStringLiteral("*") || JikuKaiName[kYAxisNameBase + y] == QStringLiteral("*")) {
        kv::ShowWarning(QStringLiteral("片持梁の先端軸上に柱を作成することはできません"));
        return;
    }
    if (NodeInfo[x][y][kNodeColumn] >= 0) {
        kv::ShowWarning(QStringLiteral("この位置には既存の柱が存在します"));
        return;
    }
    TCommandHost* host = WindowHost();
    // A refusal by the host leaves Done, the stored position and the undo button as they were, so
    // an earlier creation can still be taken back.
    if (!host || !host->PlaceColumn(x, y, cboMark->currentIndex())) return;
    ++Done;
    DoneX = x;
    DoneY = y;
    btnUndo->setEnabled(true);
}

// Goes back one step only: the position is overwritten by each creation, and the button goes off
// afterwards.
void TMakeColDlg::btnUndoClick() {
    const int x = DoneX, y = DoneY;
    if (x < 0 || x >= kMaxAxis || y < 0 || y >= kMaxAxis) return;
    const int row = NodeInfo[x][y][kNodeColumn];
    // If the column is already gone, the tables and the count stay untouched, so nColumnNum is not
    // lowered twice for one column.
    if (row >= 0) {
        kv6::NodeView[x][y][kLinkColumn] = 0;
        // The row is freed by its section of -1 and not erased, which keeps the other row numbers
        // valid. A number beyond the table skips this step, but the grid point still drops its
        // reference.
        if (row < static_cast<int>(ColumnInfo.size())) ColumnInfo[row][kColSection] = -1;
        NodeInfo[x][y][kNodeColumn] = -1;
        --nColumnNum;
    }
    btnUndo->setEnabled(false);
    if (TCommandHost* host = WindowHost()) {
        host->RedrawPlan();
        host->RefreshStatus();
    }
}

} // namespace kv6
