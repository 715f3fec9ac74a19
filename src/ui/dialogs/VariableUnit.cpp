/*
 * Runs a frameless dialog whose frame is drawn from child pictures. Showing and resizing both
 * place things first (FormShow or LayOut) and then call UpdateFrameMask, since the mask is
 * composed from where the pictures lie. PaintPictures serves both the window's painting and that
 * mask, so the two agree. Mouse events on title pictures arrive through the event filter and start
 * a drag, and closing goes through reject() to a single modal result.
 */
#include "ui/dialogs/VariableUnit.h"

#include "controls/MyButton.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormPlacement.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <utility>

namespace {

// Frame pixels of this colour are see-through.
constexpr QRgb KeyColour = 0xFFFF00FF;

FormPicture* newPicture(QWidget* form, FormAnchors* anchors, QRect place, Qt::Edges edges, bool autoSize, bool stretch)
{
    auto* picture = new FormPicture(form, autoSize, stretch);
    picture->setGeometry(place);
    anchors->Set(picture, edges);
    return picture;
}

TMyButton* newTitleButton(QWidget* form, FormAnchors* anchors, QRect place)
{
    auto* button = new TMyButton(form);
    button->setGeometry(place);
    anchors->Set(button, Qt::TopEdge | Qt::RightEdge);
    return button;
}

// The size, the fill colour and each painted picture's place, size and image: all a frame mask depends on
// (a stretched picture shows its image at its size).
QList<qint64> maskInputs(const QWidget& form)
{
    // Three numbers for the form, then five for each picture, in child order, which is also the
    // stacking order; so raising one picture over another counts as a change too. cacheKey()
    // stands for the image's contents without comparing pixels.
    QList<qint64> inputs { form.width(), form.height(), form.palette().color(QPalette::Window).rgba() };
    for (const QObject* child : form.children()) {
        const auto* picture = qobject_cast<const FormPicture*>(child);
        if (picture && picture->isVisibleTo(&form) && !picture->Picture().isNull()) {
            const QRect place = picture->ShownGeometry();
            inputs << place.x() << place.y() << place.width() << place.height() << picture->Picture().cacheKey();
        }
    }
    return inputs;
}

} // namespace

TVariableForm::TVariableForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , Anchors(new FormAnchors(this))
{
    // The design client size; widgets are double-buffered by themselves.
    resize(651, 375);
    SetColour(QColor(240, 243, 247));
    setAutoFillBackground(true);
    QFont controlsFont(QStringLiteral("Tahoma"));
    controlsFont.setPixelSize(11);
    setFont(controlsFont);

    const Qt::Edges left = Qt::LeftEdge, top = Qt::TopEdge, right = Qt::RightEdge, bottom = Qt::BottomEdge;
    LTImage = newPicture(this, Anchors, { 0, 0, 105, 25 }, left | top, true, false);
    MTImage = newPicture(this, Anchors, { 103, 0, 442, 25 }, left | top | right, false, true);
    RTImage = newPicture(this, Anchors, { 546, 0, 105, 25 }, top | right, true, false);
    MBImage = newPicture(this, Anchors, { 103, 270, 442, 105 }, left | right | bottom, false, true);
    RBImage = newPicture(this, Anchors, { 551, 270, 105, 105 }, right | bottom, true, false);
    LBImage = newPicture(this, Anchors, { 0, 270, 105, 105 }, left | bottom, true, false);
    ButtonMin = newTitleButton(this, Anchors, { 523, 8, 17, 25 });
    ButtonClose = newTitleButton(this, Anchors, { 583, 8, 17, 25 });
    LImage = newPicture(this, Anchors, { 0, 48, 105, 216 }, left | top | bottom, false, true);
    RImage = newPicture(this, Anchors, { 546, 48, 105, 216 }, top | right | bottom, false, true);
    for (FormPicture* title : { LTImage, MTImage, RTImage })
        SetDragHandle(title);
    connect(ButtonMin, &TMyButton::OnClick, this, &TVariableForm::ButtonMinClick);
    connect(ButtonClose, &TMyButton::OnClick, this, [this](QWidget* sender) { ButtonCloseClick(sender); });
    SetFrameConstraints();
}

TVariableForm::~TVariableForm() = default;

void TVariableForm::SetColour(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::WindowText, QColor(0x1E, 0x24, 0x30));
    setPalette(colours);
}

void TVariableForm::SetFrameConstraints()
{
    // Uses the corners' present sizes, so it has to run again after they change: corners 16 wide,
    // and 27 and 47 high, give 32 x 74.
    setMinimumSize(LTImage->width() + RTImage->width(), LTImage->height() + LBImage->height());
}

void TVariableForm::SetDragHandle(FormPicture* picture)
{
    // eventFilter() takes any watched picture for a title picture, so the filter belongs on drag
    // handles alone.
    picture->installEventFilter(this);
}

void TVariableForm::ButtonMinClick(QWidget*)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // showMinimized() would also bring up windows that are still hidden, so these are passed
        // over.
        if (window->isVisible())
            window->showMinimized();
    }
}

void TVariableForm::ButtonCloseClick(QWidget*)
{
    close();
}

// QDialog calls this from its close event. ModalResult::Cancel is 2, not QDialog::Rejected (0), so
// finished() is emitted but rejected() is not.
void TVariableForm::reject()
{
    done(ModalResult::Cancel);
}

void TVariableForm::SetClientSize(int width, int height)
{
    resize(width, height);
    // A hidden window gets no resize event until it shows, so the layout is done here directly.
    LayOut();
    UpdateFrameMask();
}

void TVariableForm::LayOut()
{
    Anchors->Relayout();
}

void TVariableForm::SetAlphaBlend(bool on)
{
    m_alphaBlend = on;
    // A value of 128 gives about 0.5; switching blending off makes the window opaque but keeps the
    // value.
    setWindowOpacity(on ? m_alphaBlendValue / 255.0 : 1.0);
}

void TVariableForm::SetAlphaBlendValue(int value)
{
    m_alphaBlendValue = std::clamp(value, 0, 255);
    // Applies the new value at once if blending is on; otherwise it is just stored. 300 counts as
    // 255.
    SetAlphaBlend(m_alphaBlend);
}

void TVariableForm::WndProc(const WindowMessage&) { }

void TVariableForm::FormShow()
{
    // The owner may be a control inside a window, so its top-level window is taken.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : ApplicationMainWindow();
    CentreWindowOver(this, owner);
}

void TVariableForm::TitleImageMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window manager moves the window where it can; elsewhere the window follows the mouse itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // A press at (150, 90) on a window at (100, 80) gives (50, 10); with the mouse at (170, 95)
    // FollowMouse() then moves the window to (120, 85).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void TVariableForm::FollowMouse(QMouseEvent* event)
{
    move(event->globalPosition().toPoint() - m_dragOffset);
}

void TVariableForm::UpdateFrameMask()
{
    // A hidden window gets its mask as it shows; windows built at start-up and shown later (or never) compose
    // nothing before then.
    if (!isVisible())
        return;
    QList<qint64> inputs = maskInputs(*this);
    if (inputs == m_maskInputs)
        return;
    m_maskInputs = std::move(inputs);
    // The pictures are composed as they show, bottom to top; whatever stays of the key colour is cut out.
    // Only where a picture with key-colour pixels lies can any stay, so only there is composed.
    QRegion keyed;
    for (const QObject* child : children()) {
        const auto* picture = qobject_cast<const FormPicture*>(child);
        if (picture && picture->isVisibleTo(this) && picture->ShowsColour(KeyColour))
            keyed += picture->geometry() & rect();
    }
    QRegion shown(rect());
    for (const QRect& area : keyed) {
        // RGB32 keeps the alpha at 0xFF, which the exact comparison with KeyColour relies on.
        QImage composed(area.size(), QImage::Format_RGB32);
        composed.fill(palette().color(QPalette::Window));
        {
            // The painter must be gone before the image is read, hence the block. The shift maps
            // window coordinates into the small image: for an area at (546, 0), window x 546
            // becomes 0.
            QPainter painter(&composed);
            painter.translate(-area.topLeft());
            PaintPictures(painter, area);
        }
        // The converted bitmap has the key-colour pixels unset, so this region holds the pixels to
        // keep; the rest of the area is taken out of the window's shape.
        const QRegion kept(QBitmap::fromImage(composed.createMaskFromColor(KeyColour, Qt::MaskInColor)));
        shown -= QRegion(area) - kept.translated(area.topLeft());
    }
    setMask(shown);
}

void TVariableForm::PaintPictures(QPainter& painter, const QRect& area) const
{
    // children() runs from bottom to top, so later pictures cover earlier ones.
    for (const QObject* child : children()) {
        const auto* picture = qobject_cast<const FormPicture*>(child);
        if (picture && picture->isVisibleTo(this) && !picture->Picture().isNull()
            && picture->ShownGeometry().intersects(area))
            painter.drawImage(picture->pos(), picture->Shown());
    }
}

void TVariableForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintPictures(painter, event->rect());
}

bool TVariableForm::event(QEvent* event)
{
    if (const WindowMessage* message = WindowMessage::from(event)) {
        WndProc(*message);
        return true;
    }
    return QDialog::event(event);
}

bool TVariableForm::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<FormPicture*>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            TitleImageMouseDown(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            // m_dragging is set only when the system move did not start; the button test stops the
            // window from following if the release was missed.
            if (m_dragging && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
                FollowMouse(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVariableForm::keyPressEvent(QKeyEvent* event)
{
    // Escape and Enter are the dialog's own keys in Qt; these windows close only by their buttons.
    QWidget::keyPressEvent(event);
}

void TVariableForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
    UpdateFrameMask();
}

void TVariableForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs before the mask, because a derived FormShow() may still change what the mask is
    // composed from.
    FormShow();
    UpdateFrameMask();
}
