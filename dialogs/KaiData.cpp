/*
 * Turns the stored settings of one floor into texts, reads them back, and changes the model only
 * after the checks have passed. The state struct holds no widgets and does the converting,
 * checking and storing; the dialog copies between it and the boxes. The caller sets CurKai and
 * Temp in the dialog, then calls SetData. The OK button copies the boxes into the struct and runs
 * Ok, which works on a local copy, so a refused value leaves both Temp and the model as they were.
 * MatOpt[kMatZWallDirect] decides whether items 20 and 21 are factors or direct stiffnesses.
 */
#include "dialogs/KaiData.h"

#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {
constexpr int kItemCount = 35;
// Items 5, 11, 18, 19 and 29 are set by other controls and item 34 has none here. Their Edit
// pointers stay null, so loops over the edits must use this list.
const int kEditItems[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16,
                          17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33};
} // namespace

bool KaiItemHasEdit(int item) {
    for (int i : kEditItems)
        if (i == item) return true;
    return false;
}

// Turns a shown value into the stored int16_t: 24.5 with factor 100 is kept as 2450. Ok repeats
// these factors in its read calls, so both places must change together, or an untouched value
// would come back different.
double KaiItemFactor(int item) {
    switch (item) {
    case 2:
    case 3:
    case 6:
    case 7:
    case 33:
        return 1000;
    case 0:
    case 1:
    case 8:
    case 10:
    case 12:
    case 14:
    case 15:
    case 16:
    case 17:
    case 20:
    case 21:
    case 22:
    case 23:
    case 26:
    case 27:
    case 30:
    case 31:
        return 100;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TKaiDataForm::SetData() {
    Name = JikuKaiName[kFloorNameBase + CurKai];
    // The height of floor CurKai is kept in slot CurKai + 1; the last possible floor has no such
    // slot and gets an empty text.
    Height = CurKai + 1 < kMaxFloor ? kv::FloatToStr(SpanLen[2][CurKai + 1]) : QString();
    Kai1 = KaiKind[CurKai][kKaiKindFloor];
    Kai2 = KaiKind[CurKai][kKaiKindFraming];
    // Values outside 0 to 2 go to the nearest of the three types: 7 gives 2, -1 gives 0.
    Hifuku = Temp[5] > 1 ? 2 : (Temp[5] < 0 ? 0 : Temp[5]);
    ConLc = Temp[29] == 1;
    SRC = GlobalOpt[kOptSRCWeight] == 1;
    StdSlabItems = {QStringLiteral("設定なし")};
    SlabListIndex = {255};
    for (int i = 0; i <= nSlabList && i < kListCount; ++i)
        if (SlabList[i].Mark[0] != -1) {
            StdSlabItems << SlabList[i].Room;
            SlabListIndex.push_back(static_cast<uint8_t>(i));
        }
    StdSlab = -1;
    // Compared as bytes, a stored -1 equals 255 and selects the first row. An index that is not
    // listed leaves StdSlab at -1, and Ok then keeps the stored value.
    for (std::size_t k = 0; k < SlabListIndex.size(); ++k)
        if (SlabListIndex[k] == static_cast<uint8_t>(Temp[11])) StdSlab = static_cast<int>(k);
    const bool direct = MatOpt[kMatZWallDirect] == 1;
    // The sign tells the mode: a direct stiffness is zero or negative, a factor at least 1, which
    // is 0.01. A value from the other mode is replaced in Temp only, so it reaches the model
    // through Ok, where it counts as a change even if nothing was typed.
    for (int item : {20, 21}) {
        if (direct && Temp[item] > 0) Temp[item] = 0;
        if (!direct && Temp[item] < 1) Temp[item] = 1;
    }
    for (int item = 0; item < kItemCount; ++item) {
        if (!KaiItemHasEdit(item)) continue;
        const double f = KaiItemFactor(item);
        Item[item] = f == 1 ? QString::number(Temp[item]) : kv::FloatToStr(Temp[item] / f);
    }
    if (direct) {
        Direct20 = kv::FloatToStr(std::abs(Temp[20]) / 100.0);
        Direct21 = kv::FloatToStr(std::abs(Temp[21]) / 100.0);
        ColX = ColY = -1;
        Item[20].clear();
        Item[21].clear();
    } else {
        ColX = Temp[18];
        ColY = Temp[19];
        Direct20.clear();
        Direct21.clear();
    }
}

// The first refused value ends the method with Stay before anything is stored. Ok means that at
// least one change was stored, Cancel that all was valid but equal to the model.
TOkResult TKaiDataForm::Ok() {
    // 1. The name.
    const QString name = Name.trimmed();
    if (name.isEmpty()) {
        kv::ShowWarning(QStringLiteral("階名称は省略出来ません"));
        return TOkResult::Stay;
    }
    // The floor's own entry is skipped so that an unchanged name passes.
    for (int k = 0; k <= JikuKaiNum[2]; ++k)
        if (k != CurKai && JikuKaiName[kFloorNameBase + k] == name) {
            kv::ShowWarning(QStringLiteral("この階名称は使われています"));
            return TOkResult::Stay;
        }
    std::array<int16_t, 35> t = Temp;
    // Reads item's edit into t[item] as Trunc(v x factor + add) or rounded.
    enum TRule { kTrunc, kRound, kFinish };
    // A false from ReadReal or FitShort makes the caller return Stay. The small add makes up for
    // values a float holds slightly too low: 0.29 times 100 is 28.9999992, which would be cut to
    // 28, but 0.01 more gives 29.
    auto read = [&](int item, TRule rule, bool signedValue = false, double factor = 1, double add = 0) {
        float v = 0;
        if (!dlg::ReadReal(Item[item], !signedValue, v)) return false;
        double x = 0;
        // A kFinish value above 30 becomes 0 without a message; 30 itself gives 30000, which still
        // fits int16_t. Signed coordinates use kRound, because cutting with a positive add would
        // turn -0.29 into -28 instead of -29.
        if (rule == kFinish)
            x = v > 30.0f ? 0 : dlg::Truncated(v, 1000, 0.1);
        else if (rule == kRound)
            x = dlg::Rounded(v, factor);
        else
            x = dlg::Truncated(v, factor, add);
        return dlg::FitShort(x, t[item]);
    };
    // 2., 3. Fire protection, unit and finishing weights, slab thickness.
    t[5] = static_cast<int16_t>(Hifuku);
    // Both weights are cleared here because their edits are disabled and not read for type 0; text
    // left in them cannot block OK.
    if (Hifuku == 0) t[6] = t[7] = 0;
    if (!read(0, kTrunc, false, 100, 0.01) || !read(1, kTrunc, false, 100, 0.01) || !read(2, kFinish) ||
        !read(3, kFinish) || !read(33, kFinish) || !read(4, kRound))
        return TOkResult::Stay;
    if (Hifuku != 0 && (!read(6, kFinish) || !read(7, kFinish))) return TOkResult::Stay;
    // 4. Weight factor of steel girders.
    if (!read(8, kTrunc, false, 100, 0.01)) return TOkResult::Stay;
    if (t[8] < 100) {
        kv::ShowWarning(QStringLiteral("鉄骨の重量割増し率は1.0以上にして下さい"));
        return TOkResult::Stay;
    }
    // 5. Girder depth, unit weights, standard room, Fc, wall stiffness factors.
    if (!read(9, kRound) || !read(10, kTrunc, false, 100, 0.01)) return TOkResult::Stay;
    // Without a selected row t[11] keeps its value. Writing 255 over an old -1 would count as a
    // change although the user chose nothing new.
    if (StdSlab >= 0 && StdSlab < static_cast<int>(SlabListIndex.size())) {
        const uint8_t map = SlabListIndex[static_cast<std::size_t>(StdSlab)];
        // "None" keeps an old none (-1 or 255) as it was.
        if (!(map == 255 && static_cast<uint8_t>(t[11]) == 255)) t[11] = map;
    }
    if (!read(12, kTrunc, false, 100, 0.01) || !read(13, kTrunc, false, 1, 0.1)) return TOkResult::Stay;
    for (int item = 14; item <= 17; ++item)
        if (!read(item, kTrunc, false, 100, 0.01)) return TOkResult::Stay;
    for (int item = 14; item <= 17; ++item)
        if (t[item] > 100) {
            kv::ShowWarning(QStringLiteral("剛性低下率は1.0以下にして下さい"));
            return TOkResult::Stay;
        }
    // 6. Storey height (stored after every check).
    float height = 0;
    if (!dlg::ReadReal(Height, true, height)) return TOkResult::Stay;
    // A height no building has is refused here: the document would keep it
    // and be refused as damaged when opened again.  The little below zero
    // that the check above lets pass is none.
    if (height > kMaxBuildingLength) {
        kv::ShowWarning(dlg::RangeMessage());
        return TOkResult::Stay;
    }
    height = std::max(height, 0.0f);
    // 7. Wall stiffness: a value above 100 is reported and the item kept.
    if (MatOpt[kMatZWallDirect] == 1) {
        // The column boxes have no selection in this mode, so the stored columns are taken and
        // cannot count as changed.
        t[kFloorRefColumnX] = KaiBasic[kFloorRefColumnX];
        t[kFloorRefColumnY] = KaiBasic[kFloorRefColumnY];
        const QString* texts[2] = {&Direct20, &Direct21};
        for (int i = 0; i < 2; ++i) {
            float v = 0;
            if (!dlg::ReadReal(*texts[i], true, v)) return TOkResult::Stay;
            // There is no return here: the remaining checks go on and the other items can still be
            // stored. An accepted 2.5 becomes -250, which SetData shows as 2.5 again.
            if (v > 100.0f)
                kv::ShowWarning(QStringLiteral("雑壁の剛性の最大値は100です"));
            else
                t[20 + i] = static_cast<int16_t>(-dlg::Truncated(v, 100, 0.01));
        }
    } else {
        t[18] = static_cast<int16_t>(ColX < 0 ? 0 : ColX);
        t[19] = static_cast<int16_t>(ColY < 0 ? 0 : ColY);
        if (!read(20, kTrunc, false, 100, 0.01) || !read(21, kTrunc, false, 100, 0.01))
            return TOkResult::Stay;
    }
    // 8. Seismic force factors.
    if (!read(22, kTrunc, false, 100, 0.01) || !read(23, kTrunc, false, 100, 0.01)) return TOkResult::Stay;
    if (t[22] < 100 || t[23] < 100) {
        kv::ShowWarning(QStringLiteral("地震力の割増率は 1.0 以上にして下さい"));
        return TOkResult::Stay;
    }
    // 9. Additional seismic forces and weights.
    if (!read(24, kRound, true) || !read(25, kRound, true) || !read(26, kRound, true, 100) ||
        !read(27, kRound, true, 100) || !read(28, kTrunc, false, 1, 0.01) || !read(30, kRound, true, 100) ||
        !read(31, kRound, true, 100) || !read(32, kTrunc, false, 1, 0.01))
        return TOkResult::Stay;
    t[29] = ConLc ? 1 : 0;
    // 11. Concrete strength.
    if (t[13] < 18 || t[13] > (ConLc ? 36 : 60)) {
        kv::ShowWarning(QStringLiteral("コンクリート強度が適用範囲外です"));
        return TOkResult::Stay;
    }
    // Everything passed: store.
    ModifiedFlag1 = ModifiedFlag2 = ModifiedFlag3 = 0;
    // Must run before the loop below overwrites KaiBasic, since no difference would be left
    // afterwards.
    for (int item = 26; item <= 32; ++item)
        if (t[item] != KaiBasic[item]) ++ModifiedFlag3;
    // A difference of up to 0.01 is no change, because the way through text and float can shift
    // the height a little. For the last possible floor the height is not stored.
    if (CurKai + 1 < kMaxFloor && std::fabs(static_cast<double>(height) - SpanLen[2][CurKai + 1]) > 0.01) {
        SpanLen[2][CurKai + 1] = height;
        ++ModifiedFlag1;
    }
    if (JikuKaiName[kFloorNameBase + CurKai] != name) {
        JikuKaiName[kFloorNameBase + CurKai] = name;
        ++ModifiedFlag1;
    }
    // A box showing no choice (a stored kind it has no row for) keeps the
    // stored byte.
    const int kinds[2] = {Kai1, Kai2};
    for (int i = 0; i < 2; ++i)
        if (kinds[i] >= 0 && KaiKind[CurKai][i] != kinds[i]) {
            KaiKind[CurKai][i] = static_cast<uint8_t>(kinds[i]);
            ++ModifiedFlag1;
        }
    for (int item = 0; item < kItemCount; ++item) {
        // Each item goes to one of two counters. A changed item 26 thus shows in ModifiedFlag2 and
        // ModifiedFlag3, a changed item 28 in ModifiedFlag1 and ModifiedFlag3.
        const bool stress = item == 14 || item == 15 || (item >= 18 && item <= 27) || item == 29;
        kv::SetShort(stress ? ModifiedFlag2 : ModifiedFlag1, KaiBasic[item], t[item]);
    }
    Temp = t;
    kv::SetShort(ModifiedFlag1, GlobalOpt[kOptSRCWeight], static_cast<int16_t>(SRC ? 1 : 0));
    // ModifiedFlag3 need not be added, since its items have already raised one of these two.
    return ModifiedFlag1 + ModifiedFlag2 >= 1 ? TOkResult::Ok : TOkResult::Cancel;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TKaiDataDlg::TKaiDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("KaiDataDlg");
    setWindowTitle(QStringLiteral("この階の情報"));
    auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(90);
        return e;
    };
    auto combo = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        return c;
    };
    EditName = edit(QStringLiteral("EditName"));
    EditHeight = edit(QStringLiteral("EditHeight"));
    for (int item : kEditItems) Edit[item] = edit(QStringLiteral("Edit%1").arg(item));
    Edit200 = edit(QStringLiteral("Edit200"));
    Edit210 = edit(QStringLiteral("Edit210"));
    // The row numbers are the stored kinds and go straight into KaiKind, so the order of the
    // entries must stay.
    CboKai1 =
        combo("CboKai1", {QStringLiteral("地下階"), QStringLiteral("一般階"), QStringLiteral("塔屋階")});
    CboKai2 = combo("CboKai2", {QStringLiteral("S 造"), QStringLiteral("RC 造"), QStringLiteral("SRC 造")});
    CboStdSlab = combo("CboStdSlab", {});
    // Both column boxes start empty and this class adds no rows to them. They need their rows
    // before SetData: ToForm selects nothing for a row that does not exist, and Ok then stores 0
    // in factor mode.
    CboColX = combo("CboColX", {});
    CboColY = combo("CboColY", {});
    RadHifuku0 = new QRadioButton(QStringLiteral("なし"), this);
    RadHifuku0->setObjectName("RadHifuku0");
    RadHifuku1 = new QRadioButton(QStringLiteral("被覆 1"), this);
    RadHifuku1->setObjectName("RadHifuku1");
    RadHifuku2 = new QRadioButton(QStringLiteral("被覆 2"), this);
    RadHifuku2->setObjectName("RadHifuku2");
    ChkConLc = new QCheckBox(QStringLiteral("軽量コンクリート"), this);
    ChkConLc->setObjectName("ChkConLc");
    ChkSRC = new QCheckBox(QStringLiteral("SRC 造の柱・大梁の場合は上の値に 1.0 を加算する"), this);
    ChkSRC->setObjectName("ChkSRC");

    PageControl1 = new QStackedWidget(this);
    auto page = [this](const char* name) {
        auto* w = new QWidget(PageControl1);
        // The object name is the key of the page: TreeView1Click compares it with the text of the
        // tree entry, so the two must match exactly.
        w->setObjectName(QString::fromUtf8(name));
        PageControl1->addWidget(w);
        auto* f = new QFormLayout(w);
        return f;
    };
    auto row = [this](QFormLayout* f, const char* text, QWidget* w) {
        f->addRow(new QLabel(QString::fromUtf8(text), this), w);
    };
    QFormLayout* p0 = page("基本情報");
    row(p0, "階名称", EditName);
    row(p0, "階高 mm", EditHeight);
    row(p0, "階の種別", CboKai1);
    row(p0, "構造種別", CboKai2);
    row(p0, "標準梁せい mm", Edit[9]);
    row(p0, "標準スラブ厚 mm", Edit[4]);
    row(p0, "標準床の室名", CboStdSlab);
    p0->addRow(new QLabel(QStringLiteral("これらの情報は「各階の情報」で一括入力することもできます"), this));
    QFormLayout* p1 = page("RC / SRC 部材");
    row(p1, "単位重量 柱 kN/m3", Edit[0]);
    row(p1, "単位重量 壁 kN/m3", Edit[10]);
    row(p1, "単位重量 大梁 kN/m3", Edit[1]);
    row(p1, "単位重量 小梁 kN/m3", Edit[12]);
    p1->addRow(ChkSRC);
    row(p1, "仕上げ重量 柱 kN/m2", Edit[2]);
    row(p1, "仕上げ重量 梁 kN/m2", Edit[3]);
    row(p1, "仕上げ重量 雑壁 (両面) kN/m2", Edit[33]);
    QFormLayout* p2 = page("純鉄骨部材");
    p2->addRow(RadHifuku0);
    p2->addRow(RadHifuku1);
    p2->addRow(RadHifuku2);
    row(p2, "耐火被覆重量 柱 kN/m2", Edit[6]);
    row(p2, "耐火被覆重量 梁 kN/m2", Edit[7]);
    row(p2, "鉄骨大梁の重量割増率", Edit[8]);
    QFormLayout* p3 = page("コンクリート強度");
    row(p3, "梁のコンクリート強度 Fc N/mm2", Edit[13]);
    p3->addRow(ChkConLc);
    QFormLayout* p4 = page("壁の剛性");
    row(p4, "耐震壁の剛性低下率 X", Edit[14]);
    row(p4, "耐震壁の剛性低下率 Y", Edit[15]);
    row(p4, "コシ・タレ・ソデ壁の剛性低下率 X", Edit[16]);
    row(p4, "コシ・タレ・ソデ壁の剛性低下率 Y", Edit[17]);
    row(p4, "雑壁の基準柱 X", CboColX);
    row(p4, "雑壁の剛性倍率 X", Edit[20]);
    row(p4, "雑壁の基準柱 Y", CboColY);
    row(p4, "雑壁の剛性倍率 Y", Edit[21]);
    row(p4, "雑壁の剛性 X x100 kN/mm/mm2", Edit200);
    row(p4, "雑壁の剛性 Y x100 kN/mm/mm2", Edit210);
    p4->addRow(new QLabel(QStringLiteral("この階が「最下階」の場合、指定は無効です"), this));
    QFormLayout* p5 = page("地震荷重の修正");
    row(p5, "地震力の割増率 X", Edit[22]);
    row(p5, "地震力の割増率 Y", Edit[23]);
    row(p5, "追加地震力 X kN", Edit[24]);
    row(p5, "追加地震力 Y kN", Edit[25]);
    row(p5, "追加重量 1 kN", Edit[28]);
    row(p5, "追加重量 1 の X 座標 m", Edit[26]);
    row(p5, "追加重量 1 の Y 座標 m", Edit[27]);
    row(p5, "追加重量 2 kN", Edit[32]);
    row(p5, "追加重量 2 の X 座標 m", Edit[30]);
    row(p5, "追加重量 2 の Y 座標 m", Edit[31]);
    p5->addRow(new QLabel(QStringLiteral("「最上階の床」の場合は無効"), this));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMaximumWidth(170);
    auto node = [](QTreeWidgetItem* parent, const char* text) {
        auto* n = new QTreeWidgetItem(parent, QStringList{QString::fromUtf8(text)});
        return n;
    };
    auto* first = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("基本情報")});
    // A heading without a page of that name; choosing it leaves the current page in view.
    auto* weights = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("部材の重量")});
    node(weights, "RC / SRC 部材");
    node(weights, "純鉄骨部材");
    new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("コンクリート強度")});
    new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("壁の剛性")});
    new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("地震荷重の修正")});
    TreeView1->expandAll();
    TreeView1->setCurrentItem(first);
    PageControl1->setCurrentIndex(0);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    dlg::LayoutTreePages(this, TreeView1, PageControl1, ok, cancel);
    resize(560, 420);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Click(); });
    // The clicked signal does not come from setChecked, so ToForm has to call UpdateHifuku itself.
    for (QRadioButton* r : {RadHifuku0, RadHifuku1, RadHifuku2})
        connect(r, &QRadioButton::clicked, this, [this] { UpdateHifuku(); });
    connect(ok, &QPushButton::clicked, this, &TKaiDataDlg::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TKaiDataDlg::TreeView1Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->objectName() == item->text(0)) PageControl1->setCurrentIndex(i);
}

void TKaiDataDlg::UpdateHifuku() {
    const bool on = !RadHifuku0->isChecked();
    Edit[6]->setEnabled(on);
    Edit[7]->setEnabled(on);
}

// Enables either the factor and column controls or the two direct edits, never both. The texts are
// left alone; they come from SetData.
void TKaiDataDlg::FormActivate() {
    const bool direct = MatOpt[kMatZWallDirect] == 1;
    for (QWidget* w : {static_cast<QWidget*>(CboColX), static_cast<QWidget*>(CboColY),
                       static_cast<QWidget*>(Edit[20]), static_cast<QWidget*>(Edit[21])})
        w->setEnabled(!direct);
    Edit200->setEnabled(direct);
    Edit210->setEnabled(direct);
}

void TKaiDataDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

// CurKai and Temp must be set first. Temp is copied back because the form may correct items 20 and
// 21, and FromForm hands the dialog's Temp to the form again at OK.
void TKaiDataDlg::SetData() {
    Form.CurKai = CurKai;
    Form.Temp = Temp;
    Form.SetData();
    Temp = Form.Temp;
    SlabListIndex = Form.SlabListIndex;
    ToForm();
    FormActivate();
}

void TKaiDataDlg::ToForm() {
    EditName->setText(Form.Name);
    EditHeight->setText(Form.Height);
    for (int item : kEditItems) Edit[item]->setText(Form.Item[item]);
    Edit200->setText(Form.Direct20);
    Edit210->setText(Form.Direct21);
    // For a stored kind above 2 Qt shows no selection, and currentIndex gives -1, which Ok takes
    // as a sign to keep the byte.
    CboKai1->setCurrentIndex(Form.Kai1);
    CboKai2->setCurrentIndex(Form.Kai2);
    CboStdSlab->clear();
    CboStdSlab->addItems(Form.StdSlabItems);
    CboStdSlab->setCurrentIndex(Form.StdSlab);
    CboColX->setCurrentIndex(Form.ColX < CboColX->count() ? Form.ColX : -1);
    CboColY->setCurrentIndex(Form.ColY < CboColY->count() ? Form.ColY : -1);
    (Form.Hifuku == 0 ? RadHifuku0 : (Form.Hifuku == 1 ? RadHifuku1 : RadHifuku2))->setChecked(true);
    ChkConLc->setChecked(Form.ConLc);
    ChkSRC->setChecked(Form.SRC);
    UpdateHifuku();
}

// SlabListIndex is not copied: the form still holds the list made together with the rows of
// CboStdSlab, and StdSlab is a position in it.
void TKaiDataDlg::FromForm() {
    Form.CurKai = CurKai;
    Form.Temp = Temp;
    Form.Name = EditName->text();
    Form.Height = EditHeight->text();
    for (int item : kEditItems) Form.Item[item] = Edit[item]->text();
    Form.Direct20 = Edit200->text();
    Form.Direct21 = Edit210->text();
    Form.Kai1 = CboKai1->currentIndex();
    Form.Kai2 = CboKai2->currentIndex();
    Form.StdSlab = CboStdSlab->currentIndex();
    Form.ColX = CboColX->currentIndex();
    Form.ColY = CboColY->currentIndex();
    Form.Hifuku = RadHifuku1->isChecked() ? 1 : (RadHifuku2->isChecked() ? 2 : 0);
    Form.ConLc = ChkConLc->isChecked();
    Form.SRC = ChkSRC->isChecked();
}

void TKaiDataDlg::BtnOkClick() {
    FromForm();
    const TOkResult r = Form.Ok();
    // After Stay these are still the values from before the call, since Ok resets them only once
    // all checks have passed.
    ModifiedFlag1 = Form.ModifiedFlag1;
    ModifiedFlag2 = Form.ModifiedFlag2;
    ModifiedFlag3 = Form.ModifiedFlag3;
    if (r == TOkResult::Stay) return;
    Temp = Form.Temp;
    // Without a change OK closes the dialog as rejected, just like the cancel button.
    if (r == TOkResult::Ok)
        done(QDialog::Accepted);
    else
        reject();
}

} // namespace kv6
