/*
 * Gives a window and the rules panel's scroll bar either the plain look, the desktop's colours on
 * white, or a high-contrast one. For a window, ApplyLook sets a whole black-on-white palette with
 * a dark blue selection, or resets the palette and fills it white. For a scroll bar, it sets or
 * clears a black-and-white style sheet.
 */
#include "look.h"

#include <QPalette>
#include <QScrollBar>
#include <QWidget>

namespace tavelkorn {

// Without auto-fill, a child window's Window colour is not painted at all.
void FillWhite(QWidget* window) {
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);
}

namespace {

// The rules panel's scroll bar: the style's own is light gray on lighter
// gray; here a black handle and black arrows in a black-framed white trough.
const char* const kHighContrastScrollBar = R"(
QScrollBar:vertical { background: white; border: 1px solid black; width: 15px; margin: 15px 0 15px 0; }
QScrollBar::handle:vertical { background: black; min-height: 24px; margin: 2px; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    background: white; border: 1px solid black; height: 15px; subcontrol-origin: margin; }
QScrollBar::add-line:vertical { subcontrol-position: bottom; }
QScrollBar::sub-line:vertical { subcontrol-position: top; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { width: 5px; height: 5px; background: black; }
)";

QPalette HighContrastPalette() {
    const QColor ink(Qt::black), paper(Qt::white), selection(0, 40, 170);
    QPalette palette(ink, paper);
    // The same colours in every group, so that an inactive or disabled window is not grayed out.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Dark, Mid and Shadow become ink so that the frames and bevels the style draws come out
        // black.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark,
                          QPalette::Mid, QPalette::Shadow, QPalette::PlaceholderText})
            palette.setColor(group, role, ink);
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                          QPalette::Light, QPalette::Midlight, QPalette::ToolTipBase})
            palette.setColor(group, role, paper);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, paper);
    }
    return palette;
}

}  // namespace

void ApplyLook(QWidget* window, Look look) {
    if (look == Look::HighContrast) {
        window->setPalette(HighContrastPalette());
        // The palette alone does not paint a child's background, so filling is turned on here too.
        window->setAutoFillBackground(true);
    } else {
        window->setPalette(QPalette());  // no colour of its own: the desktop's again
        FillWhite(window);
    }
}

void ApplyLook(QScrollBar* bar, Look look) {
    if (look == Look::HighContrast) {
        bar->setStyleSheet(QString::fromLatin1(kHighContrastScrollBar));
    } else {
        bar->setStyleSheet(QString());
        bar->setPalette(QPalette());  // the style sheet's leaves the window's colours behind
    }
}

}  // namespace tavelkorn
