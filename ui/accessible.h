// What a screen reader sees of the game's own controls. Qt's labels and text
// box speak for themselves; the picture buttons, the tries indicator, the title
// strip's menu, the board and the announcements get their roles, actions,
// values and cells here.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace tavelkorn {

// One thing a screen reader can do with a control.
struct AccessibleAction {
    QString name;
    std::function<void()> run;
    QString keys = {};  // the shortcut that does the same, as a player would type it
};

// How a control shows itself to a screen reader: its role, its actions, a
// number it shows with its range, and for a grid the colour names of its cells
// (column by column within each row). It belongs to the control.
class AccessibleLook : public QObject {
public:
    // Makes (or finds) the look of the control.
    static AccessibleLook* Of(QWidget* control);
    // The look the control has, if any.
    static AccessibleLook* Find(const QObject* control);

    QAccessible::Role role = QAccessible::Client;
    std::vector<AccessibleAction> actions;
    // A number the player sets with the control (an option's stepper), its
    // range, and how a screen reader sets it. A number a control only shows
    // is told in its description instead: a value would come with increase
    // and decrease actions that could do nothing.
    std::function<int()> value;
    std::function<void(int)> setValue;
    int minimum = 0, maximum = 0;
    bool focusable = false;  // takes the focus, if not yet (the keyboard wakes it)
    // Texts shown as labels inside the control, over its whole area: what a
    // status bar holds besides its own text (the score).
    std::function<QStringList()> items;

    // A grid of size x size cells, each read as its colour.
    void SetCells(int size, const QStringList& colours);
    int Size() const { return size_; }
    QString CellText(int row, int column) const { return cells_.value(row * size_ + column); }

private:
    explicit AccessibleLook(QWidget* control) : QObject(control) {}
    int size_ = 0;
    QStringList cells_;
};

// Runs an action as a screen reader asked for it: queued, so that the reader
// has its answer at once even when the action opens the modal options dialog,
// and only while no modal window that the control is not part of is open (the
// mouse and the keys could not reach it then either), checked again when it runs.
void RunAccessibleAction(QWidget* control, std::function<void()> run);

// A zero-size, unpainted child of the window that a screen reader hears: each
// Say() shows it anew with the text as its name, and a reader speaks a
// notification as it shows.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* window);
    void Say(const QString& text);
};

// Installs the accessibility factory for the controls with a look; once per
// program.
void InstallAccessibleButtons();

}  // namespace tavelkorn
