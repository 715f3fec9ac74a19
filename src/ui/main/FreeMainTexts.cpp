#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/joblist/CustomBarManager.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The list sits this far right of its label, so a longer translated label pushes it along.
constexpr int CoreListGap = 5;
// The Safe Mode box's own width; a longer caption widens it into the free space before the core list's
// caption, as far as the caption needs (the box picture and its 5-pixel gap before the text).
constexpr int SafeModeWidth = 98;
constexpr int CheckBoxTextGap = 5;

struct Text {
    const char* key;
    const char* english;
};

} // namespace

void TFreeMain::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    auto text
        = [texts](const Text& t) { return texts->GetText(QString::fromLatin1(t.key), QString::fromLatin1(t.english)); };

    Settings->ApplyLanguage();
    UseHqCheckBox->SetCaption(text({ "MAIN_USE_HIGH_QUALITY_ENGINE", "Use High Quality Engine" }));
    UseDeinterlace->SetCaption(text({ "MAIN_DEINTERLCAING", "Deinterlacing" }));
    UseSafeMode->SetCaption(text({ "MAIN_SAFE_MODE", "Safe Mode" }));
    MergeCheckBox->SetCaption(text({ "MAIN_MERGE_VIDEO", "Merge Output Video" }));
    Label1->setText(text({ "MAIN_CPU_CORE_USER", "CPU Core Use:" }));
    ListHost->ApplyLanguage();

    const int safeModeNeeds = UseSafeMode->CheckBox().width() + CheckBoxTextGap
        + QFontMetrics(UseSafeMode->font()).horizontalAdvance(UseSafeMode->Caption());
    UseSafeMode->resize(std::max(SafeModeWidth, safeModeNeeds), UseSafeMode->height());
    ThreadNumCombox->move(Label1->x() + Label1->width() + CoreListGap, ThreadNumCombox->y());

    const QString suffix = SkinLanguageCode(TLanguage::Instance()->GetLanguageCode());
    struct Worded {
        TMyButton* button;
        const char* stem;
    };
    // The disabled picture is our own addition: the buttons that wait for their windows show greyed.
    const Worded worded[] = { { ButtonPhoto, "Photo" }, { ButtonClear, "clear" }, { ButtonOption, "option" },
        { ButtonVideo, "video" }, { ButtonYoutube, "url" } };
    using Setter = void (TMyCustomButton::*)(const QImage&);
    struct State {
        const char* ending;
        Setter set;
    };
    const State states[]
        = { { "_down", &TMyCustomButton::SetPicMouseDown }, { "_nor", &TMyCustomButton::SetPicMouseNormal },
              { "_on", &TMyCustomButton::SetPicMouseOn }, { "_dis", &TMyCustomButton::SetPicDisablePic } };
    for (const Worded& w : worded) {
        for (const State& state : states) {
            const QImage picture = LoadLanguagePng(
                QString::fromLatin1(w.stem) + QString::fromLatin1(state.ending), suffix, QStringLiteral("en"));
            if (!picture.isNull())
                (w.button->*state.set)(picture);
        }
        w.button->update();
    }
    update();

    if (JobList)
        JobList->UpdateLanguageImages();
    emit LanguageApplied();
}
