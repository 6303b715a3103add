// The 256x256 pictures (list3): ten rewards for solved games and the board.
#include "catalogue.h"
#include "kit.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Paints the square scene pictures with QPainter, each kSide units on a side, from shared
// landscape helpers (jagged ridges, rolling lines, filled areas under a line, clouds, stars,
// glints) and reusable figures (sailboat, fish, balloon, palm). Each picture function paints back
// to front: sky first, then far land, water and the nearest figures, so later calls cover earlier
// ones. Random variation comes from a Dice built from a fixed number in each picture and passed by
// reference through the helpers. Reflections call a scene lambda again through reflect, which
// flips it about the waterline. scenePictures gathers the picture functions into Picture records
// with numbered list3 file names.
constexpr qreal kSide = 256;
constexpr qreal kPi = 3.14159265358979;
// The whole picture, for fills that cover sky and ground alike, as in aurora and underwater.
const QRectF kFrame(0, 0, kSide, kSide);

// ---- Landscape pieces --------------------------------------------------

QRectF band(qreal top, qreal bottom) { return QRectF(0, top, kSide, bottom - top); }

// A jagged line through `anchors`, roughened by midpoint displacement.
QList<QPointF> ridge(Dice& dice, const QList<QPointF>& anchors, qreal roughness, int depth = 4) {
    // Each pass puts one displaced midpoint between every neighbouring pair, so n points become 2n
    // - 1: seven anchors at the default depth of 4 grow to 13, 25, 49 and then 97 points. The
    // anchors themselves are kept, so the line still passes through every given peak and valley.
    QList<QPointF> line = anchors;
    for (int level = 0; level < depth; ++level) {
        QList<QPointF> finer;
        for (int i = 0; i + 1 < line.size(); ++i) {
            const QPointF a = line[i], b = line[i + 1];
            // The jitter scales with the pair's horizontal gap, so it halves on each pass as the
            // gaps halve: anchors 40 apart with roughness 0.18 move their first midpoint by up to
            // 7.2 and the next level by up to 3.6. Only y is displaced, and x stays at the exact
            // midpoint, so the points keep their left-to-right order.
            const qreal spread = std::abs(b.x() - a.x()) * roughness;
            finer << a << QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + dice.real(-spread, spread));
        }
        // The inner loop adds only the left end of each pair, so the final point has to be
        // appended here.
        finer << line.last();
        line = finer;
    }
    return line;
}

// The area under a line down to `bottom`.
QPainterPath areaBelow(const QList<QPointF>& line, qreal bottom) {
    // Needs a non-empty line, since first() and last() are read. The path drops from the line's
    // first x down to `bottom`, follows the line, drops again at its last x, and closing it seals
    // the bottom edge.
    QPainterPath path;
    path.moveTo(line.first().x(), bottom);
    for (const QPointF& pt : line) path.lineTo(pt);
    path.lineTo(line.last().x(), bottom);
    path.closeSubpath();
    return path;
}

// A gently rolling hill line across the picture.
QList<QPointF> rollingLine(qreal baseY, qreal amplitude, qreal waves, qreal phase) {
    QList<QPointF> line;
    // Samples every 4 units from -4 to kSide + 4, 67 points in all, so filled areas reach past
    // both edges and leave no gap at the sides. The second sine (0.35 of the amplitude, at another
    // frequency and phase) breaks up the first. Since y grows downward, a positive sine raises the
    // line.
    for (qreal x = -4; x <= kSide + 4; x += 4)
        line << QPointF(x, baseY - amplitude * std::sin(phase + x / kSide * waves * 2 * kPi) -
                               amplitude * 0.35 * std::sin(phase * 2.3 + x / kSide * waves * 5.1 * kPi));
    return line;
}

// A mountain range: faces lit from the left, snow above `snowLine`.
void mountains(QPainter& p, Dice& dice, const QList<QPointF>& peaksAndValleys, qreal bottom,
               const QColor& top, const QColor& foot, qreal snowLine) {
    // The untouched anchors are still used further down for the shade faces; only the outline is
    // roughened.
    const QList<QPointF> line = ridge(dice, peaksAndValleys, 0.18);
    const QPainterPath range = areaBelow(line, bottom);
    p.save();
    p.setPen(Qt::NoPen);
    // The gradient starts 40 above the snow line, so the slopes under the snow already have the
    // top colour.
    p.setBrush(linear(QPointF(0, snowLine - 40), QPointF(0, bottom), {{0, top}, {1, foot}}));
    p.drawPath(range);
    // The clip keeps the snow cap and the shade faces inside the range's outline; the restore at
    // the end removes it again.
    p.setClipPath(range);

    // The snow region runs from the top of the picture down to a wobbly line near snowLine, made
    // of up to ±7 of jitter plus a 6-unit sine and sampled every 5 units. The clip leaves only its
    // part inside the range.
    QPainterPath snow;
    snow.moveTo(-4, 0);
    for (qreal x = -4; x <= kSide + 4; x += 5)
        snow.lineTo(x, snowLine + dice.real(-7, 7) + 6 * std::sin(x * 0.09));
    snow.lineTo(kSide + 4, 0);
    snow.closeSubpath();
    p.setBrush(linear(QPointF(0, snowLine - 50), QPointF(0, snowLine + 8),
                      {{0, QColor(255, 255, 255)}, {1, QColor(222, 232, 246)}}));
    p.drawPath(snow);

    // The face to the right of every peak is in shade.
    for (int i = 1; i + 1 < peaksAndValleys.size(); ++i) {
        const QPointF peak = peaksAndValleys[i];
        // Only interior anchors are tested. One counts as a peak when its y is no larger than the
        // y of either neighbour, so ties still count as peaks.
        if (peak.y() > peaksAndValleys[i - 1].y() || peak.y() > peaksAndValleys[i + 1].y()) continue;
        QPainterPath face;
        face.moveTo(peak);
        face.lineTo(peaksAndValleys[i + 1]);
        face.lineTo(peaksAndValleys[i + 1].x(), bottom);
        // The face runs from the peak to the next anchor, down to `bottom`, and back to a foot
        // that leans right by 0.15 of the drop. For the peak (118, 40) over a bottom of 150, the
        // foot is at x = 134.5. The clip trims the face to the jagged outline.
        face.lineTo(peak.x() + (bottom - peak.y()) * 0.15, bottom);
        face.closeSubpath();
        p.setBrush(QColor(20, 30, 60, 60));
        p.drawPath(face);
    }
    p.restore();
}

// Builds the tree from three overlapping triangles, each narrower and higher than the one below,
// plus a trunk. For a height h, the tier bases sit 0.12h, 0.36h and 0.60h above the base point,
// with widths 0.42h, about 0.31h and about 0.20h, and the top apex reaches 1.10h. The trunk is
// 0.08h wide and 0.14h tall, so its top is hidden under the lowest tier.
void pineTree(QPainter& p, QPointF base, qreal height, const QColor& colour) {
    const qreal width = height * 0.42;
    QPainterPath tree;
    for (int tier = 0; tier < 3; ++tier) {
        const qreal tierBottom = base.y() - height * (0.12 + tier * 0.24);
        const qreal tierWidth = width * (1 - tier * 0.26);
        tree.moveTo(base.x() - tierWidth / 2, tierBottom);
        tree.lineTo(base.x(), tierBottom - height * (0.5 - tier * 0.06) - (tier == 2 ? height * 0.12 : 0));
        tree.lineTo(base.x() + tierWidth / 2, tierBottom);
        tree.closeSubpath();
    }
    tree.addRect(QRectF(base.x() - height * 0.04, base.y() - height * 0.14, height * 0.08, height * 0.14));
    // Winding fill makes the overlapping tiers and the trunk one solid shape; with odd-even
    // filling, the overlaps would come out as holes.
    tree.setFillRule(Qt::WindingFill);
    // Pen and brush are left changed for the caller, because nothing here saves or restores the
    // painter.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(tree);
}

// Plants pines across the whole width at random gaps of 0.6 to 1.3 times `spacing`. Each stands on
// the ground line at its x, with a random height from minHeight to maxHeight. Trees go left to
// right, so each one overlaps its left neighbour.
void forestAlong(QPainter& p, Dice& dice, const QList<QPointF>& ground, qreal minHeight, qreal maxHeight,
                 const QColor& colour, qreal spacing) {
    for (qreal x = -4; x < kSide + 4; x += spacing * dice.real(0.6, 1.3)) {
        // Find the ground under x.
        qreal y = ground.first().y();
        // A linear search finds the segment that holds x, then y is interpolated between its ends.
        // An x outside the line's x range keeps the first point's y.
        for (int i = 0; i + 1 < ground.size(); ++i) {
            if (ground[i].x() <= x && x <= ground[i + 1].x()) {
                // Neighbouring points with equal x would divide by zero. The lines passed here
                // come from rollingLine, whose points are always 4 apart.
                const qreal t = (x - ground[i].x()) / (ground[i + 1].x() - ground[i].x());
                y = ground[i].y() + t * (ground[i + 1].y() - ground[i].y());
                break;
            }
        }
        // The base sits 1.5 below the ground, so the trunk's foot overlaps the hill fill.
        pineTree(p, QPointF(x, y + 1.5), dice.real(minHeight, maxHeight), colour);
    }
}

// Lays billow circles along the width, joins them with a flat rounded base and cuts away
// everything below the base. It then shades the shape with a top-to-bottom gradient, a soft glow
// up and left of each billow, and a darker band along the base. Billow positions and sizes come
// from dice draws.
void cloud(QPainter& p, Dice& dice, QPointF centre, qreal width, const QColor& lit, const QColor& shade) {
    // Billows heaped highest in the middle, on a row of small ones along a flat base.
    struct Billow {
        QPointF at;
        // The radius is reused for the glow that is painted over the billow.
        qreal r;
    };
    QList<Billow> billows;
    // At least four billows, one for every 12 units of width: a width of 70 gives 5, 84 gives 7,
    // and 40 falls back to the minimum of 4.
    const int count = std::max(4, int(width / 12));
    for (int i = 0; i < count; ++i) {
        // t places the billow across the width, within 0.12 to 0.88, in equal steps with jitter
        // inside each step. sin(t·π) makes the middle billows larger and higher than those at the
        // ends.
        const qreal t = 0.12 + 0.76 * (i + dice.real(0.2, 0.8)) / count;
        const qreal hump = std::sin(t * kPi);
        // The radius runs from 0.08 of the width at the ends to 0.25 in the middle, then varies by
        // ±20%.
        const qreal r = width * (0.08 + 0.17 * hump) * dice.real(0.8, 1.2);
        billows.push_back(
            {QPointF(centre.x() - width / 2 + t * width, centre.y() - r * 0.6 - hump * width * 0.1), r});
    }

    QPainterPath puff;
    puff.setFillRule(Qt::WindingFill);
    for (const Billow& b : billows) puff.addEllipse(b.at, b.r, b.r);
    // The rounded rectangle is the flat base, 0.8 of the width across, and it fills the gaps
    // between the lower billows.
    puff.addRoundedRect(
        QRectF(centre.x() - width * 0.4, centre.y() - width * 0.12, width * 0.8, width * 0.14), width * 0.07,
        width * 0.07);
    QPainterPath above;
    // Keeping only what lies above centre.y + 0.02·width cuts off the lower halves of the billows,
    // leaving a flat bottom.
    above.addRect(QRectF(centre.x() - width, centre.y() - width, width * 2, width + width * 0.02));
    puff = puff.intersected(above);
    // The trimmed shape's bounding box sets the extent of the gradient and of the base shading.
    const QRectF box = puff.boundingRect();

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(linear(box.topLeft(), box.bottomLeft(),
                      {{0, mix(lit, shade, 0.3)}, {0.55, mix(lit, shade, 0.55)}, {1, shade}}));
    p.drawPath(puff);
    // The clip keeps the glows and the base shading from spilling outside the cloud.
    p.setClipPath(puff);
    for (const Billow& b : billows) {
        // Each glow is shifted up and left of its billow by 0.3 and 0.4 of the radius, so the
        // light falls from the upper left.
        const QPointF glow = b.at - QPointF(b.r * 0.3, b.r * 0.4);
        p.setBrush(radial(glow, b.r * 1.05,
                          {{0, lit}, {0.6, withAlpha(lit, lit.alphaF() * 0.6)}, {1, withAlpha(lit, 0)}}));
        p.drawEllipse(glow, b.r * 1.05, b.r * 1.05);
    }
    // A band from 0.08·width above centre.y down to the base fades from clear to the shade colour
    // and darkens the underside.
    p.setBrush(linear(QPointF(0, centre.y() - width * 0.08), QPointF(0, centre.y() + width * 0.02),
                      {{0, withAlpha(shade, 0)}, {1, withAlpha(shade, shade.alphaF() * 0.8)}}));
    p.drawRect(box);
    p.restore();
}

void stars(QPainter& p, Dice& dice, int count, qreal bottom, qreal brightness) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Raising a uniform draw to the power 1.4 pushes values toward 0, so more stars sit high
        // in the sky.
        const QPointF at(dice.real(0, kSide), std::pow(dice.real(0, 1), 1.4) * bottom);
        // fade falls from 1 at the top to 0.3 at `bottom` and dims lower stars.
        const qreal fade = 1 - at.y() / bottom * 0.7;
        // About 6% of stars get 0.7 added to their size. Only these can pass 1.1, because the base
        // size tops out at 0.9, and only they get the halo and the cross-shaped flare below.
        const qreal size = dice.real(0.3, 0.9) + (dice.chance(0.06) ? 0.7 : 0);
        p.setBrush(QColor(255, 250, 235, int(255 * brightness * fade * dice.real(0.4, 1))));
        p.drawEllipse(at, size, size);
        if (size > 1.1) {
            softDisc(p, at, size * 4, QColor(200, 220, 255, int(90 * fade)));
            p.setBrush(QColor(255, 255, 255, int(120 * fade)));
            // Two thin bars, 6 sizes long, one level and one upright, form the flare.
            p.drawRect(QRectF(at.x() - size * 3, at.y() - 0.2, size * 6, 0.4));
            p.drawRect(QRectF(at.x() - 0.2, at.y() - size * 3, 0.4, size * 6));
        }
    }
    p.restore();
}

// Cuts a slightly smaller disc, shifted right and up, out of the full moon, which leaves a
// crescent lit on its left. A soft disc 3.2 times the radius is painted first as its glow.
void crescentMoon(QPainter& p, QPointF centre, qreal radius) {
    softDisc(p, centre, radius * 3.2, QColor(255, 245, 210, 60));
    QPainterPath moon;
    moon.addEllipse(centre, radius, radius);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(radius * 0.45, -radius * 0.25), radius * 0.88, radius * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(centre, radius, {{0, QColor(255, 252, 230)}, {1, QColor(240, 228, 180)}}));
    p.drawPath(moon.subtracted(bite));
}

// Each bird is two quadratic wing curves that meet at its point, with the wing tips `size` to
// either side and 0.3·size higher. Only the pen draws, with width 0.18·size and round caps, and
// the brush is cleared.
void birds(QPainter& p, const QList<QPointF>& at, qreal size, const QColor& colour) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, size * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF& b : at) {
        QPainterPath wings;
        wings.moveTo(b + QPointF(-size, -size * 0.3));
        wings.quadTo(b + QPointF(-size * 0.45, -size * 0.55), b);
        wings.quadTo(b + QPointF(size * 0.45, -size * 0.55), b + QPointF(size, -size * 0.3));
        p.drawPath(wings);
    }
    p.restore();
}

// Short horizontal glints on water, thinning out towards the horizon.
void glints(QPainter& p, Dice& dice, const QRectF& area, int count, const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The exponent 0.8 leans depth toward 1, so more glints lie lower in the area, nearer the
        // viewer. Depth also sets their length, from 2 at the top to as much as 18 at the bottom,
        // and their thickness, from 0.5 to 1.6.
        const qreal depth = std::pow(dice.real(0, 1), 0.8);
        const qreal y = area.top() + depth * area.height();
        const qreal length = 2 + depth * dice.real(4, 16);
        // A glint may start up to one length left of the area, so glints can run in from its left
        // edge.
        const qreal x = dice.real(area.left() - length, area.right());
        // The colour's own alpha is scaled by 0.3 to 1.
        p.setBrush(withAlpha(colour, colour.alphaF() * dice.real(0.3, 1)));
        p.drawRoundedRect(QRectF(x, y, length, 0.5 + depth * 1.1), 0.5, 0.5);
    }
    p.restore();
}

// Draws `scene` upside down below `waterline`, as its reflection, in thin
// slices shifted sideways by up to `wobble` as if by ripples.
template <typename Scene>
void reflect(QPainter& p, qreal waterline, Scene scene, qreal wobble = 0) {
    // With wobble, the water is drawn in 2-unit slices, each shifted on its own; without wobble,
    // one slice covers everything from the waterline to the bottom as a plain mirror image. Each
    // slice calls scene again. mountainLake, with its shore at 150 and wobble 0.8, makes 53 calls.
    const qreal slice = wobble > 0 ? 2 : kSide - waterline;
    for (qreal y = waterline; y < kSide; y += slice) {
        const qreal depth = (y - waterline) / (kSide - waterline);
        p.save();
        // The clip is set before the transform, so it stays in picture coordinates.
        p.setClipRect(QRectF(0, y, kSide, slice));
        // Translating by 2·waterline and flipping y maps a point at y to 2·waterline - y, so a
        // peak 10 above the waterline lands 10 below it. The sideways shift is wobble times a
        // factor that grows from 0.3 at the waterline to 1.3 at the bottom, times a product of two
        // sines.
        p.translate(wobble * (0.3 + depth) * std::sin(y * 0.9) * std::sin(y * 0.23), 2 * waterline);
        p.scale(1, -1);
        scene(p);
        p.restore();
    }
}

// ---- Figures used in more than one picture -----------------------------

// A sailing boat standing on `waterline`; `s` scales it (1 is about 80 wide).
void sailboat(QPainter& p, QPointF at, qreal s) {
    // Draws in a local frame whose origin is the waterline point `at`, scaled by s. The hull spans
    // x from -44 to 48 and reaches 9 below the origin, and the mast top is 114 above it. Sails go
    // first so that the mast, boom and hull cover their edges, and the restore undoes the
    // transform, clip and pen.
    p.save();
    p.translate(at);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    // Mainsail and jib, bellied by the wind.
    QPainterPath main;
    main.moveTo(2, -108);
    main.quadTo(30, -60, 40, -14);
    main.lineTo(2, -12);
    main.closeSubpath();
    p.setBrush(
        linear(QPointF(2, 0), QPointF(40, 0),
               {{0, QColor(250, 250, 246)}, {0.6, QColor(236, 236, 232)}, {1, QColor(190, 196, 206)}}));
    p.drawPath(main);
    QPainterPath jib;
    jib.moveTo(-3, -100);
    jib.quadTo(-20, -50, -40, -12);
    jib.lineTo(-3, -12);
    jib.closeSubpath();
    p.setBrush(
        linear(QPointF(-40, 0), QPointF(-3, 0), {{0, QColor(255, 250, 238)}, {1, QColor(214, 210, 198)}}));
    p.drawPath(jib);
    // The band across the jib's foot is a rectangle clipped to the jib, so its ends follow the
    // sail's outline.
    p.setClipPath(jib);
    p.fillRect(QRectF(-44, -26, 44, 8), QColor(220, 50, 40));
    p.setClipping(false);
    p.setPen(QPen(QColor(170, 170, 176), 0.7));
    // Three seams at 24-unit steps up the mainsail, from y -36 to -84. Each is 9.5 shorter than
    // the one below (28.5, 19, 9.5) to fit the narrowing sail, and they drop by 2, 4 and 6 toward
    // their right ends.
    for (int seam = 1; seam < 4; ++seam)
        p.drawLine(QPointF(2, -12 - seam * 24), QPointF(2 + (4 - seam) * 9.5, -12 - seam * 24 + seam * 2));
    // Mast, boom and pennant.
    p.setPen(QPen(QColor(90, 70, 56), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -6), QPointF(0, -114));
    p.drawLine(QPointF(0, -11), QPointF(42, -12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    QPainterPath pennant;
    pennant.moveTo(0, -114);
    pennant.quadTo(8, -113, 14, -109);
    pennant.lineTo(0, -108);
    p.drawPath(pennant);
    // Hull.
    QPainterPath hull;
    hull.moveTo(-44, -8);
    hull.lineTo(48, -10);
    hull.quadTo(42, 6, 30, 9);
    hull.lineTo(-32, 9);
    hull.quadTo(-40, 4, -44, -8);
    // The hull gradient runs from deck level to the keel; the white line after it is a stripe
    // along the side.
    p.setBrush(linear(QPointF(0, -10), QPointF(0, 9), {{0, QColor(40, 60, 110)}, {1, QColor(14, 22, 50)}}));
    p.drawPath(hull);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.6));
    p.drawLine(QPointF(-40, -3.5), QPointF(45, -5.5));
    p.restore();
}

// Colours for one fish. back and belly blend from top to bottom on the body, fin colours the tail,
// the dorsal fin and, darker, the pectoral fin, and stripe fills two bands only when its alpha is
// above zero.
struct FishLook {
    QColor back, belly, fin;
    QColor stripe;  // transparent: no stripes
};

// A fish centred at `at`, `length` long, swimming right (or left if `left`).
void fish(QPainter& p, QPointF at, qreal length, const FishLook& look, bool left) {
    // The fish is drawn 40 units long at scale 1 (body from x -16 to 20, tail tip at -26) and
    // scaled by length / 40. A negative x scale mirrors it to face left without changing anything
    // drawn below.
    p.save();
    p.translate(at);
    p.scale(left ? -length / 40 : length / 40, length / 40);
    p.setPen(Qt::NoPen);
    // Tail and fins behind the body.
    QPainterPath tail;
    tail.moveTo(-14, 0);
    tail.quadTo(-22, -4, -26, -11);
    tail.quadTo(-22, 0, -26, 11);
    tail.quadTo(-22, 4, -14, 0);
    p.setBrush(look.fin);
    p.drawPath(tail);
    QPainterPath dorsal;
    dorsal.moveTo(-8, -8);
    dorsal.quadTo(0, -17, 8, -9);
    dorsal.closeSubpath();
    p.drawPath(dorsal);

    QPainterPath body;
    body.moveTo(20, 0);
    body.cubicTo(16, -12, -8, -13, -16, 0);
    body.cubicTo(-8, 12, 16, 11, 20, 0);
    p.setBrush(linear(QPointF(0, -11), QPointF(0, 11), {{0, look.back}, {0.55, look.back}, {1, look.belly}}));
    p.drawPath(body);
    // The stripes are two rounded bars at x 8 and -4, clipped to the body and outlined dark.
    // Clipping and pen are reset afterwards, so the later parts are drawn unclipped and without an
    // outline.
    if (look.stripe.alpha() > 0) {
        p.setClipPath(body);
        p.setPen(QPen(QColor(20, 20, 20, 200), 0.9));
        p.setBrush(look.stripe);
        for (qreal x : {8.0, -4.0}) p.drawRoundedRect(QRectF(x - 2.5, -14, 5, 28), 2.5, 2.5);
        p.setClipping(false);
        p.setPen(Qt::NoPen);
    }
    // Sheen, pectoral fin and eye.
    p.setBrush(radial(QPointF(4, -5), 12, {{0, QColor(255, 255, 255, 110)}, {1, QColor(255, 255, 255, 0)}}));
    // The body path is filled a second time with a white radial fade centred at (4, -5), which
    // puts a sheen over the stripes.
    p.drawPath(body);
    p.setBrush(withAlpha(look.fin.darker(120), 0.9));
    QPainterPath pectoral;
    pectoral.moveTo(4, 3);
    pectoral.quadTo(-2, 5, -4, 9);
    pectoral.quadTo(2, 8, 4, 3);
    p.drawPath(pectoral);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13, -2.5), 2.6, 2.6);
    p.setBrush(QColor(10, 10, 16));
    p.drawEllipse(QPointF(13.7, -2.5), 1.5, 1.5);
    p.restore();
}

// Colours for the envelope's gores, used in turn and repeated when there are fewer than the ten
// gores. The list must not be empty, because balloon takes the gore index modulo its size.
struct BalloonLook {
    QList<QColor> gores;
};

// A hot-air balloon whose envelope is `radius` wide at its widest, around `centre`.
void balloon(QPainter& p, QPointF centre, qreal radius, const BalloonLook& look) {
    // Half width of the envelope at height y: a sphere on top, tapering to the mouth.
    const qreal neckY = centre.y() + radius * 1.3;
    // Above the centre, the outline is a circle of `radius`. Below it, the half width shrinks from
    // radius at the centre to 0.22·radius at the neck, 1.3 radii lower, following cos(t·π/2)
    // raised to 1.25. max(0, …) keeps the sqrt argument from going negative at the very top.
    auto halfWidth = [&](qreal y) {
        if (y <= centre.y())
            return std::sqrt(std::max(0.0, radius * radius - (y - centre.y()) * (y - centre.y())));
        const qreal t = (y - centre.y()) / (neckY - centre.y());
        return radius * 0.22 + radius * 0.78 * std::pow(std::cos(t * kPi / 2), 1.25);
    };
    // Each outline is sampled at 61 heights, from the envelope's top (centre.y - radius) down to
    // the neck.
    constexpr int kRows = 60;
    // A meridian is the curve at fraction f of the half width at every height: -1 is the left
    // outline, 1 the right outline and 0 the centre line.
    auto meridian = [&](qreal f) {
        QList<QPointF> line;
        for (int i = 0; i <= kRows; ++i) {
            const qreal y = centre.y() - radius + (neckY - centre.y() + radius) * i / kRows;
            line << QPointF(centre.x() + f * halfWidth(y), y);
        }
        return line;
    };
    // The strip between two meridians, given as fractions of the half width.
    auto strip = [&](qreal from, qreal to) {
        // The strip goes down one meridian and back up the other, so strip(-1, 1) is the whole
        // envelope.
        const QList<QPointF> a = meridian(from), b = meridian(to);
        QPainterPath path;
        path.moveTo(a.first());
        for (const QPointF& pt : a) path.lineTo(pt);
        for (auto it = b.rbegin(); it != b.rend(); ++it) path.lineTo(*it);
        path.closeSubpath();
        return path;
    };
    const QPainterPath envelope = strip(-1, 1);

    p.save();
    // Ropes and basket first, so the envelope's mouth overlaps them.
    const qreal basketTop = neckY + radius * 0.42;
    const qreal basketHalf = radius * 0.16;
    // Line widths scale with the radius but never drop below 0.5, which is what the small balloons
    // get: for radius 14 the formula gives only 0.25.
    p.setPen(QPen(QColor(80, 60, 40), std::max(0.5, radius * 0.018)));
    for (qreal f : {-1.0, -0.35, 0.35, 1.0})
        p.drawLine(QPointF(centre.x() + f * radius * 0.22, neckY),
                   QPointF(centre.x() + f * basketHalf, basketTop));
    const QRectF basket(centre.x() - basketHalf, basketTop, basketHalf * 2, radius * 0.26);
    p.setPen(QPen(QColor(70, 40, 18), std::max(0.5, radius * 0.02)));
    p.setBrush(
        linear(basket.topLeft(), basket.topRight(), {{0, QColor(200, 140, 70)}, {1, QColor(130, 80, 36)}}));
    p.drawRoundedRect(basket, radius * 0.03, radius * 0.03);
    p.drawLine(QPointF(basket.left(), basket.center().y()), QPointF(basket.right(), basket.center().y()));
    // The burner glow sits just under the neck, over the ropes.
    softDisc(p, QPointF(centre.x(), neckY + radius * 0.12), radius * 0.2, QColor(255, 170, 40, 200));

    // Gores: the seams crowd towards the edges as on a sphere.
    constexpr int kGores = 10;
    p.setPen(Qt::NoPen);
    // Gore k lies between fractions -cos(πk/10) and -cos(π(k+1)/10), so the outer gores are thin,
    // as on a sphere seen from the side: k = 0 spans -1 to about -0.95, while k = 4 spans about
    // -0.31 to 0. The colours cycle, so two colours alternate and five repeat twice.
    for (int k = 0; k < kGores; ++k) {
        p.setBrush(look.gores[k % look.gores.size()]);
        p.drawPath(strip(-std::cos(kPi * k / kGores), -std::cos(kPi * (k + 1) / kGores)));
    }
    // Round shading: lit from the upper left, dark on the right.
    p.setClipPath(envelope);
    // A radial gradient with its focal point up and left of its centre lights the upper left and
    // darkens the right. It is painted as a rectangle over the whole envelope, and the clip trims
    // it to the envelope's shape.
    p.setBrush(radial(centre + QPointF(-radius * 0.2, -radius * 0.1), radius * 1.5,
                      centre + QPointF(-radius * 0.45, -radius * 0.5),
                      {{0, QColor(255, 255, 255, 130)},
                       {0.35, QColor(255, 255, 255, 0)},
                       {0.75, QColor(0, 0, 20, 40)},
                       {1, QColor(0, 0, 20, 150)}}));
    p.drawRect(envelope.boundingRect());
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 30, 20, 120), std::max(0.4, radius * 0.012)));
    // The outline goes on last, over the gores and the shading.
    p.drawPath(envelope);
    p.restore();
}

// ---- The pictures -------------------------------------------------------

void sunsetOverTheSea(QPainter& p) {
    // The horizon at 168 splits sky from water, and this one Dice is shared by every random step
    // below.
    Dice dice(101);
    const qreal horizon = 168;
    fillVertical(p, band(0, horizon),
                 {{0, QColor(30, 22, 70)},
                  {0.32, QColor(104, 44, 110)},
                  {0.6, QColor(216, 84, 80)},
                  {0.84, QColor(250, 154, 80)},
                  {1, QColor(255, 214, 130)}});
    // Thirty faint stars, in the top 60 units only.
    stars(p, dice, 30, 60, 0.6);
    const QPointF sun(128, 156);
    softDisc(p, sun, 130, QColor(255, 190, 110, 170));
    // The sun's centre (y 156) is 12 above the horizon and its radius is 27, so clipping to the
    // sky hides the lower part of the disc. The wide glow painted just before the clip spills over
    // the sea as well.
    p.save();
    p.setClipRect(band(0, horizon));
    softDisc(p, sun, 44, QColor(255, 240, 190, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(radial(
        sun, 27, {{0, QColor(255, 253, 230)}, {0.65, QColor(255, 230, 140)}, {1, QColor(255, 176, 80)}}));
    p.drawEllipse(sun, 27, 27);
    p.restore();

    // Long clouds, purple above and lit pink from below.
    p.save();
    p.setPen(Qt::NoPen);
    // Eight cloud banks of four rounded streaks each. warmth = y / 140 runs from about 0.2 for the
    // highest to 1 for the lowest and blends each streak between its two colour pairs.
    for (int i = 0; i < 8; ++i) {
        const qreal y = dice.real(30, 140), x = dice.real(-40, 200), w = dice.real(70, 150);
        const qreal warmth = y / 140;
        for (int part = 0; part < 4; ++part) {
            // The streak height is 1.5 to 5, and the corner radius is half of it, so the ends are
            // fully round.
            const qreal h = dice.real(1.5, 5);
            const QRectF streak(x + dice.real(-0.25, 0.35) * w, y + dice.real(-3, 3), w * dice.real(0.3, 0.8),
                                h);
            p.setBrush(linear(streak.topLeft(), streak.bottomLeft(),
                              {{0, mix(QColor(90, 40, 100, 150), QColor(200, 90, 110, 150), warmth)},
                               {1, mix(QColor(230, 120, 140, 190), QColor(255, 200, 140, 210), warmth)}}));
            p.drawRoundedRect(streak, h / 2, h / 2);
        }
    }
    p.restore();

    fillVertical(p, band(horizon, kSide),
                 {{0, QColor(140, 70, 100)},
                  {0.12, QColor(90, 44, 96)},
                  {0.5, QColor(44, 28, 76)},
                  {1, QColor(16, 14, 44)}});
    // The sun's road across the water.
    p.save();
    // Plus composition adds the road's colour onto the water instead of covering it, so
    // overlapping strips get brighter.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        // Ninety strips down the water, with t = (i/90)^1.3 crowding them toward the horizon.
        // Toward the viewer, the half width grows from 6 to about 52 (before a random factor of
        // 0.3 to 1), the thickness from 0.8 to about 2.6, and the sideways scatter from 0 to about
        // ±20.
        const qreal t = std::pow(i / 90.0, 1.3);
        const qreal y = horizon + 1 + t * (kSide - horizon);
        const qreal half = (6 + t * 46) * dice.real(0.3, 1);
        const qreal x = sun.x() + dice.real(-1, 1) * t * 20;
        p.setBrush(QColor(255, 190, 100, int(220 * (1 - t * 0.6) * dice.real(0.5, 1))));
        p.drawRoundedRect(QRectF(x - half, y, half * 2, 0.8 + t * 1.8), 1, 1);
    }
    p.restore();
    glints(p, dice, band(horizon + 4, kSide), 140, QColor(200, 130, 170, 110));
    // A 1-unit bright line painted last marks the horizon over the sun road and the glints.
    p.fillRect(QRectF(0, horizon, kSide, 1), QColor(255, 220, 160, 160));
    birds(p, {QPointF(62, 92), QPointF(80, 84), QPointF(72, 102), QPointF(190, 70)}, 5,
          QColor(40, 20, 50, 220));
}

// Paints the land above the shore once as it is and again upside down as its rippled reflection. A
// translucent water tint then goes over the reflection, followed by glints, a shore line, rocks
// and reeds in the foreground.
void mountainLake(QPainter& p) {
    // The shore at 150 is both the bottom of the land and the reflection's axis.
    const qreal shore = 150;
    auto land = [&](QPainter& q) {
        // The Dice is built inside the lambda, so each of its 54 calls (one direct and 53
        // reflection slices) starts from the same seed.
        Dice dice(202);
        fillVertical(q, band(0, shore),
                     {{0, QColor(50, 130, 210)}, {0.6, QColor(150, 206, 240)}, {1, QColor(228, 244, 250)}});
        softDisc(q, QPointF(200, 34), 50, QColor(255, 255, 230, 140));
        cloud(q, dice, QPointF(60, 38), 70, QColor(255, 255, 255, 235), QColor(200, 216, 232, 220));
        cloud(q, dice, QPointF(190, 62), 54, QColor(255, 255, 255, 220), QColor(196, 212, 230, 200));
        // The far range comes first, with its snow line at 84. The lower near range follows, with
        // snow at 112. Both fill down to the shore.
        mountains(q, dice, {{-10, 120}, {30, 64}, {70, 104}, {118, 40}, {168, 100}, {210, 58}, {266, 112}},
                  shore, QColor(130, 150, 190), QColor(170, 190, 214), 84);
        mountains(q, dice, {{-10, 136}, {40, 98}, {96, 140}, {150, 112}, {196, 142}, {240, 108}, {266, 130}},
                  shore, QColor(74, 100, 130), QColor(80, 110, 110), 112);
        // A low rolling hill just above the shore carries the far forest. A second, nearly flat
        // line at shore + 1 carries a denser row of smaller trees along the water's edge.
        const QList<QPointF> hills = rollingLine(shore - 8, 5, 1.6, 0.7);
        q.setPen(Qt::NoPen);
        q.setBrush(linear(QPointF(0, shore - 20), QPointF(0, shore),
                          {{0, QColor(50, 100, 60)}, {1, QColor(30, 70, 44)}}));
        q.drawPath(areaBelow(hills, shore + 1));
        forestAlong(q, dice, hills, 8, 20, QColor(24, 58, 38), 5);
        forestAlong(q, dice, rollingLine(shore + 1, 1, 2, 0), 5, 12, QColor(16, 44, 28), 4);
    };
    land(p);
    reflect(p, shore, land, 0.8);

    // Seed 203 feeds the water and the foreground; the land keeps seed 202 inside its lambda.
    Dice dice(203);
    // The tint's alpha rises from 90 at the shore to 215 at the bottom, so the reflection shows
    // clearly near the shore and fades toward the viewer.
    fillVertical(
        p, band(shore, kSide),
        {{0, QColor(40, 96, 120, 90)}, {0.5, QColor(20, 66, 100, 150)}, {1, QColor(8, 36, 64, 215)}});
    glints(p, dice, band(shore + 2, kSide), 120, QColor(230, 245, 255, 90));
    p.fillRect(QRectF(0, shore, kSide, 0.8), QColor(240, 250, 255, 120));

    // Rocks and reeds on the near shore.
    p.setPen(Qt::NoPen);
    // Three rocks drawn as flattened ellipses (0.7 as tall as wide) and lit from the upper left;
    // the two larger ones reach past the bottom edge.
    for (const auto& [x, y, r] : {std::tuple{24.0, 250.0, 26.0}, {58.0, 258.0, 20.0}, {8.0, 232.0, 12.0}}) {
        p.setBrush(radial(QPointF(x - r * 0.3, y - r * 0.5), r * 1.4,
                          {{0, QColor(150, 146, 136)}, {0.6, QColor(96, 92, 86)}, {1, QColor(50, 48, 46)}}));
        p.drawEllipse(QPointF(x, y), r, r * 0.7);
    }
    p.setBrush(Qt::NoBrush);
    // Twenty-six reeds near the right edge (x 200 to 260). Each rises from just below the bottom
    // edge to a height of 26 to 64, with a random lean.
    for (int i = 0; i < 26; ++i) {
        const qreal x = 200 + dice.real(0, 60), h = dice.real(26, 64);
        QPainterPath reed;
        reed.moveTo(x, kSide + 2);
        reed.quadTo(x + dice.real(-3, 3), kSide - h / 2, x + dice.real(-9, 9), kSide - h);
        p.setPen(QPen(mix(QColor(40, 80, 30), QColor(120, 150, 60), dice.real(0, 1)), dice.real(1, 2.2),
                      Qt::SolidLine, Qt::RoundCap));
        p.drawPath(reed);
    }
}

// Night sky with stars and a moon, two curtains of light, then snowy hills, pines and a lit cabin
// in front. One Dice is shared by the stars, the curtains and the forests, in that order.
void aurora(QPainter& p) {
    Dice dice(303);
    fillVertical(
        p, kFrame,
        {{0, QColor(2, 4, 16)}, {0.5, QColor(5, 20, 44)}, {0.8, QColor(8, 34, 56)}, {1, QColor(12, 40, 60)}});
    // 170 stars spread down to y 200, at full brightness.
    stars(p, dice, 170, 200, 1.0);
    crescentMoon(p, QPointF(212, 40), 11);

    // Curtains of light: thin rays standing on a wavy hem.
    p.save();
    // Each ray is added onto what lies under it, so overlapping rays and stars brighten each other
    // instead of covering.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // hem is the base height of the lower edge and sway the size of its main wave. height is the
    // base ray length, phase shifts every sine so the two curtains differ, and low and high are
    // the colours at the hem and at the tips.
    struct Curtain {
        qreal hem, sway, height, phase;
        QColor low, high;
    };
    const Curtain curtains[] = {{150, 22, 100, 0.4, QColor(40, 255, 150), QColor(150, 70, 255)},
                                {196, 10, 80, 2.1, QColor(60, 240, 190), QColor(60, 120, 255)}};
    for (const Curtain& c : curtains) {
        // One 1-unit ray every 0.7 units, from 4 left of the picture to 4 right of it, about 378
        // rays per curtain.
        for (qreal x = -4; x < kSide + 4; x += 0.7) {
            // The hem wanders by sway plus 7 more units of a faster wave, and the ray height
            // varies between 0.7 and 1 of c.height.
            const qreal hem =
                c.hem + c.sway * std::sin(c.phase + x * 0.022) + 7 * std::sin(c.phase * 3 + x * 0.061);
            const qreal height = c.height * (0.7 + 0.3 * std::sin(c.phase * 5 + x * 0.037));
            // strength combines two sines and ±0.15 of noise around 0.35 and is clamped to 0..1,
            // so some stretches of the curtain go dark and others glow fully.
            const qreal strength = std::clamp(0.35 + 0.35 * std::sin(c.phase + x * 0.13) +
                                                  0.3 * std::sin(x * 0.41) + dice.real(-0.15, 0.15),
                                              0.0, 1.0);
            // Each ray runs from 0.08·height below the hem up to its tip. Its gradient is clear at
            // both ends, strongest just above the hem, and fades through the high colour toward
            // the top.
            p.setPen(QPen(linear(QPointF(x, hem + height * 0.08), QPointF(x, hem - height),
                                 {{0, withAlpha(c.low, 0)},
                                  {0.08, withAlpha(c.low, 0.45 * strength)},
                                  {0.35, withAlpha(c.low, 0.18 * strength)},
                                  {0.8, withAlpha(c.high, 0.08 * strength)},
                                  {1, withAlpha(c.high, 0)}}),
                          1.0));
            p.drawLine(QPointF(x, hem + height * 0.08), QPointF(x, hem - height));
        }
    }
    p.restore();

    // Snowy hills with dark pines and a lit cabin.
    const QList<QPointF> far = rollingLine(196, 10, 1.2, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(linear(QPointF(0, 180), QPointF(0, 210), {{0, QColor(30, 50, 70)}, {1, QColor(16, 28, 44)}}));
    // The hill is filled down to the bottom of the picture, so it covers the lower rays of the
    // second curtain, whose hem lies near 196.
    p.drawPath(areaBelow(far, kSide));
    forestAlong(p, dice, far, 8, 22, QColor(4, 10, 18), 6);
    const QList<QPointF> near = rollingLine(222, 7, 0.8, 2.4);
    p.setBrush(linear(QPointF(0, 212), QPointF(0, kSide),
                      {{0, QColor(90, 130, 150)}, {0.2, QColor(50, 76, 100)}, {1, QColor(26, 40, 60)}}));
    p.drawPath(areaBelow(near, kSide));

    // The cabin stands on the near hill. Its glow is painted first, so the walls, roof and window
    // come out on top.
    const QRectF cabin(62, 203, 26, 16);
    softDisc(p, QPointF(70, 213), 26, QColor(255, 180, 80, 90));
    p.setBrush(QColor(36, 22, 16));
    p.drawRect(cabin);
    QPainterPath roof;
    roof.moveTo(cabin.left() - 4, cabin.top() + 1);
    roof.lineTo(cabin.center().x(), cabin.top() - 10);
    roof.lineTo(cabin.right() + 4, cabin.top() + 1);
    roof.closeSubpath();
    p.setBrush(QColor(210, 226, 240));
    p.drawPath(roof);
    p.setBrush(QColor(255, 200, 100));
    p.drawRect(QRectF(67, 208, 6, 5));
    // The chimney is drawn after the roof, so it shows over the roof's right slope.
    p.fillRect(QRectF(81, 196, 3, 7), QColor(36, 22, 16));
    // near.mid(34, 12) passes the twelve near-hill points with x from 132 to 176 as ground for
    // these larger pines.
    forestAlong(p, dice, near.mid(34, 12), 14, 30, QColor(2, 6, 12), 12);
}

// Summer sky with a sun and three clouds, three layered hills with a lone tree, then 460 flowers
// and 120 grass blades in front.
void flowerMeadow(QPainter& p) {
    Dice dice(404);
    fillVertical(p, band(0, 160),
                 {{0, QColor(60, 140, 220)}, {0.7, QColor(160, 212, 244)}, {1, QColor(226, 244, 250)}});
    softDisc(p, QPointF(220, 26), 70, QColor(255, 250, 210, 190));
    cloud(p, dice, QPointF(70, 46), 84, QColor(255, 255, 255), QColor(206, 220, 236));
    cloud(p, dice, QPointF(180, 76), 60, QColor(255, 255, 255, 240), QColor(210, 224, 238, 230));
    cloud(p, dice, QPointF(20, 96), 40, QColor(255, 255, 255, 220), QColor(214, 226, 240, 210));

    p.setPen(Qt::NoPen);
    const QList<QPointF> far = rollingLine(138, 9, 1.1, 0.3);
    p.setBrush(
        linear(QPointF(0, 120), QPointF(0, 160), {{0, QColor(150, 200, 120)}, {1, QColor(120, 180, 96)}}));
    p.drawPath(areaBelow(far, kSide));
    // A lone tree on the far hill.
    p.fillRect(QRectF(183, 112, 3, 18), QColor(90, 60, 40));
    // The crown is four overlapping shaded discs around (184.5, 108), above the 3-wide trunk.
    for (const auto& [dx, dy, r] :
         {std::tuple{0.0, 0.0, 11.0}, {-7.0, 4.0, 8.0}, {7.0, 5.0, 8.0}, {0.0, -7.0, 8.0}}) {
        const QPointF at(184.5 + dx, 108 + dy);
        p.setBrush(radial(at - QPointF(r * 0.4, r * 0.4), r * 1.4,
                          {{0, QColor(120, 180, 80)}, {1, QColor(50, 110, 50)}}));
        p.drawEllipse(at, r, r);
    }
    const QList<QPointF> mid = rollingLine(156, 7, 0.8, 2.0);
    p.setBrush(
        linear(QPointF(0, 140), QPointF(0, 170), {{0, QColor(120, 190, 90)}, {1, QColor(90, 160, 70)}}));
    p.drawPath(areaBelow(mid, kSide));
    const QList<QPointF> meadow = rollingLine(168, 4, 0.6, 4.0);
    p.setBrush(
        linear(QPointF(0, 164), QPointF(0, kSide), {{0, QColor(96, 170, 70)}, {1, QColor(40, 110, 40)}}));
    p.drawPath(areaBelow(meadow, kSide));

    // Flowers, far ones first; they grow larger towards the viewer.
    static const QColor kPetals[] = {QColor(230, 40, 40),   QColor(255, 210, 50),  QColor(160, 90, 230),
                                     QColor(255, 255, 255), QColor(255, 120, 180), QColor(255, 140, 40)};
    struct Flower {
        QPointF at;
        qreal size;
        QColor colour;
        qreal turn;
    };
    QList<Flower> flowers;
    // Flower depth leans toward 0 (exponent 1.3), so most flowers are small and far. Depth sets y
    // from 166 to 262 and size from 0.8 to 7.3.
    for (int i = 0; i < 460; ++i) {
        const qreal depth = std::pow(dice.real(0, 1), 1.3);
        // turn rotates the five petals. A range of 0 to 72 degrees covers every distinct
        // orientation, since the petal pattern repeats every 72 degrees.
        flowers.push_back({QPointF(dice.real(-4, kSide + 4), 166 + depth * 96), 0.8 + depth * 6.5,
                           kPetals[dice.integer(0, 5)], dice.real(0, 72)});
    }
    // Sorting by y paints the far flowers first, so nearer ones overlap them; unsorted, small far
    // blooms could land on top of big near ones.
    std::sort(flowers.begin(), flowers.end(),
              [](const Flower& a, const Flower& b) { return a.at.y() < b.at.y(); });
    for (const Flower& f : flowers) {
        // Only flowers larger than 3 get a visible stem, 1.6 sizes long and slightly slanted.
        if (f.size > 3) {
            p.setPen(QPen(QColor(40, 100, 30), f.size * 0.16));
            p.drawLine(f.at, f.at + QPointF(f.size * 0.15, f.size * 1.6));
            p.setPen(Qt::NoPen);
        }
        p.setBrush(radial(f.at, f.size, {{0, f.colour.lighter(115)}, {1, f.colour.darker(115)}}));
        for (int k = 0; k < 5; ++k) {
            // Petal centres sit half a size from the flower's centre, at 72-degree steps from
            // turn. Each petal has a radius of 0.42 size, so neighbouring petals overlap.
            const qreal a = (f.turn + k * 72) * kPi / 180;
            p.drawEllipse(f.at + QPointF(std::cos(a), std::sin(a)) * f.size * 0.5, f.size * 0.42,
                          f.size * 0.42);
        }
        // Flowers coloured kPetals[1] get a different centre colour from all the others.
        p.setBrush(f.colour == kPetals[1] ? QColor(140, 80, 20) : QColor(255, 220, 60));
        p.drawEllipse(f.at, f.size * 0.28, f.size * 0.28);
    }
    // Grass blades in the foreground.
    for (int i = 0; i < 120; ++i) {
        // Blades rise from 2 below the bottom edge to a height of 8 to 24 and bend sideways by up
        // to 6 at the tip.
        const qreal x = dice.real(-4, kSide + 4), h = dice.real(8, 24);
        QPainterPath blade;
        blade.moveTo(x, kSide + 2);
        blade.quadTo(x, kSide - h * 0.6, x + dice.real(-6, 6), kSide - h);
        p.setPen(QPen(mix(QColor(30, 100, 30), QColor(110, 180, 70), dice.real(0, 1)), 1.1, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawPath(blade);
    }
}

// Clear sky with a sun and clouds, a far island, water with glints and wave crests, then the
// sailboat with a faint reflection, foam and birds.
void sailingDay(QPainter& p) {
    Dice dice(505);
    const qreal horizon = 150;
    fillVertical(p, band(0, horizon),
                 {{0, QColor(44, 126, 210)}, {0.7, QColor(150, 204, 242)}, {1, QColor(222, 240, 250)}});
    softDisc(p, QPointF(56, 44), 90, QColor(255, 250, 220, 200));
    softDisc(p, QPointF(56, 44), 14, QColor(255, 255, 255, 255));
    cloud(p, dice, QPointF(170, 40), 90, QColor(255, 255, 255), QColor(204, 218, 236));
    cloud(p, dice, QPointF(230, 96), 50, QColor(255, 255, 255, 230), QColor(210, 222, 238));
    // A far island.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 140, 150));
    // The island's outline is four anchors roughened by ridge at depth 3 (4 → 7 → 13 → 25 points)
    // and filled to just below the horizon.
    p.drawPath(areaBelow(ridge(dice, {{176, horizon}, {200, 138}, {228, 134}, {262, horizon}}, 0.12, 3),
                         horizon + 1));

    const auto water = [&](QPainter& q) {
        fillVertical(q, band(horizon, kSide),
                     {{0, QColor(40, 120, 180)}, {0.4, QColor(22, 86, 146)}, {1, QColor(10, 50, 96)}});
    };
    water(p);
    // Glints are confined to the strip from x 20 to 100, below the sun at x 56.
    glints(p, dice, QRectF(20, horizon + 2, 80, kSide - horizon), 60, QColor(255, 255, 240, 200));
    // Wave crests, bigger towards the viewer.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 180; ++i) {
        // Depth leans toward 0, so most crests are small and far. Depth sets the width (3 to 19),
        // the rise (1 to 3.5), and the pen's alpha and width.
        const qreal depth = std::pow(dice.real(0, 1), 1.2);
        const qreal y = horizon + 3 + depth * (kSide - horizon);
        const qreal w = 3 + depth * 16, x = dice.real(-10, kSide);
        QPainterPath crest;
        crest.moveTo(x, y);
        crest.quadTo(x + w / 2, y - 1 - depth * 2.5, x + w, y);
        p.setPen(QPen(QColor(200, 236, 255, int(60 + 100 * depth)), 0.5 + depth));
        p.drawPath(crest);
    }

    const QPointF boat(136, 196);
    p.save();
    // The reflection is the whole boat redrawn at 25% opacity and mirrored about y 204, 8 below
    // the boat's point. With no wobble, reflect draws it in one slice from 204 down.
    p.setOpacity(0.25);
    reflect(p, boat.y() + 8, [&](QPainter& q) { sailboat(q, boat, 1.0); });
    p.restore();
    sailboat(p, boat, 1.0);
    // Foam where the hull meets the water.
    p.setPen(Qt::NoPen);
    // Twenty-six foam spots along x 98 to 188 (boat.x - 38 plus up to 90), at the hull's bottom
    // near boat.y + 9.
    for (int i = 0; i < 26; ++i) {
        const qreal t = dice.real(0, 1);
        p.setBrush(QColor(255, 255, 255, dice.integer(90, 200)));
        p.drawEllipse(QPointF(boat.x() - 38 + t * 90, boat.y() + 9 + dice.real(-1, 1.5)), dice.real(2, 5),
                      dice.real(0.7, 1.4));
    }
    birds(p, {QPointF(92, 70), QPointF(108, 80), QPointF(224, 30)}, 4.5, QColor(50, 60, 80));
}

// Dusk over the sea: sky and stars, water with glints, two beams from the lamp, a cliff with
// cracks and surf, the banded tower, and the keeper's house.
void lighthouse(QPainter& p) {
    Dice dice(606);
    const qreal horizon = 176;
    fillVertical(p, band(0, horizon),
                 {{0, QColor(16, 26, 60)},
                  {0.4, QColor(60, 52, 110)},
                  {0.75, QColor(190, 100, 130)},
                  {1, QColor(250, 170, 110)}});
    stars(p, dice, 60, 90, 0.8);
    fillVertical(p, band(horizon, kSide),
                 {{0, QColor(110, 80, 120)}, {0.15, QColor(48, 54, 100)}, {1, QColor(14, 22, 50)}});
    glints(p, dice, band(horizon + 2, kSide), 120, QColor(250, 180, 150, 120));

    // Beams from the lamp.
    const QPointF lamp(176, 60);
    p.save();
    // The beams are added onto the sky and brighten it. Each is a triangle from the lamp to a
    // point beyond the picture's edge, widened there by ±spread, with a gradient that fades to
    // clear along its length.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // strength is the beam's alpha at the lamp: 90 for the wide left beam and 50 for the narrow
    // right one.
    for (const auto& [end, spread, strength] :
         {std::tuple{QPointF(-30, 84), 30.0, 90}, {QPointF(300, 40), 16.0, 50}}) {
        QPainterPath beam;
        beam.moveTo(lamp);
        beam.lineTo(end + QPointF(0, -spread));
        beam.lineTo(end + QPointF(0, spread));
        beam.closeSubpath();
        p.setBrush(linear(lamp, end, {{0, QColor(255, 240, 180, strength)}, {1, QColor(255, 240, 180, 0)}}));
        p.drawPath(beam);
    }
    softDisc(p, lamp, 30, QColor(255, 230, 150, 160));
    p.restore();

    // The cliff.
    const QList<QPointF> edge =
        ridge(dice, {{96, kSide}, {112, 190}, {132, 160}, {170, 148}, {220, 142}, {264, 150}}, 0.1, 3);
    // The cliff edge is six anchors, from its foot at (96, kSide) up to the top, roughened to 41
    // points (6 → 11 → 21 → 41) and filled to 2 below the bottom.
    const QPainterPath cliff = areaBelow(edge, kSide + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(linear(QPointF(110, 0), QPointF(256, 0),
                      {{0, QColor(84, 66, 80)}, {0.5, QColor(50, 40, 52)}, {1, QColor(30, 24, 34)}}));
    p.drawPath(cliff);
    p.save();
    p.setClipPath(cliff);
    // Twenty-two cracks, each a dark stroke running downward with a short pale line beside it; the
    // clip keeps them on the rock.
    for (int i = 0; i < 22; ++i) {
        const QPointF a(dice.real(100, 256), dice.real(160, 256));
        p.setPen(QPen(QColor(20, 14, 24, 120), dice.real(0.6, 1.4)));
        p.drawLine(a, a + QPointF(dice.real(-14, 14), dice.real(6, 20)));
        p.setPen(QPen(QColor(150, 110, 120, 80), 0.6));
        p.drawLine(a + QPointF(1, 0), a + QPointF(dice.real(8, 16), dice.real(-2, 2)));
    }
    // A 4-wide line along the edge. With the clip still set, only the part of the stroke inside
    // the cliff shows.
    p.setPen(QPen(QColor(50, 80, 40), 4));
    p.drawPolyline(edge.data(), int(edge.size()));
    p.restore();
    // Surf at the foot of the cliff.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const qreal y = dice.real(200, 256);
        // The surf follows the cliff's lower slope: at y 200 the base x is 96 + 56·0.24 ≈ 109.4,
        // and it is pulled left by up to 18 so the foam lies on the water side.
        const qreal x = 96 + (kSide - y) * 0.24 - dice.real(0, 18);
        p.setBrush(QColor(255, 255, 255, dice.integer(60, 160)));
        p.drawEllipse(QPointF(x, y), dice.real(2, 6), dice.real(0.8, 1.6));
    }

    // The tower: red and white bands, rounded by light from the left.
    const qreal base = 150, top = 70, cx = lamp.x();
    // The tower tapers from 26 wide at its base (y 150) to 17 at its top (y 70) and is centred
    // under the lamp at x 176.
    QPainterPath tower;
    tower.moveTo(cx - 13, base);
    tower.lineTo(cx - 8.5, top);
    tower.lineTo(cx + 8.5, top);
    tower.lineTo(cx + 13, base);
    tower.closeSubpath();
    p.setBrush(QColor(245, 240, 236));
    p.drawPath(tower);
    p.save();
    p.setClipPath(tower);
    // Inside this loop, `band` is the int counter and hides the band() helper. Counters 0 and 2
    // fill y 70–90 and 110–130, alternating with the unpainted tower.
    for (int band = 0; band < 4; band += 2)
        p.fillRect(QRectF(cx - 14, top + band * 20, 28, 20), QColor(206, 40, 44));
    // A horizontal gradient over the bands lightens the left side and darkens the right, which
    // makes the tower look round.
    p.fillRect(QRectF(cx - 14, top, 28, base - top), linear(QPointF(cx - 13, 0), QPointF(cx + 13, 0),
                                                            {{0, QColor(255, 255, 255, 60)},
                                                             {0.35, QColor(255, 255, 255, 0)},
                                                             {1, QColor(20, 10, 40, 150)}}));
    p.restore();
    // Gallery, lantern room and cap.
    p.fillRect(QRectF(cx - 12, top - 3, 24, 4), QColor(40, 34, 44));
    // The lantern room (y 55 to 67) holds the lamp point (176, 60), so the radial fill centres on
    // it; three bars and a rail cross it.
    p.setBrush(radial(lamp, 9,
                      {{0, QColor(255, 255, 230)}, {0.6, QColor(255, 220, 120)}, {1, QColor(240, 170, 60)}}));
    p.drawRect(QRectF(cx - 7, top - 15, 14, 12));
    p.setPen(QPen(QColor(40, 34, 44), 1.2));
    for (qreal x : {-3.5, 0.0, 3.5}) p.drawLine(QPointF(cx + x, top - 15), QPointF(cx + x, top - 3));
    p.drawLine(QPointF(cx - 12, top - 8), QPointF(cx + 12, top - 8));
    p.setPen(Qt::NoPen);
    QPainterPath cap;
    cap.moveTo(cx - 9, top - 15);
    cap.quadTo(cx, top - 28, cx + 9, top - 15);
    cap.closeSubpath();
    p.setBrush(
        linear(QPointF(cx - 9, 0), QPointF(cx + 9, 0), {{0, QColor(230, 70, 60)}, {1, QColor(120, 20, 24)}}));
    p.drawPath(cap);
    // The knob on the cap reuses the cap's gradient brush.
    p.drawEllipse(QPointF(cx, top - 23), 1.8, 1.8);
    // The keeper's house with lit windows.
    p.setBrush(QColor(226, 220, 214));
    p.drawRect(QRectF(198, 130, 30, 16));
    // The right half of the house is darkened as its shaded side.
    p.fillRect(QRectF(213, 130, 15, 16), QColor(20, 10, 40, 90));
    QPainterPath roof;
    roof.moveTo(195, 131);
    roof.lineTo(213, 119);
    roof.lineTo(231, 131);
    roof.closeSubpath();
    p.setBrush(QColor(150, 40, 40));
    p.drawPath(roof);
    p.setBrush(QColor(255, 210, 110));
    p.drawRect(QRectF(203, 135, 5, 5));
    p.drawRect(QRectF(218, 135, 5, 5));
    birds(p, {QPointF(60, 130), QPointF(74, 122)}, 4, QColor(30, 24, 50));
}

// Sky with three clouds, hills and a patchwork of fields in perspective, a haze over the ground,
// then three balloons from smallest to largest, so the big one is in front.
void balloonFlight(QPainter& p) {
    Dice dice(707);
    const qreal horizon = 196;
    fillVertical(p, band(0, horizon),
                 {{0, QColor(40, 120, 210)}, {0.6, QColor(130, 196, 240)}, {1, QColor(250, 232, 200)}});
    softDisc(p, QPointF(30, 170), 90, QColor(255, 230, 180, 170));
    cloud(p, dice, QPointF(60, 112), 80, QColor(255, 255, 255, 240), QColor(220, 214, 226));
    cloud(p, dice, QPointF(214, 40), 70, QColor(255, 255, 255, 240), QColor(206, 218, 236));
    cloud(p, dice, QPointF(200, 168), 60, QColor(255, 250, 240, 220), QColor(226, 214, 214));

    // Hills and a patchwork of fields.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 150, 170));
    p.drawPath(areaBelow(rollingLine(horizon - 4, 6, 1.5, 1.0), kSide));
    static const QColor kFields[] = {QColor(140, 190, 80),  QColor(200, 200, 90), QColor(110, 170, 70),
                                     QColor(230, 200, 110), QColor(90, 150, 60),  QColor(170, 200, 100)};
    // Fields are laid out flat on the ground and seen in perspective: a ground
    // position u lies at x = centre + u * (y - vanishing) / depth on screen.
    const qreal vanishing = horizon - 14;
    // Worked example: at the first row's top (y 194) the scale is 12/40 = 0.3, so a 100-unit field
    // appears 30 wide; at y 248 the scale is 1.65.
    auto screenX = [&](qreal u, qreal y) { return kSide / 2 + u * (y - vanishing) / 40; };
    // Rows start just above the horizon and grow taller toward the viewer (3, 5.4, 7.8 … 17.4).
    // That gives seven rows, with tops at 194, 197, 202.4, 210.2, 220.4, 233 and 248, before y
    // passes kSide.
    qreal y = horizon - 2;
    for (int row = 0; y < kSide; ++row) {
        const qreal h = 3 + row * 2.4;
        // reach is the ground half-width that maps onto the picture's half-width at this row's
        // top, plus a margin of 10. At y 194 it is 128·40/12 + 10 ≈ 436.7, so the fields cover the
        // row from edge to edge; lower rows span less ground, because their scale is larger.
        const qreal reach = kSide / 2 * 40 / (y - vanishing) + 10;
        // Fields 40 to 110 wide are laid side by side until the row is covered. Each is a
        // trapezoid whose sides follow the perspective lines between the row's top and bottom.
        for (qreal u = -reach; u < reach;) {
            const qreal w = dice.real(40, 110);
            QPainterPath field;
            field.moveTo(screenX(u, y), y);
            field.lineTo(screenX(u + w, y), y);
            field.lineTo(screenX(u + w, y + h), y + h);
            field.lineTo(screenX(u, y + h), y + h);
            field.closeSubpath();
            p.setBrush(kFields[dice.integer(0, 5)]);
            p.drawPath(field);
            u += w;
        }
        // A dark line along the bottom of each row, 0.12 thicker on each row down.
        p.fillRect(QRectF(0, y + h - 0.6, kSide, 0.6 + row * 0.12), QColor(60, 110, 50, 180));
        y += h;
    }
    // A haze fading out over the top 30% of this band softens the ground near the horizon.
    fillVertical(p, band(horizon - 10, kSide),
                 {{0, QColor(250, 232, 200, 150)}, {0.3, QColor(250, 232, 200, 0)}});

    // The inner braces build the BalloonLook's gores list.
    balloon(p, QPointF(44, 56), 14, {{QColor(40, 90, 200), QColor(250, 250, 250)}});
    balloon(p, QPointF(216, 118), 18, {{QColor(60, 170, 80), QColor(250, 220, 60)}});
    balloon(p, QPointF(124, 76), 52,
            {{QColor(220, 40, 40), QColor(255, 200, 40), QColor(240, 120, 30), QColor(255, 230, 120),
              QColor(200, 30, 60)}});
}

// Water that darkens with depth, shafts of light and surface ripples, far rocks, a sand floor,
// seaweed and three corals, fish, and a column of bubbles.
void underwater(QPainter& p) {
    Dice dice(808);
    fillVertical(p, kFrame,
                 {{0, QColor(70, 200, 226)},
                  {0.3, QColor(24, 140, 190)},
                  {0.7, QColor(12, 80, 130)},
                  {1, QColor(6, 44, 80)}});
    // Sunlight in shafts from the surface.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // Seven shafts about 38 apart. Each widens from w at the surface to 2.2·w at y 220, slants 40
    // to the right, and fades to clear downward as light is added.
    for (int i = 0; i < 7; ++i) {
        const qreal x = 10 + i * 38 + dice.real(-10, 10), w = dice.real(6, 16), slant = 40;
        QPainterPath shaft;
        shaft.moveTo(x, 0);
        shaft.lineTo(x + w, 0);
        shaft.lineTo(x + w * 2.2 + slant, 220);
        shaft.lineTo(x + slant, 220);
        shaft.closeSubpath();
        p.setBrush(linear(QPointF(0, 0), QPointF(0, 220),
                          {{0, QColor(120, 200, 200, 70)}, {1, QColor(120, 200, 200, 0)}}));
        p.drawPath(shaft);
    }
    p.restore();
    // Ripples of the surface.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 40; ++i) {
        const QPointF at(dice.real(-10, kSide), dice.real(0, 14));
        p.setPen(QPen(QColor(220, 250, 255, dice.integer(50, 140)), dice.real(0.5, 1.5)));
        // drawArc takes angles in sixteenths of a degree, so 0 to 180·16 is the upper half of a
        // 3-unit-tall ellipse.
        p.drawArc(QRectF(at, QSizeF(dice.real(8, 24), 3)), 0, 180 * 16);
    }
    // Far rocks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 130, 150));
    // The far rocks are five anchors roughened to 65 points (5 → 9 → 17 → 33 → 65) and drawn
    // translucent.
    p.drawPath(
        areaBelow(ridge(dice, {{-10, 200}, {40, 170}, {90, 196}, {170, 180}, {266, 196}}, 0.2, 4), kSide));

    // Sand floor.
    const QList<QPointF> floor = rollingLine(226, 5, 1.3, 0.5);
    p.setBrush(
        linear(QPointF(0, 214), QPointF(0, kSide), {{0, QColor(236, 214, 150)}, {1, QColor(176, 146, 90)}}));
    p.drawPath(areaBelow(floor, kSide));
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(120, 96, 60, dice.integer(60, 160)));
        p.drawEllipse(QPointF(dice.real(0, kSide), dice.real(232, kSide)), dice.real(0.6, 2),
                      dice.real(0.5, 1.2));
    }

    // Seaweed swaying from the floor.
    for (int i = 0; i < 9; ++i) {
        // Nine stalks, each drawn as 20 short round-capped segments rising h from y 232. The sway
        // 7·t·sin(phase + 6t) grows toward the tip, and the pen narrows from 6 at the base to 1.25
        // on the last segment.
        const qreal x = dice.real(0, kSide), h = dice.real(50, 130), phase = dice.real(0, 6);
        const QColor green = mix(QColor(30, 120, 60), QColor(110, 170, 60), dice.real(0, 1));
        for (int seg = 0; seg < 20; ++seg) {
            const qreal t0 = seg / 20.0, t1 = (seg + 1) / 20.0;
            auto at = [&](qreal t) { return QPointF(x + 7 * t * std::sin(phase + t * 6), 232 - t * h); };
            p.setPen(QPen(green, 5 * (1 - t0) + 1, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at(t0), at(t1));
        }
    }
    // Coral: branches forking upwards.
    struct Branch {
        QPointF from;
        // The angle is in degrees: -90 points straight up, since y grows downward.
        qreal angle, length, width;
        // The fork level, 0 for the stem; branches at level 3 do not fork.
        int depth;
    };
    for (const auto& [root, colour] : {std::pair{QPointF(40, 236), QColor(250, 110, 130)},
                                       {QPointF(200, 240), QColor(255, 150, 60)},
                                       {QPointF(236, 232), QColor(190, 90, 200)}}) {
        // A stack of pending branches stands in for recursion. Each branch below level 3 pushes
        // two children, turned about -28 and +26 degrees (±10 random), at 0.72 of its length and
        // 0.7 of its width. That makes 1 + 2 + 4 + 8 = 15 strokes per coral, with lengths 20,
        // 14.4, about 10.4 and about 7.5.
        QList<Branch> todo{{root, -90, 20, 5, 0}};
        while (!todo.isEmpty()) {
            const Branch b = todo.takeLast();
            const qreal a = b.angle * kPi / 180;
            const QPointF to = b.from + QPointF(std::cos(a), std::sin(a)) * b.length;
            // Deeper branches are darker: darker(100) keeps the colour, and each level adds 12 to
            // the factor.
            p.setPen(QPen(colour.darker(100 + b.depth * 12), b.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(b.from, to);
            if (b.depth < 3)
                for (qreal turn : {-28.0, 26.0})
                    todo.push_back({to, b.angle + turn + dice.real(-10, 10), b.length * 0.72, b.width * 0.7,
                                    b.depth + 1});
        }
    }

    // The big striped fish faces right. The school and the small fish below face left and have
    // transparent stripe colours, so fish skips their stripes.
    fish(p, QPointF(116, 124), 58,
         {QColor(255, 120, 20), QColor(255, 190, 80), QColor(240, 100, 20), QColor(255, 255, 255)}, false);
    // The school is a 3 by 3 grid: i % 3 picks a column 20 apart with a 4-unit drop per column,
    // and i / 3 picks a row 16 apart.
    for (int i = 0; i < 9; ++i)
        fish(p, QPointF(170 + (i % 3) * 20 + dice.real(-4, 4), 50 + (i / 3) * 16 + (i % 3) * 4), 16,
             {QColor(40, 80, 220), QColor(255, 220, 60), QColor(255, 210, 40), QColor(0, 0, 0, 0)}, true);
    fish(p, QPointF(60, 186), 26,
         {QColor(250, 220, 40), QColor(255, 245, 160), QColor(230, 190, 30), QColor(0, 0, 0, 0)}, true);

    // Bubbles rising.
    for (int i = 0; i < 22; ++i) {
        // Each bubble is 5 higher and 0.4 further right than the one before, so the column climbs
        // from y 110 to about y 5.
        const QPointF at(150 + dice.real(-8, 8) + i * 0.4, 110 - i * 5 + dice.real(-2, 2));
        const qreal r = dice.real(1, 3.4);
        p.setPen(QPen(QColor(230, 250, 255, 180), 0.6));
        p.setBrush(QColor(200, 240, 255, 50));
        p.drawEllipse(at, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(at - QPointF(r * 0.35, r * 0.35), r * 0.3, r * 0.3);
    }
}

// Dusk sky with stars and a moon, a skyline of hazy far towers and lit near buildings, its rippled
// reflection, and water with streaks of light.
void cityAtDusk(QPainter& p) {
    const qreal waterline = 192;
    fillVertical(p, band(0, waterline),
                 {{0, QColor(20, 26, 70)},
                  {0.35, QColor(80, 50, 120)},
                  {0.65, QColor(200, 90, 120)},
                  {0.85, QColor(250, 150, 90)},
                  {1, QColor(255, 214, 140)}});
    {
        // This Dice exists only inside the block, for the stars, which leaves the name free for
        // the water's Dice below.
        Dice dice(909);
        stars(p, dice, 40, 70, 0.7);
    }
    crescentMoon(p, QPointF(54, 40), 10);

    // The lambda builds Dice(910) on every call, so the direct pass and each of the 32 reflection
    // slices (waterline 192, 2-unit slices) lay out the same buildings and windows.
    const auto skyline = [&](QPainter& q) {
        Dice dice(910);
        q.setPen(Qt::NoPen);
        // Far towers, hazy.
        for (qreal x = -6; x < kSide;) {
            // Far towers overlap or leave gaps of up to 2, because each step to the next tower is
            // w plus -3 to 2.
            const qreal w = dice.real(10, 22), h = dice.real(18, 60);
            q.setBrush(QColor(110, 70, 130, 200));
            q.drawRect(QRectF(x, waterline - h, w, h));
            x += w + dice.real(-3, 2);
        }
        // Near buildings with lit windows.
        for (qreal x = -4; x < kSide;) {
            const qreal w = dice.real(16, 34), h = dice.real(24, 104);
            const QRectF building(x, waterline - h, w, h);
            q.setBrush(linear(building.topLeft(), building.topRight(),
                              {{0, QColor(46, 36, 72)}, {1, QColor(24, 20, 42)}}));
            q.drawRect(building);
            // Roof kinds: 0 adds a mast with a light on top, 1 a small block; any other value
            // leaves the roof flat.
            const int roof = dice.integer(0, 3);
            if (roof == 0) {
                q.fillRect(QRectF(x + w / 2 - 0.6, building.top() - 16, 1.2, 16), QColor(30, 24, 48));
                q.setBrush(QColor(255, 60, 60));
                q.drawEllipse(QPointF(x + w / 2, building.top() - 16), 1.3, 1.3);
            } else if (roof == 1) {
                q.setBrush(QColor(36, 28, 60));
                q.drawRect(QRectF(x + w * 0.2, building.top() - 8, w * 0.6, 8));
            }
            // Windows lie on a 4.5 by 5 grid inside a 3-unit margin, each lit with a 38% chance.
            // Every candidate window takes a dice draw, so bigger buildings use more draws.
            for (qreal wy = building.top() + 4; wy < waterline - 4; wy += 5)
                for (qreal wx = x + 3; wx < building.right() - 3; wx += 4.5)
                    if (dice.chance(0.38))
                        q.fillRect(QRectF(wx, wy, 2.2, 2.6),
                                   mix(QColor(255, 210, 110), QColor(255, 244, 200), dice.real(0, 1)));
            // Near buildings leave gaps of 1 to 4 units between them.
            x += w + dice.real(1, 4);
        }
    };
    skyline(p);
    reflect(p, waterline, skyline, 2.2);

    Dice dice(911);
    // The tint is translucent (alpha 140 to 220), so the reflection shows through and grows
    // fainter toward the viewer.
    fillVertical(p, band(waterline, kSide), {{0, QColor(40, 30, 70, 140)}, {1, QColor(10, 10, 30, 220)}});
    // Broken streaks of light on the ripples.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        // The exponent 0.9 spreads the streaks over the whole water, leaning slightly toward the
        // bottom.
        const qreal y = waterline + 2 + std::pow(dice.real(0, 1), 0.9) * (kSide - waterline);
        p.setBrush(QColor(255, 200, 120, dice.integer(30, 120)));
        p.drawRoundedRect(QRectF(dice.real(0, kSide), y, dice.real(2, 10), 0.9), 0.4, 0.4);
    }
    p.fillRect(QRectF(0, waterline, kSide, 1.2), QColor(255, 220, 160, 140));
}

// Draws a curved, tapering trunk from foot to crown, eight drooping fronds of paired leaflets
// around the crown, and three shaded discs at the crown.
void palmTree(QPainter& p, Dice& dice, QPointF foot, QPointF crown) {
    // Trunk: a curved taper ringed with growth marks.
    const QPointF bend((foot.x() + crown.x()) / 2 + (foot.y() - crown.y()) * 0.18,
                       (foot.y() + crown.y()) / 2);
    // The trunk follows a quadratic Bézier whose control point lies beside the midpoint, shifted
    // right by 0.18 of the height difference. For the foot (118, 200) and the crown (96, 104), the
    // control point is (124.28, 152), so the trunk bows right.
    auto along = [&](qreal t) { return (1 - t) * (1 - t) * foot + 2 * (1 - t) * t * bend + t * t * crown; };
    // 24 segments alternate two colours as growth rings. Flat caps butt them end to end, and the
    // pen narrows from 7 to about 3.65.
    for (int i = 0; i < 24; ++i) {
        const qreal t0 = i / 24.0, t1 = (i + 1) / 24.0;
        p.setPen(QPen(i % 2 ? QColor(150, 100, 56) : QColor(124, 82, 44), 7 - 3.5 * t0, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLine(along(t0), along(t1));
    }
    // Fronds: curved, drooping leaves made of many leaflets.
    for (int k = 0; k < 8; ++k) {
        // Fronds go out at 48-degree steps from -170 (±10 random). The tip's vertical offset is
        // halved and then pushed down by 0.45·reach, so every frond droops.
        const qreal a = (-170 + k * 48 + dice.real(-10, 10)) * kPi / 180;
        const qreal reach = dice.real(36, 50);
        const QPointF tip = crown + QPointF(std::cos(a) * reach, std::sin(a) * reach * 0.5 + reach * 0.45);
        // lift, the curve's control point, lies halfway out and 12 higher, so the frond arches up
        // before falling to its tip.
        const QPointF lift = crown + QPointF(std::cos(a) * reach * 0.5, std::sin(a) * reach * 0.5 - 12);
        auto rib = [&](qreal t) { return (1 - t) * (1 - t) * crown + 2 * (1 - t) * t * lift + t * t * tip; };
        const QColor green = mix(QColor(40, 130, 50), QColor(100, 180, 60), dice.real(0, 1));
        for (int s = 1; s <= 14; ++s) {
            const qreal t = s / 14.0;
            const QPointF at = rib(t), ahead = rib(std::min(1.0, t + 0.05));
            QPointF dir = ahead - at;
            dir /= std::max(0.001, std::hypot(dir.x(), dir.y()));
            const QPointF side(-dir.y(), dir.x());
            // Leaflets are longest mid-frond (10.5) and shortest at the tip (1.5), angled forward
            // and slightly downward on both sides.
            const qreal len = 9 * std::sin(t * kPi) + 1.5;
            p.setPen(QPen(green, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(at, at + (side * 0.8 + dir * 0.6 + QPointF(0, 0.5)) * len);
            p.drawLine(at, at + (-side * 0.8 + dir * 0.6 + QPointF(0, 0.5)) * len);
        }
        // The midrib is drawn along the same curve, over the leaflets' roots.
        QPainterPath midrib;
        midrib.moveTo(crown);
        midrib.quadTo(lift, tip);
        p.setPen(QPen(green.darker(140), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(midrib);
    }
    p.setPen(Qt::NoPen);
    for (const QPointF& d : {QPointF(-3, 3), QPointF(2, 4), QPointF(0, 1)}) {
        p.setBrush(
            radial(crown + d - QPointF(1, 1), 3.6, {{0, QColor(140, 100, 50)}, {1, QColor(70, 44, 20)}}));
        p.drawEllipse(crown + d, 2.8, 2.8);
    }
}

// Bright sky with a sun and clouds, a sea with glints and a tiny far sailboat, then the island:
// shallows, a beach edged with surf, bushes and two palms.
void tropicalIsland(QPainter& p) {
    Dice dice(1010);
    const qreal horizon = 130;
    fillVertical(p, band(0, horizon),
                 {{0, QColor(30, 130, 220)}, {0.7, QColor(110, 196, 244)}, {1, QColor(210, 240, 252)}});
    softDisc(p, QPointF(206, 42), 90, QColor(255, 252, 220, 210));
    softDisc(p, QPointF(206, 42), 15, QColor(255, 255, 255));
    cloud(p, dice, QPointF(70, 60), 80, QColor(255, 255, 255), QColor(200, 220, 240));
    cloud(p, dice, QPointF(150, 100), 50, QColor(255, 255, 255, 230), QColor(210, 226, 242));
    fillVertical(p, band(horizon, kSide),
                 {{0, QColor(20, 100, 170)}, {0.4, QColor(20, 150, 190)}, {1, QColor(40, 196, 200)}});
    glints(p, dice, band(horizon + 2, kSide), 130, QColor(230, 255, 255, 150));
    // At scale 0.16 the boat stands about 18 tall (114 units of mast), on the water just below the
    // horizon.
    sailboat(p, QPointF(44, horizon + 2), 0.16);

    // Shallows, beach and surf.
    const QPointF isle(128, 206);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(
        isle, 120,
        {{0, QColor(140, 240, 220, 230)}, {0.6, QColor(90, 220, 210, 120)}, {1, QColor(60, 200, 200, 0)}}));
    // The shallows are a wide flat ellipse with radii 128 and 40, filled by a radial fade that
    // becomes clear 120 from the centre.
    p.drawEllipse(isle, 128, 40);
    QPainterPath beach;
    beach.moveTo(isle + QPointF(-84, 4));
    beach.cubicTo(isle + QPointF(-60, -22), isle + QPointF(50, -28), isle + QPointF(86, 2));
    beach.cubicTo(isle + QPointF(60, 20), isle + QPointF(-56, 22), isle + QPointF(-84, 4));
    // The white pen around the beach outline gives it its surf line.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.4));
    p.setBrush(linear(isle - QPointF(0, 24), isle + QPointF(0, 18),
                      {{0, QColor(255, 240, 190)}, {1, QColor(226, 190, 120)}}));
    p.drawPath(beach);
    p.setPen(Qt::NoPen);
    for (const auto& [dx, dy, r] :
         {std::tuple{-40.0, -8.0, 12.0}, {-24.0, -12.0, 14.0}, {30.0, -10.0, 12.0}, {46.0, -5.0, 9.0}}) {
        const QPointF at = isle + QPointF(dx, dy);
        p.setBrush(radial(at - QPointF(r * 0.3, r * 0.5), r * 1.3,
                          {{0, QColor(120, 200, 80)}, {1, QColor(30, 110, 50)}}));
        p.drawEllipse(at, r, r * 0.6);
    }
    // Both palms stand on the beach; the first crown leans left of its foot and the second leans
    // right.
    palmTree(p, dice, isle + QPointF(-10, -6), QPointF(96, 104));
    palmTree(p, dice, isle + QPointF(18, -4), QPointF(172, 122));
    birds(p, {QPointF(40, 30), QPointF(54, 38)}, 4, QColor(40, 60, 90));
}

// Covers the picture with an 8 by 8 grid of board tiles, row by row, placed kCell apart.
void board(QPainter& p) {
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) paintBoardTile(p, QPoint(column * kCell, row * kCell));
}

}  // namespace

std::vector<Picture> scenePictures() {
    using Draw = void (*)(QPainter&);
    // The order here fixes each file's number, and the last flag goes to whichever entry comes
    // last.
    static const Draw kScenes[] = {sunsetOverTheSea, mountainLake,   aurora,        flowerMeadow,
                                   sailingDay,       lighthouse,     balloonFlight, underwater,
                                   cityAtDusk,       tropicalIsland, board};
    std::vector<Picture> pictures;
    for (int i = 0; i < int(std::size(kScenes)); ++i)
        // the last, the board's background, shows at rest
        pictures.push_back({QStringLiteral("list3/%1.png").arg(i + 1), QSize(kSide, kSide), kScenes[i], true,
                            i + 1 == int(std::size(kScenes))});
    return pictures;
}

}  // namespace artgen
