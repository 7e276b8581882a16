#pragma once
// The scramble of the report comment text kept in the building data file and
// of the check-list templates: a byte-wise XOR with one fixed 32-bit pattern.
// It keeps the texts from being read at a glance; it protects nothing.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kv {

// The pattern every writer, reader and template shares unless configured
// otherwise.  Changing it makes existing data files' comments and the
// installed templates unreadable.
constexpr std::uint32_t kDefaultScrambleConstant = 0x3CA5569Bu;

// The fixed pattern in use: $KV_SCRAMBLE_KEY (decimal or 0x hex) when set, else
// the integer value "ScrambleKey" of "\SOFTWARE\Tavrel\KelvanePro2\Startup",
// else kDefaultScrambleConstant.
std::uint32_t ScrambleConstant();

// The pattern for a key: key 0 and the constant itself give the constant,
// any other key gives key XOR the constant.
std::uint32_t ScramblePattern(std::int32_t key);

// XORs byte i of the buffer with byte (i mod 4) of the pattern, lowest byte
// first; a count of 0 or less changes nothing.  Applying it twice with the
// same key restores the bytes.
void ScrambleBuffer(void* buffer, int count, std::int32_t key);
void ScrambleBuffer(QByteArray& bytes, std::int32_t key = 0);

// Writes target as the scrambled copy of source (key 0); the same call on a
// scrambled file gives the plain file back.  The source may be the target
// itself.  On failure (source missing or short, target not writable) false
// with the reason in *error, and no target is left behind.
bool CopyFileScrambled(const QString& source, const QString& target, QString* error = nullptr);

} // namespace kv
