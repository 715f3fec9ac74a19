// dialog-inspect: opens one of the main window's dialogs alone, as its opener would, on the user's data
// folder, and prints {"result": <modal result>, "texts": [...]} with every text the dialog showed. With
// --shot it writes the dialog's picture once shown; with --click it clicks that member, else (with --shot)
// the title-strip close; with neither it waits for the user. Usage errors: standard error, exit status 2.

#include "tools/dialog-tool/Dialogs.h"
#include "tools/dialog-tool/EditWindow.h"
#include "tools/dialog-tool/ShownTexts.h"
#include "tools/dialog-tool/SlideshowCommand.h"
#include "tools/dialog-tool/WindowActions.h"

#include "controls/MyButton.h"
#include "ui/dialogs/VariableUnit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int UsageError = 2;

int fail(const QString& message)
{
    std::fprintf(stderr, "dialog-inspect: %s\n", qPrintable(message));
    return UsageError;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The slideshow editor runs its steps in the order given, which the option parser does not keep.
    if (app.arguments().value(1) == u"slideshow")
        return DialogInspect::RunSlideshow(app.arguments().mid(2));
    // The video edit window likewise.
    if (app.arguments().value(1) == QLatin1String(DialogInspect::EditCommand))
        return DialogInspect::RunEdit(app.arguments().mid(2));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens one of the main window's dialogs (%1) and prints "
                                                    "{\"result\": <modal result>, \"texts\": [...]}.")
                                         .arg(DialogInspect::DialogNames().join(QStringLiteral(", "))));
    parser.addHelpOption();
    const QCommandLineOption probeOption(QStringLiteral("probe"),
        QStringLiteral("The media file whose description info shows."), QStringLiteral("MEDIA"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"), QStringLiteral("The member to click once shown."), QStringLiteral("MEMBER"));
    const QCommandLineOption shotOption(QStringLiteral("shot"),
        QStringLiteral("Writes the dialog's picture (PNG) once shown."), QStringLiteral("FILE"));
    parser.addOptions({ probeOption, clickOption, shotOption });
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The dialog to open."));
    parser.process(app);

    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("give one dialog: %1").arg(DialogInspect::DialogNames().join(u' ')));
    const DialogInspect::Dialog* dialog = DialogInspect::FindDialog(parser.positionalArguments().constFirst());
    if (!dialog)
        return fail(QStringLiteral("no dialog %1; one of: %2")
                        .arg(parser.positionalArguments().constFirst(), DialogInspect::DialogNames().join(u' ')));
    QString error;
    const std::unique_ptr<TVariableForm> form = dialog->open(parser.value(probeOption), error);
    if (!form)
        return fail(error);
    QWidget* clicked = form->ButtonClose;
    if (parser.isSet(clickOption)) {
        clicked = DialogInspect::FindMember(*dialog, *form, parser.value(clickOption));
        if (!clicked)
            return fail(
                QStringLiteral("%1 has no member %2").arg(QLatin1String(dialog->name), parser.value(clickOption)));
    }

    QStringList texts;
    bool shotFailed = false;
    const bool driven = parser.isSet(clickOption) || parser.isSet(shotOption);
    // The texts are those shown as the dialog closes.
    QObject::connect(
        form.get(), &QDialog::finished, form.get(), [&] { texts = DialogInspect::ShownTexts(form.get()); });
    QTimer::singleShot(0, form.get(), [&] {
        if (parser.isSet(shotOption))
            shotFailed = !DialogInspect::SaveShot(form.get(), parser.value(shotOption));
        if (!driven)
            return;
        DialogInspect::Click(clicked);
        // A click that leaves the dialog open shows its effect, then the dialog is closed.
        if (form->isVisible())
            DialogInspect::Click(form->ButtonClose);
    });
    const int result = form->exec();
    if (shotFailed)
        return fail(QStringLiteral("cannot write %1").arg(parser.value(shotOption)));

    const QJsonObject output { { QStringLiteral("result"), result },
        { QStringLiteral("texts"), QJsonArray::fromStringList(texts) } };
    std::fputs(QJsonDocument(output).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
