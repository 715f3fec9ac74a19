/*
 * Lays out the window that says the program is up to date. NewVersionForm supplies the version
 * line and the button handlers, while this class hides the minimise button and the title picture,
 * adds its own title and sets the texts. The constructor builds the controls first and ends with
 * ApplyLanguage, which fills them.
 */
#include "ui/online/Upgrade.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"

#include <QLabel>

#include <algorithm>

TUpgrade::TUpgrade(QWidget* owner)
    : NewVersionForm(owner, "LatestVerReg",
        QStringLiteral("https://www.morvanek.example/grand-media-transcoder/registered-update.htm"))
{
    SetClientSize(561, 285);
    ButtonMin->hide();
    // Its own title replaces the program's title picture.
    TTImage->hide();
    // This title is set only here; ApplyLanguage leaves it alone, so its width needs measuring
    // just once.
    Label1 = new QLabel(QStringLiteral("Update Check"), this);
    // The title keeps its middle and widens where its font needs more than its 78 pixels.
    const int titleWidth = std::max(78, Label1->sizeHint().width());
    // Half of the extra width goes to the left. A title of 100 pixels starts at 225 + (78 - 100) /
    // 2 = 214 and ends at 314, so its middle stays at 264, as with 78 pixels.
    Label1->setGeometry(225 + (78 - titleWidth) / 2, 2, titleWidth, 16);
    LabelUpgrade->setGeometry(18, 48, 505, 18);
    Label2 = new QLabel(this);
    Label2->setGeometry(8, 82, 545, 13);
    Label2->setAlignment(Qt::AlignCenter);
    MyButtonCancel = FormSkin::NewCaptionButton(this, { 308, 249, 100, 20 });
    MyButtonLearn = FormSkin::NewCaptionButton(this, { 414, 249, 100, 20 });
    for (TChangeButton* button : { MyButtonCancel, MyButtonLearn })
        Anchors->Set(button, Qt::RightEdge | Qt::BottomEdge);
    connect(MyButtonCancel, &TChangeButton::OnClick, this, &TUpgrade::MyButtonCancelClick);
    connect(MyButtonLearn, &TChangeButton::OnClick, this, &TUpgrade::MyButtonLearnClick);
    // Needs Label2 and both buttons, so it follows their creation.
    ApplyLanguage();
}

void TUpgrade::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    TranslateVersionLine();
    Label2->setText(texts->GetText(QStringLiteral("UPGRAGE_FORM_LABEL"),
        QStringLiteral("You are using the latest version of Velt Grand Media Transcoder. ")));
    MyButtonCancel->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    MyButtonLearn->SetCaption(texts->GetText(QStringLiteral("BUTTON_LEARN_MORE"), QStringLiteral("Learn More")));
}
