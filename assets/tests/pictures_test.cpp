// The pictures the game loads: all there, at their sizes, opaque, and with the
// few properties the windows rely on (ball tones, board cells, glow colours,
// arrow directions, menu zones).
#include <QColor>
#include <QImage>
#include <QResource>
#include <QString>
#include <QTransform>

#include <gtest/gtest.h>

#include "picture_keys.h"
#include "resources.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

QImage load(const QString& path) {
    const QImage image = tavelkorn::ReadPicture(path);
    EXPECT_FALSE(image.isNull()) << qPrintable(path) << " is missing";
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage button(const char* key, int scale = 1) {
    return load(QStringLiteral(":/pictures/list1/%1%2.png").arg(QLatin1String(key), scale == 2 ? "@2x" : ""));
}

struct Expected {
    QString path;  // without ".png"
    int width, height;
    bool retina;
};

std::vector<Expected> everyPicture() {
    std::vector<Expected> all;
    auto name = [](std::string_view key) { return QString::fromLatin1(key.data(), qsizetype(key.size())); };
    for (std::string_view key : tavelkorn::pictures::kList1)
        all.push_back({QStringLiteral(":/pictures/list1/%1").arg(name(key)), 32, 32, true});
    for (std::string_view key : tavelkorn::pictures::kList2)
        all.push_back({QStringLiteral(":/pictures/list2/%1").arg(name(key)), 288, 32, true});
    all.push_back({QStringLiteral(":/pictures/text/glyphs"), 95 * 14, 14, true});
    for (int n = 1; n <= tavelkorn::pictures::kList3Size; ++n)
        all.push_back({QStringLiteral(":/pictures/list3/%1").arg(n), 256, 256, true});
    all.push_back({QStringLiteral(":/pictures/icon"), 32, 32, true});
    for (int size : tavelkorn::pictures::kIconSizes) {
        if (size != 32) all.push_back({QStringLiteral(":/pictures/icon-%1").arg(size), size, size, false});
    }
    return all;
}

TEST(Pictures, EveryOneIsThereAtItsSizeAndTwiceThatForHighDpi) {
    for (const Expected& e : everyPicture()) {
        const QImage image = load(e.path + QStringLiteral(".png"));
        EXPECT_EQ(image.size(), QSize(e.width, e.height)) << qPrintable(e.path);
        if (e.retina) {
            const QImage large = load(e.path + QStringLiteral("@2x.png"));
            EXPECT_EQ(large.size(), QSize(e.width * 2, e.height * 2)) << qPrintable(e.path);
        }
    }
}

TEST(Pictures, EveryPixelIsOpaque) {
    for (const Expected& e : everyPicture()) {
        for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png")}) {
            if (suffix != QLatin1String(".png") && !e.retina) continue;
            const QImage image = load(e.path + suffix);
            int seeThrough = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) seeThrough += qAlpha(image.pixel(x, y)) != 255;
            EXPECT_EQ(seeThrough, 0) << qPrintable(e.path + suffix);
        }
    }
}

double meanLightness(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) sum += qGray(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

TEST(Pictures, BallsReadAsWhiteGrayAndBlackInTheirMiddle) {
    for (int scale : {1, 2}) {
        const QRect middle(13 * scale, 13 * scale, 6 * scale, 6 * scale);
        const double white = meanLightness(button("white", scale), middle);
        const double gray = meanLightness(button("gray", scale), middle);
        const double black = meanLightness(button("black", scale), middle);
        EXPECT_GT(white, 225) << "scale " << scale;
        EXPECT_GT(gray, 100) << "scale " << scale;
        EXPECT_LT(gray, 175) << "scale " << scale;
        EXPECT_LT(black, 60) << "scale " << scale;
    }
}

TEST(Pictures, BallCornersAreTheBoardCellTheyArePaintedOver) {
    for (int scale : {1, 2}) {
        const QImage board = load(scale == 1 ? QStringLiteral(":/pictures/list3/11.png")
                                             : QStringLiteral(":/pictures/list3/11@2x.png"));
        const int cell = 32 * scale, corner = 3 * scale;
        for (const char* key : {"white", "gray", "black"}) {
            const QImage ball = button(key, scale);
            for (const auto& [row, column] : {std::pair{0, 0}, {3, 5}, {7, 7}}) {
                int differing = 0;
                for (int cy : {0, cell - corner})
                    for (int cx : {0, cell - corner})
                        for (int y = cy; y < cy + corner; ++y)
                            for (int x = cx; x < cx + corner; ++x)
                                differing +=
                                    ball.pixel(x, y) != board.pixel(column * cell + x, row * cell + y);
                EXPECT_EQ(differing, 0)
                    << key << " at scale " << scale << " over cell " << row << "," << column;
            }
        }
    }
}

// Positive when a picture is mostly red, negative when mostly blue.
long redOverBlue(const QImage& image) {
    long balance = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) balance += qRed(image.pixel(x, y)) - qBlue(image.pixel(x, y));
    return balance;
}

TEST(Pictures, ButtonsGlowRedAtRestAndBlueWhenPressed) {
    // The gear's names are the other way round: optblue is the gear at rest.
    const std::array<std::pair<const char*, const char*>, 6> restAndPressed{{{"sred", "sblue"},
                                                                             {"tred", "tblue"},
                                                                             {"rsred", "rsblue"},
                                                                             {"dred", "dblue"},
                                                                             {"optblue", "optred"},
                                                                             {"redeye", "blueeye"}}};
    for (const auto& [rest, pressed] : restAndPressed) {
        EXPECT_GT(redOverBlue(button(rest)), 2000) << rest;
        EXPECT_LT(redOverBlue(button(pressed)), -2000) << pressed;
    }
}

// The most coloured pixels in any one column from `left` to `right`.
int tallestColumn(const QImage& image, int left, int right) {
    int tallest = 0;
    for (int x = left; x <= right; ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            count += c.hsvSaturation() > 120 && c.value() > 60;
        }
        tallest = std::max(tallest, count);
    }
    return tallest;
}

TEST(Pictures, ArrowsPointTheirWay) {
    // Turned to point right, an arrow's head (on the right) is taller than its shaft.
    const std::array<std::pair<const char*, int>, 8> arrows{{{"sred", 0},
                                                             {"sblue", 0},
                                                             {"tred", 90},
                                                             {"tblue", 90},
                                                             {"rsred", 180},
                                                             {"rsblue", 180},
                                                             {"dred", 270},
                                                             {"dblue", 270}}};
    for (const auto& [key, clockwise] : arrows) {
        const QImage turned = button(key).transformed(QTransform().rotate(-clockwise));
        ASSERT_EQ(turned.size(), QSize(32, 32)) << key;
        EXPECT_GT(tallestColumn(turned, 18, 31), tallestColumn(turned, 0, 13) + 4) << key;
    }
}

TEST(Pictures, MenuWordsSitOverTheirZonesWithTheNewGameLinesOnRow30) {
    const QImage menu = load(QStringLiteral(":/pictures/list2/menu.png"));
    for (int x = 2; x <= 30; ++x) {
        const QColor c = QColor::fromRgb(menu.pixel(x, 30));
        EXPECT_TRUE(c.red() > 150 && c.green() < 100 && c.blue() < 100) << "x " << x << " should be red";
    }
    for (int x = 33; x <= 63; ++x) {
        const QColor c = QColor::fromRgb(menu.pixel(x, 30));
        EXPECT_TRUE(c.blue() > 150 && c.red() < 100) << "x " << x << " should be blue";
    }

    // Dark letter ink, column by column, above the lines.
    auto inked = [&](int x) {
        for (int y = 0; y < 29; ++y)
            if (qGray(menu.pixel(x, y)) < 100) return true;
        return false;
    };
    struct Word {
        const char* text;
        int left, right;
    };
    const Word words[] = {
        {"NEW", 14, 51}, {"GIRL", 76, 115}, {"QUIT", 141, 179}, {"RULES", 196, 252}, {"O", 270, 278}};
    int x = 0;
    for (const Word& w : words) {
        for (; x < w.left - 1; ++x) EXPECT_FALSE(inked(x)) << "ink at x " << x << " before " << w.text;
        EXPECT_TRUE(inked(w.left + 1)) << w.text;
        EXPECT_TRUE(inked(w.right - 1)) << w.text;
        x = w.right + 2;
    }
    for (; x < 288; ++x) EXPECT_FALSE(inked(x)) << "ink at x " << x << " after O";
}

// The pictures the window shows at start-up are its pixels as they lie in the
// program: read without decoding or copying, and the same pixels as the PNG
// of twice the size once that is halved, so no picture was left behind.
TEST(Pictures, PicturesAtRestAreReadInPlace) {
    for (const char* path : {":/pictures/list1/java", ":/pictures/list2/title", ":/pictures/list3/11",
                             ":/pictures/text/glyphs", ":/pictures/icon"}) {
        const QResource raw(QString::fromLatin1(path) + QStringLiteral(".rgb32"));
        ASSERT_TRUE(raw.isValid()) << path;
        const QImage image = tavelkorn::ReadPicture(QString::fromLatin1(path) + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_EQ(image.constBits(), raw.data() + 8) << path << " was copied";
        const QImage large = load(QString::fromLatin1(path) + QStringLiteral("@2x.png"));
        const QImage halved = large.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                difference += std::abs(qGray(image.pixel(x, y)) - qGray(halved.pixel(x, y)));
        EXPECT_LT(difference / (image.width() * image.height()), 24)
            << path << " is not the picture it names";
    }
}

}  // namespace

int main(int argc, char** argv) {
    tavelkorn::InitPictureResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
