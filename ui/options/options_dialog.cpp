#include "options_dialog.h"

#include <functional>

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>

#include "accessible.h"
#include "key_button.h"
#include "keyboard.h"
#include "look.h"
#include "placement.h"
#include "pointer.h"
#include "translations.h"

namespace tavelkorn {

Options::Options(Rules& game, PictureLists& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game),
      pictures_(pictures) {
    setObjectName("Options");
    setWindowTitle(tr("Options", "The options window's title"));
    setWindowIcon(pictures_.WindowIcon());
    // at the main window's zoom, the pictures' own
    layout_.SetZoom(pictures_.Zoom());
    layout_.Fix(this, kPoints);
    setModal(true);
    // the main window's frame stands in for the dialog's until it is framed
    KeepCentred(this, parent ? parent->window() : nullptr);
    FillWhite(this);
    if (pictures_.CurrentLook() != Look::Default) ApplyLook(this, pictures_.CurrentLook());

    auto label = [this](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        layout_.Place(l, {8, top, 65, 33});
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // small enough that "Size of playing board" fits its 65 x 33 box
        QFont font = l->font();
        font.setPixelSize(layout_.Px(10));
        l->setFont(font);
        return l;
    };
    auto picture = [this](const char* name, QRect rect, const QPixmap& pixmap) {
        auto* p = new PictureView(this);
        p->setObjectName(name);
        layout_.Place(p, rect);
        p->setPixmap(pixmap);
        return p;
    };

    triesLabel_ = label("TriesLabel",
                        tr("Maximum of tries",
                           "Options: the label of the tries stepper (tries: moves before a game is lost); "
                           "at most two lines in a box 65 x 33 points, 10-pixel font"),
                        8);
    triesButton_ = picture("TriesButton", {80, 8, 32, 32}, pictures_.List1("sred"));
    triesPicture_ = picture("TriesPicture", {112, 8, 32, 32}, pictures_.List1("three"));
    sizeLabel_ = label("SizeLabel",
                       tr("Size of playing board",
                          "Options: the label of the board size stepper; at most two lines in a box 65 x 33 "
                          "points, 10-pixel font"),
                       48);
    sizeButton_ = picture("SizeButton", {80, 48, 32, 32}, pictures_.List1("sred"));

    sizePreview_ = new Surface(this);
    sizePreview_->setObjectName("SizePreview");
    layout_.Place(sizePreview_, {112, 48, 257, 33});
    sizePreview_->SetZoom(layout_.Zoom());
    sizePreview_->SetBlank({257, 33}, Qt::white);

    // Each stepping button steps its option on the press, round its range,
    // and glows blue until it is let go. From the keyboard Space or Enter
    // press it too, and the arrow keys step it: up or right as a press does,
    // down or left one step back, with the same cue. A screen reader sees a
    // spin button with the option as its value, and sets it there too.
    struct Option {
        QString name;
        int minimum, maximum;
        std::function<int()> get;
        std::function<void(int)> set;  // writes the game's value and shows it
    };
    auto stepper = [this](PictureView* button, const Option& option) {
        auto setTo = [button, option](int value) {
            option.set(value);
            QAccessibleValueChangeEvent changed(button, value);
            QAccessible::updateAccessibility(&changed);
        };
        auto step = [option, setTo](int by) {
            const int span = option.maximum - option.minimum + 1;
            setTo((option.get() - option.minimum + by + span) % span + option.minimum);
        };
        auto* pointer = Pointer::On(button);
        pointer->down = [this, button, step](QPointF) {
            game_.PlaySound(cue::kDoorSlam);
            button->setPixmap(pictures_.List1("sblue"));
            step(1);
        };
        pointer->up = [this, button](QPointF) { button->setPixmap(pictures_.List1("sred")); };
        auto* keys = KeyButton::On(button, pointer, option.name);
        keys->keys = [this, step, keys](QKeyEvent* e) {
            if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
            switch (e->key()) {
                case Qt::Key_Up:
                case Qt::Key_Right:
                    keys->Click();
                    return true;
                case Qt::Key_Down:
                case Qt::Key_Left:
                    game_.PlaySound(cue::kDoorSlam);
                    step(-1);
                    return true;
                default:
                    return false;
            }
        };
        AccessibleLook* look = keys->Look();
        look->role = QAccessible::SpinBox;
        look->value = option.get;
        look->minimum = option.minimum;
        look->maximum = option.maximum;
        look->setValue = [this, setTo](int value) {
            game_.PlaySound(cue::kDoorSlam);
            setTo(value);
        };
    };
    stepper(triesButton_, {tr("Tries", "Screen reader: the tries stepper, a spin button"), 1, 3,
                           [this] { return int(game_.State().MaxTries); },
                           [this](int tries) {
                               game_.SetOptions(tries, game_.State().BoardSize);
                               ShowTries();
                           }});
    stepper(sizeButton_, {tr("Board size", "Screen reader: the board size stepper, a spin button"), 1, 8,
                          [this] { return int(game_.State().BoardSize); },
                          [this](int size) {
                              game_.SetOptions(game_.State().MaxTries, size);
                              PaintPreview();
                          }});
    new FocusRing(this, {triesButton_, sizeButton_}, false);  // the arrow keys step
    (new FocusMark(this))->zoom = layout_.Zoom();
}

void Options::Relook() {
    ApplyLook(this, pictures_.CurrentLook());
    for (PictureView* view : {triesButton_, sizeButton_, triesPicture_})
        view->setPixmap(pictures_.Again(view->pixmap()));
    PaintPreview();
}

void Options::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void Options::Activate() {
    CentreWhole(this);
    PaintPreview();
    ShowTries();
}

// A row of white balls, one for each column of the board; painted on screen
// only, so every refresh starts from the blank strip.
void Options::PaintPreview() {
    const int size = game_.State().BoardSize;
    sizePreview_->setAccessibleName(
        tr("Board size %1", "Screen reader: the row of balls showing the board size, %1 (1 to 8)").arg(size));
    sizeLabel_->setAccessibleName(
        tr("Size of playing board: %1", "Screen reader: the label with the board size, %1 (1 to 8)")
            .arg(size));
    sizePreview_->Refresh();
    for (int i = 1; i <= size; ++i) sizePreview_->PaintPicture(pictures_.List1("white"), 32 * (i - 1), 0);
}

void Options::ShowTries() {
    const int tries = game_.State().MaxTries;
    triesPicture_->setPixmap(pictures_.List1(tries + 9));
    triesPicture_->setAccessibleName(Counted(
        tr("%n tries", "Screen reader: the picture of the tries allowed, 1 to 3", tries), tries, "1 try"));
    triesLabel_->setAccessibleName(
        tr("Maximum of tries: %1", "Screen reader: the label with the tries allowed, %1 (1 to 3)")
            .arg(tries));
}

}  // namespace tavelkorn
