/*
 * Turns one slab bar set into its list text and back, and runs the dialog in which a set is
 * entered. Data goes from the caller through SetSet into the form's fields, through SetData into
 * the widgets, and back through OKBtnClick, where the form checks it. The fields take new values
 * after every check has passed, so Set returns the entered numbers after a confirmed dialog and
 * the ones handed in after a cancelled one.
 */
#include "common/gui/InpSlabBarData.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace kv {

// The order matters: the default set of the slab bar list stores indices into this list, so moving
// a name would change the meaning of stored numbers. List entries store the names themselves.
const QStringList& SlabBarNames() {
    static const QStringList names{QStringLiteral("D10"), QStringLiteral("D10D13"), QStringLiteral("D13"),
                                   QStringLiteral("D13D16"), QStringLiteral("D16")};
    return names;
}

QString SlabBarEntryText(const TSlabBarSet& set) {
    QString text = set.Mark;
    for (std::size_t i = 0; i < 4; ++i) {
        // An index outside the list falls back to 0, so an entry text always carries a known name.
        // Bar 2 with pitch 200 gives ";D13@200", and bar 9 would give ";D10@200".
        const int bar = set.Bar[i] >= 0 && set.Bar[i] < SlabBarNames().size() ? set.Bar[i] : 0;
        text += QLatin1Char(';') + SlabBarNames()[bar] + QLatin1Char('@') + QString::number(set.Pitch[i]);
    }
    return text;
}

TSlabBarSet ParseSlabBarEntry(const QString& entry) {
    TSlabBarSet set;
    const QStringList parts = entry.split(QLatin1Char(';'));
    set.Mark = parts.value(0);
    for (std::size_t i = 0; i < 4; ++i) {
        const QString spec = parts.value(static_cast<qsizetype>(i) + 1);
        const qsizetype at = spec.indexOf(QLatin1Char('@'));
        // The position keeps index 0 and pitch 0 from the set's initial values.
        if (at < 0) continue;
        // indexOf gives -1 for an unknown name, which max lifts to 0 so that the index can be used
        // directly.
        set.Bar[i] = std::max<int>(0, static_cast<int>(SlabBarNames().indexOf(spec.left(at).trimmed())));
        // A pitch edited by hand into something else than a whole number
        // opens as 0, which the entry dialog then refuses to store.
        bool ok = false;
        const int pitch = spec.mid(at + 1).trimmed().toInt(&ok);
        set.Pitch[i] = ok && pitch >= 0 && pitch <= std::numeric_limits<int16_t>::max() ? pitch : 0;
    }
    return set;
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpSlabBarDataForm::Clear() {
    strMark.clear();
    nBar.fill(0);
    nPitch.fill(0);
    strResult.clear();
    MarkEnabled = true;
    SetData();
    // SetData has just written "0" into each pitch text; an empty form shows blanks instead.
    for (QString& e : EditPitch) e.clear();
}

void TInpSlabBarDataForm::SetData() {
    EditMark = strMark;
    for (std::size_t i = 0; i < 4; ++i) {
        CboBar[i] = nBar[i] >= 0 && nBar[i] < SlabBarNames().size() ? nBar[i] : 0;
        EditPitch[i] = QString::number(nPitch[i]);
    }
}

bool TInpSlabBarDataForm::OKClick() {
    const QString mark = EditMark.trimmed();
    if (mark.isEmpty()) {
        ShowWarning(QStringLiteral("符号は必ず入力してください"));
        return false;
    }
    // ";" separates the parts of a list entry: a mark holding one would be
    // read back as another set.
    if (mark.contains(QLatin1Char(';'))) {
        ShowWarning(QStringLiteral("符号に「;」は使用出来ません"));
        return false;
    }
    // The pitches are gathered in a local array, so a refused input leaves nPitch untouched.
    std::array<int32_t, 4> pitch{};
    bool valid = true;
    for (std::size_t i = 0; i < 4; ++i) {
        float v = 0;
        // A text the reader refuses (it says so) counts as 0.
        if (!TextToReal(EditPitch[i].trimmed(), true, v)) v = 0;
        const double p = dlg::Truncated(v, 1.0, 0.1);
        // Written as a negated range test so that a NaN would be refused too. Pitch 0 fails here,
        // and 32767 is the largest value that fits the model's 16-bit items.
        if (!(p >= 1 && p <= std::numeric_limits<int16_t>::max()))
            valid = false;
        else
            pitch[i] = static_cast<int32_t>(p);
    }
    if (!valid) {
        ShowWarning(QStringLiteral("鉄筋間隔の入力値に誤りがあります"));
        return false;
    }
    // Every check has passed, so the fields and strResult change together from here on.
    strMark = mark;
    for (std::size_t i = 0; i < 4; ++i)
        nBar[i] = CboBar[i] >= 0 && CboBar[i] < SlabBarNames().size() ? CboBar[i] : 0;
    nPitch = pitch;
    TSlabBarSet set;
    set.Mark = strMark;
    set.Bar = nBar;
    set.Pitch = nPitch;
    strResult = SlabBarEntryText(set);
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpSlabBarDataDlg::TInpSlabBarDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("InpSlabBarDataDlg");
    setWindowTitle(QStringLiteral("スラブ配筋の入力"));
    EditMark = dlg::NewEdit(this, "EditMark", 120);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("符号"), this), 0, 0);
    grid->addWidget(EditMark, 0, 1);
    static const char* const kPositions[4] = {"短辺方向上端", "短辺方向下端", "長辺方向上端", "長辺方向下端"};
    static const char* const kCombos[4] = {"CboBar1", "CboBar2", "CboBar3", "CboBar4"};
    static const char* const kEdits[4] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        CboBar[k] = dlg::NewCombo(this, kCombos[i], SlabBarNames());
        EditPitch[k] = dlg::NewEdit(this, kEdits[i], 80);
        // Grid row 0 holds the mark, so position i sits in row i + 1.
        grid->addWidget(new QLabel(QString::fromUtf8(kPositions[i]), this), i + 1, 0);
        grid->addWidget(CboBar[k], i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("@"), this), i + 1, 2);
        grid->addWidget(EditPitch[k], i + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("mm"), this), i + 1, 4);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Escape does not come through here and ends with QDialog's own 0; the slab bar list takes any
    // result but 1 as cancelled.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    Form.Clear();
    // The widgets are emptied directly, since this class's SetData would show "0" for the pitches.
    EditMark->clear();
    for (std::size_t i = 0; i < 4; ++i) {
        CboBar[i]->setCurrentIndex(0);
        EditPitch[i]->clear();
    }
}

// Changes the fields and not the widgets; SetData must follow before the dialog is shown. strMark
// is a reference to the form's own mark.
void TInpSlabBarDataDlg::SetSet(const TSlabBarSet& set, bool markEnabled) {
    strMark = set.Mark;
    Form.nBar = set.Bar;
    Form.nPitch = set.Pitch;
    Form.MarkEnabled = markEnabled;
}

TSlabBarSet TInpSlabBarDataDlg::Set() const {
    TSlabBarSet set;
    set.Mark = Form.strMark;
    set.Bar = Form.nBar;
    set.Pitch = Form.nPitch;
    return set;
}

void TInpSlabBarDataDlg::SetData() {
    Form.SetData();
    EditMark->setText(Form.EditMark);
    EditMark->setEnabled(Form.MarkEnabled);
    for (std::size_t i = 0; i < 4; ++i) {
        CboBar[i]->setCurrentIndex(Form.CboBar[i]);
        EditPitch[i]->setText(Form.EditPitch[i]);
    }
}

void TInpSlabBarDataDlg::OKBtnClick() {
    Form.EditMark = EditMark->text();
    for (std::size_t i = 0; i < 4; ++i) {
        // currentIndex is -1 when nothing is chosen; OKClick turns that into 0.
        Form.CboBar[i] = CboBar[i]->currentIndex();
        Form.EditPitch[i] = EditPitch[i]->text();
    }
    if (Form.OKClick()) done(1);
}

} // namespace kv
