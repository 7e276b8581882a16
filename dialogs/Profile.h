#pragma once
// Report information of the building data dialog, kept in work file W59
// (1174 bytes: 22 text fields of 51 bytes, then the numbers).  This unit
// holds the cover fields; the other fields of W59 are kept as they are.
#include <QByteArray>
#include <QString>

namespace kv6 {

inline constexpr int kProfileFile = 59;
inline constexpr int kProfileBytes = 1174;
inline constexpr int kProfileTextBytes = 51;

class TProfile {
public:
    QString strTitle;
    QString strOwner;

    void InitProfile();
    // From W59 when it exists, else the starting values.
    void ReadProfile();
    static bool Exists();
    // Writes W59 through a temporary file; false when it could not be
    // written (the old W59 then stays).
    [[nodiscard]] bool WriteProfile() const;
};

} // namespace kv6
