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

namespace kvmat {

// One steel girder block of the wind edition (nine lines) checked into a
// W47 record: per wind case the long-term values plus the case's, at the
// ends and the centre, against the short-term allowables.  gradeEnd and
// gradeCentre are the default grades of header line 1.
bool CheckWindBeamS(int gradeEnd, int gradeCentre, const QStringList& block, QByteArray& record,
                    QString& error);

} // namespace kvmat
