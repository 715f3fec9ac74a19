#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A home of its own for runs of the real program: a temporary folder holding the XDG data, configuration
// and cache folders, a runtime folder only its owner may enter and a temporary folder, so that the program's
// data folder, single-instance lock and temporary files are the run's alone. Removed with the object.
class PrivateHome {
public:
    PrivateHome();

    // False when the folders could not be made.
    bool isValid() const { return m_valid; }
    QString path() const { return m_home.path(); }
    // Where the single-instance lock is.
    QString runtimeFolder() const;
    // The program's temporary folder ($TMPDIR).
    QString temporaryFolder() const;
    // The environment of a program that runs in this home on the xcb platform of the X display, with Qt's
    // own dialogs whatever desktop the machine has.
    QProcessEnvironment environment(const QString& display) const;

private:
    QTemporaryDir m_home;
    bool m_valid = false;
};
