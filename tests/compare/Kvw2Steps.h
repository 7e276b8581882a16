#pragma once
// The steps of KVW2's main window that the comparison dump takes: the only
// part of the dump that reaches into the window, so that when the window's
// code moves, only Kvw2Steps.cpp changes.
#include <QString>
#include <functional>

namespace kvcompare {

// In a window started without a document, lets build fill the tables and
// writes the building to path with the window's own document writer.
void Kvw2WriteBuilding(const QString& path, const std::function<void()>& build);

// Opens path in a shown window (started with the path), runs F5 at the
// level the document holds, saves through the save command, ticks every
// report item in the print format and items dialog, prints the report to PDF
// files through the print command (the normal and the standardized report)
// and writes into the output folder: the work folder ("work/"), the saved
// document, the reports' texts ("report.txt", "report-standard.txt"), the
// run's message lines ("messages.txt") and the boxes shown ("boxes.txt").
void Kvw2RunAndDump(const QString& path);

} // namespace kvcompare
