// The rules panel's text, as the player first sees it: 31 lines, each ended
// by CR LF, trailing blanks and spellings as they have always been.
#pragma once

#include <QtGlobal>

namespace tavelkorn {

//: The rules panel: plain text, centred, wrapped to a box 321 points wide in an
//: 8.25-point monospaced font (about 44 characters a line), scrolled when longer
//: than 369 points (about 31 lines). Write the rules as the game plays: the
//: red arrows beside the board turn a row or column over (black to white and
//: back; gray stays); the cup (top left) starts a new game; the four balls
//: (top right) turn the whole board over; the gear (bottom left) opens the
//: options, applied by closing their window; the indicator (bottom right)
//: shows the tries left; holding a button on the title gives the menu. The
//: goal: every ball gray; a line of one colour (grays aside) turns gray.
//: Line breaks are yours: end lines where the text reads best.
inline constexpr const char* kRulesText = QT_TRANSLATE_NOOP("RulesPanel",
                                                            "This game has as simple rules a possible \r\n"
                                                            "so here we go :  1) \r\n"
                                                            "Controls - game is controled troughth \"red \r\n"
                                                            "arrows\" on side of main \r\n"
                                                            "board - by this you can rotate buttons \r\n"
                                                            "between black and white, \r\n"
                                                            "gray buttons cannot be rotated. Cup icon \r\n"
                                                            "on left top starts new \r\n"
                                                            "game. On right top is all-invert button - \r\n"
                                                            "this is here to help you when \r\n"
                                                            "searching for right buttons to rotate! on \r\n"
                                                            "left down is options button - \r\n"
                                                            "this brings you options menu for game - \r\n"
                                                            "you can adjust dificulty here \r\n"
                                                            "- the less biger board is and the more \r\n"
                                                            "tries you have, the more is \r\n"
                                                            "game easier ! you apply changes by closing \r\n"
                                                            "window clicking on x \r\n"
                                                            "button on right top. new game with new \r\n"
                                                            "constants is started \r\n"
                                                            "immediately. On right down is indikator of \r\n"
                                                            "remaining tries. whe \r\n"
                                                            "clicking on title, you get menu with main \r\n"
                                                            "functions. clicking on \r\n"
                                                            "board redraws board.     \r\n"
                                                            "Goal of game : You goal is to have all \r\n"
                                                            "buttons gray - buttons will \r\n"
                                                            "became gray, if there are in rows just \r\n"
                                                            "button of one color and grays. \r\n"
                                                            "You can rotate black to white and vice \r\n"
                                                            "versa. the rest up to you!\r\n");

}  // namespace tavelkorn
