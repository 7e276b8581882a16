// The links of the report windows.
#include "common/report/ReportLink.h"

#include "common/CommandGuard.h"
#include "common/gui/ModePanels.h"

namespace kv {

TLinkLabel* MakeReportLink(const QString& text, const char* name, const char* command,
                           std::function<void()> click, bool navy) {
    auto* l = new TLinkLabel(text);
    l->setObjectName(name);
    // The lambda keeps the pointer command, not the characters, so the caller must pass a string
    // that outlives the label, such as a literal. click is moved in and kept.
    l->OnClick = [command, click = std::move(click)] { RunGuarded(command, click); };
    if (navy) l->setStyleSheet(QStringLiteral("QLabel { color: navy; } QLabel:disabled { color: gray; }"));
    return l;
}

} // namespace kv
