// The main window and the options dialog worked from the keyboard alone, and
// what a screen reader finds in them, on the offscreen platform.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "state_for_tests.h"
#include "window_fixture.h"

using namespace tavelkorn;
using namespace tavelkorn::testing;

namespace {

// A key as the platform delivers it: to the focused widget, shortcuts first.
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();  // before the first key nothing has the focus
    if (!to) qFatal("no window has the keyboard");
    QTest::keyClick(to, Qt::Key(key), mods);
}

void KeyEvent(QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "", autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

QAccessibleInterface* Accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

}  // namespace

class KeyboardTest : public QObject, WindowFixture {
    Q_OBJECT

    QString Focused() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString("(none)");
    }
    QWidget* Mark() { return Find("FocusMark"); }
    // The first key only brings the focus into view: done here with Tab.
    void KeyboardOn() {
        Key(Qt::Key_Tab);
        QVERIFY(Mark()->isVisible());
    }
    // A mouse press anywhere puts the focus out of sight again.
    void MouseOn() {
        Send(Find("Score"), QEvent::MouseButtonPress, {5, 5});
        Send(Find("Score"), QEvent::MouseButtonRelease, {5, 5});
    }
    void Reactivate() {
        main->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == main.get(); }));
    }
    void NewBoard(const QStringList& rows) {
        Edit(main->Game()).BoardSize = static_cast<std::uint8_t>(rows.size());
        random.ScriptBoard(rows);
        main->Game().NewGameA();
    }

private slots:
    void init() {
        OpenWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        main->Timer().stop();
        MouseOn();
        sound.cues.clear();
    }
    void cleanup() { main.reset(); }

    void firstKeyOnlyShowsTheFocus() {
        // a mouse player: nothing ever has the focus, not even with the rules up
        QCOMPARE(Focused(), QString("(none)"));
        QVERIFY(!Mark()->isVisible());
        QTest::mouseClick(Find("LeftArrow_3"), Qt::LeftButton, {}, AtPixel(5, 5));
        QTest::mouseClick(Find("TitleStrip"), Qt::LeftButton, {}, AtPixel(200, 10));
        QVERIFY(Find("RulesPanel")->isVisible());
        QTest::mouseClick(Find("RulesOkBar"), Qt::LeftButton, {}, AtPixel(100, 5));
        QVERIFY(!Find("RulesPanel")->isVisible());
        QCOMPARE(Focused(), QString("(none)"));
        QCOMPARE(Find("NewGameButton")->focusPolicy(), Qt::NoFocus);
        QVERIFY(!Mark()->isVisible());
        const auto cells = main->Game().State().Cells;
        sound.cues.clear();
        // Space with the focus out of sight shows it and does nothing else
        Key(Qt::Key_Space);
        QCOMPARE(Focused(), QString("NewGameButton"));
        QVERIFY(Mark()->isVisible());
        QCOMPARE(Mark()->geometry(), Find("NewGameButton")->geometry());
        QCOMPARE(Status(), QString("New game : Click-A, DoubleClick-B "));
        QCOMPARE(main->Game().State().Cells, cells);
        QVERIFY(sound.cues.isEmpty());
        // two pixels of the mark inside the cup's edge, the picture within
        const QImage shot = main->grab().toImage();
        const QImage cup = ImageOf(main->Pictures().List1("java"));
        for (QPoint at : {QPoint(0, 60), QPoint(1, 60), QPoint(10, 48), QPoint(10, 79), QPoint(31, 70)})
            QCOMPARE(shot.pixel(AtPixel(at.x(), at.y())) | 0xFF000000u, qRgb(20, 60, 170));
        QCOMPARE(shot.pixel(AtPixel(2, 60)) | 0xFF000000u, cup.pixel(AtPixel(2, 12)) | 0xFF000000u);
        // the mouse puts it out of sight again
        MouseOn();
        QVERIFY(!Mark()->isVisible());
        QCOMPARE(main->grab().toImage().pixel(AtPixel(1, 60)) | 0xFF000000u,
                 cup.pixel(AtPixel(1, 12)) | 0xFF000000u);
    }

    void tabGoesRoundTheBoard() {
        KeyboardOn();  // on the cup
        QStringList ring{"NewGameButton"};
        for (int k = 0; k < 8; ++k) ring << QString("TopArrow_%1").arg(k);
        ring << "FixAllButton"
             << "InvertAllButton";
        for (int k = 0; k < 8; ++k) ring << QString("RightArrow_%1").arg(k);
        ring << "TriesIndicator";
        for (int k = 7; k >= 0; --k) ring << QString("BottomArrow_%1").arg(k);
        ring << "OptionsButton";
        for (int k = 7; k >= 0; --k) ring << QString("LeftArrow_%1").arg(k);
        QCOMPARE(ring.size(), 37);
        QStringList seen{Focused()};
        for (int i = 0; i < 37; ++i) {
            Key(Qt::Key_Tab);
            seen << Focused();
        }
        QCOMPARE(seen, ring + QStringList{"NewGameButton"});
        QStringList back{Focused()};
        for (int i = 0; i < 3; ++i) {
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            back << Focused();
        }
        QCOMPARE(back, (QStringList{"NewGameButton", "LeftArrow_0", "LeftArrow_1", "LeftArrow_2"}));
        QVERIFY(sound.cues.isEmpty());  // moving the focus plays nothing
    }

    void arrowKeysMoveByPlace_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("across the board to the right")
            << "LeftArrow_2" << int(Qt::Key_Right) << "RightArrow_2";
        QTest::newRow("and round again") << "RightArrow_2" << int(Qt::Key_Right) << "LeftArrow_2";
        QTest::newRow("left arrow, left") << "LeftArrow_5" << int(Qt::Key_Left) << "RightArrow_5";
        QTest::newRow("down the left side") << "LeftArrow_2" << int(Qt::Key_Down) << "LeftArrow_3";
        QTest::newRow("from row 1 up to the cup") << "LeftArrow_0" << int(Qt::Key_Up) << "NewGameButton";
        QTest::newRow("from the cup up round to the gear")
            << "NewGameButton" << int(Qt::Key_Up) << "OptionsButton";
        QTest::newRow("from the gear up") << "OptionsButton" << int(Qt::Key_Up) << "LeftArrow_7";
        QTest::newRow("across the board down") << "TopArrow_3" << int(Qt::Key_Down) << "BottomArrow_3";
        QTest::newRow("bottom round to top") << "BottomArrow_3" << int(Qt::Key_Down) << "TopArrow_3";
        QTest::newRow("along the top") << "TopArrow_3" << int(Qt::Key_Right) << "TopArrow_4";
        QTest::newRow("top end to the four balls") << "TopArrow_7" << int(Qt::Key_Right) << "InvertAllButton";
        QTest::newRow("four balls up to the eye") << "InvertAllButton" << int(Qt::Key_Up) << "FixAllButton";
        QTest::newRow("eye up round to the tries") << "FixAllButton" << int(Qt::Key_Up) << "TriesIndicator";
        QTest::newRow("nothing else on the eye's row")
            << "FixAllButton" << int(Qt::Key_Left) << "FixAllButton";
        QTest::newRow("tries left") << "TriesIndicator" << int(Qt::Key_Left) << "BottomArrow_7";
        QTest::newRow("cup right") << "NewGameButton" << int(Qt::Key_Right) << "TopArrow_0";
    }
    void arrowKeysMoveByPlace() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        KeyboardOn();
        Find(from)->setFocus(Qt::OtherFocusReason);
        Key(key);
        QCOMPARE(Focused(), to);
    }

    void focusShowsTheHoverTextAndGuides() {
        random.ScriptBoard(
            {"WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW"});
        main->Game().NewGameA();
        Surface& board = main->BoardSurface();
        const QImage drawn = board.PersistentImage();
        KeyboardOn();
        Key(Qt::Key_Right);  // the cup to the first top arrow
        QCOMPARE(Status(), QString("Rotates column number 1"));
        // a screen reader reads the arrow itself; the hover text is not
        // announced besides, ahead of its name and colours
        QVERIFY(Find("Announcer")->accessibleName().isEmpty());
        for (int y : {0, 100, 255}) {
            QCOMPARE(board.ScreenImage().pixel(AtPixel(0, y)), drawn.pixel(AtPixel(0, y)) ^ 0x00FFFFFFu);
            QCOMPARE(board.ScreenImage().pixel(AtPixel(31, y)), drawn.pixel(AtPixel(31, y)) ^ 0x00FFFFFFu);
        }
        // the focused arrow's guides are its cursor: a tick draws them again
        main->Game().TimerTick();
        QCOMPARE(board.ScreenImage().pixel(AtPixel(31, 100)), drawn.pixel(AtPixel(31, 100)) ^ 0x00FFFFFFu);
        sound.cues.clear();  // the tick's
        Key(Qt::Key_Down);
        QCOMPARE(Status(), QString("Rotates column number 1"));
        Key(Qt::Key_Left);
        QCOMPARE(Status(), QString("Options"));
        Key(Qt::Key_Up);
        QCOMPARE(Status(), QString("Rotates row number 8"));
        QCOMPARE(board.ScreenImage().pixel(AtPixel(100, 224)), drawn.pixel(AtPixel(100, 224)) ^ 0x00FFFFFFu);
        Find("TriesIndicator")->setFocus(Qt::TabFocusReason);
        QCOMPARE(Status(), QString("You have 3 tries to finish this row!"));
        Key(Qt::Key_Up);
        QCOMPARE(Status(), QString("Rotates row number 8"));
        // the focus coming back with the window says nothing
        Find("FixAllButton")->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(Status(), QString("Rotates row number 8"));
        QVERIFY(sound.cues.isEmpty());
        // for the mouse, the guides go with the next tick as they always have
        Find("LeftArrow_7")->setFocus(Qt::TabFocusReason);
        MouseOn();
        main->Game().TimerTick();
        QCOMPARE(board.ScreenImage(), drawn);
    }

    void spaceAndEnterWorkLikeAClick() {
        NewBoard({"WBW", "WBW", "BWB"});
        sound.cues.clear();
        KeyboardOn();
        Find("LeftArrow_0")->setFocus(Qt::TabFocusReason);
        // Space down: the pressed look and the held flag; up: the release and the click
        KeyEvent(QEvent::KeyPress, Qt::Key_Space);
        QVERIFY(Shows("LeftArrow_0", "sblue"));
        QCOMPARE(main->Game().State().ButtonHeld, -1);
        KeyEvent(QEvent::KeyPress, Qt::Key_Space, true);  // held: repeats do nothing
        KeyEvent(QEvent::KeyRelease, Qt::Key_Space, true);
        QVERIFY(Shows("LeftArrow_0", "sblue"));
        KeyEvent(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(Shows("LeftArrow_0", "sred"));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        QCOMPARE(sound.cues, QStringList{"imsend.wav"});
        QCOMPARE(main->Game().State().TriesLeft, 2);
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);
        QCOMPARE(Status(), QString("Tavelkorns game"));
        // Enter on a bottom arrow
        Find("BottomArrow_2")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Return);
        QCOMPARE(sound.cues.last(), QString("imrcv.wav"));
        QCOMPARE(main->Game().State().TriesLeft, 1);
        // a key held while the focus moves away lets go with no click
        const auto cells = main->Game().State().Cells;
        KeyEvent(QEvent::KeyPress, Qt::Key_Enter);
        QVERIFY(Shows("BottomArrow_2", "dblue"));
        Key(Qt::Key_Tab);
        QVERIFY(Shows("BottomArrow_2", "dred"));
        QCOMPARE(main->Game().State().ButtonHeld, 0);
        KeyEvent(QEvent::KeyRelease, Qt::Key_Enter);
        QCOMPARE(main->Game().State().Cells, cells);
        // the last try, clearing nothing: the loss, told to the screen reader
        random.ScriptBoard({"WBW", "BWB", "WBW"});
        Find("BottomArrow_2")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Space);
        QCOMPARE(Status(), QString("Sorry, try another time ..."));
        QCOMPARE(sound.cues.mid(sound.cues.size() - 2), (QStringList{"imrcv.wav", "uhoh.wav"}));
        // one announcement: the move, the loss, the game that follows
        QWidget* said = Find("Announcer");
        QCOMPARE(Accessible(said)->role(), QAccessible::Notification);
        QCOMPARE(Accessible(said)->text(QAccessible::Name),
                 QString("Column 3 turned over. Sorry, try another time. New game A, 3 by 3"));
        QVERIFY(said->isVisible());
        QCOMPARE(said->size(), QSize(0, 0));
        // the tries indicator: Enter does what its click does
        Find("TriesIndicator")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Enter);
        QCOMPARE(Status(), QString("You have 3 to finish this row!"));
        QCOMPARE(Accessible(said)->text(QAccessible::Name), QString("You have 3 to finish this row!"));
    }

    void shortcutsRunTheCommands() {
        KeyboardOn();
        // new game A twice, then B (every draw of 0.9 a gray ball in game B)
        Edit(main->Game()).BoardSize = 2;
        random.ScriptBoard({"WB", "BW"});
        Key(Qt::Key_F2);
        QCOMPARE(sound.cues, QStringList{"doorslam.wav"});
        QCOMPARE(main->Game().State().Cells(1, 1), kWhite);
        QCOMPARE(Status(), QString("Tavelkorns game"));
        // each command tells a screen reader what it did, in one announcement
        auto said = [this] { return Find("Announcer")->accessibleName(); };
        QCOMPARE(said(), QString("New game A, 2 by 2"));
        random.ScriptBoard({"BW", "WB"});
        Key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(sound.cues, (QStringList{"doorslam.wav", "doorslam.wav"}));
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);
        random.fallback = 0.9;
        Key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(sound.cues.contains("all_done.wav"));  // the all-gray deal of game B
        QCOMPARE(Status(), QString("Tavelkorns game"));
        QCOMPARE(said(), QString("New game B, 2 by 2. Congratulations! You have just completed game!"));
        sound.cues.clear();
        Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(sound.cues.contains("all_done.wav"));
        // invert all, on a fresh two-colour board
        random.fallback = 0.1;
        NewBoard({"WB", "BW"});
        Key(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(main->Game().State().Cells(1, 1), kBlack);
        QVERIFY(Shows("InvertAllButton", "inv1"));
        QCOMPARE(Status(), QString("Tavelkorns game"));
        QCOMPARE(said(), QString("Board turned over"));
        // fix all, with its flash: told before the flash lets other events
        // run, among which another command may be told
        random.draws = {0.05};
        QString saidAtTheFlash;
        QTimer::singleShot(0, main.get(), [&] { saidAtTheFlash = said(); });
        Key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(10)));
        QCOMPARE(saidAtTheFlash, QString("Rows and columns fixed"));
        // a picture
        main->Game().TimerTick();
        random.draws = {0.25};
        Key(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(3)));
        QCOMPARE(said(), QString("Reward picture 3 over the board"));
        QCOMPARE(Focused(), QString("NewGameButton"));  // no command moves the focus
    }

    void rulesPanelByKeys() {
        KeyboardOn();
        Find("TopArrow_4")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_F1);
        auto* text = Find<QTextEdit>("RulesPanel");
        QVERIFY(text->isVisible());
        QCOMPARE(Focused(), QString("RulesOkBar"));  // the OK bar, so that Enter closes it
        QCOMPARE(sound.cues.last(), QString("doorslam.wav"));
        // Tab goes between the text and the bar, never under the panel
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QString("RulesPanel"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), QString("RulesOkBar"));
        // the commands' keys rest while the panel covers their buttons
        const auto cells = main->Game().State().Cells;
        const qsizetype cues = sound.cues.size();
        Key(Qt::Key_I, Qt::ControlModifier);
        Key(Qt::Key_F2);
        QCOMPARE(main->Game().State().Cells, cells);
        QCOMPARE(sound.cues.size(), cues);
        Key(Qt::Key_Return);
        QVERIFY(!text->isVisible());
        QVERIFY(!Find("RulesOkBar")->isVisible());
        QCOMPARE(Focused(), QString("TopArrow_4"));
        QCOMPARE(sound.cues.size(), cues);  // closing plays nothing
        // Escape closes it from the text too; the text takes typing
        Key(Qt::Key_F1);
        text->setFocus(Qt::MouseFocusReason);
        Key(Qt::Key_X);
        QVERIFY(text->toPlainText().contains('x'));
        Key(Qt::Key_Escape);
        QVERIFY(!text->isVisible());
        QCOMPARE(Focused(), QString("TopArrow_4"));
        // and the keys work again
        Key(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(main->Game().State().Cells != cells);
    }

    // M silences every cue, the tick's and the moves' too, until pressed
    // again; the status line says so, and a screen reader hears it.
    void soundOffAndOn() {
        Key(Qt::Key_M);
        QCOMPARE(Status(), QString("Sound off"));
        QCOMPARE(Find("Announcer")->accessibleName(), QString("Sound off"));
        sound.cues.clear();
        main->Game().TimerTick();
        Key(Qt::Key_I, Qt::ControlModifier);
        Send(Find("LeftArrow_0"), QEvent::MouseButtonPress, {5, 5});
        Send(Find("LeftArrow_0"), QEvent::MouseButtonRelease, {5, 5});
        QCOMPARE(sound.cues, QStringList());
        // the screen reader's way: the title strip's action
        Accessible(Find("TitleStrip"))->actionInterface()->doAction("Sound off or on");
        QTRY_COMPARE(Status(), QString("Sound on"));
        main->Game().TimerTick();
        QCOMPARE(sound.cues, QStringList{"imrcv.wav"});
    }

    // Ctrl+O as the first key: the options window opens with its focus in
    // view, so the first Tab there goes on to the size, and Down steps it.
    void optionsAsTheFirstKey() {
        MouseOn();
        QVERIFY(!Mark()->isVisible());
        bool ran = false;
        WhenModal([&](QWidget* dialog) {
            ran = true;
            QCOMPARE(Focused(), QString("TriesButton"));
            QVERIFY(dialog->findChild<QWidget*>("FocusMark")->isVisible());
            Key(Qt::Key_Tab);
            QCOMPARE(Focused(), QString("SizeButton"));
            Key(Qt::Key_Down);
            QCOMPARE(main->Game().State().BoardSize, 7);
            QCOMPARE(main->Game().State().MaxTries, 3);
            Key(Qt::Key_Escape);
        });
        Key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(ran);
        QCOMPARE(main->Game().State().BoardSize, 7);
    }

    void optionsByKeys() {
        KeyboardOn();
        Edit(main->Game()).TriesLeft = 2;
        random.ScriptBoard({"WBWBWBW", "BWBWBWB", "WBWBWBW", "BWBWBWB", "WBWBWBW", "BWBWBWB", "WBWBWBW"});
        bool ran = false;
        WhenModal([&](QWidget* dialog) {
            ran = true;
            QCOMPARE(Focused(), QString("TriesButton"));  // the tries stepper
            QVERIFY(dialog->findChild<QWidget*>("FocusMark")->isVisible());
            auto* triesPicture = dialog->findChild<PictureView*>("TriesPicture");
            auto shows = [&](const char* key) {
                return ImageOf(triesPicture->pixmap()) == ImageOf(List1Picture(main->Pictures(), key));
            };
            Key(Qt::Key_Space);  // 3 -> 1
            QVERIFY(shows("one"));
            Key(Qt::Key_Right);  // 1 -> 2
            QVERIFY(shows("two"));
            Key(Qt::Key_Left);  // back to 1
            Key(Qt::Key_Left);  // back round to 3
            QVERIFY(shows("three"));
            Key(Qt::Key_Up);  // 3 -> 1
            QCOMPARE(main->Game().State().MaxTries, 1);
            // the labels read with their values, as the dialog opens
            QCOMPARE(dialog->findChild<QWidget*>("TriesLabel")->accessibleName(),
                     QString("Maximum of tries: 1"));
            QCOMPARE(dialog->findChild<QWidget*>("SizeLabel")->accessibleName(),
                     QString("Size of playing board: 8"));
            Key(Qt::Key_Tab);
            QCOMPARE(Focused(), QString("SizeButton"));
            Key(Qt::Key_Down);    // size 8 -> 7
            Key(Qt::Key_Return);  // 7 -> 8
            Key(Qt::Key_Left);    // 8 -> 7
            QCOMPARE(main->Game().State().BoardSize, 7);
            auto* preview = dialog->findChild<Surface*>("SizePreview");
            QCOMPARE(preview->ScreenImage().copy(InPixels(QRect(192, 0, 32, 32))),
                     ImageOf(main->Pictures().List1("white")));
            QCOMPARE(preview->ScreenImage().pixel(AtPixel(230, 10)), qRgb(255, 255, 255));
            QCOMPARE(main->Game().State().TriesLeft, 2);  // the game waits for the closing
            // to a screen reader: spin buttons whose values are the options,
            // told as they step, and set there too; no unnamed object
            QAccessibleInterface* triesStepper = Accessible(dialog->findChild<QWidget*>("TriesButton"));
            QAccessibleInterface* sizeStepper = Accessible(dialog->findChild<QWidget*>("SizeButton"));
            QCOMPARE(triesStepper->role(), QAccessible::SpinBox);
            QCOMPARE(triesStepper->text(QAccessible::Name), QString("Tries"));
            QCOMPARE(triesStepper->valueInterface()->currentValue().toInt(), 1);
            QCOMPARE(sizeStepper->text(QAccessible::Name), QString("Board size"));
            QCOMPARE(sizeStepper->valueInterface()->currentValue().toInt(), 7);
            QCOMPARE(sizeStepper->valueInterface()->maximumValue().toInt(), 8);
            const int cues = int(sound.cues.size());
            sizeStepper->valueInterface()->setCurrentValue(5);
            QTRY_COMPARE(main->Game().State().BoardSize, 5);  // a screen reader's action runs queued
            QCOMPARE(sound.cues.size(), cues + 1);
            sizeStepper->valueInterface()->setCurrentValue(9);  // outside the range: nothing
            sizeStepper->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
            QTRY_COMPARE(main->Game().State().BoardSize, 4);
            QCOMPARE(preview->ScreenImage().pixel(AtPixel(140, 10)),
                     qRgb(255, 255, 255));  // four balls shown
            sizeStepper->valueInterface()->setCurrentValue(7);
            QTRY_COMPARE(main->Game().State().BoardSize, 7);
            QAccessibleInterface* whole = Accessible(dialog);
            for (int i = 0; i < whole->childCount(); ++i) {
                QAccessibleInterface* child = whole->child(i);
                QVERIFY2(!child->text(QAccessible::Name).isEmpty(),
                         qPrintable(child->object() ? child->object()->objectName() : QString("?")));
            }
            Key(Qt::Key_Escape);
        });
        Key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(ran);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(main->Game().State().BoardSize, 7);
        QCOMPARE(main->Game().State().TriesLeft, 1);
        QCOMPARE(main->Game().State().Score, 1000);  // dealt with the old game's two tries left
        QCOMPARE(Status(), QString("Tavelkorns game"));
        QCOMPARE(Find("Announcer")->accessibleName(), QString("New game A, 7 by 7"));
        // the door, the steps by keys and by the screen reader, the door of the
        // new game: every step has its cue
        QCOMPARE(sound.cues.count("doorslam.wav"), 1 + 8 + 3);
        // and from the gear, with Space, and F3 (the window manager gives the
        // main window the keyboard back)
        Reactivate();
        WhenModal([](QWidget*) { Key(Qt::Key_Escape); });
        Find("OptionsButton")->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Space);
        QVERIFY(!QApplication::activeModalWidget());
        Reactivate();
        WhenModal([](QWidget*) { Key(Qt::Key_Escape); });
        Key(Qt::Key_F3);
        Reactivate();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Focused(), QString("OptionsButton"));
    }

    void screenReaderView() {
        // every button its own name; the focus reaches each
        QSet<QString> names;
        int buttons = 0;
        for (QWidget* w : main->findChildren<QWidget*>()) {
            QAccessibleInterface* a = Accessible(w);
            if (!a || a->role() != QAccessible::Button) continue;
            ++buttons;
            names << a->text(QAccessible::Name);
            QVERIFY2(a->state().focusable, qPrintable(a->text(QAccessible::Name)));
            QVERIFY(
                a->actionInterface()->actionNames().startsWith(QAccessibleActionInterface::pressAction()));
        }
        QCOMPARE(buttons, 32 + 5 + 1);  // the arrows, five buttons, the rules panel's OK bar
        QCOMPARE(names.size(), buttons);
        QVERIFY(names.contains("Rotate column 5, bottom"));
        QVERIFY(names.contains("Rotate row 3, left"));
        // the tries indicator's number, in words: no value, which would come
        // with increase and decrease actions that could do nothing
        QAccessibleInterface* tries = Accessible(Find("TriesIndicator"));
        QVERIFY(!tries->valueInterface());
        QVERIFY(
            !tries->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(
            !tries->actionInterface()->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
        QCOMPARE(tries->text(QAccessible::Description), QString("3 tries left"));
        // the board: no cells before the first drawing, then its balls
        QAccessibleInterface* board = Accessible(Find("Board"));
        QCOMPARE(board->role(), QAccessible::Table);
        QCOMPARE(board->tableInterface()->rowCount(), 0);
        NewBoard({"WBW", "BWB", "WBW"});
        QCOMPARE(board->tableInterface()->rowCount(), 3);
        QCOMPARE(board->tableInterface()->columnCount(), 3);
        QCOMPARE(board->childCount(), 9);
        QCOMPARE(board->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QString("black"));
        QCOMPARE(board->tableInterface()->cellAt(2, 2)->text(QAccessible::Name), QString("white"));
        QCOMPARE(board->child(3)->text(QAccessible::Name), QString("black"));  // row 2, column 1
        QCOMPARE(board->child(3)->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(Accessible(Find("LeftArrow_1"))->text(QAccessible::Description),
                 QString("black, white, black"));
        QCOMPARE(Accessible(Find("BottomArrow_2"))->text(QAccessible::Description),
                 QString("white, black, white"));
        QCOMPARE(Accessible(Find("TopArrow_5"))->text(QAccessible::Description),
                 QString("outside the board"));
        // a move: a try spent, the words follow
        AccessiblePress("LeftArrow_0");
        QCOMPARE(tries->text(QAccessible::Description), QString("2 tries left"));
        QCOMPARE(board->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QString("black"));
        // the title menu's six commands
        QAccessibleInterface* menu = Accessible(Find("TitleStrip"));
        const QStringList actions = menu->actionInterface()->actionNames();
        for (const char* a : {"New game A", "New game B", "Show a picture", "Quit", "Rules", "Options"})
            QVERIFY2(actions.contains(a), a);
        QCOMPARE(menu->actionInterface()->keyBindingsForAction("Rules"), QStringList{"F1"});
        random.draws = {0.45};
        menu->actionInterface()->doAction("Show a picture");
        QCoreApplication::processEvents();
        QCOMPARE(main->BoardSurface().ScreenImage(), ImageOf(main->Pictures().List3(5)));
        menu->actionInterface()->doAction("Rules");
        QCoreApplication::processEvents();
        QVERIFY(Find("RulesPanel")->isVisible());
        // the cup's double click as its second action
        Key(Qt::Key_Escape);
        random.fallback = 0.9;
        sound.cues.clear();
        Accessible(Find("NewGameButton"))->actionInterface()->doAction("New game B");
        QCoreApplication::processEvents();
        QVERIFY(sound.cues.contains("all_done.wav"));
    }

    void quitByKey() {
        QStringList lines;
        RunQuitChildProcess(lines);
        QCOMPARE(lines, (QStringList{"doorslam.wav", "doorslam.wav", "ran"}));
    }

private:
    void AccessiblePress(const char* control) {
        Accessible(Find(control))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }
};

// In a child process: Ctrl+Q, and the cues heard.
static int QuitChild(int argc, char** argv) {
    return RunQuitChild(argc, argv, [](Main& main) {
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main)) std::exit(3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    });
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--quit-child") == 0) return QuitChild(1, argv);
    QApplication app(argc, argv);
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyboard_test.moc"
