// The editing mode, the message list's splitter, and the status-bar text of
// the mode.
#include "mainwin/MainForm.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <algorithm>
#include <numeric>

namespace kv6 {

void TMainForm::SelectViewMode(int mode) {
    fState.ViewMode = mode;
    fWidgets.CboViewMode->setCurrentIndex(mode);
    ChangeMode();
}
void TMainForm::Splitter1Moved() {
    if (fWidgets.PanelBottom && fWidgets.PanelBottom->height() == 0 && fWidgets.SplitterMain) {
        QList<int> sizes = fWidgets.SplitterMain->sizes();
        const int i = fWidgets.SplitterMain->indexOf(fWidgets.PanelBottom);
        if (i < 0 || i >= sizes.size()) return;
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        sizes[i] = 50;
        if (i > 0) sizes[i - 1] = std::max(0, total - 50);
        fWidgets.SplitterMain->setSizes(sizes);
    }
}

// ---------------------------------------------------------------------------
// Status bar
// ---------------------------------------------------------------------------

void TMainForm::UpdateStatusBar() {
    static const QString kNodeTexts[] = {
        QStringLiteral("節点の状態を変更します"),
        QStringLiteral("直接入力された節点荷重 (kN)(kN･m).  1行目：長期, 2行目：X地震時, 3行目：Y地震時. （ "
                       "PX, PY, PZ, MX, MY ）"),
        QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("節点の剛床・非剛床の別と支点状態を変更します"),
        QString(),
        QStringLiteral("基礎の重量 (kN), 支点の圧縮耐力 (kN)"),
    };
    static const QString kResultTexts[] = {
        QString(),
        QStringLiteral("節点位置で集計した荷重 (kN)"),
        QStringLiteral("節点重量の上階からの累計値 (kN)"),
        QStringLiteral("上段： C(kN･m)， 下段： Q0(kN)， 中央下段： M0(kN･m)"),
        QStringLiteral("Awの値に算入される壁量 (x100mm2)， （Acの値に算入される壁量）"),
        QStringLiteral("柱の長期軸力(kN). ( ) 内は周辺の壁柱やブレースによる値. G：重心位置"),
        QStringLiteral("柱・壁・プレースの地震時せん断力(kN) （G：重心位置，L：剛心位置）"),
        QStringLiteral("支点反力(kN) 1行目：長期，2行目：X正方向地震時") +
            QStringLiteral(", 3行目：X負方向地震時，4行目：Y正方向地震時, 5行目：Y負方向地震時"),
        QStringLiteral("柱・壁・プレースの水平剛性(kN/mm) （G：重心位置，L：剛心位置）"),
        QStringLiteral("長期荷重時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("X方向地震時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("Y方向地震時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("柱のX方向・Y方向の層間変形角"),
        QStringLiteral("べた基礎の反力(kN/m2) （全体の平均地反力）"),
        QStringLiteral("大梁の長期曲げ検定比（上段：端部, 下段：継手部・中央）"),
        QStringLiteral("大梁の長期せん断検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("大梁の短期曲げ検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("大梁の短期せん断検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("柱の長期曲げ検定比（柱頭・柱脚の大きい方）"),
        QStringLiteral("柱の長期せん断検定比"),
        QStringLiteral("柱の短期曲げ検定比（柱頭・柱脚の大きい方）"),
        QStringLiteral("柱の短期せん断検定比"),
    };
    if (!fWidgets.StatusPanel1) return;
    // The frame pages show their view's legend, the text page none: the
    // plan's texts never stay on another page.
    if (fState.ViewContents == kPageFrame || fState.ViewContents == kPageFrameEx) {
        fWidgets.StatusPanel1->clear();
        if (fState.ViewContents == kPageFrame && ViewFrameDlg && fWidgets.TheViewFrame &&
            !fWidgets.TheViewFrame->isHidden())
            ViewFrameDlg->ShowLegend();
        if (fState.ViewContents == kPageFrameEx && ZelExCls && fWidgets.TheViewEx &&
            !fWidgets.TheViewEx->isHidden())
            ZelExCls->ShowLegend();
        return;
    }
    if (fState.ViewContents == kPageText) {
        fWidgets.StatusPanel1->clear();
        return;
    }
    QString text;
    if (fState.ViewMode <= kModeSubFrame) {
        text = QStringLiteral("柱の数： %1,  大梁の数： %2,  定義済み床組の数： %3")
                   .arg(nColumnNum)
                   .arg(nBeamNum)
                   .arg(nSpanSlab);
    } else if (fState.ViewMode == kModeNode) {
        if (fState.NodeView >= kNodeModeState && fState.NodeView <= kNodeModeBase)
            text = kNodeTexts[fState.NodeView];
    } else if (fState.ViewMode == kModeResult) {
        if (fState.RsltView >= kRsltNone && fState.RsltView <= kRsltLast)
            text = kResultTexts[fState.RsltView];
    }
    fWidgets.StatusPanel1->setText(text);
}

} // namespace kv6
