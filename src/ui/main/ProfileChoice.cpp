/*
 * Carries the profile chooser's current choice into the job list. New items get their rows through
 * the Add methods, which pass on whatever the chooser holds; a new list's first prompt and a row's
 * profile button then run the chooser modally and write its answer into the existing rows.
 * Everything reads the choice through ChooserChoice at the moment of use, so a step that needs the
 * new answer must come after the modal window has closed.
 */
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
#include "ui/main/MainSources.h"
#include "ui/profiles/ProfileSettingsUnit.h"
#include "ui/profiles/ProfileUnit.h"

using namespace TVideoConverter;

namespace {

// Chosen keeps its target by reference, so the empty record has to outlive the call that returns
// it.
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

// The job list, current row and chooser are bound as references to the owner's pointer variables,
// not as copies: a pointer set or cleared later is seen here, and those variables must outlive
// this object.
ProfileChoice::ProfileChoice(QWidget& window, TBarListManage* const& jobList,
    const QPointer<TCustomBarList>& currentRow, const QPointer<TProfileForm>& chooser, const MainSources& sources)
    : Window(window)
    , JobList(jobList)
    , CurrentRow(currentRow)
    , ProfileForm(chooser)
    , Sources(sources)
{
}

ProfileChoice::Chosen ProfileChoice::ChooserChoice() const
{
    const TProfileForm* chooser = ProfileForm;
    if (!chooser)
        return { NoTarget, nullptr, {}, {} };
    // The target refers to the chooser's own record and follows its later changes, while the
    // profile pointer and both ids are copied as they are now.
    return { chooser->Target, chooser->CurrentProfile, chooser->MajorId, chooser->SecondaryId };
}

bool ProfileChoice::RunFirstProfilePrompt(int kind, const std::function<void(TCustomBarList*)>& perRow)
{
    TProfileForm* chooser = ProfileForm;
    if (!chooser)
        return false;
    chooser->BeginChoose(kind);
    chooser->MyButtonCancel->hide();
    // Any result other than Ok leaves the rows untouched and ends in false, even with Cancel
    // hidden.
    const bool chosen = chooser->exec() == ModalResult::Ok;
    if (chosen) {
        // A copy: the steps repaint rows but never add or remove any.
        const std::vector<TCustomBarList*> rows = JobList->Rows;
        for (TCustomBarList* row : rows) {
            if (row->Item)
                perRow(row);
        }
    }
    // Restored whatever the answer, since the same chooser is used again.
    chooser->MyButtonCancel->show();
    return chosen;
}

bool ProfileChoice::ChooserHasProfile() const
{
    return ChooserChoice().Profile != nullptr;
}

bool ProfileChoice::ChooserHasVideoBitrates() const
{
    const TProfile* profile = ChooserChoice().Profile;
    if (!profile)
        return false;
    const TVideoQuality& quality = profile->VideoQuality;
    // One missing rate is enough for false; the quality rules that depend on this are then
    // skipped.
    return !quality.DefaultValue.isEmpty() && !quality.MaxVideoBitrate.isEmpty() && !quality.MinVideoBitrate.isEmpty();
}

int ProfileChoice::ChooserQualityLevel() const
{
    const TProfile* profile = ChooserChoice().Profile;
    // Level 1 is the answer before a profile is chosen.
    return profile ? profile->VideoQuality.QualityLevel : 1;
}

void ProfileChoice::TakeChosenProfile(TCustomBarList* row)
{
    const Chosen chosen = ChooserChoice();
    // The row came with the chooser's record as it was before this answer (no level on a first start, the
    // last choice's after Clear); a row that no quality rule reached would keep that level.
    if (row->Item)
        ApplyChosenLevel(row->Item->Target);
    // The level is in the target before giveProfile refreshes the row's texts.
    giveProfile(row, chosen.Profile, chosen.MajorId, chosen.GroupId);
    row->update();
}

void ProfileChoice::ApplyChosenLevel(TTarget& target) const
{
    if (const TProfile* profile = ChooserChoice().Profile)
        target.VbrQuality = profile->VideoQuality.QualityLevel;
}

void ProfileChoice::ApplyFirstQualityRule(TCustomBarList* row)
{
    // The cast gives null for a row without an item as well as for one of another kind, so both
    // are left alone.
    auto* video = dynamic_cast<TVideoData*>(row->Item.get());
    if (!video || !ChooserHasVideoBitrates())
        return;
    TTarget& target = video->Target;
    // The profile can be used unchecked here: ChooserHasVideoBitrates has just returned true,
    // which it does only with a profile.
    const TVideoQuality& quality = ChooserChoice().Profile->VideoQuality;
    if (target.BitrateModel == QLatin1String("CBR") || quality.BitrateModel.Customizable)
        ApplyQualityEstimate(video, &target);
    else
        ApplyQualityBounds(&target, quality.QualityLevel);
}

void ProfileChoice::AddRowWithChooserTarget(const std::shared_ptr<TDataBase>& item)
{
    const Chosen c = ChooserChoice();
    // The first matching cast decides, so the order matters for a type that fits more than one. An
    // item that fits none gets no row.
    if (auto online = std::dynamic_pointer_cast<TYoutubeData>(item))
        JobList->AddOnlineVideo(online, c.Target, c.GroupId, c.MajorId, c.Profile);
    else if (auto video = std::dynamic_pointer_cast<TVideoData>(item))
        JobList->AddVideo(video, c.Target, c.GroupId, c.MajorId, c.Profile);
    else if (auto photos = std::dynamic_pointer_cast<TImageData>(item))
        JobList->AddImageFolder(photos, c.Target, c.GroupId, c.MajorId, c.Profile);
}

void ProfileChoice::AddDvdRowsWithChooserTarget(const std::shared_ptr<TDvdData>& disc, int& mainTitleTop)
{
    const Chosen c = ChooserChoice();
    // The position goes by reference through to the job list; OnDvdLoaded scrolls the list to it
    // afterwards.
    JobList->AddDvd(disc, c.Target, mainTitleTop, c.GroupId, c.MajorId, c.Profile);
}

void ProfileChoice::AddMergeRowsWithChooserTarget(const std::shared_ptr<TMergeData>& merge)
{
    const Chosen c = ChooserChoice();
    JobList->AddMerge(merge, c.Target, c.GroupId, c.MajorId, c.Profile);
}

void ProfileChoice::OnChangeProfile(TCustomBarList* row)
{
    TProfileForm* chooser = ProfileForm;
    if (!row || !chooser)
        return;
    // The kind follows the list's source, not the row that was clicked.
    chooser->BeginChoose(Sources.VideoSourceChosen() ? TProfileForm::VideoSource : TProfileForm::DvdSource);
    chooser->MyButtonCancel->show();
    if (chooser->exec() != ModalResult::Ok)
        return;
    // The row shows the profile's title and gives its output name the profile's extension only when told:
    // painting draws the texts it has.
    const Chosen chosen = ChooserChoice();
    giveProfile(row, chosen.Profile, chosen.MajorId, chosen.GroupId);
    // The level goes with the profile: a target that kept its old one would take the quality options of the
    // profile it had before, whatever the new tile's slider says.
    const auto apply = [this](TCustomBarList* nameRow, TTarget& target) {
        // The level is written last, so it stands whatever the step before left in VbrQuality.
        ApplyChosenProfile(nameRow, &target);
        ApplyChosenLevel(target);
    };
    switch (row->Kind) {
    case rkVideo:
    case rkImageFolder:
    case rkOnlineVideo:
        apply(row, row->Item->Target);
        row->update();
        break;
    case rkDvd:
        // The disc's profile is every title's: all rows take its values (their records stay).
        for (TCustomBarList* each : JobList->Rows) {
            // A row without an item has no target to change and is only repainted.
            if (each->Item)
                apply(each, each->Item->Target);
            each->update();
        }
        break;
    case rkMergeGroup:
        apply(row, row->Item->Target);
        for (TCustomBarList* member : row->SubRows) {
            // The member's target is changed with the group's row as the name row; the member then
            // takes the profile and ids that the group's row received above.
            apply(row, member->Item->Target);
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
    TCustomBarList* row = CurrentRow;
    if (!ChooserHasProfile() || !row || !item)
        return;
    // The form starts from the current row's own profile and ids, which may differ from the
    // chooser's present choice.
    TProfileSettingsForm form(&Window, ProfileForm, row->Profile, item.get(), row->MajorId, row->GroupId);
    // An online row matches neither case and leaves the form's source kind as it was built.
    if (row->Kind == rkDvd)
        form.SourceKind = TProfileForm::DvdSource;
    else if (row->Kind != rkOnlineVideo)
        form.SourceKind = TProfileForm::VideoSource;
    // Points into data the row's item holds; it stays null when no usable source is found, and the
    // size is then not filled in.
    const MediaFileInfo* source = nullptr;
    if (row->Kind == rkDvd) {
        const auto* disc = dynamic_cast<const TDvdData*>(row->Item.get());
        const CompactDiscInfo* info = disc ? disc->DiscInfo.get() : nullptr;
        // With five titles, main titles 0 to 4 pass; -1 or 5 leaves the source null instead of
        // reading outside the list.
        if (info && info->m_MainTitle >= 0 && info->m_MainTitle < int(info->m_TitleCount))
            source = &info->m_Titles[size_t(info->m_MainTitle)];
    } else if (row->Kind != rkOnlineVideo) {
        if (const auto* video = dynamic_cast<const TVideoData*>(row->Item.get()))
            source = video->VideoFile.get();
    }
    // A width already in the form wins. Otherwise the first video stream gives both sizes, so a
    // 1280x720 source fills in "1280" and "720".
    if (source && source->m_VideoCount > 0 && form.WidthText.isEmpty()) {
        form.WidthText = QString::number(source->m_Video[0].m_Width);
        form.HeightText = QString::number(source->m_Video[0].m_Height);
    }
    if (form.exec() != ModalResult::Ok)
        return;
    // Read once the form has closed, so a choice changed while it was open is the one that counts.
    const Chosen chosen = ChooserChoice();
    // One row is changed only when ApplyToAll is 0 and the row is no disc; a disc row sends the
    // result to all targets even with 0.
    if (form.ApplyToAll == 0 && row->Kind != rkDvd)
        JobList->SetRowTarget(index, form.ResultTarget, chosen.GroupId, chosen.MajorId, chosen.Profile);
    else
        JobList->SetAllTargets(form.ResultTarget, chosen.Profile, chosen.GroupId, chosen.MajorId);
}
