// The toolkit's floor for the start-up benchmark: the least a Qt 6 Widgets
// program of the game's size does before its first paint. A QApplication and
// one plain QWidget of the main window's size, with a title.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Qt floor widgets");
    window.setFixedSize(321, 384);
    window.show();
    return app.exec();
}
