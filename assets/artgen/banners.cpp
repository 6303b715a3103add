// The 288x32 strips (list2): the title and the menu bar.
#include "catalogue.h"
#include "kit.h"

#include <QFontMetricsF>

#include <algorithm>

namespace artgen {
namespace {

constexpr int kStripWidth = 288;

void drawTitle(QPainter& p) {
    const QRectF strip(0, 0, kStripWidth, kCell);
    fillVertical(p, strip, {{0, QColor(255, 253, 246)}, {1, QColor(244, 232, 208)}});
    p.setPen(QPen(QColor(200, 156, 88, 160), 1.0));
    p.drawLine(QPointF(22, 1.5), QPointF(kStripWidth - 22, 1.5));
    p.drawLine(QPointF(22, 30.5), QPointF(kStripWidth - 22, 30.5));

    // A white and a black ball bracket the name.
    paintBall(p, QPointF(14, 16), 9.5, Tone::White);
    paintBall(p, QPointF(kStripWidth - 14, 16), 9.5, Tone::Black);

    const QPainterPath letters =
        fitPath(textPath(QStringLiteral("Tavelkorns game"), font(Face::SerifBoldItalic)),
                QRectF(34, 3.2, 220, 25.6), true);
    const QRectF box = letters.boundingRect();

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 40, 0, 80));
    p.drawPath(letters.translated(1.3, 1.5));
    p.setPen(QPen(QColor(88, 36, 6), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
    p.setPen(Qt::NoPen);
    p.setBrush(linear(box.topLeft(), box.bottomLeft(),
                      {{0, QColor(255, 240, 150)}, {0.45, QColor(250, 176, 40)}, {1, QColor(200, 76, 20)}}));
    p.drawPath(letters);
    // A shine across the upper half of the letters.
    p.setClipPath(letters);
    p.setBrush(linear(box.topLeft(), QPointF(box.left(), box.center().y()),
                      {{0, QColor(255, 255, 255, 190)}, {1, QColor(255, 255, 255, 0)}}));
    p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.45));
    p.restore();
}

// The menu words sit over the zones the game listens to; NEW straddles the
// two new-game zones, whose red and blue underlines sit on pixel row 30.
void drawMenu(QPainter& p) {
    p.setPen(QPen(QColor(222, 224, 230), 1.0));
    for (int x : {64, 128, 192, 256}) p.drawLine(QPointF(x + 0.5, 5), QPointF(x + 0.5, 27));

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(
        linear(QPointF(0, 24 - 16), QPointF(0, 24), {{0, QColor(52, 58, 76)}, {1, QColor(18, 20, 28)}}));
    for (const QPainterPath& word : menuWordPaths()) p.drawPath(word);
    p.restore();

    p.fillRect(QRectF(2, 30, 29, 2), redGlow().base);
    p.fillRect(QRectF(33, 30, 31, 2), blueGlow().base);
}

QStringList& menuWordsInUse() {
    static QStringList words;
    return words;
}

}  // namespace

void setMenuWords(const QStringList& words) { menuWordsInUse() = words; }

bool menuWordsAreOwn() { return !menuWordsInUse().isEmpty(); }

// The game's own words fill their places, each stretched to the width of its
// place; another language's are drawn at their own proportions, narrowed
// (never widened) to fit, and centred in the place.
std::vector<QPainterPath> menuWordPaths() {
    struct Place {
        const char* english;
        int left, right;  // first and last pixel column
    };
    static const Place kPlaces[] = {
        {"NEW", 14, 51}, {"GIRL", 76, 115}, {"QUIT", 141, 179}, {"RULES", 196, 252}, {"O", 270, 278}};
    constexpr qreal kBaseline = 24, kCapHeight = 16;
    const QFont face = font(Face::SansNarrowBold);
    const qreal cap = QFontMetricsF(face).capHeight();
    const QStringList& own = menuWordsInUse();
    std::vector<QPainterPath> words;
    for (int i = 0; i < 5; ++i) {
        const Place& place = kPlaces[i];
        const bool english = own.size() != 5;
        const QPainterPath path = textPath(english ? QString::fromLatin1(place.english) : own.at(i), face);
        const QRectF ink = path.boundingRect();
        if (ink.isEmpty()) continue;
        const qreal room = place.right + 1 - place.left, height = kCapHeight / cap;
        const qreal width = english ? room / ink.width() : std::min(height, room / ink.width());
        QTransform t;
        t.translate(place.left + (room - ink.width() * width) / 2, kBaseline);
        t.scale(width, height);
        t.translate(-ink.left(), 0);
        words.push_back(t.map(path));
    }
    return words;
}

std::vector<Picture> bannerPictures() {
    return {
        {QStringLiteral("list2/title.png"), QSize(kStripWidth, kCell), drawTitle, true, true},
        {QStringLiteral("list2/menu.png"), QSize(kStripWidth, kCell), drawMenu},
    };
}

}  // namespace artgen
