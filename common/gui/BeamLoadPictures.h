#pragma once
// The load shapes of the additional member load lists of both editions:
// the value names and units each shape takes, and the pictures the list
// editors show of a shape and of all seven side by side.
#include <QPixmap>
#include <QStringList>

namespace kv {

inline constexpr int kLoadSlots = 5;  // shape slots of an entry
inline constexpr int kSlotValues = 5; // value edits of a slot
inline constexpr int kLoadTypes = 7;  // "荷重番号1".."荷重番号7"

// The value names and units of a load type and how many edits it uses
// (type 0 or an unknown type: none).
struct TLoadShape {
    QStringList Labels;
    QStringList Units;
    int Count = 0;
};
TLoadShape LoadShape(int type);

// Picture of a load shape (artwork of the list only).
QPixmap LoadShapePicture(int type, int w = 90, int h = 60);
// The seven pictures side by side on black, each with its number in bold
// white (686 x 92).
QPixmap LoadShapeReference();

} // namespace kv
