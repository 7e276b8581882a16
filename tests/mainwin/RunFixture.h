#pragma once
// Steps shared by the tests that build or open a document in a main window
// and run it from F5.
#include "MainFormFixture.h"
#include "common/ListEntry.h"
#include "mainwin/Forms.h"
#include "mainwin/MainForm.h"
#include "model/DataFile.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <gtest/gtest.h>

namespace kvtest {

// The folder of the suite's programs beside the test binary (for KV_BIN_DIR).
inline QByteArray BuiltBinDir() { return (QCoreApplication::applicationDirPath() + "/../bin").toUtf8(); }

// The sample building shipped with the sources.
inline QString SamplePath() { return QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve")); }

// The list rows of girder G1 and column C1 on the loaded floor.
inline auto& FirstGirder() {
    return kv6::BeamList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::BeamName[0]))];
}
inline auto& FirstColumn() {
    return kv6::ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(kv6::ColumnName[0]))];
}

// Loads every floor of the building, lets `edit` change it and saves it.
template <class F> void EditEveryFloor(F edit) {
    for (int k = 0; k <= kv6::JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(kv6::LoadFloor(k, 1));
        edit();
        kv6::SaveFloorFile(k);
    }
}

// Back on the lowest floor, the building updated and written to `path`.
inline void SaveDocument(const QString& path) {
    kv6::nCurKai = 0;
    ASSERT_NO_THROW(kv6::LoadFloor(0, 1));
    kv6::UpdateFloor();
    QFile::remove(path);
    kv6::WriteDataFile(path);
}

// A copy of the document where the variable `env` names one, to look at in
// the program itself.
inline void KeepCopy(const QString& path, const char* env) {
    if (const QString keep = qEnvironmentVariable(env); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path, keep);
    }
}

// The program's forms made for window f, shown and painted once.
inline void ShowWithForms(kv6::TMainForm& f) {
    kv6::CreateForms(&f);
    f.show();
    f.FormPaint();
}

// Opens `path` through the open command of window f's documents service.
inline void OpenThroughMenu(kv6::TMainForm& f, const QString& path) {
    MainFormTest::Fields{f}.ChooseOpenFile() = [path] { return path; };
    f.Documents().Open();
}

// Picks entry `index` of the calculation box (1 "応力計算まで", 2 "断面計算まで",
// 3 "保有耐力計算まで") as the user does.
inline void ChooseCalc(kv6::TMainForm& f, int index) {
    MainFormTest::Fields{f}.CboCalcOpt()->setCurrentIndex(index);
    f.CboCalcOptClick();
}

} // namespace kvtest
