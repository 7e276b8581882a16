/*
 * Edits the properties of one or more selected girders on five tabbed pages. The dialog's public
 * fields (Temp, TempWind, TempWallOpen, bSel and others) are the exchange area with the opener:
 * SetData copies them into Form, and Publish copies them back. While the dialog is open, a change
 * that affects other controls runs FromForm, an update of Form and ToForm, which also applies the
 * enable and show rules collected while the pages were built. SetMembers, SetLists and SetLoadList
 * must come before SetData, because it takes over the selection and reads the filled lists back
 * from the combo boxes.
 */
#include "dialogs/InpBeam.h"

#include "common/ListEntry.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpSlit.h"
#include "dialogs/InpWallOpen.h"
#include "model/Globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv6 {

// Null until assigned from outside; the constructor does not set it.
TInpBeamDlg* InpBeamDlg = nullptr;

namespace {

using TRule = std::function<bool(const TInpBeamStat&)>;

// A row of captioned controls: the caption, the control and its unit.
struct TRow {
    const char* caption;
    QWidget* control;
    // An empty string means that no unit label is made. Null is not allowed, as the page builders
    // test the first character.
    const char* unit;
};

// Elevation sketches of the wall kinds 1..5 (no-opening wall, opening
// wall, wing walls, spandrel and hanging walls, wall strip) and of the
// cantilever slab sides 1, 2 and its section (3).
QPixmap WallPicture(int kind) {
    QPixmap pm(150, 100);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const QRect frame(10, 10, 130, 80);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1));
    const QBrush wall(QColor(190, 190, 190));
    switch (kind) {
    case 1:
        // The inset keeps the 2-pixel frame line visible: 130 x 80 at (10, 10) becomes 127 x 77 at
        // (12, 12), the same inner area that the fixed rectangles of the other kinds are fitted
        // to.
        p.fillRect(frame.adjusted(2, 2, -1, -1), wall);
        break;
    case 2:
        p.fillRect(frame.adjusted(2, 2, -1, -1), wall);
        p.fillRect(QRect(55, 30, 40, 35), Qt::white);
        p.drawRect(QRect(55, 30, 40, 35));
        p.drawText(QRect(12, 92, 40, 8), Qt::AlignCenter, QStringLiteral("A"));
        p.drawText(QRect(55, 92 - 28, 40, 12), Qt::AlignCenter, QStringLiteral("B"));
        break;
    case 3:
        p.fillRect(QRect(12, 12, 30, 77), wall);
        p.fillRect(QRect(108, 12, 31, 77), wall);
        break;
    case 4:
        p.fillRect(QRect(12, 12, 127, 20), wall);
        p.fillRect(QRect(12, 62, 127, 27), wall);
        break;
    case 5:
        p.fillRect(QRect(60, 12, 30, 77), wall);
        break;
    default:
        break;
    }
    return pm;
}

QPixmap CantiPicture(int side) {
    QPixmap pm(120, 80);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    if (side == 3) {
        // The section: girder and slab reaching out from it.
        p.drawRect(QRect(20, 20, 16, 40));
        p.drawLine(36, 24, 110, 24);
        p.drawLine(36, 30, 110, 30);
        p.drawLine(110, 24, 110, 30);
        return pm;
    }
    p.drawLine(10, 40, 110, 40); // the girder
    // The numbers follow the entries of CboCantiInfo: 1 is the lower side of a girder in X, 2 the
    // upper. As y grows downwards, the lower slab starts at 41, just under the girder line at 40.
    p.fillRect(side == 1 ? QRect(20, 41, 80, 30) : QRect(20, 10, 80, 30), QColor(200, 200, 200));
    return pm;
}

// Sets a text only when it differs, so that an edit being typed into keeps
// its cursor when the dependent controls are refreshed.
void SetText(QLineEdit* e, const QString& text) {
    if (e->text() != text) e->setText(text);
}

QLabel* Caption(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

TInpBeamDlg::TInpBeamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBeamDlg");
    setWindowTitle(QStringLiteral("大梁の入力"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // All tabs in view with their whole captions: the window is as wide as
    // they need.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);

    // The pages must be built before ChkSel and the connections below, which use the widgets they
    // create. The build order is also the tab order.
    BuildWallPage();
    BuildLoadPage();
    BuildJointPage();
    BuildWindPage();
    BuildDirectPage();

    // The position in this list is the group number, shared with bSel, Form.bSel and Stat.Group,
    // so it must agree with the kGrp constants.
    ChkSel = {ChkMark, ChkWall, ChkLoad, ChkWeight, ChkCanti, ChkPin, ChkWind, ChkDirect};
    // The signal clicked comes only from the user, so the setChecked calls in SetMembers and
    // SetData do not run ChkSelClick.
    for (int g = 0; g < kBeamGroups; ++g)
        connect(ChkSel[g], &QCheckBox::clicked, this, [this, g](bool on) { ChkSelClick(g, on); });

    // The bottom: count of girders, "完了" and "中止".
    LabelNumMemb = new QLabel(QStringLiteral("1"), this);
    LabelNumMemb->setObjectName("LabelNumMemb");
    auto* ok = new QPushButton(QStringLiteral("完了"), this);
    ok->setObjectName("BtnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("中止"), this);
    cancel->setObjectName("BtnCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("選択された大梁の数 :"), this));
    bottom->addWidget(LabelNumMemb);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1);
    all->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &TInpBeamDlg::BtnOkClick);
    // Result 2 means cancelled, the same value that reject gives.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    // Choices that move the dependent controls.
    for (QCheckBox* c : {ChkWallExist, ChkBraceExist, ChkZodai, ChkGoiki})
        connect(c, &QCheckBox::toggled, this, [this] { Changed(); });
    for (QComboBox* c : {CboWallInput, CboBraceList, CboCantiInfo, CboLeftPin, CboRightPin, CboWind, CboSlit})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Changed(); });
    // The signal activated is sent for a choice by the user only, so refilling the list never
    // counts as choosing a load.
    connect(CboLoadNum, &QComboBox::activated, this, &TInpBeamDlg::CboLoadNumClick);

    // Emptied edits and the first page.
    for (QLineEdit* e :
         {Edit1, Edit2, Edit8, EditW[0], EditW[1], EditW[2], EditW[3], EditZodai, EditGoiki1, EditGoiki2})
        e->clear();
    PageControl1->setCurrentIndex(0);
    // Applies the rules once, so that enabling and visibility agree with the initial Form even
    // before SetData is called.
    ToForm();
}

// Returns the layout only; the builders get the page widget back through parentWidget and use it
// as the parent of their controls.
QGridLayout* TInpBeamDlg::NewPage(const char* name) {
    auto* w = new QWidget(PageControl1);
    PageControl1->addTab(w, QString::fromUtf8(name));
    return new QGridLayout(w);
}

// Records a rule that ToForm evaluates on Form.Stat at each refresh. Rules run in the order they
// were added, so of two rules for one widget the later would win. The group check boxes ChkSel
// must not get one, because SetMembers controls their enabling and ToForm would overwrite it.
void TInpBeamDlg::EnableBy(QWidget* w, std::function<bool(const TInpBeamStat&)> rule) {
    FEnable.emplace_back(w, std::move(rule));
}

// The counterpart of EnableBy for visibility. A widget may have one rule of each kind, as the
// opening edits do.
void TInpBeamDlg::ShowBy(QWidget* w, std::function<bool(const TInpBeamStat&)> rule) {
    FShow.emplace_back(w, std::move(rule));
}

// The group number is captured by value, while the state is passed in at each evaluation, so the
// rule follows later changes of the selection.
std::function<bool(const TInpBeamStat&)> TInpBeamDlg::GroupRule(int g) {
    return [g](const TInpBeamStat& s) { return s.Group[g]; };
}

// The page "符号・壁またはブレース": the mark, the wall rows, the openings and
// the brace rows.
void TInpBeamDlg::BuildWallPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    // Mark, wall or brace.
    QGridLayout* p0 = NewPage("符号・壁またはブレース");
    QWidget* w0 = p0->parentWidget();
    ChkMark = NewCheck(w0, "ChkMark", "符号");
    CboBeamMark = NewCombo(w0, "CboBeamMark", {});
    CboBeamMark->setMinimumWidth(100);
    ChkMatCtrl = NewCheck(w0, "ChkMatCtrl", "断面計算時は左側に隣接する梁の延長とみなす");
    p0->addWidget(ChkMark, 0, 0);
    p0->addWidget(CboBeamMark, 0, 1);
    p0->addWidget(ChkMatCtrl, 0, 2, 1, 4);
    // The casts give the braced list one common element type, which the loop needs for widgets of
    // different classes.
    for (QWidget* w : {static_cast<QWidget*>(CboBeamMark), static_cast<QWidget*>(ChkMatCtrl)})
        EnableBy(w, GroupRule(kGrpMark));

    ChkWall = NewCheck(w0, "ChkWall", "壁またはブレース");
    p0->addWidget(ChkWall, 1, 0, 1, 2);
    ChkWallExist = NewCheck(w0, "ChkWallExist", "壁");
    CboWallInput =
        NewCombo(w0, "CboWallInput",
                 {QStringLiteral("無開口壁"), QStringLiteral("開口壁 ( 1 開口 )"),
                  QStringLiteral("開口壁 ( 2 開口 )"), QStringLiteral("そで壁"),
                  QStringLiteral("腰壁・たれ壁"), QStringLiteral("方立て壁"), QStringLiteral("多開口壁")});
    EnableBy(ChkWallExist, GroupRule(kGrpWall));
    p0->addWidget(ChkWallExist, 2, 0);
    p0->addWidget(CboWallInput, 2, 1, 1, 2);
    Edit1 = NewEdit(w0, "Edit1", 80);
    Edit2 = NewEdit(w0, "Edit2", 80);
    CboWallMethod = NewCombo(w0, "CboWallMethod",
                             {QStringLiteral("上下階の梁に伝達"), QStringLiteral("下階の梁に伝達"),
                              QStringLiteral("上階の梁に伝達"), QStringLiteral("左右の柱に伝達")});
    CboSlit =
        NewCombo(w0, "CboSlit",
                 {QStringLiteral("剛接型 ( タイプ C )"), QStringLiteral("完全スリット型 ( タイプ A )"),
                  QStringLiteral("部分スリット型 ( タイプ B )"), QStringLiteral("個別指定 ( 開口壁 )")});
    LabelSlit = dlg::NewLink(w0, "LabelSlit", "個別指定の設定", [this] { LabelSlitClick(); });
    CboWallBar = NewCombo(w0, "CboWallBar", {});
    ChkWallOpt = NewCheck(w0, "ChkWallOpt", "柱面ではなく軸心からの距離を入力する");
    const auto wallParts = [](const TInpBeamStat& s) { return s.WallParts; };
    const TRow wallRows[] = {{"壁厚", Edit1, "mm"},
                             {"仕上重量", Edit2, "kN/m2"},
                             {"荷重の伝達", CboWallMethod, ""},
                             {"壁配筋", CboWallBar, ""}};
    // Rows 0 to 2 are taken by the mark, the group box and the wall kind. The four wall rows fill
    // 3 to 6, the slit row is 7 and ChkWallOpt is 8; the following builders continue from the row
    // they are given.
    int row = 3;
    for (const TRow& r : wallRows) {
        QLabel* c = Caption(w0, r.caption);
        p0->addWidget(c, row, 0);
        p0->addWidget(r.control, row, 1, 1, 2);
        EnableBy(c, wallParts);
        EnableBy(r.control, wallParts);
        if (*r.unit) {
            QLabel* u = Caption(w0, r.unit);
            p0->addWidget(u, row, 3);
            EnableBy(u, wallParts);
        }
        ++row;
    }
    EnableBy(CboWallInput, wallParts);
    QLabel* slitCaption = Caption(w0, "剛性の考慮");
    p0->addWidget(slitCaption, row, 0);
    p0->addWidget(CboSlit, row, 1, 1, 2);
    p0->addWidget(LabelSlit, row, 3);
    EnableBy(slitCaption, wallParts);
    // The slit choice and its link have conditions of their own, apart from the other wall parts,
    // so the caption can be enabled while the combo box is not.
    EnableBy(CboSlit, [](const TInpBeamStat& s) { return s.Slit; });
    EnableBy(LabelSlit, [](const TInpBeamStat& s) { return s.SlitLink; });
    ++row;
    p0->addWidget(ChkWallOpt, row++, 0, 1, 4);
    EnableBy(ChkWallOpt, GroupRule(kGrpWall));

    row = BuildWallOpenings(p0, row);
    BuildBraceRows(p0, row);
}

// Adds the opening dimensions, the link for several openings and the wall sketches, and returns
// the next free row of the page grid. Which dimensions are visible is decided by Stat.OpenShown,
// one flag for each of the eight edits.
int TInpBeamDlg::BuildWallOpenings(QGridLayout* p0, int row) {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    QWidget* w0 = p0->parentWidget();
    // Openings: A..D of the first (and second) opening.
    auto* openings = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        // The object names have a gap between the two openings: i = 0 to 3 gives Edit3 to Edit6,
        // and i = 4 to 7 gives Edit16 to Edit19.
        const int item = i < 4 ? 3 + i : 12 + i;
        QLineEdit* e = NewEdit(w0, QStringLiteral("Edit%1").arg(item).toLatin1().constData(), 70);
        (i < 4 ? EditOpen1[i] : EditOpen2[i - 4]) = e;
        LabelOpen[i] = Caption(w0, "");
        LabelOpen[i]->setObjectName(QStringLiteral("LabelOpen%1").arg(i + 1));
        // Initial captions A to D and A2 to D2; ToForm replaces them with Stat.OpenLabel.
        LabelOpen[i]->setText(i < 4 ? QString(QChar(u'A' + i))
                                    : QString(QChar(u'A' + i - 4)) + QLatin1Char('2'));
        // Each opening takes a caption row with an edit row below it. For i = 5 the caption is in
        // row 2 and the edit in row 3, both in column 1.
        openings->addWidget(LabelOpen[i], 2 * (i / 4), i % 4);
        openings->addWidget(e, 2 * (i / 4) + 1, i % 4);
        for (QWidget* w : {static_cast<QWidget*>(e), static_cast<QWidget*>(LabelOpen[i])}) {
            EnableBy(w, GroupRule(kGrpWall));
            ShowBy(w, [i](const TInpBeamStat& s) { return s.OpenShown[i]; });
        }
    }
    p0->addLayout(openings, row++, 0, 1, 4);
    LabelInpOpen = dlg::NewLink(w0, "LabelInpOpen", "多開口の入力", [this] { LabelInpOpenClick(); });
    EnableBy(LabelInpOpen, GroupRule(kGrpWall));
    ShowBy(LabelInpOpen, [](const TInpBeamStat& s) { return s.InpOpenShown; });
    p0->addWidget(LabelInpOpen, row++, 0, 1, 2);
    for (int k = 0; k < 5; ++k) {
        ImgWall[k] = new QLabel(w0);
        ImgWall[k]->setObjectName(QStringLiteral("ImgWall%1").arg(k + 1));
        ImgWall[k]->setPixmap(WallPicture(k + 1));
        // The five sketches share one grid cell. Their rules compare a single number with k + 1,
        // so at most one is visible, and none when the number matches no sketch.
        p0->addWidget(ImgWall[k], 2, 4, 6, 1, Qt::AlignTop);
        ShowBy(ImgWall[k], [k](const TInpBeamStat& s) { return s.WallPicture == k + 1; });
    }

    return row;
}

// Adds the brace rows below the wall rows, starting at the given row. The area edit has its own
// rule, BraceArea, because an area is not wanted in every case where the other brace parts are
// enabled.
void TInpBeamDlg::BuildBraceRows(QGridLayout* p0, int row) {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    QWidget* w0 = p0->parentWidget();
    ChkBraceExist = NewCheck(w0, "ChkBraceExist", "ブレース");
    CboBraceType = NewCombo(w0, "CboBraceType",
                            {QStringLiteral("X 形"), QStringLiteral("N 形"), QStringLiteral("Z 形"),
                             QStringLiteral("X 形 ( 引張ブレース )")});
    // Left empty here; SetLists fills it, with direct input as entry 0.
    CboBraceList = NewCombo(w0, "CboBraceList", {});
    Edit8 = NewEdit(w0, "Edit8", 80);
    EnableBy(ChkBraceExist, GroupRule(kGrpWall));
    const auto braceParts = [](const TInpBeamStat& s) { return s.BraceParts; };
    EnableBy(CboBraceType, braceParts);
    p0->addWidget(ChkBraceExist, row, 0);
    p0->addWidget(CboBraceType, row++, 1, 1, 2);
    QLabel* braceList = Caption(w0, "断面");
    EnableBy(braceList, braceParts);
    EnableBy(CboBraceList, braceParts);
    p0->addWidget(braceList, row, 0);
    p0->addWidget(CboBraceList, row++, 1, 1, 2);
    QLabel* area = Caption(w0, "断面積");
    QLabel* areaUnit = Caption(w0, "cm2");
    for (QWidget* w :
         {static_cast<QWidget*>(area), static_cast<QWidget*>(Edit8), static_cast<QWidget*>(areaUnit)})
        EnableBy(w, [](const TInpBeamStat& s) { return s.BraceArea; });
    p0->addWidget(area, row, 0);
    p0->addWidget(Edit8, row, 1);
    p0->addWidget(areaUnit, row++, 2);
    // The empty row after the last control takes the spare height and keeps the rows together at
    // the top.
    p0->setRowStretch(row, 1);
}

// The page "追加荷重・自重・片持ちスラブ".
void TInpBeamDlg::BuildLoadPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    // Additional load, self-weight, cantilever slab.
    QGridLayout* p1 = NewPage("追加荷重・自重・片持ちスラブ");
    QWidget* w1 = p1->parentWidget();
    ChkLoad = NewCheck(w1, "ChkLoad", "追加荷重");
    CboLoadNum = NewCombo(w1, "CboLoadNum", {QStringLiteral("なし")});
    LabelEditLoad = dlg::NewLink(w1, "LabelEditLoad", "追加部材荷重の編集", [this] { LabelEditLoadClick(); });
    EnableBy(CboLoadNum, GroupRule(kGrpLoad));
    EnableBy(LabelEditLoad, GroupRule(kGrpLoad));
    p1->addWidget(ChkLoad, 0, 0);
    p1->addWidget(CboLoadNum, 0, 1);
    p1->addWidget(LabelEditLoad, 0, 2);
    ChkWeight = NewCheck(w1, "ChkWeight", "自重の割増し");
    Edit23 = NewEdit(w1, "Edit23", 80);
    EnableBy(Edit23, GroupRule(kGrpWeight));
    p1->addWidget(ChkWeight, 1, 0);
    p1->addWidget(Edit23, 1, 1);
    ChkCanti = NewCheck(w1, "ChkCanti", "片持ちスラブ");
    CboCantiInfo =
        NewCombo(w1, "CboCantiInfo",
                 {QStringLiteral("なし"), QStringLiteral("X方向梁の場合は下側 ・ Y方向梁の場合は左側"),
                  QStringLiteral("X方向梁の場合は上側 ・ Y方向梁の場合は右側")});
    EnableBy(CboCantiInfo, GroupRule(kGrpCanti));
    p1->addWidget(ChkCanti, 2, 0);
    p1->addWidget(CboCantiInfo, 2, 1, 1, 3);
    // Left empty here and filled by SetLists with the named floor loads only, so its index is not
    // an index into SlabName.
    CboCantiSlab = NewCombo(w1, "CboCantiSlab", {});
    Edit22 = NewEdit(w1, "Edit22", 80);
    Edit28 = NewEdit(w1, "Edit28", 80);
    Edit39 = NewEdit(w1, "Edit39", 80);
    Edit40 = NewEdit(w1, "Edit40", 80);
    const auto cantiParts = [](const TInpBeamStat& s) { return s.CantiParts; };
    const TRow cantiRows[] = {{"床荷重の符号", CboCantiSlab, ""},
                              {"出の長さ", Edit22, "mm"},
                              {"先端荷重", Edit28, "kN/m"},
                              {"A", Edit39, "mm"},
                              {"B", Edit40, "mm"}};
    // The slab rows take 3 to 7 and ChkSlab takes 8, leaving 9 as the stretching row.
    int row = 3;
    for (const TRow& r : cantiRows) {
        QLabel* c = Caption(w1, r.caption);
        p1->addWidget(c, row, 0);
        p1->addWidget(r.control, row, 1);
        EnableBy(c, cantiParts);
        EnableBy(r.control, cantiParts);
        if (*r.unit) {
            QLabel* u = Caption(w1, r.unit);
            p1->addWidget(u, row, 2);
            EnableBy(u, cantiParts);
        }
        ++row;
    }
    ChkSlab = NewCheck(w1, "ChkSlab", "梁の剛性と My の計算ではこの片持ちスラブを無視する");
    EnableBy(ChkSlab, cantiParts);
    p1->addWidget(ChkSlab, row++, 0, 1, 4);
    for (int k = 0; k < 3; ++k) {
        ImgCanti[k] = new QLabel(w1);
        ImgCanti[k]->setObjectName(QStringLiteral("ImgCanti%1").arg(k + 1));
        ImgCanti[k]->setPixmap(CantiPicture(k + 1));
        // The two side sketches share the cell at row 3 and exclude each other through
        // CantiPicture. The section sketch is placed below them at row 6 and has a separate flag,
        // so it can be shown together with either.
        p1->addWidget(ImgCanti[k], k < 2 ? 3 : 6, 3, 3, 1, Qt::AlignTop);
        if (k < 2)
            ShowBy(ImgCanti[k], [k](const TInpBeamStat& s) { return s.CantiPicture == k + 1; });
        else
            ShowBy(ImgCanti[k], [](const TInpBeamStat& s) { return s.Canti3; });
    }
    p1->setRowStretch(row, 1);
}

// The page "接合部".
void TInpBeamDlg::BuildJointPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    // Joints.
    QGridLayout* p2 = NewPage("接合部");
    QWidget* w2 = p2->parentWidget();
    ChkPin = NewCheck(w2, "ChkPin", "接合部");
    const QStringList joints{QStringLiteral("剛接合"), QStringLiteral("ピンまたは回転バネ")};
    CboLeftPin = NewCombo(w2, "CboLeftPin", joints);
    CboRightPin = NewCombo(w2, "CboRightPin", joints);
    // One stiffness serves both ends; there is no separate value for left and right.
    EditBane = NewEdit(w2, "EditBane", 80);
    p2->addWidget(ChkPin, 0, 0);
    QLabel* left = Caption(w2, "左端");
    QLabel* right = Caption(w2, "右端");
    for (QWidget* w : {static_cast<QWidget*>(left), static_cast<QWidget*>(right),
                       static_cast<QWidget*>(CboLeftPin), static_cast<QWidget*>(CboRightPin)})
        EnableBy(w, GroupRule(kGrpPin));
    p2->addWidget(left, 1, 0);
    p2->addWidget(CboLeftPin, 1, 1);
    p2->addWidget(right, 2, 0);
    p2->addWidget(CboRightPin, 2, 1);
    QLabel* bane = Caption(w2, "回転バネの剛性");
    QLabel* baneUnit = Caption(w2, "x 10^6 N・m/rad ( 0 はピン )");
    for (QWidget* w :
         {static_cast<QWidget*>(bane), static_cast<QWidget*>(EditBane), static_cast<QWidget*>(baneUnit)})
        EnableBy(w, [](const TInpBeamStat& s) { return s.Spring; });
    p2->addWidget(bane, 3, 0);
    p2->addWidget(EditBane, 3, 1);
    p2->addWidget(baneUnit, 3, 2);
    p2->setRowStretch(4, 1);
}

// The page "風圧力".
void TInpBeamDlg::BuildWindPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    // Wind.
    QGridLayout* p3 = NewPage("風圧力");
    QWidget* w3 = p3->parentWidget();
    ChkWind = NewCheck(w3, "ChkWind", "風圧力");
    CboWind = NewCombo(w3, "CboWind",
                       {QStringLiteral("壁面に風圧力は作用しない"),
                        QStringLiteral("正荷重時に風上側・負荷重時に風下側の風圧力が作用する"),
                        QStringLiteral("正荷重時に風下側・負荷重時に風上側の風圧力が作用する")});
    EnableBy(CboWind, GroupRule(kGrpWind));
    p3->addWidget(ChkWind, 0, 0);
    p3->addWidget(CboWind, 0, 1, 1, 3);
    const char* const coefs[] = {"風上側の外圧係数", "風下側の外圧係数", "側壁の外圧係数 ( 正荷重時 )",
                                 "側壁の外圧係数 ( 負荷重時 )"};
    for (int i = 0; i < 4; ++i) {
        // The coefficient edits are named from 1 and the wind load combo boxes below from 0: the
        // first ones are EditW1 and CboLoadWind0.
        EditW[i] = NewEdit(w3, QStringLiteral("EditW%1").arg(i + 1).toLatin1().constData(), 80);
        QLabel* c = Caption(w3, coefs[i]);
        EnableBy(c, [](const TInpBeamStat& s) { return s.WindCoef; });
        EnableBy(EditW[i], [](const TInpBeamStat& s) { return s.WindCoef; });
        p3->addWidget(c, 1 + i, 0);
        p3->addWidget(EditW[i], 1 + i, 1);
    }
    QLabel* windLoads = Caption(w3, "風荷重時の追加部材荷重");
    // The extra wind loads depend on the group alone, unlike the coefficients, which follow
    // Stat.WindCoef. They can therefore be enabled while the coefficients are not.
    EnableBy(windLoads, GroupRule(kGrpWind));
    p3->addWidget(windLoads, 5, 0, 1, 2);
    const char* const dirs[] = {"X 方向 正荷重時", "X 方向 負荷重時", "Y 方向 正荷重時", "Y 方向 負荷重時"};
    for (int i = 0; i < 4; ++i) {
        CboLoadWind[i] = NewCombo(w3, QStringLiteral("CboLoadWind%1").arg(i).toLatin1().constData(),
                                  {QStringLiteral("なし")});
        QLabel* c = Caption(w3, dirs[i]);
        EnableBy(c, GroupRule(kGrpWind));
        EnableBy(CboLoadWind[i], GroupRule(kGrpWind));
        p3->addWidget(c, 6 + i, 0);
        p3->addWidget(CboLoadWind[i], 6 + i, 1);
    }
    p3->setRowStretch(10, 1);
}

// The page "直接入力".
void TInpBeamDlg::BuildDirectPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    // Direct stiffness.
    QGridLayout* p4 = NewPage("直接入力");
    QWidget* w4 = p4->parentWidget();
    ChkDirect = NewCheck(w4, "ChkDirect", "剛性等の直接入力");
    ChkZodai = NewCheck(w4, "ChkZodai", "曲げ剛性の増大率");
    EditZodai = NewEdit(w4, "EditZodai", 80);
    ChkGoiki = NewCheck(w4, "ChkGoiki", "剛域の長さ ( 左端 ・ 右端 )");
    EditGoiki1 = NewEdit(w4, "EditGoiki1", 80);
    EditGoiki2 = NewEdit(w4, "EditGoiki2", 80);
    QLabel* goikiUnit = Caption(w4, "mm");
    // The two check boxes follow the group, and the edits follow the flags Zodai and Goiki.
    // Toggling a box runs Changed, which refreshes the edits.
    EnableBy(ChkZodai, GroupRule(kGrpDirect));
    EnableBy(ChkGoiki, GroupRule(kGrpDirect));
    EnableBy(EditZodai, [](const TInpBeamStat& s) { return s.Zodai; });
    for (QWidget* w : {static_cast<QWidget*>(EditGoiki1), static_cast<QWidget*>(EditGoiki2),
                       static_cast<QWidget*>(goikiUnit)})
        EnableBy(w, [](const TInpBeamStat& s) { return s.Goiki; });
    p4->addWidget(ChkDirect, 0, 0, 1, 3);
    p4->addWidget(ChkZodai, 1, 0);
    p4->addWidget(EditZodai, 1, 1);
    p4->addWidget(ChkGoiki, 2, 0);
    p4->addWidget(EditGoiki1, 2, 1);
    p4->addWidget(EditGoiki2, 2, 2);
    p4->addWidget(goikiUnit, 2, 3);
    p4->setRowStretch(3, 1);
}


// Uses the shared slit dialog when there is one. Otherwise it creates a private one on first use
// and keeps it, so SetUserSlit and GetUserSlit work on the same object; as a child of this dialog
// it is deleted with it.
TInpSlitDlg* TInpBeamDlg::SlitForm() {
    if (InpSlitDlg) return InpSlitDlg;
    if (!FOwnSlit) FOwnSlit = new TInpSlitDlg(this);
    return FOwnSlit;
}

// Opens a sub-dialog slightly offset from this window. When ExecDialog is set it runs in place of
// the modal loop and supplies the result code.
int TInpBeamDlg::Exec(QDialog& d) {
    d.move(pos() + QPoint(50, 50));
    return ExecDialog ? ExecDialog(d) : d.exec();
}

// Escape and the window's close button arrive here; QDialog's own version would return 0 instead
// of 2.
void TInpBeamDlg::reject() {
    done(2);
}

// With one girder, the eight groups are selected and their boxes locked. With several, they start
// unselected and the user ticks the groups to be given. Only the dialog's bSel is written, so
// SetData must follow to pass it to Form.
void TInpBeamDlg::SetMembers(int count) {
    LabelNumMemb->setText(QString::number(count));
    const bool one = count == 1;
    for (int g = 0; g < kBeamGroups; ++g) {
        bSel[g] = one;
        ChkSel[g]->setChecked(one);
        ChkSel[g]->setEnabled(!one);
    }
}

// Refills the load combo boxes and selects the entries that Temp[9] and TempWind[5] to TempWind[8]
// refer to; these fields and TempName must be set beforehand.
void TInpBeamDlg::SetLoadList() {
    Form.TempName = TempName ? *TempName : QStringList();
    Form.FillLoadItems();
    // Temp[9] holds a load's list index, not its position in the combo box, so the position is
    // searched for. Without a match it stays 0, the position before the first load.
    int at = 0;
    for (int i = 1; i <= Form.TempName.size(); ++i)
        if (Form.LoadListIndex(i) == Temp[9]) at = i;
    const QSignalBlocker block(CboLoadNum);
    CboLoadNum->clear();
    CboLoadNum->addItems(Form.LoadItems);
    CboLoadNum->setCurrentIndex(at);
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker b(CboLoadWind[i]);
        CboLoadWind[i]->clear();
        CboLoadWind[i]->addItems(Form.LoadItems);
        // The wind loads are stored directly as combo positions; one outside the list falls back
        // to 0.
        CboLoadWind[i]->setCurrentIndex(
            TempWind[5 + i] >= 0 && TempWind[5 + i] < Form.LoadItems.size() ? TempWind[5 + i] : 0);
    }
}

// Converts an index into SlabName to a position in CboCantiSlab by skipping unnamed entries just
// as SetLists does, so the two must be changed together. With names S1, empty, S3, index 2 gives
// position 1. An unnamed or unknown index gives 0.
int TInpBeamDlg::CantiSlabComboIndex(int slabNameIndex) {
    int at = 0;
    for (int i = 0; i < SlabName.size(); ++i) {
        if (kv::ListEntryName(SlabName[i]).isEmpty()) continue;
        if (i == slabNameIndex) return at;
        ++at;
    }
    return 0;
}

void TInpBeamDlg::SetLists() {
    // Clearing CboBraceList would otherwise signal an index change, and Changed would read the
    // half-filled lists into Form.
    const QSignalBlocker b1(CboCantiSlab), b2(CboWallBar), b3(CboBraceList);
    CboCantiSlab->clear();
    for (const QString& entry : SlabName) {
        const QString name = kv::ListEntryName(entry);
        if (!name.isEmpty()) CboCantiSlab->addItem(name);
    }
    CboWallBar->clear();
    // Entry 0 is the default bar arrangement, which makes the position equal to the list number.
    // The brace list below works the same way with direct input as 0.
    CboWallBar->addItem(QStringLiteral("初期値"));
    for (int i = 1; i <= nWallList2; ++i) CboWallBar->addItem(QString::number(i));
    CboBraceList->clear();
    CboBraceList->addItem(QStringLiteral("直接入力"));
    for (int i = 1; i <= nBraceList; ++i) CboBraceList->addItem(QString::number(i));
}

void TInpBeamDlg::SetData() {
    Form.Temp = Temp;
    Form.TempWallOpen = TempWallOpen;
    Form.TempWind = TempWind;
    Form.bSel = bSel;
    Form.TempName = TempName ? *TempName : QStringList();
    Form.LoadUserNum = LoadUserNum;
    Form.UserSlit = UserSlit;
    Form.nMatCtrl = nMatCtrl;
    // This option is taken from the check box itself, so the opener has to set the box before
    // calling SetData.
    Form.MatCtrl = ChkMatCtrl->isChecked();
    Form.LoadItems.clear();
    // The lists are read back from the combo boxes, so Form works with exactly the entries and
    // positions that the user sees.
    for (int i = 0; i < CboLoadNum->count(); ++i) Form.LoadItems << CboLoadNum->itemText(i);
    if (Form.LoadItems.isEmpty()) Form.FillLoadItems();
    Form.LoadNum = std::max(0, CboLoadNum->currentIndex());
    Form.CantiSlabItems.clear();
    for (int i = 0; i < CboCantiSlab->count(); ++i) Form.CantiSlabItems << CboCantiSlab->itemText(i);
    // At least 1, since position 0 counts as present even before SetLists has filled the box.
    Form.WallBarCount = std::max(1, CboWallBar->count());
    Form.BraceListCount = std::max(1, CboBraceList->count());
    Form.SetData();
    // Without floor-load marks there is no cantilever slab to give.
    if (Form.CantiSlabItems.isEmpty()) {
        ChkSel[kGrpCanti]->setChecked(false);
        ChkSel[kGrpCanti]->setEnabled(false);
    }
    // Form.SetData works on Form's own copies; publishing them keeps the dialog's fields in step
    // before the widgets are filled.
    Publish();
    ToForm();
}

void TInpBeamDlg::SetUserSlit() {
    Form.UserSlit = UserSlit;
    SlitForm()->SetValue(UserSlit);
}

void TInpBeamDlg::GetUserSlit() {
    UserSlit = SlitForm()->Value();
    Form.UserSlit = UserSlit;
}

// The reverse of the copying in SetData. TempName points to a list owned elsewhere, so the
// assignment changes that list itself; with a null pointer the names stay in Form.
void TInpBeamDlg::Publish() {
    Temp = Form.Temp;
    TempWallOpen = Form.TempWallOpen;
    TempWind = Form.TempWind;
    bSel = Form.bSel;
    LoadUserNum = Form.LoadUserNum;
    UserSlit = Form.UserSlit;
    nMatCtrl = Form.nMatCtrl;
    if (TempName) *TempName = Form.TempName;
}

// Takes the widget values into Form without checking them. The group boxes are not read here, as
// ChkSelClick records them in bSel when they are clicked.
void TInpBeamDlg::FromForm() {
    Form.MatCtrl = ChkMatCtrl->isChecked();
    Form.WallExist = ChkWallExist->isChecked();
    Form.WallOpt = ChkWallOpt->isChecked();
    // A combo box without a selection reports -1; here and below it is taken as entry 0, so Form
    // never receives a negative index.
    Form.WallInput = std::max(0, CboWallInput->currentIndex());
    Form.WallMethod = std::max(0, CboWallMethod->currentIndex());
    Form.Slit = std::max(0, CboSlit->currentIndex());
    Form.WallBar = std::max(0, CboWallBar->currentIndex());
    Form.BraceExist = ChkBraceExist->isChecked();
    Form.BraceType = std::max(0, CboBraceType->currentIndex());
    Form.BraceList = std::max(0, CboBraceList->currentIndex());
    Form.LoadNum = std::max(0, CboLoadNum->currentIndex());
    Form.CantiInfo = std::max(0, CboCantiInfo->currentIndex());
    Form.CantiSlab = std::max(0, CboCantiSlab->currentIndex());
    Form.ChkSlab = ChkSlab->isChecked();
    Form.LeftPin = std::max(0, CboLeftPin->currentIndex());
    Form.RightPin = std::max(0, CboRightPin->currentIndex());
    Form.Wind = std::max(0, CboWind->currentIndex());
    for (int i = 0; i < 4; ++i) Form.LoadWind[i] = std::max(0, CboLoadWind[i]->currentIndex());
    Form.ChkZodai = ChkZodai->isChecked();
    Form.ChkGoiki = ChkGoiki->isChecked();
    Form.Edit1 = Edit1->text();
    Form.Edit2 = Edit2->text();
    Form.Edit8 = Edit8->text();
    Form.Edit22 = Edit22->text();
    Form.Edit23 = Edit23->text();
    Form.Edit28 = Edit28->text();
    Form.Edit39 = Edit39->text();
    Form.Edit40 = Edit40->text();
    Form.EditBane = EditBane->text();
    Form.EditZodai = EditZodai->text();
    Form.EditGoiki1 = EditGoiki1->text();
    Form.EditGoiki2 = EditGoiki2->text();
    for (int i = 0; i < 4; ++i) {
        Form.EditOpen1[i] = EditOpen1[i]->text();
        Form.EditOpen2[i] = EditOpen2[i]->text();
        Form.EditW[i] = EditW[i]->text();
    }
}

void TInpBeamDlg::ToForm() {
    // The setters below send their signals at once. Without this flag, the first one would run
    // Changed, which would read the remaining old widget values back over Form.
    FFilling = true;
    const TInpBeamForm& f = Form;
    {
        const QSignalBlocker b1(CboLoadNum);
        // The list is rebuilt only when its length has changed; otherwise the texts are replaced
        // in place. CboLoadNum needs the blocker because its entries and index change together.
        if (CboLoadNum->count() != f.LoadItems.size()) {
            CboLoadNum->clear();
            CboLoadNum->addItems(f.LoadItems);
        } else {
            for (int i = 0; i < f.LoadItems.size(); ++i) CboLoadNum->setItemText(i, f.LoadItems[i]);
        }
        CboLoadNum->setCurrentIndex(f.LoadNum);
        for (int i = 0; i < 4; ++i) {
            const QSignalBlocker b(CboLoadWind[i]);
            CboLoadWind[i]->clear();
            CboLoadWind[i]->addItems(f.LoadItems);
            CboLoadWind[i]->setCurrentIndex(f.LoadWind[i]);
        }
    }
    ChkMatCtrl->setChecked(f.MatCtrl);
    ChkWallExist->setChecked(f.WallExist);
    ChkWallOpt->setChecked(f.WallOpt);
    CboWallInput->setCurrentIndex(f.WallInput);
    CboWallMethod->setCurrentIndex(f.WallMethod);
    CboSlit->setCurrentIndex(f.Slit);
    // A number beyond the present list is shown as entry 0 while Form keeps its value until the
    // next FromForm.
    CboWallBar->setCurrentIndex(f.WallBar < CboWallBar->count() ? f.WallBar : 0);
    ChkBraceExist->setChecked(f.BraceExist);
    CboBraceType->setCurrentIndex(f.BraceType);
    CboBraceList->setCurrentIndex(f.BraceList < CboBraceList->count() ? f.BraceList : 0);
    CboCantiInfo->setCurrentIndex(f.CantiInfo);
    // A position past the end shows no floor load at all, whereas the bar and brace lists fall
    // back to their entry 0.
    CboCantiSlab->setCurrentIndex(f.CantiSlab < CboCantiSlab->count() ? f.CantiSlab : -1);
    ChkSlab->setChecked(f.ChkSlab);
    CboLeftPin->setCurrentIndex(f.LeftPin);
    CboRightPin->setCurrentIndex(f.RightPin);
    CboWind->setCurrentIndex(f.Wind);
    ChkZodai->setChecked(f.ChkZodai);
    ChkGoiki->setChecked(f.ChkGoiki);
    SetText(Edit1, f.Edit1);
    SetText(Edit2, f.Edit2);
    SetText(Edit8, f.Edit8);
    SetText(Edit22, f.Edit22);
    SetText(Edit23, f.Edit23);
    SetText(Edit28, f.Edit28);
    SetText(Edit39, f.Edit39);
    SetText(Edit40, f.Edit40);
    SetText(EditBane, f.EditBane);
    SetText(EditZodai, f.EditZodai);
    SetText(EditGoiki1, f.EditGoiki1);
    SetText(EditGoiki2, f.EditGoiki2);
    for (int i = 0; i < 4; ++i) {
        SetText(EditOpen1[i], f.EditOpen1[i]);
        SetText(EditOpen2[i], f.EditOpen2[i]);
        SetText(EditW[i], f.EditW[i]);
        LabelOpen[i]->setText(f.Stat.OpenLabel[i]);
    }
    // The rules run after the values are written and still under FFilling, so a signal caused by
    // enabling or hiding a widget cannot start another refresh.
    for (const auto& [w, rule] : FEnable) w->setEnabled(rule(f.Stat));
    for (const auto& [w, rule] : FShow) w->setVisible(rule(f.Stat));
    FFilling = false;
}

// Common handler of the controls that others depend on: takes the input over, lets Form adjust it
// and writes the result back. Text being typed survives because it is in Form before ToForm runs.
void TInpBeamDlg::Changed() {
    if (FFilling) return;
    FromForm();
    Form.UpdateDependentControls();
    ToForm();
}

void TInpBeamDlg::ChkSelClick(int group, bool checked) {
    if (group < 0 || group >= kBeamGroups) return;
    // The input is saved first, since ToForm rewrites the widgets from Form at the end. The flag
    // goes into both copies of bSel, so a later SetData does not bring the old selection back.
    FromForm();
    Form.bSel[group] = checked;
    bSel[group] = checked;
    Form.EnableGroups();
    Form.UpdateDependentControls();
    ToForm();
}

void TInpBeamDlg::CboLoadNumClick(int index) {
    FromForm();
    Form.LoadNumClick(index);
    // Keeps the dialog's own field equal to Form's, as SetLoadList looks up the selected load by
    // it.
    Temp[9] = Form.Temp[9];
}

void TInpBeamDlg::BtnOkClick() {
    FromForm();
    const bool ok = Form.Ok();
    // The fields are published even when a check failed, so they match Form, but they count as a
    // result only when the dialog closes with 1. After a fault it stays open for correction.
    Publish();
    if (ok) done(1);
}

void TInpBeamDlg::LabelInpOpenClick() {
    TInpWallOpenDlg d(this);
    // The sub-dialog works on a copy; the openings are taken over, into Form and the published
    // field alike, only when it ends with 1.
    d.Buf = Form.TempWallOpen;
    d.SetData();
    if (Exec(d) == 1) {
        Form.TempWallOpen = d.Buf;
        TempWallOpen = d.Buf;
    }
}

void TInpBeamDlg::LabelSlitClick() {
    // The slit dialog is kept between uses, so it must be loaded with the current values each
    // time; after a cancel, its leftover input is simply not fetched.
    SetUserSlit();
    if (Exec(*SlitForm()) == 1) GetUserSlit();
}

void TInpBeamDlg::LabelEditLoadClick() {
    // Saves the input of the pages, because ToForm at the end rewrites the widgets from Form.
    FromForm();
    TDefBeamLoadDlg d(this);
    d.Form.CurKai = nCurKai;
    d.Form.TempName = Form.TempName;
    // The list dialog gets a sorted copy; the stable sort keeps entries that compare equal in
    // their present order.
    std::stable_sort(d.Form.TempName.begin(), d.Form.TempName.end(), LoadEntryLess);
    d.Form.UserNum = Form.LoadUserNum;
    d.Form.Open();
    d.SetData();
    // The result code is not used: the edited list is taken over however the dialog was closed,
    // and the modified flags alone decide whether the change counters move.
    Exec(d);
    const TDefBeamLoadForm& list = d.Form;
    if (list.ModifiedFlag1 + list.ModifiedFlag2 + list.ModifiedFlag3 > 0) {
        ++nModify;
        ++nModGeom;
        // Only the first flag also raises nModCalc; changes recorded by the other two raise just
        // nModify and nModGeom.
        if (list.ModifiedFlag1 > 0) ++nModCalc;
    }
    // The list may have been reordered or shortened, so Form rebuilds its load entries, and
    // Temp[9] is then taken from it again. The shared name list is updated at once, without
    // waiting for the girder dialog to be confirmed.
    Form.RefillLoads(list.TempName, list.UserNum);
    Temp[9] = Form.Temp[9];
    LoadUserNum = Form.LoadUserNum;
    if (TempName) *TempName = Form.TempName;
    ToForm();
}

} // namespace kv6
