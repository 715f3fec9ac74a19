/*
 * Turns a profile catalogue into the rows of the chooser's category list. LoadProfileTrees fills
 * the video and the DVD catalogue, and BuildCategories then walks one of them: recent row and
 * frequent categories first, captioned sections next, the remembered category last. Category rows
 * point into the catalogues and at pictures held here, so rows must be cleared before either goes.
 * The notify window and the recent count are read during a build and have to be set before it.
 */
#include "ui/chooser/ProfileMajorManage.h"

#include "foundation/Language.h"
#include "ui/chooser/CataloguePreload.h"
#include "ui/chooser/MajorMenu.h"

namespace {
constexpr char RememberedMajorId[] = "008";
// Within a section this category is moved to the top; in the frequent class it gets no row.
constexpr char SectionFirstMajorId[] = "009";
constexpr char BadgeName[] = "PROFILE_FREEUSEPROFILE";

struct Section {
    const char* className;
    const char* textKey;
    const char* english;
};

// Kept out of the table below because a video build must not show this section; HeaderCaption
// therefore tests it separately.
const Section DvdBackupSection = { "DVDBackup_Profile_Class", "PROFILE_ITEM_DVD_BACKUP_PROFILE", "DVD Backup Profile" };
const Section Sections[] = {
    { "Free_Profile_Class", "PROFILE_ITEM_FREE_PROFILE", "Free Use Profile" },
    { "Device_Profile_Class", "PROFILE_ITEM_DEVICE_PROFILE", "Device Profile" },
    { "WebVideo_Profile_Class", "PROFILE_ITEM_WEB_VIDEO_PROFILE", "Web Video Profile" },
    { "General_Profile_Class", "PROFILE_ITEM_COMMON_PROFILE", "Common Video / Music Profile" },
};

QString captionOf(const Section& section)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(
        QString::fromLatin1(section.textKey), QString::fromLatin1(section.english));
}
} // namespace

QString TProfileMajorManage::HeaderCaption(const QString& className)
{
    if (className == QLatin1String(DvdBackupSection.className))
        return captionOf(DvdBackupSection);
    for (const Section& section : Sections) {
        if (className == QLatin1String(section.className))
            return captionOf(section);
    }
    return QString();
}

TProfileMajorManage::TProfileMajorManage(QWidget* owner)
    : TChooserList(owner)
    , m_headerPictures(LoadRowPictures("PROFILE_MAJOR", "PROFILE_MAJOR", "PROFILE_MAJOR"))
    , m_rowPictures(LoadRowPictures("PROFILE_SECOND_NOR", "PROFILE_SECOND_ON", "PROFILE_SECOND_DOWN"))
    , m_arrow(LoadSkinPicture("PROFILE_SECONDARY_NXT"))
    , m_selectedArrow(LoadSkinPicture("PROFILE_SECONDARY_ON"))
    , m_badge(LoadLanguagePicture(BadgeName))
{
}

TProfileMajorManage::~TProfileMajorManage()
{
    // The rows point at pictures and catalogue records owned by members, which are destroyed
    // before the base class part.
    Clear();
}

void TProfileMajorManage::LoadProfileTrees(const QString& folder)
{
    Clear();
    m_remembered = {};
    const QByteArray language = TLanguage::Instance()->GetLanguageCode().toLatin1();
    // When the preload delivers, both catalogues are taken from it and nothing is read here;
    // otherwise both are emptied and loaded from the folder.
    if (CataloguePreload::Take(folder, language, m_video, m_dvd))
        return;
    m_video.Clear();
    m_video.Load(folder + QStringLiteral("/video"), language);
    m_dvd.Clear();
    m_dvd.Load(folder + QStringLiteral("/dvd"), language);
}

void TProfileMajorManage::BuildCategories(int mode)
{
    // The mode also indexes the two-element arrays of remembered and recent records, so another
    // value must not get past this point.
    if (mode != VideoMode && mode != DvdMode)
        return;
    TProfielManager& catalogue = mode == VideoMode ? m_video : m_dvd;
    AddFrequentAndRecent(mode);
    if (mode == DvdMode)
        AddCategory(catalogue, DvdBackupSection.className, captionOf(DvdBackupSection));
    for (const Section& section : Sections)
        AddCategory(catalogue, section.className, captionOf(section));
    // The remembered category already has a row among the frequent ones, so this adds a second row
    // for the same record. It is looked up after AddFrequentAndRecent, which sets it.
    if (TProfileMajorMenu* remembered = m_remembered[static_cast<size_t>(mode)])
        AddMajorRow(remembered);
}

void TProfileMajorManage::LoadLanguagePictures()
{
    const QImage badge = LoadLanguagePicture(BadgeName);
    // Header rows hold the address of m_badge, so assigning to it changes their picture without
    // touching the rows; the update below repaints them.
    if (!badge.isNull())
        m_badge = badge;
    for (int i = 0; i < RowCount(); ++i) {
        TMajorMenu* row = Row(i);
        // Header rows are built without a category and have no icon to reload.
        if (row->Major())
            row->SetIcon(LoadChooserIcon(row->Major()->IconID));
        row->update();
    }
}

TMajorMenu* TProfileMajorManage::Row(int index) const
{
    return static_cast<TMajorMenu*>(RowAt(index));
}

TMajorMenu* TProfileMajorManage::FindRow(ChooserRowId id) const
{
    return static_cast<TMajorMenu*>(RowById(id));
}

void TProfileMajorManage::AddFrequentAndRecent(int mode)
{
    TProfielManager& catalogue = mode == VideoMode ? m_video : m_dvd;
    TProfielManager::MajorList* majors = catalogue.FindMajorMenu(FrequentClass);
    // Without frequent categories there is no recent row either, and the sections start the list.
    if (!majors || majors->empty())
        return;
    // The recent row stands for a record of its own: the window may hold on to it across builds, so one
    // record per catalogue lives as long as the list and is only refreshed.
    std::unique_ptr<TProfileMajorMenu>& recent = m_recentMajor[static_cast<size_t>(mode)];
    if (!recent)
        recent = std::make_unique<TProfileMajorMenu>();
    // The record takes over identity and title but not IconID, so the recent row does not get the
    // first category's icon from here.
    recent->ID = majors->front().ID;
    recent->Title = majors->front().Title;
    TMajorMenu* row = NewCategoryRow(recent.get());
    row->SetClassName(QString::fromLatin1(RecentClass));
    row->SetSelected(m_recentCount > 0);
    // The top is a fixed 0 rather than NextTop, which is why the list has to be empty when a build
    // starts.
    Append(row, 0, 0, m_rowPictures.Normal.Left.height());
    postChooserMessage(m_notifyWindow, ChooserMessage::RecentRow, row->Id());
    // Starts at 1 because the recent row stands in for the first category. With 001, 008, 009, 010
    // the list shows recent, 008, 010, and 008 is remembered.
    for (size_t i = 1; i < majors->size(); ++i) {
        TProfileMajorMenu& major = (*majors)[i];
        if (major.ID == RememberedMajorId)
            m_remembered[static_cast<size_t>(mode)] = &major;
        if (major.ID != SectionFirstMajorId)
            AddMajorRow(&major);
    }
}

void TProfileMajorManage::AddCategory(TProfielManager& catalogue, const char* className, const QString& caption)
{
    TProfielManager::MajorList* majors = catalogue.FindMajorMenu(className);
    if (!majors || majors->empty())
        return;
    AddHeaderRow(QString::fromLatin1(className), caption);
    // Two passes bring category 009 to the front and keep the catalogue's order for the rest: 012,
    // 009, 010 becomes 009, 012, 010. The break and the test in the second pass leave a repeated
    // 009 with one row.
    for (TProfileMajorMenu& major : *majors) {
        if (major.ID == SectionFirstMajorId) {
            AddMajorRow(&major);
            break;
        }
    }
    for (TProfileMajorMenu& major : *majors) {
        if (major.ID != SectionFirstMajorId)
            AddMajorRow(&major);
    }
}

void TProfileMajorManage::AddHeaderRow(const QString& className, const QString& caption)
{
    auto* row = new TMajorMenu(NextRowId(), &m_headerPictures, &m_arrow, &m_selectedArrow, &m_badge);
    row->SetCaption(caption);
    row->SetClassName(className);
    Append(row, 0, NextTop(), m_headerPictures.Normal.Left.height());
}

void TProfileMajorManage::AddMajorRow(TProfileMajorMenu* major)
{
    Append(NewCategoryRow(major), 0, NextTop(), m_rowPictures.Normal.Left.height());
}

TMajorMenu* TProfileMajorManage::NewCategoryRow(TProfileMajorMenu* major)
{
    // m_noBadge is a null image, so a category row is handed a valid pointer but no badge picture.
    auto* row = new TMajorMenu(NextRowId(), &m_rowPictures, &m_arrow, &m_selectedArrow, &m_noBadge);
    row->SetMajor(major);
    row->SetIcon(LoadChooserIcon(major->IconID));
    return row;
}
