#pragma once
// Test-only writer of the older building data file layouts: writes the
// current model as a document of a given version word, field by field as
// the gate table (DataFileGates) says that version holds them.  Floors are
// written in the floor record layout of the same version.  The stage slots
// are empty unless given, so older documents carry no results unless a test
// asks for them.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

namespace dftest {

struct TOldLayout {
    int Word = 14602;
    // Older generation only: option word 21 (the ultimate-capacity mark + 1)
    // and the mark read after the wind variants when word 21 is -1.
    int16_t Word21 = 0;
    int16_t LateExMark = -1;
    int16_t FormatMark = 3;
    // Comment mark: 0 none, -1 an outside file path (older documents).
    int32_t CommentMark = 0;
    QString CommentPath;
    // HiBarMatList count word; -1 is the older "two entries" form.
    int16_t HiBarCount = 0;
    // Stage slots to fill: work file number -> bytes (W1..W4 as records of
    // the version's size, the others sized).
    std::map<int, QByteArray> Slots;
};

// The document bytes.
QByteArray WriteOldLayout(const TOldLayout& layout);

} // namespace dftest
