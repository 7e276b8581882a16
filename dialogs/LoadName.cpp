/*
 * Builds the settings file path from strProgDir and holds the form pointer.
 */
#include "dialogs/LoadName.h"

#include "model/Globals.h"

#include <QDir>

namespace kv6 {

TLoadNameDlg* LoadNameDlg = nullptr;

QString ZelEditIniPath() {
    return QDir(strProgDir).filePath(QStringLiteral("ZelEdit.Ini"));
}

} // namespace kv6
