/*
 * Builds the progress window, captions it in the current language and resets it whenever it is
 * shown. The constructor creates the runner and the child controls first, because ApplyLanguage
 * writes through their pointers. FormShow then clears the values of the last run and places the
 * value columns by the measured caption widths. Requests to close are ignored here, and hiding the
 * window lets the system sleep again.
 */
#include "ui/dialogs/ProcessForm.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyProgressBar.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormPlacement.h"
#include "ui/dialogs/FormSkin.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

namespace {

// The two columns of captions and values; the values start after the widest caption of their column.
constexpr int LeftColumn = 51;
// LeftValuesEnd is 272, which keeps 8 pixels free between a long name on the left and the captions
// that start here.
constexpr int RightColumn = 280;
// One top for each row of the constructor's label table; a row added there needs its top here.
constexpr int RowTops[] = { 48, 74, 97, 122 };

} // namespace

TProcessForm::TProcessForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(554, 320);
    SetColour(QColor(234, 240, 248));
    // Created before the labels and buttons, so these stack above the picture, which fills the
    // window.
    Image1 = new FormPicture(this, false, true);
    Image1->setGeometry(rect());
    Image1->SetPicture(FormSkin::Picture("PROCESS_BACKGROUND"));
    Anchors->Set(Image1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // The picture covers the whole client area, so the title strip has to be brought back above
    // it.
    RaiseTitleStrip();

    StartTimer = new QTimer(this);
    // Run starts this timer just before exec(), so the tick arrives in the window's own event
    // loop. StartTimerTimer stops it at the first tick, so the runner is started once per run.
    StartTimer->setInterval(50);
    connect(StartTimer, &QTimer::timeout, this, &TProcessForm::StartTimerTimer);
    Runner = new JobRunner(this);
    ConnectRunner();

    // Holds the addresses of the member pointers, so the loop below fills the members themselves.
    // Each row is caption, value, caption, value. A value starts at the same x as its caption
    // until LayOutColumns moves it.
    AutoSizeLabel** const rows[][4] = {
        { &Label4, &LabelCurTitle, &Label7, &LabeDestinationName },
        { &Label8, &LabelStartTime, &Label10, &LabelEndTime },
        { &Label12, &LabelDuration, &Label14, &LabelCurTime },
        { &Label16, &LabelFPS, &Label18, &LabelRemainTime },
    };
    for (int row = 0; row < 4; ++row) {
        *rows[row][0] = new AutoSizeLabel(this, LeftColumn, RowTops[row]);
        *rows[row][1] = new AutoSizeLabel(this, LeftColumn, RowTops[row]);
        *rows[row][2] = new AutoSizeLabel(this, RightColumn, RowTops[row]);
        *rows[row][3] = new AutoSizeLabel(this, RightColumn, RowTops[row]);
    }
    LabelState = new QLabel(this);
    // The state line can hold the name of a music file, which must not be read as markup.
    LabelState->setTextFormat(Qt::PlainText);
    LabelState->setGeometry(51, 153, 362, LabelState->fontMetrics().height());
    ConvertProgressBar = FormSkin::NewProgressBar(this, { 51, 171 });
    ButtonStop = new TMyButton(this);
    FormSkin::SetButtonPictures(ButtonStop, "PROCESS_STOP");
    ButtonStop->move(444, 168);
    connect(ButtonStop, &TMyButton::OnClick, this, &TProcessForm::ButtonStopClick);
    CheckBoxShutdown = FormSkin::NewCheckBox(this, { 51, 214, 380, 20 });
    CheckBoxOpen = FormSkin::NewCheckBox(this, { 51, 238, 380, 20 });
    CheckBoxOpen->SetChecked(true);
    // Comes last, since it writes to the labels and check boxes created above.
    ApplyLanguage();
}

TProcessForm::~TProcessForm() = default;

void TProcessForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label4->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TITLE"), QStringLiteral("Current Title:")));
    Label7->setText(
        texts->GetText(QStringLiteral("PROCESS_UNIT_DESTINATION_NAME"), QStringLiteral("Destination Name:")));
    Label8->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_START_TIME"), QStringLiteral("Start Time:")));
    Label10->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_END_TIME"), QStringLiteral("End Time:")));
    Label12->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_DURATION"), QStringLiteral("Duration:")));
    Label14->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TIME"), QStringLiteral("Current Time:")));
    // Only the starting caption: OnJobStarted sets the one for the job's engine, and
    // OnProgressPolled reads the caption back to choose which figure to show.
    Label16->setText(EngineLabelText(JobRegistryOrder::EngineLabel::Fps));
    Label18->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_REMAINING_TIME"), QStringLiteral("Remaining Time:")));
    CheckBoxShutdown->SetCaption(texts->GetText(
        QStringLiteral("PROCESS_UNIT_SHUTDOWN"), QStringLiteral("Shut down computer when conversion completed.")));
    CheckBoxOpen->SetCaption(texts->GetText(
        QStringLiteral("PROCESS_UNIT_OPEN"), QStringLiteral("Open output folder when conversion completed.")));
}

QString TProcessForm::EngineLabelText(JobRegistryOrder::EngineLabel label) const
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    switch (label) {
    case JobRegistryOrder::EngineLabel::Sectors:
        return texts->GetText(QStringLiteral("PROCESS_UNIT_SECTORS"), QStringLiteral("Sector:"));
    case JobRegistryOrder::EngineLabel::Size:
        return texts->GetText(QStringLiteral("PROCESS_UNIT_SIZE"), QStringLiteral("Size:"));
    case JobRegistryOrder::EngineLabel::Fps:
        // Leaves the switch for the shared return below, which also gives any other value a
        // caption.
        break;
    }
    return texts->GetText(QStringLiteral("PROCESS_UNIT_FPS"), QStringLiteral("FPS:"));
}

QString TProcessForm::FormatTime(uint32_t seconds)
{
    // 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours do
    // not wrap at 24: 360000 seconds read "100:00:00".
    return QString::asprintf("%02d:%02d:%02d", int(seconds / 3600), int(seconds % 3600 / 60), int(seconds % 60));
}

void TProcessForm::SetFileName(AutoSizeLabel* label, const QString& path, int right)
{
    // A long name is shortened in its middle to fit its column; the whole name shows as the tip.
    const QString name = QFileInfo(path).fileName();
    // `right` is an x position in the window, not a width: a label at x 150 with `right` 272 has
    // 122 pixels. The label must already stand in its final place, and the 0 guards against one
    // that starts beyond `right`.
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideMiddle, std::max(0, right - label->x())));
    label->setToolTip(name);
}

void TProcessForm::FormShow()
{
    CentreWindowOver(this, ApplicationMainWindow());
    LabelCurTitle->setText(QString());
    LabeDestinationName->setText(QString());
    for (AutoSizeLabel* time : { LabelStartTime, LabelEndTime, LabelDuration, LabelCurTime, LabelRemainTime })
        time->setText(FormatTime(0));
    LabelFPS->setText(QStringLiteral("0"));
    ConvertProgressBar->SetPosition(0);
    const TGlobalOption* options = TGlobalOption::Instance();
    // Both boxes take the saved options at each show, which replaces what was ticked during an
    // earlier run.
    CheckBoxOpen->SetChecked(options->OpenFolderWhenDone);
    CheckBoxShutdown->SetChecked(options->ShutDownWhenDone);
    // Done at each show, because the captions may have changed their widths with the language
    // since the last one.
    LayOutColumns();
}

void TProcessForm::LayOutColumns()
{
    const auto widest = [](std::initializer_list<AutoSizeLabel*> labels) {
        int width = 0;
        for (const AutoSizeLabel* label : labels)
            width = std::max(width, label->width());
        return width;
    };
    // With captions 70, 62, 55 and 30 pixels wide at x 51, the values start at 51 + 70 + 3 = 124.
    const int left = Label4->x() + widest({ Label4, Label8, Label12, Label16 }) + 3;
    for (AutoSizeLabel* value : { LabelCurTitle, LabelStartTime, LabelDuration, LabelFPS })
        value->move(left, value->y());
    const int right = Label7->x() + widest({ Label7, Label10, Label14, Label18 }) + 3;
    for (AutoSizeLabel* value : { LabeDestinationName, LabelEndTime, LabelCurTime, LabelRemainTime })
        value->move(right, value->y());
}

void TProcessForm::ButtonCloseClick(QWidget*) { }

// The run ends the window with done(), which is not held up by the refusal here.
void TProcessForm::closeEvent(QCloseEvent* event)
{
    // Only the run closes this window, so that no job is left running without it.
    event->ignore();
}

void TProcessForm::hideEvent(QHideEvent* event)
{
    TYDVariableForm::hideEvent(event);
    ConvertProgressBar->SetPosition(0);
    // EndOfRun calls done() before ShutdownComputer, so the hold on the system is already released
    // when the shutdown is asked for.
    m_sleepRefusal.reset();
}
