<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Board</name>
    <message>
        <source>Column %1, row %2</source>
        <comment>Screen reader: a ball&apos;s place</comment>
        <translation>Spalte %1, Reihe %2</translation>
    </message>
    <message>
        <source>Column %1</source>
        <comment>Screen reader: a column of balls, 1 to 8</comment>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <comment>Screen reader: a row of balls, 1 to 8</comment>
        <translation>Reihe %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: unknown option %2 (try %1 --help)
</source>
        <extracomment>One line on stderr for a wrong command-line argument; %1 the program&apos;s name, %2 the argument</extracomment>
        <translation>%1: unbekannte Option %2 (siehe %1 --help)
</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]
%2: turn rows and columns of balls over until the
whole board is gray.

  -h, --help     show this help and exit
  -v, --version  show the name and version and exit
</source>
        <extracomment>--help, printed in a terminal: keep the option names and the lines under 80 characters. %1 is the program&apos;s name (tavelkorns-game), %2 the game&apos;s name (Tavelkorns game).</extracomment>
        <translation>Aufruf: %1 [OPTION]
%2: Reihen und Spalten aus Kugeln umdrehen, bis das
ganze Brett grau ist.

  -h, --help     diese Hilfe zeigen und beenden
  -v, --version  Name und Version zeigen und beenden
</translation>
    </message>
</context>
<context>
    <name>KeptZoom</name>
    <message>
        <source>%1 is not a regular file; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom is a folder or a pipe</comment>
        <translation>%1 ist keine gewöhnliche Datei; der Zoom beginnt bei 100 %</translation>
    </message>
    <message>
        <source>cannot read %1; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom</comment>
        <translation>%1 kann nicht gelesen werden; der Zoom beginnt bei 100 %</translation>
    </message>
    <message>
        <source>%1 holds no zoom the game knows; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom holds something else</comment>
        <translation>%1 enthält keinen Zoom, den das Spiel kennt; der Zoom beginnt bei 100 %</translation>
    </message>
    <message>
        <source>cannot write %1; the zoom is not kept</source>
        <comment>On stderr, one line: the file that keeps the zoom</comment>
        <translation>%1 kann nicht geschrieben werden; der Zoom wird nicht behalten</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>New game B</source>
        <comment>Screen reader: an action, new game B (gray balls too)</comment>
        <translation>Neues Spiel B</translation>
    </message>
    <message>
        <source>Click or F2 for game A, double-click or Shift+F2 for game B</source>
        <comment>Screen reader: the cup button&apos;s description; game A deals black and white balls, B gray ones too</comment>
        <translation>Klick oder F2 für Spiel A, Doppelklick oder Umschalt+F2 für Spiel B</translation>
    </message>
    <message>
        <source>New game A</source>
        <comment>Screen reader: a menu action, new game A (black and white balls)</comment>
        <translation>Neues Spiel A</translation>
    </message>
    <message>
        <source>Show a picture</source>
        <comment>Screen reader: a menu action, a reward picture over the board</comment>
        <translation>Ein Bild zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>Screen reader: a menu action, shows the rules panel</comment>
        <translation>Spielregeln</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Screen reader: a menu action, opens the options</comment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Sound off or on</source>
        <comment>Screen reader: a menu action, the M key</comment>
        <translation>Ton aus oder an</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom 100 %</source>
        <comment>Screen reader: a menu action, the zoom back to 100 percent</comment>
        <translation>Zoom 100 %</translation>
    </message>
    <message>
        <source>Sound on</source>
        <comment>Status line (321 points wide) and spoken: the M key turned every cue on</comment>
        <translation>Ton an</translation>
    </message>
    <message>
        <source>Sound off</source>
        <comment>Status line (321 points wide) and spoken: the M key turned every cue off</comment>
        <translation>Ton aus</translation>
    </message>
    <message numerus="yes">
        <source>%n tries left</source>
        <comment>Screen reader: the tries indicator&apos;s description, the moves left</comment>
        <translation>
            <numerusform>noch %n Versuch</numerusform>
            <numerusform>noch %n Versuche</numerusform>
        </translation>
    </message>
    <message>
        <source>Reward picture %1 over the board</source>
        <comment>Spoken, and the board&apos;s description: reward picture %1 (1 to 10) covers it</comment>
        <translation>Belohnungsbild %1 über dem Brett</translation>
    </message>
    <message>
        <source>Menu</source>
        <comment>Screen reader: the title strip, a menu bar</comment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Hold a mouse button here for the menu: new game A, new game B, picture, quit, rules, options</source>
        <comment>Screen reader: the title strip&apos;s description</comment>
        <translation>Hier eine Maustaste gedrückt halten für das Menü: neues Spiel A, neues Spiel B, Bild, beenden, Spielregeln, Optionen</translation>
    </message>
    <message>
        <source>Fix all</source>
        <comment>Screen reader: the eye button&apos;s name</comment>
        <translation>Alles festlegen</translation>
    </message>
    <message>
        <source>Fix all Rows and Cols</source>
        <comment>Status line (321 points wide): the eye button settles every line</comment>
        <translation>Alle Reihen und Spalten festlegen</translation>
    </message>
    <message>
        <source>Rows and columns fixed</source>
        <comment>Spoken after the eye button settled every line</comment>
        <translation>Reihen und Spalten festgelegt</translation>
    </message>
    <message>
        <source>Score</source>
        <comment>Screen reader: the score label&apos;s description</comment>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Score %1</source>
        <comment>Status line (321 points wide) and screen reader: %1 the score, -32768 to 32767</comment>
        <translation>Punkte: %1</translation>
    </message>
    <message>
        <source>New game</source>
        <comment>Screen reader: the cup button&apos;s name</comment>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Click for game A, double-click for game B</source>
        <comment>Screen reader: the cup button&apos;s description before the keys are set up</comment>
        <translation>Klick für Spiel A, Doppelklick für Spiel B</translation>
    </message>
    <message>
        <source>New game : Click-A, DoubleClick-B </source>
        <comment>Status line (321 points wide): the cup starts game A (black and white balls) on a click, game B (gray balls too) on a double click</comment>
        <translation>Neues Spiel: Klick – A, Doppelklick – B</translation>
    </message>
    <message>
        <source>Invert all</source>
        <comment>Screen reader: the four balls button&apos;s name</comment>
        <translation>Alles umdrehen</translation>
    </message>
    <message>
        <source>Board turned over</source>
        <comment>Spoken after the four balls button turned every ball over</comment>
        <translation>Brett umgedreht</translation>
    </message>
    <message>
        <source>Rotates all columns and rows ...</source>
        <comment>Status line (321 points wide): the four balls button turns every ball over</comment>
        <translation>Dreht alle Spalten und Reihen um …</translation>
    </message>
    <message>
        <source>Board</source>
        <comment>Screen reader: the board, a table of balls</comment>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Screen reader: the gear button&apos;s name</comment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Status line (321 points wide): the gear button opens the options</comment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Tries left</source>
        <comment>Screen reader: the tries indicator&apos;s name</comment>
        <translation>Verbleibende Versuche</translation>
    </message>
    <message>
        <source>Welcome !</source>
        <comment>Status line (321 points wide): the first text of a run</comment>
        <translation>Willkommen!</translation>
    </message>
    <message>
        <source>Messages panel</source>
        <comment>Status line (321 points wide), spoken: a click on the status line</comment>
        <translation>Meldungszeile</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>The bar under the rules panel that closes it (321 points wide)</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes the rules</source>
        <comment>Screen reader: the OK bar&apos;s description</comment>
        <translation>Schließt die Spielregeln</translation>
    </message>
    <message>
        <source>Rotate row %1, left</source>
        <comment>Screen reader: an arrow left of row %1 (1 to 8)</comment>
        <translation>Reihe %1 umdrehen, links</translation>
    </message>
    <message>
        <source>Rotate row %1, right</source>
        <comment>Screen reader: an arrow right of row %1 (1 to 8)</comment>
        <translation>Reihe %1 umdrehen, rechts</translation>
    </message>
    <message>
        <source>Rotate column %1, top</source>
        <comment>Screen reader: an arrow above column %1 (1 to 8)</comment>
        <translation>Spalte %1 umdrehen, oben</translation>
    </message>
    <message>
        <source>Rotate column %1, bottom</source>
        <comment>Screen reader: an arrow below column %1 (1 to 8)</comment>
        <translation>Spalte %1 umdrehen, unten</translation>
    </message>
    <message>
        <source>Rotates row number %1</source>
        <comment>Status line (321 points wide): an arrow of row %1 (1 to 8)</comment>
        <translation>Dreht Reihe %1 um</translation>
    </message>
    <message>
        <source>Rotates column number %1</source>
        <comment>Status line (321 points wide): an arrow of column %1 (1 to 8)</comment>
        <translation>Dreht Spalte %1 um</translation>
    </message>
    <message>
        <source>black</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>gray</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>grau</translation>
    </message>
    <message>
        <source>white</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>weiß</translation>
    </message>
    <message>
        <source>%1 by %1.</source>
        <comment>Screen reader: the board&apos;s description begins with its size, 1 to 8</comment>
        <translation>%1 mal %1.</translation>
    </message>
    <message>
        <source> Row %1:</source>
        <comment>Screen reader: the board&apos;s description, before the colours of row %1</comment>
        <translation> Reihe %1:</translation>
    </message>
    <message>
        <source>outside the board</source>
        <comment>Screen reader: an arrow&apos;s line beyond a smaller board</comment>
        <translation>außerhalb des Bretts</translation>
    </message>
    <message>
        <source>Play area - position : col %1, row %2</source>
        <comment>Status line (321 points wide): the pointer over the board&apos;s column %1 and row %2</comment>
        <translation>Spielfeld – Position: Spalte %1, Reihe %2</translation>
    </message>
    <message>
        <source>Menu</source>
        <comment>Status line (321 points wide): the pointer over the title strip</comment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Menu ...</source>
        <comment>Status line (321 points wide): the pointer over the title strip&apos;s menu</comment>
        <translation>Menü …</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>Screen reader: the rules panel&apos;s name</comment>
        <translation>Spielregeln</translation>
    </message>
    <message>
        <source>Zoom %1 %, largest</source>
        <comment>Status line (321 points wide) and spoken: the zoom, %1 percent, cannot grow; keep the space before the percent sign as the language writes it</comment>
        <translation>Zoom %1 %, größte Stufe</translation>
    </message>
    <message>
        <source>Zoom %1 %, smallest</source>
        <comment>Status line (321 points wide) and spoken: the zoom, %1 percent, cannot shrink</comment>
        <translation>Zoom %1 %, kleinste Stufe</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <comment>Status line (321 points wide) and spoken: the new zoom, %1 percent</comment>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>No balls yet</source>
        <comment>Screen reader: the board&apos;s description before its first drawing</comment>
        <translation>Noch keine Kugeln</translation>
    </message>
    <message>
        <source>High contrast on or off</source>
        <comment>Screen reader: a menu action, the H key: black, white and gray pictures</comment>
        <translation>Hoher Kontrast an oder aus</translation>
    </message>
    <message>
        <source>High contrast on</source>
        <comment>Status line (321 points wide) and spoken: the H key turned the black, white and gray look on</comment>
        <translation>Hoher Kontrast an</translation>
    </message>
    <message>
        <source>High contrast off</source>
        <comment>Status line (321 points wide) and spoken: the H key turned the black, white and gray look off</comment>
        <translation>Hoher Kontrast aus</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Options</source>
        <comment>The options window&apos;s title</comment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Maximum of tries</source>
        <comment>Options: the label of the tries stepper (tries: moves before a game is lost); at most two lines in a box 65 x 33 points, 10-pixel font</comment>
        <translation>Versuche höchstens</translation>
    </message>
    <message>
        <source>Size of playing board</source>
        <comment>Options: the label of the board size stepper; at most two lines in a box 65 x 33 points, 10-pixel font</comment>
        <translation>Größe des Bretts</translation>
    </message>
    <message>
        <source>Tries</source>
        <comment>Screen reader: the tries stepper, a spin button</comment>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Board size</source>
        <comment>Screen reader: the board size stepper, a spin button</comment>
        <translation>Brettgröße</translation>
    </message>
    <message>
        <source>Board size %1</source>
        <comment>Screen reader: the row of balls showing the board size, %1 (1 to 8)</comment>
        <translation>Brettgröße %1</translation>
    </message>
    <message>
        <source>Size of playing board: %1</source>
        <comment>Screen reader: the label with the board size, %1 (1 to 8)</comment>
        <translation>Größe des Bretts: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n tries</source>
        <comment>Screen reader: the picture of the tries allowed, 1 to 3</comment>
        <translation>
            <numerusform>%n Versuch</numerusform>
            <numerusform>%n Versuche</numerusform>
        </translation>
    </message>
    <message>
        <source>Maximum of tries: %1</source>
        <comment>Screen reader: the label with the tries allowed, %1 (1 to 3)</comment>
        <translation>Versuche höchstens: %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>New game %1, %2 by %2</source>
        <comment>Spoken as a new game is dealt: %1 is its kind, the letter A (black and white balls) or B (gray ones too); %2 the board&apos;s size, 1 to 8</comment>
        <translation>Neues Spiel %1, %2 mal %2</translation>
    </message>
    <message>
        <source>Row %1 turned over</source>
        <comment>Spoken after a move: row %1 (1 to 8) was turned over</comment>
        <translation>Reihe %1 umgedreht</translation>
    </message>
    <message>
        <source>Column %1 turned over</source>
        <comment>Spoken after a move: column %1 (1 to 8) was turned over</comment>
        <translation>Spalte %1 umgedreht</translation>
    </message>
    <message numerus="yes">
        <source>rows %1</source>
        <comment>Spoken: the rows a move cleared; %1 their numbers (2; 1 and 3); %n how many</comment>
        <translation>
            <numerusform>Reihe %1</numerusform>
            <numerusform>Reihen %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>columns %1</source>
        <comment>Spoken: the columns a move cleared; %1 their numbers (2; 1 and 3); %n how many</comment>
        <translation>
            <numerusform>Spalte %1</numerusform>
            <numerusform>Spalten %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>Spoken: the rows (%1) and the columns (%2) one move cleared</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 cleared</source>
        <comment>Spoken after a move: the lines it turned gray (row 2; rows 1 and 3, column 4)</comment>
        <translation>%1 abgeräumt</translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <comment>Spoken after a move that cleared lines: what it scored</comment>
        <translation>
            <numerusform>%n Punkt</numerusform>
            <numerusform>%n Punkte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tries left</source>
        <comment>Spoken after a move: the tries (moves) left before the game is lost</comment>
        <translation>
            <numerusform>noch %n Versuch</numerusform>
            <numerusform>noch %n Versuche</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>Spoken: line numbers so far (%1) and the next one (%2), not the last</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>Spoken: line numbers so far (%1) and the last one (%2)</comment>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>Congratulations! You have just completed game!</source>
        <comment>Status line (321 points wide, one line) and spoken: the whole board is gray, the game is won</comment>
        <translation>Glückwunsch! Du hast das Spiel geschafft!</translation>
    </message>
    <message>
        <source>Sorry, try another time ...</source>
        <comment>Status line (321 points wide, one line) and spoken: the last try is spent, the game is lost; a new one is dealt at once</comment>
        <translation>Schade, versuch es noch einmal …</translation>
    </message>
    <message numerus="yes">
        <source>You have %n to finish this row!</source>
        <comment>Status line (321 points wide, one line) and spoken, on a click on the tries indicator: %n is the number of tries left (moves before the game is lost)</comment>
        <translation>
            <numerusform>Dir bleibt %n Versuch für diese Reihe!</numerusform>
            <numerusform>Dir bleiben %n Versuche für diese Reihe!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You have %n tries to finish this row!</source>
        <comment>Status line (321 points wide, one line), the pointer over the tries indicator: %n is the number of tries left (moves before the game is lost)</comment>
        <translation>
            <numerusform>Du hast %n Versuch für diese Reihe!</numerusform>
            <numerusform>Du hast %n Versuche für diese Reihe!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RulesPanel</name>
    <message>
        <source>This game has as simple rules a possible <byte value="xd"/>
so here we go :  1) <byte value="xd"/>
Controls - game is controled troughth &quot;red <byte value="xd"/>
arrows&quot; on side of main <byte value="xd"/>
board - by this you can rotate buttons <byte value="xd"/>
between black and white, <byte value="xd"/>
gray buttons cannot be rotated. Cup icon <byte value="xd"/>
on left top starts new <byte value="xd"/>
game. On right top is all-invert button - <byte value="xd"/>
this is here to help you when <byte value="xd"/>
searching for right buttons to rotate! on <byte value="xd"/>
left down is options button - <byte value="xd"/>
this brings you options menu for game - <byte value="xd"/>
you can adjust dificulty here <byte value="xd"/>
- the less biger board is and the more <byte value="xd"/>
tries you have, the more is <byte value="xd"/>
game easier ! you apply changes by closing <byte value="xd"/>
window clicking on x <byte value="xd"/>
button on right top. new game with new <byte value="xd"/>
constants is started <byte value="xd"/>
immediately. On right down is indikator of <byte value="xd"/>
remaining tries. whe <byte value="xd"/>
clicking on title, you get menu with main <byte value="xd"/>
functions. clicking on <byte value="xd"/>
board redraws board.     <byte value="xd"/>
Goal of game : You goal is to have all <byte value="xd"/>
buttons gray - buttons will <byte value="xd"/>
became gray, if there are in rows just <byte value="xd"/>
button of one color and grays. <byte value="xd"/>
You can rotate black to white and vice <byte value="xd"/>
versa. the rest up to you!<byte value="xd"/>
</source>
        <extracomment>The rules panel: plain text, centred, wrapped to a box 321 points wide in an 8.25-point monospaced font (about 44 characters a line), scrolled when longer than 369 points (about 31 lines). Write the rules as the game plays: the red arrows beside the board turn a row or column over (black to white and back; gray stays); the cup (top left) starts a new game; the four balls (top right) turn the whole board over; the gear (bottom left) opens the options, applied by closing their window; the indicator (bottom right) shows the tries left; holding a button on the title gives the menu. The goal: every ball gray; a line of one colour (grays aside) turns gray. Line breaks are yours: end lines where the text reads best.</extracomment>
        <translation>Die Regeln sind ganz einfach.

Steuerung: Mit den roten Pfeilen rund um das Brett drehst du eine ganze Reihe oder Spalte um – schwarze Kugeln werden weiß, weiße schwarz. Graue Kugeln lassen sich nicht umdrehen.

Der Pokal oben links startet ein neues Spiel. Oben rechts dreht der Knopf mit den vier Kugeln das ganze Brett um – praktisch, wenn du die richtigen Kugeln suchst!

Unten links öffnet das Zahnrad die Optionen: Dort stellst du die Schwierigkeit ein. Je kleiner das Brett und je mehr Versuche, desto leichter das Spiel. Die Änderungen gelten, sobald du das Fenster mit dem x oben rechts schließt; ein neues Spiel beginnt sofort.

Unten rechts zeigt die Anzeige die verbleibenden Versuche. Wenn du eine Maustaste auf dem Titel gedrückt hältst, erscheint das Menü mit den wichtigsten Befehlen.

Ziel des Spiels: Alle Kugeln sollen grau werden. Eine Reihe wird grau, wenn sie nur Kugeln einer Farbe und graue enthält. Schwarz wird weiß und umgekehrt – der Rest liegt bei dir!
</translation>
    </message>
</context>
<context>
    <name>TitleMenu</name>
    <message>
        <source>Starts a new game : A</source>
        <extracomment>Status line (321 points wide) while the title menu is held over NEW&apos;s left half: new game A (black and white balls)</extracomment>
        <translation>Startet ein neues Spiel: A</translation>
    </message>
    <message>
        <source>Starts a new game : B</source>
        <extracomment>Status line (321 points wide) while the title menu is held over NEW&apos;s right half: new game B (gray balls too)</extracomment>
        <translation>Startet ein neues Spiel: B</translation>
    </message>
    <message>
        <source>Change girl ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over GIRL: shows another reward picture</extracomment>
        <translation>Anderes Bild …</translation>
    </message>
    <message>
        <source>Quits this game ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over QUIT</extracomment>
        <translation>Beendet das Spiel …</translation>
    </message>
    <message>
        <source>Gives a basic rules school ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over RULES: shows the rules panel</extracomment>
        <translation>Zeigt die Spielregeln …</translation>
    </message>
    <message>
        <source>Show options dialog ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over O: opens the options</extracomment>
        <translation>Öffnet die Optionen …</translation>
    </message>
    <message>
        <source>NEW</source>
        <comment>The title strip&apos;s menu, drawn in capitals over 38 points: new game (its left half game A, its right half game B)</comment>
        <translation>NEU</translation>
    </message>
    <message>
        <source>GIRL</source>
        <comment>The title strip&apos;s menu, in capitals over 40 points: shows a reward picture, a photograph of a girl; a short word for picture will do</comment>
        <translation>BILD</translation>
    </message>
    <message>
        <source>QUIT</source>
        <comment>The title strip&apos;s menu, in capitals over 39 points</comment>
        <translation>ENDE</translation>
    </message>
    <message>
        <source>RULES</source>
        <comment>The title strip&apos;s menu, in capitals over 57 points</comment>
        <translation>REGELN</translation>
    </message>
    <message>
        <source>O</source>
        <comment>The title strip&apos;s menu, one capital letter over 9 points: the options</comment>
        <translation>O</translation>
    </message>
</context>
</TS>
