// The yardstick for the console's start: a bare Qt window the size of the
// control panel, shown the way the panel is shown.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(1012, 554);
    window.show();
    return QApplication::exec();
}
