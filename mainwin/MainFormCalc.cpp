// The main window's side of the calculation: the level box, the report
// check, the status-bar progress bar and the message list's pop-up menu.
#include "common/CommandGuard.h"
#include "mainwin/ExReload.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "mainwin/MenuTable.h"
#include "mainwin/RunCalc.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/PainterCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

namespace kv6 {

namespace {

const QString kStandardRefused =
    QStringLiteral("計算が実行されていないか、またはデータが変更されているため\r\n"
                   "「標準化された構造計算書」の出力は行えません");
const QString kNoPrintItem = QStringLiteral("印刷項目を指定してください");
const QString kRunCalcFirst = QStringLiteral("「計算」を実行してください");
const QString kChangedRunCalc = QStringLiteral("データが変更されています。「計算」を実行してください");
const QString kFrameFirst = QStringLiteral("「フレーム表示」を行ってください");
const QString kChangedFrame = QStringLiteral("データが変更されています。「フレーム表示」を行ってください");

// AddCond items of the loading direction and the loading cases.
constexpr int kAddLoadDir = 20;
constexpr int kAddLoadCaseX = 33;
constexpr int kAddLoadCaseY = 34;

bool Current(bool valid, int32_t counter) {
    return valid && counter == 0;
}

// The loading cases of X and Y shown in the ultimate-capacity chapter
// (the conditions hold them 1-based, 0 = none).
void ChooseLoadCases(bool directionRule) {
    const int dir = AddCond[kAddLoadDir];
    if (dir < 2 && AddCond[kAddLoadCaseX] > 0) nLoadX = AddCond[kAddLoadCaseX] - 1;
    if (dir != 1 && AddCond[kAddLoadCaseY] > 0) nLoadY = AddCond[kAddLoadCaseY] - 1;
    if (directionRule && dir == 1) nLoadX = AddCond[kAddLoadCaseX];
}

// The saved ultimate results for the report's chapter; a report without
// them is refused rather than printed with empty tables.
bool ReloadForReport() {
    return ReloadExResults().Ok();
}

// The message list printed on a printer the user picks; nullptr when the
// print dialog was cancelled.
struct TPrinterJob {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<kv::TPainterCanvas> canvas;
};

// KV6's options of the message list: no images, "詳細表示..." needs only a
// current line, "クリアー" leaves the topic pane as it is, and the topic opens
// in the desktop's viewer.
kv::TMessages::TOptions MessageOptions() {
    kv::TMessages::TOptions options;
    options.topicOf = [](int entry) {
        return entry < kMsgListCount ? CheckMessageGroup(MsgList[entry].Code) : 0;
    };
    options.startupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
    options.installFolder = [] { return strExeDir; };
    options.openTopic = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return options;
}

// The message list's "印刷": every line on the one page, at the height of
// "0", on the printer chosen in the print dialog unless begin hands a
// canvas (end then closes it).
void PrintMessageList(const kv::TMessages& messages, const std::function<kv::TCanvas*()>& begin,
                      const std::function<void()>& end, QWidget* parent) {
    if (messages.Count() == 0) return;
    std::unique_ptr<TPrinterJob> job;
    kv::TCanvas* cv = nullptr;
    if (begin) {
        cv = begin();
    } else {
        job = std::make_unique<TPrinterJob>();
        job->printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&job->printer, parent);
        if (dialog.exec() != QDialog::Accepted) return;
        job->canvas = std::make_unique<kv::TPainterCanvas>(&job->printer);
        cv = job->canvas.get();
    }
    if (!cv) return;
    messages.Print(*cv, cv->TextHeight(QStringLiteral("0")), 0, {});
    if (job)
        job->canvas->End();
    else if (end)
        end();
}

} // namespace

void TMainForm::BuildCalcControls() {
    connect(fWidgets.CboCalcOpt, &QComboBox::activated, this,
            kv::Guarded("CboCalcOptClick", [this] { CboCalcOptClick(); }));

    // The message list's pop-up menu from its table; its commands run also
    // during a run, which holds the others.
    fCommandsByName.Set(
        QStringLiteral("MsgPrint1"),
        [this] { PrintMessageList(fMessages, fState.BeginMessagePrint, fState.EndMessagePrint, this); }, {},
        "MsgPrint1Click");
    fCommandsByName.Set(QStringLiteral("MsgClear1"), [this] { fMessages.ClearItem(); }, {}, "MsgClear1Click");
    fCommandsByName.Set(QStringLiteral("MsgView1"), [this] { fMessages.ShowTopic(); }, {}, "MsgView1Click");
    fWidgets.PopupMenu2 = new QMenu(this);
    fWidgets.PopupMenu2->setObjectName("PopupMenu2");
    fCommandsByName.BuildMenus(fWidgets.PopupMenu2, this, MessagePopupRows(),
                               [this](const TMenuRow& r, QMenu*, QAction*) {
                                   fCommandsByName.RunWhileHeld(QString::fromLatin1(r.Name));
                               });
    fMessages.Attach(fWidgets.LvMessage, fWidgets.PanelWeb, Commands().Action("MsgView1"));
    fMessages.SetOptions(MessageOptions());
    fWidgets.LvMessage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fWidgets.LvMessage, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        kv::RunGuarded("PopupMenu2Popup", [this] { fMessages.EnableTopicItem(); });
        fWidgets.PopupMenu2->popup(fWidgets.LvMessage->viewport()->mapToGlobal(pos));
    });
    fProgress.Attach(fWidgets.StatusPanel0, kProgressBlock, [this] { return statusBar()->height(); });
}

void TMainForm::CboCalcOptClick() {
    const int item = fWidgets.CboCalcOpt->currentIndex();
    if (item < 0) return;
    nCalcOpt = static_cast<int16_t>(item <= 1 ? item : item + 1);
}

bool CheckPrnJob() {
    if (bPrnStandard) {
        int failures = 0;
        if (!(Current(bRsltCalc, nModCalc) && Current(bRsltStr, nModStr) && Current(bRsltMat, nModMat)))
            ++failures;
        const bool route3 = GlobalOpt[kOptRouteX] == kRoute3 || GlobalOpt[kOptRouteY] == kRoute3;
        if (!Current(bRsltEx, nModEx) && route3) ++failures;
        if (failures > 0) {
            kv::ShowWarning(kStandardRefused);
            return false;
        }
        if (!route3) return true;
        ChooseLoadCases(true);
        return ReloadForReport();
    }

    int ticked = 0, calculated = 0;
    for (int i = 1; i <= 118; ++i) {
        if (PrnItems[i] == 0) continue;
        ++ticked;
        if (i >= 16) ++calculated;
    }
    if (ticked == 0) {
        kv::ShowWarning(kNoPrintItem);
        return false;
    }
    if (calculated > 0) {
        if (!bRsltCalc) {
            kv::ShowWarning(kRunCalcFirst);
            return false;
        }
        if (nModCalc > 0) {
            kv::ShowWarning(kChangedRunCalc);
            return false;
        }
    } else if (PrnItems[5] != 0) {
        if (!bRsltPre) {
            kv::ShowWarning(kFrameFirst);
            return false;
        }
        if (nModPre > 0) {
            kv::ShowWarning(kChangedFrame);
            return false;
        }
    }
    const bool allCurrent = Current(bRsltPre, nModPre) && Current(bRsltCalc, nModCalc) &&
                            Current(bRsltStr, nModStr) && Current(bRsltMat, nModMat) &&
                            Current(bRsltEx, nModEx);
    bool ultimateItems = false;
    for (int i = 89; i <= 113; ++i) ultimateItems = ultimateItems || PrnItems[i] != 0;
    if (allCurrent && ultimateItems) {
        ChooseLoadCases(false);
        return ReloadForReport();
    }
    return true;
}

} // namespace kv6
