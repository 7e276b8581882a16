/*
 * Keeps the slab bar sets as text entries, moves them between the settings file and a list view,
 * and edits the default set and the edge distance held in the model. The form class holds the
 * state and the rules without widgets; the dialog passes clicks to it and refills the view when a
 * call reports a change. The form reaches the entry dialog through the EditEntry callback, which
 * the dialog's constructor installs. List edits stay in memory until OKClick writes them, while a
 * new default set goes into the model at once.
 */
#include "common/gui/InpSlabBar.h"

#include "common/TextNumbers.h"
#include "common/gui/DlgNumbers.h"
#include "platform/IOResult.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace kv {

namespace {

const QString kSection = QStringLiteral("SlabList");
const QString kDefaultMark = QStringLiteral("初期設定値");

// Keys count from 1 and list positions from 0, so i = 0 gives "List1".
QString ListKey(int i) {
    return QStringLiteral("List%1").arg(i + 1);
}

} // namespace

QStringList ReadSlabBarList(const TIniFile& ini) {
    QStringList entries;
    for (int i = 0;; ++i) {
        // A gap in the numbering ends the list: with List1, List2 and List4 stored, two entries
        // are read.
        const QString entry = ini.ReadString(kSection, ListKey(i));
        if (entry.isEmpty()) break;
        entries << entry;
    }
    return entries;
}

bool WriteSlabBarList(TIniFile& ini, const QStringList& entries) {
    // Nothing to write and nothing to remove: the file is left alone.
    if (entries.isEmpty() && !ini.SectionExists(kSection)) return true;
    // The whole section is replaced, so that no key of a longer old list
    // stays behind the new one.
    ini.EraseSection(kSection);
    // Keys are numbered afresh from the list positions, so a deleted entry leaves no gap at which
    // ReadSlabBarList would stop.
    for (int i = 0; i < entries.size(); ++i) ini.WriteString(kSection, ListKey(i), entries[i]);
    return ini.UpdateFile();
}

// The model arrays use items 1 to 4, while the returned set counts from 0 with the pitches behind
// the bars: Bars[1] goes to set[0] and Pitches[1] to set[4]. Both pointers must be set, as they
// are not tested here.
std::array<int16_t, 8> SlabBarDefault(const TSlabBarSettings& s) {
    std::array<int16_t, 8> set{};
    for (std::size_t i = 0; i < 4; ++i) {
        set[i] = (*s.Bars)[i + 1];
        set[i + 4] = (*s.Pitches)[i + 1];
    }
    return set;
}

// The exact reverse of SlabBarDefault; item 0 of both model arrays is left alone.
void SetSlabBarDefault(const TSlabBarSettings& s, const std::array<int16_t, 8>& set) {
    for (std::size_t i = 0; i < 4; ++i) {
        (*s.Bars)[i + 1] = set[i];
        (*s.Pitches)[i + 1] = set[i + 4];
    }
}

// ---------------------------------------------------------------------------
// Form state
// ---------------------------------------------------------------------------

void TInpSlabBarForm::Create(const TIniFile& ini) {
    ModifiedFlag = 0;
    strSlabBar = ReadSlabBarList(ini);
    Selected = -1;
    ListFocused = false;
    UpdateEnabled = DeleteEnabled = false;
    // Cover is read without a test, so it must point into the model before Create is called.
    Edit1 = QString::number(*Settings.Cover);
}

std::vector<QStringList> TInpSlabBarForm::Rows() const {
    std::vector<QStringList> rows;
    for (const QString& entry : strSlabBar) {
        const QStringList parts = entry.split(QLatin1Char(';'));
        QStringList row{parts.value(0)};
        // value() gives an empty text for a missing part, so a short entry still fills five
        // columns: "S1;D10@200" gives the mark, one specification and three empty cells.
        for (qsizetype i = 1; i <= 4; ++i) row << parts.value(i);
        rows.push_back(row);
    }
    return rows;
}

void TInpSlabBarForm::Select(int row) {
    // A row outside the list counts as no selection, which keeps Selected either -1 or a valid
    // index at this point.
    Selected = row >= 0 && row < strSlabBar.size() ? row : -1;
    SetStat();
}

void TInpSlabBarForm::SetStat() {
    UpdateEnabled = DeleteEnabled = Selected >= 0 && (ListFocused || !Settings.LinksNeedFocus);
}

bool TInpSlabBarForm::AddClick() {
    // Calling an empty std::function would throw, so a form without the callback reports no
    // change.
    if (!EditEntry) return false;
    TSlabBarSet set;
    if (!EditEntry(set, true)) return false;
    strSlabBar << SlabBarEntryText(set);
    return true;
}

bool TInpSlabBarForm::UpdateClick() {
    if (Selected < 0 || Selected >= strSlabBar.size() || !EditEntry) return false;
    // The dialog works on a parsed copy; the stored entry is replaced after a confirmed edit and
    // is otherwise left as it was.
    TSlabBarSet set = ParseSlabBarEntry(strSlabBar[Selected]);
    if (!EditEntry(set, true)) return false;
    strSlabBar[Selected] = SlabBarEntryText(set);
    return true;
}

bool TInpSlabBarForm::DeleteClick() {
    if (Selected < 0 || Selected >= strSlabBar.size()) return false;
    if (!AskYesNo(QStringLiteral("選択されたリストを削除してもよろしいですか？"))) return false;
    strSlabBar.removeAt(Selected);
    // The entries behind the removed one move up, so the old index would now mean a different
    // entry.
    Selected = -1;
    SetStat();
    return true;
}

bool TInpSlabBarForm::DefaultClick() {
    if (!EditEntry) return false;
    const std::array<int16_t, 8> before = SlabBarDefault(Settings);
    TSlabBarSet set;
    // This mark is just a caption for the entry dialog, whose mark edit is locked by the false
    // below. It is not stored with the default set.
    set.Mark = kDefaultMark;
    for (std::size_t i = 0; i < 4; ++i) {
        set.Bar[i] = before[i];
        set.Pitch[i] = before[i + 4];
    }
    if (!EditEntry(set, false)) return false;
    std::array<int16_t, 8> after{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The narrowing loses nothing for values from the entry dialog: its OKClick lets through
        // indices 0 to 4 and pitches 1 to 32767.
        after[i] = static_cast<int16_t>(set.Bar[i]);
        after[i + 4] = static_cast<int16_t>(set.Pitch[i]);
    }
    // Confirming the same eight numbers is no change, so ModifiedFlag stays as it is.
    if (after == before) return false;
    // The set is changed at once, whichever button closes the list.
    SetSlabBarDefault(Settings, after);
    if (Settings.DefaultInDocument) ++ModifiedFlag;
    return true;
}

bool TInpSlabBarForm::OKClick(TIniFile& ini) {
    // The file comes first: if it cannot be written, neither the distance nor ModifiedFlag has
    // been touched and the user can try again or cancel.
    if (!WriteSlabBarList(ini, strSlabBar)) {
        ShowIOWarning(
            TIOResult::Failure(ioWriteError, ini.FileName(), QStringLiteral("settings not written")));
        return false;
    }
    float v = 0;
    // A text that is refused, or a value not above 0.1, keeps the old distance; the method still
    // returns true, so the dialog closes.
    if (TextToReal(Edit1.trimmed(), true, v) && v > 0.1f) {
        const double depth = dlg::Truncated(v, 1.0, 0.1);
        int16_t item = 0;
        if (dlg::FitShort(depth, item) && item != *Settings.Cover) {
            *Settings.Cover = item;
            ++ModifiedFlag;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

TInpSlabBarDlg::TInpSlabBarDlg(QWidget* parent, TSlabBarSettings settings)
    : QDialog(parent), Form(std::move(settings)) {
    setObjectName("InpSlabBarDlg");
    setWindowTitle(QStringLiteral("スラブ配筋リスト"));
    auto* notes = new QLabel(
        QStringLiteral("このデータは「二次部材の設計」でスラブの断面計算を行う場合に使用されます。\n"
                       "断面計算指定があるスラブの符号と同じ符号が以下のリストに見つかった場合、"
                       "その配筋データを使用して断面計算を行います。該当するデータがない場合は"
                       "「初期設定値」が使用されます。\n"
                       "以下のリストはこのデータに固有のものではなく、すべてのデータで共通に使用されます。"),
        this);
    notes->setWordWrap(true);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("スラブ符号"), QStringLiteral("短辺方向上端"),
                                QStringLiteral("短辺方向下端"), QStringLiteral("長辺方向上端"),
                                QStringLiteral("長辺方向下端")});
    ListView1->setMinimumWidth(560);
    // Focus changes of the list arrive in eventFilter, which keeps Form.ListFocused up to date.
    ListView1->installEventFilter(this);
    LabelAdd = dlg::NewLink(this, "LabelAdd", "新規", [this] { Run(Form.AddClick()); });
    LabelUpdate = dlg::NewLink(this, "LabelUpdate", "更新", [this] { Run(Form.UpdateClick()); });
    LabelDelete = dlg::NewLink(this, "LabelDelete", "削除", [this] { Run(Form.DeleteClick()); });
    // The result is dropped because the default set has no row in the list view, so there is
    // nothing to refill.
    LabelDefault =
        dlg::NewLink(this, "LabelDefault", "初期設定値の確認と更新", [this] { Form.DefaultClick(); });
    auto* links = new QHBoxLayout;
    for (QLabel* l : {LabelAdd, LabelUpdate, LabelDelete}) links->addWidget(l);
    links->addStretch();
    links->addWidget(LabelDefault);
    Edit1 = dlg::NewEdit(this, "Edit1", 80);
    auto* depth = new QHBoxLayout;
    depth->addWidget(new QLabel(QStringLiteral("スラブのコンクリート縁から引張鉄筋重心位置まで"), this));
    depth->addWidget(Edit1);
    depth->addWidget(new QLabel(QStringLiteral("mm"), this));
    depth->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addWidget(notes);
    all->addWidget(ListView1);
    all->addLayout(links);
    all->addLayout(depth);
    all->addLayout(dlg::NewOkCancelRow(this, QStringLiteral("中止"), OKBtn, CancelBtn));
    OKBtn->setText(QStringLiteral("完了"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        // SetData clears and reselects rows itself. Without this guard the clearing would pass -1
        // to Form.Select and lose the selection that SetData is about to restore.
        if (FShowing) return;
        const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
        // A row is chosen in the list, which then has the focus.
        Form.ListFocused = true;
        Form.Select(items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first()));
        SetStat();
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { Run(Form.UpdateClick()); });

    // The entry dialog: the start-up form when there is one, placed 50
    // pixels right of and below this one.
    Form.EditEntry = [this](TSlabBarSet& set, bool markEnabled) {
        TInpSlabBarDataDlg* shared = Form.Settings.EntryDlg;
        std::unique_ptr<TInpSlabBarDataDlg> own;
        // A dialog made here lives for this one call; the shared one stays with its owner.
        if (!shared) own = std::make_unique<TInpSlabBarDataDlg>(this);
        TInpSlabBarDataDlg& d = shared ? *shared : *own;
        d.move(pos() + QPoint(50, 50));
        // SetSet fills the fields and SetData copies them to the widgets. In the other order a
        // shared dialog would show the set of its previous use.
        d.SetSet(set, markEnabled);
        d.SetData();
        if (d.exec() != 1) return false;
        set = d.Set();
        return true;
    };

    const TIniFile ini(Form.Settings.IniPath);
    // Create loads the list into the form but puts no rows into the view; that is left to SetData.
    Form.Create(ini);
    Edit1->setText(Form.Edit1);
    SetStat();
}

void TInpSlabBarDlg::SetData() {
    FShowing = true;
    ListView1->clear();
    for (const QStringList& row : Form.Rows()) ListView1->addTopLevelItem(new QTreeWidgetItem(row));
    // Selected survives an add or update, so the same row is marked again; after a deletion it is
    // -1 and no row is marked.
    if (Form.Selected >= 0 && Form.Selected < ListView1->topLevelItemCount())
        ListView1->topLevelItem(Form.Selected)->setSelected(true);
    FShowing = false;
    SetStat();
}

void TInpSlabBarDlg::SetStat() {
    Form.SetStat();
    LabelUpdate->setEnabled(Form.UpdateEnabled);
    LabelDelete->setEnabled(Form.DeleteEnabled);
}

bool TInpSlabBarDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        Form.ListFocused = event->type() == QEvent::FocusIn;
        SetStat();
    }
    // The event is passed on, so the list still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void TInpSlabBarDlg::Run(bool changed) {
    if (changed) SetData();
}

void TInpSlabBarDlg::OKBtnClick() {
    // OKClick reads the form's text and not the widget, so the text is copied first.
    Form.Edit1 = Edit1->text();
    TIniFile ini(Form.Settings.IniPath);
    if (Form.OKClick(ini)) done(1);
}

} // namespace kv
