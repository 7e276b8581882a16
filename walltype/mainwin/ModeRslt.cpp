/*
 * Shows six exclusive choices and passes the index of the clicked one to fModes, which holds the
 * view; the box keeps no copy of it.
 */
#include "walltype/mainwin/ModeRslt.h"

#include "common/CommandGuard.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvw2 {

TModeRsltDlg::TModeRsltDlg(QWidget* parent, TEditModes& modes) : QDialog(parent, Qt::Tool), fModes(modes) {
    setObjectName("ModeRsltDlg");
    setWindowTitle(QStringLiteral("結果の表示"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("表示内容"), this);
    panel->setObjectName("PanelRslt");
    auto* inner = new QVBoxLayout(panel);
    const char* const captions[6] = {"なし",       "壁量",           "常時軸力",
                                     "基礎用軸力", "地震時せん断力", "ねじれ補正値"};
    for (int i = 0; i < 6; ++i) {
        QRadioButton*& r = RadRslt[static_cast<std::size_t>(i)];
        r = new QRadioButton(QString::fromUtf8(captions[i]), panel);
        r->setObjectName(QStringLiteral("RadRslt%1").arg(i));
        inner->addWidget(r);
        // The index is captured by value, so each button reports its own position, and the order
        // of the captions fixes the view numbers.
        connect(r, &QRadioButton::clicked, this, kv::Guarded("RadRslt", [this, i] { RadRsltClick(i); }));
        // Every choice but the first starts disabled, which leaves "なし" as the one that can be
        // picked at first.
        if (i > 0) r->setEnabled(false);
    }
    RadRslt[0]->setChecked(true);
    layout->addWidget(panel);
    auto* note = new QLabel(QStringLiteral("基礎用軸力は最下階でのみ表示されます"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

// Expects 0 to 5; 2, for example, comes from "常時軸力".
void TModeRsltDlg::RadRsltClick(int view) {
    fModes.SelectResultView(view);
}

} // namespace kvw2
