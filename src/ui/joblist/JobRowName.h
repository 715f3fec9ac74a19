#pragma once

#include <QRect>
#include <QString>

class TCustomBarList;

// The target texts and output name of one job-list row: the profile's suffix and title; the name the row
// starts with, by its kind; the extension rule as the profile changes; and the name edit, made where the
// first layout placed it when the user first presses on the name. The row owns this object and keeps the
// texts (Suffix, PreviousSuffix, ProfileTitle), the name (OutputName) and the edit (NameEdit).
class TJobRowName {
public:
    explicit TJobRowName(TCustomBarList& row);

    // The file name without extension of a path: the characters before the first occurrence of the
    // extension text ("a.mp4x.mp4" gives "a"); a name without extension gives "".
    static QString FileNameWithoutExtension(const QString& path);
    // The output name rule after a profile change: `text` is sanitised with MakeDiscName, then gets the
    // new suffix, keeps it or has its old extension replaced. `firstCase` applies the rule's first case
    // (no previous suffix: always append), which the paint-time variant leaves out.
    static QString ApplyExtensionRule(
        const QString& text, const QString& suffix, const QString& previousSuffix, bool firstCase);

    // Takes Suffix and ProfileTitle (in the current language) from the profile, keeping the old suffix in
    // PreviousSuffix.
    void RefreshProfileTexts();
    // An online row whose video is only downloaded, not converted.
    bool IsDownloadOnly() const;
    // The target line of the rows that show one: "Target: " and the profile's title, or " Download" on an
    // online row that is only downloaded.
    QString TargetText() const;

    // The source's base name used before the row has its name.
    QString SourceBaseName() const;
    // The output name from the name (extension rule) or, before the row has its name, from the source.
    void UpdateTarget();
    // Gives the row its name as its first layout does, so that a row added out of view is named as one in view.
    void NameAsShown();
    // The name's first text, by kind, before the extension rule.
    QString FirstName() const;
    void GiveFirstName();
    bool HasName() const { return m_Named; }
    // The name as the user sees it: the edit's text while there is an edit, else OutputName.
    QString NameText() const;
    void SetNameText(const QString& text);
    bool NameEditShown() const;
    // Makes the name edit, showing the output name, where the first layout placed it.
    void CreateNameEdit();
    // Names the row as shown and places the name and its edit below the output label. The edit's place is
    // fixed by the first layout: the edit is made there later.
    void Layout();

private:
    void PlaceNameBox();
    // Enter in the name edit or leaving it: the edit hides and the row shows the sanitised name.
    void NameEditExit();

    TCustomBarList& Row;
    bool m_Named = false;
    // Where the name edit stands or will stand; null until the first layout.
    QRect m_NameBox;
};
