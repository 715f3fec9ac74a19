// The main window's dialogs read the settings and the logs but write nothing, except Done of the options.

#include "DialogTestSupport.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/SendMailUnit.h"
#include "ui/dialogs/SetTagUnit.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace DialogTest;

namespace {

// config.ini has to stay first: the test takes it with constFirst() and the remaining files with
// mid(1).
QStringList settingsAndLogs()
{
    return { TGlobalOption::GetConfigDir() + QStringLiteral("config.ini"), TGlobalOption::GetLogConfigFile(),
        TGlobalOption::GetTitleLogFile(), TGlobalOption::GetDvdLogFile() };
}

void writeLastDvdRun()
{
    // Saves the options first, so that config.ini already holds them when its contents are
    // recorded for comparison.
    ASSERT_TRUE(TGlobalOption::Instance()->Save());
    ASSERT_TRUE(TGlobalOption::OpenConfigFile().writeString(
        QStringLiteral("SysConfig"), QStringLiteral("lastjob"), QStringLiteral("dvd")));
    WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    ASSERT_TRUE(logConfig.writeString(QStringLiteral("Profile"), QStringLiteral("Format"), QStringLiteral("MP4")));
    ASSERT_TRUE(logConfig.writeString(QStringLiteral("convert"), QStringLiteral("Title"), QStringLiteral("1")));
    // Both logs get a line, so a dialog that emptied or rewrote one would change the compared
    // bytes.
    for (const QString& log : { TGlobalOption::GetTitleLogFile(), TGlobalOption::GetDvdLogFile() }) {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a line\n");
    }
}

// Holds a factory instead of a finished dialog, so each dialog is made, closed and destroyed
// before the next one is made.
struct Case {
    const char* name;
    std::function<std::unique_ptr<TVariableForm>()> make;
    // The control clicked once the dialog shows; null: the title-strip close.
    std::function<QWidget*(TVariableForm&)> control;
};

template <class Form> std::unique_ptr<TVariableForm> make()
{
    return std::make_unique<Form>(nullptr);
}

template <class Form, class Control> std::function<QWidget*(TVariableForm&)> member(Control* Form::*control)
{
    // The cast is valid only for a form of the type the member belongs to, so make and member in a
    // table row must name the same class.
    return [control](TVariableForm& form) -> QWidget* { return static_cast<Form&>(form).*control; };
}

} // namespace

TEST(MainDialogs, LeaveTheSettingsAndLogsAloneButForDoneOfTheOptions)
{
    writeLastDvdRun();
    // The state each dialog is compared with; it is not taken again between dialogs, so a change
    // by one also fails those after it.
    const QList<QByteArray> before = fileContents(settingsAndLogs());
    OpenedRecorder opened;
    const Case cases[] = {
        { "tag", make<TSetTagForm>, member(&TSetTagForm::MyButtonOk) },
        { "dvd", make<TLoadForm>, {} },
        { "note", make<TDvdItemNoteForm>, member(&TDvdItemNoteForm::OkButton) },
        { "options", make<TGlobalSettingUnit>, {} },
        { "info", make<TInfoForm>, {} },
        { "log", make<TLogForm>, {} },
        { "about", make<TAboutForm1>, member(&TAboutForm1::MyButtonClose) },
        { "support", make<TSendMailForm>, member(&TSendMailForm::EmailButton) },
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TVariableForm> form = c.make();
        // A row with an empty control function falls back to the close button.
        runClicking(*form, c.control ? c.control(*form) : form->ButtonClose);
        EXPECT_EQ(fileContents(settingsAndLogs()), before) << c.name;
    }

    // Changes the option in memory only. Done has to carry the 3 into config.ini, where the last
    // check looks for it.
    TGlobalOption::Instance()->CheckForUpdateIndex = 3;
    TGlobalSettingUnit options(nullptr);
    EXPECT_EQ(runClicking(options, options.DoneButton), ModalResult::Ok);
    const QList<QByteArray> after = fileContents(settingsAndLogs());
    // Leaves out config.ini, the one file Done may change; the logs must still match byte for
    // byte.
    EXPECT_EQ(after.mid(1), before.mid(1));
    EXPECT_TRUE(after.constFirst().contains("Check For Update Index=3"));
}
