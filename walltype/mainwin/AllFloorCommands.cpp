// KVW2's values of all floors at once: the item chooser "各階情報の選択",
// the storey heights, the floor names and the floor header items of every
// floor (standard beam depth and slab thickness, unit weights, finish
// weight, concrete strength, shear increase, added seismic force) in the
// per-floor table.  Header items live in the floor files: every floor is
// loaded, changed and written beside its file, and the files are replaced
// together only when all were written.  The commands reach the window
// through its public side only.
#include "walltype/mainwin/AllFloorCommands.h"

#include "common/CommandGuard.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/FloorRewrite.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/AllKai.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kvw2 {

namespace {

// The floor header items of EditFloorHeaderItems by case: the table of the
// per-floor editor, the items in the table's column order and the factor
// of their stored integers.
struct THeaderCase {
    int kase;
    int nStat;
    std::vector<int> items;
    double scale;
};

const std::vector<THeaderCase>& HeaderCases() {
    static const std::vector<THeaderCase> t{
        {0, 6, {9}, 1},   {1, 7, {4}, 1},         {2, 8, {10, 1, 12}, 100}, {3, 9, {3}, 1000},
        {6, 12, {13}, 1}, {9, 15, {22, 23}, 100}, {10, 16, {24, 25}, 1},
    };
    return t;
}

const THeaderCase* HeaderCase(int kase) {
    for (const THeaderCase& c : HeaderCases())
        if (c.kase == kase) return &c;
    return nullptr;
}

// Header item `item` of floor f's file (the smallint at byte 2 x item).
kv::TIOResult ReadHeaderItem(int f, int item, int16_t& value) {
    QFile file(FloorFileName(f));
    if (!file.open(QIODevice::ReadOnly))
        return kv::TIOResult::Failure(kv::ioFileNotFound, file.fileName(), file.errorString());
    char bytes[2] = {};
    if (!file.seek(2 * item) || file.read(bytes, 2) != 2)
        return kv::TIOResult::Failure(kv::ioReadError, file.fileName(), QStringLiteral("short floor header"));
    value = qFromLittleEndian<int16_t>(bytes);
    return {};
}

// "項目の選択ダイアログ...": the item chooser, whose links run the commands
// of the items.
void ChooseItems(TMainForm& form) {
    std::unique_ptr<kv::TAllSelContDlg> own;
    kv::TAllSelContDlg* dlg = AllSelContDlg;
    if (!dlg) {
        static const kv::TAllSelGroup kGroup[] = {{"", 0, 9}};
        own = std::make_unique<kv::TAllSelContDlg>(&form, AllSelLinks(), kGroup);
        dlg = own.get();
    }
    // Each link runs its command on top of the panel, which stays open.
    dlg->RunCommand = [&form](const char* command) {
        const QString name = QString::fromLatin1(command);
        if (!form.Commands().Has(name)) return false;
        form.Commands().Run(name);
        return true;
    };
    form.RunDialog(*dlg);
}

TAllKaiDlg& AllKaiForm(std::unique_ptr<TAllKaiDlg>& own, QWidget* parent) {
    if (AllKaiDlg) return *AllKaiDlg;
    own = std::make_unique<TAllKaiDlg>(parent);
    return *own;
}

// "階高": the storey heights.
void EditStoreyHeights(TMainForm& form) {
    // Row f of the table holds the height of the storey below floor f.
    const int top = TopFloor();
    for (int f = 1; f <= top; ++f)
        SetKaiStoryValue(f, 0, SpanLen[static_cast<std::size_t>(kStoreyHeightBase + f - 1)]);
    std::unique_ptr<TAllKaiDlg> own;
    TAllKaiDlg& dlg = AllKaiForm(own, &form);
    dlg.nStat = 0;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (form.RunDialog(dlg) != 1) return;
    for (int f = 1; f <= top; ++f)
        SpanLen[static_cast<std::size_t>(kStoreyHeightBase + f - 1)] = KaiStoryValue(f, 0);
    ++nModify;
    ++nModPre;
    ++nModCalc;
}

// "階名称": the floor names, which the floor box shows.
void EditFloorNames(TMainForm& form) {
    std::unique_ptr<TAllKaiDlg> own;
    TAllKaiDlg& dlg = AllKaiForm(own, &form);
    dlg.nStat = 2;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (form.RunDialog(dlg) != 1) return;
    form.Floors().RefillNames();
    ++nModify;
}

// The floor header items of case kase (0 standard beam depth .. 10 added
// seismic force) in every floor file, together or not at all.
void EditFloorHeaderItems(TMainForm& form, int kase) {
    const THeaderCase* c = HeaderCase(kase);
    if (!c) return;
    const int top = TopFloor();
    const int columns = static_cast<int>(c->items.size());
    // 1: the items of every floor, the current floor's from its tables.
    for (int f = 0; f <= top; ++f)
        for (int i = 0; i < columns; ++i) {
            const int item = c->items[static_cast<std::size_t>(i)];
            int16_t v = KaiBasic[static_cast<std::size_t>(item)];
            if (f != nCurKai) {
                if (const kv::TIOResult read = ReadHeaderItem(f, item, v); !read) {
                    kv::ShowIOError(read, QStringLiteral("EditFloorHeaderItems"));
                    return;
                }
            }
            SetKaiStoryValue(f, i, static_cast<float>(v / c->scale));
        }
    std::unique_ptr<TAllKaiDlg> own;
    TAllKaiDlg& dlg = AllKaiForm(own, &form);
    dlg.nStat = c->nStat;
    dlg.ModifiedFlag = 0;
    dlg.SetStat();
    dlg.SetData();
    if (form.RunDialog(dlg) != 1) return;

    // The stored integers, each checked against its SmallInt item before
    // any floor changes.
    std::vector<std::vector<int16_t>> stored(static_cast<std::size_t>(top + 1));
    for (int f = 0; f <= top; ++f)
        for (int i = 0; i < columns; ++i) {
            const double v = c->scale * static_cast<double>(KaiStoryValue(f, i));
            if (!std::isfinite(v) || std::fabs(v) > 32767.0) {
                kv::ShowWarning(QStringLiteral("値が適用範囲内にありません"));
                return;
            }
            stored[static_cast<std::size_t>(f)].push_back(static_cast<int16_t>(kv::Round(v)));
        }

    // 3: every floor file with its new items, replaced together.
    if (const kv::TIOResult saved = kv::TIOResult::Of([&form] { form.DocumentSide().SaveKai(-1); }); !saved) {
        kv::ShowIOError(saved, QStringLiteral("EditFloorHeaderItems"));
        return;
    }
    const int cur = nCurKai;
    const kv::TIOResult rewritten = RewriteAllFloors([&](int f) {
        for (int i = 0; i < columns; ++i)
            KaiBasic[static_cast<std::size_t>(c->items[static_cast<std::size_t>(i)])] =
                stored[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
        return true;
    });
    const kv::TIOResult back = kv::TIOResult::Of([cur] { LoadFloor(cur, 1); });
    nModGeom = 0;
    UpdateFloor();
    for (const kv::TIOResult* r : {&rewritten, &back})
        if (!r->Ok()) {
            kv::ShowIOError(*r, QStringLiteral("EditFloorHeaderItems"));
            return;
        }
    if (kase == 0)
        for (int f = 0; f <= top; ++f)
            KaiLevel[static_cast<std::size_t>(f)] = stored[static_cast<std::size_t>(f)][0];
    ++nModify;
    if (c->nStat > 12)
        ++nModStr;
    else
        ++nModCalc;
}

} // namespace

void RegisterAllFloorCommands(TMainForm& form) {
    // "各階情報の一括入力(&G)" in the floor menu.
    TMainForm* f = &form;
    auto item = [f](const char* name, std::function<void()> command) {
        f->Commands().Set(QString::fromLatin1(name), std::move(command));
    };
    item("AllSelCont1", [f] { ChooseItems(*f); });
    item("AllKaidaka1", [f] { EditStoreyHeights(*f); });
    item("AllKaiName1", [f] { EditFloorNames(*f); });
    item("AllStdBeam1", [f] { EditFloorHeaderItems(*f, 0); });
    item("AllStdSlab1", [f] { EditFloorHeaderItems(*f, 1); });
    item("AllGamma1", [f] { EditFloorHeaderItems(*f, 2); });
    item("AllFinRC1", [f] { EditFloorHeaderItems(*f, 3); });
    item("AllFc1", [f] { EditFloorHeaderItems(*f, 6); });
    item("AllEq1", [f] { EditFloorHeaderItems(*f, 9); });
    item("AllEq2", [f] { EditFloorHeaderItems(*f, 10); });
}

} // namespace kvw2
