// The 288x32 strips (list2): the title and the menu bar.
#include "catalogue.h"
#include "kit.h"

#include <QFontMetricsF>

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

    struct Word {
        const char* text;
        int left, right;  // first and last pixel column
    };
    static const Word kWords[] = {
        {"NEW", 14, 51}, {"GIRL", 76, 115}, {"QUIT", 141, 179}, {"RULES", 196, 252}, {"O", 270, 278}};
    constexpr qreal kBaseline = 24, kCapHeight = 16;

    const QFont face = font(Face::SansNarrowBold);
    const qreal cap = QFontMetricsF(face).capHeight();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(linear(QPointF(0, kBaseline - kCapHeight), QPointF(0, kBaseline),
                      {{0, QColor(52, 58, 76)}, {1, QColor(18, 20, 28)}}));
    for (const Word& word : kWords) {
        const QPainterPath path = textPath(QString::fromLatin1(word.text), face);
        const QRectF ink = path.boundingRect();
        QTransform t;
        t.translate(word.left, kBaseline);
        t.scale((word.right + 1 - word.left) / ink.width(), kCapHeight / cap);
        t.translate(-ink.left(), 0);
        p.drawPath(t.map(path));
    }
    p.restore();

    p.fillRect(QRectF(2, 30, 29, 2), redGlow().base);
    p.fillRect(QRectF(33, 30, 31, 2), blueGlow().base);
}

}  // namespace

std::vector<Picture> bannerPictures() {
    return {
        {QStringLiteral("list2/title.png"), QSize(kStripWidth, kCell), drawTitle, true, true},
        {QStringLiteral("list2/menu.png"), QSize(kStripWidth, kCell), drawMenu},
    };
}

}  // namespace artgen
