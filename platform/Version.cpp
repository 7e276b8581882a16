/*
 * Hands out the version text fixed at compile time; an empty one changes nothing.
 */
#include "platform/Version.h"

#ifndef KV_VERSION_TEXT
#define KV_VERSION_TEXT ""
#endif

namespace kv {

void TakeVersionText(const QString& text, QString& version) {
    if (!text.isEmpty()) version = text;
}

void GetExeVersion(QString& version) {
    TakeVersionText(QStringLiteral(KV_VERSION_TEXT), version);
}

} // namespace kv
