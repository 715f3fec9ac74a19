/*
 * Re-dresses the base frame: the constructor sets the design size, gives the inherited pieces new
 * places and skin pictures, and adds a title picture and a middle fill. Anchors are retaken once
 * the inherited pieces have moved, and set separately for the two new pictures. On later layouts
 * the anchored placement comes first and the centring of the title last.
 */
#include "ui/dialogs/YDVariableUnit.h"

#include "controls/MyButton.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"

TYDVariableForm::TYDVariableForm(QWidget* owner)
    : TVariableForm(owner)
{
    resize(578, 393);
    SetColour(QColor(236, 236, 236));

    struct Piece {
        FormPicture* picture;
        QRect place;
        const char* skin;
    };
    const Piece pieces[] = {
        { LTImage, { 0, 0, 16, 27 }, "FORM_FRAME_LT" },
        { MTImage, { 16, 0, 546, 27 }, "FORM_FRAME_MT" },
        { RTImage, { 562, 0, 16, 27 }, "FORM_FRAME_RT" },
        { LImage, { 0, 27, 16, 321 }, "FORM_FRAME_L" },
        { RImage, { 562, 27, 16, 321 }, "FORM_FRAME_R" },
        { LBImage, { 0, 348, 16, 47 }, "FORM_FRAME_LB" },
        { MBImage, { 16, 348, 546, 47 }, "FORM_FRAME_MB" },
        { RBImage, { 562, 348, 16, 47 }, "FORM_FRAME_RB" },
    };
    for (const Piece& piece : pieces) {
        piece.picture->setGeometry(piece.place);
        piece.picture->SetPicture(FormSkin::Picture(piece.skin));
    }
    ButtonMin->move(514, 0);
    ButtonClose->move(538, 0);
    FormSkin::SetButtonPictures(ButtonMin, "FORM_MIN");
    FormSkin::SetButtonPictures(ButtonClose, "FORM_CLOSE");
    Anchors->Retake();

    TTImage = new FormPicture(this, true, false);
    TTImage->setGeometry(0, 1, 270, 21);
    TTImage->SetPicture(FormSkin::Picture("FORM_TITLE"));
    Anchors->Set(TTImage, Qt::LeftEdge | Qt::TopEdge);
    SetDragHandle(TTImage);
    MImage = new FormPicture(this, false, true);
    MImage->setGeometry(16, 27, 546, 321);
    MImage->SetPicture(FormSkin::Picture("FORM_FRAME_M"));
    // The fill goes to the bottom of the stack, so the frame pieces are painted over it.
    MImage->lower();
    Anchors->Set(MImage, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    // Repeated because the corner pieces have new sizes.
    SetFrameConstraints();
    RaiseTitleStrip();
    FormResize();
}

void TYDVariableForm::FormResize()
{
    // A title 270 wide in a window 578 wide starts at 154.
    TTImage->move((width() - TTImage->width()) / 2, TTImage->y());
}

void TYDVariableForm::LayOut()
{
    TVariableForm::LayOut();
    // Centres after the base layout, for which the title is anchored to the left edge.
    FormResize();
}

void TYDVariableForm::RaiseTitleStrip()
{
    TTImage->raise();
    ButtonMin->raise();
    ButtonClose->raise();
}
