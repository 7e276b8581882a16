/*
 * Builds a three-tab form in which the attributes of the selected beams are edited and checked.
 * Data comes in through Temp: SetMembers decides which groups are on, FillLoadCombo and SetData
 * copy Temp into the controls, and BtnOkClick refills Temp from them and closes with 1, whereas
 * cancelling closes with 0. bSel is the shared switch: EnableGroups enables the controls of a
 * group by it, and ShowWallShape then narrows that to what the wall kind and slab side need, so
 * the two must run in this order. FFilling is true while those three filling methods set controls,
 * which keeps the change signals from running the handlers. Several items are scaled integers, so
 * SetData and BtnOkClick must use the same factors.
 */
#include "walltype/dialogs/InpBeam.h"

#include "common/ListEntry.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeamLoad.h"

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
#include <cmath>

namespace kvw2 {

namespace dlg = kv::dlg;

namespace {

QLabel* Caption(QWidget* parent, const char* text, const char* name = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A picture label starts hidden and is fixed to its pixmap's size; only ShowWallShape makes it
// visible. The explicit hide also keeps it from appearing together with its page.
QLabel* Picture(QWidget* parent, const char* name, const QPixmap& pm) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(pm);
    l->setFixedSize(pm.size());
    l->hide();
    return l;
}

// A dimension line from a to b with its letter beside the middle.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF textOffset) {
    p.drawLine(a, b);
    // The half-pixel tolerance only has to tell horizontal from vertical, as the callers pass no
    // slanted lines.
    const bool across = std::fabs(a.y() - b.y()) < 0.5; // horizontal line: ticks go up and down
    const QPointF t = across ? QPointF(0, 3) : QPointF(3, 0);
    p.drawLine(a - t, a + t);
    p.drawLine(b - t, b + t);
    // The letter is centred in a 16 by 14 box around the line's middle, so textOffset moves the
    // centre of the letter, not its corner.
    const QPointF m = (a + b) / 2 + textOffset;
    p.drawText(QRectF(m.x() - 8, m.y() - 7, 16, 14), Qt::AlignCenter, letter);
}

// The wall elevations of the three shapes: 0 a wall with an opening
// (A from the wall start, B wide, C above the beam below, D high), 1 a
// mullion wall (A from the wall start, B long), 2 a spandrel below and a
// hanging wall above (A and B their heights).  The beam carrying the wall
// is drawn at the bottom, the beam above at the top.
QPixmap WallPicture(int shape) {
    QPixmap pm(200, 130);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor wall(200, 200, 200);
    // Inner faces of the frame: the columns lie outside left and right, and the beams outside top
    // and bottom, each 8 pixels thick. Wall shapes that use these four limits therefore touch the
    // frame without covering it.
    const int left = 20, right = 180, top = 14, bottom = 104;
    // The columns and the beams.
    p.fillRect(QRect(left - 8, top - 8, 8, bottom - top + 16), Qt::black);
    p.fillRect(QRect(right, top - 8, 8, bottom - top + 16), Qt::black);
    p.fillRect(QRect(left, top - 8, right - left, 8), QColor(90, 90, 90));
    p.fillRect(QRect(left, bottom, right - left, 8), QColor(90, 90, 90));
    p.setPen(QPen(Qt::black, 1));
    switch (shape) {
    case 0: {
        p.fillRect(QRect(left, top, right - left, bottom - top), wall);
        const QRect open(70, 40, 50, 44);
        p.fillRect(open, Qt::white);
        p.drawRect(open);
        Dimension(p, QPointF(left, 120), QPointF(open.left(), 120), QStringLiteral("A"), QPointF(0, -7));
        // QRect::right() and bottom() give the last pixel inside, one less than the true edge,
        // hence the + 1 here and below. The opening starts at 70 and is 50 wide, so right() is 119
        // and the dimension must end at 120.
        Dimension(p, QPointF(open.left(), 30), QPointF(open.right() + 1, 30), QStringLiteral("B"),
                  QPointF(0, -7));
        Dimension(p, QPointF(140, open.bottom() + 1), QPointF(140, bottom), QStringLiteral("C"),
                  QPointF(9, 0));
        Dimension(p, QPointF(140, open.top()), QPointF(140, open.bottom() + 1), QStringLiteral("D"),
                  QPointF(9, 0));
        break;
    }
    case 1: {
        const QRect strip(80, top, 40, bottom - top);
        p.fillRect(strip, wall);
        // A one-pixel pen makes drawRect reach one pixel beyond the rectangle's width and height;
        // taking one off both keeps the outline on the filled strip.
        p.drawRect(strip.adjusted(0, 0, -1, -1));
        Dimension(p, QPointF(left, 120), QPointF(strip.left(), 120), QStringLiteral("A"), QPointF(0, -7));
        Dimension(p, QPointF(strip.left(), 60), QPointF(strip.right() + 1, 60), QStringLiteral("B"),
                  QPointF(0, -9));
        break;
    }
    default: {
        const QRect sill(left, 74, right - left, bottom - 74), hang(left, top, right - left, 22);
        p.fillRect(sill, wall);
        p.fillRect(hang, wall);
        p.drawLine(left, sill.top(), right, sill.top());
        p.drawLine(left, hang.bottom() + 1, right, hang.bottom() + 1);
        Dimension(p, QPointF(100, sill.top()), QPointF(100, bottom), QStringLiteral("A"), QPointF(9, 0));
        Dimension(p, QPointF(100, top), QPointF(100, hang.bottom() + 1), QStringLiteral("B"), QPointF(9, 0));
        break;
    }
    }
    return pm;
}

// The cantilever slab in plan: side 1 below an X beam (left of a Y beam),
// side 2 above it; 3 the set-backs A and B of the slab from the beam's ends.
QPixmap CantiPicture(int side) {
    // The set-back picture is wider and lower than the two side pictures. ShowWallShape shows it
    // beneath one of them, so the sizes need not match.
    QPixmap pm(side == 3 ? 200 : 140, side == 3 ? 90 : 100);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const QColor slab(210, 210, 210);
    p.setPen(QPen(Qt::black, 1));
    // The beam runs from 20 to 180 and the slab from 50 to 150, which leaves 30 pixels at each end
    // for A and B to be measured in.
    if (side == 3) {
        p.fillRect(QRect(50, 40, 100, 30), slab);
        p.drawRect(QRect(50, 40, 99, 29));
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(20, 40, 180, 40); // the beam
        p.setPen(QPen(Qt::black, 1));
        Dimension(p, QPointF(20, 25), QPointF(50, 25), QStringLiteral("A"), QPointF(0, -8));
        Dimension(p, QPointF(150, 25), QPointF(180, 25), QStringLiteral("B"), QPointF(0, -8));
        return pm;
    }
    const int beamY = 50;
    p.fillRect(side == 1 ? QRect(20, beamY, 100, 35) : QRect(20, beamY - 35, 100, 35), slab);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(10, beamY, 130, beamY);
    p.setPen(QPen(Qt::black, 1));
    // The caption goes to the side of the beam that has no slab: at the top for side 1, whose slab
    // hangs from 50 to 85, and at the bottom for side 2, whose slab spans 15 to 50.
    p.drawText(QRect(0, side == 1 ? 2 : 86, 140, 12), Qt::AlignCenter, QStringLiteral("X方向梁"));
    return pm;
}

// Only shows the message. It neither closes the form nor sets an error flag, so the caller has to
// return by itself afterwards.
bool Refuse(const char* message) {
    kv::ShowWarning(QString::fromUtf8(message));
    return false;
}

} // namespace

// The pages are built first because ChkSel, FGroup and the connections below need their controls
// to exist. The closing calls to EnableGroups and ShowWallShape bring the controls to a consistent
// state before any data has been set.
TInpBeamDlg::TInpBeamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpBeamDlg");
    setWindowTitle(QStringLiteral("大梁の入力"));

    auto* top = new QHBoxLayout;
    top->addWidget(Caption(this, "選択された部材数"));
    LabelNumMemb = Caption(this, "1", "LabelNumMemb");
    top->addWidget(LabelNumMemb);
    top->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setUsesScrollButtons(false);
    BuildWallPage();
    BuildLoadPage();
    BuildBasePage();

    // The order must be that of the kGrp constants: the position in this array is the group number
    // that the toggled handler passes to ChkSelClick, and so the bSel and FGroup item it switches.
    ChkSel = {ChkMark, ChkWall, ChkSup, ChkLoad, ChkWeight, ChkCanti, ChkBase};

    BtnOk = new QPushButton(QStringLiteral("完了"), this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("中止"), this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(PageControl1);
    all->addLayout(buttons);

    for (int g = 0; g < kBeamGroupCount; ++g)
        connect(ChkSel[g], &QCheckBox::toggled, this, [this, g](bool on) {
            if (!FFilling) ChkSelClick(g, on);
        });
    // The wall check box, the wall kind and the slab side share this handler because ShowWallShape
    // works out the whole display anew from the current controls, whichever of them changed.
    auto shape = [this] {
        if (!FFilling) ShowWallShape();
    };
    connect(ChkWallExist, &QCheckBox::toggled, this, shape);
    connect(CboWallInput, &QComboBox::currentIndexChanged, this, shape);
    connect(CboCantiInfo, &QComboBox::currentIndexChanged, this, shape);
    connect(CboLoadNum, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FFilling) CboLoadNumClick(i);
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(0); });

    // The thickness and finish weight start empty and then keep what was
    // shown last, also for a beam without a wall.
    Edit1->clear();
    Edit2->clear();
    PageControl1->setCurrentIndex(0);
    bSel.fill(true);
    EnableGroups();
    ShowWallShape();
}

// Tabs appear in the order of the calls, so the order of the Build methods in the constructor
// fixes the page order. The name is the visible tab title, given as UTF-8 text.
QWidget* TInpBeamDlg::NewPage(const char* name) {
    auto* w = new QWidget(PageControl1);
    PageControl1->addTab(w, QString::fromUtf8(name));
    return w;
}

// Page 1: mark, wall and supports.
void TInpBeamDlg::BuildWallPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    QWidget* w0 = NewPage("符号・壁・支持条件");
    auto* g0 = new QGridLayout(w0);
    ChkMark = NewCheck(w0, "ChkMark", "符号");
    CboBeamMark = NewCombo(w0, "CboBeamMark", {});
    CboBeamMark->setMinimumWidth(100);
    g0->addWidget(ChkMark, 0, 0);
    g0->addWidget(CboBeamMark, 0, 1);
    FGroup[kGrpMark] = {CboBeamMark};

    ChkWall = NewCheck(w0, "ChkWall", "壁");
    g0->addWidget(ChkWall, 1, 0);
    ChkWallExist = NewCheck(w0, "ChkWallExist", "梁の上に壁が存在する");
    g0->addWidget(ChkWallExist, 1, 1, 1, 3);
    QLabel* labelInput = Caption(w0, "壁の形状");
    // The entries must stay in the order of the kWall constants from 0 to 4: SetData uses Temp[0]
    // as the position here and BtnOkClick stores the position back as the wall kind.
    CboWallInput =
        NewCombo(w0, "CboWallInput",
                 {QStringLiteral("無開口壁"), QStringLiteral("1 開口壁"), QStringLiteral("2 開口壁"),
                  QStringLiteral("方立て壁"), QStringLiteral("腰壁・たれ壁")});
    g0->addWidget(labelInput, 2, 1);
    g0->addWidget(CboWallInput, 2, 2, 1, 2);
    QLabel* labelThick = Caption(w0, "壁厚");
    Edit1 = NewEdit(w0, "Edit1", 80);
    QLabel* unitThick = Caption(w0, "mm");
    g0->addWidget(labelThick, 3, 1);
    g0->addWidget(Edit1, 3, 2);
    g0->addWidget(unitThick, 3, 3);
    QLabel* labelFinish = Caption(w0, "仕上重量");
    Edit2 = NewEdit(w0, "Edit2", 80);
    QLabel* unitFinish = Caption(w0, "kN/m2");
    g0->addWidget(labelFinish, 4, 1);
    g0->addWidget(Edit2, 4, 2);
    g0->addWidget(unitFinish, 4, 3);
    QLabel* labelBar = Caption(w0, "壁配筋");
    CboWallBar = NewCombo(w0, "CboWallBar", {QStringLiteral("初期値")});
    g0->addWidget(labelBar, 5, 1);
    g0->addWidget(CboWallBar, 5, 2, 1, 2);
    QLabel* labelJudge = Caption(w0, "耐力壁の判定");
    CboWallJudge = NewCombo(
        w0, "CboWallJudge",
        {QStringLiteral("自動処理"), QStringLiteral("非耐力壁とする"), QStringLiteral("耐力壁とする")});
    g0->addWidget(labelJudge, 6, 1);
    g0->addWidget(CboWallJudge, 6, 2, 1, 2);

    // The shape's dimensions beside its picture.
    auto* dims = new QGridLayout;
    static const char* const kOpen1[4] = {"A1", "B1", "C1", "D1"};
    static const char* const kOpen2[4] = {"A2", "B2", "C2", "D2"};
    static const char* const kEdit1[4] = {"Edit3", "Edit4", "Edit5", "Edit6"};
    static const char* const kEdit2[4] = {"Edit16", "Edit17", "Edit18", "Edit19"};
    static const char* const kLabel1[4] = {"LabelA1", "LabelB1", "LabelC1", "LabelD1"};
    static const char* const kLabel2[4] = {"LabelA2", "LabelB2", "LabelC2", "LabelD2"};
    for (int i = 0; i < 4; ++i) {
        // Index i stands for the same dimension in both columns, and SetData and BtnOkClick rely
        // on it: opening 1 uses Temp[3 + i] and opening 2 uses Temp[16 + i]. B1, for example, is i
        // = 1 and so Temp[4], and D2 is i = 3 and so Temp[19].
        LabelOpen1[i] = Caption(w0, kOpen1[i], kLabel1[i]);
        EditOpen1[i] = NewEdit(w0, kEdit1[i], 70);
        LabelOpen2[i] = Caption(w0, kOpen2[i], kLabel2[i]);
        EditOpen2[i] = NewEdit(w0, kEdit2[i], 70);
        dims->addWidget(LabelOpen1[i], i, 0);
        dims->addWidget(EditOpen1[i], i, 1);
        dims->addWidget(LabelOpen2[i], i, 2);
        dims->addWidget(EditOpen2[i], i, 3);
    }
    LabelW9 = Caption(w0, "単位 mm", "LabelW9");
    dims->addWidget(LabelW9, 4, 0, 1, 4);
    LabelW30 = Caption(w0, "左側の軸芯から壁左端まで", "LabelW30");
    Edit30 = NewEdit(w0, "Edit30", 70);
    LabelW7 = Caption(w0, "mm", "LabelW7");
    LabelW31 = Caption(w0, "右側の軸芯から壁右端まで", "LabelW31");
    Edit31 = NewEdit(w0, "Edit31", 70);
    LabelW8 = Caption(w0, "mm", "LabelW8");
    dims->addWidget(LabelW30, 5, 0, 1, 2);
    dims->addWidget(Edit30, 5, 2);
    dims->addWidget(LabelW7, 5, 3);
    dims->addWidget(LabelW31, 6, 0, 1, 2);
    dims->addWidget(Edit31, 6, 2);
    dims->addWidget(LabelW8, 6, 3);
    g0->addLayout(dims, 7, 1, 1, 3);
    ImgWall0 = Picture(w0, "ImgWall0", WallPicture(0));
    ImgWall1 = Picture(w0, "ImgWall1", WallPicture(1));
    ImgWall2 = Picture(w0, "ImgWall2", WallPicture(2));
    // The three pictures share one place; only one shows at a time.
    auto* pictures = new QGridLayout;
    for (QLabel* img : {ImgWall0, ImgWall1, ImgWall2}) pictures->addWidget(img, 0, 0, Qt::AlignTop);
    pictures->setRowStretch(1, 1);
    g0->addLayout(pictures, 1, 4, 7, 1);
    g0->setColumnMinimumWidth(4, 200);

    // Every control that must go grey with the wall group belongs in this list. The pictures are
    // left out because they are hidden rather than disabled. A control missing here would keep its
    // enabled state when the group is switched off, and BtnOkClick decides by that state which
    // edits it reads.
    FGroup[kGrpWall] = {ChkWallExist, labelInput,  CboWallInput, labelThick, Edit1,
                        unitThick,    labelFinish, Edit2,        unitFinish, labelBar,
                        CboWallBar,   labelJudge,  CboWallJudge, LabelW9,    LabelW30,
                        Edit30,       LabelW7,     LabelW31,     Edit31,     LabelW8};
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : {static_cast<QWidget*>(LabelOpen1[i]), static_cast<QWidget*>(EditOpen1[i]),
                           static_cast<QWidget*>(LabelOpen2[i]), static_cast<QWidget*>(EditOpen2[i])})
            FGroup[kGrpWall].push_back(w);
    // A subset of the wall group, switched a second time by ChkWallExist. CboWallInput is not in
    // it, so the kind can still be chosen while the beam has no wall.
    FWallParts = {labelThick, Edit1,    unitThick,  labelFinish, Edit2,
                  unitFinish, labelBar, CboWallBar, labelJudge,  CboWallJudge};

    ChkSup = NewCheck(w0, "ChkSup", "支持条件");
    ChkSup1 = NewCheck(w0, "ChkSup1", "左端を支点にする");
    ChkSup2 = NewCheck(w0, "ChkSup2", "右端を支点にする");
    g0->addWidget(ChkSup, 8, 0);
    g0->addWidget(ChkSup1, 8, 1, 1, 2);
    g0->addWidget(ChkSup2, 9, 1, 1, 2);
    g0->setRowStretch(10, 1);
    FGroup[kGrpSup] = {ChkSup1, ChkSup2};
}

// Page 2: additional load, self-weight and cantilever slab.
void TInpBeamDlg::BuildLoadPage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    QWidget* w1 = NewPage("追加荷重・自重・片持ちスラブ");
    auto* g1 = new QGridLayout(w1);
    ChkLoad = NewCheck(w1, "ChkLoad", "追加荷重");
    // The entry for no load stays at position 0, which is why the loads of TempName are found one
    // position further down, in FillLoadCombo as well as in CboLoadNumClick.
    CboLoadNum = NewCombo(w1, "CboLoadNum", {QStringLiteral("なし")});
    CboLoadNum->setMinimumWidth(80);
    LabelEditLoad = dlg::NewLink(w1, "LabelEditLoad", "追加荷重の編集", [this] { LabelEditLoadClick(); });
    g1->addWidget(ChkLoad, 0, 0);
    g1->addWidget(CboLoadNum, 0, 1);
    g1->addWidget(LabelEditLoad, 0, 2, 1, 2);
    FGroup[kGrpLoad] = {CboLoadNum, LabelEditLoad};

    ChkWeight = NewCheck(w1, "ChkWeight", "自重の割増し");
    QLabel* labelRatio = Caption(w1, "割増し率");
    Edit23 = NewEdit(w1, "Edit23", 70);
    g1->addWidget(ChkWeight, 1, 0);
    g1->addWidget(labelRatio, 1, 1);
    g1->addWidget(Edit23, 1, 2);
    FGroup[kGrpWeight] = {labelRatio, Edit23};

    ChkCanti = NewCheck(w1, "ChkCanti", "片持ちスラブ");
    // Positions 0, 1 and 2 are the values of Temp[20]: no slab, side 1 and side 2, matching the
    // pictures ImgCanti1 and ImgCanti2.
    CboCantiInfo =
        NewCombo(w1, "CboCantiInfo",
                 {QStringLiteral("なし"), QStringLiteral("X方向梁の場合は下側、Y方向梁の場合は左側"),
                  QStringLiteral("X方向梁の場合は上側、Y方向梁の場合は右側")});
    g1->addWidget(ChkCanti, 2, 0);
    g1->addWidget(CboCantiInfo, 2, 1, 1, 4);
    QLabel* labelSlab = Caption(w1, "スラブ符号");
    CboCantiSlab = NewCombo(w1, "CboCantiSlab", {});
    CboCantiSlab->setMinimumWidth(80);
    QLabel* labelOut = Caption(w1, "出の長さ");
    Edit22 = NewEdit(w1, "Edit22", 70);
    QLabel* unitOut = Caption(w1, "mm");
    QLabel* labelTip = Caption(w1, "先端荷重");
    Edit28 = NewEdit(w1, "Edit28", 70);
    QLabel* unitTip = Caption(w1, "kN/m");
    QLabel* labelA = Caption(w1, "A");
    Edit39 = NewEdit(w1, "Edit39", 70);
    QLabel* unitA = Caption(w1, "mm");
    QLabel* labelB = Caption(w1, "B");
    Edit40 = NewEdit(w1, "Edit40", 70);
    QLabel* unitB = Caption(w1, "mm");
    // Each row is a label, an input and a unit; the null pointer marks the one row without a unit.
    // All that is placed also goes into FCantiParts, so a new row added here is greyed out with
    // the slab side without further code.
    const std::array<std::array<QWidget*, 3>, 5> rows{{{labelSlab, CboCantiSlab, nullptr},
                                                       {labelOut, Edit22, unitOut},
                                                       {labelTip, Edit28, unitTip},
                                                       {labelA, Edit39, unitA},
                                                       {labelB, Edit40, unitB}}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r][c]) {
                g1->addWidget(rows[r][c], 3 + r, 1 + c);
                FCantiParts.push_back(rows[r][c]);
            }
    ImgCanti1 = Picture(w1, "ImgCanti1", CantiPicture(1));
    ImgCanti2 = Picture(w1, "ImgCanti2", CantiPicture(2));
    ImgCanti3 = Picture(w1, "ImgCanti3", CantiPicture(3));
    LabelC7 = Caption(w1, "A または B を負の値にすると「出隅床」になります", "LabelC7");
    LabelC7->hide();
    auto* sides = new QGridLayout;
    // The two side pictures share one cell because at most one of them shows, while the set-back
    // picture has the cell below and shows with either.
    sides->addWidget(ImgCanti1, 0, 0, Qt::AlignTop);
    sides->addWidget(ImgCanti2, 0, 0, Qt::AlignTop);
    sides->addWidget(ImgCanti3, 1, 0, Qt::AlignTop);
    sides->setRowStretch(2, 1);
    g1->addLayout(sides, 3, 4, 5, 1);
    g1->setColumnMinimumWidth(4, 200);
    g1->addWidget(LabelC7, 8, 1, 1, 4);
    g1->setRowStretch(9, 1);
    FGroup[kGrpCanti] = {CboCantiInfo};
    for (QWidget* w : FCantiParts) FGroup[kGrpCanti].push_back(w);
}

// Page 3: continuous footing.
void TInpBeamDlg::BuildBasePage() {
    using dlg::NewCheck;
    using dlg::NewCombo;
    using dlg::NewEdit;
    QWidget* w2 = NewPage("連続基礎");
    auto* g2 = new QGridLayout(w2);
    ChkBase = NewCheck(w2, "ChkBase", "連続基礎");
    LabelBase = Caption(w2, "基礎の符号", "LabelBase");
    CboBase = NewCombo(w2, "CboBase", {QStringLiteral("なし")});
    CboBase->setMinimumWidth(100);
    g2->addWidget(ChkBase, 0, 0);
    g2->addWidget(LabelBase, 0, 1);
    g2->addWidget(CboBase, 0, 2);
    g2->setColumnStretch(3, 1);
    g2->setRowStretch(1, 1);
    FGroup[kGrpBase] = {CboBase, LabelBase};
}


// Esc and the window's close button reach QDialog through reject, so both leave with the same
// result 0 as the cancel button, and BtnOkClick's checks are not run.
void TInpBeamDlg::reject() {
    done(0);
}

// Writes bSel directly, since FFilling keeps the toggles from reaching ChkSelClick. The controls
// of the groups are not touched here; they follow when SetData calls EnableGroups, so this must
// run before it. A count of 0 is treated and shown as 1.
void TInpBeamDlg::SetMembers(int count) {
    const bool one = count < 2;
    LabelNumMemb->setText(QString::number(std::max(count, 1)));
    FFilling = true;
    for (int g = 0; g < kBeamGroupCount; ++g) {
        bSel[g] = one;
        ChkSel[g]->setChecked(one);
        ChkSel[g]->setEnabled(!one);
    }
    FFilling = false;
}

void TInpBeamDlg::FillLoadCombo() {
    // Without the flag, clearing the combo would signal position -1, CboLoadNumClick would set
    // Temp[9] to -1, and the loop below would have no row left to look for.
    FFilling = true;
    CboLoadNum->clear();
    CboLoadNum->addItem(QStringLiteral("なし"));
    int at = 0;
    for (int i = 0; i < TempName.size(); ++i) {
        CboLoadNum->addItem(kv::ListEntryName(TempName[i]));
        // The first entry whose row equals Temp[9] is selected. With Temp[9] = 7 and row 7 in the
        // second entry of TempName, i is 1 and the combo goes to position 2. A negative Temp[9],
        // or a row no longer listed, leaves position 0.
        if (at == 0 && Temp[9] >= 0 && kv::ListEntryRow(TempName[i]) == Temp[9]) at = i + 1;
    }
    CboLoadNum->setCurrentIndex(at);
    FFilling = false;
}

// Expects the combos, bSel and Temp to be filled already. The edits are cleared first because
// negative items write nothing below, and the values of the previous beam would otherwise remain.
void TInpBeamDlg::SetData() {
    FFilling = true;
    // 1.
    for (QLineEdit* e : EditOpen1) e->clear();
    for (QLineEdit* e : EditOpen2) e->clear();
    for (QLineEdit* e : {Edit22, Edit23, Edit28, Edit39, Edit40, Edit30, Edit31}) e->clear();
    // 2: the wall.
    if (Temp[0] < 0) {
        ChkWallExist->setChecked(false);
        CboWallInput->setCurrentIndex(0);
        CboWallBar->setCurrentIndex(0);
    } else {
        ChkWallExist->setChecked(true);
        dlg::SetIndex(CboWallInput, Temp[0]);
        dlg::SetIndex(CboWallBar, Temp[30]);
        Edit1->setText(QString::number(Temp[1]));
        // Temp[2] holds thousandths of the unit shown, so 1500 appears as 1.5; BtnOkClick
        // multiplies by 1000 to return to 1500.
        Edit2->setText(kv::FloatToStr(Temp[2] / 1000.0));
    }
    // 3: judgement, openings and end distances.
    dlg::SetIndex(CboWallJudge, Temp[32]);
    // A negative item means that no value is stored, so the edit stays empty instead of showing
    // the marker. Zero is a value and is shown.
    auto put = [](QLineEdit* e, int16_t v) {
        if (v >= 0) e->setText(QString::number(v));
    };
    for (int i = 0; i < 4; ++i) {
        put(EditOpen1[i], Temp[3 + i]);
        put(EditOpen2[i], Temp[16 + i]);
    }
    put(Edit30, Temp[24]);
    put(Edit31, Temp[25]);
    // 4: cantilever slab, self-weight and footing.
    dlg::SetIndex(CboCantiInfo, Temp[20]);
    // Temp[21] serves here as a combo position, while BtnOkClick stores a row of SlabName. The
    // round trip therefore relies on the combo listing the slabs in the order of SlabName with no
    // entry in front.
    dlg::SetIndex(CboCantiSlab, Temp[21]);
    Edit22->setText(QString::number(Temp[22]));
    Edit28->setText(kv::FloatToStr(Temp[28] / 100.0));
    // Both set-backs are written without the test for a negative value used above, because a
    // negative A or B is a valid input with its own meaning, as LabelC7 tells the user.
    Edit39->setText(QString::number(Temp[39]));
    Edit40->setText(QString::number(Temp[40]));
    Edit23->setText(kv::FloatToStr(Temp[23] / 100.0));
    dlg::SetIndex(CboBase, Temp[41]);
    FFilling = false;
    // The signals were suppressed during filling, so the display is brought up to date once here,
    // after all controls have their final values.
    EnableGroups();
    ShowWallShape();
}

// Turns on whole groups without regard to the wall or the slab side, so a caller has to follow it
// with ShowWallShape.
void TInpBeamDlg::EnableGroups() {
    for (int g = 0; g < kBeamGroupCount; ++g)
        for (QWidget* w : FGroup[g]) w->setEnabled(bSel[g]);
}

// Starts by hiding everything that depends on a choice and then shows only what the current choice
// needs, so nothing is left over from the previous kind. Groups that are off keep their dependent
// controls hidden. Hiding does not clear an edit: what was typed is there again when the kind is
// switched back.
void TInpBeamDlg::ShowWallShape() {
    // 1.
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : {static_cast<QWidget*>(LabelOpen1[i]), static_cast<QWidget*>(EditOpen1[i]),
                           static_cast<QWidget*>(LabelOpen2[i]), static_cast<QWidget*>(EditOpen2[i])})
            w->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(LabelW7), static_cast<QWidget*>(LabelW8), static_cast<QWidget*>(LabelW9),
          static_cast<QWidget*>(LabelW30), static_cast<QWidget*>(LabelW31), static_cast<QWidget*>(Edit30),
          static_cast<QWidget*>(Edit31), static_cast<QWidget*>(ImgWall0), static_cast<QWidget*>(ImgWall1),
          static_cast<QWidget*>(ImgWall2), static_cast<QWidget*>(ImgCanti1), static_cast<QWidget*>(ImgCanti2),
          static_cast<QWidget*>(ImgCanti3), static_cast<QWidget*>(LabelC7)})
        w->hide();
    // 2.
    if (bSel[kGrpWall]) {
        const bool exist = ChkWallExist->isChecked();
        // Runs only while the wall group is on; otherwise these controls would be enabled again
        // although EnableGroups had just disabled them.
        for (QWidget* w : FWallParts) w->setEnabled(exist);
        if (exist) {
            auto openings = [this](int first, int count) {
                for (int i = 0; i < count; ++i) {
                    (first == 1 ? LabelOpen1 : LabelOpen2)[i]->show();
                    (first == 1 ? EditOpen1 : EditOpen2)[i]->show();
                }
            };
            // A mullion wall is placed by its distance from the left axis alone, because its
            // length is entered as B1; the plain wall and the walls with openings need the
            // distance at both ends.
            auto ends = [this](bool right) {
                LabelW30->show();
                Edit30->show();
                LabelW7->show();
                if (!right) return;
                LabelW31->show();
                Edit31->show();
                LabelW8->show();
            };
            switch (CboWallInput->currentIndex()) {
            case kWallPlain:
                ends(true);
                break;
            case kWallOneOpening:
            case kWallTwoOpenings:
                ImgWall0->show();
                openings(1, 4);
                if (CboWallInput->currentIndex() == kWallTwoOpenings) openings(2, 4);
                LabelW9->show();
                ends(true);
                break;
            case kWallMullion:
                ImgWall1->show();
                // Only the first two fields are used by this kind and the next: A1 and B1, the
                // start and length of a mullion wall or the two heights of a spandrel and hanging
                // wall.
                openings(1, 2);
                LabelW9->show();
                ends(false);
                break;
            case kWallSpandrel:
                ImgWall2->show();
                openings(1, 2);
                LabelW9->show();
                break;
            default:
                break;
            }
        }
    }
    // 3.
    if (bSel[kGrpCanti]) {
        const int side = CboCantiInfo->currentIndex();
        // Position 0, or -1 when nothing is selected, counts as no slab and disables the details;
        // the side combo itself stays usable.
        for (QWidget* w : FCantiParts) w->setEnabled(side > 0);
        ImgCanti1->setVisible(side == 1);
        ImgCanti2->setVisible(side == 2);
        ImgCanti3->setVisible(side > 0);
        LabelC7->setVisible(side > 0);
    }
}

void TInpBeamDlg::ChkSelClick(int group, bool checked) {
    if (group < 0 || group >= kBeamGroupCount) return;
    bSel[group] = checked;
    EnableGroups();
    // The shape's controls follow every group: EnableGroups alone would
    // enable the wall's parts of a beam without a wall.
    ShowWallShape();
}

// Translates the combo position into a row: position 1 is TempName[0]. Position 0 and any position
// outside the list, including the -1 of an empty combo, store -1 for no load.
void TInpBeamDlg::CboLoadNumClick(int index) {
    Temp[9] = static_cast<int16_t>(
        index >= 1 && index <= TempName.size() ? kv::ListEntryRow(TempName[index - 1]) : -1);
}

void TInpBeamDlg::LabelEditLoadClick() {
    // 1.
    TDefBeamLoadDlg editor(this);
    // The editor works on its own copies of the list and the next free number; they are copied
    // back after it closes, whatever result it returns.
    TDefBeamLoadForm& f = editor.Form;
    f.CurKai = nCurKai;
    f.TempName = TempName;
    f.UserNum = LoadUserNum;
    f.Open();
    editor.SetData();
    if (ExecDialog)
        ExecDialog(editor);
    else
        editor.exec();
    // 2: a deletion takes the load off the beams that carried it, so it
    // makes the calculation stale as a change does.
    if (f.ModifiedFlag1 + f.ModifiedFlag2 + f.ModifiedFlag3 > 0) {
        ++nModify;
        ++nModGeom;
        // ModifiedFlag2 alone raises the first two counters but not this one; the other two flags
        // raise all three.
        if (f.ModifiedFlag1 + f.ModifiedFlag3 > 0) ++nModCalc;
    }
    // 3 and 4.
    TempName = f.TempName;
    LoadUserNum = f.UserNum;
    FillLoadCombo();
    // FillLoadCombo suppresses the signal, so the row is stored by hand. If the load chosen before
    // is gone from the list, the combo has fallen back to position 0 and Temp[9] becomes -1.
    CboLoadNumClick(CboLoadNum->currentIndex());
}

// Works in one pass over the groups that are on and returns at the first refusal, so Temp may then
// be only partly filled; it is complete only when the form closes with 1. Mark and supports are
// not stored here, as their values stay in CboBeamMark, ChkSup1 and ChkSup2.
void TInpBeamDlg::BtnOkClick() {
    // 1.
    Temp.fill(kTempUnchanged);
    // Negative set-backs are allowed, so the marker -2 could be taken for a real distance of -2
    // mm; these two items start at 0 instead.
    Temp[39] = Temp[40] = 0;
    bool error = false;
    // Reads an edit into a SmallInt item scaled by factor and rounded (halves
    // to even); a disabled edit is not read.  False after the first error,
    // whose message has been shown.
    auto read = [&](QLineEdit* edit, double factor, int16_t& item, bool nonNegative) {
        if (error) return false;
        // The item keeps its starting value in this case. The test is for enabled, not visible, so
        // edits hidden by ShowWallShape are still read while their group is on.
        if (!edit->isEnabled()) return true;
        float v = 0;
        if (!kv::CheckRealValue(edit->text(), v, error, nonNegative)) return false;
        // Rounding is needed because v is a float: 0.29 is held as slightly less, times 100 gives
        // 28.999999, and cutting off the decimals would store 28 instead of 29. A result that
        // FitShort does not accept stops the reading.
        if (!dlg::FitShort(std::nearbyint(static_cast<double>(v) * factor), item)) {
            error = true;
            return false;
        }
        return true;
    };

    // 2 and 3: the wall.
    if (bSel[kGrpWall]) {
        if (ChkWallExist->isChecked()) {
            // Negative input is let through here so that the test below can answer it with the
            // message about the thickness; -50 is read and then refused as not above 0.
            if (!read(Edit1, 1, Temp[1], false)) return;
            if (Temp[1] <= 0) {
                Refuse("壁厚の値に誤りがあります");
                return;
            }
            Temp[32] = static_cast<int16_t>(std::max(CboWallJudge->currentIndex(), 0));
            if (!read(Edit2, 1000, Temp[2], true)) return;
            // All eight fields are stored whatever the kind, so the checks below can rely on the
            // items but must test the kind before they judge them.
            for (int i = 0; i < 4; ++i)
                if (!read(EditOpen1[i], 1, Temp[3 + i], true) || !read(EditOpen2[i], 1, Temp[16 + i], true))
                    return;
            if (!read(Edit30, 1, Temp[24], true) || !read(Edit31, 1, Temp[25], true)) return;
            const int kind = std::clamp(CboWallInput->currentIndex(), 0, kWallSpandrel);
            Temp[0] = static_cast<int16_t>(kind);
            if (Temp[1] + Temp[2] == 0) {
                Refuse("壁厚または仕上重量のいずれかを入力してください");
                return;
            }
            // Width B1 and height D1 must not be 0. A1 and C1 may be, which allows an opening at
            // the wall's start or one standing directly on the beam.
            if ((kind == kWallOneOpening || kind == kWallTwoOpenings) && (Temp[4] == 0 || Temp[6] == 0)) {
                Refuse("開口寸法を入力してください");
                return;
            }
            if (kind == kWallTwoOpenings) {
                if (Temp[17] == 0 || Temp[19] == 0) {
                    Refuse("開口寸法を入力してください");
                    return;
                }
                // The first opening is the left one.
                if (Temp[3] >= Temp[16])
                    for (int i = 0; i < 4; ++i) std::swap(Temp[3 + i], Temp[16 + i]);
                // After the swap the first opening starts no later than the second. Entered as A1
                // 3000, B1 800 and A2 1000, B2 900, they change places, and 1000 + 900 = 1900 does
                // not pass 3000. Openings that just touch are accepted, since only a sum greater
                // than the second start is refused.
                if (Temp[3] + Temp[4] > Temp[16]) {
                    Refuse("2つの開口が重なっています");
                    return;
                }
            } else if (kind == kWallMullion && Temp[4] == 0) {
                Refuse("壁の長さを入力してください");
                return;
            }
            // An opening may not reach above its storey: it would cut the
            // beam over it, and the calculation would take the walls beside
            // it for no walls.
            if (kind == kWallOneOpening || kind == kWallTwoOpenings) {
                // The height of the current floor; a value of 0 or less switches the check off,
                // because there is nothing to compare with.
                const int storey = kv::Round(SpanLen[static_cast<std::size_t>(kStoreyHeightBase + nCurKai)]);
                for (int first : {3, 16}) {
                    if (first == 16 && kind != kWallTwoOpenings) continue;
                    // The top edge is C plus D of the opening that begins at item first. With C
                    // 900 and D 2100 it is 3000, which a storey of 3000 still accepts and one of
                    // 2900 refuses. The sum is an int, so two large items cannot overflow.
                    const int top = Temp[first + 2] + Temp[first + 3];
                    if (storey > 0 && top > storey) {
                        kv::ShowWarning(QStringLiteral("開口の上端（腰高 + 開口高さ = %1 mm）が階高 %2 mm を超えています。\n"
                                                       "開口の高さを階高以下にして下さい。")
                                            .arg(top)
                                            .arg(storey));
                        return;
                    }
                }
            }
            Temp[30] = static_cast<int16_t>(std::max(CboWallBar->currentIndex(), 0));
        } else {
            // Only the kind is set for a beam without a wall; the other wall items keep the marker
            // for unchanged.
            Temp[0] = -1;
        }
    }

    // 4: the other groups.
    if (bSel[kGrpLoad]) CboLoadNumClick(CboLoadNum->currentIndex());
    // With no side chosen only Temp[20] is written as 0, and the slab, length and tip load stay
    // marked as unchanged.
    if (bSel[kGrpCanti]) {
        const int side = std::max(CboCantiInfo->currentIndex(), 0);
        Temp[20] = static_cast<int16_t>(side);
        if (side > 0) {
            const QString mark = CboCantiSlab->currentText();
            // The slab is looked up by the text in the combo, and the first equal name wins. When
            // no name matches, Temp[21] keeps the marker for unchanged.
            for (int i = 0; i < SlabName.size(); ++i)
                if (kv::ListEntryName(SlabName[i]) == mark) {
                    Temp[21] = static_cast<int16_t>(i);
                    break;
                }
            if (!read(Edit22, 1, Temp[22], true)) return;
            if (Temp[22] == 0) {
                Refuse("片持スラブの出の長さを入力してください");
                return;
            }
            // The tip load is stored in hundredths, so 1.5 becomes 150, and like the two set-backs
            // it may be negative. The length above may not, and 0 is refused there as well.
            if (!read(Edit28, 100, Temp[28], false) || !read(Edit39, 1, Temp[39], false) ||
                !read(Edit40, 1, Temp[40], false))
                return;
        }
    }
    if (bSel[kGrpWeight]) {
        if (!read(Edit23, 100, Temp[23], false)) return;
        // The ratio is compared after scaling and rounding: 1.2 is stored as 120, and 100 is the
        // lowest value that passes.
        if (Temp[23] < 100) {
            Refuse("自重の割増し率を 1.0 以下にはできません");
            return;
        }
    }
    // The combo position is the stored value, with 0 for no footing; std::max turns the -1 of an
    // empty selection into that 0.
    if (bSel[kGrpBase]) Temp[41] = static_cast<int16_t>(std::max(CboBase->currentIndex(), 0));
    if (!error) done(1);
}

} // namespace kvw2
