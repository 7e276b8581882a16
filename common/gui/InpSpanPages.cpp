#include "common/gui/InpSpanPages.h"

#include "common/BuildingLength.h"
#include "common/TextNumbers.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <cmath>

namespace kv {

namespace {

constexpr float kMinSpan = 0.001f;
// The least value a typed span may have (compared before rounding to Single).
constexpr double kMinSpanTyped = 0.001;

// A span as the grid shows it: the shortest text of the value.
QString SpanText(float v) {
    return v < kMinSpan ? QString() : QString::number(static_cast<double>(v), 'g', 7);
}

} // namespace

bool ParseSpanCell(const QString& text, float& value) {
    value = 0.0f;
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    double v = 0.0;
    if (!kv::ParseDecimal(t, v) || !std::isfinite(static_cast<float>(v)) || v < kMinSpanTyped ||
        v > kMaxBuildingLength)
        return false;
    value = static_cast<float>(v);
    return true;
}

QString AutoAxisName(int style, int i) {
    switch (style) {
    case kNameDigits:
        return QString::number(i + 1);
    case kNameLetters:
        return i >= 0 && i < 26 ? QString(QChar(u'A' + i)) : QString();
    case kNameX1:
        return QStringLiteral("X%1").arg(i + 1);
    case kNameX0:
        return QStringLiteral("X%1").arg(i);
    case kNameY1:
        return QStringLiteral("Y%1").arg(i + 1);
    case kNameY0:
        return QStringLiteral("Y%1").arg(i);
    default:
        return QString();
    }
}

TSpanDefField CheckSpanDef(const QString& countText, const QString& lengthText, int32_t& count,
                           float& length) {
    bool ok = false;
    const int n = countText.trimmed().toInt(&ok);
    // A count below one would leave no span at all.
    if (!ok || n < 1) {
        kv::ShowWarning(QStringLiteral("スパン数の入力が間違っています"));
        return TSpanDefField::Count;
    }
    if (n > kMaxSpanCount) {
        kv::ShowWarning(QStringLiteral("スパン数が最大値を超えています"));
        return TSpanDefField::Count;
    }
    double v = 0.0;
    if (!kv::ParseDecimal(lengthText.trimmed(), v) || !std::isfinite(static_cast<float>(v)) ||
        v < kMinSpanTyped || v > kMaxBuildingLength) {
        kv::ShowWarning(QStringLiteral("スパン長の入力が間違っています"));
        return TSpanDefField::Length;
    }
    count = n;
    length = static_cast<float>(v);
    return TSpanDefField::None;
}

void TInpSpanPages::InitialData() {
    for (auto& names : m_Jiku) names.fill(QString());
    for (auto& spans : m_Span) spans.fill(0.0f);
    m_SpanNum = {0, 0};
    Kaidaka = 0.0f;
    nImport = 0;
    KaiNameText.clear();
    KaiDakaText.clear();
    ImpFileText.clear();
    ImportChoice = 0;
    XorY = 0;
    nStage = kStageX;
    SetGrid();
}

void TInpSpanPages::SetGrid() {
    const int d = XorY == 0 ? 0 : 1;
    for (int i = 0; i < kSpanAxisCount; ++i) {
        GridName[i] = m_Jiku[d][i];
        GridSpan[i] = i == 0 ? QString() : SpanText(m_Span[d][i]);
    }
}

bool TInpSpanPages::GetAxisPage(bool showMessages) {
    const int d = XorY == 0 ? 0 : 1;
    for (int i = 0; i < kSpanAxisCount; ++i) m_Jiku[d][i] = GridName[i];
    // Going forward the reading stops at a bad cell.  Going back every good
    // cell is still taken, so nothing typed after the bad one is lost; the
    // bad cell keeps its value.  The message is shown once either way.
    bool failed = false;
    for (int i = 1; i < kSpanAxisCount; ++i) {
        float v = 0.0f;
        if (ParseSpanCell(GridSpan[i], v)) {
            m_Span[d][i] = v;
            continue;
        }
        if (!failed) kv::ShowWarning(QStringLiteral("正の実数値を入力してください"));
        failed = true;
        if (showMessages) return false;
    }
    if (failed) return false;
    int n = 0;
    while (n + 1 < kSpanAxisCount && m_Span[d][n + 1] > kMinSpan) ++n;
    m_SpanNum[d] = n;
    if (n == 0) {
        if (showMessages) kv::ShowWarning(QStringLiteral("スパン数が 0 になります"));
        return false;
    }
    for (int i = 0; i <= n; ++i) {
        if (m_Jiku[d][i].trimmed().isEmpty()) {
            if (showMessages) kv::ShowWarning(QStringLiteral("軸名称を空白にすることはできません"));
            return false;
        }
    }
    return true;
}

bool TInpSpanPages::GetFloorPage() {
    if (KaiNameText.trimmed().isEmpty()) {
        kv::ShowWarning(QStringLiteral("階名称を入力して下さい"));
        return false;
    }
    // An empty height is entered later (0), as the page says; anything else
    // must be a storey height, read as a span cell: a text that is no
    // number ("4m", "abc") would give the building a storey of 0.
    if (!ParseSpanCell(KaiDakaText, Kaidaka)) {
        Kaidaka = 0.0f;
        kv::ShowWarning(QStringLiteral("正の実数値を入力してください"));
        return false;
    }
    return true;
}

TSpanStep TInpSpanPages::BtnNextClick() {
    switch (nStage) {
    case kStageX:
    case kStageY:
        if (!GetAxisPage(true)) return TSpanStep::Stay;
        break;
    case kStageFloor:
        if (!GetFloorPage()) return TSpanStep::Stay;
        break;
    default: {
        nImport = ImportChoice >= 0 && ImportChoice <= 3 ? ImportChoice : 0;
        if (nImport == 0) return TSpanStep::Finished;
        const QString path = ImpFileText.trimmed();
        if (path.isEmpty()) {
            kv::ShowWarning(QStringLiteral("インポートするファイル名を指定してください"));
            return TSpanStep::Stay;
        }
        if (!QFileInfo(path).isFile()) {
            kv::ShowWarning(QStringLiteral("指定されたインポートファイルが見つかりません"));
            return TSpanStep::Stay;
        }
        return TSpanStep::Finished;
    }
    }
    ++nStage;
    if (nStage <= kStageY) {
        XorY = nStage;
        SetGrid();
    }
    return TSpanStep::Moved;
}

void TInpSpanPages::BtnBeforeClick() {
    if (nStage == kStageX || nStage == kStageY)
        (void)GetAxisPage(false);
    else if (nStage == kStageFloor)
        (void)GetFloorPage();
    if (nStage > kStageX) --nStage;
    if (nStage <= kStageY) {
        XorY = nStage;
        SetGrid();
    }
}

void TInpSpanPages::FillAxes(int style, int count, float length) {
    const int d = XorY == 0 ? 0 : 1;
    const int n = count < 0 ? 0 : (count > kSpanAxisCount - 1 ? kSpanAxisCount - 1 : count);
    m_Span[d].fill(0.0f);
    for (int i = 1; i <= n; ++i) m_Span[d][i] = length;
    m_Jiku[d].fill(QString());
    for (int i = 0; i <= n; ++i) m_Jiku[d][i] = AutoAxisName(style, i);
    m_SpanNum[d] = n;
    SetGrid();
}

} // namespace kv
