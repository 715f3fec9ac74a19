/*
 * Carries the profile chooser's state into the job list: into rows as they are added, into rows
 * after the first prompt, and into a row whose profile or settings are changed. ProfileForm is the
 * shared state. BeginChoose prepares it, exec shows it modally, and its CurrentProfile, MajorId,
 * SecondaryId and Target are read afterwards, so a later choice replaces what these methods would
 * copy. Without a ProfileForm the prompts return at once, and rows are added with a default
 * target, no profile and empty ids.
 */
#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/profiles/ProfileSettingsUnit.h"
#include "ui/profiles/ProfileUnit.h"

using namespace TVideoConverter;

namespace {

// Takes the place of the chooser's Target when there is no chooser. It has static lifetime, so the
// reference bound in AddRowWithChooserTarget does not dangle.
const TTarget NoTarget;

} // namespace

// Returns true only when the chooser closed with Ok, and only then runs perRow. The kind goes
// straight to BeginChoose: the disc loader passes 1, the other loading handlers pass 0.
bool TFreeMain::RunFirstProfilePrompt(int kind, const std::function<void(TCustomBarList*)>& perRow)
{
    if (!ProfileForm)
        return false;
    ProfileForm->BeginChoose(kind);
    // The same form also serves OnChangeProfile, where cancelling is allowed, so the button is
    // shown again below whatever the outcome.
    ProfileForm->MyButtonCancel->hide();
    const bool chosen = ProfileForm->exec() == ModalResult::Ok;
    if (chosen) {
        // A copy: the steps repaint rows but never add or remove any.
        const std::vector<TCustomBarList*> rows = JobList->Rows;
        for (TCustomBarList* row : rows) {
            // The callbacks passed by the loading handlers dereference row->Item unchecked, so a
            // row without an item has to be left out here.
            if (row->Item)
                perRow(row);
        }
    }
    ProfileForm->MyButtonCancel->show();
    return chosen;
}

// ProfileForm is a QPointer, so this is false both when no chooser was handed over and when the
// form has since been destroyed.
bool TFreeMain::ChooserHasProfile() const
{
    return ProfileForm && ProfileForm->CurrentProfile;
}

// The three bitrates are texts, and a single empty one makes the answer false;
// ApplyFirstQualityRule then leaves the target as it is.
bool TFreeMain::ChooserHasVideoBitrates() const
{
    if (!ChooserHasProfile())
        return false;
    const TVideoQuality& quality = ProfileForm->CurrentProfile->VideoQuality;
    return !quality.DefaultValue.isEmpty() && !quality.MaxVideoBitrate.isEmpty() && !quality.MinVideoBitrate.isEmpty();
}

// Falls back to level 1 when no profile is chosen, so callers need no check of their own.
int TFreeMain::ChooserQualityLevel() const
{
    return ChooserHasProfile() ? ProfileForm->CurrentProfile->VideoQuality.QualityLevel : 1;
}

// Needs a live ProfileForm: it is dereferenced unchecked, so call this after an accepted prompt or
// a true ChooserHasProfile. The profile and ids are stored before the updates, which bring the
// row's texts and icon in line with them.
void TFreeMain::TakeChosenProfile(TCustomBarList* row)
{
    row->Profile = ProfileForm->CurrentProfile;
    row->MajorId = ProfileForm->MajorId;
    row->GroupId = ProfileForm->SecondaryId;
    row->UpdateTarget();
    row->UpdateProfileIcon();
    row->update();
}

// Acts only on items that are TVideoData, and only when the chosen profile has all its bitrates. A
// target whose model is "CBR" gets the estimate even if the profile's model is not customizable; a
// target with another model gets it only if the profile's is. Otherwise the bounds for the
// profile's quality level apply.
void TFreeMain::ApplyFirstQualityRule(TCustomBarList* row)
{
    auto* video = dynamic_cast<TVideoData*>(row->Item.get());
    if (!video || !ChooserHasVideoBitrates())
        return;
    TTarget& target = video->Target;
    const TVideoQuality& quality = ProfileForm->CurrentProfile->VideoQuality;
    if (target.BitrateModel == QLatin1String("CBR") || quality.BitrateModel.Customizable)
        ApplyQualityEstimate(video, &target);
    else
        ApplyQualityBounds(&target, quality.QualityLevel);
}

// The first cast that succeeds decides the kind of row; an item of none of the three types adds no
// row. The list's add methods take the group id before the major id, and since both are QByteArray
// the compiler would not notice a swap.
void TFreeMain::AddRowWithChooserTarget(const std::shared_ptr<TDataBase>& item)
{
    const TTarget& target = ProfileForm ? ProfileForm->Target : NoTarget;
    TProfile* profile = ProfileForm ? ProfileForm->CurrentProfile : nullptr;
    const QByteArray majorId = ProfileForm ? ProfileForm->MajorId : QByteArray();
    const QByteArray groupId = ProfileForm ? ProfileForm->SecondaryId : QByteArray();
    if (auto online = std::dynamic_pointer_cast<TYoutubeData>(item))
        JobList->AddOnlineVideo(online, target, groupId, majorId, profile);
    else if (auto video = std::dynamic_pointer_cast<TVideoData>(item))
        JobList->AddVideo(video, target, groupId, majorId, profile);
    else if (auto photos = std::dynamic_pointer_cast<TImageData>(item))
        JobList->AddImageFolder(photos, target, groupId, majorId, profile);
}

// mainTitleTop is passed through to AddDvd by reference; OnDvdLoaded starts it at 0 and scrolls
// the list to the value it holds afterwards.
void TFreeMain::AddDvdRowsWithChooserTarget(const std::shared_ptr<TDvdData>& disc, int& mainTitleTop)
{
    JobList->AddDvd(disc, ProfileForm ? ProfileForm->Target : NoTarget, mainTitleTop,
        ProfileForm ? ProfileForm->SecondaryId : QByteArray(), ProfileForm ? ProfileForm->MajorId : QByteArray(),
        ProfileForm ? ProfileForm->CurrentProfile : nullptr);
}

void TFreeMain::AddMergeRowsWithChooserTarget(const std::shared_ptr<TMergeData>& merge)
{
    JobList->AddMerge(merge, ProfileForm ? ProfileForm->Target : NoTarget,
        ProfileForm ? ProfileForm->SecondaryId : QByteArray(), ProfileForm ? ProfileForm->MajorId : QByteArray(),
        ProfileForm ? ProfileForm->CurrentProfile : nullptr);
}

void TFreeMain::OnChangeProfile(TCustomBarList* row)
{
    if (!row || !ProfileForm)
        return;
    // The chooser's source kind follows CurrentSource, which the loading handlers set, and not the
    // row's own kind. A value other than these three buttons selects the disc kind.
    const bool videoSource
        = CurrentSource == ButtonVideo || CurrentSource == ButtonPhoto || CurrentSource == ButtonYoutube;
    ProfileForm->BeginChoose(videoSource ? TProfileForm::VideoSource : TProfileForm::DvdSource);
    ProfileForm->MyButtonCancel->show();
    if (ProfileForm->exec() != ModalResult::Ok)
        return;
    // The row's own record is filled first because the merge-group case below copies it from the
    // row to the members.
    row->Profile = ProfileForm->CurrentProfile;
    row->MajorId = ProfileForm->MajorId;
    row->GroupId = ProfileForm->SecondaryId;
    // The row shows the profile's title and gives its output name the profile's extension only when told:
    // painting draws the texts it has.
    row->UpdateTarget();
    row->UpdateProfileIcon();
    // The kind of row decides how far the choice reaches: the row alone, all rows of the list, or
    // a group with its members.
    switch (row->Kind) {
    case rkVideo:
    case rkImageFolder:
    case rkOnlineVideo:
        ApplyChosenProfile(row, &row->Item->Target);
        row->update();
        break;
    case rkDvd:
        // The disc's profile is every title's: all rows take its values (their records stay).
        for (TCustomBarList* each : JobList->Rows) {
            if (each->Item)
                ApplyChosenProfile(each, &each->Item->Target);
            each->update();
        }
        break;
    case rkMergeGroup:
        ApplyChosenProfile(row, &row->Item->Target);
        for (TCustomBarList* member : row->SubRows) {
            // The group's row goes in together with the member's target, so members are filled on
            // behalf of the group. A group of three members makes four calls: one for the group's
            // target and three for the members'.
            ApplyChosenProfile(row, &member->Item->Target);
            member->Profile = row->Profile;
            member->MajorId = row->MajorId;
            member->GroupId = row->GroupId;
            member->UpdateTarget();
            member->UpdateProfileIcon();
            member->update();
        }
        row->update();
        break;
    default:
        break;
    }
}

// The settings window is filled from CurrentRow and the given item; index serves only to address
// the row when the result is for that row alone.
void TFreeMain::OnProfileSettings(std::shared_ptr<TDataBase> item, int index)
{
    TCustomBarList* row = CurrentRow;
    if (!ChooserHasProfile() || !row || !item)
        return;
    TProfileSettingsForm form(this, ProfileForm, row->Profile, item.get(), row->MajorId, row->GroupId);
    if (row->Kind == rkDvd)
        form.SourceKind = TProfileForm::DvdSource;
    else if (row->Kind != rkOnlineVideo)
        form.SourceKind = TProfileForm::VideoSource;
    const MediaFileInfo* source = nullptr;
    // For a disc the default size comes from its main title, provided the index lies within the
    // titles: with 5 titles 0 to 4 are accepted, while -1 or 5 leaves no source and the size texts
    // untouched.
    if (row->Kind == rkDvd) {
        const auto* disc = dynamic_cast<const TDvdData*>(row->Item.get());
        const CompactDiscInfo* info = disc ? disc->DiscInfo.get() : nullptr;
        if (info && info->m_MainTitle >= 0 && info->m_MainTitle < int(info->m_TitleCount))
            source = &info->m_Titles[size_t(info->m_MainTitle)];
    } else if (row->Kind != rkOnlineVideo) {
        if (const auto* video = dynamic_cast<const TVideoData*>(row->Item.get()))
            source = video->VideoFile.get();
    }
    // A width the form already has is kept along with its height. The stream count is checked
    // before m_Video[0] is read; a first stream of 1920 x 1080 gives the texts "1920" and "1080".
    if (source && source->m_VideoCount > 0 && form.WidthText.isEmpty()) {
        form.WidthText = QString::number(source->m_Video[0].m_Width);
        form.HeightText = QString::number(source->m_Video[0].m_Height);
    }
    if (form.exec() != ModalResult::Ok)
        return;
    // Read after the window has closed, from the chooser that was handed to it, so a profile
    // changed there meanwhile is the one stored.
    TProfile* chosen = ProfileForm->CurrentProfile;
    // A disc's settings go to all rows even when ApplyToAll is 0. The two calls order their
    // arguments differently: SetRowTarget takes the ids before the profile, SetAllTargets the
    // profile before the ids.
    if (form.ApplyToAll == 0 && row->Kind != rkDvd)
        JobList->SetRowTarget(index, form.ResultTarget, ProfileForm->SecondaryId, ProfileForm->MajorId, chosen);
    else
        JobList->SetAllTargets(form.ResultTarget, chosen, ProfileForm->SecondaryId, ProfileForm->MajorId);
}
