// The shared panel of per-floor commands runs the links its edition gives.
#include "common/gui/AllSelCont.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(AllSelContTest, LinksRunTheirCommandsByLabelNumber) {
    static const kv::TAllSelLink links[] = {{"Label1", "階高", "AllKaidaka1"}, {"Label16", "追加地震力", "AllEq2"}};
    static const kv::TAllSelGroup groups[] = {{"基本データ", 0, 1}, {"地震力関連", 1, 1}};
    kv::TAllSelContDlg panel(nullptr, links, groups);
    ASSERT_EQ(panel.Labels.size(), 17u);
    ASSERT_NE(panel.Labels[16], nullptr);
    EXPECT_EQ(panel.Labels[16]->text().contains("追加地震力"), true);
    EXPECT_EQ(panel.Labels[2], nullptr);

    std::vector<QString> run;
    panel.LinkClick(16); // no command installed: nothing happens
    panel.RunCommand = [&](const char* c) {
        run.push_back(QString::fromLatin1(c));
        return true;
    };
    panel.LinkClick(1);
    panel.LinkClick(16);
    panel.LinkClick(5); // no such link
    EXPECT_EQ(run, (std::vector<QString>{"AllKaidaka1", "AllEq2"}));
}

} // namespace
