#pragma once
// KVW2's command units.  Each works over the main window's public side and
// registers its commands with the window's registry under their menu
// items' names (Build...Commands, called once by the window's layout); the
// tool buttons of a unit's commands are bound there too.
namespace kvw2 {

class TMainForm;

// The building data and this floor's data, and the help commands
// (BuildingCommands.cpp): "建物の基本情報(&D)..." with the per-floor values
// of KaiLoad and KaiLoad2 in KaiStory and the report information; "この階の
// 情報(&C)..." (the current floor's name, height, kind and header);
// "トピックの検索(&H)..." and "バージョン情報(&A)...".  The new building and
// the opening from an archive are the documents service's.
void BuildBuildingCommands(TMainForm& form);
void GlobalData1Click(TMainForm& form);
void KaiData1Click(TMainForm& form);
void MenuHelp1Click(TMainForm& form);
void About1Click(TMainForm& form);

// The section-design commands (MatCommands.cpp): "断面計算結果" shows the
// stored results in the section program, "断面計算情報" edits MatOpt,
// "壁梁の配筋の一括入力" the bars of every wall-beam section.
void BuildMatCommands(TMainForm& form);
void MatView1Click(TMainForm& form);
void MatData1Click(TMainForm& form);
void BeamBar1Click(TMainForm& form);

// The bar list commands (BarCommands.cpp): "壁配筋", "スラブ配筋" and
// "連続基礎".
void BuildBarCommands(TMainForm& form);
void DefWall1Click(TMainForm& form);
void DefSlabBar1Click(TMainForm& form);
void DefFootB1Click(TMainForm& form);

// The report commands (ReportCommands.cpp).  CheckPrnJob: true when the
// chosen report items can be printed, else the reason is shown.
// "印刷書式と項目の設定", "印刷プレビュー", "印刷" and the hidden
// "エコープリントの作成".
void BuildReportCommands(TMainForm& form);
bool CheckPrnJob();
void PrintStyle1Click(TMainForm& form);
void Preview1Click(TMainForm& form);
void Print1Click(TMainForm& form);
void Echo1Click(TMainForm& form);

// The secondary-member commands (ToolsCommands.cpp): "二次部材の設計"
// hands the building to KVW2Tools and waits for it, "二次部材のデータ"
// opens the companion design programs' files.
void BuildToolsCommands(TMainForm& form);
void StartToolsProgram(TMainForm& form);
void ToolData1Click(TMainForm& form);

// The calculation commands (menu "実行(&R)"; CalcCommands.cpp and, for the
// run itself, CalcRun.cpp).  CboCalcOptClick sets the calculation level
// from the tool bar's box; MakeEcho writes the input echo (strEchoFile) and
// loads the current floor again.  RunCalc is one run: the checks, the run
// with the window's controls disabled, the valid flags and the redraw.
void BuildCalcCommands(TMainForm& form);
void CboCalcOptClick(int index);
void Calc1Click(TMainForm& form);
void CalcOpt1Click(TMainForm& form);
void ReCalc1Click(TMainForm& form);
void MakeEcho();
void RunCalc(TMainForm& form, int restart, int stage);

// The node commands on the selected grid points (NodeCommands.cpp).  The
// parallel and rotation moves go over every floor, whose files are replaced
// all together; the height move and the node load change the current floor
// only.  The moves on the floor in the tables; counter grows by the items
// changed.  ApplyParallelMove: every point marked in the window's
// NodeMoveMark takes direction code dir and the offsets (def 0 from the axis
// crossing, 1 added to the present ones).  ApplyRotation: every point of the
// line (kind 0 along X at Y index y0 from x0 to x1, kind 1 along Y at X
// index x0 from y0 to y1) turned about its pivot end (pivot: the last X or
// the first Y index, else the other end).
void BuildNodeCommands(TMainForm& form);
void ApplyParallelMove(TMainForm& form, int dir, int def, float moveX, float moveY, int& counter);
void ApplyRotation(int kind, int x0, int x1, int y0, int y1, int dir, double cosA, double sinA, bool pivot,
                   int& counter);
void MoveNodePararel(TMainForm& form);
void MoveNodeRotate(TMainForm& form);
void MoveNodeHeight(TMainForm& form);
void InputNodeLoad(TMainForm& form);

// "大梁の入力" (InputBeam.cpp): the beam picked last as the template of the
// dialog, whose result goes into every selected beam of the current floor;
// the wall items also into W2 while the frames stay valid.  Cancel ends the
// selection.
void BuildBeamCommands(TMainForm& form);
void InputBeam(TMainForm& form);

// The list commands (ListCommands.cpp).  HoldOverView: around a modal list
// editor, 1 before (the overview is locked and closed, remembering whether
// it showed), 2 after (shown again refreshed when it showed), 0 a refresh
// while it shows.  The list editors of the current floor's main beams and
// member loads and of the building's sub-beams, the building's floor load
// list "床(&F)..."; the list overview "部材モニター(&M)"; "未使用のリストを
// 削除(&U)..."; "環境設定(&E)...".
void BuildListCommands(TMainForm& form);
void HoldOverView(TMainForm& form, int mode);
void SetBeamList(TMainForm& form);
void SetSubBeamList(TMainForm& form);
void SetSlabList(TMainForm& form);
void SetBeamLoadList(TMainForm& form);
void OverView1Click(TMainForm& form);
void DelList1Click(TMainForm& form);
void EnvSet1Click(TMainForm& form);

// The floor framing editor over the selected spans (InputSubFrame.cpp).
void BuildFramingCommands(TMainForm& form);
void InputSubFrame(TMainForm& form);

// The grid points and beam rows of the plan (PlanEditing.cpp, beside the
// mouse editing and the member commands of the plan, TPlanEditing).
// FindFreeBeam, with flag 0: frees the BeamInfo rows no grid point names
// and returns the first free one (-1 none); another flag returns -1.
// ModifyNodeCondition switches grid point (nx, ny) between in use and not
// in use; true when done.  A point taken into use splits the beams passing
// over it.
int FindFreeBeam(int flag);
bool ModifyNodeCondition(int nx, int ny);

} // namespace kvw2
