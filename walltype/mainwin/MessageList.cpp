// The message list below the views of KVW2's main window: progress lines of
// a calculation, the check messages and the reasons why a page cannot be
// shown; its pop-up menu prints or clears it or shows a message's topic.
#include "common/CommandGuard.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QTextBrowser>
#include <QSplitter>
#include <QTreeWidget>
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

} // namespace

QWidget* TMainForm::BuildMessagePanel() {
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    LvMessage = new QTreeWidget(PanelBottom);
    LvMessage->setObjectName("LvMessage");
    LvMessage->setRootIsDecorated(false);
    LvMessage->setHeaderLabels({QStringLiteral("メッセージ")});
    LvMessage->setHeaderHidden(true);
    LvMessage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list and the topic pane share the width by a splitter: the kept
    // list width is where the splitter starts, never a minimum, so the
    // window may always be narrowed to its screen.
    SplitterMsg = new QSplitter(Qt::Horizontal, PanelBottom);
    SplitterMsg->setObjectName("SplitterMsg");
    SplitterMsg->setChildrenCollapsible(false);
    SplitterMsg->addWidget(LvMessage);
    bottom->addWidget(SplitterMsg, 1);

    PanelWeb = new QWidget(PanelBottom);
    PanelWeb->setObjectName("PanelWeb");
    auto* web = new QVBoxLayout(PanelWeb);
    web->setContentsMargins(0, 0, 0, 0);
    LabelGuide = new QLabel(QStringLiteral("メッセージをダブルクリックすると関連するトピックがここに表示されます"), PanelWeb);
    LabelGuide->setObjectName("LabelGuide");
    wbMessage = new QTextBrowser(PanelWeb);
    wbMessage->setObjectName("wbMessage");
    web->addWidget(LabelGuide);
    web->addWidget(wbMessage, 1);
    SplitterMsg->addWidget(PanelWeb);
    SplitterMsg->setStretchFactor(1, 1);
    SplitterMsg->setSizes({std::max(MessageWidth, 100), 400});
    // The topic pane opens with the first topic shown.
    PanelWeb->hide();

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    fCommands.BuildMenus(PopupMenu2, this, MessagePopupRows(), [this](const TMenuRow& r, QMenu*, QAction* a) {
        if (r.ActionField) this->*r.ActionField = a;
    });
    fCommands.Set(QStringLiteral("MsgPrint1"), [this] { MsgPrint1Click(); }, {}, "MsgPrint1Click");
    fCommands.Set(QStringLiteral("MsgClear1"), [this] { MsgClear1Click(); }, {}, "MsgClear1Click");
    fCommands.Set(QStringLiteral("MsgView1"), [this] { ShowMessageTopic(); }, {}, "MsgView1Click");
    connect(LvMessage, &QTreeWidget::itemDoubleClicked, this,
            kv::Guarded("LvMessageDblClick", [this] { ShowMessageTopic(); }));
    LvMessage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LvMessage, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        kv::RunGuarded("PopupMenu2Popup", [this] { PopupMenu2Popup(); });
        PopupMenu2->popup(LvMessage->viewport()->mapToGlobal(pos));
    });
    return PanelBottom;
}

void TMainForm::ShowMessage(const QString& msg, int nIndex) {
    auto* item = new QTreeWidgetItem(LvMessage, QStringList{QStringLiteral(" ") + msg});
    item->setData(0, Qt::UserRole, nIndex);
    item->setIcon(0, MessageImage(LvMessage->style(), nIndex));
    LvMessage->scrollToItem(item);
}

void TMainForm::ClearMessage() {
    LvMessage->clear();
    PanelWeb->hide();
}

void TMainForm::MsgClear1Click() {
    ClearMessage();
}

void TMainForm::PopupMenu2Popup() {
    MsgView1->setEnabled(LvMessage->currentItem() != nullptr && LvMessage->currentItem()->isSelected());
}

void TMainForm::MsgPrint1Click() {
    const int count = LvMessage->topLevelItemCount();
    if (count == 0) return;
    std::unique_ptr<TMessagePrinter> own;
    kv::TPrintTarget* target = nullptr;
    if (MessagePrintTarget) {
        target = MessagePrintTarget();
    } else {
        own = std::make_unique<TMessagePrinter>();
        own->printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&own->printer, this);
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
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % perPage == 0) target->NewPage();
        target->Canvas().TextOut(0, h * (i % perPage), LvMessage->topLevelItem(i)->text(0));
    }
    target->EndDoc();
}

} // namespace kvw2
