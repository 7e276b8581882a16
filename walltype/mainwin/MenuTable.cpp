// KVW2's menu rows.  A command added to the window is one row here and its
// registration in the unit that owns it.
#include "walltype/mainwin/MenuTable.h"

namespace kvw2 {

// The # operator turns the bare name into a string without expanding it, so MENU(1, File1, ...)
// yields a row named "File1" with an empty shortcut and command. A menu only opens what follows it
// and runs nothing itself.
#define MENU(level, name, caption)                                                                    \
    TMenuRow { level, kv::TMenuKind::Menu, #name, caption, "", "" }
// With an empty name a separator can't be looked up, so any number of them may appear; one that
// code must reach by name needs the named form below.
#define SEPARATOR(level)                                                                               \
    TMenuRow { level, kv::TMenuKind::Separator, "", "", "", "" }
// A separator the window's code shows or hides by its name.
#define NAMED_SEPARATOR(level, name)                                                                   \
    TMenuRow { level, kv::TMenuKind::Separator, #name, "", "", "" }
// The name doubles as the command: ITEM(2, Save1, ..., "Ctrl+S") runs "Save1" because its last
// field stays empty. Renaming a row therefore also means renaming its registration and any tool
// button or alias that refers to it.
#define ITEM(level, name, caption, key)                                                                \
    TMenuRow { level, kv::TMenuKind::Item, #name, caption, key, "" }
// A pop-up item that runs the command of the menu item it stands for.
#define ALIAS(level, name, caption, command)                                                           \
    TMenuRow { level, kv::TMenuKind::Item, #name, caption, "", #command }

// The tree is written flat, so order and level together decide where a row lands. Under MembList1,
// for example, SEPARATOR(3) divides the submenu, while the SEPARATOR(2) after DefFootB1 is back in
// the InpMemb1 menu. Moving a row past a MENU line, or changing its level, moves it to another
// menu.
std::span<const TMenuRow> MainMenuRows() {
    // Key names written inside a caption, such as Del, Esc, PageUp and PageDown, are plain text:
    // the shortcut column of those rows is empty, so the row itself binds no key. The MenuRecent
    // rows have names but no captions here. For adding, deleting and renaming axes, the names with
    // Y stand for vertical axes and those with X for horizontal ones.
    static const TMenuRow kRows[] = {
        MENU(1, File1, "ファイル(&F)"),
        ITEM(2, New1, "データの初期化(&N)", "Ctrl+N"),
        ITEM(2, Open1, "開く(&O)...", "Ctrl+O"),
        ITEM(2, Save1, "上書き保存(&S)", "Ctrl+S"),
        ITEM(2, SaveAs1, "名前をつけて保存(&A)...", ""),
        ITEM(2, Extract1, "書庫ファイルから開く(&T)...", ""),
        ITEM(2, Zip1, "書庫ファイルに保存(&Z)...", ""),
        SEPARATOR(2),
        ITEM(2, PrintStyle1, "印刷書式と項目の設定(&U)...", ""),
        ITEM(2, Preview1, "印刷プレビュー(&V)...", ""),
        ITEM(2, Print1, "印刷(&P)...", ""),
        SEPARATOR(2),
        ITEM(2, MenuRecent1, "", ""),
        ITEM(2, MenuRecent2, "", ""),
        ITEM(2, MenuRecent3, "", ""),
        ITEM(2, MenuRecent4, "", ""),
        ITEM(2, MenuRecent5, "", ""),
        NAMED_SEPARATOR(2, MenuRecentEnd),
        // The echo command exists for its shortcut-less item only; the item
        // is not shown.
        ITEM(2, Echo1, "エコープリントの作成(&E)", ""),
        ITEM(2, Exit1, "終了(&X)", ""),
        MENU(1, InpBld1, "建物(&B)"),
        ITEM(2, NewBld1, "建物の新規作成(&N)...", ""),
        ITEM(2, GlobalData1, "建物の基本情報(&D)...", ""),
        ITEM(2, MatData1, "断面計算情報(&M)...", ""),
        MENU(1, InpKai1, "階の編集(&S)"),
        ITEM(2, KaiData1, "この階の情報(&C)...", ""),
        SEPARATOR(2),
        ITEM(2, AddKai1, "階の追加(&A)...", ""),
        ITEM(2, DelKai1, "階の削除(&D)", ""),
        ITEM(2, SortKai1, "階の並べ替え(&S)...", ""),
        SEPARATOR(2),
        MENU(2, InpAllKai1, "各階情報の一括入力(&G)"),
        ITEM(3, AllSelCont1, "項目の選択ダイアログ...", ""),
        SEPARATOR(3),
        ITEM(3, AllKaidaka1, "階高", ""),
        ITEM(3, AllKaiName1, "階名称", ""),
        ITEM(3, AllStdBeam1, "標準梁せい", ""),
        ITEM(3, AllStdSlab1, "標準スラブ厚", ""),
        ITEM(3, AllGamma1, "鉄筋コンクリートの単位重量", ""),
        ITEM(3, AllFinRC1, "仕上げ重量", ""),
        ITEM(3, AllFc1, "コンクリート強度", ""),
        ITEM(3, AllEq1, "層せん断力の割増し", ""),
        ITEM(3, AllEq2, "追加地震力", ""),
        MENU(1, InpAxis1, "軸の編集(&A)"),
        MENU(2, MoveAxis1, "スパン長の変更(&S)"),
        ITEM(3, MoveAxisX1, "X方向(&X)...", ""),
        ITEM(3, MoveAxisY1, "Y方向(&Y)...", ""),
        MENU(2, AddAxis1, "軸の追加(&A)"),
        ITEM(3, AddAxisY1, "垂直軸(&V)...", ""),
        ITEM(3, AddAxisX1, "水平軸(&H)...", ""),
        MENU(2, DelAxis1, "軸の削除(&D)"),
        ITEM(3, DelAxisY1, "垂直軸(&V)...", ""),
        ITEM(3, DelAxisX1, "水平軸(&H)...", ""),
        MENU(2, NameAxis1, "軸名称の変更(&R)"),
        ITEM(3, NameAxisY1, "垂直軸(&V)...", ""),
        ITEM(3, NameAxisX1, "水平軸(&H)...", ""),
        MENU(1, InpMemb1, "部材の編集(&M)"),
        MENU(2, MembList1, "部材リストの定義(&L)"),
        ITEM(3, DefBeam1, "大梁(&G)...", ""),
        ITEM(3, DefSubBeam1, "小梁(&S)...", ""),
        ITEM(3, DefSlab1, "床(&F)...", ""),
        ITEM(3, DefBeamLoad1, "追加部材荷重(&L)...", ""),
        SEPARATOR(3),
        ITEM(3, DefWall1, "壁配筋(&W)...", ""),
        ITEM(3, DefSlabBar1, "スラブ配筋(&S)...", ""),
        ITEM(3, DefFootB1, "連続基礎(&B)...", ""),
        SEPARATOR(2),
        ITEM(2, InpData1, "データ入力(&P)...", "F3"),
        ITEM(2, DelMemb1, "部材削除(&D) Del", ""),
        ITEM(2, SelEnd1, "選択解除(&E) Esc", ""),
        ITEM(2, SelAllMemb1, "全部材を選択(&S)", ""),
        SEPARATOR(2),
        ITEM(2, PlaceBeam1, "大梁の一括配置(&H)", ""),
        SEPARATOR(2),
        ITEM(2, BeamBar1, "大梁配筋の一括入力(&G)...", ""),
        ITEM(2, DelList1, "未使用のリストを削除(&U)...", ""),
        MENU(1, Show1, "表示(&V)"),
        ITEM(2, ZoomIn1, "拡大表示(&U) PageUp", ""),
        ITEM(2, ZoomOut1, "縮小表示(&D) PageDown", ""),
        MENU(2, ZoomScale1, "表示倍率(&S)"),
        ITEM(3, Scale0, "50%", ""),
        ITEM(3, Scale1, "75%", ""),
        ITEM(3, Scale2, "100%", ""),
        ITEM(3, Scale3, "125%", ""),
        ITEM(3, Scale4, "150%", ""),
        ITEM(3, Scale5, "175%", ""),
        ITEM(3, Scale6, "200%", ""),
        ITEM(3, Scale7, "250%", ""),
        ITEM(2, ReDraw1, "再描画(&R)", "Ctrl+R"),
        SEPARATOR(2),
        ITEM(2, OverView1, "部材モニター(&M)", ""),
        ITEM(2, Docking1, "メニューボックスのドッキング(&C)", ""),
        ITEM(2, ToolWin1, "ツールウィンドウ(&T)", ""),
        SEPARATOR(2),
        ITEM(2, ViewOpt1, "設定(&O)...", ""),
        MENU(1, Run1, "実行(&R)"),
        ITEM(2, Calc1, "計算実行(&E)", ""),
        ITEM(2, ReCalc1, "最初から計算(&R)", "Ctrl+F5"),
        ITEM(2, CalcOpt1, "計算の制御(&C)...", ""),
        SEPARATOR(2),
        ITEM(2, MatView1, "断面計算詳細(&M)", "F8"),
        MENU(1, Tool1, "ツール(&T)"),
        ITEM(2, Tools1, "二次部材の設計(&T)", "F11"),
        ITEM(2, ToolData1, "二次部材のデータ(&D)...", "F12"),
        SEPARATOR(2),
        ITEM(2, EnvSet1, "環境設定(&E)...", ""),
        MENU(1, Help1, "ヘルプ(&H)"),
        ITEM(2, MenuHelp1, "トピックの検索(&H)...", ""),
        ITEM(2, About1, "バージョン情報(&A)...", ""),
    };
    // The span takes its length from the array, so adding a row needs no count to be updated. The
    // array is static because the span only points at it; a plain local array would be gone once
    // the function returned.
    return kRows;
}

// The first five rows run commands of their own names, which the mode buttons also run. The last
// four need names different from the menu bar's, since rows are indexed by name, and borrow the
// command instead: InpData2 runs InpData1. Aliases carry no shortcut, so F3 stays with the menu
// bar's row alone; Qt treats a key held by two active actions as ambiguous and triggers neither.
std::span<const TMenuRow> PlanPopupRows() {
    static const TMenuRow kRows[] = {
        ITEM(2, SelMode1, "大梁の編集", ""),
        ITEM(2, SelMode2, "床組の編集", ""),
        ITEM(2, SelMode3, "節点の編集", ""),
        ITEM(2, SelMode4, "結果の表示", ""),
        ITEM(2, SelMode5, "断面計算指定", ""),
        SEPARATOR(2),
        ALIAS(2, InpData2, "データ入力...", InpData1),
        ALIAS(2, DelMemb2, "部材削除", DelMemb1),
        ALIAS(2, SelEnd2, "選択解除", SelEnd1),
        ALIAS(2, SelAllMemb2, "全部材を選択", SelAllMemb1),
    };
    return kRows;
}

// BuildMessagePanel registers these three names as commands, so the spelling must match there.
// PopupMenu2Popup enables MsgView1 just before the menu opens, and only if the current message is
// selected.
std::span<const TMenuRow> MessagePopupRows() {
    static const TMenuRow kRows[] = {
        ITEM(2, MsgPrint1, "印刷", ""),
        ITEM(2, MsgClear1, "クリアー", ""),
        ITEM(2, MsgView1, "詳細表示...", ""),
    };
    return kRows;
}

// Both columns are ordinary strings, so the compiler won't notice a misspelt name. Commands may
// come from either menu table or from neither: SBSave shares Save1 with the menu bar and BtnMode1
// shares SelMode1 with the plan's pop-up, while TargetBefore and TargetNext have no menu row and
// must still be registered.
std::span<const TButtonRow> ToolButtonRows() {
    static const TButtonRow kRows[] = {
        {"SBOpen", "Open1"},         {"SBSave", "Save1"},           {"SBPrint", "Print1"},
        {"SBPreView", "Preview1"},   {"SBPrnStyle", "PrintStyle1"}, {"SBNewBld", "NewBld1"},
        {"SBAddKai", "AddKai1"},     {"SBReCalc", "ReCalc1"},       {"SBCalc", "Calc1"},
        {"SBZoomIn", "ZoomIn1"},     {"SBZoomOut", "ZoomOut1"},     {"SBBefore", "TargetBefore"},
        {"SBNext", "TargetNext"},    {"SBMatView", "MatView1"},     {"SBTools", "Tools1"},
        {"SBToolData", "ToolData1"}, {"BtnMode1", "SelMode1"},      {"BtnMode2", "SelMode2"},
        {"BtnMode3", "SelMode3"},    {"BtnMode4", "SelMode4"},      {"BtnMode5", "SelMode5"},
    };
    return kRows;
}

#undef MENU
#undef SEPARATOR
#undef NAMED_SEPARATOR
#undef ITEM
#undef ALIAS

} // namespace kvw2
