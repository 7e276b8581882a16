// KV6: the main program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KV6");
    QApplication::setApplicationDisplayName("Kelvane");
    QMainWindow w;
    w.setWindowTitle("無題 - Kelvane");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
