#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <thread>

class TProfielManager;

// Reading the shipped profile catalogues is a large part of the program's start. The start-up reads them on
// a worker thread while it builds the windows before the profile chooser; the chooser takes them when it
// loads its trees, and reads them itself when none were read for its folder and language. While a preload
// runs, nothing else may use the profile reader (its state is process-wide): the start-up creates it before
// the chooser, the reader's first user, which waits for it.
class CataloguePreload {
public:
    // Starts reading `folder`/video and `folder`/dvd in `languageCode`; the one current preload from now on.
    CataloguePreload(const QString& folder, const QByteArray& languageCode);
    // Waits for the reading to end; what nobody took is deleted.
    ~CataloguePreload();
    CataloguePreload(const CataloguePreload&) = delete;
    CataloguePreload& operator=(const CataloguePreload&) = delete;

    // Moves the current preload's catalogues into `video` and `dvd` (replacing their content) after waiting
    // for them, when one was started for this folder and language and is not taken yet; false otherwise,
    // with both left alone. What the reading threw is thrown here, as reading here would have.
    static bool Take(
        const QString& folder, const QByteArray& languageCode, TProfielManager& video, TProfielManager& dvd);

private:
    QString m_folder;
    QByteArray m_languageCode;
    std::unique_ptr<TProfielManager> m_video;
    std::unique_ptr<TProfielManager> m_dvd;
    std::thread m_reader;
    std::exception_ptr m_failure;
    bool m_taken = false;
};
