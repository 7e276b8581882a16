#include "mainwin/ToolDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kv6 {

TToolDlg* ToolDlg = nullptr;

TToolDlg::TToolDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("ToolDlg");
    setWindowTitle(QStringLiteral("ツールウィンドウ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("マウスのドラッグや右クリックを使わずに部材の作成\n選択が行えます"), this));
    ToolPage = new QTabWidget(this);
    for (const char* page : {"柱", "大梁", "床組", "節点"}) {
        auto* list = new QListWidget(ToolPage);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ToolPage->addTab(list, QString::fromUtf8(page));
    }
    layout->addWidget(ToolPage);
    resize(220, 360);
}

void TToolDlg::UpdateAll() {}
void TToolDlg::UpdateCol() {}
void TToolDlg::UpdateBeam() {}
void TToolDlg::UpdateSubFrame() {}
void TToolDlg::UpdateNode() {}
void TToolDlg::InitCol() {}
void TToolDlg::InitBeam() {}
void TToolDlg::InitSubFrame() {}
void TToolDlg::InitNode() {}
void TToolDlg::SetSelectCol(int, int) {}
void TToolDlg::SetSelectBeam(int, int, int) {}
void TToolDlg::SetSelectSubFrame(int) {}
void TToolDlg::SetSelectNode(int, int) {}

} // namespace kv6
