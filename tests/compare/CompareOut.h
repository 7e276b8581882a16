#pragma once
// The output of the before/after comparison dump: every building run gets a
// fixed temporary folder of its own (so paths match between two trees) and
// an output folder <out>/<building>/ that the comparison script diffs.
#include <QString>
#include <QStringList>

namespace kvcompare {

// The running building's output folder (created empty).
QString OutFolder();

// Copies every file of folder `from` (recursively, sorted) into
// <out>/<into>/, with `base` replaced by "WORK" in the file names (the work
// base name holds the time of day the window started), leaving out the
// marker file of the claimed base name (it holds the process id).
void CopyFolder(const QString& from, const QString& into, const QString& base = QString());

// Copies one file into <out>/<name>.
void CopyFile(const QString& from, const QString& name);

// Writes lines, one a line, into <out>/<name>.
void WriteLines(const QStringList& lines, const QString& name);

// Writes the pdftotext -layout text of pdf into <out>/<name>; false when
// the PDF is missing (the file then says so) or the tool failed.
bool WritePdfText(const QString& pdf, const QString& name);

// A program folder for KV_BIN_DIR in which every program of realBin runs
// as itself, except the section programs (KV6mat, KV6matw, KVW2mat): each
// start of one first copies what it is handed, its Import values from the
// registry file and the export file they name, into <out>/handoff/ as
// NNN-<program>-<argument>.import and .export, so that the stand-ins'
// inputs are compared too.
QByteArray CaptureBinDir(const QString& realBin);

} // namespace kvcompare
