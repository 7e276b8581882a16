// Every dialog the main window makes at start-up, shown: its frame lies
// inside the screen's available area (even when its saved place is partly
// beyond the edge), it fits a screen of 1280 x 800, and no one-line label
// is narrower than its text.
#include "MainFormFixture.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DefCol.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DefSubBeam.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QScreen>
#include <QTextDocument>
#include <memory>
#include <vector>

using kvtest::MainFormTest;

TEST_F(MainFormTest, DialogsFitTheScreenAndTheirTexts) {
    auto& f = StartWithForms();
    f.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    int shown = 0;
    // The list editors are made when their command runs.
    std::vector<std::unique_ptr<QDialog>> editors;
    editors.push_back(std::make_unique<kv6::TDefColDlg>(&f));
    editors.push_back(std::make_unique<kv6::TDefBeamDlg>(&f));
    editors.push_back(std::make_unique<kv6::TDefSubBeamDlg>(&f));
    editors.push_back(std::make_unique<kv6::TDefSlabDlg>(&f));
    editors.push_back(std::make_unique<kv6::TDefBeamLoadDlg>(&f));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d) continue;
        // Placed partly beyond the right edge, as a saved position can leave it.
        d->move(screen.right() - d->width() / 2, d->y());
        d->show();
        QCoreApplication::processEvents();
        ++shown;
        const QString name = d->objectName() + " " + d->windowTitle();
        // Each fits a screen of 1280 x 800, and lies inside this one (as far
        // as this one is large enough).
        const QRect frame = d->frameGeometry();
        const bool fitsHere = frame.width() <= screen.width() && frame.height() <= screen.height();
        if (frame.width() > 1280 || frame.height() > 800 || (fitsHere && !screen.contains(frame)) ||
            !screen.contains(frame.topLeft()))
            ADD_FAILURE() << "outside: " << name.toStdString() << " " << d->frameGeometry().x() << ","
                          << d->frameGeometry().y() << " " << d->frameGeometry().width() << "x"
                          << d->frameGeometry().height();
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            int widest = 0;
            for (const QString& line : l->text().split('\n'))
                widest = std::max(widest, l->fontMetrics().horizontalAdvance(QString(line).remove('&')));
            if (widest > l->contentsRect().width())
                ADD_FAILURE() << "clipped: " << name.toStdString() << " / " << l->objectName().toStdString() << " \""
                              << l->text().toStdString() << "\" " << widest << " > " << l->contentsRect().width();
        }
        // Every tab shows its whole caption, without scroll buttons.
        for (QTabWidget* t : d->findChildren<QTabWidget*>()) {
            if (!t->isVisible()) continue;
            QTabBar* bar = t->tabBar();
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)) ||
                    bar->tabRect(i).right() > bar->width())
                    ADD_FAILURE() << "tab cut: " << name.toStdString() << " / " << bar->tabText(i).toStdString();
        }
        // A field's hint is read whole.
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->placeholderText().isEmpty()) continue;
            if (e->fontMetrics().horizontalAdvance(e->placeholderText()) > e->contentsRect().width() - 8)
                ADD_FAILURE() << "hint cut: " << name.toStdString() << " / " << e->objectName().toStdString();
        }
        d->hide();
    }
    EXPECT_GT(shown, 40); // the forms made at start-up
}
