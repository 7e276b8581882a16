#pragma once
// Shared set-up of the fuzz targets: a private temporary folder holding the
// registry file and the work folder, message boxes answered without a
// person, and Qt's warnings silenced (a damaged input is expected to warn).
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kvfuzz {

inline void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Makes the folder once per process; returns its path.
inline const QString& Root() {
    static const QString root = [] {
        char tmpl[] = "/tmp/kv_fuzz_XXXXXX";
        if (!::mkdtemp(tmpl)) {
            std::perror("mkdtemp");
            std::abort();
        }
        const QString r = QString::fromLocal8Bit(tmpl);
        qputenv("KV_REGISTRY", QFile::encodeName(r + QStringLiteral("/registry.ini")));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(Quiet);
        static kv::TBoxAnswerer boxes; // every box is answered at once
        // KV_FUZZ_KEEP keeps the folder (to take seeds from its work files).
        if (qEnvironmentVariableIsSet("KV_FUZZ_KEEP")) {
            std::fprintf(stderr, "fuzz folder %s\n", tmpl);
        } else {
            // The path QString is destroyed before this handler runs, and Qt's
            // own globals may be gone too: keep a plain copy and remove the
            // folder with the standard library only.
            static char folder[sizeof tmpl];
            std::memcpy(folder, tmpl, sizeof tmpl);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            });
        }
        return r;
    }();
    return root;
}

// A fresh, empty work folder for the model.
inline void FreshWorkFolder() {
    const QString folder = Root() + QStringLiteral("/work");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    kv6::strWorkDir = folder;
    kv6::strWorkBase = folder + QStringLiteral("/KVE1");
}

// The default building in a fresh work folder, its floor file written; with
// frames, also numbered and its plane frames made (W1).
inline void DefaultBuilding(bool frames) {
    Root();
    FreshWorkFolder();
    kv6::ResetHooks() = kv6::ResetModelHooks{};
    kv6::ResetModel(0);
    kv6::SaveFloorFile(0);
    if (!frames) return;
    kv6::NumberMembers();
    kv6::MakeFrames();
}

inline void PutFile(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    if (size > 0 && f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
}

// A property of the code under test does not hold: a finding.
#define KV_FUZZ_CHECK(cond)                                                                   \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

// True when floor k's file reads back into the tables.
inline bool LoadsFloor(int k) {
    try {
        kv6::LoadFloor(k, 1);
        return true;
    } catch (const kv::EInOutError&) {
        return false;
    }
}

} // namespace kvfuzz
