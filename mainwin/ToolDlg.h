#pragma once
// The tool window: lists of the current floor's members per editing mode,
// from which members are picked and edited without the mouse on the plan.
// Created by the first paint of the main window and kept.
#include <QDialog>
#include <QTabWidget>

namespace kv6 {

class TToolDlg : public QDialog {
public:
    explicit TToolDlg(QWidget* parent = nullptr);
    // Refills every page from the current floor.
    void UpdateAll();
    // Refills one page.
    void UpdateCol();
    void UpdateBeam();
    void UpdateSubFrame();
    void UpdateNode();
    // Deselects every entry of a page (a selection in the plan ended).
    void InitCol();
    void InitBeam();
    void InitSubFrame();
    void InitNode();
    // Selects the entry of a member picked in the plan, when it is listed.
    void SetSelectCol(int nx, int ny);
    void SetSelectBeam(int nx, int ny, int xy);
    void SetSelectSubFrame(int n);
    void SetSelectNode(int nx, int ny);

    QTabWidget* ToolPage = nullptr; // pages "柱", "大梁", "床組", "節点"
};

extern TToolDlg* ToolDlg;

} // namespace kv6
