#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class MainSources;
class QWidget;
class TBarListManage;
class TCustomBarList;
class TProfile;
class TProfileForm;
namespace TVideoConverter {
class TDataBase;
class TDvdData;
class TMergeData;
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// How the main window's rows get their output profiles: the chooser asked for a new list's profile or a
// row's new one, the profile settings window, and the chosen profile's record written into the rows'
// targets. Before the first choice (or without a chooser) rows are added with an empty target and no
// profile.
//
// Owns: nothing beyond the profile settings window while it shows.
// Given: the main window (that window's owner), its job list (read through the window's own pointer) and
// current row, the profile chooser the start-up hands the window (none in a window built alone) and the
// sources, whose kind picks the chooser's list.
class ProfileChoice : public QObject {
    Q_OBJECT

public:
    ProfileChoice(QWidget& window, TBarListManage* const& jobList, const QPointer<TCustomBarList>& currentRow,
        const QPointer<TProfileForm>& chooser, const MainSources& sources);

    // Asks for the output profile of a new list (kind 0 video, 1 DVD) with Cancel hidden; on OK runs
    // `perRow` for every row in order. False when no profile was chosen.
    bool RunFirstProfilePrompt(int kind, const std::function<void(TCustomBarList*)>& perRow);
    // A row's profile button: the chooser for the list's kind of source; a DVD's or merge group's profile
    // goes to all of its rows, with the profile's quality level.
    void OnChangeProfile(TCustomBarList* row);
    // The profile settings window on the current row's item; its result goes to the row at the index or,
    // when asked (and always for a disc), to every row.
    // Holds the item while its window shows.
    void OnProfileSettings(std::shared_ptr<TVideoConverter::TDataBase> item, int index);

    // Applying the chosen profile to a row's target; nothing before a choice.
    void ApplyChosenProfile(TCustomBarList* row, TVideoConverter::TTarget* target);
    void ApplyQualityBounds(TVideoConverter::TTarget* target, int level);
    void ApplyQualityEstimate(TVideoConverter::TVideoData* item, TVideoConverter::TTarget* target);
    // The per-row steps after a first profile: the profile's quality level into the row's target (whichever
    // quality rule ran), the profile's record and texts, the target texts, the icon.
    void TakeChosenProfile(TCustomBarList* row);
    // The quality rule of a first profile for a video row: the estimate for a "CBR" target or an editable
    // model, the bounds by the profile's level otherwise; nothing without the three bit rates.
    void ApplyFirstQualityRule(TCustomBarList* row);

    bool ChooserHasProfile() const;
    // The chosen profile has a default, a maximum and a minimum video bit rate.
    bool ChooserHasVideoBitrates() const;
    int ChooserQualityLevel() const;

    // Adds the rows of a new item with the chooser's target record, ids and profile (none before a choice).
    void AddRowWithChooserTarget(const std::shared_ptr<TVideoConverter::TDataBase>& item);
    void AddDvdRowsWithChooserTarget(const std::shared_ptr<TVideoConverter::TDvdData>& disc, int& mainTitleTop);
    void AddMergeRowsWithChooserTarget(const std::shared_ptr<TVideoConverter::TMergeData>& merge);

private:
    // What the chooser hands a row: its target record, its chosen profile and the chosen category and group
    // ids. Before the first choice there is no profile; without a chooser the target is empty as well.
    struct Chosen {
        const TVideoConverter::TTarget& Target;
        TProfile* Profile;
        QByteArray MajorId;
        QByteArray GroupId;
    };
    Chosen ChooserChoice() const;
    // The chosen profile's quality level into the target; nothing before a choice.
    void ApplyChosenLevel(TVideoConverter::TTarget& target) const;

    QWidget& Window;
    TBarListManage* const& JobList;
    const QPointer<TCustomBarList>& CurrentRow;
    const QPointer<TProfileForm>& ProfileForm;
    const MainSources& Sources;
};
