/*
 * Answers the command line before the game itself starts. With any argument it makes a short-lived
 * core application, installs the translation and reads -h/--help and -v/--version with Qt's
 * parser. A parse failure or a positional argument prints one translated line on stderr and yields
 * 2. Help or version print on stdout and yield 0. Otherwise nothing is returned and the caller
 * goes on to open the game.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

#include "translations.h"

namespace tavelkorn {

namespace {

constexpr char kProgram[] = "tavelkorns-game";

// Converted to the local 8-bit encoding and flushed at once, since the caller exits with the
// returned status right after.
void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    // With no argument no application object is made here, so the one main makes later is the only
    // one.
    if (argc <= 1) return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Tavelkorns game");
    QCoreApplication::setApplicationVersion("1.00");
    InstallTranslation();

    QCommandLineParser parser;
    // Reads a single-dash word such as -help as the long option, not as the letters -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, QString());
    const QCommandLineOption version({"v", "version"}, QString());
    parser.addOption(help);
    parser.addOption(version);
    const bool read = parser.parse(QCoreApplication::arguments());
    if (!read || !parser.positionalArguments().isEmpty()) {
        // Names the first unknown option, else the first positional argument, else the raw first
        // argument; "tavelkorns-game foo" gives "unknown option foo".
        const QString wrong = !parser.unknownOptionNames().isEmpty() ? parser.unknownOptionNames().front()
                              : !parser.positionalArguments().isEmpty()
                                  ? parser.positionalArguments().front()
                                  : QCoreApplication::arguments().value(1);
        //: One line on stderr for a wrong command-line argument; %1 the program's name, %2 the argument
        Print(stderr, QCoreApplication::translate("CommandLine", "%1: unknown option %2 (try %1 --help)\n")
                          .arg(QLatin1String(kProgram), wrong));
        return 2;
    }
    // Help is checked first, so it wins when both options are given.
    if (parser.isSet(help)) {
        //: --help, printed in a terminal: keep the option names and the lines under 80 characters.
        //: %1 is the program's name (tavelkorns-game), %2 the game's name (Tavelkorns game).
        Print(stdout, QCoreApplication::translate("CommandLine",
                                                  "Usage: %1 [OPTION]\n"
                                                  "%2: turn rows and columns of balls over until the\n"
                                                  "whole board is gray.\n"
                                                  "\n"
                                                  "  -h, --help     show this help and exit\n"
                                                  "  -v, --version  show the name and version and exit\n")
                          .arg(QLatin1String(kProgram), QCoreApplication::applicationName()));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
        return 0;
    }
    // Reached when the parse succeeds with neither option set.
    return std::nullopt;
}

}  // namespace tavelkorn
