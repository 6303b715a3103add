// The game in other languages: which translation the environment picks,
// whether every translated text fits its place at every zoom, and, under a
// pseudo-translation that accents every letter, that nothing the window,
// the options, the rules panel or a screen reader shows is left in English.
#include <QAccessible>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>

#include "key_button.h"
#include "translations.h"
#include "ui/window_fixture.h"

namespace tavelkorn::testing {

namespace {

const QString kTranslations = QStringLiteral(TAVELKORN_BUILD_DIR "/translations");
const QString kPseudo = QStringLiteral(TAVELKORN_BUILD_DIR "/translations-pseudo/tavelkorns-game_pseudo.qm");
const QString kSources = QStringLiteral(TAVELKORN_SOURCE_DIR "/translations");

// One translated text of a .ts file and where it is shown, from its comments.
struct Entry {
    QString context, source, comment, translation;
};

QList<Entry> ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QList<Entry> entries;
    QString context;
    Entry entry;
    bool numerus = false;  // the forms are read one by one
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = Entry{context, {}, {}, {}};
            numerus = xml.attributes().value("numerus") == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment") || name == QLatin1String("extracomment")) {
            entry.comment += xml.readElementText();
        } else if (name == QLatin1String("translation") || name == QLatin1String("numerusform")) {
            if (xml.attributes().value("type") == QLatin1String("unfinished"))
                qFatal("%s: an unfinished entry: %s", qPrintable(path), qPrintable(entry.source));
            if (numerus && name == QLatin1String("translation")) continue;
            const QString text = xml.readElementText();
            if (!text.isEmpty()) entries << Entry{entry.context, entry.source, entry.comment, text};
        }
    }
    return entries;
}

// The widest a placeholder is filled with: the score's lowest, else 400 (a
// zoom, a line, a count).
QString Filled(const Entry& e) {
    QString text = e.translation;
    const QString widest =
        e.source.contains(QLatin1String("Score")) ? QStringLiteral("-32768") : QStringLiteral("400");
    return text.replace(QRegularExpression(QStringLiteral("%(L?\\d+|n)")), widest);
}

QStringList Languages() {
    QStringList languages;
    for (const QString& ts : QDir(kSources).entryList({"tavelkorns-game_*.ts"}))
        languages << ts.section(u'_', 1).section(u'.', 0, 0);
    return languages;
}

// What Qt names the actions it gives every control (its own catalogue
// translates those).
QStringList QtsOwnActions() {
    using A = QAccessibleActionInterface;
    return {A::pressAction(),    A::increaseAction(),   A::decreaseAction(),     A::showMenuAction(),
            A::setFocusAction(), A::toggleAction(),     A::scrollLeftAction(),   A::scrollRightAction(),
            A::scrollUpAction(), A::scrollDownAction(), A::previousPageAction(), A::nextPageAction()};
}

}  // namespace

class TranslationsTest : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    // The language comes from the environment as Qt reads it, whatever
    // locales the machine has generated; English, or a language without a
    // translation, loads nothing.
    void languageFromTheEnvironment_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("loss");
        const QString english = QStringLiteral("Sorry, try another time ...");
        QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << "Schade, versuch es noch einmal …";
        QTest::newRow("LANG Russian") << QStringList{"LANG=ru_RU.UTF-8"} << "Увы, попробуйте ещё раз…";
        QTest::newRow("LANGUAGE over LANG")
            << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=fr"} << "Dommage, retentez votre chance…";
        QTest::newRow("LC_ALL over LANG")
            << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=pl_PL.UTF-8"} << "Niestety, spróbuj jeszcze raz…";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=C", "LC_MESSAGES=sv_SE.UTF-8"} << "Tyvärr, försök igen …";
        QTest::newRow("first language the game has")
            << QStringList{"LANGUAGE=nl:es"} << "Lo siento, inténtalo otra vez…";
        QTest::newRow("English before it") << QStringList{"LANGUAGE=en_GB:de"} << english;
        QTest::newRow("no translation") << QStringList{"LANG=nl_NL.UTF-8"} << english;
        QTest::newRow("C") << QStringList{"LANG=C"} << english;
    }
    void languageFromTheEnvironment() {
        QFETCH(QStringList, environment);
        QFETCH(QString, loss);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
        for (const QString& kv : environment) env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--which-translation"});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(child.readAllStandardError()), QString());  // no noise
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), loss + u'\n');
    }

    // Every translated text of every language fits where it is shown, at
    // every zoom, measured with the font it is drawn with: the status line
    // (321 points, the glyph strip's font), the options' labels (65 x 33
    // points, two lines at most, at 10 pixels), the rules panel (no word
    // wider than its text).
    void everyTextFits_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages()) QTest::newRow(qPrintable(language)) << language;
    }
    void everyTextFits() {
        QFETCH(QString, language);
        const QList<Entry> entries = ReadTs(kSources + "/tavelkorns-game_" + language + ".ts");
        QVERIFY(entries.size() > 80);
        QStringList cut;
        int measured = 0;
        for (qreal zoom = 1; zoom <= 4; zoom += 0.25) {
            ZoomLayout layout;
            layout.SetZoom(zoom);
            for (const Entry& e : entries) {
                const QString text = Filled(e);
                if (e.comment.contains(QLatin1String("321 points wide"))) {
                    const QFontMetricsF metrics(GlyphLabel::Font(zoom));
                    const qreal room = layout.Rect({0, 368, 321, 17}).width() - 2;
                    if (metrics.horizontalAdvance(text) > room || metrics.height() > layout.Px(17))
                        cut << QStringLiteral("%1 at %2: status line \"%3\"")
                                   .arg(language)
                                   .arg(zoom)
                                   .arg(text);
                    ++measured;
                } else if (e.comment.contains(QLatin1String("65 x 33"))) {
                    QFont font;
                    font.setPixelSize(layout.Px(10));
                    const QRect box = layout.Rect({0, 0, 65, 33});
                    const QRect needed =
                        QFontMetrics(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
                    if (needed.width() > box.width() || needed.height() > box.height())
                        cut << QStringLiteral("%1 at %2: options label \"%3\"")
                                   .arg(language)
                                   .arg(zoom)
                                   .arg(text);
                    ++measured;
                } else if (e.context == QLatin1String("RulesPanel")) {
                    QTextDocument document;
                    QFont font;
                    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
                    font.setStyleHint(QFont::Monospace);
                    font.setPointSizeF(8.25 * zoom);
                    document.setDefaultFont(font);
                    document.setPlainText(text);
                    // the panel less its scroll bar and frame
                    document.setTextWidth(layout.Px(321) - 24 * zoom);
                    if (document.idealWidth() > document.textWidth())
                        cut << QStringLiteral("%1 at %2: a word of the rules wider than the panel")
                                   .arg(language)
                                   .arg(zoom);
                    ++measured;
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY2(measured >= 13 * 20, qPrintable(QString::number(measured)));  // every zoom, every place
    }

    // Under the pseudo-translation, whatever the player reads or a screen
    // reader is sent, through a game played by every control, holds no word
    // in plain letters: every text went through a translation. Only the
    // game's name stays.
    void pseudoTranslationLeavesNoEnglish() {
        QVERIFY2(InstallTranslationFile(kPseudo), qPrintable(kPseudo));
        QStringList seen;
        auto take = [&seen](const QString& text) {
            if (!text.isEmpty()) seen << text;
        };
        OpenWindow();
        auto walk = [&take](QWidget* top) {
            std::function<void(QAccessibleInterface*, int)> visit = [&](QAccessibleInterface* a, int depth) {
                if (!a || depth > 6) return;
                take(a->text(QAccessible::Name));
                take(a->text(QAccessible::Description));
                if (QAccessibleActionInterface* actions = a->actionInterface())
                    for (const QString& name : actions->actionNames())
                        if (!QtsOwnActions().contains(name)) take(name);
                for (int i = 0; i < a->childCount(); ++i) visit(a->child(i), depth + 1);
            };
            visit(QAccessible::queryAccessibleInterface(top), 0);
            for (QLabel* label : top->findChildren<QLabel*>()) take(label->text());
        };
        auto* announcer = Find<QWidget>("Announcer");
        auto said = [&] { take(announcer->accessibleName()); };
        walk(main.get());
        // every control's hover text, and its words on a click
        for (QWidget* control : main->findChildren<QWidget*>())
            if (KeyButton* button = KeyButton::Of(control)) {
                button->Hover();
                take(Status());
                if (control->objectName().startsWith(QLatin1String("LeftArrow")) ||
                    control->objectName().startsWith(QLatin1String("TopArrow")) ||
                    control->objectName() == QLatin1String("InvertAllButton") ||
                    control->objectName() == QLatin1String("FixAllButton") ||
                    control->objectName() == QLatin1String("TriesIndicator") ||
                    control->objectName() == QLatin1String("NewGameButton")) {
                    button->Click();
                    take(Status());
                    said();
                }
            }
        walk(main.get());
        Send(Find("Board"), QEvent::MouseMove, {40, 40}, Qt::NoButton);
        take(Status());
        Send(Find("Score"), QEvent::MouseMove, {100, 8}, Qt::NoButton);
        take(Status());
        // the title menu held over each of its words, let go below it
        auto* title = Find("TitleStrip");
        Send(title, QEvent::MouseButtonPress, {300, 40});
        for (qreal x : {10, 40, 90, 150, 220, 270}) {
            Send(title, QEvent::MouseMove, {x, 16});
            take(Status());
        }
        Send(title, QEvent::MouseMove, {10, 40});
        take(Status());
        Send(title, QEvent::MouseButtonRelease, {10, 40});
        for (auto key : {QKeyCombination(Qt::Key_M), QKeyCombination(Qt::Key_M), QKeyCombination(Qt::Key_H),
                         QKeyCombination(Qt::Key_H), QKeyCombination(Qt::CTRL | Qt::Key_Plus),
                         QKeyCombination(Qt::CTRL | Qt::Key_0), QKeyCombination(Qt::CTRL | Qt::Key_Minus),
                         QKeyCombination(Qt::CTRL | Qt::Key_P)}) {
            QTest::keyClick(main.get(), key.key(), key.keyboardModifiers());
            take(Status());
            said();
        }
        Send(Find("StatusLine"), QEvent::MouseButtonPress, {100, 376});
        Send(Find("StatusLine"), QEvent::MouseButtonRelease, {100, 376});
        take(Status());
        // the rules panel
        QTest::keyClick(main.get(), Qt::Key_F1);
        auto* rules = Find<QTextEdit>("RulesPanel");
        take(rules->toPlainText());
        walk(main.get());
        QTest::keyClick(main.get(), Qt::Key_Escape);
        // the options: one try, then a checkerboard whose first move clears
        // nothing and loses
        WhenModal([&](QWidget* dialog) {
            walk(dialog);
            take(dialog->windowTitle());
            for (int i = 0; i < 2; ++i) KeyButton::Of(dialog->findChild<QWidget*>("TriesButton"))->Click();
            walk(dialog);
            for (int i = 0; i < 64; ++i) random.draws.push_back(i % 2 ? 0.6 : 0.1);
            dialog->close();
        });
        QTest::keyClick(main.get(), Qt::Key_O, Qt::ControlModifier);
        said();
        KeyButton::Of(Find("LeftArrow_0"))->Click();
        const QString loss = Status();
        take(loss);
        said();
        walk(main.get());

        const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
        QStringList left;
        for (QString text : seen) {
            text.remove(QLatin1String("Tavelkorns game"));
            if (english.match(text).hasMatch()) left << text;
        }
        left.removeDuplicates();
        QVERIFY2(left.isEmpty(), qPrintable("in English:\n" + left.join(u'\n')));
        // and the game was played through: a loss, and the options' words
        QVERIFY2(loss.startsWith(u'['), qPrintable(loss));
        QVERIFY(seen.size() > 200);
    }
};

}  // namespace tavelkorn::testing

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--which-translation") == 0) {
        QCoreApplication app(argc, argv);
        tavelkorn::InstallTranslation({QStringLiteral(TAVELKORN_BUILD_DIR "/translations")});
        std::puts(tavelkorn::RulesText(tavelkorn::text::kLost).toUtf8().constData());
        return 0;
    }
    QApplication app(argc, argv);
    tavelkorn::testing::TranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "translations_test.moc"
