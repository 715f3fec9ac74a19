#pragma once

#include "ui/dialogs/VariableUnit.h"

// The slim-framed base of the program's windows: thin frame pieces, a title picture kept centred, a
// middle fill, and minimise and close buttons of 26 x 18 at the top right; design client size 578 x 393.
class TYDVariableForm : public TVariableForm {
    Q_OBJECT

public:
    explicit TYDVariableForm(QWidget* owner);

    // Title centring: TTImage's left = (window width - its width) / 2, truncated toward zero.
    void FormResize();

    FormPicture* TTImage;
    FormPicture* MImage;

protected:
    void LayOut() override;
    // Keeps the title picture and the title-strip buttons above a window's own background picture.
    void RaiseTitleStrip();
};
