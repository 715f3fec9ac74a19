#pragma once

#include "profiles/ProfielManager.h"
#include "ui/chooser/ChooserList.h"
#include "ui/chooser/ChooserPictures.h"

#include <QPointer>

#include <array>
#include <memory>

class TMajorMenu;

// The category list of the profile chooser. It owns the video and the DVD catalogue and builds from one of
// them the rows of a source kind: the recent row, the frequently used categories, then one captioned
// section per profile class. Presses reach the chooser window only as posted chooser messages.
class TProfileMajorManage : public TChooserList {
    Q_OBJECT

public:
    enum Mode { VideoMode = 0, DvdMode = 1 };
    // The class of the frequently used categories, and the class name the recent row carries.
    static constexpr char FrequentClass[] = "Frequently_Profile_Class";
    static constexpr char RecentClass[] = "Recent_Profile_Class";

    // The caption of a section header row of the profile class in the current language; empty for a class
    // that has no section.
    static QString HeaderCaption(const QString& className);

    explicit TProfileMajorManage(QWidget* owner = nullptr);
    ~TProfileMajorManage() override;

    // Loads both catalogues from "<folder>/video" and "<folder>/dvd" in the current language. The rows
    // and remembered categories point into the old catalogues, so they go first.
    void LoadProfileTrees(const QString& folder);
    // Adds the rows of mode 0 (video) or 1 (DVD); any other mode adds nothing. Call Clear first.
    void BuildCategories(int mode);
    // Reloads the worded pictures in the current language: the free-use section's badge (one missing in
    // both that language and English keeps its picture) and the rows' icons, a default icon among them.
    void LoadLanguagePictures();

    void SetRecentCount(int count) { m_recentCount = count; }
    QObject* NotifyWindow() const { return m_notifyWindow; }
    void SetNotifyWindow(QObject* window) { m_notifyWindow = window; }
    TProfielManager& VideoCatalogue() { return m_video; }
    TProfielManager& DvdCatalogue() { return m_dvd; }
    TMajorMenu* Row(int index) const;
    // The category row with the identity a chooser message carries, or null when it is gone.
    TMajorMenu* FindRow(ChooserRowId id) const;

private:
    void AddFrequentAndRecent(int mode);
    void AddCategory(TProfielManager& catalogue, const char* className, const QString& caption);
    void AddHeaderRow(const QString& className, const QString& caption);
    void AddMajorRow(TProfileMajorMenu* major);
    TMajorMenu* NewCategoryRow(TProfileMajorMenu* major);

    TProfielManager m_video;
    TProfielManager m_dvd;
    int m_recentCount = 0;
    QPointer<QObject> m_notifyWindow;
    // Per catalogue: the "008" category met in the frequently used class, and the record the recent row
    // stands for (a copy of that class's first category, kept for the list's life). One remembered category
    // for both would end a DVD build with a row of video profiles, whose commands no disc item can run.
    std::array<TProfileMajorMenu*, 2> m_remembered {};
    std::array<std::unique_ptr<TProfileMajorMenu>, 2> m_recentMajor;
    TRowPictures m_headerPictures;
    TRowPictures m_rowPictures;
    QImage m_arrow;
    QImage m_selectedArrow;
    QImage m_badge;
    QImage m_noBadge;
};
