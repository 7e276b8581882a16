/*
 * Loads Qt's Japanese base catalogue into a translator and installs it on the application; a
 * failed load is logged and installs nothing.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace kv {

namespace {
Q_LOGGING_CATEGORY(lcTranslation, "kv.translation")
} // namespace

QTranslator* InstallQtTranslation(QCoreApplication& app, const QString& folder) {
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // qtbase holds the texts of the widgets' dialogs and buttons.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), dir)) {
        qCWarning(lcTranslation) << "no qtbase_ja translation in" << dir;
        // Without this the unused translator, a child of app, would stay until app is destroyed.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace kv
