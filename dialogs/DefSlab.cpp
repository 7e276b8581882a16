#include "dialogs/DefSlab.h"

#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "dialogs/DlgNumbers.h"
#include "dialogs/InpLL.h"
#include "dialogs/InpWindLoad.h"
#include "dialogs/LoadName.h"
#include "dialogs/SortKai.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/SubGrid.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kv6 {

namespace {
constexpr int kStdSlabItem = 11; // KaiBasic: row of the standard floor load

QString Quoted(const QString& mark) {
    return QStringLiteral("スラブ符号\"%1\"").arg(mark);
}

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QString FormatLoadValue(int a, int b) {
    if (a + b == 0) return {};
    if (b == 0) return kv::FloatToStr(a / 100.0);
    return kv::FloatToStr(a / 100.0) + QLatin1Char('*') + kv::FloatToStr(b / 100.0);
}

int CheckSlabInUse(int row, const std::array<int16_t, 3>& marks) {
    if (KaiBasic[kStdSlabItem] == row) return 1;
    auto isMark = [&marks](int m) {
        return m >= 0 && std::find(marks.begin(), marks.end(), static_cast<int16_t>(m)) != marks.end();
    };
    const int nx = JikuKaiNum[0];
    const int ny = JikuKaiNum[1];
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const int p = NodeInfo[x][y][kNodeSlab];
            if (p < 0 || p >= kSlabInfoCount) continue;
            const kv::SubFrame& pattern = SlabInfo[p];
            const int top = std::min<int>(pattern.Data[kSubSlabTop], kv::kSubFrameSlabs - 1);
            for (int s = 0; s <= top; ++s)
                if (isMark(pattern.Slab[s])) return 2;
        }
    auto canti = [&](int r) {
        if (r < 0 || r >= static_cast<int>(BeamInfo.size())) return false;
        const BeamRow& b = BeamInfo[r];
        return b[kBeamCanti] > 0 && isMark(b[kBeamCantiSlab]);
    };
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            if ((x < nx && canti(p[kNodeBeamX])) || (y < ny && canti(p[kNodeBeamY]))) return 3;
        }
    return 0;
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

TDefSlabForm::TDefSlabForm() {
    Floors = &Kv6Floors();
}

void TDefSlabForm::InitFromModel(int kai) {
    CurKai = kai;
    TempName.clear();
    UsedID = -1;
    for (int r = 0; r < kListCount; ++r)
        if (SlabList[r].Mark[0] != -1) {
            TempName << kv::MakeListEntry(SlabList[r].Room, r);
            UsedID = r;
        }
    RenumberSlabList();
    Open();
    // Room names may hold anything the files gave them: take them whole.
    CboName.clear();
    for (int r = 0; r < kListCount; ++r)
        if (SlabList[r].Mark[0] != -1) CboName << SlabList[r].Room;
}

void TDefSlabForm::StoreNames() const {
    if (ModifiedFlag1 + ModifiedFlag2 + ModifiedFlag3 <= 0) return;
    for (int i = 0; i < TempName.size() && i < CboName.size(); ++i) {
        const int row = EntrySlot(TempName[i]);
        if (row >= 0 && row < kListCount) SlabList[row].Room = CboName[i];
    }
    RenumberSlabList();
}

void TDefSlabForm::ClearFields() {
    EditRoom.clear();
    for (QString& m : EditMark) m.clear();
    for (QString& s : CboDL) s.clear();
    for (QString& s : StrDL) s.clear();
    for (QString& s : StrLL) s.clear();
    LabelDL.clear();
    for (QString& s : LabelTL) s.clear();
    EditThick.clear();
    TempWind.fill(0);
}

void TDefSlabForm::ShowSlot(int row) {
    const SlabLoad& s = SlabList[row];
    EditRoom = CboName[CurData];
    for (int k = 0; k < 3; ++k) {
        const int m = s.Mark[k];
        if (m != -1 && m >= 0 && m < SlabName.size()) EditMark[k] = kv::ListEntryName(SlabName[m]);
    }
    for (int i = 0; i < 7; ++i) {
        CboDL[i] = s.LoadName[i];
        StrDL[i] = FormatLoadValue(s.DeadLoad[i][0], s.DeadLoad[i][1]);
    }
    for (int j = 0; j < 4; ++j) StrLL[j] = kv::FloatToStr(s.LiveLoad[j] / 100.0);
    ChkOpt = s.CalcOpt;
    CboXY = s.XY;
    ChkSnow = s.Snow != 0;
    ChkWind = s.Wind != 0;
    TempWind = s.WindLoad;
    CalcTotal(true);
    EditThick = QString::number(s.Thick);
}

bool TDefSlabForm::CalcTotal(bool show) {
    for (auto& d : TempDL) d = {0, 0};
    TempLL.fill(0);
    TempTL.fill(0);
    double sum = 0;
    for (int i = 0; i < 7; ++i) {
        std::array<float, 6> v{};
        if (!kv::ParseSizeText(StrDL[i], 0, 1, false, v)) continue;
        if (v[0] > 300.0f || v[1] > 300.0f) {
            kv::ShowWarning(QStringLiteral("固定荷重の値が大きすぎます"));
            continue;
        }
        const auto a = static_cast<int16_t>(std::trunc(v[0] * 100.0 + 0.01));
        const auto b = static_cast<int16_t>(std::trunc(v[1] * 100.0 + 0.01));
        TempDL[i] = {a, b};
        sum += b != 0 ? a * double(b) / 10000.0 : a / 100.0;
    }
    double e = std::nearbyint(sum * 100.0);
    if (ChkOpt && std::fmod(e, 10.0) != 0) e = std::floor(e / 10.0) * 10.0 + 10.0;
    bool fits = dlg::FitShort(e, TempTL[0]);
    for (int j = 0; j < 4; ++j) {
        std::array<float, 6> v{};
        if (kv::ParseSizeText(StrLL[j], 0, 0, false, v)) {
            if (v[0] > 300.0f)
                kv::ShowWarning(QStringLiteral("積載荷重の値が大きすぎます"));
            else
                TempLL[j] = static_cast<int16_t>(std::trunc(v[0] * 100.0 + 0.01));
        }
        if (fits) fits = dlg::FitShort(double(TempTL[0]) + TempLL[j], TempTL[j + 1]);
    }
    if (show) {
        LabelDL = kv::FloatToStr(TempTL[0] / 100.0);
        for (int j = 0; j < 4; ++j) LabelTL[j] = kv::FloatToStr(TempTL[j + 1] / 100.0);
    }
    return fits;
}

QString TDefSlabForm::MakeSlabMark(const QString& m1, const QString& m2, const QString& m3) {
    for (int n = 1; n <= 999; ++n) {
        const QString c = QStringLiteral("S%1").arg(n);
        // Compared as the duplicate check compares, ignoring case.
        const bool listed = std::any_of(SlabName.begin(), SlabName.end(),
                                        [&](const QString& e) { return SameText(kv::ListEntryName(e), c); });
        if (!listed && !SameText(c, m1) && !SameText(c, m2) && !SameText(c, m3)) return c;
    }
    return QStringLiteral("S999");
}

bool TDefSlabForm::CheckMarks(int row, std::array<QString, 3>& m) {
    for (int k = 0; k < 3; ++k) {
        if (m[k].isEmpty()) continue;
        for (int j = k + 1; j < 3; ++j) {
            if (!SameText(m[j], m[k])) continue;
            if (!kv::AskYesNo(Quoted(m[k]) + QStringLiteral("は名前が重複しています。") +
                              QStringLiteral("符号を自動作成しますか？")))
                return false;
            m[k] = MakeSlabMark(m[0], m[1], m[2]);
        }
        for (const QString& entry : SlabName) {
            if (!SameText(kv::ListEntryName(entry), m[k]) || EntrySlot(entry) == row) continue;
            if (!kv::AskYesNo(Quoted(m[k]) + QStringLiteral("はすでに使用されています。") +
                              QStringLiteral("符号を自動作成しますか？")))
                return false;
            m[k] = MakeSlabMark(m[0], m[1], m[2]);
        }
        if (m[k].contains(QLatin1Char(';'))) {
            kv::ShowWarning(Quoted(m[k]) + QStringLiteral("は不適切です"));
            return false;
        }
    }
    return true;
}

bool TDefSlabForm::RegistData() {
    // 1. Room and first mark.
    if (EditRoom.trimmed().isEmpty()) {
        kv::ShowWarning(QStringLiteral("室名を省略することは出来ません"));
        return false;
    }
    if (EditMark[0].trimmed().isEmpty()) {
        kv::ShowWarning(QStringLiteral("最低一個のスラブ符号を入力して下さい"));
        return false;
    }
    QString cut;
    const QString room = CutAnsi(EditRoom, 20, cut);
    // The room is the name part of its list entry.
    if (room.contains(QLatin1Char(';'))) {
        kv::ShowWarning(QStringLiteral("室名中に不適切な文字が含まれています"));
        return false;
    }
    // 2. The row (taken only once every check has passed).
    const bool update = InpMode == kInpUpdate;
    int row = -1;
    bool nextRow = false;
    if (update) {
        row = CurDataNum;
        if (row < 0 || row >= kListCount || CurData < 0 || CurData >= CboName.size()) return false;
    } else if (UsedID < kListCount - 1) {
        row = UsedID + 1;
        nextRow = true;
    } else {
        for (int r = 0; r < kListCount && row < 0; ++r)
            if (SlabList[r].Mark[0] == -1) row = r;
        if (row < 0) {
            kv::ShowWarning(QStringLiteral("これ以上リストを追加出来ません"));
            return false;
        }
    }
    // 3. Marks, questions included.
    std::array<QString, 3> m;
    for (int k = 0; k < 3; ++k) m[k] = CutAnsi(EditMark[k], 10, cut);
    if (!CheckMarks(row, m)) return false;
    // 4. Loads and thickness.
    if (!CalcTotal(false)) return false;
    int16_t thick = 0;
    float t = 0;
    if (kv::TextToReal(EditThick, true, t) && !dlg::FitShort(dlg::Truncated(t, 1, 0.1), thick)) thick = 0;

    // Everything is checked: store.
    SlabLoad& s = SlabList[row];
    if (!update) {
        if (nextRow) UsedID = row;
        s.Mark.fill(-1);
    } else if (room != CboName[CurData]) {
        ++ModifiedFlag1;
        CboName[CurData] = room;
        TempName[CurData] = kv::MakeListEntry(room, row);
    }
    int marks = 0;
    for (int k = 0; k < 3; ++k) {
        int o = s.Mark[k];
        if (o >= SlabName.size()) o = -1;
        if (!m[k].isEmpty() && o >= 0) {
            if (kv::ListEntryName(SlabName[o]) != m[k] || EntrySlot(SlabName[o]) != row) {
                SlabName[o] = kv::MakeListEntry(m[k], row);
                ++marks;
            }
        } else if (m[k].isEmpty() && o >= 0) {
            SlabName[o].clear();
            s.Mark[k] = -1;
            ++marks;
        } else if (!m[k].isEmpty()) {
            SlabName.append(kv::MakeListEntry(m[k], row));
            s.Mark[k] = static_cast<int16_t>(SlabName.size() - 1);
            ++marks;
        } else {
            s.Mark[k] = -1;
        }
    }
    if (update) ModifiedFlag2 += marks;
    for (int i = 0; i < 7; ++i) s.LoadName[i] = CutAnsi(CboDL[i], 20, cut);
    s.DeadLoad = TempDL;
    s.LiveLoad = TempLL;
    s.CalcOpt = ChkOpt;
    s.Thick = thick;
    const auto xy = static_cast<uint8_t>(CboXY);
    const uint8_t snow = ChkSnow ? 1 : 0;
    const uint8_t wind = ChkWind ? 1 : 0;
    if (update) {
        for (int i = 0; i < 5; ++i) kv::SetShort(ModifiedFlag1, s.TotalLoad[i], TempTL[i]);
        if (s.XY != xy || s.Snow != snow || s.Wind != wind)
            ModifiedFlag1 += int(s.XY != xy) + int(s.Snow != snow) + int(s.Wind != wind);
        for (int i = 0; i < 4; ++i)
            if (s.WindLoad[i] != TempWind[i]) ++ModifiedFlag1;
    } else {
        s.TotalLoad = TempTL;
    }
    s.XY = xy;
    s.Snow = snow;
    s.Wind = wind;
    s.WindLoad = TempWind;
    if (!update) {
        s.Room = room;
        CboName.append(room);
        TempName.append(kv::MakeListEntry(room, row));
        ++ModifiedFlag3;
    }
    RefreshOverView();
    return true;
}

void TDefSlabForm::Recount() {
    int16_t highest = -1;
    for (int r = 0; r < kListCount; ++r)
        if (SlabList[r].Mark[0] != -1) highest = static_cast<int16_t>(r);
    nSlabList = highest;
}

TInUse TDefSlabForm::InUse() {
    const int row = CurDataNum;
    if (row < 0 || row >= kListCount) return TInUse::Failed;
    const std::array<int16_t, 3> marks = SlabList[row].Mark;
    int found = 0;
    const TInUse use = SearchFloors([&] {
        found = CheckSlabInUse(row, marks);
        return found != 0;
    });
    if (use == TInUse::Failed) return use;
    switch (found) {
    case 1:
        kv::ShowWarning(QStringLiteral("このスラブは標準床に指定されています。削除出来ません。"));
        return TInUse::Used;
    case 2:
        kv::ShowWarning(QStringLiteral("このスラブ符号はすでに配置されています。削除出来ません。"));
        return TInUse::Used;
    case 3:
        kv::ShowWarning(QStringLiteral("このスラブは片持床として配置されています。削除出来ません。"));
        return TInUse::Used;
    default:
        return TInUse::Free;
    }
}

void TDefSlabForm::ReleaseSlot(int row) {
    for (QString& entry : SlabName)
        if (EntrySlot(entry) == row) entry.clear();
    SlabList[row].Mark.fill(-1);
}

bool TDefSlabForm::Sort() {
    if (InpMode == kInpUpdate && !RegistData()) return false;
    const int count = static_cast<int>(TempName.size());
    if (count == 1) {
        kv::ShowWarning(QStringLiteral("リスト項目が1つしかありません"));
        return false;
    }
    if (count == 0) return false;
    std::vector<int> order;
    if (!AskOrder || !AskOrder(CboName, order) || static_cast<int>(order.size()) != count) return false;
    std::vector<int> newRow(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int from = order[static_cast<std::size_t>(i)];
        if (from < 0 || from >= count) return false;
        newRow[static_cast<std::size_t>(i)] = EntrySlot(TempName[from]);
        if (newRow[static_cast<std::size_t>(i)] < 0 || newRow[static_cast<std::size_t>(i)] >= kListCount)
            return false;
    }
    // The floors first: their standard floor loads follow the rows.  A
    // failure leaves every floor file and the list as they were.
    const TIOResult rewritten = RewriteAllFloors(
        [&newRow](int) {
            for (int k = 0; k < static_cast<int>(newRow.size()); ++k)
                if (KaiBasic[kStdSlabItem] == newRow[static_cast<std::size_t>(k)]) {
                    if (k == newRow[static_cast<std::size_t>(k)]) return false;
                    KaiBasic[kStdSlabItem] = static_cast<int16_t>(k);
                    return true;
                }
            return false;
        },
        ScanProgress(QStringLiteral("各階の情報を更新中")));
    const TIOResult back = ReloadCurrentFloor(CurKai);
    EndScan();
    if (!rewritten.Ok()) {
        kv::ShowIOWarning(rewritten);
        return false;
    }
    if (!back.Ok()) kv::ShowIOWarning(back);
    // The rows in their new order, with the room names as they are shown.
    const std::array<SlabLoad, kListCount> copy = [this] {
        std::array<SlabLoad, kListCount> c = SlabList;
        for (int i = 0; i < TempName.size() && i < CboName.size(); ++i) {
            const int r = EntrySlot(TempName[i]);
            if (r >= 0 && r < kListCount) c[r].Room = CboName[i];
        }
        return c;
    }();
    const int n = count - 1;
    for (int i = 0; i <= n; ++i) SlabList[i] = copy[newRow[static_cast<std::size_t>(i)]];
    for (int r = n + 1; r < kListCount; ++r) SlabList[r].Mark.fill(-1);
    UsedID = n;
    nSlabList = static_cast<int16_t>(n);
    RenumberSlabList();
    TempName.clear();
    CboName.clear();
    for (int i = 0; i <= n; ++i) {
        TempName << kv::MakeListEntry(SlabList[i].Room, i);
        CboName << SlabList[i].Room;
    }
    // In new mode the entry being typed stays in the fields.
    if (InpMode == kInpUpdate) {
        InpMode = kInpNew;
        SetData();
    }
    ++ModifiedFlag1;
    RefreshOverView();
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TDefSlabDlg::TDefSlabDlg(QWidget* parent)
    : TListEditorDlg(parent, Kv6OverViewLink(), false, QStringLiteral("リスト一覧の表示")) {
    setObjectName("DefSlabDlg");
    setWindowTitle(QStringLiteral("床荷重リスト"));
    auto edit = [this](const QString& name, int width = 80) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(width);
        return e;
    };
    auto label = [this](const QString& name, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    EditRoom = edit(QStringLiteral("EditRoom"), 160);
    for (int k = 0; k < 3; ++k) EditMark[k] = edit(QStringLiteral("EditMark%1").arg(k + 1), 70);
    for (int i = 0; i < 7; ++i) {
        CboDL[i] = new QComboBox(this);
        CboDL[i]->setObjectName(QStringLiteral("CboDL%1").arg(i + 1));
        CboDL[i]->setEditable(true);
        CboDL[i]->setMinimumWidth(140);
        EditDL[i] = edit(QStringLiteral("EditDL%1").arg(i + 1), 100);
        EditDL[i]->setPlaceholderText(QStringLiteral("例 ： 3.6 または 24*0.15"));
        // The hint is read whole.
        EditDL[i]->setMinimumWidth(
            std::max(100, EditDL[i]->fontMetrics().horizontalAdvance(EditDL[i]->placeholderText()) + 16));
    }
    for (int j = 0; j < 4; ++j) {
        EditLL[j] = edit(QStringLiteral("EditLL%1").arg(j + 1));
        LabelTL[j] = label(QStringLiteral("LabelTL%1").arg(j + 1));
    }
    LabelDL = label(QStringLiteral("LabelDL"));
    ChkOpt = new QCheckBox(QStringLiteral("小数点 2 位以下を切り上げ"), this);
    ChkOpt->setObjectName("ChkOpt");
    ChkOpt->setChecked(true);
    ChkSnow = new QCheckBox(QStringLiteral("積雪荷重がある"), this);
    ChkSnow->setObjectName("ChkSnow");
    ChkWind = new QCheckBox(QStringLiteral("風荷重がある"), this);
    ChkWind->setObjectName("ChkWind");
    CboXY = new QComboBox(this);
    CboXY->setObjectName("CboXY");
    CboXY->addItems({QStringLiteral("XY の二方向に伝達"), QStringLiteral("X 方向にのみ伝達"),
                     QStringLiteral("Y 方向にのみ伝達"), QStringLiteral("短辺方向に伝達")});
    EditThick = edit(QStringLiteral("EditThick"));
    LabelCalc = label(QStringLiteral("LabelCalc"), QStringLiteral("荷重の合計値の表示"));
    LabelEditName = label(QStringLiteral("LabelEditName"), QStringLiteral("荷重名称の編集"));
    LabelInpLL = label(QStringLiteral("LabelInpLL"), QStringLiteral("基準法の積載荷重の入力"));
    LabelInpWind = label(QStringLiteral("LabelInpWind"), QStringLiteral("風荷重の詳細"));
    LabelSort = label(QStringLiteral("LabelSort"), QStringLiteral("リストの並べ替え"));

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("室名"), this), r, 0);
    grid->addWidget(EditRoom, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スラブ符号"), this), r, 0);
    auto* marks = new QHBoxLayout;
    for (QLineEdit* e : EditMark) marks->addWidget(e);
    marks->addStretch();
    grid->addLayout(marks, r++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("固定荷重 kN/m2"), this), r++, 0);
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(CboDL[i], r, 1);
        grid->addWidget(EditDL[i], r++, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("合計 kN/m2"), this), r, 1);
    grid->addWidget(LabelDL, r, 2);
    grid->addWidget(ChkOpt, r++, 3);
    const char* live[4] = {"床スラブ用", "小梁用", "架構用", "地震力用"};
    grid->addWidget(new QLabel(QStringLiteral("積載荷重 kN/m2"), this), r++, 0);
    for (int j = 0; j < 4; ++j) {
        grid->addWidget(new QLabel(QString::fromUtf8(live[j]), this), r, 1);
        grid->addWidget(EditLL[j], r, 2);
        grid->addWidget(LabelTL[j], r++, 3);
    }
    grid->addWidget(ChkSnow, r, 1);
    grid->addWidget(ChkWind, r++, 2);
    grid->addWidget(new QLabel(QStringLiteral("荷重の伝達"), this), r, 0);
    grid->addWidget(CboXY, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スラブ厚 mm"), this), r, 0);
    grid->addWidget(EditThick, r++, 1);
    auto* links = new QHBoxLayout;
    for (QLabel* l : {LabelCalc, LabelEditName, LabelInpLL, LabelInpWind, LabelSort}) links->addWidget(l);
    links->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addLayout(SharedTop());
    all->addLayout(grid);
    all->addLayout(links);
    all->addLayout(SharedBottom());

    auto stat = [this] { Run([this] { Form.SetStat(); }); };
    connect(EditRoom, &QLineEdit::textEdited, this, stat);
    connect(EditMark[0], &QLineEdit::textEdited, this, stat);
    for (QLineEdit* e : EditDL) connect(e, &QLineEdit::editingFinished, this, &TDefSlabDlg::LabelCalcClick);
    for (QLineEdit* e : EditLL) connect(e, &QLineEdit::editingFinished, this, &TDefSlabDlg::LabelCalcClick);
    connect(ChkOpt, &QCheckBox::clicked, this, &TDefSlabDlg::LabelCalcClick);
    dlg::MakeLink(LabelCalc, [this] { LabelCalcClick(); });
    EditLoadNames = [this] { RunLoadNameDlg(*this); };
    InputLiveLoads = [this] { RunInpLLDlg(*this); };
    InputWind = [this] { RunInpWindLoadDlg(*this); };
    dlg::MakeLink(LabelEditName, [this] {
        if (EditLoadNames) EditLoadNames();
    });
    dlg::MakeLink(LabelInpLL, [this] {
        if (InputLiveLoads) InputLiveLoads();
    });
    dlg::MakeLink(LabelInpWind, [this] {
        if (InputWind) InputWind();
    });
    dlg::MakeLink(LabelSort, [this] { LabelSortClick(); });

    Form.AskOrder = [this](const QStringList& rooms, std::vector<int>& order) {
        std::unique_ptr<TSortKaiDlg> own;
        if (!SortKaiDlg) own = std::make_unique<TSortKaiDlg>(this);
        TSortKaiDlg& dlg = SortKaiDlg ? *SortKaiDlg : *own;
        dlg.setWindowTitle(QStringLiteral("床荷重リストの並べ替え"));
        dlg.LabelMsg->setText(QStringLiteral("最上行を最初のデータとし、以下、並び順に指定して下さい"));
        if (!dlg.FillList(rooms)) return false;
        dlg.move(pos() + QPoint(50, 50));
        if (dlg.exec() != 1 || dlg.nDone <= 0) return false;
        order.clear();
        for (int i = 0; i < rooms.size(); ++i) order.push_back(dlg.iWrk[static_cast<std::size_t>(i)]);
        return true;
    };
}

void TDefSlabDlg::FormActivate() {
    ChkSnow->setEnabled(SnowOpt[0] != 0);
    SetStat();
}

void TDefSlabDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TDefSlabDlg::LabelSortClick() {
    Run([this] { Form.Sort(); });
}

void TDefSlabDlg::LabelCalcClick() {
    Run([this] { Form.CalcTotal(true); });
}

void TDefSlabDlg::AfterRegist() {
    EditRoom->setFocus();
}

void TDefSlabDlg::FromForm() {
    Form.EditRoom = EditRoom->text();
    for (int k = 0; k < 3; ++k) Form.EditMark[k] = EditMark[k]->text();
    for (int i = 0; i < 7; ++i) {
        Form.CboDL[i] = CboDL[i]->currentText();
        Form.StrDL[i] = EditDL[i]->text();
    }
    for (int j = 0; j < 4; ++j) Form.StrLL[j] = EditLL[j]->text();
    Form.ChkOpt = ChkOpt->isChecked();
    Form.ChkSnow = ChkSnow->isChecked();
    Form.ChkWind = ChkWind->isChecked();
    Form.CboXY = std::max(CboXY->currentIndex(), 0);
    Form.EditThick = EditThick->text();
}

void TDefSlabDlg::ToForm() {
    EditRoom->setText(Form.EditRoom);
    for (int k = 0; k < 3; ++k) EditMark[k]->setText(Form.EditMark[k]);
    for (int i = 0; i < 7; ++i) {
        CboDL[i]->setCurrentText(Form.CboDL[i]);
        EditDL[i]->setText(Form.StrDL[i]);
    }
    for (int j = 0; j < 4; ++j) {
        EditLL[j]->setText(Form.StrLL[j]);
        LabelTL[j]->setText(Form.LabelTL[j]);
    }
    LabelDL->setText(Form.LabelDL);
    ChkOpt->setChecked(Form.ChkOpt);
    ChkSnow->setChecked(Form.ChkSnow);
    ChkWind->setChecked(Form.ChkWind);
    CboXY->setCurrentIndex(Form.CboXY >= 0 && Form.CboXY < CboXY->count() ? Form.CboXY : 0);
    EditThick->setText(Form.EditThick);
}

} // namespace kv6
