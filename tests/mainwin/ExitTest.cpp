// The way out of the program: the exit command closes the window and the
// event loop ends with nothing of the window left waiting to run, the work
// files deleted and the settings written.
#include "MainFormFixture.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

using kvtest::MainFormTest;

namespace {

// Ends a loop when the watched window is hidden.
class THideWatcher : public QObject {
public:
    explicit THideWatcher(QEventLoop& loop) : fLoop(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) fLoop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& fLoop;
};

QStringList WorkFiles(const kv::TWorkBase& base) {
    return QDir(base.Folder()).entryList({base.Base() + QStringLiteral("*")}, QDir::Files);
}

TEST_F(MainFormTest, ExitEndsTheEventLoopWithNothingLeftWaiting) {
    auto& f = Start();
    f.show();
    QApplication::processEvents();
    const kv::TWorkBase& base = f.WorkBase();
    ASSERT_FALSE(WorkFiles(base).isEmpty());
    const QString folder = base.Folder(), name = base.Base();

    kv::TBoxAnswerer boxes;
    QEventLoop loop;
    THideWatcher watcher(loop);
    f.installEventFilter(&watcher);
    QTimer::singleShot(0, &f, [&f] { f.Commands().Run("Exit1"); });
    loop.exec();
    f.removeEventFilter(&watcher);

    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(boxes.Boxes().empty());
    // No timer of the window or of anything it owns, and no worker thread.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QList<QObject*> objects = f.findChildren<QObject*>();
    objects.prepend(&f);
    for (QObject* o : objects)
        EXPECT_TRUE(dispatcher->registeredTimers(o).isEmpty())
            << o->metaObject()->className() << " " << o->objectName().toStdString();
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    // Every work file of the run is gone; the settings are in the registry.
    EXPECT_TRUE(QDir(folder).entryList({name + QStringLiteral("*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(kv::RegKeyExists(kvtest::kDisplayKey));
    EXPECT_TRUE(kv::RegKeyExists(kvtest::kPrinterKey));
}

} // namespace
