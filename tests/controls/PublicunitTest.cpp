/*
 * Checks how a child control gets the picture of its parent painted beneath it. The parents carry
 * an image whose colour encodes the pixel position, so one sampled pixel of the control proves
 * which part of the parent was copied. One parent is an ordinary painted window, the other
 * implements ParentBackgroundSource and must be asked for its background instead. The remaining
 * cases cover the parent's edges, the state of the caller's painter and a control without a
 * parent.
 */
#include "ControlTestSupport.h"

#include "controls/MyCheckBox.h"
#include "controls/Publicunit.h"

#include <QPaintEvent>

using namespace ControlTest;

namespace {

// A window that paints a picture where every pixel tells its own position.
class PictureParent : public QWidget {
public:
    // Red holds x and green holds y, which is unambiguous because 200 and 150 both stay below 256.
    // A larger window would need another encoding.
    PictureParent()
    {
        resize(200, 150);
        picture = QImage(size(), QImage::Format_ARGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                picture.setPixelColor(x, y, QColor(x, y, 77));
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture); }
};

// A window that paints the background beneath its children itself: its own paint shows black, the
// background it hands to its children is the position picture.
class SourceParent : public PictureParent, public ParentBackgroundSource {
public:
    int painted = 0;

    void PaintBackground(QPainter& canvas, const QRect& area) const override
    {
        // The area is in the parent's coordinates, and target and source use the same point, so
        // the canvas must arrive translated to the parent's origin.
        canvas.drawImage(area.topLeft(), picture, area);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The counter exposes a parent that gets rendered for its child, and the black fill would
        // then show up in the child's pixels as well.
        ++painted;
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

} // namespace

TEST(DrawParentBackground, AParentThatPaintsItsBackgroundItselfIsAskedInsteadOfRendered)
{
    SourceParent parent;
    auto* control = new Probe<TMyCheckBox>(&parent);
    // The control spans x 180 to 229 over a parent 200 wide, so its pixel (3, 7) shows parent
    // pixel (183, 47) while its column 25 would be column 205.
    control->setGeometry(180, 40, 50, 20);
    parent.show();
    // Taken after the window is shown, so paints caused by showing it are not blamed on the
    // control.
    const int paintsBefore = parent.painted;
    const QImage image = control->offscreen();
    EXPECT_EQ(at(image, 3, 7), parent.picture.pixelColor(183, 47));
    EXPECT_EQ(image.pixelColor(25, 5).alpha(), 0); // outside the parent
    EXPECT_EQ(parent.painted, paintsBefore);
}

TEST(DrawParentBackground, ShowsThePartOfTheParentBeneathTheControlAlsoAfterAMove)
{
    PictureParent parent;
    auto* control = new Probe<TMyCheckBox>(&parent);
    parent.show();
    // The second place uses the same control, so a background kept from the first one would fail
    // here.
    for (const QRect& place : { QRect(30, 40, 50, 20), QRect(100, 60, 50, 20) }) {
        control->setGeometry(place);
        const QImage image = control->offscreen();
        for (const QPoint p : { QPoint(0, 0), QPoint(49, 19), QPoint(17, 9) })
            EXPECT_EQ(at(image, p.x(), p.y()), parent.picture.pixelColor(place.topLeft() + p)) << p.x() << "," << p.y();
    }
}

TEST(DrawParentBackground, PaintsNothingOutsideTheParentsClientArea)
{
    PictureParent parent;
    auto* control = new Probe<TMyCheckBox>(&parent);
    // Sticks out at the right and at the bottom: column 25 maps to x 205 and row 15 to y 155, both
    // beyond 200 x 150.
    control->setGeometry(180, 140, 50, 20);
    parent.show();
    const QImage image = control->offscreen();
    EXPECT_EQ(at(image, 10, 5), parent.picture.pixelColor(190, 145));
    EXPECT_EQ(image.pixelColor(25, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 15).alpha(), 0);
}

TEST(DrawParentBackground, LeavesThePainterAsItWasAndDoesNothingWithoutAParent)
{
    PictureParent parent;
    // Declared after its parent and so destroyed first; otherwise the parent would try to delete
    // an object on the stack.
    TMyCheckBox control(&parent);
    control.setGeometry(10, 10, 40, 40);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    // An offset and a clip of the caller's own make a missing restore visible in the comparisons
    // after the call.
    canvas.translate(3, 4);
    canvas.setClipRect(QRect(0, 0, 20, 20));
    const QTransform transform = canvas.transform();
    const QRegion clip = canvas.clipRegion();
    DrawParentBackground(canvas, &control);
    EXPECT_EQ(canvas.transform(), transform);
    EXPECT_EQ(canvas.clipRegion(), clip);
    EXPECT_TRUE(canvas.hasClipping());

    TMyCheckBox orphan;
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QPainter emptyCanvas(&empty);
    DrawParentBackground(emptyCanvas, &orphan);
    emptyCanvas.end();
    EXPECT_EQ(empty.pixelColor(5, 5).alpha(), 0);
}
