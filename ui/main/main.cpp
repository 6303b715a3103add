#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Tavelkorns game");
    w.setFixedSize(321, 384);
    w.show();
    return app.exec();
}
