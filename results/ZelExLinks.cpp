// The links of the ultimate-capacity page: the push-over step navigator, the
// story shear-drift graph and the text and XML exports of the shear-drift
// tables.
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "results/GraphQD.h"
#include "results/OutStep.h"
#include "results/ZelExCls.h"
#include "results/ZelExXml.h"
#include "ultimate/ExResults.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <algorithm>

namespace kv6 {

namespace {

// The values a step of the navigator puts in place of the capacity state:
// the story results and the spring values and numbers, with the model
// counts the step records are read with.
struct TStepState {
    TExStoryTable story = RsltEx;
    TExNodeQTable nodeQ = ExNodeQ;
    TExNodeNTable nodeN = ExNodeN;
    std::array<int32_t, 2> members = nExMemb;
    std::array<int32_t, 2> springs = nExSpring;
    void Restore() const {
        RsltEx = story;
        ExNodeQ = nodeQ;
        ExNodeN = nodeN;
        nExMemb = members;
        nExSpring = springs;
    }
};

// The hourglass while a file is written.
struct TWaitCursor {
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The main window the results window belongs to (itself when alone).
QWidget* MainWindowOf(QWidget* w) {
    QWidget* owner = w->parentWidget() ? w->parentWidget() : w;
    return owner->window();
}

} // namespace

void TZelExCls::LabelOutStepClick() {
    if (!OutStepDlg) return;
    const int d = nStrStat == 1 ? 1 : 0;
    if (!DirectionComputed() || CheckLoadDir()) return;
    QString st2;
    StressFileName(2, d == 1, CurLoad == 1, st2);
    if (!QFile::exists(st2)) {
        kv::ShowWarning(QStringLiteral("再度計算を実行して下さい"));
        return;
    }
    // A run that ended without a step has nothing to walk; the page says so.
    const int steps = ExStepCount(d, CurLoad);
    if (steps < 1) return;

    RadStrStat0->setChecked(true);
    RadStrStat0->setEnabled(false);
    RadStrStat1->setEnabled(false);
    const TStepState capacity;
    // The capacity state comes back from what was held before the first
    // step; the member files were never changed, so the frame's members are
    // read from them again.
    auto restore = [&] {
        capacity.Restore();
        const bool stress = ViewModeEx >= 5 && ViewModeEx <= 7;
        RadStrStat0->setEnabled(stress);
        RadStrStat1->setEnabled(stress);
        SetData();
        TheClear();
        ReDrawFrame();
    };
    try {
        const bool ready = PrepareStepMaps(d, CurLoad);
        // The model writer went through every frame of the direction.
        SetData();
        if (!ready) {
            restore();
            kv::ShowWarning(QStringLiteral("再度計算を実行して下さい"));
            return;
        }
        TOutStepDlg& dlg = *OutStepDlg;
        const int entry = std::clamp(CurFrame, 0, static_cast<int>(ViewFrameIndex.size()) - 1);
        dlg.CurFrame = ViewFrameIndex[size_t(entry)];
        dlg.CurDir = d;
        dlg.CurLoad = CurLoad;
        dlg.MaxStep = steps;
        dlg.adjustSize();
        const QPoint top = mapToGlobal(QPoint(0, 0));
        dlg.move(top.x() + MainWindowOf(this)->width() - 50 - dlg.frameGeometry().width(), top.y() + 50);
        dlg.exec();
        // The navigator shows steps only when opened from this link.
        dlg.MaxStep = 0;
    } catch (...) {
        OutStepDlg->MaxStep = 0;
        restore();
        throw;
    }
    restore();
}

void TZelExCls::LabelGraphQDClick() {
    if (!GraphQDDlg || CheckLoadDir()) return;
    TGraphQDDlg& g = *GraphQDDlg;
    g.CurDir = AddCond[kAddDirs] == 2 ? 1 : 0;
    (g.CurDir == 1 ? g.RadY : g.RadX)->setChecked(true);
    g.nLoad = CurLoad;
    g.SetScale();
    g.DrawGraph();
    g.adjustSize();
    const QWidget* main = MainWindowOf(this);
    g.move(main->frameGeometry().center() - g.rect().center());
    g.exec();
}

QString TZelExCls::SaveFileName(const QString& title, const QString& filter, const QString& suffix) {
    QString file;
    if (ChooseSaveFile) {
        file = ChooseSaveFile(title, filter, suffix);
    } else {
        QFileDialog dialog(this, title);
        dialog.setObjectName("SaveDialog1");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(suffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + suffix;
    return file;
}

void TZelExCls::LabelTxtQDClick() {
    if (CheckLoadDir()) return;
    const QString file =
        SaveFileName(QStringLiteral("「層せん断力-層間変形角」のテクスト出力"),
                     QStringLiteral("テクストファイル(*.txt);;すべてのファイル(*.*)"), QStringLiteral("txt"));
    if (file.isEmpty()) return;
    WriteQDText(file);
}

void TZelExCls::LabelXmlQDClick() {
    if (CheckLoadDir()) return;
    const QString file =
        SaveFileName(QStringLiteral("「層せん断力-層間変形角」のXML出力"),
                     QStringLiteral("XMLファイル(*.xml);;すべてのファイル(*.*)"), QStringLiteral("xml"));
    if (file.isEmpty()) return;
    kv::TIOResult result;
    {
        const TWaitCursor wait;
        TMakeXml xml;
        result = xml.WriteXmlFile(file, CurLoad);
    }
    kv::ShowIOError(result, QStringLiteral("LabelXmlQDClick"));
}

void TZelExCls::WriteQDText(const QString& FileName) {
    kv::TIOResult result;
    {
        const TWaitCursor wait;
        QByteArray bytes;
        for (const QString& line : MakeQDText(CurLoad)) bytes += kv::ToAnsi(line) + "\r\n";
        result = WriteExportFile(FileName, bytes);
    }
    kv::ShowIOError(result, QStringLiteral("WriteQDText"));
}

} // namespace kv6
