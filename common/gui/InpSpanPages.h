#pragma once
// The pages of the new-building wizard without their widgets: the texts the
// pages show and take, the values read from them, and the checks of every
// step.  The form (common/gui/InpSpan.h) copies its widgets into the texts
// before a step and shows the page the step leaves it on.
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// Axes a direction can hold, 0..50.
constexpr int kSpanAxisCount = 51;

// The pages, in their order.
enum TInpSpanStage : int32_t { kStageX = 0, kStageY = 1, kStageFloor = 2, kStageImport = 3 };

// Spans a direction can hold.
constexpr int kMaxSpanCount = kSpanAxisCount - 1;

// The name styles of the automatic axis page, in the order of its list.
enum TAxisNameStyle : int32_t {
    kNameDigits = 0,  // "1", "2", ...
    kNameLetters = 1, // "A" .. "Z"
    kNameX1 = 2,      // "X1", "X2", ...
    kNameX0 = 3,      // "X0", "X1", ...
    kNameY1 = 4,      // "Y1", "Y2", ...
    kNameY0 = 5,      // "Y0", "Y1", ...
};

// Name of axis i (0 up) in a style; empty where the style has none (letters
// beyond "Z").
QString AutoAxisName(int style, int i);

// Which entry of the automatic axis page a refused input sends the focus
// back to.
enum class TSpanDefField { None, Count, Length };
// Checks its typed span count and length, showing the refusal; on success
// count (1..50) and length (mm) are set and None is returned.
TSpanDefField CheckSpanDef(const QString& countText, const QString& lengthText, int32_t& count,
                           float& length);

// A span cell: empty is 0; anything else must be a number of at least
// 0.001 (false otherwise, value 0).
bool ParseSpanCell(const QString& text, float& value);

// What a step forward did.
enum class TSpanStep { Stay, Moved, Finished };

class TInpSpanPages {
public:
    // Everything empty, spans 0, the import off, page 0.
    void InitialData();

    // Grid texts of the axis page of direction XorY from m_Jiku and m_Span
    // (a span below 0.001 shows as an empty cell).
    void SetGrid();
    // Reads the grid texts into m_Jiku and m_Span of XorY; false on a
    // refusal.  The span check always speaks; the count and name checks only
    // with showMessages.
    bool GetAxisPage(bool showMessages);
    // Reads the first-floor texts; false when the name is blank.
    bool GetFloorPage();

    // The wizard's Next and Back buttons.
    TSpanStep BtnNextClick();
    void BtnBeforeClick();

    // Equal spans and generated names for direction XorY (the automatic
    // axis page): count spans of length mm, names by style.
    void FillAxes(int style, int count, float length);

    // Values read by the caller.
    int32_t XorY = 0;
    int32_t nStage = kStageX;
    std::array<std::array<QString, kSpanAxisCount>, 2> m_Jiku;
    std::array<std::array<float, kSpanAxisCount>, 2> m_Span{};
    std::array<int32_t, 2> m_SpanNum{};
    float Kaidaka = 0.0f;
    int32_t nImport = 0;

    // Texts of the page controls.
    std::array<QString, kSpanAxisCount> GridName; // axis 0..50
    std::array<QString, kSpanAxisCount> GridSpan; // span 1..50 (0 unused)
    QString KaiNameText;                          // first floor name
    QString KaiDakaText;                          // its storey height, mm
    QString ImpFileText;                          // the file to import from
    int32_t ImportChoice = 0;                     // 0 none, 1 slabs, 2 sub-beams, 3 both
};

} // namespace kv
