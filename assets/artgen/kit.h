// Painting helpers shared by all of the game's pictures.
//
// Everything is drawn in logical pixels; the caller scales the painter for the
// @2x pictures, so every helper here has to stay resolution independent.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <initializer_list>
#include <utility>

namespace artgen {

// Size of one board cell, and so of every button picture.
inline constexpr int kCell = 32;

// The colours of a glowing button face: the halo around it and its fill from
// the lit top down to the shaded bottom.
struct GlowPalette {
    QColor halo;
    QColor light;
    QColor base;
    QColor dark;
};
const GlowPalette& redGlow();   // buttons at rest
const GlowPalette& blueGlow();  // buttons held down

enum class Tone { White, Gray, Black };

// Seeded dice so every run draws exactly the same picture.
class Dice {
public:
    explicit Dice(quint32 seed) : rng_(seed) {}
    qreal real(qreal lo, qreal hi) { return lo + rng_.generateDouble() * (hi - lo); }
    int integer(int lo, int hiInclusive) { return lo + int(rng_.bounded(quint32(hiInclusive - lo + 1))); }
    bool chance(qreal p) { return rng_.generateDouble() < p; }

private:
    QRandomGenerator rng_;
};

using Stops = std::initializer_list<std::pair<qreal, QColor>>;

QColor mix(const QColor& a, const QColor& b, qreal t);
QColor withAlpha(QColor c, qreal alpha);

// Gradients with their stops in one call.
QLinearGradient linear(QPointF from, QPointF to, Stops stops);
QRadialGradient radial(QPointF centre, qreal radius, Stops stops);
QRadialGradient radial(QPointF centre, qreal radius, QPointF focal, Stops stops);

// Fills a rectangle with a top-to-bottom gradient.
void fillVertical(QPainter& p, const QRectF& r, Stops stops);
// A soft round light: a radial gradient from `colour` to nothing.
void softDisc(QPainter& p, QPointF centre, qreal radius, const QColor& colour);

// A soft halo around a shape, `radius` logical pixels wide.
void paintGlow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius);
// A glowing button face: halo, gradient fill, outline and a glossy top.
void paintGlowingShape(QPainter& p, const QPainterPath& shape, const GlowPalette& palette);
// A shaded ball with its contact shadow; an outline width of 0 suits the size.
void paintBall(QPainter& p, QPointF centre, qreal radius, Tone tone, qreal outlineWidth = 0);
// Polished wood, lit from the upper left, across `box`.
QLinearGradient woodGradient(const QRectF& box);

// One 32x32 cell of the board: polished wood with a shallow well. It is
// rendered once per scale and then copied pixel for pixel, so the corners of
// the ball pictures match the board exactly.
void paintBoardTile(QPainter& p, QPoint topLeft);

// The outlines of the buttons, the same in every look: the arrow pointing
// right (the other directions are it turned about the middle) and the gear.
QPainterPath arrowPointingRight();
QPainterPath gearOutline();

QPainterPath rotatedAbout(const QPainterPath& path, QPointF centre, qreal degrees);
QPainterPath mirroredAcross(const QPainterPath& path, qreal mirrorX);

// Fonts from the Debian font packages the project installs.
enum class Face { SansNarrowBold, SerifBoldItalic };
QFont font(Face face);
// The outline of `text`, baseline at y = 0.
QPainterPath textPath(const QString& text, const QFont& font);
// Moves and scales `path` so its bounding box fills `box`, keeping its
// proportions and centring it when `keepAspect` is set.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box, bool keepAspect);

}  // namespace artgen
