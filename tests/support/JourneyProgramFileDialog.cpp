// Qt's own file dialog steered step by step, as people steer it: the file-name box typed into or pasted into,
// and Enter there.

#include "support/JourneyProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The file-name box, as Qt lays the dialog out: a row above the filter row at the dialog's bottom, between the
// "File name:" label and the buttons. A click goes to its right end, where the pointer then rests clear of
// where the box's text is read.
QRect fileNameText(const JourneyProgram::Window& dialog)
{
    return QRect(100, dialog.place.height() - 60, dialog.place.width() - 240, 12);
}

QPoint fileNameBoxEnd(const JourneyProgram::Window& dialog)
{
    return { dialog.place.width() - 110, dialog.place.height() - 54 };
}

// Whether the grey pixels, `width` to a row, hold more ink than the text cursor: dark pixels in several
// columns.
bool holdsText(const QByteArray& grey, int width)
{
    if (grey.isEmpty() || width <= 0)
        return true;
    int columns = 0;
    for (int x = 0; x < width; ++x) {
        bool ink = false;
        for (qsizetype at = x; at < grey.size(); at += width)
            ink = ink || uchar(grey[at]) < 128;
        columns += ink;
    }
    return columns > 3;
}

} // namespace

bool JourneyProgram::fileNameBoxEmpty(const Window& dialog) const
{
    const QRect text = fileNameText(dialog);
    return !holdsText(greyPixels(dialog, text), text.width());
}

bool JourneyProgram::completionListShown(const Window& dialog) const
{
    // The list drops from the box over the dialog, narrower than the dialog; the windows behind the dialog are
    // wider.
    const QList<Window> shown = windows();
    return std::any_of(shown.begin(), shown.end(), [&](const Window& window) {
        return window.id != dialog.id && window.place.width() < dialog.place.width()
            && window.place.intersects(dialog.place);
    });
}

void JourneyProgram::typeIntoFileNameBox(const Window& dialog, const QString& text) const
{
    // A click into the box gives it the dialog's keyboard, also after the dialog's list took it; the dialog
    // must hold the keyboard before, as the program gives it, so that the click does not give it instead.
    ASSERT_TRUE(keyboardTaken(dialog)) << keyboardReport(dialog).toStdString();
    click(dialog, fileNameBoxEnd(dialog));
    key(dialog, QStringLiteral("ctrl+a"));
    type(dialog, text);
    expectFileNameBoxHolds(dialog, text);
}

void JourneyProgram::pasteIntoFileNameBox(const Window& dialog, const QString& text) const
{
    ASSERT_TRUE(putOnClipboard(text)) << "the clipboard could not be given " << text.toStdString();
    ASSERT_TRUE(keyboardTaken(dialog)) << keyboardReport(dialog).toStdString();
    click(dialog, fileNameBoxEnd(dialog));
    key(dialog, QStringLiteral("ctrl+a"));
    key(dialog, QStringLiteral("ctrl+v"));
    expectFileNameBoxHolds(dialog, text);
}

void JourneyProgram::expectFileNameBoxHolds(const Window& dialog, const QString& text) const
{
    // On a busy machine the program takes keys and pastes well after they were sent, so the box is read back:
    // all of it selected, as X's primary selection that selecting makes.
    key(dialog, QStringLiteral("ctrl+a"));
    QString held;
    const bool holds = waitFor([&] {
        held = selection(QStringLiteral("primary"));
        return held == text;
    });
    ASSERT_TRUE(holds) << "the file dialog's name box holds \"" << held.toStdString() << "\"";
}

bool JourneyProgram::openFolderFromFileNameBox(const Window& dialog) const
{
    // Enter opens the folder and empties the box (the completion list may then offer the folder's files).
    return pressReturnInFileDialogUntil(dialog, [&] { return fileNameBoxEmpty(dialog); });
}

bool JourneyProgram::chooseFromFileNameBox(const Window& dialog) const
{
    return pressReturnInFileDialogUntil(dialog, [&] { return !isShown(dialog); });
}

bool JourneyProgram::pressReturnInFileDialogUntil(const Window& dialog, const std::function<bool()>& done) const
{
    // Once the dialog has read the folder, which on a busy machine comes late, its completer lists what the box
    // names under it; while that list shows, Enter only closes it. So Enter is pressed again once the list went
    // and the dialog has not done what Enter asks, while the dialog still holds the keyboard: a dialog closing on
    // the Enter that closed its list has let it go, and an Enter sent then would reach the window under it.
    bool listSeen = completionListShown(dialog);
    key(dialog, QStringLiteral("Return"));
    return waitFor([&] {
        if (done())
            return true;
        const bool list = completionListShown(dialog);
        if (listSeen && !list) {
            if (!hasKeyboard(dialog))
                return false;
            key(dialog, QStringLiteral("Return"));
        }
        listSeen = list;
        return false;
    });
}
