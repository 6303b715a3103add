// The high-contrast look on the offscreen platform: the H key, the title
// strip's action and the desktop's setting switch the whole window (every
// picture, the board as it stands, the texts' colours, an open options
// dialog), and switching back gives the default look pixel for pixel.
#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <cmath>

#include "state_for_tests.h"
#include "window_fixture.h"

using namespace tavelkorn;
using namespace tavelkorn::testing;

namespace {

void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    if (!to) qFatal("no window has the keyboard");
    QTest::keyClick(to, Qt::Key(key), mods);
}

// WCAG 2.1's relative luminance and contrast.
double Luminance(QRgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether every pixel is black, white or a gray: no colour anywhere.
bool Neutral(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
        }
    return true;
}

}  // namespace

class LookTest : public QObject, WindowFixture {
    Q_OBJECT

    QImage Window() { return main->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QString Said() { return Find("Announcer")->accessibleName(); }
    Look Now() { return main->Pictures().CurrentLook(); }

    // A game B of 4 x 4 with all three tones, no line of one colour.
    void DealThreeTones() {
        Edit(main->Game()).BoardSize = 4;
        random.ScriptBoard({"WB.W", "BWB.", ".BWB", "WB.W"});
        main->Game().NewGameB();
    }

private slots:
    void init() {
        OpenWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        main->Timer().stop();
    }
    void cleanup() { main.reset(); }

    void hSwitchesTheWholeWindowAndBack_data() {
        QTest::addColumn<QString>("shown");
        QTest::newRow("the bare board at start") << "bare";
        QTest::newRow("game B") << "balls";
        QTest::newRow("a reward picture on the board") << "reward";
        QTest::newRow("the title menu held open") << "menu";
    }
    void hSwitchesTheWholeWindowAndBack() {
        QFETCH(QString, shown);
        if (shown != "bare") DealThreeTones();
        if (shown == "reward") main->SetBoardPicture(4);
        if (shown == "menu") Send(Find("TitleStrip"), QEvent::MouseButtonPress, {5, 5});
        const QImage before = Window();
        const Surface& board = main->BoardSurface();

        Key(Qt::Key_H);
        QCOMPARE(Now(), Look::HighContrast);
        QCOMPARE(Status(), QString("High contrast on"));
        QCOMPARE(Said(), QString("High contrast on"));
        // every picture drawn anew: nothing of the default look's colours is
        // left (the reward pictures are the same in both looks, and the menu
        // strip's game B zone is blue)
        QImage high = Window();
        if (shown == "reward") QPainter(&high).fillRect(InPixels(QRect(32, 80, 256, 256)), Qt::white);
        if (shown != "menu") QVERIFY(Neutral(high));
        auto& pictures = main->Pictures();
        if (shown == "bare")
            QCOMPARE(board.ScreenImage(), ImageOf(pictures.List3(PictureLists::kBoardBackground)));
        if (shown == "reward") QCOMPARE(board.ScreenImage(), ImageOf(pictures.List3(4)));
        if (shown == "balls") {
            const char* keys[] = {"black", "gray", "white"};
            const GameState& state = main->Game().State();
            for (int c = 1; c <= 4; ++c)
                for (int r = 1; r <= 4; ++r)
                    QCOMPARE(board.ScreenImage().copy(InPixels(QRect(32 * (c - 1), 32 * (r - 1), 32, 32))),
                             ImageOf(List1Picture(pictures, keys[state.Cells(c, r) + 1])));
            QVERIFY(Shows("TriesIndicator", "three"));
        }
        if (shown == "menu")
            QCOMPARE(Find<Surface>("TitleStrip")->ScreenImage(), ImageOf(pictures.List2("menu")));
        QVERIFY(Shows("LeftArrow_0", "sred"));
        QVERIFY(Shows("FixAllButton", "redeye"));

        Key(Qt::Key_H);
        QCOMPARE(Now(), Look::Default);
        QCOMPARE(Status(), QString("High contrast off"));
        QCOMPARE(Said(), QString("High contrast off"));
        // all but the status line as it was
        QCOMPARE(Window().copy(InPixels(QRect(0, 0, 321, 368))),
                 before.copy(InPixels(QRect(0, 0, 321, 368))));
        if (shown == "menu") Send(Find("TitleStrip"), QEvent::MouseButtonRelease, {5, -40});
    }

    // A screen reader's way: the title strip's action, which says what it did.
    void titleStripAction() {
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Find("TitleStrip"));
        QVERIFY(strip->actionInterface()->actionNames().contains("High contrast on or off"));
        strip->actionInterface()->doAction("High contrast on or off");
        QTRY_COMPARE(Now(), Look::HighContrast);
        QTRY_COMPARE(Said(), QString("High contrast on"));
    }

    // The desktop's setting as it is at start is taken silently, unless the
    // player has already chosen with H; a change on the desktop later always is.
    void desktopSettingAndTheHKey() {
        main->DesktopAsks(Look::HighContrast, true);
        QCOMPARE(Now(), Look::HighContrast);
        QCOMPARE(Status(), QString("Welcome !"));
        Key(Qt::Key_H);
        QCOMPARE(Now(), Look::Default);
        main->DesktopAsks(Look::HighContrast, true);  // an answer that comes late
        QCOMPARE(Now(), Look::Default);
        main->DesktopAsks(Look::HighContrast, false);  // the desktop's switch turned on
        QCOMPARE(Now(), Look::HighContrast);
    }

    // Inverted, the high-contrast gray ball barely changes; the guides are
    // black or white instead, whichever stands out from each pixel.
    void guidesStandOutFromEveryPixel() {
        DealThreeTones();
        Key(Qt::Key_H);
        Surface& board = main->BoardSurface();
        Send(Find("Board"), QEvent::MouseMove, {40, 40}, Qt::NoButton);  // cell (2, 2)
        const QImage shown = board.ScreenImage(), under = board.PersistentImage();
        int drawn = 0;
        for (int at : {32, 63})
            for (int along = 0; along < 256; ++along) {
                if (along == 32 || along == 63) continue;  // where two guides cross, both undo each other
                for (QPoint p : {QPoint(along, at), QPoint(at, along)}) {
                    const double contrast =
                        Contrast(shown.pixel(AtPixel(p.x(), p.y())), under.pixel(AtPixel(p.x(), p.y())));
                    if (contrast < 4.5)
                        QFAIL(qPrintable(QString("the guide at %1, %2 stands out by %3 : 1 only")
                                             .arg(p.x())
                                             .arg(p.y())
                                             .arg(contrast)));
                    ++drawn;
                }
            }
        QCOMPARE(drawn, 4 * 254);
    }

    // The options dialog opens in the look, and follows a switch while open;
    // its texts are black on white.
    void optionsDialog() {
        Key(Qt::Key_H);
        bool ran = false;
        WhenModal([&](QWidget* dialog) {
            const auto closing = qScopeGuard([dialog] { dialog->close(); });  // also when a check fails
            auto* tries = dialog->findChild<PictureView*>("TriesButton");
            QVERIFY(Shows(tries, "sred"));
            const QImage high = ImageOf(tries->pixmap());
            const QImage preview = dialog->findChild<Surface*>("SizePreview")->ScreenImage();
            QCOMPARE(preview.copy(InPixels(QRect(0, 0, 32, 32))), ImageOf(main->Pictures().List1("white")));
            for (auto role : {QPalette::WindowText, QPalette::Text})
                QCOMPARE(dialog->palette().color(role), QColor(Qt::black));
            QCOMPARE(dialog->palette().color(QPalette::Window), QColor(Qt::white));
            main->DesktopAsks(Look::Default, false);
            QVERIFY(Shows(tries, "sred"));
            QVERIFY(ImageOf(tries->pixmap()) != high);
            QCOMPARE(
                dialog->findChild<Surface*>("SizePreview")->ScreenImage().copy(InPixels(QRect(0, 0, 32, 32))),
                ImageOf(main->Pictures().List1("white")));
            ran = true;
        });
        Key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(ran);
    }

    // The rules panel: black on white in the look, its scroll bar's handle
    // black; back in the default look it is as one made in the default look.
    void rulesPanel() {
        Key(Qt::Key_H);
        Key(Qt::Key_F1);
        auto* rules = Find<QTextEdit>("RulesPanel");
        QCOMPARE(rules->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(rules->palette().color(QPalette::Base), QColor(Qt::white));
        const QImage bar = rules->verticalScrollBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int black = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x) black += bar.pixel(x, y) == qRgb(0, 0, 0);
        QVERIFY2(black > bar.width() * bar.height() / 4, "the scroll bar's handle is not black");
        Key(Qt::Key_Escape);
        Key(Qt::Key_H);
        Key(Qt::Key_F1);
        QApplication::processEvents();  // the panel's layout, after its scroll bar changed
        const QImage back = rules->grab().toImage().convertToFormat(QImage::Format_RGB32);

        OpenWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        Key(Qt::Key_F1);
        QCOMPARE(back, Find<QTextEdit>("RulesPanel")->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "look_test.moc"
