// The options dialog: steps the tries allowed and the board size. It writes
// the game's values at every press; closing it starts a new game with them
// (the caller does that once the modal dialog returns).
#pragma once

#include <QDialog>
#include <QLabel>

#include "declars.h"
#include "picture_lists.h"
#include "surface.h"

namespace tavelkorn {

class Options : public QDialog {
public:
    Options(declars& game, PictureLists& pictures, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void PaintPreview();
    void ShowTries();

    declars& game_;
    PictureLists& pictures_;
    QLabel* Image1_ = nullptr;     // tries button
    QLabel* Image2_ = nullptr;     // size button
    QLabel* Image3_ = nullptr;     // tries picture
    Surface* Picture1_ = nullptr;  // size preview
};

}  // namespace tavelkorn
