// The game in the player's language. English is the text in the code, shown
// as it is: no translation file is read and no font opened for it. Another
// language the game has a translation for (tavelkorns-game_<language>.qm, in
// translations/ next to the program, as in the build tree, or where the
// package installs them) is installed before the window is made; its text is
// drawn with a font.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>

#include "command_report.h"

namespace tavelkorn {

// The first of the player's languages (QLocale::system().uiLanguages(), from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG) the game has a translation for is
// installed into the application; up to the first English one, or none: the
// game stays English, silently. True when one was installed.
bool InstallTranslation(const QStringList& folders);
bool InstallTranslation();
// A translation file of the tests' choosing (the pseudo-translation).
bool InstallTranslationFile(const QString& file);
// Whether the game is in another language than English now.
bool Translated();
// The folders a translation is looked for in, in order.
QStringList TranslationFolders();

// A text of the rules (game/rules.cpp, which is English and knows no
// toolkit) in the player's language.
QString RulesText(const std::string& text);

// n of something, in the translation's own plural forms (source: the English
// "%n tries left"); English, which loads no file to hold its singular, says
// `one` for 1.
QString Counted(const QString& translated, int n, const char* one);

// The words of a command's report in the player's language: English's own,
// or the translation's.
const ReportWords& PlayerWords();

}  // namespace tavelkorn
