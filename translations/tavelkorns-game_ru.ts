<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Board</name>
    <message>
        <source>Column %1, row %2</source>
        <comment>Screen reader: a ball&apos;s place</comment>
        <translation>Столбец %1, строка %2</translation>
    </message>
    <message>
        <source>Column %1</source>
        <comment>Screen reader: a column of balls, 1 to 8</comment>
        <translation>Столбец %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <comment>Screen reader: a row of balls, 1 to 8</comment>
        <translation>Строка %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: unknown option %2 (try %1 --help)
</source>
        <extracomment>One line on stderr for a wrong command-line argument; %1 the program&apos;s name, %2 the argument</extracomment>
        <translation>%1: неизвестный параметр %2 (см. %1 --help)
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
        <translation>Использование: %1 [ПАРАМЕТР]
%2: переворачивайте строки и столбцы шаров, пока всё поле
не станет серым.

  -h, --help     показать эту справку и выйти
  -v, --version  показать название и версию и выйти
</translation>
    </message>
</context>
<context>
    <name>KeptZoom</name>
    <message>
        <source>%1 is not a regular file; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom is a folder or a pipe</comment>
        <translation>%1 — не обычный файл; масштаб начинается со 100 %</translation>
    </message>
    <message>
        <source>cannot read %1; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom</comment>
        <translation>не удаётся прочитать %1; масштаб начинается со 100 %</translation>
    </message>
    <message>
        <source>%1 holds no zoom the game knows; the zoom starts at 100 %</source>
        <comment>On stderr, one line: the file that keeps the zoom holds something else</comment>
        <translation>в %1 нет масштаба, известного игре; масштаб начинается со 100 %</translation>
    </message>
    <message>
        <source>cannot write %1; the zoom is not kept</source>
        <comment>On stderr, one line: the file that keeps the zoom</comment>
        <translation>не удаётся записать %1; масштаб не сохраняется</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>New game B</source>
        <comment>Screen reader: an action, new game B (gray balls too)</comment>
        <translation>Новая игра B</translation>
    </message>
    <message>
        <source>Click or F2 for game A, double-click or Shift+F2 for game B</source>
        <comment>Screen reader: the cup button&apos;s description; game A deals black and white balls, B gray ones too</comment>
        <translation>Щелчок или F2 — игра A, двойной щелчок или Shift+F2 — игра B</translation>
    </message>
    <message>
        <source>New game A</source>
        <comment>Screen reader: a menu action, new game A (black and white balls)</comment>
        <translation>Новая игра A</translation>
    </message>
    <message>
        <source>Show a picture</source>
        <comment>Screen reader: a menu action, a reward picture over the board</comment>
        <translation>Показать картинку</translation>
    </message>
    <message>
        <source>Quit</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>Screen reader: a menu action, shows the rules panel</comment>
        <translation>Правила</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Screen reader: a menu action, opens the options</comment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sound off or on</source>
        <comment>Screen reader: a menu action, the M key</comment>
        <translation>Выключить или включить звук</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <comment>Screen reader: a menu action</comment>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Zoom 100 %</source>
        <comment>Screen reader: a menu action, the zoom back to 100 percent</comment>
        <translation>Масштаб 100 %</translation>
    </message>
    <message>
        <source>Sound on</source>
        <comment>Status line (321 points wide) and spoken: the M key turned every cue on</comment>
        <translation>Звук включён</translation>
    </message>
    <message>
        <source>Sound off</source>
        <comment>Status line (321 points wide) and spoken: the M key turned every cue off</comment>
        <translation>Звук выключен</translation>
    </message>
    <message numerus="yes">
        <source>%n tries left</source>
        <comment>Screen reader: the tries indicator&apos;s description, the moves left</comment>
        <translation>
            <numerusform>осталась %n попытка</numerusform>
            <numerusform>осталось %n попытки</numerusform>
            <numerusform>осталось %n попыток</numerusform>
        </translation>
    </message>
    <message>
        <source>Reward picture %1 over the board</source>
        <comment>Spoken, and the board&apos;s description: reward picture %1 (1 to 10) covers it</comment>
        <translation>Призовая картинка %1 поверх поля</translation>
    </message>
    <message>
        <source>Menu</source>
        <comment>Screen reader: the title strip, a menu bar</comment>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Hold a mouse button here for the menu: new game A, new game B, picture, quit, rules, options</source>
        <comment>Screen reader: the title strip&apos;s description</comment>
        <translation>Удерживайте здесь кнопку мыши, чтобы открыть меню: новая игра A, новая игра B, картинка, выход, правила, настройки</translation>
    </message>
    <message>
        <source>Fix all</source>
        <comment>Screen reader: the eye button&apos;s name</comment>
        <translation>Закрепить всё</translation>
    </message>
    <message>
        <source>Fix all Rows and Cols</source>
        <comment>Status line (321 points wide): the eye button settles every line</comment>
        <translation>Закрепить все строки и столбцы</translation>
    </message>
    <message>
        <source>Rows and columns fixed</source>
        <comment>Spoken after the eye button settled every line</comment>
        <translation>Строки и столбцы закреплены</translation>
    </message>
    <message>
        <source>Score</source>
        <comment>Screen reader: the score label&apos;s description</comment>
        <translation>Очки</translation>
    </message>
    <message>
        <source>Score %1</source>
        <comment>Status line (321 points wide) and screen reader: %1 the score, -32768 to 32767</comment>
        <translation>Очки: %1</translation>
    </message>
    <message>
        <source>New game</source>
        <comment>Screen reader: the cup button&apos;s name</comment>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>Click for game A, double-click for game B</source>
        <comment>Screen reader: the cup button&apos;s description before the keys are set up</comment>
        <translation>Щелчок — игра A, двойной щелчок — игра B</translation>
    </message>
    <message>
        <source>New game : Click-A, DoubleClick-B </source>
        <comment>Status line (321 points wide): the cup starts game A (black and white balls) on a click, game B (gray balls too) on a double click</comment>
        <translation>Новая игра: щелчок — A, двойной щелчок — B</translation>
    </message>
    <message>
        <source>Invert all</source>
        <comment>Screen reader: the four balls button&apos;s name</comment>
        <translation>Перевернуть всё</translation>
    </message>
    <message>
        <source>Board turned over</source>
        <comment>Spoken after the four balls button turned every ball over</comment>
        <translation>Поле перевёрнуто</translation>
    </message>
    <message>
        <source>Rotates all columns and rows ...</source>
        <comment>Status line (321 points wide): the four balls button turns every ball over</comment>
        <translation>Переворачивает все столбцы и строки…</translation>
    </message>
    <message>
        <source>Board</source>
        <comment>Screen reader: the board, a table of balls</comment>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Screen reader: the gear button&apos;s name</comment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>Status line (321 points wide): the gear button opens the options</comment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Tries left</source>
        <comment>Screen reader: the tries indicator&apos;s name</comment>
        <translation>Осталось попыток</translation>
    </message>
    <message>
        <source>Welcome !</source>
        <comment>Status line (321 points wide): the first text of a run</comment>
        <translation>Добро пожаловать!</translation>
    </message>
    <message>
        <source>Messages panel</source>
        <comment>Status line (321 points wide), spoken: a click on the status line</comment>
        <translation>Строка сообщений</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>The bar under the rules panel that closes it (321 points wide)</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes the rules</source>
        <comment>Screen reader: the OK bar&apos;s description</comment>
        <translation>Закрывает правила</translation>
    </message>
    <message>
        <source>Rotate row %1, left</source>
        <comment>Screen reader: an arrow left of row %1 (1 to 8)</comment>
        <translation>Перевернуть строку %1, слева</translation>
    </message>
    <message>
        <source>Rotate row %1, right</source>
        <comment>Screen reader: an arrow right of row %1 (1 to 8)</comment>
        <translation>Перевернуть строку %1, справа</translation>
    </message>
    <message>
        <source>Rotate column %1, top</source>
        <comment>Screen reader: an arrow above column %1 (1 to 8)</comment>
        <translation>Перевернуть столбец %1, сверху</translation>
    </message>
    <message>
        <source>Rotate column %1, bottom</source>
        <comment>Screen reader: an arrow below column %1 (1 to 8)</comment>
        <translation>Перевернуть столбец %1, снизу</translation>
    </message>
    <message>
        <source>Rotates row number %1</source>
        <comment>Status line (321 points wide): an arrow of row %1 (1 to 8)</comment>
        <translation>Переворачивает строку %1</translation>
    </message>
    <message>
        <source>Rotates column number %1</source>
        <comment>Status line (321 points wide): an arrow of column %1 (1 to 8)</comment>
        <translation>Переворачивает столбец %1</translation>
    </message>
    <message>
        <source>black</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>чёрный</translation>
    </message>
    <message>
        <source>gray</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>серый</translation>
    </message>
    <message>
        <source>white</source>
        <comment>Screen reader: a ball&apos;s colour</comment>
        <translation>белый</translation>
    </message>
    <message>
        <source>%1 by %1.</source>
        <comment>Screen reader: the board&apos;s description begins with its size, 1 to 8</comment>
        <translation>%1 на %1.</translation>
    </message>
    <message>
        <source> Row %1:</source>
        <comment>Screen reader: the board&apos;s description, before the colours of row %1</comment>
        <translation> Строка %1:</translation>
    </message>
    <message>
        <source>outside the board</source>
        <comment>Screen reader: an arrow&apos;s line beyond a smaller board</comment>
        <translation>за пределами поля</translation>
    </message>
    <message>
        <source>Play area - position : col %1, row %2</source>
        <comment>Status line (321 points wide): the pointer over the board&apos;s column %1 and row %2</comment>
        <translation>Игровое поле — столбец %1, строка %2</translation>
    </message>
    <message>
        <source>Menu</source>
        <comment>Status line (321 points wide): the pointer over the title strip</comment>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Menu ...</source>
        <comment>Status line (321 points wide): the pointer over the title strip&apos;s menu</comment>
        <translation>Меню…</translation>
    </message>
    <message>
        <source>Rules</source>
        <comment>Screen reader: the rules panel&apos;s name</comment>
        <translation>Правила</translation>
    </message>
    <message>
        <source>Zoom %1 %, largest</source>
        <comment>Status line (321 points wide) and spoken: the zoom, %1 percent, cannot grow; keep the space before the percent sign as the language writes it</comment>
        <translation>Масштаб %1 %, наибольший</translation>
    </message>
    <message>
        <source>Zoom %1 %, smallest</source>
        <comment>Status line (321 points wide) and spoken: the zoom, %1 percent, cannot shrink</comment>
        <translation>Масштаб %1 %, наименьший</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <comment>Status line (321 points wide) and spoken: the new zoom, %1 percent</comment>
        <translation>Масштаб %1 %</translation>
    </message>
    <message>
        <source>No balls yet</source>
        <comment>Screen reader: the board&apos;s description before its first drawing</comment>
        <translation>Шаров пока нет</translation>
    </message>
    <message>
        <source>High contrast on or off</source>
        <comment>Screen reader: a menu action, the H key: black, white and gray pictures</comment>
        <translation>Высокий контраст: вкл. или выкл.</translation>
    </message>
    <message>
        <source>High contrast on</source>
        <comment>Status line (321 points wide) and spoken: the H key turned the black, white and gray look on</comment>
        <translation>Высокий контраст включён</translation>
    </message>
    <message>
        <source>High contrast off</source>
        <comment>Status line (321 points wide) and spoken: the H key turned the black, white and gray look off</comment>
        <translation>Высокий контраст выключен</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Options</source>
        <comment>The options window&apos;s title</comment>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Maximum of tries</source>
        <comment>Options: the label of the tries stepper (tries: moves before a game is lost); at most two lines in a box 65 x 33 points, 10-pixel font</comment>
        <translation>Число попыток</translation>
    </message>
    <message>
        <source>Size of playing board</source>
        <comment>Options: the label of the board size stepper; at most two lines in a box 65 x 33 points, 10-pixel font</comment>
        <translation>Размер поля</translation>
    </message>
    <message>
        <source>Tries</source>
        <comment>Screen reader: the tries stepper, a spin button</comment>
        <translation>Попытки</translation>
    </message>
    <message>
        <source>Board size</source>
        <comment>Screen reader: the board size stepper, a spin button</comment>
        <translation>Размер поля</translation>
    </message>
    <message>
        <source>Board size %1</source>
        <comment>Screen reader: the row of balls showing the board size, %1 (1 to 8)</comment>
        <translation>Размер поля %1</translation>
    </message>
    <message>
        <source>Size of playing board: %1</source>
        <comment>Screen reader: the label with the board size, %1 (1 to 8)</comment>
        <translation>Размер поля: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n tries</source>
        <comment>Screen reader: the picture of the tries allowed, 1 to 3</comment>
        <translation>
            <numerusform>%n попытка</numerusform>
            <numerusform>%n попытки</numerusform>
            <numerusform>%n попыток</numerusform>
        </translation>
    </message>
    <message>
        <source>Maximum of tries: %1</source>
        <comment>Screen reader: the label with the tries allowed, %1 (1 to 3)</comment>
        <translation>Число попыток: %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>New game %1, %2 by %2</source>
        <comment>Spoken as a new game is dealt: %1 is its kind, the letter A (black and white balls) or B (gray ones too); %2 the board&apos;s size, 1 to 8</comment>
        <translation>Новая игра %1, %2 на %2</translation>
    </message>
    <message>
        <source>Row %1 turned over</source>
        <comment>Spoken after a move: row %1 (1 to 8) was turned over</comment>
        <translation>Строка %1 перевёрнута</translation>
    </message>
    <message>
        <source>Column %1 turned over</source>
        <comment>Spoken after a move: column %1 (1 to 8) was turned over</comment>
        <translation>Столбец %1 перевёрнут</translation>
    </message>
    <message numerus="yes">
        <source>rows %1</source>
        <comment>Spoken: the rows a move cleared; %1 their numbers (2; 1 and 3); %n how many</comment>
        <translation>
            <numerusform>строка %1</numerusform>
            <numerusform>строки %1</numerusform>
            <numerusform>строки %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>columns %1</source>
        <comment>Spoken: the columns a move cleared; %1 their numbers (2; 1 and 3); %n how many</comment>
        <translation>
            <numerusform>столбец %1</numerusform>
            <numerusform>столбцы %1</numerusform>
            <numerusform>столбцы %1</numerusform>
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
        <translation>убрано: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <comment>Spoken after a move that cleared lines: what it scored</comment>
        <translation>
            <numerusform>%n очко</numerusform>
            <numerusform>%n очка</numerusform>
            <numerusform>%n очков</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tries left</source>
        <comment>Spoken after a move: the tries (moves) left before the game is lost</comment>
        <translation>
            <numerusform>осталась %n попытка</numerusform>
            <numerusform>осталось %n попытки</numerusform>
            <numerusform>осталось %n попыток</numerusform>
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
        <translation>%1 и %2</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>Congratulations! You have just completed game!</source>
        <comment>Status line (321 points wide, one line) and spoken: the whole board is gray, the game is won</comment>
        <translation>Поздравляем! Вы прошли игру!</translation>
    </message>
    <message>
        <source>Sorry, try another time ...</source>
        <comment>Status line (321 points wide, one line) and spoken: the last try is spent, the game is lost; a new one is dealt at once</comment>
        <translation>Увы, попробуйте ещё раз…</translation>
    </message>
    <message numerus="yes">
        <source>You have %n to finish this row!</source>
        <comment>Status line (321 points wide, one line) and spoken, on a click on the tries indicator: %n is the number of tries left (moves before the game is lost)</comment>
        <translation>
            <numerusform>У вас %n попытка, чтобы закончить ряд!</numerusform>
            <numerusform>У вас %n попытки, чтобы закончить ряд!</numerusform>
            <numerusform>У вас %n попыток, чтобы закончить ряд!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You have %n tries to finish this row!</source>
        <comment>Status line (321 points wide, one line), the pointer over the tries indicator: %n is the number of tries left (moves before the game is lost)</comment>
        <translation>
            <numerusform>Осталась %n попытка, чтобы закончить ряд!</numerusform>
            <numerusform>Осталось %n попытки, чтобы закончить ряд!</numerusform>
            <numerusform>Осталось %n попыток, чтобы закончить ряд!</numerusform>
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
        <translation>Правила игры очень просты.

Управление: красные стрелки вокруг поля переворачивают целую строку или столбец — чёрные шары становятся белыми, а белые чёрными. Серые шары не переворачиваются.

Кубок слева вверху начинает новую игру. Кнопка с четырьмя шарами справа вверху переворачивает всё поле — она помогает, когда ищешь, какие шары перевернуть!

Шестерёнка слева внизу открывает настройки: там выбирается сложность. Чем меньше поле и чем больше попыток, тем легче игра. Изменения вступают в силу, когда вы закрываете окно крестиком справа вверху, и сразу начинается новая игра.

Справа внизу показано, сколько осталось попыток. Если удерживать кнопку мыши на заголовке, появится меню с основными командами.

Цель игры: сделать все шары серыми. Строка становится серой, когда в ней только шары одного цвета и серые. Чёрное можно превратить в белое и наоборот — остальное за вами!
</translation>
    </message>
</context>
<context>
    <name>TitleMenu</name>
    <message>
        <source>Starts a new game : A</source>
        <extracomment>Status line (321 points wide) while the title menu is held over NEW&apos;s left half: new game A (black and white balls)</extracomment>
        <translation>Начать новую игру: A</translation>
    </message>
    <message>
        <source>Starts a new game : B</source>
        <extracomment>Status line (321 points wide) while the title menu is held over NEW&apos;s right half: new game B (gray balls too)</extracomment>
        <translation>Начать новую игру: B</translation>
    </message>
    <message>
        <source>Change girl ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over GIRL: shows another reward picture</extracomment>
        <translation>Другая картинка…</translation>
    </message>
    <message>
        <source>Quits this game ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over QUIT</extracomment>
        <translation>Выйти из игры…</translation>
    </message>
    <message>
        <source>Gives a basic rules school ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over RULES: shows the rules panel</extracomment>
        <translation>Показать правила игры…</translation>
    </message>
    <message>
        <source>Show options dialog ...</source>
        <extracomment>Status line (321 points wide) while the title menu is held over O: opens the options</extracomment>
        <translation>Открыть настройки…</translation>
    </message>
    <message>
        <source>NEW</source>
        <comment>The title strip&apos;s menu, drawn in capitals over 38 points: new game (its left half game A, its right half game B)</comment>
        <translation>НОВАЯ</translation>
    </message>
    <message>
        <source>GIRL</source>
        <comment>The title strip&apos;s menu, in capitals over 40 points: shows a reward picture, a photograph of a girl; a short word for picture will do</comment>
        <translation>ФОТО</translation>
    </message>
    <message>
        <source>QUIT</source>
        <comment>The title strip&apos;s menu, in capitals over 39 points</comment>
        <translation>ВЫХОД</translation>
    </message>
    <message>
        <source>RULES</source>
        <comment>The title strip&apos;s menu, in capitals over 57 points</comment>
        <translation>ПРАВИЛА</translation>
    </message>
    <message>
        <source>O</source>
        <comment>The title strip&apos;s menu, one capital letter over 9 points: the options</comment>
        <translation>Н</translation>
    </message>
</context>
</TS>
