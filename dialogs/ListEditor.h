#pragma once
// KV6's list editors on the shared working of common/gui/ListEditor.h: the
// section editors walk KV6's floor files and keep the steel shape list their
// shape choices are read from.
#include "common/gui/ListEditor.h"
#include "model/FloorRewrite.h"

#include <QString>
#include <QStringList>

namespace kv6 {

using kv::kInpNew;
using kv::kInpUpdate;
using kv::ReadSizeItems;
using kv::SlotSizeText;
using kv::TextToCount;
using kv::TInUse;
using kv::TListEditor;
using kv::TListEditorStat;

class TSectionEditor : public kv::TSectionEditor {
public:
    TSectionEditor() { Floors = &Kv6Floors(); }

    QStringList ShapeItems; // lines of the steel shape list in the shape choices
    QString OldFileName;    // the shape list they were read from

    // Opening: CurKai, the shape list forgotten, TempName from names, Open().
    void OpenList(int kai, const QStringList& names);

protected:
    // ShapeItems from the shape list at path, read only when it is not the
    // list read last.  A missing list leaves the choices empty; with
    // lookAgain it is looked for again at the next call, else not before
    // the next opening.
    void UseShapeList(const QString& path, bool lookAgain);
};

// Lines of a steel shape list ("ShapeH.lst"): trimmed, without the lines of
// fewer than 3 characters and the comments ("//"); empty when the file does
// not exist.
QStringList ReadShapeLines(const QString& path);

} // namespace kv6
