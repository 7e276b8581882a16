#pragma once
// The brace checks of the section-calculation stand-in (job 10 of both
// editions): the tension and, for a single diagonal, the compression of the
// brace under its seismic design force, or of every brace under the four
// wind cases, by the allowable forces of the AIJ steel standard.  The
// formulas and a worked example are in outside/README.md.
#include <QByteArray>
#include <QStringList>

namespace kvmat {

// One brace block (three lines) checked into a W16 record, or with wind
// into a W201 record.
bool CheckBrace(const QStringList& block, bool wind, QByteArray& record, QString& error);

} // namespace kvmat
