// The 32x32 buttons and board cells (list1) and the window icons.
#include "catalogue.h"
#include "kit.h"

#include <cmath>

namespace artgen {
namespace {

// The centre of a cell, half of kCell each way: the pivot the arrows turn about and the centre of
// the gear, the eye and the board balls.
const QPointF kMiddle(kCell / 2.0, kCell / 2.0);

}  // namespace

// ---- Arrows, gear and eye: the glowing buttons around the board ----------

// The one arrow drawing; the other directions are this one turned.
QPainterPath arrowPointingRight() {
    // The shaft runs from x 4.5 to 15.5 between y 12.2 and 19.8, and the head runs from 15.5 to
    // the tip at (27.5, 16). Both spans are centred on 16, the middle of a 32-pixel cell, so a
    // quarter or half turn about the middle keeps the arrow in the same box.
    QPainterPath a;
    a.moveTo(4.5, 12.2);
    a.lineTo(15.5, 12.2);
    a.lineTo(15.5, 6.2);
    a.lineTo(27.5, 16);
    a.lineTo(15.5, 25.8);
    a.lineTo(15.5, 19.8);
    a.lineTo(4.5, 19.8);
    a.closeSubpath();
    return a;
}

namespace {

// Degrees clockwise from pointing right.
void drawArrow(QPainter& p, qreal degrees, const GlowPalette& palette) {
    paintGlowingShape(p, rotatedAbout(arrowPointingRight(), kMiddle, degrees), palette);
}

}  // namespace

QPainterPath gearOutline() {
    // Eight teeth give a pitch of 45 degrees, so halfPitch below is 22.5 degrees. Tips reach
    // radius 12.6, the gaps lie on radius 9.4, and the axle hole has radius 3.6.
    constexpr int kTeeth = 8;
    constexpr qreal kTip = 12.6, kRoot = 9.4, kHole = 3.6;
    constexpr qreal kPi = 3.14159265358979;
    QPainterPath gear;
    // Each tooth: along the root circle, up a flank, across the tip, down.
    const qreal halfPitch = kPi / kTeeth;
    for (int i = 0; i < kTeeth; ++i) {
        // The tooth's centre angle. For i = 0 this is -90 degrees, which is straight up because y
        // grows downwards, so one tooth stands at the top.
        const qreal a = i * 2 * halfPitch - kPi / 2;
        // In degrees for the tooth at a: root at a-22.5 and a-11.7, tips at a-6.75 and a+6.75,
        // root again at a+11.7. The next tooth starts at a+22.5 and joins on along the root, and
        // each tooth narrows towards its tip.
        const QList<std::pair<qreal, qreal>> corners{{a - halfPitch, kRoot},
                                                     {a - halfPitch * 0.52, kRoot},
                                                     {a - halfPitch * 0.3, kTip},
                                                     {a + halfPitch * 0.3, kTip},
                                                     {a + halfPitch * 0.52, kRoot}};
        for (const auto& [angle, radius] : corners) {
            const QPointF pt = kMiddle + QPointF(std::cos(angle), std::sin(angle)) * radius;
            // Only the very first corner starts the outline; all 40 corners, five per tooth, then
            // form one closed polygon.
            if (gear.elementCount() == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
    }
    gear.closeSubpath();
    // The hole is a second subpath; under the odd-even rule it stays unfilled rather than being
    // painted over.
    gear.addEllipse(kMiddle, kHole, kHole);
    gear.setFillRule(Qt::OddEvenFill);
    return gear;
}

namespace {

void drawGear(QPainter& p, const GlowPalette& palette) {
    paintGlowingShape(p, gearOutline(), palette);
    // A raised hub ring.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(palette.dark, 0.55), 0.8));
    // The hub ring at radius 6.4 sits between the hole (3.6) and the root circle (9.4).
    p.drawEllipse(kMiddle, 6.4, 6.4);
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.7));
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
    // This highlight starts at 30 degrees and sweeps 150 over the top to nine o'clock, as if lit
    // from above.
    p.drawArc(QRectF(kMiddle - QPointF(5.6, 5.6), QSizeF(11.2, 11.2)), 30 * 16, 150 * 16);
    p.restore();
}

void drawEye(QPainter& p, const GlowPalette& palette) {
    QPainterPath upper;
    upper.moveTo(3, 16);
    upper.cubicTo(9, 6.2, 23, 6.2, 29, 16);
    // The almond copies the upper lid and closes along the lower one, so the thick lid stroke
    // below traces the almond's top edge exactly.
    QPainterPath almond = upper;
    almond.cubicTo(23, 25, 9, 25, 3, 16);

    paintGlow(p, almond, palette.halo, 3.2);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(radial(
        kMiddle, 13, {{0, QColor(255, 255, 255)}, {0.7, QColor(240, 240, 244)}, {1, QColor(200, 198, 206)}}));
    p.drawPath(almond);

    // The clip keeps the iris and the full-width lid shadow inside the eyeball.
    p.setClipPath(almond);
    const QPointF pupil = kMiddle + QPointF(0, 0.3);
    // The focal point sits up and to the left of the pupil's centre, so the light side of the iris
    // faces the catchlight.
    p.setBrush(radial(pupil, 6.4, pupil - QPointF(1.2, 1.6),
                      {{0, palette.light}, {0.45, palette.base}, {1, palette.dark}}));
    p.setPen(QPen(palette.dark, 0.7));
    p.drawEllipse(pupil, 6.4, 6.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 8, 10));
    p.drawEllipse(pupil, 2.8, 2.8);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(pupil + QPointF(-2.1, -2.3), 1.4, 1.4);
    // The upper lid's shadow on the eyeball.
    p.setBrush(
        linear(QPointF(0, 8), QPointF(0, 13), {{0, QColor(60, 30, 40, 110)}, {1, QColor(60, 30, 40, 0)}}));
    // The rectangle covers the cell's top 13 rows, but the clip trims it to the eyeball and the
    // gradient fades it out between y 8 and 13.
    p.drawRect(QRectF(0, 0, kCell, 13));
    // Clipping goes off before the lids so their strokes are not cut in half along the almond's
    // edge.
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    const QColor lid(40, 22, 26);
    p.setPen(QPen(lid, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(almond);
    p.setPen(QPen(lid, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(upper);
    // Lashes fan out from the upper lid.
    p.setPen(QPen(lid, 1.0, Qt::SolidLine, Qt::RoundCap));
    for (qreal t : {0.22, 0.36, 0.5, 0.64, 0.78}) {
        const QPointF at = upper.pointAtPercent(t);
        // Each lash points away from (16, 26), below the eye. By symmetry the curve's midpoint is
        // (16, 8.65), so the lash at t = 0.5 goes straight up to (16, 6.05) and the others lean
        // outwards.
        QPointF out = at - QPointF(16, 26);
        out /= std::hypot(out.x(), out.y());
        p.drawLine(at, at + out * 2.6);
    }
    p.restore();
}

// ---- The new-game button -------------------------------------------------

void drawCoffeeCup(QPainter& p) {
    p.save();
    // Steam, fading as it rises.
    p.setBrush(Qt::NoBrush);
    // Three wisps at x 11.5, 16 and 20.5, whose tops alternate between y 3 and 4. They are drawn
    // first so the rim drawn later covers their bases at y 11.
    for (int i = 0; i < 3; ++i) {
        const qreal x = 11.5 + i * 4.5;
        QPainterPath wisp;
        wisp.moveTo(x, 11);
        wisp.cubicTo(x - 2.6, 8.5, x + 2.6, 6.5, x, 3 + (i % 2));
        // The pen's gradient runs from y 11 up to y 3, so each wisp fades as it rises.
        p.setPen(QPen(linear(QPointF(0, 11), QPointF(0, 3),
                             {{0, QColor(150, 150, 160, 200)}, {1, QColor(150, 150, 160, 30)}}),
                      1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(wisp);
    }

    // Saucer.
    const QColor outline(96, 58, 40);
    p.setPen(QPen(outline, 0.9));
    p.setBrush(
        linear(QPointF(0, 25), QPointF(0, 30), {{0, QColor(255, 250, 240)}, {1, QColor(214, 200, 186)}}));
    // The saucer, spanning x 2 to 29, comes before the handle and body so both overlap it.
    p.drawEllipse(QPointF(15.5, 27), 13.5, 3.4);

    // Handle, behind the body's right edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outline, 3.6, Qt::SolidLine, Qt::RoundCap));
    // The arc runs counter-clockwise from -100 to +100 degrees, round the right side, and its open
    // left end hides behind the body drawn next. The wide dark stroke under the narrower red one
    // gives a red handle with a dark outline.
    p.drawArc(QRectF(19.5, 13.5, 9, 8.5), -100 * 16, 200 * 16);
    p.setPen(QPen(QColor(198, 64, 48), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(19.5, 13.5, 9, 8.5), -100 * 16, 200 * 16);

    // Body: glazed red with a cream rim.
    QPainterPath body;
    // A flat top at y 12 from x 5.5 to 25.5, then two mirrored curves meeting at the bottom point
    // (15.5, 26.2).
    body.moveTo(5.5, 12);
    body.lineTo(25.5, 12);
    body.cubicTo(25.5, 20, 23, 26.2, 15.5, 26.2);
    body.cubicTo(8, 26.2, 5.5, 20, 5.5, 12);
    p.setPen(QPen(outline, 0.9));
    // The gradient runs across the body's width and is lightest 28 per cent from the left. The
    // white strip at x 9 to 11 adds a shine on that side.
    p.setBrush(linear(QPointF(5.5, 0), QPointF(25.5, 0),
                      {{0, QColor(150, 30, 24)},
                       {0.28, QColor(238, 92, 70)},
                       {0.5, QColor(214, 54, 40)},
                       {1, QColor(120, 20, 16)}}));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(9, 14.5, 2, 7), 1, 1);

    // Rim and coffee.
    p.setPen(QPen(outline, 0.8));
    p.setBrush(QColor(255, 246, 230));
    // The rim's horizontal radius of 10 is half the body's 20-pixel top, so it covers the flat top
    // edge; the coffee is a smaller ellipse inside it.
    p.drawEllipse(QPointF(15.5, 12), 10, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(QPointF(14, 11.6), 8.5,
                      {{0, QColor(150, 92, 52)}, {0.6, QColor(96, 52, 24)}, {1, QColor(62, 32, 14)}}));
    p.drawEllipse(QPointF(15.5, 12.2), 8.4, 1.9);
    p.restore();
}

// A small snapshot of a smiling girl with a white photo border.
void drawPhotograph(QPainter& p) {
    p.save();
    // The photo sits 2.3 pixels inside the card on the top, left and right, and leaves a wider
    // strip of card below.
    const QRectF card(3.5, 2.5, 25, 27.5);
    const QRectF photo(5.8, 4.8, 20.4, 19.4);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(card.translated(1.2, 1.2), 1, 1);
    p.setPen(QPen(QColor(150, 150, 156), 0.8));
    p.setBrush(
        linear(card.topLeft(), card.bottomRight(), {{0, QColor(255, 255, 255)}, {1, QColor(236, 234, 230)}}));
    p.drawRoundedRect(card, 1, 1);

    // Until clipping is switched off below, the hair, dress and blurred discs that run past the
    // photo are cut off at its edge.
    p.setClipRect(photo);
    p.setPen(Qt::NoPen);
    // Backdrop: a summer garden, out of focus.
    p.fillRect(photo, linear(photo.topLeft(), photo.bottomLeft(),
                             {{0, QColor(120, 190, 230)}, {1, QColor(150, 200, 140)}}));
    softDisc(p, QPointF(9, 9), 6, QColor(255, 255, 220, 150));
    softDisc(p, QPointF(24, 20), 5, QColor(90, 160, 80, 160));

    const QColor hair(120, 62, 30), hairLight(176, 104, 52);
    const QColor skin(246, 204, 170), skinShade(222, 164, 126);
    const QPointF face(16, 13.4);
    // Long hair behind the shoulders.
    p.setBrush(linear(QPointF(0, 6), QPointF(0, 22), {{0, hairLight}, {1, hair}}));
    QPainterPath back;
    back.moveTo(16, 7.4);
    back.cubicTo(9.2, 7.4, 9.2, 14, 9.4, 19.6);
    back.quadTo(10, 22, 12.6, 21.4);
    back.lineTo(19.4, 21.4);
    back.quadTo(22, 22, 22.6, 19.6);
    back.cubicTo(22.8, 14, 22.8, 7.4, 16, 7.4);
    p.drawPath(back);
    // Shoulders in a yellow summer dress.
    QPainterPath dress;
    dress.moveTo(6, 25);
    dress.cubicTo(6.5, 20, 10, 19, 16, 19);
    dress.cubicTo(22, 19, 25.5, 20, 26, 25);
    dress.closeSubpath();
    p.setBrush(
        linear(QPointF(0, 19), QPointF(0, 25), {{0, QColor(255, 214, 64)}, {1, QColor(228, 160, 20)}}));
    p.drawPath(dress);
    // Neck and face.
    p.setBrush(skinShade);
    p.drawRect(QRectF(14.6, 16.5, 2.8, 3.2));
    p.setBrush(radial(face + QPointF(-1, -1.2), 5.2, {{0, skin}, {0.75, skin}, {1, skinShade}}));
    p.drawEllipse(face, 4.2, 4.8);
    // Fringe.
    p.setBrush(linear(QPointF(0, 8), QPointF(0, 12), {{0, hairLight}, {1, hair}}));
    QPainterPath fringe;
    fringe.moveTo(11.6, 13.2);
    fringe.cubicTo(11, 7.6, 21, 7.6, 20.4, 13.2);
    fringe.quadTo(17.5, 9.8, 13.8, 11.2);
    fringe.quadTo(12.4, 11.8, 11.6, 13.2);
    p.drawPath(fringe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 170, 110, 150), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(12.4, 8.6, 6.4, 4), 60 * 16, 80 * 16);
    p.setPen(Qt::NoPen);
    // A red bow in her hair.
    p.setBrush(QColor(220, 40, 60));
    p.drawEllipse(QPointF(20.1, 8.6), 1.5, 1.0);
    p.drawEllipse(QPointF(22.3, 9.6), 1.5, 1.0);
    p.setBrush(QColor(160, 20, 40));
    p.drawEllipse(QPointF(21.2, 9.1), 0.7, 0.7);
    // Eyes, rosy cheeks and the smile.
    p.setBrush(QColor(50, 30, 24));
    p.drawEllipse(QPointF(14.4, 13.6), 0.6, 0.7);
    p.drawEllipse(QPointF(17.6, 13.6), 0.6, 0.7);
    softDisc(p, QPointF(13.3, 15.3), 1.6, QColor(240, 110, 110, 150));
    softDisc(p, QPointF(18.7, 15.3), 1.6, QColor(240, 110, 110, 150));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 50, 60), 0.7, Qt::SolidLine, Qt::RoundCap));
    // Starting 20 degrees below three o'clock and sweeping 140 degrees clockwise through six
    // o'clock, the arc is the lower curve of a smile.
    p.drawArc(QRectF(14.3, 14.3, 3.4, 2.6), -20 * 16, -140 * 16);
    p.setClipping(false);

    // Photo gloss and the print's edge.
    p.setPen(Qt::NoPen);
    // With clipping off, the gloss and the thin edge cover the whole photo, the gloss fading from
    // its top left corner to its centre.
    p.setBrush(linear(photo.topLeft(), photo.center(),
                      {{0, QColor(255, 255, 255, 70)}, {1, QColor(255, 255, 255, 0)}}));
    p.drawRect(photo);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 120, 120, 120), 0.5));
    p.drawRect(photo);
    p.restore();
}

// ---- Tries indicator ------------------------------------------------------

void drawBars(QPainter& p, int lit) {
    // Urgency colours: three tries left is calm green, the last one is red.
    static const QColor kColours[] = {QColor(230, 52, 40), QColor(242, 156, 20), QColor(46, 170, 70)};
    // lit is 1 to 3 in every use here and indexes kColours as lit - 1, so 3 gives green and 1
    // gives red.
    const QColor colour = kColours[lit - 1];
    p.save();
    for (int i = 0; i < 3; ++i) {
        // The bars are 9, 16.5 and 24 high, at x 4, 12.5 and 21, and all end on y 28. Bars with an
        // index below lit take the colour and the rest stay grey, so lit = 2 turns the two shorter
        // bars orange.
        const qreal height = 9 + i * 7.5;
        const QRectF bar(4 + i * 8.5, 28 - height, 6.5, height);
        if (i < lit) {
            p.setPen(QPen(colour.darker(170), 0.9));
            p.setBrush(linear(bar.topLeft(), bar.topRight(),
                              {{0, colour.lighter(150)}, {0.45, colour}, {1, colour.darker(130)}}));
        } else {
            p.setPen(QPen(QColor(196, 196, 204), 0.9));
            p.setBrush(QColor(240, 240, 244));
        }
        p.drawRoundedRect(bar, 1.4, 1.4);
    }
    p.restore();
}

// ---- Balls ---------------------------------------------------------------

void drawBoardBall(QPainter& p, Tone tone) {
    paintBoardTile(p, QPoint(0, 0));
    paintBall(p, kMiddle, 12.3, tone);
}

// Four balls in a 2x2 chequer; the upper left one is `first`.
void drawChequer(QPainter& p, Tone first, qreal radius, qreal outline) {
    const Tone second = first == Tone::White ? Tone::Black : Tone::White;
    // Ball centres sit 8.5 pixels in from each edge, at 8.5 and 23.5 in a 32-pixel cell, and
    // diagonal balls share a tone.
    const qreal near = 8.5, far = kCell - 8.5;
    paintBall(p, QPointF(near, near), radius, first, outline);
    paintBall(p, QPointF(far, near), radius, second, outline);
    paintBall(p, QPointF(near, far), radius, second, outline);
    paintBall(p, QPointF(far, far), radius, first, outline);
}

// ---- Window icon ----------------------------------------------------------

void drawIcon(QPainter& p) {
    const QRectF square(0, 0, kCell, kCell);
    p.fillRect(square, woodGradient(square));
    p.setPen(QPen(QColor(92, 52, 20), 1.6));
    p.setBrush(Qt::NoBrush);
    // The 1.6-pixel border is inset by half its width, so all of it falls inside the square.
    p.drawRect(square.adjusted(0.8, 0.8, -0.8, -0.8));
    drawChequer(p, Tone::White, 7.0, 1.3);
}

// What the window shows at rest: the eye, the cup, the arrows, the chequer,
// the gear and the photograph in the tries corner.
bool shownAtRest(const char* key) {
    // A linear scan of nine keys; qstrcmp compares characters, so any pointer holding the same
    // text matches.
    for (const char* k : {"redeye", "java", "tred", "inv1", "sred", "rsred", "optblue", "dred", "girl"})
        if (qstrcmp(k, key) == 0) return true;
    return false;
}

Picture button(const char* key, std::function<void(QPainter&)> draw) {
    // Every list1 button is kCell square and also written at 2x. It is embedded raw at 1x when
    // shownAtRest says so.
    return {QStringLiteral("list1/%1.png").arg(QLatin1String(key)), QSize(kCell, kCell), std::move(draw),
            true, shownAtRest(key)};
}

}  // namespace

std::vector<Picture> buttonPictures() {
    using Palette = const GlowPalette& (*)();
    // The palette is kept as a function pointer and called only when the picture is drawn, so each
    // lambda stores just the angle and that pointer.
    auto arrow = [](qreal degrees, Palette palette) {
        return [=](QPainter& p) { drawArrow(p, degrees, palette()); };
    };
    auto glowing = [](void (*draw)(QPainter&, const GlowPalette&), Palette palette) {
        return [=](QPainter& p) { draw(p, palette()); };
    };
    const Palette red = redGlow, blue = blueGlow;
    // writeIndex keeps this order for the list1 keys, which the generated header numbers from 1,
    // so reordering here changes each button's position.
    std::vector<Picture> pictures{
        button("java", drawCoffeeCup),
        button("girl", drawPhotograph),
        button("sred", arrow(0, red)),
        button("sblue", arrow(0, blue)),
        button("tred", arrow(90, red)),
        button("tblue", arrow(90, blue)),
        button("white", [](QPainter& p) { drawBoardBall(p, Tone::White); }),
        button("gray", [](QPainter& p) { drawBoardBall(p, Tone::Gray); }),
        button("black", [](QPainter& p) { drawBoardBall(p, Tone::Black); }),
        button("one", [](QPainter& p) { drawBars(p, 1); }),
        button("two", [](QPainter& p) { drawBars(p, 2); }),
        button("three", [](QPainter& p) { drawBars(p, 3); }),
        button("rsred", arrow(180, red)),
        button("rsblue", arrow(180, blue)),
        button("dred", arrow(270, red)),
        button("dblue", arrow(270, blue)),
        button("inv1", [](QPainter& p) { drawChequer(p, Tone::White, 6.6, 0); }),
        button("inv2", [](QPainter& p) { drawChequer(p, Tone::Black, 6.6, 0); }),
        // The names are the game's: "optblue" is the options gear at rest, which glows red.
        button("optblue", glowing(drawGear, red)),
        button("optred", glowing(drawGear, blue)),
        button("redeye", glowing(drawEye, red)),
        button("blueeye", glowing(drawEye, blue)),
    };

    // The icon at its own size is shown at rest: embedded raw at 1x, with a 2x PNG as well.
    pictures.push_back({QStringLiteral("icon.png"), QSize(kCell, kCell), drawIcon, true, true});
    // These sizes have no 2x and are not shown at rest, but raw still embeds them as raw pixels.
    for (int size : {16, 48, 64, 128, 256}) {
        pictures.push_back({QStringLiteral("icon-%1.png").arg(size), QSize(size, size),
                            [size](QPainter& p) {
                                // render's own scale is image size over picture size, which is 1
                                // at 1x because the picture's size is already size. This scale
                                // maps drawIcon's kCell units onto it, for example 8 for 256 and
                                // 0.5 for 16.
                                p.scale(size / qreal(kCell), size / qreal(kCell));
                                drawIcon(p);
                            },
                            false, false, true});
    }
    return pictures;
}

}  // namespace artgen
