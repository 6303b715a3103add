// How long the game's hot paths take on the offscreen platform: a hover over
// the board, one DrawBoard, the worst reward flash, a row move on a full board,
// a click to the painted window at 100 % and at 300 %.
// With --flash, the worst reward flash alone, on a real display.
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "main_window.h"
#include "state_for_tests.h"

using namespace tavelkorn;

namespace {

class Silent : public Sound {
public:
    void PlaySound(const std::string&) override {}
};

class Fixed : public Random {
public:
    double next = 0.5;
    double Next() override { return next; }
    void Reseed() override {}
};

// The median of several rounds, each the mean of `reps` calls, in microseconds.
double Median(int reps, const std::function<void()>& f) {
    std::vector<double> rounds;
    for (int round = 0; round < 15; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < reps; ++i) f();
        const auto end = std::chrono::steady_clock::now();
        rounds.push_back(std::chrono::duration<double, std::micro>(end - start).count() / reps);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Silent sound;
    Fixed random;
    Main main(sound, random);
    main.Load();
    main.show();
    main.Timer().stop();
    QApplication::processEvents();
    main.Game().NewGameA();
    QApplication::processEvents();

    // --flash: only the worst flash, on whatever display the program is given
    // (scripts/bench.sh runs it on Xvfb and on Weston): every picture pushed
    // to the window system, as many as its pacing lets through.
    if (argc > 1 && std::string_view(argv[1]) == "--flash") {
        QApplication::processEvents();
        const double flash = Median(3, [&] {
            random.next = 0.999;
            main.Game().FixAllClick();
            random.next = 0.5;
        });
        std::printf("flash_%s\t%.1f\tms\t%d\n", qPrintable(QGuiApplication::platformName()), flash / 1000,
                    main.BoardSurface().Pushes());
        return 0;
    }

    QWidget* board = main.findChild<QWidget*>("Board");
    int step = 0;
    const double hover = Median(2000, [&] {
        const QPointF at(step++ % 256, 100);
        QMouseEvent e(QEvent::MouseMove, at, board->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(board, &e);
    });
    const double draw = Median(2000, [&] { main.DrawBoard(main.Game().State()); });

    // The worst flash: 99 cycles of ten pictures, events let through each time.
    const double flash = Median(3, [&] {
        random.next = 0.999;
        main.Game().FixAllClick();
        random.next = 0.5;
    });

    // A row move on a full 8 x 8 board with nothing to clear: every cell black
    // but a white diagonal, so no line is ever one colour.
    auto& game = main.Game();
    const double move = Median(2000, [&] {
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r) Edit(game).Cells(c, r) = c == r ? kWhite : kBlack;
        Edit(game).TriesLeft = 3;
        game.RowMove(0);
    });

    // A click on row 1's left arrow until the window has painted what changed
    // (the arrow's looks, the board, the score), at 100 % and at 300 %, whose
    // pictures are drawn at run time: once, at the first click.
    QWidget* arrow = main.findChild<QWidget*>("LeftArrow_0");
    auto click = [&] {
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r) Edit(game).Cells(c, r) = c == r ? kWhite : kBlack;
        Edit(game).TriesLeft = 3;
        const QPointF at(5, 5);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, arrow->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(arrow, &e);
        }
        // what the click asked to be painted again, painted as the event
        // loop does it (Qt sends the window its update request at once)
        QApplication::sendPostedEvents(&main, QEvent::UpdateRequest);
        QApplication::sendPostedEvents();
    };
    const double click100 = Median(200, click);
    main.SetZoom(3.0);
    click();  // the pictures at 300 % are drawn
    const double click300 = Median(200, click);
    main.SetZoom(1.0);

    // --tsv: one "name<TAB>value<TAB>unit" line each, for scripts/bench.sh.
    if (argc > 1 && std::string_view(argv[1]) == "--tsv") {
        std::printf("hover\t%.2f\tus\n", hover);
        std::printf("draw_board\t%.2f\tus\n", draw);
        std::printf("worst_flash\t%.3f\tms\n", flash / 1000);
        std::printf("row_move\t%.2f\tus\n", move);
        std::printf("click_100\t%.1f\tus\n", click100);
        std::printf("click_300\t%.1f\tus\n", click300);
        return 0;
    }
    std::printf("%-40s %12s %12s\n", "offscreen", "median", "goal");
    std::printf("%-40s %9.1f us %9s us\n", "hover over the board", hover, "200");
    std::printf("%-40s %9.1f us %9s us\n", "DrawBoard", draw, "300");
    std::printf("%-40s %9.1f ms %9s ms\n", "worst reward flash (99 x 10)", flash / 1000, "100");
    std::printf("%-40s %9.1f us %9s\n", "row move with its passes, 8 x 8", move, "-");
    std::printf("%-40s %9.1f us %9s\n", "click to painted window, 100 %", click100, "-");
    std::printf("%-40s %9.1f us %9.1f us\n", "click to painted window, 300 %", click300, 2 * click100);
    return 0;
}
