// The pictures the game loads: all there, at their sizes, opaque, and with the
// few properties the windows rely on (ball tones, board cells, glow colours,
// arrow directions, menu zones).
#include <QColor>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QString>
#include <QTransform>

#include <gtest/gtest.h>

#include "catalogue.h"
#include "picture_keys.h"
#include "resources.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tavelkorn::pictures::Files;

QString text(std::string_view path) { return QString::fromLatin1(path.data(), qsizetype(path.size())); }

QImage load(std::string_view path) {
    const QImage image = tavelkorn::ReadPicture(text(path));
    EXPECT_FALSE(image.isNull()) << path << " is missing";
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The files of the picture of list 1 or 2 with that key.
template <typename Keys, typename FilesOfKeys>
const Files& filesOf(const Keys& keys, const FilesOfKeys& files, std::string_view key) {
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) ADD_FAILURE() << "no picture has the key " << key;
    return files.at(std::size_t(at == keys.end() ? 0 : at - keys.begin()));
}

const Files& list1(std::string_view key) {
    return filesOf(tavelkorn::pictures::kList1, tavelkorn::pictures::kList1Files, key);
}
const Files& list2(std::string_view key) {
    return filesOf(tavelkorn::pictures::kList2, tavelkorn::pictures::kList2Files, key);
}
const Files& list3(int position) { return tavelkorn::pictures::kList3Files.at(std::size_t(position - 1)); }

QImage button(std::string_view key, int scale = 1) {
    return load(scale == 2 ? list1(key).at2x : list1(key).at1x);
}

struct Expected {
    std::string name;
    Files files;
    int width, height;
    bool retina;
};

// Every picture the game can load, with what the game expects of it.
std::vector<Expected> everyPicture() {
    namespace pictures = tavelkorn::pictures;
    std::vector<Expected> all;
    for (std::size_t i = 0; i < pictures::kList1.size(); ++i)
        all.push_back(
            {"list 1 " + std::string(pictures::kList1.at(i)), pictures::kList1Files.at(i), 32, 32, true});
    for (std::size_t i = 0; i < pictures::kList2.size(); ++i)
        all.push_back(
            {"list 2 " + std::string(pictures::kList2.at(i)), pictures::kList2Files.at(i), 288, 32, true});
    all.push_back({"glyphs", pictures::kGlyphFiles, 95 * 14, 14, true});
    for (int n = 1; n <= pictures::kList3Size; ++n)
        all.push_back({"list 3 #" + std::to_string(n), list3(n), 256, 256, true});
    for (std::size_t i = 0; i < pictures::kIconSizes.size(); ++i) {
        const int size = pictures::kIconSizes.at(i);
        // The 32 x 32 icon is the one the window shows at once, so it comes
        // at 2x too; the others are handed to the window system as they are.
        all.push_back({"icon " + std::to_string(size), pictures::kIconFiles.at(i), size, size, size == 32});
    }
    return all;
}

TEST(Pictures, EveryOneIsThereAtItsSizeAndTwiceThatForHighDpi) {
    for (const Expected& e : everyPicture()) {
        const QImage image = load(e.files.at1x);
        EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.name;
        EXPECT_EQ(e.files.at2x.empty(), !e.retina) << e.name;
        if (e.retina) {
            const QImage large = load(e.files.at2x);
            EXPECT_EQ(large.size(), QSize(e.width * 2, e.height * 2)) << e.name;
        }
    }
}

// What is embedded is what the header names, each file once: no picture is
// carried twice (as raw pixels and as a PNG) or carried and never read.
TEST(Pictures, TheResourcesHoldTheFilesTheHeaderNamesAndNoOthers) {
    std::multiset<std::string> named;
    for (const Expected& e : everyPicture()) {
        named.emplace(e.files.at1x);
        if (!e.files.at2x.empty()) named.emplace(e.files.at2x);
    }
    std::multiset<std::string> embedded;
    QDirIterator files(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) embedded.insert(files.next().toStdString());
    EXPECT_EQ(named, embedded);
}

// A path is read as the kind of file it names, nothing else: a picture
// carried as raw pixels is not there as a PNG, and the other way round.
TEST(Pictures, APathIsReadAsTheKindOfFileItNames) {
    const struct {
        QString path;
        bool found;
    } cases[] = {
        {QStringLiteral(":/pictures/list1/java.rgb32"), true},
        {QStringLiteral(":/pictures/list1/java.png"), false},
        {QStringLiteral(":/pictures/list1/blueeye.png"), true},
        {QStringLiteral(":/pictures/list1/blueeye.rgb32"), false},
        {QStringLiteral(":/pictures/list1/java"), false},
        {QStringLiteral(":/pictures/list1/java@2x.png"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavelkorn::ReadPicture(c.path).isNull(), !c.found) << qPrintable(c.path);
}

TEST(Pictures, EveryPixelIsOpaque) {
    for (const Expected& e : everyPicture()) {
        for (std::string_view path : {e.files.at1x, e.files.at2x}) {
            if (path.empty()) continue;
            const QImage image = load(path);
            int seeThrough = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) seeThrough += qAlpha(image.pixel(x, y)) != 255;
            EXPECT_EQ(seeThrough, 0) << path;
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
        const QImage board = load(scale == 1 ? list3(11).at1x : list3(11).at2x);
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
    const QImage menu = load(list2("menu").at1x);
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
    const std::pair<const char*, Files> atRest[] = {
        {"java", list1("java")},
        {"title", list2("title")},
        {"board", list3(tavelkorn::pictures::kList3Size)},
        {"glyphs", tavelkorn::pictures::kGlyphFiles},
        {"icon",
         tavelkorn::pictures::kIconFiles.at(std::size_t(
             std::find(tavelkorn::pictures::kIconSizes.begin(), tavelkorn::pictures::kIconSizes.end(), 32) -
             tavelkorn::pictures::kIconSizes.begin()))},
    };
    for (const auto& [name, files] : atRest) {
        ASSERT_TRUE(files.at1x.ends_with(".rgb32")) << name << " is not raw pixels: " << files.at1x;
        const QResource raw(text(files.at1x));
        ASSERT_TRUE(raw.isValid()) << files.at1x;
        EXPECT_EQ(raw.compressionAlgorithm(), QResource::NoCompression) << files.at1x;
        const QImage image = tavelkorn::ReadPicture(text(files.at1x));
        ASSERT_FALSE(image.isNull()) << files.at1x;
        EXPECT_EQ(image.constBits(), raw.data() + 8) << files.at1x << " was copied";
        const QImage large = load(files.at2x);
        const QImage halved = large.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                difference += std::abs(qGray(image.pixel(x, y)) - qGray(halved.pixel(x, y)));
        EXPECT_LT(difference / (image.width() * image.height()), 24)
            << name << " is not the picture it names";
    }
}

// The game draws a picture itself at any density other than 1 and 2, with
// the code the build drew the embedded files with: at 1 and 2 that code gives
// the embedded pictures pixel for pixel (so a zoom of 200 % is a screen at
// scale 2), and at 1.5 whole pixels of the size asked for.
TEST(Pictures, DrawnAtRunTimeAsTheBuildDrewThem) {
    for (const Expected& e : everyPicture()) {
        QString path = text(e.files.at1x).mid(int(std::string_view(":/pictures/").size()));
        if (path.endsWith(QLatin1String(".rgb32"))) path = path.chopped(6) + QLatin1String(".png");
        const artgen::Picture* picture = artgen::findPicture(path);
        ASSERT_NE(picture, nullptr) << e.name;
        EXPECT_EQ(artgen::render(*picture, 1).convertToFormat(QImage::Format_ARGB32), load(e.files.at1x))
            << e.name;
        if (e.retina)
            EXPECT_EQ(artgen::render(*picture, 2).convertToFormat(QImage::Format_ARGB32), load(e.files.at2x))
                << e.name;
        const QImage at150 = artgen::render(*picture, 1.5);
        EXPECT_EQ(at150.size(), QSize(qRound(e.width * 1.5), qRound(e.height * 1.5))) << e.name;
        EXPECT_FALSE(at150.hasAlphaChannel()) << e.name;
    }
}

// A translation's menu words are drawn in the places of the game's own: each
// within its place, however long, and no wider than its own shape; without
// them the strip is the build's again.
TEST(Pictures, MenuWordsOfATranslationStayInTheirPlaces) {
    const artgen::Picture* menu = artgen::findPicture(QStringLiteral("list2/menu.png"));
    ASSERT_NE(menu, nullptr);
    const QImage english = artgen::render(*menu, 1);
    const std::pair<int, int> places[] = {{14, 51}, {76, 115}, {141, 179}, {196, 252}, {270, 278}};
    for (const QStringList& words : {QStringList{"NOUV.", "IMAGE", "QUITTER", "RÈGLES", "O"},
                                     QStringList{"НОВАЯ", "ФОТО", "ВЫХОД", "ПРАВИЛА", "Н"},
                                     QStringList{"W", "A LONG WORD", "I", "MM", "OPTIONS"}}) {
        artgen::setMenuWords(words);
        const std::vector<QPainterPath> paths = artgen::menuWordPaths();
        ASSERT_EQ(paths.size(), 5u) << words.join(' ').toStdString();
        for (std::size_t i = 0; i < 5; ++i) {
            const QRectF ink = paths[i].boundingRect();
            EXPECT_GE(ink.left(), places[i].first - 0.01) << words.at(int(i)).toStdString();
            EXPECT_LE(ink.right(), places[i].second + 1.01) << words.at(int(i)).toStdString();
            EXPECT_GE(ink.height(), 15) << words.at(int(i)).toStdString();  // capitals 16 points high
        }
        EXPECT_NE(artgen::render(*menu, 1), english);
    }
    artgen::setMenuWords({});
    EXPECT_EQ(artgen::render(*menu, 1), english);
}

}  // namespace

int main(int argc, char** argv) {
    // the drawing code's words need fonts, which need an application
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tavelkorn::InitPictureResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
