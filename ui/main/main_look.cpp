// The main window's look: the default one, or high contrast (flat black and
// white pictures, the balls told apart by shape, texts black on white), from
// the desktop's setting or the H key. Switching fetches every picture shown
// again in the new look and draws the board and the title strip again from
// them, all within one event, so that the next paint shows the whole window
// in the new look.
#include <QScrollBar>

#include "keyboard.h"
#include "look.h"
#include "main_window.h"
#include "options_dialog.h"

namespace tavelkorn {

void Main::SetLook(Look look) {
    if (look == pictures_.CurrentLook()) return;
    pictures_.SetLook(look);
    Restyle();
    ApplyLook(this, look);
    if (rulesPanel_) ApplyLook(rulesPanel_->verticalScrollBar(), look);
    // A blue 3.6 : 1 from black, 5.8 : 1 from white and 3.5 : 1 from the
    // board's cell lines: the frame borders on all three (the guides of the
    // focused arrow begin right below it).
    FocusMark::SetInk(look == Look::HighContrast ? QColor(0, 80, 255) : QColor());
    // the labels draw from the glyph strip at their next paint
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = dynamic_cast<GlyphLabel*>(child)) label->update();
        if (auto* options = dynamic_cast<Options*>(child)) options->Relook();
    }
}

void Main::DesktopAsks(Look look, bool atStart) {
    if (atStart && lookByHand_) return;
    SetLook(look);
}

void Main::ToggleLook() {
    lookByHand_ = true;
    const bool on = pictures_.CurrentLook() == Look::Default;
    SetLook(on ? Look::HighContrast : Look::Default);
    Report(on ? tr("High contrast on",
                   "Status line (321 points wide) and spoken: the H key turned the black, white and gray "
                   "look on")
              : tr("High contrast off",
                   "Status line (321 points wide) and spoken: the H key turned the black, white and gray "
                   "look off"));
}

// Inverting a pixel leaves a mid gray (the gray ball of the high-contrast
// look) nearly as it was; black or white, whichever stands out from the pixel,
// never does.
Surface::DrawMode Main::GuideMode() const {
    return pictures_.CurrentLook() == Look::HighContrast ? Surface::DrawMode::Contrast
                                                         : Surface::DrawMode::Invert;
}

}  // namespace tavelkorn
