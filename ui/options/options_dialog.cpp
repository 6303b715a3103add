#include "options_dialog.h"

#include <functional>

#include <QKeyEvent>
#include <QLabel>

#include "accessible.h"
#include "key_button.h"
#include "keyboard.h"
#include "look.h"
#include "placement.h"
#include "pointer.h"

namespace tavelkorn {

Options::Options(Rules& game, PictureLists& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game),
      pictures_(pictures) {
    setObjectName("Options");
    setWindowTitle("Options");
    setWindowIcon(pictures_.WindowIcon());
    setFixedSize(377, 89);
    setModal(true);
    // the main window's frame stands in for the dialog's until it is framed
    KeepCentred(this, parent ? parent->window() : nullptr);
    FillWhite(this);

    auto label = [this](const char* name, const char* text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(8, top, 65, 33);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // small enough that "Size of playing board" fits its 65 x 33 box
        QFont font = l->font();
        font.setPixelSize(10);
        l->setFont(font);
        return l;
    };
    auto picture = [this](const char* name, QRect rect, const QPixmap& pixmap) {
        auto* p = new PictureView(this);
        p->setObjectName(name);
        p->setGeometry(rect);
        p->setPixmap(pixmap);
        return p;
    };

    label("TriesLabel", "Maximum of tries", 8);
    triesButton_ = picture("TriesButton", {80, 8, 32, 32}, pictures_.List1("sred"));
    triesPicture_ = picture("TriesPicture", {112, 8, 32, 32}, pictures_.List1("three"));
    label("SizeLabel", "Size of playing board", 48);
    sizeButton_ = picture("SizeButton", {80, 48, 32, 32}, pictures_.List1("sred"));

    sizePreview_ = new Surface(this);
    sizePreview_->setObjectName("SizePreview");
    sizePreview_->move(112, 48);
    sizePreview_->SetBlank({257, 33}, Qt::white);

    // Each stepping button steps its option on the press and glows blue
    // until it is let go. From the keyboard Space or Enter press it too, and
    // the arrow keys step it: up or right as a press does, down or left one
    // step back, with the same cue.
    auto stepper = [this](PictureView* button, const char* name, const std::function<void(int)>& step) {
        auto* pointer = Pointer::On(button);
        pointer->down = [this, button, step](QPointF) {
            game_.PlaySound(cue::kDoorSlam);
            button->setPixmap(pictures_.List1("sblue"));
            step(1);
        };
        pointer->up = [this, button](QPointF) { button->setPixmap(pictures_.List1("sred")); };
        auto* keys = KeyButton::On(button, pointer, name);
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
    };
    // tries step 1, 2, 3, 1 ...; the size 1, 2, ..., 8, 1 ...
    stepper(triesButton_, "Maximum of tries", [this](int by) {
        const GameState& now = game_.State();
        game_.SetOptions((now.MaxTries - 1 + by + 3) % 3 + 1, now.BoardSize);
        ShowTries();
    });
    stepper(sizeButton_, "Size of playing board", [this](int by) {
        const GameState& now = game_.State();
        game_.SetOptions(now.MaxTries, (now.BoardSize - 1 + by + 8) % 8 + 1);
        PaintPreview();
    });
    new FocusRing(this, {triesButton_, sizeButton_}, false);  // the arrow keys step
    new FocusMark(this);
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
    sizePreview_->setAccessibleName(QStringLiteral("Board size %1").arg(size));
    sizePreview_->Refresh();
    for (int i = 1; i <= size; ++i) sizePreview_->PaintPicture(pictures_.List1("white"), 32 * (i - 1), 0);
}

void Options::ShowTries() {
    const int tries = game_.State().MaxTries;
    triesPicture_->setPixmap(pictures_.List1(tries + 9));
    triesPicture_->setAccessibleName(tries == 1 ? QStringLiteral("1 try")
                                                : QStringLiteral("%1 tries").arg(tries));
}

}  // namespace tavelkorn
