#pragma once
// The per-user registry: a tree of keys holding named, typed values (32-bit
// integers, strings, binary), kept in one UTF-8 text file per user.
//
// Key paths are written with backslashes ("\SOFTWARE\Tavrel\KelvanePro2\KV6",
// "Software\Tavrel\Common"); they always start at the user's root, with or
// without the leading backslash, and key and value names compare without
// regard to case.  Opening a key for reading never creates it; a missing key
// or value gives the caller's default.
//
// The file is read afresh for every read and every read-modify-write, and
// every write replaces it atomically (temporary file in the same folder, then
// rename), so a program and a child it waits for see each other's values.
// A file that cannot be read or parsed is reported and moved aside, never
// silently emptied.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

// The registry file: $KV_REGISTRY when set, else
// $XDG_CONFIG_HOME/kelvane/registry.ini (XDG_CONFIG_HOME defaults to ~/.config).
QString RegistryFilePath();

// Receives each problem with the registry file once (a corrupt or unreadable
// file, a failed write), in addition to qWarning.  Returns the previous handler.
using TRegistryErrorHandler = std::function<void(const QString& message)>;
TRegistryErrorHandler SetRegistryErrorHandler(TRegistryErrorHandler handler);

// One-call access by key path.
bool RegKeyExists(const QString& key);
bool RegValueExists(const QString& key, const QString& name);
// Creates the key (and the keys above it) when missing.
bool CreateRegKey(const QString& key);
int ReadRegInt(const QString& key, const QString& name, int def);
// True when the stored integer is not 0.
bool ReadRegBool(const QString& key, const QString& name, bool def);
QString ReadRegString(const QString& key, const QString& name, const QString& def = QString());
QByteArray ReadRegBinary(const QString& key, const QString& name, const QByteArray& def = QByteArray());
// Writes create the key when missing; false when the file could not be written.
bool WriteRegInt(const QString& key, const QString& name, int value);
// Stored as the integer 0 or 1.
bool WriteRegBool(const QString& key, const QString& name, bool value);
bool WriteRegString(const QString& key, const QString& name, const QString& value);
bool WriteRegBinary(const QString& key, const QString& name, const QByteArray& value);
// True when the value is gone afterwards (also when it never existed).
bool DeleteRegValue(const QString& key, const QString& name);
// Deletes the key with every key below it.
bool DeleteRegKey(const QString& key);
// Names of the values of a key and of the keys directly below it.
QStringList RegValueNames(const QString& key);
QStringList RegSubKeyNames(const QString& key);

// Groups many writes into one update of the file (each update is a locked
// read-modify-write with a flush to disk, so a hundred settings written one
// by one take noticeable time).  While a batch lives, writes of this program
// are held in memory, reads of this program already see them, and other
// programs see them only when the outermost batch ends or Flush() is called:
// end the batch before starting a program that reads the values.
class TRegistryBatch {
public:
    TRegistryBatch();
    ~TRegistryBatch();
    TRegistryBatch(const TRegistryBatch&) = delete;
    TRegistryBatch& operator=(const TRegistryBatch&) = delete;
    // Writes the held changes now; false when the file could not be written.
    bool Flush();
};

// An open key, read and written value by value: OpenKey / OpenKeyReadOnly,
// reads and writes, CloseKey.  Paths always start at the root.
class TRegistry {
public:
    // Opens the key; canCreate creates it when missing and allows writing.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only; a missing key stays missing.
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool IsOpen() const { return fOpen; }
    QString CurrentPath() const { return fKey; }

    bool KeyExists(const QString& key) const { return RegKeyExists(key); }
    bool ValueExists(const QString& name) const;
    int ReadInteger(const QString& name, int def = 0) const;
    bool ReadBool(const QString& name, bool def = false) const;
    QString ReadString(const QString& name, const QString& def = QString()) const;
    QByteArray ReadBinary(const QString& name, const QByteArray& def = QByteArray()) const;
    // Writes need a key opened with canCreate; false otherwise.
    bool WriteInteger(const QString& name, int value);
    bool WriteBool(const QString& name, bool value);
    bool WriteString(const QString& name, const QString& value);
    bool WriteBinary(const QString& name, const QByteArray& value);
    bool DeleteValue(const QString& name);
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;

private:
    QString fKey;
    bool fOpen = false;
    bool fWritable = false;
};

// The settings readers: the integer value of that name in the open key when
// the key is open and the value exists, else the default.
int ReadRegInt(const TRegistry& reg, bool opened, const QString& name, int def);
bool ReadRegBool(const TRegistry& reg, bool opened, const QString& name, bool def);

} // namespace kv
