// What the user's actions in the settings window change: the size controls (each re-estimates the item's
// bit rate), the rate modes, "Default", the output-profile button, and what OK and "Apply to All" store.

#include "ui/profiles/ProfileSettingsUnit.h"

#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "items/MediaFileInfo.h"
#include "items/TargetText.h"
#include "items/VideoData.h"
#include "profiles/BitrateRules.h"
#include "profiles/Profile.h"
#include "ui/profiles/ProfileTexts.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString DefaultWidth = QStringLiteral("720");
const QString DefaultHeight = QStringLiteral("480");
const QString NoValue = QStringLiteral("No Value");
constexpr int MinimumSide = 4;

// The option default a list stands for: empty for a disabled "No Value" list, else the selected entry as
// stored. A list without a selection leaves the default as it was.
void StoreFromList(const QComboBox* list, TProfileListItem& option)
{
    if (!list->isEnabled() && list->currentText() == NoValue) {
        option.DefaultValue.clear();
        return;
    }
    if (list->currentIndex() >= 0)
        option.DefaultValue = ProfileText::StoredOptionValue(list->currentText());
}

QString TypedSize(const TMyEdit* width, const TMyEdit* height)
{
    return width->MyText().trimmed() + QLatin1Char('x') + height->MyText().trimmed();
}

// A text that names no size leaves the source's size.
QString sizeOrKeepOrigin(const QString& text)
{
    return TargetText::ReadSize(text).keepsSource() ? QString::fromLatin1(ProfileText::KeepOrigin) : text;
}

} // namespace

void TProfileSettingsForm::MyButtonCustomizeClick(QWidget*)
{
    const bool listShown = Shown(cbxVideoResolution);
    cbxVideoResolution->setVisible(!listShown);
    if (listShown) {
        const bool known = !WidthText.isEmpty() && !HeightText.isEmpty();
        EditResoWidth->SetEditText(known ? WidthText : DefaultWidth);
        EditResoHeight->SetEditText(known ? HeightText : DefaultHeight);
    }
    MyButtonCustomize->SetCaption(listShown ? ProfileText::Get("BUTTON_CANCEL", "Cancel")
                                            : ProfileText::Get("PROFILESETTINGSUNIT_CUSTOMIZE", "Customize"));
    for (QWidget* control : std::initializer_list<QWidget*> { EditResoWidth, EditResoHeight, Label15 })
        control->setVisible(listShown);
}

void TProfileSettingsForm::cbxVideoResolutionChange(QWidget* sender)
{
    if (cbxVideoResolution->currentIndex() < 0) {
        EditResoWidth->SetEditText(DefaultWidth);
        EditResoHeight->SetEditText(DefaultHeight);
        WidthText = DefaultWidth;
        HeightText = DefaultHeight;
        return;
    }
    const QString entry = cbxVideoResolution->currentText();
    if (const std::optional<TargetText::SizeSides> sides = TargetText::SplitSize(entry)) {
        EditResoWidth->SetEditText(sides->width);
        EditResoHeight->SetEditText(sides->height);
        WidthText = EditResoWidth->MyText();
        HeightText = EditResoHeight->MyText();
    } else {
        const bool known = !WidthText.isEmpty() && !HeightText.isEmpty();
        EditResoWidth->SetEditText(known ? WidthText : DefaultWidth);
        EditResoHeight->SetEditText(known ? HeightText : DefaultHeight);
    }
    Reestimate(sizeOrKeepOrigin(entry), sender != nullptr);
}

void TProfileSettingsForm::EditResoWidthExit(QWidget*)
{
    SizeEditExit(EditResoWidth, WidthText);
}

void TProfileSettingsForm::EditResoHeightExit(QWidget*)
{
    SizeEditExit(EditResoHeight, HeightText);
}

// A pasted text that is no number stays as typed and changes nothing else.
void TProfileSettingsForm::SizeEditExit(TMyEdit* edit, const QString& restore)
{
    const QString text = edit->MyText();
    int32_t side = 0;
    if (!text.isEmpty() && !TargetText::ParseWholeNumber(text.trimmed().toUtf8(), side))
        return;
    if (text.isEmpty() || side < MinimumSide) {
        edit->SetEditText(restore);
        return;
    }
    Reestimate(EditResoWidth->MyText() + QLatin1Char('x') + EditResoHeight->MyText(), true);
}

TVideoConverter::TVideoData* TProfileSettingsForm::EstimableItem() const
{
    if (EditedItem->GetType() != QLatin1String("Video"))
        return nullptr;
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(EditedItem);
    return video && video->VideoFile && video->VideoFile->m_VideoCount > 0 ? video : nullptr;
}

// Estimates the item's bit rate for the size; a choice of the user also sets the profile's quality level.
void TProfileSettingsForm::Reestimate(const QString& resolution, bool byUser)
{
    TVideoConverter::TVideoData* item = EstimableItem();
    if (!item)
        return;
    TVideoConverter::TTarget sizeTarget = item->Target;
    sizeTarget.Resolution = resolution;
    if (!ReestimateItemBitrate(*item, *ShownProfile, sizeTarget))
        return;
    item->Target.MaxVideoBitrate = QString::fromUtf8(ShownProfile->VideoQuality.MaxVideoBitrate);
    if (byUser) {
        item->Target.VbrQuality = ShownProfile->VideoQuality.QualityLevel;
        ApplyQualityLevel(*item);
    }
    FillBitrateChoices();
}

void TProfileSettingsForm::VBRButtonClick(QWidget*)
{
    SetVbrMode();
}

void TProfileSettingsForm::CBRButtonClick(QWidget*)
{
    SetCbrMode();
}

void TProfileSettingsForm::MyButtonLRestoreClick(QWidget*)
{
    ShowProfile(InitialProfile, InitialMajorId, InitialSecondaryId);
}

void TProfileSettingsForm::OutputprofileButtonClick(QWidget*)
{
    m_chooser->BeginChoose(SourceKind);
    m_chooser->MyButtonCancel->show();
    if (m_chooser->exec() != ModalResult::Ok || !m_chooser->CurrentProfile)
        return;
    EditedItem->Target.VideoBitrate.clear();
    EditedItem->Target.FileFormat = QString::fromUtf8(m_chooser->CurrentProfile->FileFormat);
    ShowProfile(m_chooser->CurrentProfile, m_chooser->MajorId, m_chooser->SecondaryId);
}

void TProfileSettingsForm::MyButtonOkClick(QWidget*)
{
    StoreSettings();
    ApplyToAll = 0;
    done(ModalResult::Ok);
}

void TProfileSettingsForm::MyButtonApplyAllClick(QWidget*)
{
    StoreSettings();
    ApplyToAll = 1;
    done(ModalResult::Ok);
}

void TProfileSettingsForm::MyButtonCancelClick(QWidget*)
{
    done(ModalResult::Cancel);
}

void TProfileSettingsForm::StoreSettings()
{
    if (m_chooser->CurrentProfile)
        ShownProfile = m_chooser->CurrentProfile;
    // The choices become the profile's defaults in the catalogue itself, so that the recent list records
    // them and the next file given this profile starts from them; the row gets them through ResultTarget.
    TProfile& profile = *ShownProfile;
    if (Shown(cbxVideoCodec))
        StoreFromList(cbxVideoCodec, profile.VideoCodec);
    StoreFromList(cbxVideoAspect, profile.VideoAspect);
    StoreFromList(cbxVideoRate, profile.VideoFrameRate);
    if (Shown(MyButtonCustomize) && !Shown(cbxVideoResolution))
        profile.VideoResolution.DefaultValue = TypedSize(EditResoWidth, EditResoHeight).toUtf8();
    else
        StoreFromList(cbxVideoResolution, profile.VideoResolution);
    if (Shown(cbxAudioCodec))
        StoreFromList(cbxAudioCodec, profile.AudioCodec);
    StoreFromList(cbxAudioChannel, profile.AudioChannel);
    StoreFromList(cbxAudioBitRate, profile.AudioQuality);
    StoreFromList(cbxAudioRate, profile.AudioSampleRate);
    profile.TwoPassEncode = chheckTwoPassEncode->Checked();

    ResultTarget.VideoCodec = QString::fromUtf8(profile.VideoCodec.DefaultValue);
    ResultTarget.AspectRate = QString::fromUtf8(profile.VideoAspect.DefaultValue);
    ResultTarget.Framerate = QString::fromUtf8(profile.VideoFrameRate.DefaultValue);
    const QString size
        = Shown(cbxVideoResolution) ? cbxVideoResolution->currentText() : TypedSize(EditResoWidth, EditResoHeight);
    ResultTarget.Resolution = sizeOrKeepOrigin(size);
    ResultTarget.AudioCodec = QString::fromUtf8(profile.AudioCodec.DefaultValue);
    ResultTarget.Channel = QString::fromUtf8(profile.AudioChannel.DefaultValue);
    ResultTarget.AudioBitrates = QString::fromUtf8(profile.AudioQuality.DefaultValue);
    ResultTarget.SampleRate = QString::fromUtf8(profile.AudioSampleRate.DefaultValue);
    ResultTarget.FileFormat = QString::fromUtf8(profile.FileFormat);
    ResultTarget.VbrQuality = profile.VideoQuality.QualityLevel;
    ResultTarget.ArgvAssembler = ArgvAssemblerText;
    ResultTarget.TwoPassEncode = profile.TwoPassEncode;
    ResultTarget.VideoBitrate = StoredVideoBitrate();
    ResultTarget.MaxVideoBitrate = QString::fromUtf8(profile.VideoQuality.MaxVideoBitrate);
    m_chooser->AddRecentProfile(ShownProfile);
}

// In VBR mode the list shows a word, not a bit rate; the target keeps the number the row would otherwise
// have (the item's base at the profile's quality level, else the profile's default), and the rate model
// says that the encoder chooses the rate.
QString TProfileSettingsForm::StoredVideoBitrate() const
{
    if (VBitrate->isEnabled())
        return VBitrate->currentText();
    const TVideoQuality& quality = ShownProfile->VideoQuality;
    const QString& base = EditedItem->Target.BaseVideoBitrate;
    int32_t number = 0;
    if (TargetText::ParseWholeNumber(base.toUtf8(), number)) {
        if (const std::optional<QString> rate = LevelBitrate(base, quality.QualityLevel))
            return *rate;
    }
    return QString::fromUtf8(quality.DefaultValue);
}
