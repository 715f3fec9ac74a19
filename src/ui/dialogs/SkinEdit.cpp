/*
 * Makes a TMyEdit for the given parent, loads two sets of left, middle and right pictures from the
 * skin, then places the edit and returns it.
 */
#include "ui/dialogs/SkinEdit.h"

#include "controls/MyEdit.h"
#include "ui/dialogs/FormSkin.h"

TMyEdit* NewSkinEdit(QWidget* parent, QRect place)
{
    auto* edit = new TMyEdit(parent);
    edit->SetLeftNor(FormSkin::Picture("EDIT_NOR_L"));
    edit->SetMidNor(FormSkin::Picture("EDIT_NOR_M"));
    edit->SetRightNor(FormSkin::Picture("EDIT_NOR_R"));
    edit->SetLeftOn(FormSkin::Picture("EDIT_ON_L"));
    edit->SetMidOn(FormSkin::Picture("EDIT_ON_M"));
    edit->SetRightOn(FormSkin::Picture("EDIT_ON_R"));
    edit->setGeometry(place);
    return edit;
}
