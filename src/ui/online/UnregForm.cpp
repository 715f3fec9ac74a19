/*
 * Lays out the window that names the running version and invites an update. NewVersionForm
 * supplies the version line and the handlers behind both buttons; this class adds two labels, the
 * positions and the texts. ApplyLanguage rewrites the texts in place, so it can run again on a
 * finished window.
 */
#include "ui/online/UnregForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"

#include <QLabel>

TUnregForm::TUnregForm(QWidget* owner)
    : NewVersionForm(owner, "OldVerReg", QStringLiteral("https://www.morvanek.example/grand-media-transcoder/"))
{
    SetClientSize(510, 207);
    LabelUpgrade->setGeometry(17, 49, 476, 18);
    Label1 = new AutoSizeLabel(this, 36, 88);
    Label2 = new AutoSizeLabel(this, 36, 118);
    MyButtonCancel = FormSkin::NewCaptionButton(this, { 305, 172, 80, 20 });
    MyButtonLearn = FormSkin::NewCaptionButton(this, { 394, 172, 80, 20 });
    for (TChangeButton* button : { MyButtonCancel, MyButtonLearn })
        Anchors->Set(button, Qt::RightEdge | Qt::BottomEdge);
    connect(MyButtonCancel, &TChangeButton::OnClick, this, &TUnregForm::MyButtonCancelClick);
    connect(MyButtonLearn, &TChangeButton::OnClick, this, &TUnregForm::MyButtonLearnClick);
    // Comes last, because it writes to the labels and buttons created above.
    ApplyLanguage();
}

void TUnregForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    TranslateVersionLine();
    // The placeholder is replaced after the translation is looked up, so each language can put the
    // version where its sentence needs it. With ProductVersion "5.1", "Vxxxx" becomes "V5.1"; a
    // translation without "xxxx" shows no version.
    Label1->setText(texts
                        ->GetText(QStringLiteral("LASTEST_VERSION_LABEL3"),
                            QStringLiteral("You are using Velt Grand Media Transcoder Vxxxx."))
                        .replace(QStringLiteral("xxxx"), TDataCenter::Instance()->ProductVersion));
    Label2->setText(texts->GetText(QStringLiteral("LASTEST_VERSION_LABEL4"),
        QStringLiteral("Update now to enjoy improved functions and new features in the latest verion.")));
    MyButtonCancel->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    MyButtonLearn->SetCaption(texts->GetText(QStringLiteral("BUTTON_LEARN_MORE"), QStringLiteral("Learn More")));
}
