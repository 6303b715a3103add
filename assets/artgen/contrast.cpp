// The high-contrast look: every picture a player reads, drawn in flat black
// and white (and one mid gray) with no shading, glow or texture, so that each
// shape stands out from what is next to it by at least 4.5 : 1 (WCAG's
// relative luminance contrast), and the three balls are told apart by shape
// as well as by shade.
//
// The balls keep their meaning: black is black and white is white, on a
// plain white board; a white ball carries a black rim, and a gray ball, a mid
// gray 5 : 1 from the board and over 4 : 1 from black, carries a white dot.
// A button held down is its sign in white on a black tile, which stays 3
// pixels inside the button's edge, so that the keyboard's focus frame there
// only ever crosses white.
#include <QFontMetricsF>
#include <QHash>

#include "catalogue.h"
#include "kit.h"

namespace artgen {
namespace {

const QPointF kMiddle(kCell / 2.0, kCell / 2.0);
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
// Relative luminance 0.159: 5.0 : 1 against white, 4.2 : 1 against black.
const QColor kGray(111, 111, 111);
// The board's cell lines: a light guide for the eye only, never next to a ball.
const QColor kGrid(200, 200, 200);
// The second new-game zone of the menu strip (game B), 11 : 1 against white.
const QColor kDarkBlue(0, 40, 170);

constexpr qreal kBallRadius = 12.5;
constexpr qreal kMarkRadius = 3.6;

// Ink and paper of a sign: black on white at rest, white on black held down.
struct Inks {
    QColor ink;
    QColor paper;
};
constexpr bool kHeld = true;
Inks inksOf(bool held) { return held ? Inks{kPaper, kInk} : Inks{kInk, kPaper}; }

// The black tile of a held button, and the transform that draws its sign a
// little smaller on it.
void heldTile(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(3, 3, kCell - 6, kCell - 6), 4, 4);
    p.restore();
    p.translate(kMiddle);
    p.scale(0.8, 0.8);
    p.translate(-kMiddle);
}

// A sign's outline filled with its ink.
void fillShape(QPainter& p, const QPainterPath& shape, const QColor& ink) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(shape);
    p.restore();
}

// ---- Balls and the board --------------------------------------------------

void plainBall(QPainter& p, QPointF c, qreal r, Tone tone) {
    p.save();
    p.setPen(Qt::NoPen);
    switch (tone) {
        case Tone::Black:
            p.setBrush(kInk);
            p.drawEllipse(c, r, r);
            break;
        case Tone::White: {
            // the rim lies inside the ball's outline, as wide as a sixth of it
            const qreal rim = r / 6;
            p.setBrush(kPaper);
            p.setPen(QPen(kInk, rim));
            p.drawEllipse(c, r - rim / 2, r - rim / 2);
            break;
        }
        case Tone::Gray:
            p.setBrush(kGray);
            p.drawEllipse(c, r, r);
            p.setBrush(kPaper);
            p.drawEllipse(c, r * kMarkRadius / kBallRadius, r * kMarkRadius / kBallRadius);
            break;
    }
    p.restore();
}

// A plain white cell with a light line along its top and left edges.
void plainTile(QPainter& p, QPointF topLeft) {
    p.fillRect(QRectF(topLeft, QSizeF(kCell, kCell)), kPaper);
    p.fillRect(QRectF(topLeft, QSizeF(kCell, 1)), kGrid);
    p.fillRect(QRectF(topLeft, QSizeF(1, kCell)), kGrid);
}

void boardBall(QPainter& p, Tone tone) {
    plainTile(p, QPointF(0, 0));
    plainBall(p, kMiddle, kBallRadius, tone);
}

void board(QPainter& p) {
    constexpr int kSide = 8 * kCell;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) plainTile(p, QPointF(column * kCell, row * kCell));
    p.fillRect(QRectF(kSide - 1, 0, 1, kSide), kGrid);
    p.fillRect(QRectF(0, kSide - 1, kSide, 1), kGrid);
}

void chequer(QPainter& p, Tone first) {
    const Tone second = first == Tone::White ? Tone::Black : Tone::White;
    const qreal near = 8.5, far = kCell - 8.5, r = 6.8;
    plainBall(p, QPointF(near, near), r, first);
    plainBall(p, QPointF(far, near), r, second);
    plainBall(p, QPointF(near, far), r, second);
    plainBall(p, QPointF(far, far), r, first);
}

// ---- Buttons ----------------------------------------------------------------

void arrow(QPainter& p, qreal degrees, bool held) {
    if (held) heldTile(p);
    fillShape(p, rotatedAbout(arrowPointingRight(), kMiddle, degrees), inksOf(held).ink);
}

void gear(QPainter& p, bool held) {
    if (held) heldTile(p);
    fillShape(p, gearOutline(), inksOf(held).ink);
}

void eye(QPainter& p, bool held) {
    if (held) heldTile(p);
    const Inks inks = inksOf(held);
    QPainterPath upper;
    upper.moveTo(3.5, 16);
    upper.cubicTo(9.5, 6.8, 22.5, 6.8, 28.5, 16);
    QPainterPath almond = upper;
    almond.cubicTo(22.5, 24.4, 9.5, 24.4, 3.5, 16);
    p.save();
    p.setPen(QPen(inks.ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(inks.paper);
    p.drawPath(almond);
    p.setPen(Qt::NoPen);
    p.setBrush(inks.ink);
    p.drawEllipse(kMiddle, 5.4, 5.4);
    p.setBrush(inks.paper);
    p.drawEllipse(kMiddle + QPointF(-1.9, -1.9), 1.6, 1.6);
    p.restore();
}

void cup(QPainter& p) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal x = 11.5 + i * 4.5;
        QPainterPath wisp;
        wisp.moveTo(x, 9.5);
        wisp.cubicTo(x - 2.4, 7.5, x + 2.4, 5.5, x, 2.8 + (i % 2));
        p.drawPath(wisp);
    }
    // saucer, handle, body, rim
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(15.5, 27), 13, 3.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(19.5, 13.5, 9, 8.5), -100 * 16, 200 * 16);
    QPainterPath body;
    body.moveTo(5.5, 12);
    body.lineTo(25.5, 12);
    body.cubicTo(25.5, 20, 23, 26.2, 15.5, 26.2);
    body.cubicTo(8, 26.2, 5.5, 20, 5.5, 12);
    fillShape(p, body, kInk);
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(15.5, 12), 10, 2.6);
    p.restore();
}

// The snapshot of a smiling girl, as a line drawing on a white card.
void photograph(QPainter& p) {
    p.save();
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 3, 24, 26.5));
    // hair, then the face over it, the shoulders below
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(16, 12.6), 6.6, 6.2);
    p.drawRect(QRectF(9.4, 12.6, 13.2, 7.4));
    QPainterPath shoulders;
    shoulders.moveTo(7, 27.5);
    shoulders.cubicTo(7.5, 21.5, 11, 20.5, 16, 20.5);
    shoulders.cubicTo(21, 20.5, 24.5, 21.5, 25, 27.5);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 1.0));
    p.drawEllipse(QPointF(16, 14.4), 4.2, 4.8);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(14.4, 13.8), 0.8, 0.9);
    p.drawEllipse(QPointF(17.6, 13.8), 0.8, 0.9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(14.2, 14.6, 3.6, 2.8), -20 * 16, -140 * 16);
    p.restore();
}

// The tries left: lit bars filled, the others hollow.
void bars(QPainter& p, int lit) {
    p.save();
    for (int i = 0; i < 3; ++i) {
        const qreal height = 9 + i * 7.5;
        const QRectF bar(4 + i * 8.5, 28 - height, 6.5, height);
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(i < lit ? kInk : kPaper);
        p.drawRect(bar);
    }
    p.restore();
}

// ---- The strips -------------------------------------------------------------

constexpr int kStripWidth = 288;

void title(QPainter& p) {
    p.save();
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(QPointF(30, 1.5), QPointF(kStripWidth - 30, 1.5));
    p.drawLine(QPointF(30, 30.5), QPointF(kStripWidth - 30, 30.5));
    plainBall(p, QPointF(14, 16), 9.5, Tone::White);
    plainBall(p, QPointF(kStripWidth - 14, 16), 9.5, Tone::Black);
    const QPainterPath letters =
        fitPath(textPath(QStringLiteral("Tavelkorns game"), font(Face::SerifBoldItalic)),
                QRectF(34, 3.2, 220, 25.6), true);
    fillShape(p, letters, kInk);
    p.restore();
}

// The menu's words over the zones the game listens to, as the default look
// has them (see banners.cpp), in black; game A's zone underlined in black,
// game B's in dark blue.
void menu(QPainter& p) {
    p.setPen(QPen(kInk, 1.0));
    for (int x : {64, 128, 192, 256}) p.drawLine(QPointF(x + 0.5, 5), QPointF(x + 0.5, 27));
    for (const QPainterPath& word : menuWordPaths()) fillShape(p, word, kInk);
    p.fillRect(QRectF(2, 30, 29, 2), kInk);
    p.fillRect(QRectF(33, 30, 31, 2), kDarkBlue);
}

using Draw = std::function<void(QPainter&)>;

QHash<QString, Draw> highContrastDrawings() {
    auto arrowAt = [](qreal degrees, bool held) { return [=](QPainter& p) { arrow(p, degrees, held); }; };
    auto ball = [](Tone tone) { return [=](QPainter& p) { boardBall(p, tone); }; };
    auto tries = [](int lit) { return [=](QPainter& p) { bars(p, lit); }; };
    return {
        {QStringLiteral("list1/java.png"), cup},
        {QStringLiteral("list1/girl.png"), photograph},
        {QStringLiteral("list1/sred.png"), arrowAt(0, !kHeld)},
        {QStringLiteral("list1/sblue.png"), arrowAt(0, kHeld)},
        {QStringLiteral("list1/tred.png"), arrowAt(90, !kHeld)},
        {QStringLiteral("list1/tblue.png"), arrowAt(90, kHeld)},
        {QStringLiteral("list1/rsred.png"), arrowAt(180, !kHeld)},
        {QStringLiteral("list1/rsblue.png"), arrowAt(180, kHeld)},
        {QStringLiteral("list1/dred.png"), arrowAt(270, !kHeld)},
        {QStringLiteral("list1/dblue.png"), arrowAt(270, kHeld)},
        {QStringLiteral("list1/white.png"), ball(Tone::White)},
        {QStringLiteral("list1/gray.png"), ball(Tone::Gray)},
        {QStringLiteral("list1/black.png"), ball(Tone::Black)},
        {QStringLiteral("list1/one.png"), tries(1)},
        {QStringLiteral("list1/two.png"), tries(2)},
        {QStringLiteral("list1/three.png"), tries(3)},
        {QStringLiteral("list1/inv1.png"), [](QPainter& p) { chequer(p, Tone::White); }},
        {QStringLiteral("list1/inv2.png"), [](QPainter& p) { chequer(p, Tone::Black); }},
        {QStringLiteral("list1/optblue.png"), [](QPainter& p) { gear(p, !kHeld); }},
        {QStringLiteral("list1/optred.png"), [](QPainter& p) { gear(p, kHeld); }},
        {QStringLiteral("list1/redeye.png"), [](QPainter& p) { eye(p, !kHeld); }},
        {QStringLiteral("list1/blueeye.png"), [](QPainter& p) { eye(p, kHeld); }},
        {QStringLiteral("list2/title.png"), title},
        {QStringLiteral("list2/menu.png"), menu},
        {QStringLiteral("list3/11.png"), board},
    };
}

}  // namespace

const std::function<void(QPainter&)>* highContrastDrawing(const QString& path) {
    static const QHash<QString, Draw> drawings = highContrastDrawings();
    const auto at = drawings.constFind(path);
    return at == drawings.constEnd() ? nullptr : &*at;
}

}  // namespace artgen
