/*
 * Builds the form for adding a floor and holds the rules its callers connect to it.
 * BuildAddKaiForm creates the widgets on a given dialog and returns pointers to them, while
 * SetAddKaiBeamStat and AddKaiNameGiven work on whatever widgets they are passed. No signals are
 * connected here, so until the caller does so the boxes do not affect one another.
 */
#include "common/gui/AddKai.h"

#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TAddKaiParts BuildAddKaiForm(QDialog* dlg, std::span<const TAddKaiItem> items, const TAddKaiButtons& buttons) {
    TAddKaiParts p;
    dlg->setObjectName("AddKaiDlg");
    dlg->setWindowTitle(QStringLiteral("階の追加"));
    p.EditKai = new QLineEdit(dlg);
    p.EditKai->setObjectName("EditKai");
    for (const TAddKaiItem& item : items) {
        auto* c = new QCheckBox(QString::fromUtf8(item.text), dlg);
        c->setObjectName(QString::fromLatin1(item.name));
        p.Boxes.push_back(c);
    }
    p.Ok = new QPushButton(QStringLiteral("完了"), dlg);
    p.Ok->setObjectName(QString::fromLatin1(buttons.okName));
    p.Ok->setDefault(true);
    p.Cancel = new QPushButton(QString::fromUtf8(buttons.cancelText), dlg);
    p.Cancel->setObjectName(QString::fromLatin1(buttons.cancelName));

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("階名"), dlg));
    name->addWidget(p.EditKai);
    auto* group = new QGroupBox(QStringLiteral("コピーする項目"), dlg);
    auto* grid = new QGridLayout(group);
    const int n = static_cast<int>(p.Boxes.size());
    // Boxes fill the grid left to right, two a row: box 3 lands in row 1, column 1.
    for (int i = 0; i < n; ++i) grid->addWidget(p.Boxes[static_cast<std::size_t>(i)], i / 2, i % 2);
    // Rounding up gives the first free row. Five boxes occupy rows 0 to 2, so the notes go to rows
    // 3 and 4.
    const int notes = (n + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("節点情報・階の情報は必ずコピーされます"), group), notes, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("小梁と床荷重のリストは全階共通に使用します"), group), notes + 1, 0,
                    1, 2);
    auto* overwrite = new QLabel(QStringLiteral("既存の階名称を指定すると上書きされます"), dlg);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(p.Ok);
    row->addWidget(p.Cancel);
    auto* all = new QVBoxLayout(dlg);
    all->addLayout(name);
    all->addWidget(overwrite);
    all->addWidget(group);
    all->addLayout(row);
    return p;
}

void SetAddKaiBeamStat(QCheckBox* beamPlace, QCheckBox* beamList, QCheckBox* subFrame, QCheckBox* beamLoad) {
    const bool beams = beamPlace->isChecked();
    // Placed girders need their section list, so it is ticked before being locked. Clearing
    // beamPlace only unlocks the list and leaves its tick, whereas the two dependent boxes lose
    // theirs.
    if (beams) beamList->setChecked(true);
    beamList->setEnabled(!beams);
    if (!beams) {
        subFrame->setChecked(false);
        beamLoad->setChecked(false);
    }
    subFrame->setEnabled(beams);
    beamLoad->setEnabled(beams);
}

bool AddKaiNameGiven(QLineEdit* editKai) {
    // The name is trimmed only for this test; the field keeps its text as typed, blanks included.
    if (!editKai->text().trimmed().isEmpty()) return true;
    ShowWarning(QStringLiteral("階名は必ず入力して下さい"));
    editKai->setFocus();
    return false;
}

} // namespace kv
