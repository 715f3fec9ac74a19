/*
 * Builds a form for an output name and four tags, and hands the answer back through its public
 * fields. The constructor puts the controls at their design places and fills in the captions;
 * FormShow then moves the edits to suit the captions' real widths. The OK and Apply to All
 * handlers end the modal loop with the same result, so the opener needs ApplyScope to tell them
 * apart.
 */
#include "ui/dialogs/SetTagUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/SkinEdit.h"

#include <QGroupBox>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

const QColor WindowColour(0xC4, 0xC7, 0xCC);
const QColor GroupColour(0xF5, 0xF6, 0xF6);
constexpr int TagCaptionGap = 5;
constexpr int GroupMargin = 10;

} // namespace

TSetTagForm::TSetTagForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(517, 386);
    SetColour(WindowColour);
    // Hidden explicitly, so it stays hidden when the form shows its children.
    ButtonMin->hide();
    Label2 = new AutoSizeLabel(this, 31, 40);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(23, 66, 472, 263);
    QPalette palette = GroupBox1->palette();
    palette.setColor(QPalette::Window, GroupColour);
    GroupBox1->setPalette(palette);
    // Without auto-fill the box would not paint the Window colour set above.
    GroupBox1->setAutoFillBackground(true);
    // Children of the group box are placed relative to it: NameEdit at 89 inside a box at 23
    // starts at 112 in the window, level with TargetNameEdit.
    Label1 = new AutoSizeLabel(GroupBox1, 24, 27);
    Label3 = new AutoSizeLabel(GroupBox1, 25, 85);
    Label4 = new AutoSizeLabel(GroupBox1, 24, 121);
    Label6 = new AutoSizeLabel(GroupBox1, 24, 157);
    CommentsMemo = new QPlainTextEdit(GroupBox1);
    CommentsMemo->setGeometry(89, 158, 369, 91);
    TargetNameEdit = NewSkinEdit(this, { 112, 37, 369, 21 });
    NameEdit = NewSkinEdit(GroupBox1, { 89, 23, 369, 21 });
    ArtistEdit = NewSkinEdit(GroupBox1, { 89, 82, 369, 21 });
    GenreEdit = NewSkinEdit(GroupBox1, { 89, 118, 369, 21 });
    Label5 = new QLabel(GroupBox1);
    // Without this, QLabel would guess the format and could read a translated text as markup.
    Label5->setTextFormat(Qt::PlainText);
    Label5->setGeometry(93, 48, 327, 26);
    // The hint is a footnote; a pixel smaller keeps its two lines within the edits' width in wider fonts.
    QFont hintFont = font();
    // font() has a pixel size because the base form sets one (11, so the hint gets 10); a font set
    // in points would report -1 here.
    hintFont.setPixelSize(font().pixelSize() - 1);
    Label5->setFont(hintFont);
    MyButtonOk = FormSkin::NewCaptionButton(this, { 408, 350, 80, 20 });
    MyButtonCancel = FormSkin::NewCaptionButton(this, { 319, 350, 80, 20 });
    MyButtonApply = FormSkin::NewCaptionButton(this, { 22, 350, 80, 20 });
    for (TChangeButton* button : { MyButtonOk, MyButtonCancel, MyButtonApply })
        Anchors->Set(button, Qt::RightEdge | Qt::BottomEdge);
    connect(MyButtonOk, &TChangeButton::OnClick, this, &TSetTagForm::MyButtonOkClick);
    connect(MyButtonApply, &TChangeButton::OnClick, this, &TSetTagForm::MyButtonApplyClick);
    connect(MyButtonCancel, &TChangeButton::OnClick, this, &TSetTagForm::MyButtonCancelClick);
    ApplyLanguage();
}

void TSetTagForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label2->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_TARGET_NAME"), QStringLiteral("Target Name:")));
    GroupBox1->setTitle(texts->GetText(QStringLiteral("SET_TAG_UNIT_INFO"), QStringLiteral("Tag Info")));
    Label1->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_NAME"), QStringLiteral("Name:")));
    Label3->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_ARTIST"), QStringLiteral("Artist:")));
    Label4->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_GENRE"), QStringLiteral("Genre:")));
    Label6->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_COMMENTS"), QStringLiteral("Comments:")));
    Label5->setText(texts->GetText(QStringLiteral("SET_TAG_UNIT_OTHER"),
        QStringLiteral(
            "It will be displayed as \"name\" in some video players, such as iTunes,\n iPhone, iPad, etc.")));
    MyButtonApply->SetCaption(texts->GetText(QStringLiteral("BUTTON_APPLY_TO_ALL"), QStringLiteral("Apply to All")));
    MyButtonCancel->SetCaption(texts->GetText(QStringLiteral("BUTTON_CANCEL"), QStringLiteral("Cancel")));
    MyButtonOk->SetCaption(texts->GetText(QStringLiteral("BUTTON_OK"), QStringLiteral("OK")));
}

void TSetTagForm::FormShow()
{
    TYDVariableForm::FormShow();
    // Label2 is left out, as it lies outside the box. With a caption at 24 and a widest width of
    // 60, the edits start at 24 + 60 + 5 = 89 and are 472 - 89 - 10 = 373 wide.
    const int widest = std::max({ Label1->width(), Label3->width(), Label4->width(), Label6->width() });
    const int editLeft = Label1->x() + widest + TagCaptionGap;
    const int editWidth = GroupBox1->width() - editLeft - GroupMargin;
    for (QWidget* control : std::initializer_list<QWidget*> { NameEdit, ArtistEdit, GenreEdit, CommentsMemo }) {
        control->move(editLeft, control->y());
        control->resize(editWidth, control->height());
    }
    // The hint keeps its height but follows the edits' width: fonts here run wider than the layout's.
    Label5->setGeometry(editLeft, Label5->y(), editWidth, Label5->height());

    // This edit's parent is the window, so the group box's x converts between the two coordinate
    // systems. A caption 70 wide gives 31 + 70 + 5 = 106, or 83 inside the box; that is less than
    // 89, so the edit moves to 89 + 23 = 112 and lines up with the tags. A longer caption pushes
    // it further right instead.
    int targetLeft = Label2->x() + Label2->width() + TagCaptionGap;
    if (targetLeft - GroupBox1->x() < editLeft)
        targetLeft = editLeft + GroupBox1->x();
    TargetNameEdit->move(targetLeft, TargetNameEdit->y());
    TargetNameEdit->resize(editWidth, TargetNameEdit->height());
}

void TSetTagForm::MyButtonOkClick(QWidget*)
{
    ApplyScope = QStringLiteral("Self");
    done(ModalResult::Ok);
}

void TSetTagForm::MyButtonApplyClick(QWidget*)
{
    ApplyScope = QStringLiteral("All");
    done(ModalResult::Ok);
}

void TSetTagForm::MyButtonCancelClick(QWidget*)
{
    // ApplyScope keeps its former value, so it means something only after ModalResult::Ok.
    done(ModalResult::Cancel);
}
