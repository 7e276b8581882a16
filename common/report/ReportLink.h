#pragma once
// The links of the report windows (preview, printing and print settings of
// both editions): a link label whose click runs a command through the
// command guard.
#include <QString>
#include <functional>

namespace kv {

class TLinkLabel;

// A link named name showing text; a click runs click guarded under the
// command name command.  navy: drawn navy instead of blue.
TLinkLabel* MakeReportLink(const QString& text, const char* name, const char* command,
                           std::function<void()> click, bool navy = false);

} // namespace kv
