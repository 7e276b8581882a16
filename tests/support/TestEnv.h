#pragma once
#include <QByteArray>
#include <QString>

namespace kvtest {

// The test program's private temporary folder (registry file, work folders).
QString TempRoot();

// Sets an environment variable (a null value unsets it) for the lifetime of
// the object, then restores what was there.
class TEnvSetting {
public:
    TEnvSetting(const char* name, const QByteArray& value)
        : fName(name), fHad(qEnvironmentVariableIsSet(name)) {
        fOld = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~TEnvSetting() {
        if (fHad)
            qputenv(fName, fOld);
        else
            qunsetenv(fName);
    }
    TEnvSetting(const TEnvSetting&) = delete;
    TEnvSetting& operator=(const TEnvSetting&) = delete;

private:
    const char* fName;
    bool fHad;
    QByteArray fOld;
};

} // namespace kvtest
