/*
 * Sends synthetic mouse events to widgets, answers modal boxes, catches folder and address
 * openings, and turns windows into images or masks. A modal box blocks the code that opened it, so
 * the answerer works from a timer: its poll runs inside the box's own event loop, notes the text
 * and clicks a button with the same press and release that tests use directly. The recorder works
 * through hooks in FolderOpener that hold its address, so it must outlive whatever opens
 * something.
 */
#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/FolderOpener.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/ProcressErrorForm.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>

namespace DialogTest {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint globalPos, Qt::MouseButton button)
{
    // The held buttons are those left after the event, so a release carries none. A move with
    // Qt::NoButton is a plain hover, while a move with Qt::LeftButton is a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(globalPos)), QPointF(globalPos),
        type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* control)
{
    const QPoint centre = control->mapToGlobal(control->rect().center());
    sendMouse(control, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(control, QEvent::MouseButtonRelease, centre, Qt::LeftButton);
}

ModalAnswerer::ModalAnswerer(Answer answer)
    : m_answer(std::move(answer))
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalAnswerer::poll()
{
    auto* window = qobject_cast<TVariableForm*>(QApplication::activeModalWidget());
    // A clicked box can still be up at the next tick 20 ms later, so the window answered last is
    // skipped. The pointer goes null when that window is destroyed, so a new box at the same
    // address still gets its answer.
    if (!window || window == m_last || !window->isVisible()
        || !(qobject_cast<TMsgForm*>(window) || qobject_cast<TProcressErrorForm*>(window)))
        return;
    // Noted before the callback and the clicks, since either may run events and enter poll again
    // for the same window.
    m_last = window;
    if (onWindow)
        onWindow(*window);
    if (auto* box = qobject_cast<TMsgForm*>(window)) {
        m_seen.append(box->Label1->text());
        // With no answer function every message box gets OK.
        const int result = m_answer ? m_answer(*box) : ModalResult::Ok;
        if (result == ModalResult::Ok)
            click(box->OkButton);
        else if (box->CancelButton->isVisible())
            click(box->CancelButton);
        else
            click(box->ButtonClose);
        return;
    }
    if (auto* errors = qobject_cast<TProcressErrorForm*>(window)) {
        m_seen.append(QString::fromLatin1(window->metaObject()->className()));
        m_errorList = errors->MsgMemo->toPlainText();
        click(errors->CloseButton);
    }
}

OpenedRecorder::OpenedRecorder()
{
    FolderOpener::setOpener([this](const QString& path, bool) { folders.append(path); });
    FolderOpener::setAddressOpener([this](const QString& address) { addresses.append(address); });
}

OpenedRecorder::~OpenedRecorder()
{
    // The hooks capture this object, so they are emptied before its lists go away.
    FolderOpener::setOpener({});
    FolderOpener::setAddressOpener({});
}

QList<QByteArray> fileContents(const QStringList& paths)
{
    QList<QByteArray> contents;
    for (const QString& path : paths) {
        QFile file(path);
        // A file that cannot be opened keeps its place as an empty array, so results match the
        // paths by index, but it looks the same as an empty file.
        contents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}

QImage renderWindow(QWidget* window)
{
    QImage picture(window->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // An empty mask means the window has none, so its whole rectangle is drawn; otherwise pixels
    // outside the mask keep the transparent fill.
    window->render(&picture, QPoint(), window->mask().isEmpty() ? QRegion(window->rect()) : window->mask());
    return picture;
}

QRegion wholeCompositionMask(const QWidget& window)
{
    constexpr QRgb Key = 0xFFFF00FF;
    // RGB32 pixels are opaque, so a fuchsia pixel equals Key in all four bytes; a blended, nearly
    // fuchsia pixel does not match and stays in the region.
    QImage composed(window.size(), QImage::Format_RGB32);
    composed.fill(window.palette().color(QPalette::Window));
    {
        QPainter painter(&composed);
        // Qt keeps child widgets in stacking order, so later pictures paint over earlier ones.
        for (const QObject* child : window.children()) {
            const auto* picture = qobject_cast<const FormPicture*>(child);
            if (picture && picture->isVisibleTo(&window) && !picture->Picture().isNull())
                painter.drawImage(picture->pos(), picture->Shown());
        }
    }
    return QRegion(QBitmap::fromImage(composed.createMaskFromColor(Key, Qt::MaskInColor)));
}

bool saveToGallery(const QImage& picture, const QString& name)
{
    const QDir folder(QStringLiteral(VELT_GALLERY_DIR));
    return folder.mkpath(QStringLiteral(".")) && picture.save(folder.filePath(name), "PNG");
}

} // namespace DialogTest
