/*
 * Installs a Qt translator for the first of the player's UI languages that has a file, and keeps
 * in g_translated whether any file was installed. RulesText, Counted and PlayerWords all read that
 * flag, so they give English until a translation is installed and translated text after it.
 * RulesText maps the rules' fixed English messages to catalogue entries; counted ones are matched
 * by the words around their number, which NumberIn pulls out. Words builds spoken command reports
 * through QCoreApplication::translate, and PlayerWords hands it out only while translated.
 */
#include "translations.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace tavelkorn {

namespace {

// Set by Install on the first successful load and never cleared.
bool g_translated = false;

// Joined with a folder and a language tag into a path such as "<folder>/tavelkorns-game_de_DE.qm".
constexpr char kName[] = "tavelkorns-game";

bool Install(const QString& file) {
    // The translator is parented to the application, so it lives as long as the application does;
    // a file that fails to load deletes it again here.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translated = true;
    return true;
}

// The rules' own texts, as the rules word them. Those with a number in them
// are found by their words around it.
struct RulesMessage {
    const char* before;  // the English up to the number; all of it when none
    const char* after;   // the English after the number
    struct {
        const char* source;  // the text translated
        const char* comment;
    } text;
    // False: the whole text must equal `before`. True: the number between `before` and `after` is
    // pulled out and passed as %n, so the translation can pick its plural form.
    bool counted;
};

// clang-format off
const RulesMessage kRulesMessages[] = {
    {"Congratulations! You have just completed game!", nullptr,
     QT_TRANSLATE_NOOP3("Rules", "Congratulations! You have just completed game!",
                        "Status line (321 points wide, one line) and spoken: the whole board is gray, the game is won"),
     false},
    {"Sorry, try another time ...", nullptr,
     QT_TRANSLATE_NOOP3("Rules", "Sorry, try another time ...",
                        "Status line (321 points wide, one line) and spoken: the last try is spent, the game is lost; "
                        "a new one is dealt at once"),
     false},
    {"You have ", " to finish this row!",
     QT_TRANSLATE_N_NOOP3("Rules", "You have %n to finish this row!",
                          "Status line (321 points wide, one line) and spoken, on a click on the tries indicator: "
                          "%n is the number of tries left (moves before the game is lost)"),
     true},
    {"You have ", " tries to finish this row!",
     QT_TRANSLATE_N_NOOP3("Rules", "You have %n tries to finish this row!",
                          "Status line (321 points wide, one line), the pointer over the tries indicator: "
                          "%n is the number of tries left (moves before the game is lost)"),
     true},
};
// clang-format on

// The number between `before` and `after` in the text, or -1.
int NumberIn(std::string_view text, std::string_view before, std::string_view after) {
    // The length test asks for at least one character between the two parts, so "You have  to
    // finish this row!" gives -1.
    if (text.size() <= before.size() + after.size() || !text.starts_with(before) || !text.ends_with(after))
        return -1;
    const std::string_view digits = text.substr(before.size(), text.size() - before.size() - after.size());
    int n = 0;
    for (const char c : digits) {
        // The limit is checked before multiplying, so n never goes past 1000009 and cannot
        // overflow; a longer run of digits gives -1.
        if (c < '0' || c > '9' || n > 100000) return -1;
        n = n * 10 + (c - '0');
    }
    // "You have 3 tries to finish this row!" against before "You have " and after " to finish this
    // row!" leaves "3 tries", which is rejected at the space. The next entry, whose after is "
    // tries to finish this row!", leaves "3" and gives 3.
    return n;
}

// A command's report in words of the translation.
class Words : public ReportWords {
public:
    // Each arg fills the lowest-numbered placeholder left, so kind 'A' with size 4 gives "New game
    // A, 4 by 4".
    std::string NewGame(char kind, int boardSize) const override {
        return QCoreApplication::translate(
                   "Report", "New game %1, %2 by %2",
                   "Spoken as a new game is dealt: %1 is its kind, the letter A (black and white balls) "
                   "or B (gray ones too); %2 the board's size, 1 to 8")
            .arg(QChar::fromLatin1(kind))
            .arg(boardSize)
            .toStdString();
    }
    std::string LineTurned(bool row, int index) const override {
        return (row ? QCoreApplication::translate("Report", "Row %1 turned over",
                                                  "Spoken after a move: row %1 (1 to 8) was turned over")
                    : QCoreApplication::translate("Report", "Column %1 turned over",
                                                  "Spoken after a move: column %1 (1 to 8) was turned over"))
            .arg(index)
            .toStdString();
    }
    std::string Lines(bool row, const std::vector<int>& numbers) const override {
        const int n = static_cast<int>(numbers.size());
        // n goes in as the plural count, so "row" or "rows" agrees with how many numbers Listed
        // joins.
        return (row ? QCoreApplication::translate(
                          "Report", "rows %1",
                          "Spoken: the rows a move cleared; %1 their numbers (2; 1 and 3); %n how many", n)
                    : QCoreApplication::translate(
                          "Report", "columns %1",
                          "Spoken: the columns a move cleared; %1 their numbers (2; 1 and 3); %n how many",
                          n))
            .arg(Listed(numbers))
            .toStdString();
    }
    std::string Cleared(const std::string& rows, const std::string& columns) const override {
        const QString r = QString::fromStdString(rows), c = QString::fromStdString(columns);
        // An empty part is left out, so rows alone get no joining comma; "row 2" with "column 4"
        // becomes "row 2, column 4".
        const QString lines =
            r.isEmpty() ? c
            : c.isEmpty()
                ? r
                : QCoreApplication::translate("Report", "%1, %2",
                                              "Spoken: the rows (%1) and the columns (%2) one move cleared")
                      .arg(r, c);
        return QCoreApplication::translate(
                   "Report", "%1 cleared",
                   "Spoken after a move: the lines it turned gray (row 2; rows 1 and 3, column 4)")
            .arg(lines)
            .toStdString();
    }
    std::string Points(int points) const override {
        return QCoreApplication::translate("Report", "%n points",
                                           "Spoken after a move that cleared lines: what it scored", points)
            .toStdString();
    }
    std::string TriesLeft(int left) const override {
        return QCoreApplication::translate(
                   "Report", "%n tries left",
                   "Spoken after a move: the tries (moves) left before the game is lost", left)
            .toStdString();
    }

private:
    // "1, 2 and 3"
    static QString Listed(const std::vector<int>& numbers) {
        // Joins from the left: {1, 2, 3} becomes "1", then "1, 2", then "1, 2 and 3". One number
        // stays as it is, and an empty vector gives an empty string.
        QString text;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const QString number = QString::number(numbers[i]);
            if (i == 0)
                text = number;
            else if (i + 1 < numbers.size())
                text = QCoreApplication::translate(
                           "Report", "%1, %2",
                           "Spoken: line numbers so far (%1) and the next one (%2), not the last")
                           .arg(text, number);
            else
                text = QCoreApplication::translate("Report", "%1 and %2",
                                                   "Spoken: line numbers so far (%1) and the last one (%2)")
                           .arg(text, number);
        }
        return text;
    }
};

}  // namespace

QStringList TranslationFolders() {
    // The folder next to the program is searched before the build-time folder.
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QStringLiteral(TAVELKORN_TRANSLATIONS_DIR)};
}

bool InstallTranslation() { return InstallTranslation(TranslationFolders()); }

bool InstallTranslation(const QStringList& folders) {
    // Languages are tried in the player's order of preference, and the first one with a file wins.
    for (const QString& language : QLocale::system().uiLanguages()) {
        // "de-DE" is looked for as de_DE, then as de
        const QString tag = QString(language).replace(u'-', u'_');
        // Reaching English, C or POSIX ends the search with nothing installed, so a language
        // listed after English is never used.
        if (tag == QLatin1String("C") || tag == QLatin1String("POSIX") || tag == QLatin1String("en") ||
            tag.startsWith(QLatin1String("en_")))
            return false;
        QStringList names{tag};
        // A tag with no underscore, or one that starts with an underscore, is tried only as a
        // whole.
        if (const qsizetype cut = tag.indexOf(u'_'); cut > 0) names << tag.left(cut);
        for (const QString& name : names)
            for (const QString& folder : folders) {
                const QString file = QStringLiteral("%1/%2_%3.qm").arg(folder, QLatin1String(kName), name);
                // A file that exists but fails to load passes on to the next folder or name.
                if (QFileInfo(file).isFile() && Install(file)) return true;
            }
    }
    return false;
}

bool InstallTranslationFile(const QString& file) { return Install(file); }

bool Translated() { return g_translated; }

QString RulesText(const std::string& text) {
    // With no translation, the rules' English is returned unchanged.
    if (!g_translated) return QString::fromStdString(text);
    for (const RulesMessage& m : kRulesMessages) {
        if (!m.counted) {
            if (text == m.before) return QCoreApplication::translate("Rules", m.text.source, m.text.comment);
            continue;
        }
        if (const int n = NumberIn(text, m.before, m.after); n >= 0)
            return QCoreApplication::translate("Rules", m.text.source, m.text.comment, n);
    }
    // A text that matches no entry passes through unchanged.
    return QString::fromStdString(text);
}

QString Counted(const QString& translated, int n, const char* one) {
    // English with n equal to 1 returns `one`; for any other n, or whenever a translation is
    // installed, the already formatted `translated` is returned as it is.
    return n == 1 && !g_translated ? QString::fromLatin1(one) : translated;
}

const ReportWords& PlayerWords() {
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // run.
    static const Words words;
    // The flag is checked at each call, so a translation installed later takes effect on the next
    // call.
    return g_translated ? words : ReportWords::English();
}

}  // namespace tavelkorn
