/*
 * Drives the slideshow editor from a list of parsed steps and prints what it showed and stored as
 * JSON. RunSlideshow checks the arguments and member names first, builds the item, then runs the
 * modal editor while zero-delay timers feed it one step at a time. The steps, the dialog answers,
 * the notices and the error text are locals of RunSlideshow that its lambdas share by reference,
 * so they have to outlive the editor's event loop. An error met during a step closes the editor
 * and is reported only after exec has returned.
 */
#include "tools/dialog-tool/SlideshowCommand.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "itemlist/DataManager.h"
#include "items/ImageData.h"
#include "platform/MessageBoxPresenter.h"
#include "tools/dialog-tool/ShownTexts.h"
#include "tools/dialog-tool/SlideshowSteps.h"
#include "tools/dialog-tool/WindowActions.h"
#include "tools/item-json/SlideshowJson.h"
#include "ui/editors/FolderAnswer.h"
#include "ui/editors/PictureInfoForm.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace DialogInspect {

namespace {

constexpr int SlideshowUsageError = 2;

// Hands back the exit status, so a caller can report and leave in one return statement.
int failSlideshow(const QString& message)
{
    std::fprintf(stderr, "dialog-inspect slideshow: %s\n", qPrintable(message));
    return SlideshowUsageError;
}

// Pairs a member name from the command line with a function that looks the control up in a given
// editor. The tables can therefore be built and searched before an editor exists.
template <typename Control> struct EditorMember {
    const char* name;
    std::function<Control*(TPictureInfoForm& editor)> control;
};

// The editor's controls are found by the names they carry, as the window shows them.
#define EDITOR_MEMBER(Control, name)                                                                                   \
    EditorMember<Control>                                                                                              \
    {                                                                                                                  \
#name, [](TPictureInfoForm & editor) -> Control* { return editor.findChild<Control*>(QStringLiteral(#name)); } \
    }

const std::vector<EditorMember<QComboBox>>& Lists()
{
    static const std::vector<EditorMember<QComboBox>> lists { EDITOR_MEMBER(QComboBox, IntervalComboBox),
        EDITOR_MEMBER(QComboBox, SortComboBox) };
    return lists;
}

// The entries are plain QWidget because Click needs nothing more, which lets different button
// classes share one table. ButtonClose is reached through the editor's member instead of a lookup
// by object name.
const std::vector<EditorMember<QWidget>>& Buttons()
{
    static const std::vector<EditorMember<QWidget>> buttons {
        EDITOR_MEMBER(QWidget, AnimateButton), EDITOR_MEMBER(QWidget, StopButton), EDITOR_MEMBER(QWidget, AscButton),
        EDITOR_MEMBER(QWidget, DescButton), EDITOR_MEMBER(QWidget, CalculateButton), EDITOR_MEMBER(QWidget, BackButton),
        EDITOR_MEMBER(QWidget, AddButton), EDITOR_MEMBER(QWidget, DeleteButton), EDITOR_MEMBER(QWidget, AddMusicButton),
        EDITOR_MEMBER(QWidget, ChangeButtonClose),
        EditorMember<QWidget> { "ButtonClose", [](TPictureInfoForm& editor) -> QWidget* { return editor.ButtonClose; } }
    };
    return buttons;
}

#undef EDITOR_MEMBER

// The result points into the static table, so it stays valid for the whole run; null means the
// name is unknown.
template <typename Control>
const EditorMember<Control>* find(const std::vector<EditorMember<Control>>& members, const QString& name)
{
    for (const EditorMember<Control>& member : members) {
        if (name == QLatin1String(member.name))
            return &member;
    }
    return nullptr;
}

template <typename Control> QString names(const std::vector<EditorMember<Control>>& members)
{
    QStringList all;
    for (const EditorMember<Control>& member : members)
        all.append(QLatin1String(member.name));
    return all.join(u' ');
}

// The first step naming a member the editor does not have, as a message; empty when every one is known.
QString unknownMember(const std::vector<SlideshowStep>& steps)
{
    // Checked before the editor opens, so a misspelt name in the last step stops the run before
    // the first one has taken effect. Shot steps carry no member and pass.
    for (const SlideshowStep& step : steps) {
        if (step.kind == SlideshowStep::Kind::Set && !find(Lists(), step.member))
            return QStringLiteral("no list %1; one of: %2").arg(step.member, names(Lists()));
        if (step.kind == SlideshowStep::Kind::Click && !find(Buttons(), step.member))
            return QStringLiteral("no button %1; one of: %2").arg(step.member, names(Buttons()));
    }
    return QString();
}

// The photo-folder item the main window makes of a chosen folder.
std::shared_ptr<TVideoConverter::TImageData> slideshowOf(const QString& answer)
{
    TVideoConverter::TDataManager list;
    if (!list.AddImageFolder(FolderOfAnswer(answer)))
        return nullptr;
    // The returned shared pointer keeps the item alive after the local list is destroyed at the
    // end of this function.
    return std::static_pointer_cast<TVideoConverter::TImageData>(list.At(0));
}

// Runs one step on the shown editor; the reason when it cannot.
QString runStep(TPictureInfoForm& editor, const SlideshowStep& step)
{
    switch (step.kind) {
    case SlideshowStep::Kind::Set: {
        // The lookup result is used without a null test because unknownMember has already refused
        // unknown names. Whether the list has the wanted entry can be known only now, from the
        // live control.
        QComboBox* list = find(Lists(), step.member)->control(editor);
        const int index = list->findText(step.value, Qt::MatchExactly);
        if (index < 0)
            return QStringLiteral("%1 has no entry \"%2\"").arg(step.member, step.value);
        // As a user's choice from the open list: the entry becomes current and is reported chosen.
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so
        // handlers connected to that signal need it sent here.
        emit list->activated(index);
        return QString();
    }
    case SlideshowStep::Kind::Click:
        Click(find(Buttons(), step.member)->control(editor));
        return QString();
    case SlideshowStep::Kind::Shot:
        return SaveShot(&editor, step.value) ? QString() : QStringLiteral("cannot write %1").arg(step.value);
    }
    return QString();
}

} // namespace

int RunSlideshow(const QStringList& arguments)
{
    SlideshowRequest request;
    QString error;
    if (!ParseSlideshowArguments(arguments, request, error))
        return failSlideshow(error);
    // Must come before runStep is ever called, as that function relies on each member being found.
    if (const QString unknown = unknownMember(request.steps); !unknown.isEmpty())
        return failSlideshow(unknown);
    const std::shared_ptr<TVideoConverter::TImageData> item = slideshowOf(request.folder);
    if (!item)
        return failSlideshow(QStringLiteral("--folder names no folder"));

    QStringList notices;
    // Notices arrive by two routes, this presenter and the MessageBoxAnswerer below, and both
    // append to the same list. The argument orders differ: the text comes first here and second
    // there.
    MessageBoxPresenter::install([&notices](const QString& text, const QString&) { notices.append(text); });
    QStringList answers = request.answers;
    // File and folder dialogs draw on one shared queue, so the answers are used up in the order
    // the dialogs open, whichever kind they are. An exhausted queue gives an empty string.
    const auto nextAnswer = [&answers] { return answers.isEmpty() ? QString() : answers.takeFirst(); };
    QStringList texts;
    {
        // The editor writes the item back as it goes.
        TPictureInfoForm editor(nullptr, item.get());
        editor.BrowseForFolder = [&nextAnswer](QWidget*) { return nextAnswer(); };
        // An empty answer becomes an empty list, not a list holding one empty path, so it reads as
        // nothing chosen.
        editor.OpenMusicFiles = [&nextAnswer](QWidget*, const QString&) {
            const QString answer = nextAnswer();
            return answer.isEmpty() ? QStringList() : QStringList { answer };
        };
        // The texts are taken while the editor and its controls still exist; after the block ends
        // they are gone.
        QObject::connect(&editor, &QDialog::finished, &editor, [&] { texts = ShownTexts(&editor); });
        // Has to exist while exec runs, since its timer is what answers a box that would otherwise
        // wait for a user.
        const MessageBoxAnswerer boxes([&notices](const QString&, const QString& text) { notices.append(text); });

        // Each step runs on a turn of its own, so that what the one before posted has arrived.
        size_t next = 0;
        // The function refers to itself to queue the next turn, so it must stay in scope until
        // exec returns.
        std::function<void()> runNext = [&] {
            if (next == request.steps.size()) {
                // With the steps used up, this click closes the editor. With no steps at all it is
                // the first thing done.
                Click(find(Buttons(), QStringLiteral("ChangeButtonClose"))->control(editor));
                return;
            }
            error = runStep(editor, request.steps[next++]);
            // next was already advanced, so it equals the one-based number of the step just run.
            // If the first of three steps closes the editor, next is 1, 1 < 3 holds, and the
            // message names step 1. Closing on the last step is no error.
            if (error.isEmpty() && !editor.isVisible() && next < request.steps.size())
                error = QStringLiteral("the editor closed before the steps after step %1").arg(next);
            if (!error.isEmpty()) {
                // Closing ends exec, and the error is reported after the block.
                editor.close();
                return;
            }
            // When the last step closed the editor, no further turn is queued and the final close
            // click is left out.
            if (editor.isVisible())
                QTimer::singleShot(0, &editor, runNext);
        };
        // The steps begin once the editor has drawn its strip and preview.
        QTimer::singleShot(0, &editor, [&] {
            const QTimer* firstDrawing = editor.findChild<QTimer*>(QStringLiteral("Timer1"));
            // A queued connection lets the handlers directly connected to this timeout finish
            // first, and the single-shot flag keeps a later timeout from starting the steps again.
            // If the timer is no longer active there is no timeout to wait for, so the steps start
            // at once.
            if (firstDrawing->isActive())
                QObject::connect(firstDrawing, &QTimer::timeout, &editor, runNext,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            else
                runNext();
        });
        editor.exec();
    }
    // The installed handler holds a reference to the local notices, so it is removed before this
    // function returns.
    MessageBoxPresenter::install({});
    // Tested before any output, so a failed run prints no JSON.
    if (!error.isEmpty())
        return failSlideshow(error);

    const QJsonObject output { { QStringLiteral("texts"), QJsonArray::fromStringList(texts) },
        { QStringLiteral("notices"), QJsonArray::fromStringList(notices) },
        { QStringLiteral("item"), ItemJson::WriteSlideshow(*item) } };
    std::fputs(QJsonDocument(output).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace DialogInspect
