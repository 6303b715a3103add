// The options dialog: steps the tries allowed and the board size. It writes
// the game's values at every press; closing it starts a new game with them
// (the caller does that once the modal dialog returns).
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

#include "picture_lists.h"
#include "picture_view.h"
#include "rules.h"
#include "surface.h"
#include "zoom.h"

namespace tavelkorn {

class Options : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(Options)

public:
    Options(Rules& game, PictureLists& pictures, QWidget* parent = nullptr);

    // The dialog's size in points, which the zoom multiplies.
    static constexpr QSize kPoints{377, 89};

    // Shows the dialog again in the pictures' look of now.
    void Relook();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void PaintPreview();
    void ShowTries();

    Rules& game_;
    PictureLists& pictures_;
    ZoomLayout layout_;
    // The labels' names carry the values too: a screen reader reads both as
    // the dialog opens.
    QLabel* triesLabel_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    PictureView* triesButton_ = nullptr;
    PictureView* sizeButton_ = nullptr;
    PictureView* triesPicture_ = nullptr;
    Surface* sizePreview_ = nullptr;  // size preview
};

}  // namespace tavelkorn
