#pragma once
// Qt's own Japanese texts for its standard dialogs and buttons (file
// dialogs, message box buttons, context menus of edit fields).
#include <QString>

class QCoreApplication;
class QTranslator;

namespace kv {

// Installs Qt's Japanese translation on app from folder (empty: the folder
// of the installed Qt) and returns it (owned by app); nullptr when it is not
// installed there, and the standard dialogs then keep their English texts.
QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& folder = QString());

} // namespace kv
