// The rows of the main menu.  A command added to the window is one row here
// and its work: a call of a service of the window (documents, floors, axes,
// plan view) or a handler in its command unit (mainwin/Commands.h).
#include "mainwin/MenuTable.h"

#include "mainwin/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormDocuments.h"
#include "mainwin/ListEditors.h"
#include "mainwin/MainForm.h"
#include "mainwin/MemberInput.h"
#include "mainwin/PlanEditing.h"

#include <cstring>

namespace kv6 {

// Holds the menus of the window as flat tables of rows and looks up a main menu command by name.
// Four macros build the rows, so that each table line states nesting level, name, caption, key,
// enabling rule and work in one place. Three functions hand out read-only views of tables that are
// built once and then shared, and FindMenuRow searches the main menu's table only. Control reaches
// a command when a row's callback is run with the window and its command set; heading, separator
// and message pop-up rows have a null callback, so callers must test it first.
#define MENU(level, name, caption, rule)                                                               \
    TMenuRow { level, TMenuKind::Menu, #name, caption, "", TEnableRule::rule, nullptr }
// A separator takes no name, so every use gives an identical row apart from its level. The level
// still matters: SEPARATOR(3) divides the entries of a submenu, while SEPARATOR(2) belongs to the
// top-level menu above it.
#define SEPARATOR(level)                                                                               \
    TMenuRow { level, TMenuKind::Separator, "", "", "", TEnableRule::Always, nullptr }
// Differs from SEPARATOR only in carrying a name, for a line that other code has to tell apart
// from the rest. The row is still of kind Separator, so FindMenuRow does not return it even when
// asked for that name.
#define NAMED_SEPARATOR(level, name)                                                                   \
    TMenuRow { level, TMenuKind::Separator, #name, "", "", TEnableRule::Always, nullptr }
// The call is pasted unevaluated into a lambda body, so it runs when the command is invoked and
// not while the table is built. The lambda captures nothing: whatever the call needs must be
// reached through f (the window) or c (the command units). A row normally uses just one of the
// two, hence maybe_unused on both. Any result of the call is dropped. Commas inside the call's own
// parentheses, as in SelectEnd(false, 0), are harmless, but a bare comma would split the macro
// argument. The rule is written without its TEnableRule prefix.
#define ITEM(level, name, caption, key, rule, call)                                                    \
    TMenuRow {                                                                                         \
        level, TMenuKind::Item, #name, caption, key, TEnableRule::rule,                                \
            []([[maybe_unused]] TMainForm& f, [[maybe_unused]] TCommandSet& c) { call; }              \
    }

// The span and pointers to its rows stay valid until the program ends, because they refer to a
// static array and not to a copy. Callers may keep them but can't change a row through them.
std::span<const TMenuRow> MainMenuRows() {
    // Row order is the menu structure: a row belongs to the nearest Menu row above it that is one
    // level lower. Ver511 at level 3 falls under OldFile1 at level 2, which falls under File1 at
    // level 1, and the following SEPARATOR(2) is back in File1; moving a row can therefore change
    // its parent. Numeric arguments need care. The vertical axis is 0 and the horizontal 1, so
    // AddAxisY1 passes 0 while MoveAxisX1, for the X direction, also passes 0. SetZoom takes a
    // step and not a percentage: 2 is 100%, 6 is 200% and 7 is 250%.
    static const TMenuRow kMainMenu[] = {
        MENU(1, File1, "ファイル(&F)", Always),
        ITEM(2, New1, "データの初期化(&N)", "Ctrl+N", Always, f.Documents().New()),
        ITEM(2, Open1, "開く(&O)...", "Ctrl+O", Always, f.Documents().Open()),
        ITEM(2, Save1, "上書き保存(&S)", "Ctrl+S", Always, f.Documents().Save()),
        ITEM(2, SaveAs1, "名前をつけて保存(&A)...", "", Always, f.Documents().SaveAs()),
        MENU(2, OldFile1, "旧版のデータとして保存(&D)", Always),
        ITEM(3, Ver511, "Ver.5.1", "", Always, c.Document.Ver511Click()),
        ITEM(3, Ver521, "Ver.5.2", "", Always, c.Document.Ver521Click()),
        SEPARATOR(2),
        ITEM(2, Extract1, "書庫ファイルから開く(&T)...", "", Always, f.Documents().OpenFromArchive()),
        ITEM(2, Zip1, "書庫ファイルに保存(&Z)...", "", Always, f.Documents().SaveIntoArchive()),
        SEPARATOR(2),
        ITEM(2, PrintStyle1, "印刷書式と項目の設定(&U)...", "", Always, c.Report.PrintStyle1Click()),
        ITEM(2, Preview1, "印刷プレビュー(&V)...", "", Always, c.Report.Preview1Click()),
        ITEM(2, Print1, "印刷(&P)...", "Ctrl+P", Always, c.Report.Print1Click()),
        ITEM(2, Echo1, "エコープリントの作成(&E)", "", Always, c.Document.Echo1Click()),
        SEPARATOR(2),
        ITEM(2, MenuRecent1, "&1.", "", Always, f.Documents().OpenRecentFile(1)),
        ITEM(2, MenuRecent2, "&2.", "", Always, f.Documents().OpenRecentFile(2)),
        ITEM(2, MenuRecent3, "&3.", "", Always, f.Documents().OpenRecentFile(3)),
        ITEM(2, MenuRecent4, "&4.", "", Always, f.Documents().OpenRecentFile(4)),
        ITEM(2, MenuRecent5, "&5.", "", Always, f.Documents().OpenRecentFile(5)),
        NAMED_SEPARATOR(2, MenuRecentEnd),
        ITEM(2, Exit1, "終了(&X)", "", Always, c.Document.Exit1Click()),
        MENU(1, InpBld1, "建物(&B)", Always),
        ITEM(2, NewZel1, "建物の新規作成(&N)...", "", PlanPage, f.Documents().NewBuilding()),
        ITEM(2, GlobalData1, "建物の基本情報(&D)...", "", Always, c.Input.GlobalData1Click()),
        ITEM(2, MatData1, "断面計算情報(&M)...", "", Always, c.Input.MatData1Click()),
        ITEM(2, ExData1, "保有水平耐力関連情報(&U)...", "", Always, c.Input.ExData1Click()),
        ITEM(2, RepData1, "耐震診断情報(&R)...", "", Always, c.Input.RepData1Click()),
        MENU(1, InpKai1, "階の編集(&S)", PlanPage),
        ITEM(2, AddKai1, "階の追加(&A)...", "", Always, f.Floors().Add()),
        ITEM(2, KaiData1, "この階の情報(&C)...", "", Always, c.Floors.KaiData1Click()),
        MENU(2, InpAllKai1, "各階情報の一括入力(&G)", Always),
        ITEM(3, AllSelCont1, "項目の選択ダイアログ...", "", Always, c.Floors.AllSelCont1Click()),
        SEPARATOR(3),
        ITEM(3, AllKaidaka1, "階高", "", Always, c.Floors.AllKaidaka1Click()),
        ITEM(3, AllKaiName1, "階名称", "", Always, c.Floors.AllKaiName1Click()),
        ITEM(3, AllStdBeam1, "標準梁せい", "", Always, c.Floors.AllStdBeam1Click()),
        ITEM(3, AllStdSlab1, "標準スラブ厚", "", Always, c.Floors.AllStdSlab1Click()),
        ITEM(3, AllStdRoom1, "標準床の室名", "", Always, c.Floors.AllStdRoom1Click()),
        ITEM(3, AllGamma1, "鉄筋コンクリートの単位重量", "", Always, c.Floors.AllGamma1Click()),
        ITEM(3, AllFinRC1, "コンクリート部材の仕上げ重量", "", Always, c.Floors.AllFinRC1Click()),
        ITEM(3, AllFinS1, "鉄骨部材の耐火被覆重量", "", Always, c.Floors.AllFinS1Click()),
        ITEM(3, AllBeamS1, "鉄骨大梁の重量割増し率", "", Always, c.Floors.AllBeamS1Click()),
        ITEM(3, AllFc1, "コンクリート強度", "", Always, c.Floors.AllFc1Click()),
        ITEM(3, AllBetaE1, "耐震壁の剛性低下率", "", Always, c.Floors.AllBetaE1Click()),
        ITEM(3, AllBetaZ1, "コシ・タレ・ソデ壁の剛性低下率", "", Always, c.Floors.AllBetaZ1Click()),
        ITEM(3, AllZWall1, "雑壁の剛性倍率または剛性", "", Always, c.Floors.AllZWall1Click()),
        ITEM(3, AllStdColX1, "雑壁剛性の基準柱 ( X )", "", Always, c.Floors.AllStdColX1Click()),
        ITEM(3, AllStdColY1, "雑壁剛性の基準柱 ( Y )", "", Always, c.Floors.AllStdColY1Click()),
        ITEM(3, AllEq1, "層せん断力の割増し", "", Always, c.Floors.AllEq1Click()),
        ITEM(3, AllEq2, "追加地震力", "", Always, c.Floors.AllEq2Click()),
        ITEM(2, SortKai1, "階の並べ替え(&S)...", "", Always, f.Floors().Sort()),
        ITEM(2, DelKai1, "階の削除(&D)", "", Always, f.Floors().Delete()),
        MENU(1, InpAxis1, "軸の編集(&A)", PlanPage),
        MENU(2, MoveAxis1, "スパン長の変更(&S)", Always),
        ITEM(3, MoveAxisX1, "X方向(&X)...", "", Always, f.Axes().Move(0)),
        ITEM(3, MoveAxisY1, "Y方向(&Y)...", "", Always, f.Axes().Move(1)),
        MENU(2, AddAxis1, "軸の追加(&A)", Always),
        ITEM(3, AddAxisY1, "垂直軸(&V)...", "", Always, f.Axes().Add(0)),
        ITEM(3, AddAxisX1, "水平軸(&H)...", "", Always, f.Axes().Add(1)),
        MENU(2, DelAxis1, "軸の削除(&D)", Always),
        ITEM(3, DelAxisY1, "垂直軸(&V)...", "", Always, f.Axes().Delete(0)),
        ITEM(3, DelAxisX1, "水平軸(&H)...", "", Always, f.Axes().Delete(1)),
        MENU(2, NameAxis1, "軸名称の変更(&R)", Always),
        ITEM(3, NameAxisY1, "垂直軸(&V)...", "", Always, f.Axes().Rename(0)),
        ITEM(3, NameAxisX1, "水平軸(&H)...", "", Always, f.Axes().Rename(1)),
        MENU(1, InpMemb1, "部材の編集(&M)", PlanPage),
        MENU(2, MembList1, "部材リストの定義(&L)", Always),
        ITEM(3, DefCol1, "柱(&C)...", "", Always, f.ListEditors().SetColList()),
        ITEM(3, DefBeam1, "大梁(&G)...", "", Always, f.ListEditors().SetBeamList()),
        ITEM(3, DefSubBeam1, "小梁(&T)...", "", Always, f.ListEditors().SetSubBeamList()),
        ITEM(3, DefSlab1, "床荷重(&F)...", "", Always, f.ListEditors().SetSlabList()),
        ITEM(3, DefBeamLoad1, "追加部材荷重(&L)...", "", Always, f.ListEditors().SetBeamLoadList()),
        SEPARATOR(3),
        ITEM(3, DefWall1, "壁配筋(&W)...", "", Always, c.Input.DefWall1Click()),
        ITEM(3, DefBrace1, "プレース(&B)...", "", Always, c.Input.DefBrace1Click()),
        ITEM(3, DefJoint1, "梁継手(&J)...", "", Always, c.Input.DefJoint1Click()),
        ITEM(3, DefBase1, "露出柱脚(&N)...", "", Always, c.Input.DefBase1Click()),
        ITEM(3, DefSlabBar1, "スラブ配筋(&S)...", "", Always, c.Input.DefSlabBar1Click()),
        ITEM(3, DefFootA1, "独立基礎(&D)...", "", Always, c.Input.DefFootA1Click()),
        ITEM(3, DefFootB1, "杭基礎(&P)...", "", Always, c.Input.DefFootB1Click()),
        ITEM(2, ColBar1, "RC･SRC柱配筋の一括入力(&C)...", "", Always, c.Input.ColBar1Click()),
        ITEM(2, BeamBar1, "RC･SRC大梁配筋の一括入力(&G)...", "", Always, c.Input.BeamBar1Click()),
        ITEM(2, BaseProduct1, "露出柱脚データベースの編集(&B)...", "", Always, c.Input.BaseProduct1Click()),
        SEPARATOR(2),
        ITEM(2, InpData1, "データ入力(&P)...", "F3", Always, f.Input().InputSelected()),
        ITEM(2, DelMemb1, "部材削除(&D) Del", "", Always, f.Editing().DeleteMemb()),
        ITEM(2, SelEnd1, "選択解除(&E) Esc", "", Always, f.Editing().SelectEnd(false, 0)),
        ITEM(2, SelAllMemb1, "全部材を選択(&S)", "", Always, f.Editing().SelectAllMembers()),
        SEPARATOR(2),
        ITEM(2, PlaceCol1, "柱の一括配置(&V)", "", Always, c.Input.PlaceCol1Click()),
        ITEM(2, PlaceBeam1, "梁の一括配置(&H)", "", Always, c.Input.PlaceBeam1Click()),
        ITEM(2, InpZWall1, "スラブ上の雑壁(&W)...", "", Always, f.Input().EditWallsOnSlabs()),
        ITEM(2, DelList1, "未使用リストの削除(&U)...", "", Always, c.Input.DelList1Click()),
        MENU(1, Run1, "実行(&R)", Always),
        ITEM(2, Calc1, "計算実行(&E)", "F5", Always, c.Calc.Calc1Click()),
        ITEM(2, ReCalc1, "最初から計算(&R)", "Ctrl+F5", Always, c.Calc.ReCalc1Click()),
        ITEM(2, CalcOpt1, "計算の制御(&C)...", "F6", Always, c.Calc.CalcOpt1Click()),
        MENU(1, Show1, "表示(&V)", Always),
        ITEM(2, ZoomIn1, "拡大表示(&U) PageUp", "", NotTextPage, f.Modes().ZoomBy(1)),
        ITEM(2, ZoomOut1, "縮小表示(&D) PageDown", "", NotTextPage, f.Modes().ZoomBy(-1)),
        MENU(2, ZoomScale1, "表示倍率(&S)", PlanPage),
        ITEM(3, Scale0, "50%", "", Always, f.Plan().SetZoom(0)),
        ITEM(3, Scale1, "75%", "", Always, f.Plan().SetZoom(1)),
        ITEM(3, Scale2, "100%", "", Always, f.Plan().SetZoom(2)),
        ITEM(3, Scale3, "125%", "", Always, f.Plan().SetZoom(3)),
        ITEM(3, Scale4, "150%", "", Always, f.Plan().SetZoom(4)),
        ITEM(3, Scale5, "175%", "", Always, f.Plan().SetZoom(5)),
        ITEM(3, Scale6, "200%", "", Always, f.Plan().SetZoom(6)),
        ITEM(3, Scale7, "250%", "", Always, f.Plan().SetZoom(7)),
        ITEM(2, ReDraw1, "再描画(&R)", "Ctrl+R", NotTextPage, f.Host().DrawPlan(true)),
        SEPARATOR(2),
        ITEM(2, OverView1, "部材モニター(&M)", "", Always, c.Views.OverView1Click()),
        ITEM(2, Docking1, "メニューボックスのドッキング(&C)", "", Always, f.DockSite().DockModePanels()),
        ITEM(2, ToolWin1, "ツールウィンドウ(&T)", "", Always, f.DockSite().ToggleToolWindow()),
        MENU(2, ToolBarCtr0, "ツールバー(&B)", PlanPage),
        ITEM(3, ToolBarCtr1, "標準", "", Always, f.Host().ShowToolBar(0)),
        ITEM(3, ToolBatCtr2, "拡張", "", Always, f.Host().ShowToolBar(1)),
        ITEM(3, ToolBarCtr3, "操作モードマネージャ", "", Always, f.Host().ShowToolBar(2)),
        SEPARATOR(2),
        ITEM(2, ViewOpt1, "設定(&O)...", "", PlanPage, c.Views.ViewOpt1Click()),
        MENU(1, Tool1, "ツール(&T)", Always),
        ITEM(2, EnvSet1, "環境設定(&U)...", "", Always, f.EditEnvironment()),
        SEPARATOR(2),
        ITEM(2, MatView1, "断面計算詳細(&M)...", "F8", Always, c.Outside.MatView1Click()),
        ITEM(2, Wind1, "風荷重時の計算結果(&W)...", "F9", Always, c.Outside.Wind1Click()),
        ITEM(2, Viewer1, "伏図・軸組図の表示(&V)...", "F10", Always, c.Outside.Viewer1Click()),
        ITEM(2, RunReport1, "耐震診断(&R)...", "Ctrl+F10", Always, c.Outside.RunReport1Click()),
        ITEM(2, Energy1, "エネルギー法(&E)...", "Ctrl+F11", Always, c.Outside.Energy1Click()),
        ITEM(2, Tools1, "二次部材の設計(&C)...", "F11", Always, c.Outside.Tools1Click()),
        ITEM(2, ToolData1, "二次部材のデータ(&D)...", "F12", Always, c.Outside.ToolData1Click()),
        MENU(1, Help1, "ヘルプ(&H)", Always),
        ITEM(2, MenuHelp1, "トピックの検索(&H)...", "", Always, c.Help.MenuHelp1Click()),
        ITEM(2, About1, "バージョン情報(&A)...", "", Always, c.Help.About1Click()),
    };
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be kept in step.
    return kMainMenu;
}

// A pop-up item: its command is the window's own (no unit handler), and the
// window takes the item by its name.
#define POPUP_ITEM(name, caption)                                                                      \
    TMenuRow { 2, TMenuKind::Item, #name, caption, "", TEnableRule::Always, nullptr }

// These rows have no callback, so the name is the only link between an item and its work. Renaming
// one, say MsgClear1, compiles without complaint but cuts it off from code that compares against
// the old name.
std::span<const TMenuRow> MessagePopupRows() {
    // Built on the first call, like the other tables, which also keeps it independent of the order
    // in which static objects of different source files are initialised.
    static const TMenuRow kRows[] = {
        POPUP_ITEM(MsgPrint1, "印刷"),
        POPUP_ITEM(MsgClear1, "クリアー"),
        POPUP_ITEM(MsgView1, "詳細表示..."),
    };
    // FindMenuRow does not search this table, so asking it for MsgPrint1 gives a null pointer.
    return kRows;
}

// The plan's pop-up menu: the member commands of the menu items, then the
// editing modes.
std::span<const TMenuRow> PlanPopupRows() {
    // The member items have names of their own ending in 2, which keeps them distinct from the
    // main menu's DelMemb1, SelEnd1 and SelAllMemb1, although those three pairs make the same
    // calls; a change to one call belongs in both tables. InpData2 instead runs the main menu
    // command by the string "InpData1", which the compiler can't check, so renaming that row means
    // changing this string too. For the mode rows the digit in the name equals the index passed
    // on: SelMode3 selects view mode 3, node editing.
    static const TMenuRow kRows[] = {
        ITEM(2, InpData2, "データ入力...", "", Always, f.Commands().Run("InpData1")),
        ITEM(2, DelMemb2, "部材削除", "", Always, f.Editing().DeleteMemb()),
        ITEM(2, SelEnd2, "選択解除", "", Always, f.Editing().SelectEnd(false, 0)),
        ITEM(2, SelAllMemb2, "全部材を選択", "", Always, f.Editing().SelectAllMembers()),
        SEPARATOR(2),
        ITEM(2, SelMode0, "柱の編集", "", Always, f.Modes().SelectViewMode(0)),
        ITEM(2, SelMode1, "大梁の編集", "", Always, f.Modes().SelectViewMode(1)),
        ITEM(2, SelMode2, "床組の編集", "", Always, f.Modes().SelectViewMode(2)),
        ITEM(2, SelMode3, "節点の編集", "", Always, f.Modes().SelectViewMode(3)),
        ITEM(2, SelMode4, "結果の表示", "", Always, f.Modes().SelectViewMode(4)),
        ITEM(2, SelMode5, "断面計算指定", "", Always, f.Modes().SelectViewMode(5)),
    };
    // Every row here is at level 2 with no Menu row above it, so code that builds a menu from this
    // table must supply the parent itself.
    return kRows;
}

#undef POPUP_ITEM
#undef MENU
#undef SEPARATOR
#undef NAMED_SEPARATOR
#undef ITEM

// Scans the main menu from the top and returns the first item whose name matches exactly, case
// included; a second item with the same name would never be reached. The name must not be null,
// since it goes straight to strcmp. The returned pointer refers to the static table, so the caller
// must not free it.
const TMenuRow* FindMenuRow(const char* name) {
    // The loop variable has to stay a reference: with a copy, the address returned below would be
    // that of a local that is gone after the return. The kind is tested before the name, so
    // headings and separators drop out without a string comparison.
    for (const TMenuRow& r : MainMenuRows())
        if (r.Kind == TMenuKind::Item && std::strcmp(r.Name, name) == 0) return &r;
    // Reached for an unknown name and also for names that exist but are not main menu items:
    // "File1" is a heading, "MenuRecentEnd" a separator, and "DelMemb2" lives in the plan's pop-up
    // table.
    return nullptr;
}

} // namespace kv6
