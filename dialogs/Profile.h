#pragma once
// KV6's report information of the building data dialog: the shared W59
// codec (common/Profile.h) on KV6's W59, its document flag bHasProfile and
// its designer defaults under "\SOFTWARE\Tavrel\KelvanePro2\KV6\Startup";
// both structure forms start as "ラーメン形式".
#include "common/Profile.h"
#include "common/TextNumbers.h"

#include <QByteArray>
#include <QString>

namespace kv6 {

using kv::kProfileBytes;
using kv::kProfileFile;
using kv::kProfileNumbersAt;
using kv::kProfileSpansAt;
using kv::kProfileTextBytes;
using kv::kProfileTextCount;
using kv::kProfileTextMax;
using kv::kProfileVersion;
using kv::kProfileVersionAt;

// Registry key of the per-user defaults of the office and environment entries.
QString ProfileDefaultsKey();

class TProfile : public kv::TProfile {
public:
    TProfile();

    // KV6's W59, whether it belongs to the document, and the defaults key.
    static kv::TProfileSite Site();

    void ReadProfile() { kv::TProfile::ReadProfile(Site()); }
    static bool Exists() { return kv::TProfile::Exists(Site()); }
    bool DiffersFromFile(const QByteArray& baseline = QByteArray()) const {
        return kv::TProfile::DiffersFromFile(Site(), baseline);
    }
    [[nodiscard]] bool WriteProfile() const { return kv::TProfile::WriteProfile(Site()); }
    void ReadDefaults() { kv::TProfile::ReadDefaults(ProfileDefaultsKey()); }
    [[nodiscard]] bool WriteDefaults() const { return kv::TProfile::WriteDefaults(ProfileDefaultsKey()); }
};

// The number texts of the report pages: a real rounded to 3 decimals, empty
// below 0.1 (kv::RealToStr3); a typed real or integer, empty or not a number
// giving 0.
using kv::EditToInt;
using kv::EditToReal;
using kv::RealToStr3;

} // namespace kv6
