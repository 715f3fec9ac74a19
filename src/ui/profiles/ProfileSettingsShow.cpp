// How the settings window shows a profile and the item's choices: the option lists, the two rate modes and
// the bit-rate list.

#include "ui/profiles/ProfileSettingsUnit.h"

#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "items/DataBase.h"
#include "items/TargetText.h"
#include "profiles/BitrateRules.h"
#include "profiles/Profile.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/profiles/ProfileTexts.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString ShownNoValue = QStringLiteral("No Value");
// ShowTypedSize falls back to these sides when a size text cannot be split in two.
const QString ShownDefaultWidth = QStringLiteral("720");
const QString ShownDefaultHeight = QStringLiteral("480");

// The window stores keep-origin as "keep origin" while profile files may list it in capitals; either
// spelling stands for the same entry, so a stored keep-origin still finds it.
bool IsDefaultValue(const QByteArray& value, const QByteArray& defaultValue)
{
    return value == defaultValue || (ProfileText::IsKeepOrigin(value) && ProfileText::IsKeepOrigin(defaultValue));
}

// Lists the option's values; the last value equal to the default is selected. True when one was.
bool FillFromOption(QComboBox* list, const TProfileListItem& option)
{
    // Index -1 means no selection. It has to be set explicitly at the end, because Qt selects the
    // first entry added to an empty list by itself; otherwise a default missing from the values
    // would look like a match on entry 0.
    int selected = -1;
    for (const QByteArray& value : option.Values) {
        list->addItem(ProfileText::DisplayOptionValue(value));
        if (IsDefaultValue(value, option.DefaultValue))
            selected = list->count() - 1;
    }
    list->setCurrentIndex(selected);
    return selected >= 0;
}

// Expects a list that ShowProfile has just cleared, since only then is entry 0 the new text.
// Disabling the list also makes SelectText leave it alone, so a target's value cannot replace the
// text.
void ShowNoValue(QComboBox* list)
{
    list->addItem(ShownNoValue);
    list->setCurrentIndex(0);
    list->setEnabled(false);
}

// The option's values with its default selected, or "No Value" and disabled when it has no default.
void FillOrNoValue(QComboBox* list, const TProfileListItem& option)
{
    if (option.DefaultValue.isEmpty()) {
        ShowNoValue(list);
        return;
    }
    FillFromOption(list, option);
    // The profile shown before may have left the list disabled through ShowNoValue.
    list->setEnabled(true);
}

QString Description(const QByteArray& utf8)
{
    QString text = QString::fromUtf8(utf8);
    // U+2028 is the Unicode line separator. Replacing it before the trim lets such breaks at
    // either end go as well.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    // Blanks and control characters at both ends go.
    qsizetype first = 0;
    // A text of blanks alone ends with first equal to last and gives an empty result; the same
    // bound keeps both loops inside the text.
    qsizetype last = text.size();
    while (first < last && text[first] <= QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] <= QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// Accepts ASCII digits alone, so a sign, a blank or an empty text fails. The size of the number is
// not checked.
bool IsDecimalDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

void SelectText(QComboBox* list, const QString& text)
{
    // A disabled list shows "No Value" or stands for a kept original codec. In an enabled one, a
    // text that is not found leaves the current selection, such as the profile's default, in
    // place.
    if (!list->isEnabled())
        return;
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

void TProfileSettingsForm::ShowProfile(TProfile* profile, const QByteArray& majorId, const QByteArray& secondaryId)
{
    // The fill methods only append, so entries of the profile shown before must go first. VBitrate
    // is not cleared here because FillBitrateChoices does that itself.
    for (QComboBox* list : { cbxVideoCodec, cbxVideoRate, cbxVideoResolution, cbxVideoAspect, cbxAudioCodec,
             cbxAudioRate, cbxAudioChannel, cbxAudioBitRate })
        list->clear();
    // Must be set before the options are filled: the rate-mode setters reached through
    // FillVideoOptions read ShownProfile.
    ShownProfile = profile;
    ShownMajorId = majorId;
    ShownSecondaryId = secondaryId;
    m_chooser->CurrentProfile = profile;
    m_chooser->MajorId = majorId;
    m_chooser->SecondaryId = secondaryId;
    OutputprofileButton->SetCaption(QString::fromUtf8(profile->Title));
    Label2->setText(Description(profile->Description));
    FillVideoOptions(*profile);
    FillAudioOptions(*profile);
    ArgvAssemblerText = QString::fromUtf8(profile->ArgvAssembler);
    // Only whether the box can be used depends on the profile; its tick comes from the target in
    // SelectFromTarget.
    chheckTwoPassEncode->SetEnalbed(profile->TwoPassEncode);
}

// The codec goes first because it decides whether the whole group is shown, and the size list's
// visibility is then taken from the codec list.
void TProfileSettingsForm::FillVideoOptions(const TProfile& profile)
{
    FillVideoCodec(profile);
    FillOrNoValue(cbxVideoRate, profile.VideoFrameRate);
    // The size starts out as a list with the edits hidden, even if the previous profile ended with
    // a typed size. FillResolution swaps them when the new default calls for it.
    cbxVideoResolution->setVisible(Shown(cbxVideoCodec));
    for (QWidget* control : std::initializer_list<QWidget*> { EditResoWidth, EditResoHeight, Label15 })
        control->hide();
    FillResolution(profile.VideoResolution);
    FillOrNoValue(cbxVideoAspect, profile.VideoAspect);
    // The mode comes from the item's target, not from the profile. Anything other than "VBR", an
    // empty text included, gives CBR.
    if (EditedItem->Target.BitrateModel == QLatin1String("VBR"))
        SetVbrMode();
    else
        SetCbrMode();
}

// An empty default means no video track, and keep-origin as the sole value means the video is
// copied as it is; both replace the options with the note in Label16. Keep-origin beside other
// values is an ordinary entry in the list.
void TProfileSettingsForm::FillVideoCodec(const TProfile& profile)
{
    const TProfileListItem& codec = profile.VideoCodec;
    if (codec.DefaultValue.isEmpty()) {
        ShowVideoOptions(false);
        Label16->setText(ProfileText::Get("PROFILESETTINGSUNIT_DISABLE_VIDEO_TRACK", "Disable Video Track"));
        ShowNoValue(cbxVideoCodec);
    } else if (ProfileText::IsKeepOrigin(codec.DefaultValue) && codec.Values.size() == 1) {
        ShowVideoOptions(false);
        cbxVideoCodec->setEnabled(false);
        // Written each time, because the note may still hold the disabled-track text of the
        // profile shown before.
        Label16->setText(
            ProfileText::Get("PROFILESETTINGSUNIT_KEEP_ORIGINAL_VIDEO", "Video Codec: Keep original video"));
    } else {
        ShowVideoOptions(true);
        FillFromOption(cbxVideoCodec, codec);
        cbxVideoCodec->setEnabled(true);
    }
}

void TProfileSettingsForm::FillResolution(const TProfileListItem& option)
{
    if (option.DefaultValue.isEmpty()) {
        ShowNoValue(cbxVideoResolution);
        MyButtonCustomize->SetEnabled(false);
    } else {
        const bool matched = FillFromOption(cbxVideoResolution, option);
        // Only a customizable profile may have a default outside its list. With the values 720x480
        // and 640x480 and the default 500x300, it opens the edits with 500 and 300; without
        // Customizable the list stays with nothing selected.
        if (!option.Customizable || matched) {
            MyButtonCustomize->SetCaption(ProfileText::Get("PROFILESETTINGSUNIT_CUSTOMIZE", "Customize"));
            // Selecting an entry from code does not emit the activated signal the handler is
            // connected to, so the handler is called directly, with null for "not the user".
            cbxVideoResolutionChange(nullptr);
        } else {
            ShowTypedSize(QString::fromUtf8(option.DefaultValue));
        }
        cbxVideoResolution->setEnabled(true);
        MyButtonCustomize->SetEnabled(true);
    }
    MyButtonCustomize->setVisible(option.Customizable);
}

void TProfileSettingsForm::ShowTypedSize(const QString& size)
{
    const std::optional<TargetText::SizeSides> sides = TargetText::SplitSize(size);
    // "640x360" puts 640 and 360 into the edits.
    EditResoWidth->SetEditText(sides ? sides->width : ShownDefaultWidth);
    EditResoHeight->SetEditText(sides ? sides->height : ShownDefaultHeight);
    // FormShow writes these two texts back into the edits, so they must follow the typed size or
    // it would be replaced when the window appears.
    WidthText = EditResoWidth->MyText();
    HeightText = EditResoHeight->MyText();
    // The list is about to be hidden; resting on its first entry, it has a selection when it comes
    // back.
    if (cbxVideoResolution->count() > 0)
        cbxVideoResolution->setCurrentIndex(0);
    MyButtonCustomize->SetCaption(ProfileText::Get("BUTTON_CANCEL", "Cancel"));
    cbxVideoResolution->hide();
    for (QWidget* control : std::initializer_list<QWidget*> { EditResoWidth, EditResoHeight, Label15 })
        control->show();
}

// Reverses ShowTypedSize except for WidthText and HeightText, which keep the last size put in
// them.
void TProfileSettingsForm::ShowListedSize()
{
    MyButtonCustomize->SetCaption(ProfileText::Get("PROFILESETTINGSUNIT_CUSTOMIZE", "Customize"));
    cbxVideoResolution->show();
    for (QWidget* control : std::initializer_list<QWidget*> { EditResoWidth, EditResoHeight, Label15 })
        control->hide();
}

void TProfileSettingsForm::FillAudioOptions(const TProfile& profile)
{
    const TProfileListItem& codec = profile.AudioCodec;
    if (codec.DefaultValue.isEmpty()) {
        ShowAudioOptions(false);
        ShowNoValue(cbxAudioCodec);
    } else if (ProfileText::IsKeepOrigin(codec.DefaultValue) && codec.Values.size() == 1) {
        ShowAudioOptions(false);
        cbxAudioCodec->setEnabled(false);
    } else {
        ShowAudioOptions(true);
        // Unlike the video codec, a default missing from the list falls back to the first entry
        // instead of leaving the selection blank.
        if (!FillFromOption(cbxAudioCodec, codec) && cbxAudioCodec->count() > 0)
            cbxAudioCodec->setCurrentIndex(0);
        cbxAudioCodec->setEnabled(true);
    }
    // These three are filled in every codec case, also when the audio options have just been
    // hidden.
    FillOrNoValue(cbxAudioRate, profile.AudioSampleRate);
    FillOrNoValue(cbxAudioChannel, profile.AudioChannel);
    FillOrNoValue(cbxAudioBitRate, profile.AudioQuality);
}

void TProfileSettingsForm::ShowVideoOptions(bool visible)
{
    // The size edits and Label15 are not in this group, because they take turns with the size
    // list; FillVideoOptions hides them separately.
    for (QWidget* control : std::initializer_list<QWidget*> { Label4, Label5, Label6, Label7, Label8, cbxVideoCodec,
             cbxVideoRate, cbxVideoResolution, cbxVideoAspect, VBitrate, VBRButton, CBRButton, MyButtonCustomize })
        control->setVisible(visible);
    Label16->setVisible(!visible);
}

void TProfileSettingsForm::ShowAudioOptions(bool visible)
{
    for (QWidget* control : std::initializer_list<QWidget*> {
             Label11, Label12, Label13, Label14, cbxAudioCodec, cbxAudioChannel, cbxAudioRate, cbxAudioBitRate })
        control->setVisible(visible);
    Label17->setVisible(!visible);
}

// Runs after ShowProfile, so the row's own choices replace the profile defaults. The video bit
// rate is not handled here: FillBitrateChoices reads it from the item's target.
void TProfileSettingsForm::SelectFromTarget(const TVideoConverter::TTarget& target)
{
    SelectText(cbxVideoCodec, target.VideoCodec);
    SelectText(cbxVideoRate, target.Framerate);
    SelectText(cbxVideoResolution, target.Resolution);
    // The row's own size decides between the list and the size edits, not the size the profile stores
    // (which another row's window may have typed): a typed size the list does not hold shows in the edits,
    // a listed one in the list.
    const bool listed = cbxVideoResolution->findText(target.Resolution, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    // With 720x480 and 640x480 in the list, "500x300" counts as typed and "640x480" as listed. A
    // text that is no pair of numbers is never typed.
    const bool typedSize = TargetText::ReadSize(target.Resolution).kind == TargetText::SizeText::Kind::Pair && !listed;
    // A disabled list has no size to choose, and a hidden Customize button means the size cannot
    // be typed.
    if (cbxVideoResolution->isEnabled() && Shown(MyButtonCustomize)) {
        if (typedSize)
            ShowTypedSize(target.Resolution);
        else if (listed && !Shown(cbxVideoResolution))
            ShowListedSize();
    }
    SelectText(cbxVideoAspect, target.AspectRate);
    SelectText(cbxAudioCodec, target.AudioCodec);
    SelectText(cbxAudioRate, target.SampleRate);
    SelectText(cbxAudioChannel, target.Channel);
    SelectText(cbxAudioBitRate, target.AudioBitrates);
    chheckTwoPassEncode->SetChecked(target.TwoPassEncode);
}

// Disabling VBitrate also switches off FillBitrateChoices. The button of the current mode is
// disabled, and the other one works only if the profile lets the mode change.
void TProfileSettingsForm::SetVbrMode()
{
    VBitrate->setEnabled(false);
    VBRButton->SetEnabled(false);
    CBRButton->SetEnabled(ShownProfile->VideoQuality.BitrateModel.Customizable);
    ResultTarget.BitrateModel = QStringLiteral("VBR");
    VBitrate->setEditText(ProfileText::Get("PROFILESETTINGSUNIT_VARIABLE_RATE", "Variable Rate"));
}

void TProfileSettingsForm::SetCbrMode()
{
    // Must come before FillBitrateChoices, which does nothing while the list is disabled.
    VBitrate->setEnabled(true);
    CBRButton->SetEnabled(false);
    VBRButton->SetEnabled(ShownProfile->VideoQuality.BitrateModel.Customizable);
    ResultTarget.BitrateModel = QStringLiteral("CBR");
    FillBitrateChoices();
}

bool TProfileSettingsForm::FillBitrateChoices()
{
    // In VBR mode there are no choices to offer, which counts as success.
    if (!VBitrate->isEnabled())
        return true;
    const TVideoQuality& quality = ShownProfile->VideoQuality;
    int32_t maximum = 0;
    int32_t minimum = 0;
    int32_t standard = 0;
    // All numbers are parsed before the list is cleared, so a failure leaves its entries
    // untouched.
    if (!TargetText::ParseWholeNumber(quality.MaxVideoBitrate, maximum)
        || !TargetText::ParseWholeNumber(quality.MinVideoBitrate, minimum)
        || !TargetText::ParseWholeNumber(quality.DefaultValue, standard))
        return false;
    const TVideoConverter::TTarget& target = EditedItem->Target;
    int32_t base = standard;
    if (!target.BaseVideoBitrate.isEmpty() && !TargetText::ParseWholeNumber(target.BaseVideoBitrate.toUtf8(), base))
        return false;
    // The limits themselves are allowed. A base outside them is not moved to the nearest limit:
    // with limits 500 to 5000 and default 1500, a base of 8000 becomes 1500.
    if (base > maximum || base < minimum)
        base = standard;
    VBitrate->clear();
    VBitrate->addItems(BitrateChoices(base));
    // A numeric bit rate is shown as text even if it is not among the choices. Otherwise
    // VbrQuality serves as the entry's index: 1 selects the second choice, while a negative or too
    // large index selects none.
    if (IsDecimalDigits(target.VideoBitrate))
        VBitrate->setEditText(target.VideoBitrate);
    else
        VBitrate->setCurrentIndex(
            target.VbrQuality >= 0 && target.VbrQuality < VBitrate->count() ? target.VbrQuality : -1);
    return true;
}
