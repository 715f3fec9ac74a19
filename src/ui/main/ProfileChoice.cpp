#include "ui/main/ProfileChoice.h"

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
#include "ui/main/FreeMain.h"
#include "ui/profiles/ProfileSettingsUnit.h"
#include "ui/profiles/ProfileUnit.h"

using namespace TVideoConverter;

namespace {

const TTarget NoTarget;

// The row takes the profile's record and ids and shows the profile's texts and icon; painting is the
// caller's.
void giveProfile(TCustomBarList* row, TProfile* profile, const QByteArray& majorId, const QByteArray& groupId)
{
    row->Profile = profile;
    row->MajorId = majorId;
    row->GroupId = groupId;
    row->UpdateTarget();
    row->UpdateProfileIcon();
}

} // namespace

ProfileChoice::ProfileChoice(TFreeMain& window)
    : Window(window)
{
}

bool ProfileChoice::RunFirstProfilePrompt(int kind, const std::function<void(TCustomBarList*)>& perRow)
{
    if (!Window.ProfileForm)
        return false;
    Window.ProfileForm->BeginChoose(kind);
    Window.ProfileForm->MyButtonCancel->hide();
    const bool chosen = Window.ProfileForm->exec() == ModalResult::Ok;
    if (chosen) {
        // A copy: the steps repaint rows but never add or remove any.
        const std::vector<TCustomBarList*> rows = Window.JobList->Rows;
        for (TCustomBarList* row : rows) {
            if (row->Item)
                perRow(row);
        }
    }
    Window.ProfileForm->MyButtonCancel->show();
    return chosen;
}

bool ProfileChoice::ChooserHasProfile() const
{
    return Window.ProfileForm && Window.ProfileForm->CurrentProfile;
}

bool ProfileChoice::ChooserHasVideoBitrates() const
{
    if (!ChooserHasProfile())
        return false;
    const TVideoQuality& quality = Window.ProfileForm->CurrentProfile->VideoQuality;
    return !quality.DefaultValue.isEmpty() && !quality.MaxVideoBitrate.isEmpty() && !quality.MinVideoBitrate.isEmpty();
}

int ProfileChoice::ChooserQualityLevel() const
{
    return ChooserHasProfile() ? Window.ProfileForm->CurrentProfile->VideoQuality.QualityLevel : 1;
}

void ProfileChoice::TakeChosenProfile(TCustomBarList* row)
{
    giveProfile(row, Window.ProfileForm->CurrentProfile, Window.ProfileForm->MajorId, Window.ProfileForm->SecondaryId);
    row->update();
}

void ProfileChoice::ApplyFirstQualityRule(TCustomBarList* row)
{
    auto* video = dynamic_cast<TVideoData*>(row->Item.get());
    if (!video || !ChooserHasVideoBitrates())
        return;
    TTarget& target = video->Target;
    const TVideoQuality& quality = Window.ProfileForm->CurrentProfile->VideoQuality;
    if (target.BitrateModel == QLatin1String("CBR") || quality.BitrateModel.Customizable)
        ApplyQualityEstimate(video, &target);
    else
        ApplyQualityBounds(&target, quality.QualityLevel);
}

void ProfileChoice::AddRowWithChooserTarget(const std::shared_ptr<TDataBase>& item)
{
    const TTarget& target = Window.ProfileForm ? Window.ProfileForm->Target : NoTarget;
    TProfile* profile = Window.ProfileForm ? Window.ProfileForm->CurrentProfile : nullptr;
    const QByteArray majorId = Window.ProfileForm ? Window.ProfileForm->MajorId : QByteArray();
    const QByteArray groupId = Window.ProfileForm ? Window.ProfileForm->SecondaryId : QByteArray();
    if (auto online = std::dynamic_pointer_cast<TYoutubeData>(item))
        Window.JobList->AddOnlineVideo(online, target, groupId, majorId, profile);
    else if (auto video = std::dynamic_pointer_cast<TVideoData>(item))
        Window.JobList->AddVideo(video, target, groupId, majorId, profile);
    else if (auto photos = std::dynamic_pointer_cast<TImageData>(item))
        Window.JobList->AddImageFolder(photos, target, groupId, majorId, profile);
}

void ProfileChoice::AddDvdRowsWithChooserTarget(const std::shared_ptr<TDvdData>& disc, int& mainTitleTop)
{
    Window.JobList->AddDvd(disc, Window.ProfileForm ? Window.ProfileForm->Target : NoTarget, mainTitleTop,
        Window.ProfileForm ? Window.ProfileForm->SecondaryId : QByteArray(),
        Window.ProfileForm ? Window.ProfileForm->MajorId : QByteArray(),
        Window.ProfileForm ? Window.ProfileForm->CurrentProfile : nullptr);
}

void ProfileChoice::AddMergeRowsWithChooserTarget(const std::shared_ptr<TMergeData>& merge)
{
    Window.JobList->AddMerge(merge, Window.ProfileForm ? Window.ProfileForm->Target : NoTarget,
        Window.ProfileForm ? Window.ProfileForm->SecondaryId : QByteArray(),
        Window.ProfileForm ? Window.ProfileForm->MajorId : QByteArray(),
        Window.ProfileForm ? Window.ProfileForm->CurrentProfile : nullptr);
}

void ProfileChoice::OnChangeProfile(TCustomBarList* row)
{
    if (!row || !Window.ProfileForm)
        return;
    const TMyButton* source = Window.Sources->CurrentSource;
    const bool videoSource
        = source == Window.ButtonVideo || source == Window.ButtonPhoto || source == Window.ButtonYoutube;
    Window.ProfileForm->BeginChoose(videoSource ? TProfileForm::VideoSource : TProfileForm::DvdSource);
    Window.ProfileForm->MyButtonCancel->show();
    if (Window.ProfileForm->exec() != ModalResult::Ok)
        return;
    // The row shows the profile's title and gives its output name the profile's extension only when told:
    // painting draws the texts it has.
    giveProfile(row, Window.ProfileForm->CurrentProfile, Window.ProfileForm->MajorId, Window.ProfileForm->SecondaryId);
    switch (row->Kind) {
    case rkVideo:
    case rkImageFolder:
    case rkOnlineVideo:
        ApplyChosenProfile(row, &row->Item->Target);
        row->update();
        break;
    case rkDvd:
        // The disc's profile is every title's: all rows take its values (their records stay).
        for (TCustomBarList* each : Window.JobList->Rows) {
            if (each->Item)
                ApplyChosenProfile(each, &each->Item->Target);
            each->update();
        }
        break;
    case rkMergeGroup:
        ApplyChosenProfile(row, &row->Item->Target);
        for (TCustomBarList* member : row->SubRows) {
            ApplyChosenProfile(row, &member->Item->Target);
            giveProfile(member, row->Profile, row->MajorId, row->GroupId);
            member->update();
        }
        row->update();
        break;
    default:
        break;
    }
}

void ProfileChoice::OnProfileSettings(std::shared_ptr<TDataBase> item, int index)
{
    TCustomBarList* row = Window.CurrentRow;
    if (!ChooserHasProfile() || !row || !item)
        return;
    TProfileSettingsForm form(&Window, Window.ProfileForm, row->Profile, item.get(), row->MajorId, row->GroupId);
    if (row->Kind == rkDvd)
        form.SourceKind = TProfileForm::DvdSource;
    else if (row->Kind != rkOnlineVideo)
        form.SourceKind = TProfileForm::VideoSource;
    const MediaFileInfo* source = nullptr;
    if (row->Kind == rkDvd) {
        const auto* disc = dynamic_cast<const TDvdData*>(row->Item.get());
        const CompactDiscInfo* info = disc ? disc->DiscInfo.get() : nullptr;
        if (info && info->m_MainTitle >= 0 && info->m_MainTitle < int(info->m_TitleCount))
            source = &info->m_Titles[size_t(info->m_MainTitle)];
    } else if (row->Kind != rkOnlineVideo) {
        if (const auto* video = dynamic_cast<const TVideoData*>(row->Item.get()))
            source = video->VideoFile.get();
    }
    if (source && source->m_VideoCount > 0 && form.WidthText.isEmpty()) {
        form.WidthText = QString::number(source->m_Video[0].m_Width);
        form.HeightText = QString::number(source->m_Video[0].m_Height);
    }
    if (form.exec() != ModalResult::Ok)
        return;
    TProfile* chosen = Window.ProfileForm->CurrentProfile;
    if (form.ApplyToAll == 0 && row->Kind != rkDvd)
        Window.JobList->SetRowTarget(
            index, form.ResultTarget, Window.ProfileForm->SecondaryId, Window.ProfileForm->MajorId, chosen);
    else
        Window.JobList->SetAllTargets(
            form.ResultTarget, chosen, Window.ProfileForm->SecondaryId, Window.ProfileForm->MajorId);
}
