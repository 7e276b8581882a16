#pragma once
// The structural calculation check list of the report (section 3.1): the
// ruled ten-column grid of its pages in 8-point type, the row procedure
// that lays the two template files of a page out row by row, and the
// small marks the page writers place on it.
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>

namespace kv6 {

class TPrintForm;

// Column starts of the grid in cells of the 8-point "0" from x0.
inline constexpr std::array<int, 10> kCheckColumnCells{1, 4, 13, 30, 35, 40, 91, 102, 109, 114};
// The right edge of the table in cells from x0.
inline constexpr int kCheckRightCells = 122;
// The last page of the check list (0 cover, 1..18 templates, 19 and 20 scope pages).
inline constexpr int kCheckLastPage = 20;

// The geometry of a check-list page: col(k) = x0 + w m(k), rule(k) =
// col(k) - round(0.5 w) for k < 10, rule(10) = x0 + 122 w; col(10) is 0.
struct TCheckGrid {
    std::array<int, 11> Rule{};
    std::array<int, 11> Col{};
    int n = 0; // rows + 1: the smaller count of the two template lists
    int w = 0, h = 0;
    int p = 0; // row pitch round(1.4 h)
    int d = 0; // inset of a text below a rule round(0.2 h)
    int s = 0; // step between the head rows round(1.2 h)

    static TCheckGrid Make(int x0, int w, int h);
};

// The layout of one template page for the row procedure.  Rows are the
// template line numbers (from 1).
struct TCheckRows {
    std::vector<int> ItemRules;    // a rule from rule(2) above these rows
    std::vector<int> SubItemRules; // a rule from rule(3)
    // Further rules above rows from another start: (row, rule index).
    std::vector<std::pair<int, int>> OtherRules;
};

// The sub-item numbers and the marks of columns 7 and 8 of a page.
struct TCheckNumbers {
    std::vector<int> Rows;    // numbered rows in order
    int First = 1;            // the first sub-item number of the page
    std::vector<int> Crossed; // rows whose column 7 carries "×" (the others "□")
    std::vector<int> Auto;    // rows with "自動" in column 8
    std::vector<int> Changed; // numbers followed by " 変" and the number (scope page XⅠ, XⅡ)
    std::vector<int> Judged;  // further rows with the marks of columns 7 and 8 but no number
};

// A fixed text of a template page: column k, row, text.
struct TCheckText {
    int Col = 0;
    int Row = 0;
    QString Text;
};

// Everything fixed on a template page: rules, chapter numeral, item labels,
// sub-item numbers, fixed marks and texts, footnotes.
struct TCheckLayout {
    TCheckRows Rules;
    std::vector<TCheckNumbers> Numbers;
    std::vector<TCheckText> Texts;
    QStringList Footnotes;
};

} // namespace kv6
