/*
 * Implements the shared painting helpers: colour blending and gradient builders, which the
 * glowing-shape and ball painters stack into halo, fill, gloss and outline, or into shadow, body,
 * bounce light and highlight. The wooden board cell is drawn from a fixed seed into an image
 * cached by its pixel side, and then copied with the painter's transform reset, so it lands on
 * whole device pixels. Fonts are loaded from their files once per face and remembered in a static
 * table, with a family name as fallback. Path helpers turn, mirror and fit outlines, so that text
 * set at 100 pixels can be scaled into any box.
 */
#include "kit.h"

#include <QFontDatabase>
#include <QHash>
#include <QTransform>

#include <cmath>

namespace artgen {

// Stops follow the order of GlowPalette's fields: halo (alpha 200), light, base, dark. The palette
// is built on first use and returned by reference, so a caller may keep the reference.
const GlowPalette& redGlow() {
    static const GlowPalette palette{QColor(255, 40, 30, 200), QColor(255, 160, 140), QColor(226, 38, 28),
                                     QColor(130, 12, 8)};
    return palette;
}

const GlowPalette& blueGlow() {
    static const GlowPalette palette{QColor(30, 120, 255, 200), QColor(150, 205, 255), QColor(30, 108, 224),
                                     QColor(10, 48, 128)};
    return palette;
}

// Interpolates each channel, alpha included: t = 0 gives a and t = 1 gives b. For example,
// paintBall mixes the black body (34, 34, 38) with the rim (8, 8, 10) at 0.55, which gives about
// (20, 20, 23).
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes c by value, so the caller's colour is untouched. It replaces alpha rather than scaling it,
// which is why softDisc and paintGlow pass colour.alphaF() times a factor themselves.
QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

namespace {
// Stops are set in the order given, so one gradient builder covers both gradient kinds.
template <typename Gradient>
Gradient withStops(Gradient g, Stops stops) {
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}
}  // namespace

QLinearGradient linear(QPointF from, QPointF to, Stops stops) {
    return withStops(QLinearGradient(from, to), stops);
}

QRadialGradient radial(QPointF centre, qreal radius, Stops stops) {
    return withStops(QRadialGradient(centre, radius), stops);
}

// With a focal point, stop 0 sits at the focal point rather than at the centre; paintBall uses
// this to move the lit spot up and to the left.
QRadialGradient radial(QPointF centre, qreal radius, QPointF focal, Stops stops) {
    return withStops(QRadialGradient(centre, radius, focal), stops);
}

// The gradient runs from the top-left corner to the bottom-left corner, so the colour changes only
// with y.
void fillVertical(QPainter& p, const QRectF& r, Stops stops) {
    p.fillRect(r, linear(r.topLeft(), r.bottomLeft(), stops));
}

void softDisc(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    // Full colour at the centre, 35% of the colour's own alpha halfway out, and nothing at the
    // edge. The ellipse has the gradient's radius, so the disc ends where the gradient reaches
    // zero.
    p.setBrush(
        radial(centre, radius,
               {{0, colour}, {0.5, withAlpha(colour, colour.alphaF() * 0.35)}, {1, withAlpha(colour, 0)}}));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void paintGlow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius) {
    // Stacked translucent strokes: the inside collects every layer, the rim
    // only the widest one, which gives a smooth falloff at any scale.
    constexpr int kLayers = 10;
    p.save();
    p.setBrush(Qt::NoBrush);
    const QColor layer = withAlpha(colour, colour.alphaF() * 0.17);
    // The pen widths are 2·radius·i/10, so the widest stroke reaches radius past the outline. With
    // radius 3.4 the widths run 6.8, 6.12 … 0.68. With the red halo's alpha 0.78, each layer has
    // about 0.13, so the ten layers next to the outline add up to about 0.76 coverage. The strokes
    // straddle the path, so half of each stroke falls inside the shape.
    for (int i = kLayers; i >= 1; --i) {
        p.setPen(QPen(layer, 2 * radius * i / kLayers, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    p.restore();
}

void paintGlowingShape(QPainter& p, const QPainterPath& shape, const GlowPalette& palette) {
    const QRectF box = shape.boundingRect();
    // The halo goes first, so the fill drawn next covers its inner half, and only the outer
    // falloff stays visible.
    paintGlow(p, shape, palette.halo, 3.4);

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(linear(box.topLeft(), box.bottomLeft(),
                      {{0, palette.light}, {0.5, palette.base}, {1, palette.dark}}));
    p.drawPath(shape);

    // Gloss on the upper half.
    p.setClipPath(shape);
    // Under the clip, this ellipse spans from half a box height above the top down to the box's
    // middle, and is 1.4 times as wide as the box, so it lights the whole upper half. Its gradient
    // fades from white at alpha 170 to nothing at the vertical centre.
    p.setBrush(linear(box.topLeft(), QPointF(box.left(), box.center().y()),
                      {{0, QColor(255, 255, 255, 170)}, {1, QColor(255, 255, 255, 0)}}));
    p.drawEllipse(QRectF(box.left() - box.width() * 0.2, box.top() - box.height() * 0.5, box.width() * 1.4,
                         box.height()));
    // The clip is dropped before the outline, because the stroke straddles the path and would
    // otherwise lose its outer half.
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette.dark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.restore();
}

namespace {
// Shades from brightest to darkest: shine for the bounce light and the highlight, light at the
// focal stop, body, rim at the edge, and outline for the pen.
struct BallShades {
    QColor shine;
    QColor light;
    QColor body;
    QColor rim;
    QColor outline;
};

// Black leaves the switch and takes the final return, so every path returns, and any other value
// also gets the black shades.
BallShades shadesOf(Tone tone) {
    switch (tone) {
        case Tone::White:
            return {QColor(255, 255, 255), QColor(255, 255, 255), QColor(246, 246, 248),
                    QColor(168, 172, 184), QColor(92, 96, 108)};
        case Tone::Gray:
            return {QColor(245, 245, 248), QColor(196, 196, 200), QColor(140, 140, 146), QColor(72, 72, 80),
                    QColor(44, 44, 50)};
        case Tone::Black:
            break;
    }
    return {QColor(220, 224, 235), QColor(92, 92, 100), QColor(34, 34, 38), QColor(8, 8, 10),
            QColor(0, 0, 0)};
}
}  // namespace

// Paints in layers, each over the last: shadow, lit body with outline, bounce crescent, highlight.
void paintBall(QPainter& p, QPointF c, qreal r, Tone tone, qreal outlineWidth) {
    const BallShades s = shadesOf(tone);
    p.save();
    p.setPen(Qt::NoPen);

    // Contact shadow, down and to the right of the light.
    const QPointF shadowAt = c + QPointF(r * 0.16, r * 0.24);
    // For r = 12.5 the shadow is centred at c + (2, 3) with radius 14, so it shows past the ball's
    // lower right.
    p.setBrush(
        radial(shadowAt, r * 1.12,
               {{0, QColor(20, 10, 0, 150)}, {0.78, QColor(20, 10, 0, 90)}, {1, QColor(20, 10, 0, 0)}}));
    p.drawEllipse(shadowAt, r * 1.12, r * 1.12);

    // Body, lit from the upper left.
    const QPointF lightAt = c + QPointF(-r * 0.42, -r * 0.46);
    p.setBrush(
        radial(c, r, lightAt, {{0, s.light}, {0.36, s.body}, {0.78, mix(s.body, s.rim, 0.55)}, {1, s.rim}}));
    // An outline width of 0 or less means max(0.7, 0.07r): 0.875 for r = 12.5, and the 0.7 floor
    // for r = 6.8.
    p.setPen(QPen(s.outline, outlineWidth > 0 ? outlineWidth : std::max(0.7, r * 0.07)));
    // The radius is r·0.965, so the pen's outer half ends at about r: for r = 12.5 that is 12.06 +
    // 0.44 = 12.5.
    p.drawEllipse(c, r - r * 0.035, r - r * 0.035);
    p.setPen(Qt::NoPen);

    // Light bounced back from the board onto the lower right.
    QPainterPath ball;
    ball.addEllipse(c, r * 0.93, r * 0.93);
    QPainterPath inner;
    inner.addEllipse(c - QPointF(r * 0.12, r * 0.14), r * 0.9, r * 0.9);
    p.setBrush(withAlpha(s.shine, tone == Tone::White ? 0.0 : 0.16));
    // A ring of radius 0.93r, minus a 0.9r circle shifted up-left by (0.12r, 0.14r), leaves a
    // crescent at the lower right. White balls give it alpha 0, so it does not show on them.
    p.drawPath(ball.subtracted(inner));

    // Specular highlight.
    const qreal shineRadius = r * (tone == Tone::Black ? 0.34 : 0.42);
    p.setBrush(
        radial(lightAt, shineRadius,
               {{0, withAlpha(s.shine, 0.95)}, {0.45, withAlpha(s.shine, 0.5)}, {1, withAlpha(s.shine, 0)}}));
    p.drawEllipse(lightAt, shineRadius, shineRadius);
    p.restore();
}

QLinearGradient woodGradient(const QRectF& box) {
    return linear(box.topLeft(), box.bottomRight(), {{0, QColor(214, 160, 96)}, {1, QColor(172, 112, 54)}});
}

namespace {

// Draws in 32-unit cell coordinates; tileImage scales the painter to the pixel size.
void drawTileFace(QPainter& p) {
    const QRectF cell(0, 0, kCell, kCell);
    p.fillRect(cell, woodGradient(cell));

    // Grain: the same few wavy lines in every cell.
    Dice dice(1107);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 16; ++i) {
        const qreal y = dice.real(-2, kCell + 2);
        const qreal wave = dice.real(0.4, 1.8);
        const qreal phase = dice.real(0, 6.28);
        QPainterPath line;
        // x runs from -1 to 33 in steps of 2 past both edges, and y from -2 to 34, so no line
        // stops short of the border. The slope of 0.05 raises a line about 1.7 units across the
        // cell.
        for (int x = -1; x <= kCell + 1; x += 2) {
            const QPointF pt(x, y + wave * std::sin(phase + x * 0.19) + x * 0.05);
            if (x == -1)
                line.moveTo(pt);
            else
                line.lineTo(pt);
        }
        const bool dark = dice.chance(0.75);
        p.setPen(QPen(
            dark ? QColor(110, 62, 22, dice.integer(25, 60)) : QColor(255, 220, 170, dice.integer(20, 40)),
            dice.real(0.3, 0.8)));
        p.drawPath(line);
    }

    // Bevel: the cells read as inlaid squares.
    p.setPen(QPen(QColor(246, 206, 150, 200), 1.0));
    p.drawLine(QPointF(0.5, kCell - 0.5), QPointF(0.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(kCell - 0.5, 0.5));
    p.setPen(QPen(QColor(104, 60, 24, 210), 1.0));
    p.drawLine(QPointF(kCell - 0.5, 0.5), QPointF(kCell - 0.5, kCell - 0.5));
    p.drawLine(QPointF(kCell - 0.5, kCell - 0.5), QPointF(0.5, kCell - 0.5));

    // The well: a shallow dish, shaded at its upper left, lit at its lower right.
    const QPointF centre(kCell / 2.0, kCell / 2.0);
    const qreal r = 13.6;
    QPainterPath well;
    well.addEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(
        radial(centre + QPointF(1, 1.2), r,
               {{0, QColor(120, 70, 30, 20)}, {0.8, QColor(120, 70, 30, 45)}, {1, QColor(90, 50, 18, 90)}}));
    p.drawPath(well);
    QPainterPath lower;
    lower.addEllipse(centre + QPointF(1.3, 1.6), r, r);
    p.setBrush(QColor(70, 36, 10, 95));
    // The well minus a circle shifted down-right leaves a crescent at its upper left, which is
    // darkened. The well minus a circle shifted up-left, below, is lit at the lower right.
    p.drawPath(well.subtracted(lower));
    QPainterPath upper;
    upper.addEllipse(centre - QPointF(1.0, 1.2), r, r);
    p.setBrush(QColor(255, 226, 180, 120));
    p.drawPath(well.subtracted(upper));
}

// by the tile's side in pixels
const QImage& tileImage(int side) {
    // Keyed by the side in device pixels and never emptied. Each image is filled white and then
    // drawn with the painter scaled by side/32, so 64 gives a scale of 2.
    static QHash<int, QImage> cache;
    auto it = cache.find(side);
    if (it == cache.end()) {
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(qreal(side) / kCell, qreal(side) / kCell);
        drawTileFace(p);
        p.end();
        it = cache.insert(side, img);
    }
    return *it;
}
}  // namespace

// Only the top-left corner is mapped through the transform, rounded to a whole pixel, and only the
// horizontal scale m11 sets the side: 2 gives 64. The transform is reset, so drawImage copies the
// cached pixels one for one, without resampling.
void paintBoardTile(QPainter& p, QPoint topLeft) {
    const QTransform t = p.transform();
    const QPoint at = t.map(QPointF(topLeft)).toPoint();
    const int side = qRound(t.m11() * kCell);
    p.save();
    p.resetTransform();
    p.drawImage(at, tileImage(side));
    p.restore();
}

// QTransform composes these so that a point is first moved to the origin, then rotated, then moved
// back. In y-down coordinates, positive degrees turn clockwise on screen.
QPainterPath rotatedAbout(const QPainterPath& path, QPointF centre, qreal degrees) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

// Maps x to 2·mirrorX − x: with mirrorX 16, x = 4 goes to 28.
QPainterPath mirroredAcross(const QPainterPath& path, qreal mirrorX) {
    QTransform t;
    t.translate(mirrorX, 0);
    t.scale(-1, 1);
    t.translate(-mirrorX, 0);
    return t.map(path);
}

QFont font(Face face) {
    struct Source {
        const char* file;
        const char* fallback;
        bool italic;
    };
    static const QHash<int, Source> sources{
        {int(Face::SansNarrowBold),
         {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", "Liberation Sans Narrow",
          false}},
        {int(Face::SerifBoldItalic),
         {"/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf", "Liberation Serif", true}},
    };
    static QHash<int, QString> families;
    const Source& source = sources[int(face)];
    // The font file is loaded only on the first request for each face. If the file cannot be added
    // or yields no family, the fallback family name is stored, so the warning is printed once.
    if (!families.contains(int(face))) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(source.file));
        const QStringList loaded = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (loaded.isEmpty())
            qWarning("artgen: %s is missing; falling back to the system's %s", source.file, source.fallback);
        families[int(face)] = loaded.isEmpty() ? QString::fromLatin1(source.fallback) : loaded.first();
    }
    QFont f(families[int(face)]);
    // A fixed 100-pixel size without hinting keeps the outlines unsnapped; fitPath scales them
    // afterwards. Bold is always set, and italic comes from the table.
    f.setPixelSize(100);
    f.setBold(true);
    f.setItalic(source.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& f) {
    QPainterPath path;
    // The baseline lies at y = 0, so letters extend into negative y.
    path.addText(0, 0, f, text);
    return path;
}

QPainterPath fitPath(const QPainterPath& path, const QRectF& box, bool keepAspect) {
    const QRectF from = path.boundingRect();
    qreal sx = box.width() / from.width();
    qreal sy = box.height() / from.height();
    // With keepAspect, both axes take the smaller factor. A 400×100 path in a 220×25.6 box gives
    // 0.55 and 0.256, so both become 0.256, the size is 102.4×25.6, and the box's centre places it
    // at x = 92.8.
    if (keepAspect) sx = sy = std::min(sx, sy);
    const QPointF size(from.width() * sx, from.height() * sy);
    const QPointF origin = box.center() - size / 2;
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(sx, sy);
    // These apply in reverse order: the bounding box's corner goes to the origin, is scaled, and
    // then moves to the computed origin.
    t.translate(-from.left(), -from.top());
    return t.map(path);
}

}  // namespace artgen
