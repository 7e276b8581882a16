// The message list below the views of KVW2's main window: progress lines of
// a calculation, the check messages and the reasons why a page cannot be
// shown; its pop-up menu prints or clears it or shows a message's topic.
#include "common/CommandGuard.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/MenuTable.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace kvw2 {

namespace {

// The images of ImgListMessage by index; -1 and indexes without an image
// show none.
QIcon MessageImage(const QStyle* style, int index) {
    // 0 a calculation needed or started, 1 a calculation ended, 2 a
    // warning, 3 a check message or a fatal error, 4 a note, 5 a damaged
    // mark.
    switch (index) {
    case 0:
    case 1:
    case 4:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3:
    case 5:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

// A printer the person picks in the print dialog, and the target on it.
struct TMessagePrinter {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<kv::TPagedDeviceTarget> target;
};

// The message list's "印刷" on the paper paper hands (unset: the print
// dialog's printer).
void PrintMessageList(const kv::TMessages& messages, const std::function<kv::TPrintTarget*()>& paper,
                      QWidget* parent) {
    if (messages.Count() == 0) return;
    std::unique_ptr<TMessagePrinter> own;
    kv::TPrintTarget* target = nullptr;
    if (paper) {
        target = paper();
    } else {
        own = std::make_unique<TMessagePrinter>();
        own->printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&own->printer, parent);
        if (dialog.exec() != QDialog::Accepted) return;
        own->target = std::make_unique<kv::TPagedDeviceTarget>(&own->printer);
        target = own->target.get();
    }
    if (!target) return;
    // The printer's own font; a page holds as many lines as fit, the rest
    // go on new pages.
    target->BeginDoc();
    const int h = std::max(1, target->Canvas().TextHeight(QStringLiteral("0")));
    const int perPage = std::max(1, target->PageHeight() / h);
    messages.Print(target->Canvas(), h, perPage, [target] { target->NewPage(); });
    target->EndDoc();
}

// KVW2's options of the message list, over its widgets.
kv::TMessages::TOptions MessageOptions(QTreeWidget* list, QWidget* pane, QTextBrowser* browser) {
    kv::TMessages::TOptions options;
    // KVW2's lines carry their images; "詳細表示..." needs the current line
    // selected, and "クリアー" also hides the topic pane.
    options.image = [list](int index) { return MessageImage(list->style(), index); };
    options.topicNeedsSelection = true;
    options.clearItemHidesTopic = true;
    options.topicOf = [](int entry) {
        return entry <= std::min(nMsg, kMsgCount - 1)
                   ? CheckMessageGroup(MsgList[static_cast<std::size_t>(entry)][0])
                   : 0;
    };
    options.startupKey = QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KVW2\\Startup");
    options.installFolder = [] { return strExeDir; };
    // The topic pane beside the list shows the page.
    options.openTopic = [pane, browser](const QUrl& url) {
        pane->show();
        if (url.isLocalFile()) {
            browser->setSource(url);
        } else {
            // The panel's browser shows local pages only; an address on the
            // net is offered as a link that opens in the desktop's browser.
            browser->setOpenExternalLinks(true);
            browser->setHtml(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toString().toHtmlEscaped()));
        }
    };
    return options;
}

} // namespace

QWidget* TMainForm::BuildMessagePanel() {
    fWidgets.PanelBottom = new QWidget(this);
    fWidgets.PanelBottom->setObjectName("PanelBottom");
    auto* bottom = new QHBoxLayout(fWidgets.PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    fWidgets.LvMessage = new QTreeWidget(fWidgets.PanelBottom);
    fWidgets.LvMessage->setObjectName("LvMessage");
    fWidgets.LvMessage->setRootIsDecorated(false);
    fWidgets.LvMessage->setHeaderLabels({QStringLiteral("メッセージ")});
    fWidgets.LvMessage->setHeaderHidden(true);
    fWidgets.LvMessage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list and the topic pane share the width by a splitter: the kept
    // list width is where the splitter starts, never a minimum, so the
    // window may always be narrowed to its screen.
    fWidgets.SplitterMsg = new QSplitter(Qt::Horizontal, fWidgets.PanelBottom);
    fWidgets.SplitterMsg->setObjectName("SplitterMsg");
    fWidgets.SplitterMsg->setChildrenCollapsible(false);
    fWidgets.SplitterMsg->addWidget(fWidgets.LvMessage);
    bottom->addWidget(fWidgets.SplitterMsg, 1);

    fWidgets.PanelWeb = new QWidget(fWidgets.PanelBottom);
    fWidgets.PanelWeb->setObjectName("PanelWeb");
    auto* web = new QVBoxLayout(fWidgets.PanelWeb);
    web->setContentsMargins(0, 0, 0, 0);
    fWidgets.LabelGuide =
        new QLabel(QStringLiteral("メッセージをダブルクリックすると関連するトピックがここに表示されます"),
                   fWidgets.PanelWeb);
    fWidgets.LabelGuide->setObjectName("LabelGuide");
    fWidgets.wbMessage = new QTextBrowser(fWidgets.PanelWeb);
    fWidgets.wbMessage->setObjectName("wbMessage");
    web->addWidget(fWidgets.LabelGuide);
    web->addWidget(fWidgets.wbMessage, 1);
    fWidgets.SplitterMsg->addWidget(fWidgets.PanelWeb);
    fWidgets.SplitterMsg->setStretchFactor(1, 1);
    fWidgets.SplitterMsg->setSizes({std::max(fSettings.MessageWidth, 100), 400});
    // The topic pane opens with the first topic shown.
    fWidgets.PanelWeb->hide();

    fWidgets.PopupMenu2 = new QMenu(this);
    fWidgets.PopupMenu2->setObjectName("PopupMenu2");
    fCommands.BuildMenus(fWidgets.PopupMenu2, this, MessagePopupRows(),
                         [](const TMenuRow&, QMenu*, QAction*) {});
    fMessages.Attach(fWidgets.LvMessage, fWidgets.PanelWeb, fCommands.Action(QStringLiteral("MsgView1")));
    fMessages.SetOptions(MessageOptions(fWidgets.LvMessage, fWidgets.PanelWeb, fWidgets.wbMessage));
    fCommands.Set(
        QStringLiteral("MsgPrint1"), [this] { PrintMessageList(fMessages, fHooks.MessagePrintTarget, this); },
        {}, "MsgPrint1Click");
    fCommands.Set(
        QStringLiteral("MsgClear1"), [this] { fMessages.ClearItem(); }, {}, "MsgClear1Click");
    fCommands.Set(
        QStringLiteral("MsgView1"), [this] { fMessages.ShowTopic(); }, {}, "MsgView1Click");
    connect(fWidgets.LvMessage, &QTreeWidget::itemDoubleClicked, this,
            kv::Guarded("LvMessageDblClick", [this] { fMessages.ShowTopic(); }));
    fWidgets.LvMessage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fWidgets.LvMessage, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        kv::RunGuarded("PopupMenu2Popup", [this] { fMessages.EnableTopicItem(); });
        fWidgets.PopupMenu2->popup(fWidgets.LvMessage->viewport()->mapToGlobal(pos));
    });
    return fWidgets.PanelBottom;
}

} // namespace kvw2
