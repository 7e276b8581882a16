/*
 * Records coded findings in the shared table MsgList and turns them into Japanese display text.
 * AddCheckMessage stores only numbers, 1-based and counted by nMsg, while wording, class and help
 * topic stay in kCodes and are looked up when CheckMessageText, CheckMessageClass or
 * CheckMessageGroup is called. Item 1 of an entry does double duty: a direction for a single
 * finding, or 1000 plus a count once findings are merged. The writer and the text builder must
 * therefore agree on that encoding.
 */
#include "walltype/core/CheckMessages.h"

#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <iterator>

namespace kvw2 {

// The number is typed by hand into the kSpanOverflowCode text, so a new capacity has to change
// that literal and this check together.
static_assert(kSpanListCount == 201, "the text of the span-list message names its capacity");

namespace {

struct MessageCode {
    int code;
    // Zero-terminated UTF-16, as QString::fromUtf16 is called without a length.
    const char16_t* text;
    uint8_t cls;
    // Related codes share one topic: 118 to 121 and 124 are all filed under 117.
    int group;
};

// Rows are not in strict code order (139 follows 141), so a lookup must not assume sorting. Codes
// must stay unique, because the search stops at the first match.
constexpr MessageCode kCodes[] = {
    {103, u"梁リストが定義されていません。", 3, 103},
    {104, u"1フレーム内の大梁の数が300を超えています。", 0, 104},
    {105, u"片持梁の指定に誤りがあります。", 3, 105},
    {111, u"壁の上部に梁がありません。", 3, 111},
    {112, u"有効な耐力壁が一つもありません。", 3, 112},
    {113, u"片持梁が取り付く有効な耐力壁がありません。", 3, 113},
    {114, u"壁の下部に接続する耐力壁がないため非耐力壁とします。", 1, 114},
    {115, u"梁の端部に接続する有効な耐力壁または直交梁がありません。", 3, 115},
    {116, u"梁の端部に接続する有効な耐力壁がないため荷重を直交梁に伝達します。", 0, 116},
    {117, u"階高が3.5mを超えています。", 1, 117},
    {118, u"強度が18(N/mm2)を下回るコンクリートが使用されています。", 1, 117},
    {119, u"地上階の階数が5を超えています。", 1, 117},
    {120, u"軒高が20mを超えています。", 1, 117},
    {121, u"梁せいが450mmを下回っています。", 1, 117},
    {122, u"梁の幅が上部に接続する壁の厚さを下回っています。", 1, 122},
    {123, u"梁の幅が下部に接続する壁の厚さを下回っています。", 1, 122},
    {124, u"耐力壁の厚さが規定値を下回っています。", 1, 117},
    {125, u"床面積が0になります。", 0, 125},
    {126, u"X方向の壁量(壁長によるもの) が規定値を満足しません。", 1, 126},
    {127, u"Y方向の壁量(壁長によるもの) が規定値を満足しません。", 1, 126},
    {128, u"X方向の壁量(壁断面積によるもの) が規定値を満足しません。", 0, 126},
    {129, u"Y方向の壁量(壁断面積によるもの) が規定値を満足しません。", 0, 126},
    {130, u"壁量検定用の各階の床面積が直接入力されています。", 0, 130},
    {131, u"梁の一方の端部に接続する耐力壁または直交梁がないため片持梁として扱います。", 0, 131},
    {132, u"梁の荷重を直交梁に伝達できません。この荷重は下階に伝達されません。", 0, 132},
    {133, u"耐力壁の下部に接続する耐力壁がないため荷重を壁梁に伝達します。", 0, 133},
    {134, u"壁梁の上部に複数の耐力壁 (下階壁抜け) が存在します。", 3, 134},
    {135, u"上部に耐力壁がある壁梁の荷重は直交梁に伝達できません。この荷重は下階に伝達されません。", 0, 135},
    {136, u"X方向の耐力壁が一つもありません。", 3, 136},
    {137, u"Y方向の耐力壁が一つもありません。", 3, 136},
    {138, u"指定された節点荷重の直下に耐力壁が存在しません。", 0, 138},
    // A storey (a penthouse: the other storeys stop at 136, 137) with a
    // seismic shear in a direction without bearing walls.  This program's
    // own messages, without a help topic.
    {140, u"X方向の耐力壁がない階に地震力が作用しています。", 1, 0},
    {141, u"Y方向の耐力壁がない階に地震力が作用しています。", 1, 0},
    {139, u"壁の開口寸法の値がスパン長を超えています。", 0, 139},
    // An opening whose sill and height together exceed the storey height:
    // the opening would cut the beam above, and the walls beside it are no
    // walls of that height.  This program's own message, without a help
    // topic.
    {142, u"壁の開口の上端（腰高 + 開口高さ）が階高を超えています。", 3, 0},
    {201, u"最上階の梁の上に壁があります。壁の存在を無視します。", 0, 201},
    {203, u"最上階の小梁の上に壁があります。壁の存在を無視します。", 0, 201},
    {204, u"「非耐力壁」と指定された壁が配置されています。", 0, 204},
    {205, u"「無条件に耐力壁とする」と指定された壁が配置されています。", 0, 204},
    {206, u"CiまたはQiの直接指定値が0になっています。", 0, 206},
    {207, u"傾斜した梁の上に壁があります。", 0, 0},
    {218, u"梁の平面的な傾斜角が15度を超えています。", 0, 0},
    {220, u"梁の立面的な傾斜角が15度を超えています。", 0, 0},
    {223, u"床組の全体形状が四辺形になっていません。", 0, 223},
    {224, u"床組が同一平面上にありません。節点の移動量を補正します。", 0, 224},
    {227, u"最下階に床がないので、べた基礎の計算指定を無視します。", 0, 227},
    {231, u"地震時の層せん断力または層せん断力係数が直接入力されています。", 255, 231},
    {232, u"「標準梁せい」が入力されていません。", 0, 232},
    {234, u"積雪荷重が考慮されていません。", 255, 234},
    {236, u"べた基礎底版の偏心距離がL/6を超えています。曲げの値を無視します。", 0, 236},
    {253, u"固有周期が直接入力されています。", 255, 231},
    // A floor with more spans than the span list holds: the further spans
    // carry no floor load.  The message is this program's own, and the help
    // pages have no topic for it.
    {kSpanOverflowCode, u"スパン数が1階あたりの上限（201）を超えています。超えたスパンの床荷重を無視します。",
     1, 0},
    {310, u"短期の支点反力が負になります。", 0, 310},
    {311, u"長期の支点反力が負になります。", 0, 310},
    {401, u"すべての階が地下階または塔屋階になっています。", 1, 0},
    {403, u"耐力壁の長期軸力の合計が0になります。", 0, 0},
    {501, u"断面計算の詳細出力が指定された梁が一つもありません。", 1, 501},
    {502, u"断面計算の詳細出力が指定された耐力壁が一つもありません。", 1, 501},
    // The section stage stopped before its end (its program missing or not
    // started, the hand-off in use or not written): the run has no section
    // results.  This program's own message, without a help topic.
    {503, u"断面計算を中断しました。断面計算の結果はありません。", 3, 0},
    {516, u"耐力壁の配筋が定義されていません。", 0, 516},
    {521, u"壁梁の長期曲げ耐力が不足しています。", 2, 521},
    {522, u"壁梁の長期せん断耐力が不足しています。", 2, 521},
    {523, u"壁梁の短期曲げ耐力が不足しています。", 2, 521},
    {524, u"壁梁の短期せん断耐力が不足しています。", 2, 521},
    {525, u"壁梁の主筋にD10が使用されています。", 2, 525},
    {526, u"壁梁が複配筋になっていません。", 2, 526},
    {527, u"壁梁のせん断補強筋比が規定値以下です。", 2, 527},
    {528, u"壁梁の長期たわみがスパンの1/250を超えています。", 2, 528},
    {541, u"耐力壁の曲げ補強筋量が告示の値を下回ります。", 2, 541},
    {542, u"耐力壁のせん断補強筋比が告示の値を下回ります。", 2, 541},
    {543, u"耐力壁の短期曲げ耐力が不足しています。", 2, 521},
    {544, u"耐力壁の短期せん断耐力が不足しています。", 2, 521},
    {545, u"耐力壁の短期軸耐力が不足しています。", 2, 521},
    {998, u"「同じ種類のエラーメッセージはまとめて出力する」と指定されています。", 255, 998},
    {999, u"エラーの数が100を超えました。エラー検出を中止します。", 255, 999},
};

// Returns null for a code without a row; each caller supplies its own fallback.
const MessageCode* FindCode(int code) {
    const auto it = std::find_if(std::begin(kCodes), std::end(kCodes),
                                 [code](const MessageCode& m) { return m.code == code; });
    return it == std::end(kCodes) ? nullptr : &*it;
}

// JikuKaiName holds X axis names, Y axis names and floor names in one array, and base selects the
// block. An index outside the block gives an empty name instead of one from elsewhere in the
// array.
QString AxisName(int base, int index) {
    if (index < 0 || index >= kMaxAxis) return QString();
    return JikuKaiName[base + index];
}

QString FloorName(int floor) {
    if (floor < 0 || floor >= kMaxFloor) return QString();
    return JikuKaiName[kFloorNameBase + floor];
}

} // namespace

// The slot is claimed first and given back if the finding merges. Merging is tried before the
// limit test, so with 99 entries a repeated code is still counted and does not trigger the closing
// entry. Once entry 100 exists, repeats are no longer counted either.
void AddCheckMessage(int code, int dir, int index, int floor, int position) {
    if (nMsg >= 100) return;
    ++nMsg;
    if (bMergeMsg && nMsg > 1) {
        for (int r = 1; r < nMsg; ++r) {
            // Only the code is compared, so findings at different places merge; the entry keeps
            // the location of the first.
            if (MsgList[r][0] != code) continue;
            --nMsg;
            // The first repeat replaces the direction (-1, 0 or 1) by 1001 for the original
            // finding, and the increment below makes it 1002, shown as 2. A third finding gives
            // 1003.
            if (MsgList[r][1] < 1000) MsgList[r][1] = 1001;
            ++MsgList[r][1];
            return;
        }
    }
    // The finding that would have been the 100th is dropped in favour of code 999. Only item 0 is
    // set, so the other items of this entry carry no location.
    if (nMsg == 100) {
        MsgList[100][0] = 999;
        return;
    }
    auto& e = MsgList[nMsg];
    e[0] = code;
    if (dir >= 2) {
        // Splits a running frame index into direction and axis. With JikuKaiNum[1] at 4, indices 0
        // to 4 stay in direction 0, and index 5 becomes direction 1, axis 0.
        if (index > JikuKaiNum[1]) {
            e[1] = 1;
            e[2] = index - JikuKaiNum[1] - 1;
        } else {
            e[1] = 0;
            e[2] = index;
        }
    } else {
        e[1] = dir;
        e[2] = index;
    }
    e[3] = floor;
    e[4] = position;
}

void CheckMessageText(int row, QString& text) {
    // The bound is the table size, not nMsg, so the caller has to keep row within the filled
    // entries.
    if (row < 1 || row > 100) return;
    const auto& e = MsgList[row];
    const MessageCode* m = FindCode(e[0]);
    if (!m) return;
    QString prefix;
    switch (m->cls) {
    case 0:
        prefix = QStringLiteral("[警告] ");
        break;
    // Classes 1 and 2 read the same here, but CheckMessageClass still tells them apart.
    case 1:
    case 2:
        prefix = QStringLiteral("[適用範囲外] ");
        break;
    case 3:
        prefix = QStringLiteral("[致命的エラー] ");
        break;
    case 255:
        prefix = QStringLiteral("[注意] ");
        break;
    }
    text = prefix + QString::fromUtf16(m->text);
    if (e[0] == 998 || e[0] == 999) return;
    // Must be tested before the location, since a merged entry still holds the axis and floor of
    // its first finding.
    if (e[1] >= 1001) {
        text += QStringLiteral(" ( 計%1件 )").arg(e[1] - 1000);
    } else if (e[1] != -1 && e[2] != -1 && e[3] != -1) {
        // Direction 1 names the frame from the X axes and the position from the Y axes; direction
        // 0 does the reverse.
        const bool onX = e[1] == 1;
        text += QStringLiteral(" ( ") + AxisName(onX ? 0 : kYAxisNameBase, e[2]) +
                QStringLiteral("フレーム") + QStringLiteral(" / ") + FloorName(e[3]) + QStringLiteral("階");
        // A negative position is an identification number with its sign flipped, so -3 prints as
        // 3. Zero and above is an axis index.
        if (e[4] < 0)
            text += QStringLiteral(" / 識別番号%1 )").arg(-e[4]);
        else
            text += QStringLiteral(" / ") + AxisName(onX ? kYAxisNameBase : 0, e[4]) + QStringLiteral("軸 )");
    } else if (e[1] == -1 && e[2] == -1 && e[4] == -1 && e[3] != -1) {
        text += QStringLiteral(" ( ") + FloorName(e[3]) + QStringLiteral("階 )");
    }
}

// An unknown code gives 0, the same value as a warning.
uint8_t CheckMessageClass(int code) {
    const MessageCode* m = FindCode(code);
    return m ? m->cls : 0;
}

int CheckMessageGroup(int code) {
    const MessageCode* m = FindCode(code);
    return m ? m->group : 0;
}

} // namespace kvw2
