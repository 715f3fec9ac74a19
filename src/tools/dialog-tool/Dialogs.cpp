/*
 * Keeps one table of the program's dialogs: a name, a function that makes the form and the
 * controls that can be clicked on it. FindDialog picks the entry, its open function makes the
 * form, and FindMember turns a control's name into the widget of that form. The table holds
 * functions instead of widgets, so an entry can serve a new form each time it is opened.
 */
#include "tools/dialog-tool/Dialogs.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "items/MediaFileInfo.h"
#include "readers/MediaProbe.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/SendMailUnit.h"
#include "ui/dialogs/SetTagUnit.h"

#include <QLabel>

namespace DialogInspect {

namespace {

// The clickable member of the form class under its own name.
#define MEMBER(Form, name)                                                                                             \
    Member                                                                                                             \
    {                                                                                                                  \
#name, [](TVariableForm & form) -> QWidget* { return static_cast<Form&>(form).name; }                          \
    }

// For dialogs that need nothing beyond their constructor: the media file is ignored and the error
// stays untouched. The form gets no parent, so the returned pointer is its owner.
template <class Form> std::unique_ptr<TVariableForm> plain(const QString&, QString&)
{
    return std::make_unique<Form>(nullptr);
}

// The note as a title's check opens it: for the disc's first title as the main title.
std::unique_ptr<TVariableForm> note(const QString&, QString&)
{
    auto form = std::make_unique<TDvdItemNoteForm>(nullptr);
    form->Label2->setText(MainTitleSentence(0));
    return form;
}

std::unique_ptr<TVariableForm> information(const QString& media, QString& error)
{
    if (media.isEmpty()) {
        error = QStringLiteral("info needs --probe MEDIA");
        return nullptr;
    }
    MediaFileInfo info;
    // Probed before the form is made, so an unreadable file costs no window; the caller sees null
    // and finds the reason in error.
    if (!TMediaProbe::Probe(media, info, QString())) {
        error = QStringLiteral("%1 is no media file the engine can read").arg(media);
        return nullptr;
    }
    auto form = std::make_unique<TInfoForm>(nullptr);
    form->ShowFileInfo(&info);
    return form;
}

} // namespace

const std::vector<Dialog>& Dialogs()
{
    // Built at the first call and kept until the program ends, which keeps the pointers from
    // FindDialog valid. An entry with an empty member list, such as info, still offers the
    // title-strip buttons through FindMember.
    static const std::vector<Dialog> dialogs {
        { "tag", plain<TSetTagForm>,
            { MEMBER(TSetTagForm, MyButtonOk), MEMBER(TSetTagForm, MyButtonCancel),
                MEMBER(TSetTagForm, MyButtonApply) } },
        { "dvd", plain<TLoadForm>,
            { MEMBER(TLoadForm, DvdButton), MEMBER(TLoadForm, IsoButton), MEMBER(TLoadForm, FolderButton),
                MEMBER(TLoadForm, BrowseButton), MEMBER(TLoadForm, ChangeOk), MEMBER(TLoadForm, ButtonCancel) } },
        { "note", note, { MEMBER(TDvdItemNoteForm, OkButton), MEMBER(TDvdItemNoteForm, CancelButton) } },
        { "options", plain<TGlobalSettingUnit>,
            { MEMBER(TGlobalSettingUnit, OpenfolderCheckBox), MEMBER(TGlobalSettingUnit, ShutdownCheckBox),
                MEMBER(TGlobalSettingUnit, ChangeButton3), MEMBER(TGlobalSettingUnit, ChangeButton4),
                MEMBER(TGlobalSettingUnit, ChangeButton2), MEMBER(TGlobalSettingUnit, MyButtonDestOpen),
                MEMBER(TGlobalSettingUnit, DoneButton) } },
        { "info", information, {} },
        { "log", plain<TLogForm>, { MEMBER(TLogForm, Label7), MEMBER(TLogForm, CopyButton) } },
        { "about", plain<TAboutForm1>,
            { MEMBER(TAboutForm1, Label5), MEMBER(TAboutForm1, Label7), MEMBER(TAboutForm1, MyButtonClose) } },
        { "support", plain<TSendMailForm>, { MEMBER(TSendMailForm, LogButton), MEMBER(TSendMailForm, EmailButton) } },
    };
    return dialogs;
}

#undef MEMBER

const Dialog* FindDialog(const QString& name)
{
    for (const Dialog& dialog : Dialogs()) {
        // The match is exact, upper and lower case included: "dvd" is found, "DVD" gives null.
        if (name == QLatin1String(dialog.name))
            return &dialog;
    }
    return nullptr;
}

QWidget* FindMember(const Dialog& dialog, TVariableForm& form, const QString& name)
{
    // These two belong to the base form, so they are answered for every dialog without standing in
    // the table.
    if (name == u"ButtonClose")
        return form.ButtonClose;
    if (name == u"ButtonMin")
        return form.ButtonMin;
    // The getters cast the form to the entry's own class without a check, so the form must come
    // from this same entry's open function.
    for (const Member& member : dialog.members) {
        if (name == QLatin1String(member.name))
            return member.control(form);
    }
    return nullptr;
}

QStringList DialogNames()
{
    QStringList names;
    for (const Dialog& dialog : Dialogs())
        names.append(QLatin1String(dialog.name));
    return names;
}

} // namespace DialogInspect
