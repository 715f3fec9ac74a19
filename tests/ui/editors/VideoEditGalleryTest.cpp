// Pictures of the video edit window's pages in <build>/gallery/, for a person to look at; in
// every language.

#include "DialogTestSupport.h"

#include "items/VideoData.h"
#include "items/VideoEditInfo.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/editors/VideoEditForm.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test of this suite runs once per language, with the language as its parameter.
class VideoEditGallery : public GalleryLanguage::InEveryLanguage {
protected:
    void save(TVideoEditForm& form, const QString& name)
    {
        // Pending layout and paint events are handled before the picture is taken. This would also
        // let a running preview timer fire, so the caller stops it before the first save. A text
        // that does not fit fails the test, but the picture is still written for a look at the
        // fault.
        QApplication::processEvents();
        EXPECT_TRUE(TextFit::showsWhole(form, { 524, 593 })) << name.toStdString();
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(&form), name));
    }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, VideoEditGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(VideoEditGallery, EachPage)
{
    TVideoConverter::TVideoData item;
    item.VideoFile = std::make_unique<MediaFileInfo>();
    item.VideoFile->m_FilePath = QStringLiteral("/home/user/Videos/Holiday at the sea.mp4");
    item.VideoFile->m_Duration = 754;
    item.Target.Resolution = QStringLiteral("1280x720");
    item.VideoEditInfo.Volume = { true, 12 };
    // Declared after the item, whose record and file it points to, so it is destroyed first.
    TVideoEditForm form(nullptr);
    form.EditInfo = &item.VideoEditInfo;
    form.MediaInfo = item.VideoFile.get();
    form.Duration = int(item.VideoFile->m_Duration);
    form.CurPlayData = &item;
    form.show();
    // No preview in a picture of the pages.
    form.TimerPlay->stop();
    // The General page needs no click, being the one the window opens on.
    save(form, QStringLiteral("video-edit-general.png"));
    form.ChangeSubtitleClick();
    save(form, QStringLiteral("video-edit-subtitle-new-item.png"));
    form.ChangeTrimClick();
    save(form, QStringLiteral("video-edit-trim-new-item.png"));
    form.ChangeCopClick();
    save(form, QStringLiteral("video-edit-crop-new-item.png"));
    form.hide();
}
