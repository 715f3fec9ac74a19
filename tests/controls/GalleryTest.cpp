// Renders every control in every state with the program's own skin into <build>/gallery/controls.png, so
// that a person can look at the skin.

#include "ControlTestSupport.h"
#include "support/TestSupport.h"
#include "support/widgets/TextFit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyProgressBar.h"
#include "controls/MyScrollBar.h"
#include "controls/MyTimerBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace ControlTest;

namespace {

// Names are read as Latin-1. String literals come here, while names put together at run time are
// already QString and take the other overload.
QImage skin(const char* name)
{
    return LoadPngFromResource(QString::fromLatin1(name));
}

QImage skin(const QString& name)
{
    return LoadPngFromResource(name);
}

// Owns the top-level window that a test fills and finally grabs. Labels and controls are allocated
// with new and parented to the window or to a child of it, so Qt deletes them when the Gallery
// goes out of scope.
class Gallery {
public:
    Gallery()
    {
        window.resize(840, 650);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0xF6, 0xF7, 0xF9));
        palette.setColor(QPalette::WindowText, QColor(0x1E, 0x24, 0x30));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
    }

    // A null parent means the gallery window itself, and x and y are relative to whichever parent
    // is used. The size is adjusted after the font and the style sheet so that it fits the final
    // look. The explicit show() matters when the window is already on screen, because Qt leaves a
    // child added to a visible window hidden until it is shown.
    QLabel* label(const QString& text, int x, int y, QWidget* parent = nullptr, bool heading = false)
    {
        auto* label = new QLabel(text, parent ? parent : &window);
        QFont font = label->font();
        font.setBold(heading);
        label->setFont(font);
        label->setStyleSheet(heading ? QStringLiteral("color: #1E2430") : QStringLiteral("color: #7D8A99"));
        label->move(x, y);
        label->adjustSize();
        label->show();
        return label;
    }

    QWidget window;
};

// Builds the four picture names from one stem: "PLAYBACK" loads PLAYBACK_NOR, PLAYBACK_ON,
// PLAYBACK_DOWN and PLAYBACK_DIS. The button is moved but not resized, since it takes its size
// from its pictures.
TMyButton* pictureButton(QWidget* parent, const char* stem, int x, int y)
{
    auto* b = new TMyButton(parent);
    const QString base = QString::fromLatin1(stem);
    b->SetPicMouseNormal(skin(base + "_NOR"));
    b->SetPicMouseOn(skin(base + "_ON"));
    b->SetPicMouseDown(skin(base + "_DOWN"));
    b->SetPicDisablePic(skin(base + "_DIS"));
    b->move(x, y);
    return b;
}

// Here a state consists of a left, a middle and a right piece, so four states need twelve
// pictures. Unlike the picture button, this one gets an explicit size from the place rectangle.
TChangeButton* captionButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* b = new TChangeButton(parent);
    const char* states[] = { "NOR", "ON", "DOWN", "DIS" };
    for (const char* state : states) {
        // The state goes in the middle of the name and the piece at its end: "ON" gives
        // BUTTON_ON_L, BUTTON_ON_M and BUTTON_ON_R.
        const QString base = QStringLiteral("BUTTON_%1_").arg(QLatin1String(state));
        const QImage l = skin(base + "L"), m = skin(base + "M"), r = skin(base + "R");
        // qstrcmp returns 0 for equal strings, hence the negation. The comma operators keep the
        // three setters in a single statement, so they all belong to their branch although it has
        // no braces. Whatever is not NOR, ON or DOWN falls through to the disabled pictures.
        if (!qstrcmp(state, "NOR"))
            b->SetLNormal(l), b->SetMNormal(m), b->SetRNormal(r);
        else if (!qstrcmp(state, "ON"))
            b->SetLMouseOn(l), b->SetMMouseOn(m), b->SetRMouseOn(r);
        else if (!qstrcmp(state, "DOWN"))
            b->SetLMouseDown(l), b->SetMMouseDown(m), b->SetRMouseDown(r);
        else
            b->SetLDisable(l), b->SetMDisable(m), b->SetRDisable(r);
    }
    // The four states share the button's own font and differ in colour alone, with mouse-on and
    // down using the same blue. A change of colour therefore cannot change the room the caption
    // needs.
    const QFont font = b->font();
    b->SetNormalFont({ font, QColor(0x1E, 0x24, 0x30) });
    b->SetMouseOnFont({ font, QColor(0x1C, 0x64, 0xC8) });
    b->SetMouseDownFont({ font, QColor(0x1C, 0x64, 0xC8) });
    b->SetDisableFont({ font, QColor(0xA0, 0xA8, 0xB3) });
    b->SetCaption(caption);
    b->setGeometry(place);
    return b;
}

TMyCheckBox* checkBox(QWidget* parent, const QString& caption, int x, int y)
{
    auto* box = new TMyCheckBox(parent);
    box->SetCheckBoxPicture(skin("CHECKBOX_UNCHECK"));
    box->SetCheckBoxMouseOn(skin("CHECKBOX_ON"));
    box->SetCheckedBoxPicture(skin("CHECKBOX_CHECK"));
    box->SetCaption(caption);
    box->setGeometry(x, y, 120, 22);
    return box;
}

TMyEdit* edit(QWidget* parent, const QString& text, QRect place)
{
    auto* e = new TMyEdit(parent);
    e->SetLeftNor(skin("EDIT_NOR_L"));
    e->SetMidNor(skin("EDIT_NOR_M"));
    e->SetRightNor(skin("EDIT_NOR_R"));
    e->SetLeftOn(skin("EDIT_ON_L"));
    e->SetMidOn(skin("EDIT_ON_M"));
    e->SetRightOn(skin("EDIT_ON_R"));
    e->SetEditText(text);
    // The height in place is ignored: the control keeps the height it has once the pictures and
    // the text are set. A caller passing 226 x 23 fixes the width of 226 and nothing more.
    e->setGeometry(place.x(), place.y(), place.width(), e->height());
    return e;
}

// Sets up both the seek bar and the volume bar. position and buffered are counted on the same
// scale as max, so 35 and 62 with a max of 100 mean 35% played and 62% buffered.
TMyMusicProgressBar* seekBar(QWidget* parent, QRect place, int max, int position, int buffered)
{
    auto* bar = new TMyMusicProgressBar(parent);
    bar->setGeometry(place);
    bar->SetBlockLeft(skin("SEEK_TRACK_L"));
    bar->SetBlockMid(skin("SEEK_TRACK_M"));
    bar->SetBlockRight(skin("SEEK_TRACK_R"));
    bar->SetBarLeft(skin("SEEK_FILL_L"));
    bar->SetBarMid(skin("SEEK_FILL_M"));
    bar->SetBarRight(skin("SEEK_FILL_R"));
    // A bar without buffering, such as the volume bar, gets no buffer picture at all. Its second
    // position is still set, to 0.
    if (buffered > 0)
        bar->SetBuffer(skin("SEEK_BUFFER"));
    bar->SetCirclePicture(skin("SEEK_KNOB"));
    bar->SetMax(max);
    bar->SetPosition(position);
    bar->SetPosition2(buffered);
    return bar;
}

// With handles the bar gets a chosen range of 120 to 450 out of 600; without them the begin and
// end times are left as the control starts out.
TMyTimerBar* trimBar(QWidget* parent, QPoint at, bool handles)
{
    auto* bar = new TMyTimerBar(parent);
    bar->setGeometry(at.x(), at.y(), 337, 28);
    bar->SetSlotLeftPic(skin("TRIM_SLOT_L"));
    bar->SetSlotMiddlePic(skin("TRIM_SLOT_M"));
    bar->SetSlotRightPic(skin("TRIM_SLOT_R"));
    bar->SetTimerLeftPic(skin("TRIM_RANGE_L"));
    bar->SetTimerMiddlePic(skin("TRIM_RANGE_M"));
    bar->SetTimerRightPic(skin("TRIM_RANGE_R"));
    bar->SetBeginPic(skin("TRIM_BEGIN"));
    bar->SetEndPic(skin("TRIM_END"));
    bar->SetCurPic(skin("TRIM_CURSOR"));
    bar->SetTotalTime(600);
    bar->ShowTimerCtrlPoint(handles);
    if (handles) {
        bar->SetBeginTime(120);
        bar->SetEndTime(450);
    }
    // 260 lies inside the range 120 to 450, so the cursor is drawn between the two handles.
    // Without handles there is no chosen range to respect and 90 is used.
    bar->SetCurTime(handles ? 260 : 90);
    return bar;
}

// The frame is made of nine pieces: four corners, four edges and a middle. The panel is also used
// as a parent, and its children take coordinates relative to its top left corner.
TMyVariablePanel* panel(QWidget* parent, QRect place)
{
    auto* p = new TMyVariablePanel(parent);
    p->setGeometry(place);
    p->SetPicTopLeft(skin("PANEL_TOPLEFT"));
    p->SetPicTop(skin("PANEL_TOP"));
    p->SetPicTopRight(skin("PANEL_TOPRIGHT"));
    p->SetPicLeft(skin("PANEL_LEFT"));
    p->SetPicRight(skin("PANEL_RIGHT"));
    p->SetPicBottomLeft(skin("PANEL_BOTTOMLEFT"));
    p->SetPicBottom(skin("PANEL_BOTTOM"));
    p->SetPicBottomRight(skin("PANEL_BOTTOMRIGHT"));
    p->SetPicMiddle(skin("PANEL_MIDDLE"));
    return p;
}

TMyScrollBar* slider(QWidget* parent, QPoint at, int position)
{
    auto* bar = new TMyScrollBar(parent);
    bar->SetBar(skin("SCROLLBAR_BAR"));
    bar->SetBlockNormal(skin("SCROLLBAR_BLOCK_NOR"));
    bar->SetBlockMouseOn(skin("SCROLLBAR_BLOCK_ON"));
    bar->move(at);
    bar->SetPosition(position);
    return bar;
}

// Job row pictures are shown as they are, one per state, in a row from (x, y).
void rowPictures(QWidget* parent, const QStringList& names, int x, int y, int spacing)
{
    for (const QString& name : names) {
        auto* label = new QLabel(parent);
        label->setPixmap(QPixmap::fromImage(skin(name)));
        label->move(x, y);
        // The size has to be adjusted before width() is read on the next line, because that width
        // decides where the following picture starts. Pictures of different widths thus keep the
        // same gap. For example, a 60 pixel picture at x = 560 with a spacing of 10 puts the next
        // one at 630.
        label->adjustSize();
        x += label->width() + spacing;
    }
}

// Makes MyOnTimer callable from the test, which can then step the animation by hand to a chosen
// frame. The second using line takes over the base constructors so that a parent can be passed as
// usual.
struct Busy : TMyLoadAnimation {
    using TMyLoadAnimation::MyOnTimer;
    using TMyLoadAnimation::TMyLoadAnimation;
};

} // namespace

// Works in three stages. The controls are first built in their resting state, then the window is
// shown and made active, and after that mouse, focus and enable states are applied by index. The
// order matters, as keyboard focus needs an active window and the grab at the end has to see the
// final states. The controls that change later are kept in arrays or pointers for that reason.
TEST(Gallery, RendersEveryControlInEveryStateWithTheSkin)
{
    Gallery g;
    QWidget* w = &g.window;
    // State i has its column at 170 + i * 120, that is at 170, 290, 410 and 530. The rows below
    // use the same formula, so their controls line up under the headings.
    const int left = 24, controls = 170, column = 120;
    const QStringList states = { "normal", "mouse on", "down", "disabled" };
    for (int i = 0; i < 4; ++i)
        g.label(states[i], controls + i * column, 16);

    g.label(QStringLiteral("Picture button"), left, 48, nullptr, true);
    TMyButton* pictures[4];
    for (int i = 0; i < 4; ++i)
        pictures[i] = pictureButton(w, "PLAYBACK", controls + i * column, 40);

    g.label(QStringLiteral("Caption button"), left, 94, nullptr, true);
    TChangeButton* captions[4];
    for (int i = 0; i < 4; ++i)
        captions[i] = captionButton(w, QStringLiteral("Browse..."), QRect(controls + i * column, 88, 96, 28));

    g.label(QStringLiteral("Check box"), left, 138, nullptr, true);
    TMyCheckBox* boxes[4];
    // The captions name the states that are applied by index near the end of the test, so the
    // order here and the indices there must be changed together.
    const QStringList boxStates = { "Unchecked", "Mouse on", "Checked", "Disabled" };
    for (int i = 0; i < 4; ++i)
        boxes[i] = checkBox(w, boxStates[i], controls + i * column, 134);

    g.label(QStringLiteral("Edit box"), left, 178, nullptr, true);
    edit(w, QStringLiteral("/home/user/Videos/"), QRect(controls, 172, 226, 23));
    TMyEdit* focused = edit(w, QStringLiteral("Holiday 2024"), QRect(controls + 2 * column, 172, 226, 23));

    g.label(QStringLiteral("Progress bar"), left, 216, nullptr, true);
    // The first bar has no pictures and shows the control's default drawing, so it needs a
    // geometry of its own. The second one is given a background and a bar picture, with the bar
    // set 2 pixels in from the left and the top.
    auto* plain = new TMyProgressBar(w);
    plain->setGeometry(controls, 214, 362, 16);
    plain->SetPosition(50);
    auto* skinned = new TMyProgressBar(w);
    skinned->move(controls, 240);
    skinned->SetBarBackground(skin("PROGRESS_BG"));
    skinned->SetBar(skin("PROGRESS_BAR"));
    skinned->SetBarX(2);
    skinned->SetBarY(2);
    skinned->SetPenColor(Qt::white);
    skinned->SetPosition(72);

    g.label(QStringLiteral("Seek and volume"), left, 276, nullptr, true);
    // The wide bar stands at 35 of 100 with 62 buffered. The narrow one stands at 14 of 20, which
    // is 70%, and passes 0 to leave the buffer out.
    seekBar(w, QRect(controls, 274, 320, 16), 100, 35, 62);
    seekBar(w, QRect(controls + 340, 274, 141, 16), 20, 14, 0);

    g.label(QStringLiteral("Trim bar"), left, 316, nullptr, true);
    trimBar(w, { controls, 306 }, true);
    g.label(QStringLiteral("handles shown"), controls + 350, 316);
    trimBar(w, { controls, 340 }, false);
    g.label(QStringLiteral("handles hidden"), controls + 350, 348);

    g.label(QStringLiteral("Panel"), left, 396, nullptr, true);
    // These controls are children of the panel, and Qt paints children after their parent. They
    // would vanish behind the panel picture if they were siblings lying below it.
    TMyVariablePanel* frame = panel(w, QRect(controls, 390, 340, 140));
    g.label(QStringLiteral("Controls on a panel paint over it:"), 14, 12, frame);
    checkBox(frame, QStringLiteral("Safe mode"), 14, 36)->SetChecked(true);
    captionButton(frame, QStringLiteral("Apply to All"), QRect(14, 70, 120, 28));
    captionButton(frame, QStringLiteral("Done"), QRect(144, 70, 80, 28));
    seekBar(frame, QRect(14, 110, 300, 16), 100, 60, 0);

    g.label(QStringLiteral("Busy animation"), left, 584, nullptr, true);
    for (int i = 0; i < 3; ++i) {
        auto* busy = new Busy(w);
        auto frames = std::make_shared<TImageList>(82, 82);
        for (int f = 0; f < 12; ++f)
            frames->Add(skin(QStringLiteral("LOADING_FRAME_%1").arg(f)));
        busy->SetAnimationList(frames);
        // The interval is long enough for the manual calls below to do the stepping, which makes
        // the frames in the picture repeatable.
        busy->SetInterval(600000);
        busy->move(controls + i * 100, 548);
        busy->Start();
        // The bound is inclusive, so the three animations get 1, 5 and 9 ticks. With twelve frames
        // in the list they stop at clearly different points of the cycle.
        for (int tick = 0; tick <= i * 4; ++tick)
            busy->MyOnTimer();
    }

    g.label(QStringLiteral("Row pictures"), 560, 396, nullptr, true);
    rowPictures(w, { "EN_INFO_BUTTON_NOR", "EN_INFO_BUTTON_ON", "EN_INFO_BUTTON_DOWN" }, 560, 424, 10);
    rowPictures(w, { "EN_SET_TAG_ON", "EN_SET_TAG_DOWN" }, 560, 456, 10);
    rowPictures(w, { "SETTINGS_NOR", "SETTINGS_ON", "CELL_REMOVE_NOR", "CELL_REMOVE_DOWN" }, 560, 484, 12);

    g.label(QStringLiteral("Slider"), 720, 16, nullptr, true);
    slider(w, { 730, 40 }, 20);
    TMyScrollBar* hovered = slider(w, { 780, 40 }, 70);

    g.window.show();
    g.window.activateWindow();
    // Activation is up to the window system and arrives asynchronously, so it has to be waited
    // for. If it fails the test ends here, because the focused edit box could not be shown
    // properly.
    ASSERT_TRUE(TestSupport::waitFor([&] { return g.window.isActiveWindow(); })) << "the window never became active";

    // Index 0 stays untouched as the normal state, 1 is hovered, 2 is pressed and 3 is disabled.
    // The press is deliberately left without a release, since a release would take the button out
    // of its down state before the grab.
    enter(pictures[1]);
    enter(pictures[2]);
    press(pictures[2], { 10, 10 });
    pictures[3]->SetEnable(false);
    enter(captions[1]);
    enter(captions[2]);
    press(captions[2], { 10, 10 });
    // The controls are switched off through differently named methods: SetEnable on the picture
    // button, setEnabled on the caption button and SetEnalbed on the check box.
    captions[3]->SetEnabled(false);
    move(boxes[1], { 5, 5 });
    boxes[2]->SetChecked(true);
    boxes[3]->SetEnalbed(false);
    // The focus goes to the line edit inside the control, which is the widget that receives the
    // typing, and not to the control around it.
    focused->findChild<QLineEdit*>()->setFocus();
    move(hovered, { 7, 200 });

    // Runs once the states are in place, so it judges the texts as they appear in the picture. It
    // is an EXPECT, which means that a misfit fails the test but the picture is still saved for
    // inspection.
    EXPECT_EQ(TextFit::describe(TextFit::findMisfits(g.window)), "");
    const QImage shot = g.window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // mkpath creates missing parent directories and also succeeds when the directory is already
    // there, so repeated runs work. VELT_GALLERY_DIR must be a string literal, because the next
    // line joins it to the file name at compile time.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELT_GALLERY_DIR)));
    EXPECT_TRUE(shot.save(QStringLiteral(VELT_GALLERY_DIR "/controls.png")));
}

// The lists and views: <build>/gallery/controls-lists.png.

#include "controls/FrameList.h"
#include "controls/FrameView.h"
#include "controls/MyDVDListBox.h"
#include "controls/MyIconList.h"
#include "controls/MyListView.h"
#include "controls/MyVariableProgressBar.h"

namespace {

// A stand-in video frame: a soft gradient with a horizon, one hue per title.
QImage screenshot(int hue)
{
    // A QImage made from a size starts with undefined pixels. The gradient fill covers the whole
    // rectangle, so none of them remain.
    QImage image(80, 48, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 48);
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
    sky.setColorAt(1, QColor::fromHsv(hue, 160, 120));
    p.fillRect(image.rect(), sky);
    // The modulo keeps the hue within the 0 to 359 that QColor accepts: 340 would become 20.
    p.setBrush(QColor::fromHsv((hue + 40) % 360, 120, 90));
    p.setPen(Qt::NoPen);
    // The ellipse is centred at y = 58, below the 48 pixel image, and has a vertical radius of 24.
    // Its top is therefore at y = 34 and just the upper part shows, as a hill.
    p.drawEllipse(QPoint(20, 58), 50, 24);
    return image;
}

// The list control is given the address of a title and of its checked flag. The titles must
// therefore stay where they are while the list is in use: growing or reassigning the QList would
// leave those addresses dangling.
struct DvdTitle {
    QString name;
    QString length;
    bool checked;
};

TMyDVDListBox* dvdList(QWidget* parent, QPoint at, QList<DvdTitle>& titles)
{
    auto* list = new TMyDVDListBox(parent);
    list->move(at);
    list->SetpicTitleNormal(skin("DVD_TITLE_NOR"));
    list->SetpicTitleMouseOn(skin("DVD_TITLE_ON"));
    list->SetpicTitleSelected(skin("DVD_TITLE_SEL"));
    list->SetpicTitleChecked(skin("DVD_TITLE_CHECKED"));
    list->SetpicDefaultScreenShot(skin("DVD_SCREENSHOT"));
    list->SetpicCheck(skin("CHECKBOX_UNCHECK"));
    list->SetpicChecked(skin("CHECKBOX_CHECK"));
    list->SetpicOptionNormal(skin("DVD_OPTION_NOR"));
    list->SetpicOptionOn(skin("DVD_OPTION_ON"));
    list->SetBar(skin("SCROLLBAR_BAR"));
    list->SetBlock(skin("SCROLLBAR_BLOCK_NOR"));
    list->SetCheckOffsetX(10);
    list->SetCheckOffsetY(24);
    list->SetScreenShotOffsetX(34);
    list->SetScreenShotOffsetY(8);
    list->SetOptionOffsetX(312);
    list->SetOptionOffsetY(22);
    // The data pointer is the one passed to AddItem below, so the cast holds only as long as
    // DvdTitle addresses are passed there. The text starts at 126, which is 12 pixels right of an
    // 80 pixel wide screenshot placed at offset 34.
    QObject::connect(list, &TMyDVDListBox::OwnerDraw, [](QPainter& canvas, const QRect& row, void* data) {
        const DvdTitle& title = *static_cast<const DvdTitle*>(data);
        QFont font = canvas.font();
        font.setBold(true);
        canvas.setFont(font);
        canvas.drawText(row.left() + 126, row.top() + 26, title.name);
        font.setBold(false);
        canvas.setFont(font);
        canvas.drawText(row.left() + 126, row.top() + 46, title.length);
    });
    // The loop variable has to be a reference. With a copy, the list would receive the address of
    // a temporary loop variable instead of the element's.
    for (DvdTitle& title : titles)
        list->AddItem(&title, &title.checked);
    // Starts at 1, which leaves the first title with the default screenshot. With six titles the
    // others get hues 50, 100, 150, 200 and 250.
    for (int i = 1; i < titles.size(); ++i)
        list->SetScreenShot(unsigned(i), screenshot(i * 50));
    return list;
}

// The frame is returned without a parent, and the caller passes it on to a frame list or a frame
// view. Odd numbers are white and even ones light grey, so the borders between neighbours can be
// seen.
QWidget* chapterFrame(int number, int height)
{
    auto* frame = new QWidget;
    frame->resize(160, height);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, number % 2 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF3, 0xF5, 0xF8));
    frame->setPalette(palette);
    auto* caption = new QLabel(QStringLiteral("Chapter %1").arg(number), frame);
    caption->move(12, 10);
    auto* detail = new QLabel(QStringLiteral("%1 px tall").arg(height), frame);
    detail->setStyleSheet(QStringLiteral("color: #7D8A99"));
    detail->move(12, 30);
    return frame;
}

// A template because it relies on the setter names alone. It is used with the frame list, the
// frame view and the grid, and any control with these six setters would do.
template <class Control> void verticalBarPictures(Control* control)
{
    control->SetVScrollBarTop(skin("LIST_VBAR_TOP"));
    control->SetVScrollBar(skin("LIST_VBAR_MID"));
    control->SetVScrollBarBottom(skin("LIST_VBAR_BOTTOM"));
    control->SetVScrollBlock(skin("LIST_VBLOCK_NOR"));
    control->SetVScrollBlockMouseDown(skin("LIST_VBLOCK_DOWN"));
    control->SetVScrollBlockMouseOn(skin("LIST_VBLOCK_ON"));
}

// The selected icon is found by adding _SEL to the name, so ICON_DISC also needs ICON_DISC_SEL. A
// null icon leaves both pictures empty, as for the "Devices" title.
std::unique_ptr<TMyIconItem> iconItem(const QString& caption, const char* icon, bool title = false)
{
    auto item = std::make_unique<TMyIconItem>();
    item->Caption = caption;
    item->IsTitle = title;
    if (icon) {
        item->Icon = skin(icon);
        item->SelectedIcon = skin(QString::fromLatin1(icon) + "_SEL");
    }
    return item;
}

// With pictures set to false the skin setters are skipped and the view shows its defaults; columns
// and rows are filled in the same way for both. The caller's row count decides whether the rows
// overflow the view.
TMyListView* grid(QWidget* parent, QRect place, bool pictures, int rows)
{
    auto* view = new TMyListView(parent);
    view->setGeometry(place);
    view->show();
    if (pictures) {
        view->SetCheck(skin("CHECKBOX_UNCHECK"));
        view->SetChecked(skin("CHECKBOX_CHECK"));
        verticalBarPictures(view);
        view->SetHScrollBarLeft(skin("LIST_HBAR_LEFT"));
        view->SetHScrollBar(skin("LIST_HBAR_MID"));
        view->SetHScrollBarRight(skin("LIST_HBAR_RIGHT"));
        view->SetHScrollBlock(skin("LIST_HBLOCK_NOR"));
        view->SetHScrollBlockMouseDown(skin("LIST_HBLOCK_DOWN"));
        view->SetHScrollBlockMouseOn(skin("LIST_HBLOCK_ON"));
        view->SetTitleBG(skin("GRID_TITLE_M"));
        view->SetTitleBGLeft(skin("GRID_TITLE_L"));
        view->SetTitleBGRight(skin("GRID_TITLE_R"));
        view->SetSplitLine(skin("GRID_SPLIT"));
        view->SetPatch(skin("GRID_PATCH"));
        view->SetItemNormal(skin("GRID_ROW_NOR"));
        view->SetItemNormal2(skin("GRID_ROW_STRIPE"));
        view->SetItemMouseOn(skin("GRID_ROW_ON"));
        view->SetItemSelected(skin("GRID_ROW_SEL"));
    }
    // The widths add up to 494. That is more than the 470 of the skinned grid, which so needs
    // horizontal scrolling, but less than the 500 of the bare one.
    const struct {
        const char* caption;
        const char* icon;
        int width;
    } columns[] = { { "", nullptr, 34 }, { "Name", "ICON_VIDEO", 190 }, { "Duration", nullptr, 110 },
        { "Size", nullptr, 160 } };
    for (const auto& column : columns) {
        auto title = std::make_unique<TMyTitle>();
        title->Caption = QString::fromLatin1(column.caption);
        if (column.icon)
            title->Icon = skin(column.icon);
        title->ColumnWidth = column.width;
        view->AddTitle(std::move(title));
    }
    for (int r = 0; r < rows; ++r) {
        // Cells are pushed in the order of the columns above: check, name, duration, size. A
        // column added there needs a cell at the same place here. The check mark is set on rows 0,
        // 3, 6 and so on.
        TMyRow row;
        auto check = std::make_unique<TMyCheckBoxCell>(view);
        check->Checked = r % 3 == 0;
        row.push_back(std::move(check));
        row.push_back(std::make_unique<TMyTextCell>(view, QStringLiteral("Holiday clip %1.mp4").arg(r + 1)));
        // Gives 00:00:17 for the first row and 00:03:30 for the fourteenth, where r is 13. The
        // last part stays at two digits and below 60 for the row counts used here.
        row.push_back(std::make_unique<TMyTextCell>(view, QStringLiteral("00:0%1:%2").arg(r % 10).arg(17 + r)));
        row.push_back(std::make_unique<TMyTextCell>(view, QStringLiteral("%1.4 MB").arg(12 + r * 7)));
        view->AddItem(std::move(row));
    }
    // Called once after the last row, so the view can finish with the complete set of items.
    view->FinishAddItem();
    return view;
}

TMyVariableProgressBar* threePartBar(QWidget* parent, QPoint at)
{
    auto* bar = new TMyVariableProgressBar(parent);
    bar->move(at);
    bar->SetBlockTop(skin("LIST_VBAR_TOP"));
    bar->SetBlockMid(skin("LIST_VBAR_MID"));
    bar->SetBlockBottom(skin("LIST_VBAR_BOTTOM"));
    bar->SetBarTop(skin("LIST_THUMB_TOP_NOR"));
    bar->SetBarMid(skin("LIST_THUMB_MID_NOR"));
    bar->SetBarBottom(skin("LIST_THUMB_BOTTOM_NOR"));
    bar->SetBarTopSel(skin("LIST_THUMB_TOP_ON"));
    bar->SetBarMidSel(skin("LIST_THUMB_MID_ON"));
    bar->SetBarBottomSel(skin("LIST_THUMB_BOTTOM_ON"));
    bar->resize(bar->width(), 200);
    bar->SetOwnerHeight(600);
    return bar;
}

} // namespace

// Here the window is shown before the controls exist, which is why many of them get a show() of
// their own. Once the window is active, simulated mouse input brings the controls into the states
// named in the labels. The pointer ends on a different row from the one clicked, so that selected
// and hovered can be told apart.
TEST(Gallery, RendersTheListsAndViewsWithTheSkin)
{
    Gallery g;
    g.window.resize(1230, 700);
    QWidget* w = &g.window;
    g.window.show();

    g.label(QStringLiteral("DVD title list"), 24, 16, nullptr, true);
    g.label(QStringLiteral("normal, hovered, selected, checked; the rest scrolls"), 24, 36);
    QList<DvdTitle> titles
        = { { "Title 1", "00:42:10", false }, { "Title 2", "00:03:55", false }, { "Title 3", "01:28:02", false },
              { "Title 4", "00:12:40", true }, { "Title 5", "00:00:48", true }, { "Title 6", "00:06:31", false } };
    TMyDVDListBox* dvd = dvdList(w, { 24, 60 }, titles);
    dvd->show();
    dvd->ResetCoordinates(false, 0);

    g.label(QStringLiteral("Frame list"), 420, 16, nullptr, true);
    g.label(QStringLiteral("scrolled one notch"), 420, 36);
    auto* frames = new TFrameList(w);
    frames->setGeometry(420, 60, 180, 308);
    frames->show();
    verticalBarPictures(frames);
    // Five frames of 90 make 450 pixels in a list 308 tall, so there is something left to scroll
    // when the wheel is turned.
    for (int i = 1; i <= 5; ++i)
        frames->Add(chapterFrame(i, 90));

    g.label(QStringLiteral("Frame view beside its panel"), 630, 16, nullptr, true);
    g.label(QStringLiteral("dragged half-way"), 630, 36);
    auto* panel = new QWidget(w);
    panel->setGeometry(630, 60, 160, 200);
    panel->show();
    auto* view = new TFrameView(w);
    view->resize(12, 10);
    view->show();
    verticalBarPictures(view);
    view->SetPanel(panel);
    // The frames are 80, 90, 100 and 110 tall, 380 together against a panel of 200, which leaves
    // room for the drag further down.
    for (int i = 1; i <= 4; ++i)
        view->AddFrame(chapterFrame(i, 70 + i * 10));

    g.label(QStringLiteral("Icon list"), 830, 16, nullptr, true);
    g.label(QStringLiteral("title, selected, hovered, disabled"), 830, 36);
    auto* icons = new TMyIconList(w);
    icons->setGeometry(830, 60, 200, 190);
    icons->show();
    icons->SetPictureSelected(skin("ICONLIST_ROW_SEL"));
    icons->SetPictureMouseOn(skin("ICONLIST_ROW_ON"));
    icons->SetItemHeight(24);
    icons->AddItem(iconItem(QStringLiteral("Library"), "ICON_DISC", true));
    icons->AddItem(iconItem(QStringLiteral("Videos"), "ICON_VIDEO"));
    icons->AddItem(iconItem(QStringLiteral("Music"), "ICON_MUSIC"));
    icons->AddItem(iconItem(QStringLiteral("Pictures"), "ICON_PICTURE"));
    icons->AddItem(iconItem(QStringLiteral("Devices"), nullptr, true));
    icons->AddItem(iconItem(QStringLiteral("Phone"), "ICON_VIDEO"));
    // Indices follow the order of the AddItem calls and include the titles: 0 is "Library", 1 is
    // "Videos" and 3 is "Pictures".
    icons->EnableItem(3, false);
    icons->SetSelectedIndex(1);

    g.label(QStringLiteral("Vertical three-part bar"), 1050, 16, nullptr, true);
    g.label(QStringLiteral("plain, hovered"), 1050, 36);
    TMyVariableProgressBar* plainBar = threePartBar(w, { 1060, 60 });
    plainBar->SetPosition(30);
    TMyVariableProgressBar* hoveredBar = threePartBar(w, { 1100, 60 });
    hoveredBar->SetPosition(70);

    g.label(QStringLiteral("Grid view"), 24, 400, nullptr, true);
    g.label(QStringLiteral("headers, stripes, selected and hovered rows, check cells, both blocks"), 24, 420);
    TMyListView* skinned = grid(w, QRect(24, 444, 470, 220), true, 14);
    g.label(QStringLiteral("Grid without pictures"), 560, 400, nullptr, true);
    g.label(QStringLiteral("defaults, spare rows, one selected and one hovered"), 560, 420);
    TMyListView* bare = grid(w, QRect(560, 444, 500, 150), false, 3);

    g.window.activateWindow();
    ASSERT_TRUE(TestSupport::waitFor([&] { return g.window.isActiveWindow(); })) << "the window never became active";

    // Hovers one title, clicks another at y = 150 and then goes back to the first. Without the way
    // back the pointer would rest on the selected title and no separate hovered one would be seen.
    move(dvd, { 100, 92 });
    move(dvd, { 100, 150 });
    press(dvd, { 100, 150 });
    release(dvd, { 100, 150 });
    move(dvd, { 100, 92 });
    // Qt counts 120 units for one wheel notch, and a negative value scrolls towards the end.
    wheel(frames, { 50, 50 }, -120);
    // The drag needs all three steps, and the move has to carry the left button to count as a
    // drag. The pointer travels 60 pixels, from y = 10 to y = 70.
    press(view, { 8, 10 });
    move(view, { 8, 70 }, Qt::LeftButton);
    release(view, { 8, 70 });
    // With items 24 tall, y = 68 falls in the third one, index 2, "Music". It lies between the
    // selected and the disabled item.
    move(icons, { 50, 68 });
    // The thumb's place depends on the position set earlier, so it is asked for here instead of
    // using a fixed y.
    move(hoveredBar, { 5, hoveredBar->ThumbRect().top() + 20 });
    // The sum is a 24 pixel header, two rows of 19 and 5 pixels into the next: 67, which is row 2.
    // The last move goes to 105, row 4. An x of 120 lies in the name column, which spans 34 to
    // 224, so the click misses the check cell.
    move(skinned, { 120, 24 + 19 * 2 + 5 });
    click(skinned, { 120, 24 + 19 * 2 + 5 });
    move(skinned, { 120, 24 + 19 * 4 + 5 });
    move(bare, { 120, 5 });
    click(bare, { 120, 5 });
    move(bare, { 120, 24 });

    EXPECT_EQ(TextFit::describe(TextFit::findMisfits(g.window)), "");
    const QImage shot = g.window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELT_GALLERY_DIR)));
    EXPECT_TRUE(shot.save(QStringLiteral(VELT_GALLERY_DIR "/controls-lists.png")));
}
