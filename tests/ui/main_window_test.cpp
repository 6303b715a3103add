// The real main window on the offscreen platform, driven with pointer events.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

#include "rules_text.h"
#include "state_for_tests.h"
#include "window_fixture.h"

using namespace tavelkorn;
using namespace tavelkorn::testing;

class MainWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    GlyphLabel* Label(const QString& name) { return Find<GlyphLabel>(name); }
    // Gives a full press and release through QTest at a point mapped by AtPixel, whereas Send
    // delivers one event at a time; the default (5, 5) lies inside every 32-unit control, so a
    // bare Click(w) always lands on the control.
    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {5, 5}) {
        QTest::mouseClick(w, button, {}, AtPixel(at.x(), at.y()));
    }

private slots:
    // Each slot gets a fresh window from OpenWindow, and cleanup drops it, so cue lists, status
    // text and game state always start from the values that startUp checks.
    void init() {
        OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // With the timer stopped, no tick can wipe guides or reward pictures between two steps;
        // slots that need a tick call Game().TimerTick() themselves.
        main->Timer().stop();  // ticks are driven by hand here
    }
    void cleanup() { main.reset(); }

    // The baseline every other slot builds on: exactly one cue, doorslam.wav, is recorded at
    // start-up, which is why later slots expect a cue count of 1 when nothing should have sounded.
    void startUp() {
        QCOMPARE(main->windowTitle(), QString("Tavelkorns game"));
        QCOMPARE(main->size(), InPixels(QSize(321, 384)));
        QCOMPARE(sound.cues, QStringList{"doorslam.wav"});
        QCOMPARE(Status(), QString("Welcome !"));
        QCOMPARE(Label("Score")->text(), QString());
        QVERIFY(Shows("TriesIndicator", "girl"));
        // findChild is used instead of Find here, because the panel must not exist yet and Find is
        // used elsewhere only on children that already exist.
        QVERIFY(!main->findChild<QWidget*>("RulesPanel"));  // made when first shown
        QVERIFY(!Find("RulesOkBar")->isVisible());
        // dealt but not drawn: the bare board background
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(11)));
        // An 8 by 8 board is the default, which matches the eight arrows per side that layout_data
        // lists.
        QCOMPARE(main->Game().State().BoardSize, 8);
        QCOMPARE(main->Game().State().TriesLeft, 3);
        QCOMPARE(main->Game().State().Score, 0);
    }

    // Rectangles are given in layout units and scaled by InPixels in layout; an empty key means
    // the widget has no resting picture to check. The status line and the rules OK bar share one
    // rectangle because only one of them is visible at a time.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("key");  // the picture at rest, if any
        QTest::newRow("title") << "TitleStrip" << QRect(0, 0, 288, 32) << "";
        QTest::newRow("fix all") << "FixAllButton" << QRect(288, 0, 32, 32) << "redeye";
        QTest::newRow("score") << "Score" << QRect(0, 32, 321, 17) << "";
        QTest::newRow("new game") << "NewGameButton" << QRect(0, 48, 32, 32) << "java";
        QTest::newRow("invert all") << "InvertAllButton" << QRect(288, 48, 32, 32) << "inv1";
        QTest::newRow("board") << "Board" << QRect(32, 80, 256, 256) << "";
        QTest::newRow("options") << "OptionsButton" << QRect(0, 336, 32, 32) << "optblue";
        QTest::newRow("tries") << "TriesIndicator" << QRect(288, 336, 32, 32) << "girl";
        QTest::newRow("status") << "StatusLine" << QRect(0, 368, 321, 17) << "";
        QTest::newRow("ok bar") << "RulesOkBar" << QRect(0, 368, 321, 17) << "";
        // One unit taller than the 368 units above the bottom strip, so the panel covers the board
        // and every button, leaving only the bottom strip for the OK bar.
        QTest::newRow("rules") << "RulesPanel" << QRect(0, 0, 321, 369) << "";
        // Thirty-two rows come from this loop; for example, k = 3 puts LeftArrow_3 at (0, 176) and
        // TopArrow_3 at (128, 48), each one 32 units further along than the arrow before it.
        for (int k = 0; k < 8; ++k) {
            const QString n = QString::number(k);
            QTest::addRow("left %d", k) << "LeftArrow_" + n << QRect(0, 80 + 32 * k, 32, 32) << "sred";
            QTest::addRow("top %d", k) << "TopArrow_" + n << QRect(32 + 32 * k, 48, 32, 32) << "tred";
            QTest::addRow("right %d", k) << "RightArrow_" + n << QRect(288, 80 + 32 * k, 32, 32) << "rsred";
            QTest::addRow("bottom %d", k) << "BottomArrow_" + n << QRect(32 + 32 * k, 336, 32, 32) << "dred";
        }
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, key);
        // A release at x = 200 lands in the title strip's rules zone (192 to 256 in
        // titleStripHints), which creates and shows the panel, so its geometry can be read.
        if (name == "RulesPanel") {  // the rules panel is made when first shown
            Send(Find("TitleStrip"), QEvent::MouseButtonPress, QPointF(200, 10));
            Send(Find("TitleStrip"), QEvent::MouseButtonRelease, QPointF(200, 10));
        }
        QCOMPARE(Find(name)->geometry(), InPixels(rect));
        if (!key.isEmpty()) QVERIFY(Shows(name, key.toStdString()));
    }

    // The rows mix the left, right and middle buttons so that the pressed look is shown to follow
    // any mouse button, not only the left one.
    void pressDragRelease_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("button");
        QTest::newRow("left arrow") << "LeftArrow_3"
                                    << "sred"
                                    << "sblue" << int(Qt::LeftButton);
        QTest::newRow("top arrow, right button") << "TopArrow_0"
                                                 << "tred"
                                                 << "tblue" << int(Qt::RightButton);
        QTest::newRow("right arrow") << "RightArrow_7"
                                     << "rsred"
                                     << "rsblue" << int(Qt::MiddleButton);
        QTest::newRow("bottom arrow") << "BottomArrow_5"
                                      << "dred"
                                      << "dblue" << int(Qt::LeftButton);
        QTest::newRow("new game") << "NewGameButton"
                                  << "java"
                                  << "girl" << int(Qt::RightButton);
        QTest::newRow("invert all") << "InvertAllButton"
                                    << "inv1"
                                    << "inv2" << int(Qt::LeftButton);
        QTest::newRow("options") << "OptionsButton"
                                 << "optblue"
                                 << "optred" << int(Qt::LeftButton);
    }
    // Presses a control, drags far outside it and releases there: the pressed picture must stay
    // through the drag, and a release off the control must act as no click at all.
    void pressDragRelease() {
        QFETCH(QString, name);
        QFETCH(QString, rest);
        QFETCH(QString, pressed);
        QFETCH(int, button);
        QWidget* w = Find(name);
        const auto cells = main->Game().State().Cells;
        Send(w, QEvent::MouseButtonPress, {5, 5}, Qt::MouseButton(button));
        QVERIFY(Shows(name, pressed.toStdString()));
        // ButtonHeld reads -1 while a press is held and returns to 0 after the release;
        // fixAllButtonOnlyChangesItsPicture shows the one control that never sets it.
        QCOMPARE(main->Game().State().ButtonHeld, -1);
        // Only the pressed arrow changes picture, so its neighbour LeftArrow_2 must stay red.
        if (name.startsWith("LeftArrow_")) QVERIFY(Shows("LeftArrow_2", "sred"));  // only the pressed one
        Send(w, QEvent::MouseMove, {200, 200}, Qt::MouseButton(button));
        QVERIFY(Shows(name, pressed.toStdString()));
        Send(w, QEvent::MouseButtonRelease, {200, 200}, Qt::MouseButton(button));
        QVERIFY(Shows(name, rest.toStdString()));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        // On release, the status line falls back to the game's title text.
        QCOMPARE(Status(), QString("Tavelkorns game"));
        // released away from the button: no click
        QCOMPARE(main->Game().State().Cells, cells);
        // Still only the start-up cue: an aborted click makes no sound.
        QCOMPARE(sound.cues.size(), 1);
    }

    // The fix-all button swaps between redeye and blueeye on press and release, but unlike the
    // other controls it leaves ButtonHeld at 0 and keeps its hover text through the release.
    void fixAllButtonOnlyChangesItsPicture() {
        // ButtonHeld is set to 0 first, so the later compare proves the press did not move it to
        // -1.
        Edit(main->Game()).ButtonHeld = 0;
        Send(Find("FixAllButton"), QEvent::MouseMove, {3, 3}, Qt::NoButton);
        QCOMPARE(Status(), QString("Fix all Rows and Cols"));
        Send(Find("FixAllButton"), QEvent::MouseButtonPress, {3, 3}, Qt::RightButton);
        QVERIFY(Shows("FixAllButton", "blueeye"));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        Send(Find("FixAllButton"), QEvent::MouseButtonRelease, {300, 3}, Qt::RightButton);
        QVERIFY(Shows("FixAllButton", "redeye"));
        QCOMPARE(Status(), QString("Fix all Rows and Cols"));
    }

    // Score and tries are set to unusual values so that both can be seen inside the hover texts.
    // Board cells come from integer division by 32 plus one: (100, 40) gives col 100/32 + 1 = 4
    // and row 40/32 + 1 = 2, and x = 255.5 still gives col 8.
    void hoverTexts() {
        Edit(main->Game()).Score = -5;
        Edit(main->Game()).TriesLeft = 1;
        struct Case {
            const char* control;
            QPointF at;
            const char* text;
        };
        const Case cases[] = {
            {"OptionsButton", {4, 4}, "Options"},
            {"FixAllButton", {4, 4}, "Fix all Rows and Cols"},
            {"Score", {100, 4}, "Score -5"},
            {"TriesIndicator", {4, 4}, "You have 1 tries to finish this row!"},
            {"LeftArrow_2", {4, 4}, "Rotates row number 3"},
            {"RightArrow_7", {4, 4}, "Rotates row number 8"},
            {"TopArrow_6", {4, 4}, "Rotates column number 7"},
            {"BottomArrow_0", {4, 4}, "Rotates column number 1"},
            {"NewGameButton", {4, 4}, "New game : Click-A, DoubleClick-B "},
            {"InvertAllButton", {4, 4}, "Rotates all columns and rows ..."},
            {"Board", {100, 40}, "Play area - position : col 4, row 2"},
            {"Board", {255.5, 0}, "Play area - position : col 8, row 1"},
        };
        for (const auto& c : cases) {
            Send(Find(c.control), QEvent::MouseMove, c.at, Qt::NoButton);
            QCOMPARE(Status(), QString(c.text));
        }
        // Hovering changes only the status line, so the start-up cue is still the only one.
        QVERIFY(sound.cues.size() == 1);  // hovering plays nothing
    }

    // Hovering (100, 40), which is cell (4, 2), XOR-inverts the RGB of whole lines at that cell's
    // edges: rows y = 32 and 63 and columns x = 96 and 127, across the full 256 units of the
    // board.
    void boardGuidesInvertTheirPixels() {
        random.ScriptBoard(
            {"WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW"});
        main->Game().NewGameA();
        Surface& board = main->BoardSurface();
        const QImage drawn = board.PersistentImage();
        Send(Find("Board"), QEvent::MouseMove, {100, 40}, Qt::NoButton);
        // The expected pixel is the drawn one with its red, green and blue bits flipped and alpha
        // kept, which is what ^ 0x00FFFFFF does to a QRgb.
        auto inverted = [&](int x, int y) {
            return board.ScreenImage().pixel(AtPixel(x, y)) == (drawn.pixel(AtPixel(x, y)) ^ 0x00FFFFFFu);
        };
        auto same = [&](int x, int y) {
            return board.ScreenImage().pixel(AtPixel(x, y)) == drawn.pixel(AtPixel(x, y));
        };
        for (int x : {0, 50, 255}) {
            QVERIFY(inverted(x, 32));
            QVERIFY(inverted(x, 63));
        }
        for (int y : {0, 120, 255}) {
            QVERIFY(inverted(96, y));
            QVERIFY(inverted(127, y));
        }
        // Where a row guide crosses a column guide, the pixel is inverted twice and matches the
        // drawn image again. (50, 50) lies off every guide, and (97, 31) is one unit above the row
        // guide at 32.
        QVERIFY(same(96, 32));  // crossing: inverted twice
        QVERIFY(same(127, 63));
        QVERIFY(same(50, 50));
        QVERIFY(same(97, 31));
        // The guides live only on the screen image; the persistent layer stays as the board was
        // drawn.
        QCOMPARE(board.PersistentImage(), drawn);
        // the next hover wipes the old guides
        Send(Find("TopArrow_0"), QEvent::MouseMove, {4, 4}, Qt::NoButton);
        QVERIFY(same(50, 32));
        QVERIFY(inverted(0, 100));
        QVERIFY(inverted(31, 100));
        // moving onto the options button leaves them in place; a tick wipes them
        Send(Find("OptionsButton"), QEvent::MouseMove, {4, 4}, Qt::NoButton);
        QVERIFY(inverted(0, 100));
        main->Game().TimerTick();
        QVERIFY(same(0, 100));
    }

    // BoardSize is edited without a new deal, so the persistent image is unchanged. The guides
    // drawn when hovering the new game button then sit only on the single cell's edges at 0 and
    // 31, and x = 32 and 63, which would be cell edges on a larger board, stay as drawn.
    void gridGuidesFollowTheBoardSize() {
        Edit(main->Game()).BoardSize = 1;
        Surface& board = main->BoardSurface();
        const QImage drawn = board.PersistentImage();
        Send(Find("NewGameButton"), QEvent::MouseMove, {4, 4}, Qt::NoButton);
        const QImage shown = board.ScreenImage();
        QVERIFY(shown.pixel(AtPixel(0, 200)) != drawn.pixel(AtPixel(0, 200)));
        QVERIFY(shown.pixel(AtPixel(31, 200)) != drawn.pixel(AtPixel(31, 200)));
        QVERIFY(shown.pixel(AtPixel(200, 31)) != drawn.pixel(AtPixel(200, 31)));
        QCOMPARE(shown.pixel(AtPixel(32, 200)), drawn.pixel(AtPixel(32, 200)));
        QCOMPARE(shown.pixel(AtPixel(63, 200)), drawn.pixel(AtPixel(63, 200)));
    }

    // On a 5 by 5 board only the top-left 160-unit square gets balls; the right 96 units and the
    // bottom 96 units must still match background picture 11. The scripted checkerboard puts white
    // at (0, 0) and at (128, 128), the fifth diagonal cell.
    void drawBoardPaintsTheActiveSquareOnly() {
        Edit(main->Game()).BoardSize = 5;
        random.ScriptBoard({"WBWBW", "BWBWB", "WBWBW", "BWBWB", "WBWBW"});
        main->Game().NewGameA();
        const QImage board = main->BoardSurface().PersistentImage();
        const QImage background = ImageOf(main->Pictures().List3(11));
        const QImage white = ImageOf(main->Pictures().List1("white"));
        const QImage black = ImageOf(main->Pictures().List1("black"));
        QCOMPARE(board.copy(InPixels(QRect(0, 0, 32, 32))), white);
        QCOMPARE(board.copy(InPixels(QRect(32, 0, 32, 32))), black);
        QCOMPARE(board.copy(InPixels(QRect(128, 128, 32, 32))), white);
        QCOMPARE(board.copy(InPixels(QRect(160, 0, 96, 256))),
                 background.copy(InPixels(QRect(160, 0, 96, 256))));
        QCOMPARE(board.copy(InPixels(QRect(0, 160, 256, 96))),
                 background.copy(InPixels(QRect(0, 160, 256, 96))));
        QVERIFY(Shows("TriesIndicator", "three"));
        QCOMPARE(Label("Score")->text(), QString("0"));
    }

    // A right click counts as a click here as well: it sounds the door and shows the
    // messages-panel text.
    void statusLineClick() {
        Click(Find("StatusLine"), Qt::RightButton, {100, 5});
        QCOMPARE(sound.cues.last(), QString("doorslam.wav"));
        QCOMPARE(Status(), QString("Messages panel"));
    }

    // With three tries, each arrow click uses one try and plays imsend.wav or imrcv.wav depending
    // on the arrow. The second ScriptBoard feeds the board that is dealt after the loss, so the
    // tries indicator shows three again.
    void arrowClickMovesAndReleaseComesFirst() {
        random.ScriptBoard({"WBW", "WBW", "BWB"});
        Edit(main->Game()).BoardSize = 3;
        main->Game().NewGameA();
        Click(Find("LeftArrow_0"));
        QCOMPARE(sound.cues.last(), QString("imsend.wav"));
        QCOMPARE(main->Game().State().TriesLeft, 2);
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);
        QCOMPARE(Status(), QString("Tavelkorns game"));
        Click(Find("BottomArrow_2"));
        QCOMPARE(sound.cues.last(), QString("imrcv.wav"));
        QCOMPARE(main->Game().State().TriesLeft, 1);
        // the last try, clearing nothing: the loss text outlives the release
        random.ScriptBoard({"WBW", "BWB", "WBW"});
        Click(Find("BottomArrow_2"));
        // The loss text is still there after the release, whereas a normal release falls back to
        // the title text.
        QCOMPARE(Status(), QString("Sorry, try another time ..."));
        QCOMPARE(sound.cues.mid(sound.cues.size() - 2), (QStringList{"imrcv.wav", "uhoh.wav"}));
        QCOMPARE(main->Game().State().Score, 3000);
        QVERIFY(Shows("TriesIndicator", "three"));
        // a mouse player's screen reader hears the move and the loss, and no
        // hover text: what the pointer passes over is not said
        QWidget* said = Find("Announcer");
        // One announcement holds the move, the loss and the new deal; the compare below shows that
        // a later hover leaves it as it was.
        const QString lost("Column 3 turned over. Sorry, try another time. New game A, 3 by 3");
        QCOMPARE(said->accessibleName(), lost);
        Send(Find("LeftArrow_1"), QEvent::MouseMove, {4, 4}, Qt::NoButton);
        QCOMPARE(Status(), QString("Rotates row number 2"));
        QCOMPARE(said->accessibleName(), lost);
    }

    // The platform sends press, release, double-click and release. The double-click event must
    // start game B without a pressed picture and without a second door cue; ButtonHeld is back to
    // 0 after the final release.
    void doubleClickOnNewGameDealsGameB() {
        Edit(main->Game()).BoardSize = 4;
        // Per the comment, a fallback of 0.9 makes game B all gray; such a deal is finished at
        // once, which is why all_done.wav is expected below.
        random.fallback = 0.9;  // every cell gray in game B, black in game A
        // what the platform delivers for a double click
        QWidget* cup = Find("NewGameButton");
        Send(cup, QEvent::MouseButtonPress, {5, 5});
        Send(cup, QEvent::MouseButtonRelease, {5, 5});
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);  // game A, after the click
        Send(cup, QEvent::MouseButtonDblClick, {5, 5});
        QVERIFY(Shows("NewGameButton", "java"));  // the second press shows no pressed look
        Send(cup, QEvent::MouseButtonRelease, {5, 5});
        QCOMPARE(sound.cues.count("doorslam.wav"), 2);  // start-up and the click; none for the double
        QVERIFY(Shows("NewGameButton", "java"));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        // game B's all-gray deal was finished at once and a fresh game dealt
        QVERIFY(sound.cues.contains("all_done.wav"));
    }

    // Clicking the tries indicator shows its own click text, which is different from the hover
    // text tested in hoverTexts, and sounds the door.
    void counterClick() {
        Click(Find("TriesIndicator"));
        QCOMPARE(Status(), QString("You have 3 to finish this row!"));
        QCOMPARE(sound.cues.last(), QString("doorslam.wav"));
    }

    // Inverting the whole 2 by 2 checkerboard turns cell (1, 1) black and scores 1. The fix-all
    // flash then ends with reward picture 10 on the screen layer only, and one tick puts the
    // persistent board back.
    void invertAllAndFixAll() {
        random.ScriptBoard({"WB", "BW"});
        Edit(main->Game()).BoardSize = 2;
        main->Game().NewGameA();
        Click(Find("InvertAllButton"));
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);
        QCOMPARE(main->Game().State().Score, 1);
        random.draws = {0.05};  // five cycles of the flash
        Click(Find("FixAllButton"));
        // the flash leaves the tenth reward on screen, over the board's own layer
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(10)));
        QVERIFY(main->BoardSurface().PersistentImage() != main->BoardSurface().ScreenImage());
        main->Game().TimerTick();
        QCOMPARE(main->BoardSurface().ScreenImage(), main->BoardSurface().PersistentImage());
    }

    // Both events are posted before FixAllClick runs, so they wait in the queue until the first
    // flash processes events, and the second click runs nested inside it. The three door cues are
    // start-up plus the two clicks, and the nested flash still leaves picture 10 showing.
    void fixAllClickedDuringItsOwnFlash() {
        random.draws = {0.02, 0.01};  // the outer flash two cycles, the inner one
        // the second click waits in the queue until the first flash lets events run
        QWidget* eye = Find("FixAllButton");
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                eye, new QMouseEvent(type, QPointF(5, 5), eye->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                                     type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                     Qt::NoModifier));
        }
        main->Game().FixAllClick();
        QCOMPARE(sound.cues.count("doorslam.wav"), 3);
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(10)));
    }

    // The close event is posted first and handled while the flash processes events; closing must
    // stop the game and the timer instead of letting the flash run on.
    void closingDuringAFlashEndsIt() {
        random.draws = {0.99};
        QCoreApplication::postEvent(main.get(), new QCloseEvent);
        main->Game().FixAllClick();
        QVERIFY(main->Game().Stopped());
        QVERIFY(!main->Timer().isActive());
        QCOMPARE(sound.cues.count("doorslam.wav"), 3);  // start-up, the click, the close
    }

    // A press on the title strip plays imsend.wav, sets ButtonHeld to -1 and shows the menu
    // picture; the moves that follow name the zone under the pointer. The cases mark out the
    // zones: 0 to 31 for A, 32 to 63 for B, 64 to 127 for the picture, 128 to 191 for quit, 192 to
    // 256 for rules and 257 to 288 for options. Each edge is inclusive at y = 32, and the
    // half-unit gaps between zones, as well as anywhere outside the strip, read just "Menu".
    void titleStripHints() {
        QWidget* strip = Find("TitleStrip");
        Send(strip, QEvent::MouseMove, {10, 10}, Qt::NoButton);
        QCOMPARE(Status(), QString("Menu ..."));
        Send(strip, QEvent::MouseButtonPress, {10, 10});
        QCOMPARE(Status(), QString("Menu ..."));  // a press writes nothing
        QCOMPARE(sound.cues.last(), QString("imsend.wav"));
        QCOMPARE(main->Game().State().ButtonHeld, -1);
        QCOMPARE(ImageOf(QPixmap::fromImage(main->findChild<Surface*>("TitleStrip")->ScreenImage())),
                 ImageOf(main->Pictures().List2("menu")));
        struct Case {
            QPointF at;
            const char* hint;
        };
        const Case cases[] = {
            {{10, 10}, "Starts a new game : A"},
            {{31, 32}, "Starts a new game : A"},
            {{31.5, 5}, "Menu"},
            {{32, 5}, "Starts a new game : B"},
            {{63.5, 5}, "Menu"},
            {{100, 5}, "Change girl ..."},
            {{127.5, 5}, "Menu"},
            {{150, 0}, "Quits this game ..."},
            {{191.5, 5}, "Menu"},
            {{256, 5}, "Gives a basic rules school ..."},
            {{257, 5}, "Show options dialog ..."},
            {{288, 32}, "Show options dialog ..."},
            {{288.5, 5}, "Menu"},
            {{10, 32.5}, "Menu"},
            {{10, -1}, "Menu"},
            {{-3, 10}, "Menu"},
        };
        for (const auto& c : cases) {
            Send(strip, QEvent::MouseMove, c.at);
            QCOMPARE(Status(), QString(c.hint));
        }
    }

    // Each point lies in a half-unit gap between zones or outside the strip's 288 by 32 area.
    void titleReleaseAwayFromEveryZone_data() {
        QTest::addColumn<QPointF>("at");
        QTest::newRow("gap A/B") << QPointF(31.5, 10);
        QTest::newRow("gap B/picture") << QPointF(63.5, 10);
        QTest::newRow("gap picture/quit") << QPointF(127.5, 10);
        QTest::newRow("gap quit/rules") << QPointF(191.5, 10);
        QTest::newRow("right of the strip") << QPointF(288.5, 10);
        QTest::newRow("below the strip") << QPointF(10, 40);
        QTest::newRow("just below") << QPointF(10, 32.5);
    }
    // A release at such a point runs no command: the cells are unchanged, the only new cue is the
    // press's imsend.wav, and the strip returns to its title picture.
    void titleReleaseAwayFromEveryZone() {
        QFETCH(QPointF, at);
        QWidget* strip = Find("TitleStrip");
        const auto cells = main->Game().State().Cells;
        Send(strip, QEvent::MouseButtonPress, {10, 10});
        Send(strip, QEvent::MouseButtonRelease, at);
        QCOMPARE(main->Game().State().Cells, cells);
        QCOMPARE(sound.cues, (QStringList{"doorslam.wav", "imsend.wav"}));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        QCOMPARE(Status(), QString("Tavelkorns game"));
        QCOMPARE(main->findChild<Surface*>("TitleStrip")->ScreenImage(),
                 ImageOf(main->Pictures().List2("title")));
    }

    // Right-button presses open the menu as well; the command comes from where the button is
    // released.
    void titleCommands() {
        QWidget* strip = Find("TitleStrip");
        auto release = [&](QPointF at) {
            Send(strip, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton);
            Send(strip, QEvent::MouseButtonRelease, at, Qt::RightButton);
        };
        // zone A at its bottom edge: a two-colour game
        Edit(main->Game()).BoardSize = 2;
        random.ScriptBoard({"WB", "BW"});
        // (10, 32) lies on zone A's bottom edge, which is still inside the zone, so a two-colour
        // game is dealt from the scripted board.
        release({10, 32});
        QCOMPARE(main->Game().State().Cells(1, 1), kWhite);
        QCOMPARE(sound.cues.last(), QString("doorslam.wav"));
        QCOMPARE(Status(), QString("Tavelkorns game"));
        // zone B: three colours, even over the congratulations of an all-gray deal
        random.ScriptBoard({"..", ".."});
        random.draws.push_back(0.0);
        // All-gray cells finish game B at once, yet the status line shows the title text
        // afterwards instead of a congratulation.
        release({40, 10});
        QVERIFY(sound.cues.contains("all_done.wav"));
        QCOMPARE(Status(), QString("Tavelkorns game"));
        // the picture zone paints a reward over the board, on screen only
        random.draws = {0.25};
        const QImage before = main->BoardSurface().PersistentImage();
        // With draws set to 0.25, the picture zone shows reward 3 on the screen layer only. The
        // next hover over the board redraws from the persistent layer, so pixel (100, 100) is the
        // board's again.
        release({100, 10});
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(3)));
        QCOMPARE(main->BoardSurface().PersistentImage(), before);
        Send(Find("Board"), QEvent::MouseMove, {3, 3}, Qt::NoButton);
        QCOMPARE(main->BoardSurface().ScreenImage().pixel(AtPixel(100, 100)),
                 before.pixel(AtPixel(100, 100)));
        // X = 256 is still the rules
        release({256, 10});
        QVERIFY(Find("RulesPanel")->isVisible());
        QVERIFY(Find("RulesOkBar")->isVisible());
    }

    // The shown text is kRulesText with CRLF turned into LF, and the source has 31 CRLF breaks.
    // The panel covers the board, so childAt there returns the text viewport, and the OK bar sits
    // in the bottom strip at y = 375.
    void rulesPanel() {
        QWidget* strip = Find("TitleStrip");
        Send(strip, QEvent::MouseButtonPress, {200, 10});
        Send(strip, QEvent::MouseButtonRelease, {200, 10});
        auto* text = Find<QTextEdit>("RulesPanel");
        QCOMPARE(text->toPlainText(), QString(kRulesText).replace("\r\n", "\n"));
        QCOMPARE(QString(kRulesText).count("\r\n"), 31);
        QVERIFY(text->isVisible());
        Main* w = main.get();
        QCOMPARE(w->childAt(AtPixel(150, 150)), text->viewport());  // the board is covered
        QCOMPARE(w->childAt(AtPixel(150, 375)), Find("RulesOkBar"));
        // An edit made before the tick and before closing must survive both: reopening shows
        // "edited", so the panel is shown again as it is, not filled anew.
        text->setPlainText("edited");
        Main* m = main.get();
        Q_UNUSED(m);
        main->Game().TimerTick();
        Click(Find("RulesOkBar"), Qt::LeftButton, {150, 5});
        QVERIFY(!text->isVisible());
        QVERIFY(!Find("RulesOkBar")->isVisible());
        QCOMPARE(Status(), QString("Tavelkorns game"));  // the last text shows again
        Send(strip, QEvent::MouseButtonPress, {200, 10});
        Send(strip, QEvent::MouseButtonRelease, {200, 10});
        QCOMPARE(text->toPlainText(), QString("edited"));
    }

    // Click blocks while the dialog is modal, so the checks run in the WhenModal callback. Each
    // right press on the tries button advances the tries picture, from three through one, two,
    // three and back to one. Each size click advances the board size in the order 8, 1, 2, 3, and
    // the preview shows a white ball in the last column of that size.
    void optionsDialog() {
        Edit(main->Game()).TriesLeft = 2;
        random.ScriptBoard({"WBW", "BWB", "WBW"});  // nothing to settle in the new game
        WhenModal([this](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Options"));
            // on Wayland the compositor places it over the game
            QVERIFY(dialog->windowHandle());
            // Setting the main window as the transient parent gives the compositor the relation it
            // uses to place the dialog over the game.
            QCOMPARE(dialog->windowHandle()->transientParent(), main->windowHandle());
            QCOMPARE(dialog->windowIcon().availableSizes().size(), 6);
            QCOMPARE(dialog->size(), InPixels(QSize(377, 89)));
            auto* tries = dialog->findChild<PictureView*>("TriesButton");
            auto* size = dialog->findChild<PictureView*>("SizeButton");
            auto* triesPicture = dialog->findChild<PictureView*>("TriesPicture");
            auto* preview = dialog->findChild<Surface*>("SizePreview");
            auto shows = [&](PictureView* l, std::string_view key) { return Shows(l, key); };
            QVERIFY(shows(triesPicture, "three"));
            const char* expected[] = {"one", "two", "three", "one"};
            for (const char* key : expected) {
                Send(tries, QEvent::MouseButtonPress, {3, 3}, Qt::RightButton);
                QVERIFY(shows(tries, "sblue"));
                QVERIFY(shows(triesPicture, key));
                Send(tries, QEvent::MouseButtonRelease, {3, 3}, Qt::RightButton);
                QVERIFY(shows(tries, "sred"));
            }
            const QImage white = ImageOf(main->Pictures().List1("white"));
            QCOMPARE(preview->ScreenImage().copy(InPixels(QRect(224, 0, 32, 32))), white);
            QTest::mouseClick(size, Qt::LeftButton, {}, AtPixel(3, 3));  // 8 -> 1
            QCOMPARE(preview->ScreenImage().copy(InPixels(QRect(0, 0, 32, 32))), white);
            // At size 1, a point past the single cell at x = 40 reads pure white.
            QCOMPARE(preview->ScreenImage().pixel(AtPixel(40, 10)), qRgb(255, 255, 255));
            QTest::mouseClick(size, Qt::LeftButton, {}, AtPixel(3, 3));  // 1 -> 2
            QTest::mouseClick(size, Qt::LeftButton, {}, AtPixel(3, 3));  // 2 -> 3
            QCOMPARE(preview->ScreenImage().copy(InPixels(QRect(64, 0, 32, 32))), white);
            // the main window's game is untouched until the dialog closes
            QCOMPARE(main->Game().State().TriesLeft, 2);
            dialog->close();
        });
        Click(Find("OptionsButton"));
        // The values picked in the dialog: MaxTries 1 from the fourth tries press, BoardSize 3
        // from the third size click, and a new game dealt with one try. Cell (4, 1) lies outside
        // the 3 by 3 board and reads kGray.
        QCOMPARE(main->Game().State().MaxTries, 1);
        QCOMPARE(main->Game().State().BoardSize, 3);
        QCOMPARE(main->Game().State().TriesLeft, 1);
        QCOMPARE(main->Game().State().Score, 1000);  // dealt with the old game's two tries left
        QCOMPARE(main->Game().State().Cells(4, 1), kGray);
        QCOMPARE(main->Game().State().Cells(3, 3), kWhite);
        // The sum counts the start-up door, the options click, four tries presses and three size
        // clicks.
        QCOMPARE(sound.cues.count("doorslam.wav"), 1 + 1 + 4 + 3);
        QCOMPARE(Status(), QString("Tavelkorns game"));
    }

    // Press in zone A, drag to 270 and release at 257: the command comes from where the button is
    // released, so the options dialog opens (and is closed at once), and the new game that follows
    // writes score 0.
    void optionsFromTheTitleStrip() {
        WhenModal([](QWidget* dialog) { dialog->close(); });
        QWidget* strip = Find("TitleStrip");
        Send(strip, QEvent::MouseButtonPress, {10, 10});
        Send(strip, QEvent::MouseMove, {270, 10});
        Send(strip, QEvent::MouseButtonRelease, {257, 10});
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        QCOMPARE(Status(), QString("Tavelkorns game"));
        QCOMPARE(Label("Score")->text(), QString("0"));  // the new game was drawn
    }

    // Each arrow's accessible name gives its row or column, counted from 1, and its side; all nine
    // controls report the Button role.
    void accessibleNamesAndActions() {
        struct Case {
            const char* control;
            const char* name;
        };
        const Case cases[] = {{"LeftArrow_2", "Rotate row 3, left"},
                              {"RightArrow_7", "Rotate row 8, right"},
                              {"TopArrow_4", "Rotate column 5, top"},
                              {"BottomArrow_0", "Rotate column 1, bottom"},
                              {"NewGameButton", "New game"},
                              {"InvertAllButton", "Invert all"},
                              {"FixAllButton", "Fix all"},
                              {"OptionsButton", "Options"},
                              {"TriesIndicator", "Tries left"}};
        for (const auto& c : cases) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(c.control));
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), QString(c.name));
            QCOMPARE(a->role(), QAccessible::Button);
        }
        auto name = [this](const char* control) {
            return QAccessible::queryAccessibleInterface(Find(control))->text(QAccessible::Name);
        };
        QCOMPARE(name("TitleStrip"), QString("Menu"));
        QCOMPARE(name("StatusLine"), QString("Welcome !"));  // the labels speak their text
        // the status line is the window's status bar, and holds the score
        // too, so that a screen reader's status bar command reads both
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Find("StatusLine"));
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(bar->childCount(), 1);
        main->SetScoreLabel("-12");
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QString("Score -12"));
        QCOMPARE(bar->child(0)->role(), QAccessible::StaticText);
        QCOMPARE(bar->child(0)->rect(), bar->rect());
        QCOMPARE(bar->indexOfChild(bar->child(0)), 0);
        // pressing through the accessibility interface works the button
        Edit(main->Game()).BoardSize = 2;
        random.ScriptBoard({"WB", "BW"});
        main->Game().NewGameA();
        QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(Find("TopArrow_1"));
        // The press action's effect is checked only after processEvents, once any event it posted
        // has run; turning column 2 of the 2 by 2 checkerboard completes the board.
        arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(sound.cues.last(), QString("all_done.wav"));  // column 2 turned: the board is done
        // the reward picture covers the board, and its description says so
        // until the next drawing shows the new board's balls
        QWidget* board = Find("Board");
        QVERIFY2(board->accessibleDescription().startsWith("Reward picture "),
                 qPrintable(board->accessibleDescription()));
        // A new drawing of the board replaces the reward text with a row-by-row description of the
        // balls.
        main->Game().InvertAllClick();
        QVERIFY(board->accessibleDescription().startsWith("2 by 2. Row 1:"));
        // a reward picture painted over it for a while (the menu's picture
        // command) is described once it has stayed, and gone at the refresh
        random.draws = {0.25};
        // The description changes only after the picture has stayed a while, hence QTRY_COMPARE,
        // and the next tick restores the board's description.
        main->Game().ShowRewardPicture();
        QVERIFY(board->accessibleDescription().startsWith("2 by 2. Row 1:"));
        QTRY_COMPARE(board->accessibleDescription(), QString("Reward picture 3 over the board"));
        main->Game().TimerTick();
        QVERIFY(board->accessibleDescription().startsWith("2 by 2. Row 1:"));
    }

    // Quitting ends the process, so it runs in a child process whose output lines list the cues in
    // order, followed by "ran".
    void quitEndsAtOnceWithOneCue() {
        QStringList lines;
        RunQuitChildProcess(lines);
        // the start-up door and the quit door; no closing cue after them
        QCOMPARE(lines, (QStringList{"doorslam.wav", "imsend.wav", "doorslam.wav", "ran"}));
    }
};

// In a child process: quit from the title menu and report the cues.
static int QuitChild(int argc, char** argv) {
    // (150, 10) lies in the title strip's quit zone (128 to 191); the press and release run the
    // quit command inside the child.
    return RunQuitChild(argc, argv, [](Main& main) {
        QWidget* strip = main.findChild<QWidget*>("TitleStrip");
        Send(strip, QEvent::MouseButtonPress, {150, 10});
        Send(strip, QEvent::MouseButtonRelease, {150, 10});
    });
}

int main(int argc, char** argv) {
    // The child branch is chosen before any QApplication is made here; passing argc as 1 hides the
    // --quit-child flag from what RunQuitChild does with the arguments.
    if (argc > 1 && std::strcmp(argv[1], "--quit-child") == 0) return QuitChild(1, argv);
    QApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
