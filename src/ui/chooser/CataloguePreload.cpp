/*
 * Reads the video and DVD catalogues on a worker thread into managers that the object owns, then
 * moves them once into the caller's. `current` leads the static Take to the object. Take joins the
 * thread before it touches the managers or m_failure, so they need no lock.
 */
#include "ui/chooser/CataloguePreload.h"

#include "profiles/ProfielManager.h"

#include <utility>

namespace {

// Set by the start-up's preload for its lifetime; only the user-interface thread reads or changes it.
CataloguePreload* current = nullptr;

QString videoFolder(const QString& folder)
{
    return folder + QStringLiteral("/video");
}

QString dvdFolder(const QString& folder)
{
    return folder + QStringLiteral("/dvd");
}

void moveCatalogue(TProfielManager& from, TProfielManager& to)
{
    to.Clear();
    to.Profiles = std::move(from.Profiles);
    to.SecondaryMenus = std::move(from.SecondaryMenus);
    to.MajorMenus = std::move(from.MajorMenus);
    to.Folder = std::move(from.Folder);
}

} // namespace

CataloguePreload::CataloguePreload(const QString& folder, const QByteArray& languageCode)
    : m_folder(folder)
    , m_languageCode(languageCode)
    , m_video(std::make_unique<TProfielManager>())
    , m_dvd(std::make_unique<TProfielManager>())
{
    // Started in the body because m_failure and m_taken are declared after m_reader and would not
    // be initialised yet in its initialiser.
    m_reader = std::thread([this] {
        try {
            m_video->Load(videoFolder(m_folder), m_languageCode);
            m_dvd->Load(dvdFolder(m_folder), m_languageCode);
        } catch (...) {
            // An exception leaving the thread function would terminate the program, so it is kept
            // for Take.
            m_failure = std::current_exception();
        }
    });
    current = this;
}

CataloguePreload::~CataloguePreload()
{
    if (current == this)
        current = nullptr;
    if (m_reader.joinable())
        m_reader.join();
}

bool CataloguePreload::Take(
    const QString& folder, const QByteArray& languageCode, TProfielManager& video, TProfielManager& dvd)
{
    if (!current || current->m_taken || current->m_folder != folder || current->m_languageCode != languageCode)
        return false;
    current->m_reader.join();
    // Set before the rethrow, so that a later call returns false instead of joining the thread
    // again.
    current->m_taken = true;
    if (current->m_failure)
        std::rethrow_exception(current->m_failure);
    moveCatalogue(*current->m_video, video);
    moveCatalogue(*current->m_dvd, dvd);
    return true;
}
