/*
 * Runs the video edit window without a person at it and prints the outcome as JSON. parse turns
 * the options into an ordered list of steps, readItem loads the item, and RunEdit opens the window
 * on it. A timer inside the window's modal loop waits for the preview to settle, plays the steps,
 * takes the picture and closes the window. Meanwhile message boxes are collected as notices and
 * file choosers are fed from queued answers. A failure prints its message to stderr and returns 2.
 */
#include "tools/dialog-tool/EditWindow.h"

#include "tools/dialog-tool/EditMembers.h"
#include "tools/dialog-tool/ShownTexts.h"
#include "tools/dialog-tool/ToolOptions.h"
#include "tools/dialog-tool/WindowActions.h"
#include "tools/item-json/ItemJson.h"

#include "controls/MyButton.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "platform/MessageBoxPresenter.h"
#include "player/PlayerCore.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditPreview.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <deque>

namespace DialogInspect {

namespace {

constexpr int EditUsageError = 2;
constexpr int PollMs = 20;
// How long the steps wait for a playing preview to report the picture.
constexpr int ReportLimitMs = 15000;
// Pages as the main window numbers them: 0 General, 1 Subtitle, 2 Crop & Expand, 3 Trim.
constexpr int LastPage = 3;

int failEdit(const QString& message)
{
    std::fprintf(stderr, "dialog-inspect: %s\n", qPrintable(message));
    return EditUsageError;
}

// One action, played in command-line order. An Answer has no member, and a Click has no value.
struct Step {
    enum Kind { Set, Answer, Click } kind;
    QString member;
    QString value;
};

struct Request {
    QString itemFile;
    // Stays -1 without --page; openPage then clicks nothing and the window keeps the page it
    // starts on.
    int page = -1;
    QString shot;
    std::vector<Step> steps;
};

// The options in their order; false with the error for a usage error.
bool parse(const QStringList& arguments, Request& request, QString& error)
{
    std::vector<ToolOption> options;
    if (!ParseToolOptions(arguments,
            { QStringLiteral("--item"), QStringLiteral("--page"), QStringLiteral("--shot"), QStringLiteral("--set"),
                QStringLiteral("--answer"), QStringLiteral("--click") },
            options, error))
        return false;
    // Steps add up in the order given, which matters: an --answer has to come before the --click
    // that opens its file chooser. A repeated --item, --page or --shot replaces the earlier one.
    for (const ToolOption& option : options) {
        if (option.name == u"--item") {
            request.itemFile = option.value;
        } else if (option.name == u"--page") {
            bool isNumber = false;
            request.page = option.value.toInt(&isNumber);
            // toInt gives 0 for a word, which would pass as page 0 without the flag.
            if (!isNumber || request.page < 0 || request.page > LastPage) {
                error = QStringLiteral("--page takes 0 to %1").arg(LastPage);
                return false;
            }
        } else if (option.name == u"--shot") {
            request.shot = option.value;
        } else if (option.name == u"--set") {
            Step step { Step::Set, QString(), QString() };
            if (!SplitSetting(option.value, step.member, step.value, error))
                return false;
            request.steps.push_back(step);
        } else if (option.name == u"--answer") {
            request.steps.push_back({ Step::Answer, QString(), option.value });
        } else {
            request.steps.push_back({ Step::Click, option.value, QString() });
        }
    }
    if (request.itemFile.isEmpty()) {
        error = QStringLiteral("edit needs --item FILE");
        return false;
    }
    return true;
}

// The item of the file; false with the error when it is not a video or DVD-title item.
bool readItem(const QString& fileName, ItemJson::ReadContext& context,
    std::unique_ptr<TVideoConverter::TDataBase>& item, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A file holding an array parses without an error, so the object is asked for separately.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("%1 holds no item object").arg(fileName);
        return false;
    }
    item = ItemJson::ReadItem(context, document.object());
    if (!item) {
        error = context.error();
        return false;
    }
    // RunEdit casts the item to TSourceData without a check and relies on this one.
    if (!dynamic_cast<TVideoConverter::TVideoData*>(item.get())
        && !dynamic_cast<TVideoConverter::TTitleData*>(item.get())) {
        error = QStringLiteral("edit needs a video or DVD title item");
        return false;
    }
    return true;
}

// The result is a bare pointer that the caller does not own, and it can be null; RunEdit then
// leaves the form without a duration and a play item.
MediaFileInfo* descriptionOf(TVideoConverter::TDataBase* item)
{
    if (auto* title = dynamic_cast<TVideoConverter::TTitleData*>(item))
        return title->Title;
    auto* video = dynamic_cast<TVideoConverter::TVideoData*>(item);
    return video ? video->VideoFile.get() : nullptr;
}

void openPage(TVideoEditForm& form, int page)
{
    switch (page) {
    case 0:
        form.ButtonGeneralClick();
        break;
    case 1:
        form.ChangeSubtitleClick();
        break;
    case 2:
        form.ChangeCopClick();
        break;
    case 3:
        form.ChangeTrimClick();
        break;
    default:
        break;
    }
}

// Every step's member exists and can take its step; false with the error otherwise.
bool checkSteps(TVideoEditForm& form, const std::vector<Step>& steps, QString& error)
{
    // Runs before the window is shown, so a wrong name in the last step is found before the first
    // one has changed anything. Answers name no control and are passed over; a click only needs
    // the member to exist.
    for (const Step& step : steps) {
        if (step.kind == Step::Answer)
            continue;
        QWidget* control = EditMember(form, step.member);
        if (!control) {
            error = QStringLiteral("the edit window has no member %1").arg(step.member);
            return false;
        }
        if (step.kind == Step::Set && !Settable(control)) {
            error = QStringLiteral("%1 cannot be set").arg(step.member);
            return false;
        }
    }
    return true;
}

// Once the preview's start has run: it has reported the picture, failed or never started, and the player is
// not still awaiting a start.
bool previewSettled(const TVideoEditForm& form, bool started, const QElapsedTimer& shown)
{
    // Before the first TimerPlay tick a preview that is not playing yet would look like one that
    // had failed. A player still starting holds the steps back too, and the time limit does not
    // cut that short.
    if (!started || (form.Preview->PlayerCore && form.Preview->PlayerCore->Starting()))
        return false;
    // Any one of these ends the wait: the picture's width is known, the preview is not playing, or
    // 15 seconds have passed.
    return form.Preview->VideoWidth > 0 || form.Preview->PlayState != TVideoEditForm::StatePlaying
        || shown.hasExpired(ReportLimitMs);
}

QJsonObject notice(const QString& caption, const QString& text)
{
    return { { QStringLiteral("caption"), caption }, { QStringLiteral("text"), text } };
}

} // namespace

int RunEdit(const QStringList& arguments)
{
    Request request;
    QString error;
    if (!parse(arguments, request, error))
        return failEdit(error);
    // Context and item are declared outside the form's block and so outlive the form, which holds
    // bare pointers to the item, its description and its edit record.
    ItemJson::ReadContext context;
    std::unique_ptr<TVideoConverter::TDataBase> item;
    if (!readItem(request.itemFile, context, item, error))
        return failEdit(error);
    // A reference into the item, so StoreSettings changes the very record that is written out at
    // the end.
    auto& record = static_cast<TVideoConverter::TSourceData*>(item.get())->VideoEditInfo;
    MediaFileInfo* description = descriptionOf(item.get());

    QJsonArray notices;
    // This callback gets the text first and the caption second, the box answerer further down the
    // other way round; notice puts both into the same shape.
    MessageBoxPresenter::install(
        [&notices](const QString& text, const QString& caption) { notices.append(notice(caption, text)); });
    std::deque<QString> answers;
    FileDialogs::setFilesChooser([&answers](QWidget*, const QString&, const QString&) {
        // Each chooser uses up one answer, the oldest first. With none left it returns no file
        // instead of waiting for somebody.
        if (answers.empty())
            return QStringList();
        const QString answer = answers.front();
        answers.pop_front();
        return QStringList { answer };
    });

    int result = 0;
    QStringList texts;
    bool stepsDone = false;
    {
        TVideoEditForm form(nullptr);
        form.MediaInfo = description;
        form.EditInfo = &record;
        if (description) {
            form.Duration = int(description->m_Duration);
            form.CurPlayData = item.get();
        }
        if (!checkSteps(form, request.steps, error))
            return failEdit(error);
        openPage(form, request.page);
        // The texts are read when the dialog finishes, while the form still exists and its
        // controls hold their last state.
        QObject::connect(&form, &QDialog::finished, &form, [&] { texts = ShownTexts(&form); });

        // Message boxes of the window are answered OK as they come up.
        const MessageBoxAnswerer boxes(
            [&notices](const QString& caption, const QString& text) { notices.append(notice(caption, text)); });

        // Connected after the window's own handler: runs once the preview's start has returned.
        bool started = false;
        QObject::connect(form.TimerPlay, &QTimer::timeout, &form, [&started] { started = true; });
        QElapsedTimer shown;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (stepsDone || !previewSettled(form, started, shown))
                return;
            // Set before the first step, because a step can open a box with an event loop of its
            // own; the timer would tick in there and play the steps a second time.
            stepsDone = true;
            driver.stop();
            for (const Step& step : request.steps) {
                // A step may close the window, for instance a click on its Done button; the steps
                // after it are then dropped without an error.
                if (!form.isVisible())
                    break;
                if (step.kind == Step::Answer) {
                    answers.push_back(step.value);
                } else if (step.kind == Step::Click) {
                    // checkSteps has already found every member named here on this same form, so
                    // the lookup is not null.
                    ClickMember(EditMember(form, step.member));
                } else if (!SetMember(EditMember(form, step.member), step.value, error)) {
                    // The helper's message is wrapped with the setting: "CheckBoxTrim=yes" ends as
                    // "--set CheckBoxTrim=yes: a check box takes true or false, not yes". The
                    // remaining steps are skipped, but the window is still closed below.
                    error = QStringLiteral("--set %1=%2: %3").arg(step.member, step.value, error);
                    break;
                }
            }
            // Taken after the last step and before closing, so it shows what the steps did. A
            // picture that cannot be written replaces an earlier error.
            if (!request.shot.isEmpty() && form.isVisible() && !SaveShot(&form, request.shot))
                error = QStringLiteral("cannot write %1").arg(request.shot);
            // Without this click exec would go on waiting for a user; a window that a step has
            // closed is left alone.
            if (form.isVisible())
                Click(form.ButtonClose);
        });
        // A zero timer fires once exec runs its event loop, so the limit counts from the window's
        // showing and not from its construction.
        QTimer::singleShot(0, &form, [&] {
            shown.start();
            driver.start(PollMs);
        });
        result = form.exec();
        // Any other way of closing leaves the record without this call, and the output then has
        // null for the item.
        if (result == ModalResult::Ok)
            form.StoreSettings(record, form.Duration);
    }
    // The block above has destroyed the form by now; its preview refers to a player, so the player
    // is freed after it.
    TPlayerCore::FreeInstance();
    MessageBoxPresenter::install({});
    FileDialogs::setFilesChooser({});
    // An error from a step waits until the window is gone, and then no JSON is printed at all.
    if (!error.isEmpty())
        return failEdit(error);

    const QJsonObject output { { QStringLiteral("result"), result },
        { QStringLiteral("texts"), QJsonArray::fromStringList(texts) }, { QStringLiteral("notices"), notices },
        { QStringLiteral("item"),
            result == ModalResult::Ok ? QJsonValue(ItemJson::WriteVideoEditInfo(record)) : QJsonValue() } };
    std::fputs(QJsonDocument(output).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace DialogInspect
