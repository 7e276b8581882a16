#pragma once
// The steps of KV6's main window that the comparison dump takes: the only
// part of the dump that reaches into the window, so that when the window's
// code moves, only Kv6Steps.cpp changes.
#include "mainwin/MainFormFixture.h"
#include "platform/MessageBox.h"

#include <QString>

namespace kvcompare {

class TKv6Steps : public kvtest::MainFormTest {
protected:
    kv::TBoxAnswerer boxes;

    // Opens path in a shown window (started with the path), picks the
    // calculation level (1..3 as the level box lists them; -1 keeps the
    // level the document opens with), runs F5, saves through the save
    // command, ticks every report item in the print format and items dialog,
    // prints the report to a PDF and writes into the output folder: the
    // work folder ("work/"), the saved document, the report's text
    // ("report.txt"), the run's message lines ("messages.txt") and the
    // boxes shown ("boxes.txt").
    void RunAndDump(const QString& path, int level = -1);
    // A window started without a document, build writing the building to
    // <temp>/<name>.kve, then RunAndDump at level.
    void BuildAndDump(const char* name, int level, void (*build)(const QString& path));
};

// A writable copy of samples/<name> in the building's temporary folder.
QString SampleCopy(const QString& name);

} // namespace kvcompare
