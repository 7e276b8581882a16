/*
 * Supplies the work file, document flag and registry key that the shared profile code works on.
 */
#include "dialogs/Profile.h"

#include "model/Globals.h"
#include "model/WorkFiles.h"

namespace kv6 {

QString ProfileDefaultsKey() {
    return QStringLiteral("\\SOFTWARE\\Tavrel\\KelvanePro2\\KV6\\Startup");
}

TProfile::TProfile() : kv::TProfile(QStringLiteral("ラーメン形式")) {}

kv::TProfileSite TProfile::Site() {
    // Put together on every call, so a change of bHasProfile counts at once.
    return {WorkFileName(kProfileFile), bHasProfile != 0, ProfileDefaultsKey()};
}

} // namespace kv6
