#include "dialogs/AllSelCont.h"

#include "dialogs/DlgNumbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv6 {

TAllSelContDlg* AllSelContDlg = nullptr;

namespace {

struct TGroup {
    const char* Title;
    int First; // index into the links
    int Count;
};

const std::array<TAllSelLink, kAllSelLinkCount> kLinks{{
    {"Label1", "階高", "AllKaidaka1"},
    {"Label2", "階名称", "AllKaiName1"},
    {"Label3", "標準梁せい", "AllStdBeam1"},
    {"Label4", "標準スラブ厚", "AllStdSlab1"},
    {"Label5", "標準床の室名", "AllStdRoom1"},
    {"Label16", "層せん断力の割増し率", "AllEq1"},
    {"Label17", "追加地震力", "AllEq2"},
    {"Label8", "鉄骨部材の耐火被覆重量", "AllFinS1"},
    {"Label9", "鉄骨大梁の重量割増し率", "AllBeamS1"},
    {"Label10", "コンクリート強度", "AllFc1"},
    {"Label6", "鉄筋コンクリートの単位重量", "AllGamma1"},
    {"Label7", "コンクリート部材の仕上げ重量", "AllFinRC1"},
    {"Label11", "耐震壁の剛性低下率", "AllBetaE1"},
    {"Label12", "雑壁の剛性低下率", "AllBetaZ1"},
    {"Label13", "雑壁の剛性倍率または剛性", "AllZWall1"},
    {"Label14", "雑壁剛性の基準柱 ( X方向 )", "AllStdColX1"},
    {"Label15", "雑壁剛性の基準柱 ( Y方向 )", "AllStdColY1"},
}};

const TGroup kGroups[] = {
    {"基本データ", 0, 5},
    {"地震力関連", 5, 2},
    {"鉄骨関連", 7, 2},
    {"鉄筋コンクリート関連", 9, 8},
};

// The number in "LabelN".
int LabelNumber(const char* name) {
    return QString::fromLatin1(name).mid(5).toInt();
}

} // namespace

const std::array<TAllSelLink, kAllSelLinkCount>& AllSelLinks() {
    return kLinks;
}

TAllSelContDlg::TAllSelContDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AllSelContDlg");
    setWindowTitle(QStringLiteral("各階情報の選択"));
    auto* all = new QVBoxLayout(this);
    for (const TGroup& g : kGroups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.Title), this);
        auto* lay = new QVBoxLayout(box);
        for (int i = g.First; i < g.First + g.Count; ++i) {
            const TAllSelLink& link = kLinks[static_cast<std::size_t>(i)];
            const int n = LabelNumber(link.Label);
            QLabel* label = dlg::NewLink(box, link.Label, link.Caption, [this, n] { LinkClick(n); });
            Labels[static_cast<std::size_t>(n)] = label;
            lay->addWidget(label);
        }
        all->addWidget(box);
    }
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    all->addLayout(buttons);
}

void TAllSelContDlg::LinkClick(int link) {
    if (!RunCommand) return;
    for (const TAllSelLink& l : kLinks)
        if (LabelNumber(l.Label) == link) {
            RunCommand(l.Command);
            return;
        }
}

} // namespace kv6
