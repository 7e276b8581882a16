#pragma once
// Editing of one span's floor-framing pattern, the working part of the
// floor-framing editor "床組の設定" without its widgets: the sub-grid
// division, placing sub-beams on the sub-grid lines by the support rules and
// removing them with every sub-beam that loses its support, the slab mark of
// each panel, the selection and the counts.  The editor form binds to it and
// the tests drive it directly; refusals and questions go through the shared
// message boxes.
//
// Sub-grid point (i, j) has the index i + j * (nx + 2), nx and ny being the
// interior division lines across X and Y (Data[2], Data[3]).
#include "common/Records.h"
#include "common/gui/FramingLists.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace kv {

// Editing contents: sub-beams or slabs.
inline constexpr int kContentsBeams = 0;
inline constexpr int kContentsSlabs = 1;

// Other items of a pattern's Data and Beam rows than those of common/SubGrid.h.
inline constexpr int kSubBeamCount = 20;   // sub-beams, written on "完了"
inline constexpr int kSubBeamFinish = 5;   // wall finish weight, kN/m2 x 1000
inline constexpr int kSubBeamCanti = 9;    // 0 both ends held, 2 free start, 1 free end
inline constexpr uint8_t kSubSelected = 2; // selection byte of BeamView / SlabView[4]

// Largest product of the interior division counts plus one that is refused
// ("(Xスパン数)*(Yスパン数)の最大値は64です").
inline constexpr int kMaxDivisionProduct = 64;

// The attributes the sub-beam dialog hands back: which groups apply, the
// chosen section and the items 3..8 of a sub-beam row (-1 = not given).
struct TSubBeamAttrs {
    bool bMark = false;
    bool bWall = false;
    bool bLoad = false;
    int Mark = -1; // SubBeamName entry
    std::array<int32_t, 6> Temp{-1, -1, -1, -1, -1, -1};
};

class TSubFrameEdit {
public:
    // lists: the edition's sub-beam, slab and member-load lists and its
    // remembered marks; they must outlive the editor.
    TSubFrameEdit(SubFrame& pattern, SubFrameWork& work, int32_t& modified, TFramingLists& lists);

    SubFrame& Pattern;
    SubFrameWork& Work;
    int32_t& ModifiedFlag;

    int Contents = kContentsBeams;
    int SelectMemb = 0; // selected sub-beams or panels

    // The pattern of a span that has none.
    static void EmptyPattern(SubFrame& pattern);

    // Builds the sub-grid of the pattern inside Work.MainGrid (division counts
    // that do not fit are cut to what the sides give), the links and the
    // panels; clears the selection.  False when the stored division is beyond
    // the capacities.
    bool Build();
    // Links along the border and the sub-beams, then the panels.
    void RebuildLinks();

    int CountX() const { return Pattern.Data[2]; }
    int CountY() const { return Pattern.Data[3]; }
    int PointIndex(int i, int j) const { return i + j * (CountX() + 2); }
    void PointPos(int index, int& i, int& j) const;
    // Lines of the sub-grid met at point p across a line of the given
    // orientation: the links toward -Y and +Y for a horizontal line, -X and
    // +X for a vertical one.
    int Crossings(int p, bool vertical) const;
    bool IsTip(int side) const { return Work.CantiLine[side] != 0; }
    int TipCount() const;

    // Division -------------------------------------------------------------
    // Whether the pattern may take new counts in direction dir (0 X, 1 Y):
    // asks before discarding sub-beams and slabs when the count shrinks, moves
    // sub-beams and slab marks by grid position when it grows.
    bool ChangeSpanCount(int newNx, int newNy, int dir);
    // New equal division of direction dir into n + 1 sub-spans; false when
    // refused or not agreed.
    bool SetEqualDivision(int dir, int n);
    // New unequal division: mode 1 lengths or 2 ratios, n + 1 sub-spans,
    // reverse 1 measures from the right or the top, the eight values.
    bool SetUnequalDivision(int dir, int mode, int n, int reverse, const std::array<int, 8>& values);

    // Sub-beams ------------------------------------------------------------
    // Sub-beams along row (horizontal) or column (vertical) `line` from point
    // position near to far, cut where perpendicular lines meet it; section -1
    // takes the default mark.  Returns the number created.
    int PlaceSubBeams(bool vertical, int line, int section, int far, int near);
    // Removes sub-beam k; returns the first remaining sub-beam that thereby
    // lost its support, -1 none.
    int RemoveSubBeam(int k);
    // Removes k and every sub-beam that loses its support in turn.
    void RemoveWithUnsupported(int k);
    bool Supported(int k) const;
    // A line drawn from point start to point end (-1: no point): sub-beams
    // on its row or column; "梁を作成できません" when it is neither.  A girder
    // border gives nothing.  Returns the sub-beams created.
    int DrawBeamLine(int start, int end);
    // "新規作成" by node numbers with the SubBeamName entry section.
    int MakeBeamByNodes(int n1, int n2, int section);
    // "上の条件で実行": discards the sub-beams (after asking) and places one
    // through every inner line, X first with throughX.
    bool PlaceAllSubBeams(bool throughX);
    // Empties the pattern; keepDivision keeps the division settings.
    void ClearPattern(bool keepDivision);
    // "データの初期化" after asking; true when cleared.
    bool ClearCommand();

    // Slabs ----------------------------------------------------------------
    // Lower-left corner point of panel p and its slab mark (-1 none).
    int PanelCorner(int p) const { return Work.SlabView[p][0]; }
    int PanelMark(int p) const;
    // Gives panel p the SlabName entry mark; a panel whose corner has no
    // Slab entry (index above 63) is refused with a warning.
    bool SetPanelSlab(int p, int mark);
    // "配置を実行": every panel gets the default slab.
    bool PlaceAllSlabs();

    // Selection ------------------------------------------------------------
    bool BeamSelected(int k) const { return Work.BeamView[k] == kSubSelected; }
    bool PanelSelected(int p) const { return Work.SlabView[p][4] == kSubSelected; }
    void SelectBeam(int k);
    void SelectPanel(int p);
    void UnselectAll();
    // Every sub-beam in use (beam contents) or every panel with a slab.
    void SelectAll();
    std::vector<int> SelectedBeams() const;
    std::vector<int> SelectedPanels() const;

    // Commands on the selection --------------------------------------------
    // "削除" after asking; true when something was deleted.
    bool DeleteChosen();
    // Slab input result: every selected panel gets the SlabName entry mark.
    void ApplySlabInput(int mark);
    // Sub-beam input result, group by group, to every selected sub-beam.
    void ApplySubBeamInput(const TSubBeamAttrs& attrs);

    // "完了": the sub-beam count and the highest Slab entry in use.
    void Finish();
    // "小梁数： n,  定義済みスラブの数： m"
    QString CountsText() const;

    // Lists ----------------------------------------------------------------
    // Sub-beams in use as "start - end", and the rows they stand for.
    QStringList BeamListLines(std::vector<int>* rows = nullptr) const;
    // Panels by their lower-left corner point.
    QStringList SlabListLines() const;
    // Selects the sub-beams of list lines "s - e" / panels of corner numbers.
    void SelectBeamLines(const QStringList& lines);
    void SelectSlabLines(const QStringList& lines);

    // Default marks (kept by the program between openings); -1 none.
    static int DefaultSubBeamMark(const TFramingLists& lists);
    static int DefaultSlabMark(const TFramingLists& lists);
    int DefaultSubBeamMark() const { return DefaultSubBeamMark(Lists); }
    int DefaultSlabMark() const { return DefaultSlabMark(Lists); }

    TFramingLists& Lists;

private:
    // Moves sub-beam ends and slab marks to grid positions of a grown count.
    void RegridBeams(int oldNx, int oldNy, int newNx, int newNy, int dir);
    int FreeBeamRecord() const;
    void SetLinks(int s, int e, bool vertical, int16_t value);

    bool FFull = false; // the last placement ran out of sub-beam records
};

// Texts of the editor.
namespace subtext {
inline const QString kMaxProduct =
    QStringLiteral("(Xスパン数)*(Yスパン数)の最大値は") + QStringLiteral("64") + QStringLiteral("です");
inline const QString kDiscard = QStringLiteral("現在の小梁とスラブのデータが破棄されます。よろしいですか？");
inline const QString kBeamsFull = QStringLiteral("これ以上小梁を追加できません");
inline const QString kBadNodes = QStringLiteral("節点の指定に誤りがあります");
inline const QString kBeamExists = QStringLiteral("指定された位置に既存の小梁が存在します");
inline const QString kCannotMake = QStringLiteral("梁を作成できません");
inline const QString kDeleteSlabs = QStringLiteral("選択されたスラブを削除します。よろしいですか？");
inline const QString kDeleteBeams = QStringLiteral("選択された小梁を削除します。よろしいですか？");
inline const QString kClearAll = QStringLiteral("現在の小梁とスラブのデータを破棄します。よろしいですか？");
inline const QString kClearBeams = QStringLiteral("現在の小梁のデータを破棄します。よろしいですか？");
// A panel whose lower-left point is beyond the 64 Slab entries of the pattern.
inline const QString kNoSlabEntry =
    QStringLiteral("左下の節点番号が63を超える区画にはスラブを配置できません");
inline const QString kNoSubBeamMark = QStringLiteral("小梁符号が定義されていません");
inline const QString kNoSlabMark = QStringLiteral("スラブ符号が定義されていません");
inline const QString kSlabsLostByGrowth =
    QStringLiteral("左下の節点番号が63を超える区画のスラブのデータが破棄されます。よろしいですか？");
} // namespace subtext

} // namespace kv
