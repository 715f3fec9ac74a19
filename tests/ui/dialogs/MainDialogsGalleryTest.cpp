// Renders the main window's dialogs at their own sizes with realistic content into <build>/gallery/.

#include "DialogTestSupport.h"

#include "common/DataManager/MediaFileInfo.h"
#include "controls/MyEdit.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/SetTagUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

void expectSaved(QWidget& window, const char* name)
{
    window.show();
    QCoreApplication::processEvents();
    const QImage picture = renderWindow(&window);
    EXPECT_EQ(picture.size(), window.size()) << name;
    EXPECT_TRUE(saveToGallery(picture, QString::fromLatin1(name))) << name;
}

} // namespace

TEST(MainDialogsGallery, RendersTheTagWindow)
{
    TSetTagForm form(nullptr);
    form.TargetNameEdit->SetEditText(QStringLiteral("Summer Holiday 2015.mp4"));
    form.NameEdit->SetEditText(QStringLiteral("Summer Holiday 2015"));
    form.ArtistEdit->SetEditText(QStringLiteral("Velt Video Converter"));
    form.GenreEdit->SetEditText(QStringLiteral("Home Video"));
    form.CommentsMemo->setPlainText(QStringLiteral("Two weeks on the coast, edited for the family."));
    expectSaved(form, "tag-window.png");
}

TEST(MainDialogsGallery, RendersTheMainTitleNote)
{
    TDvdItemNoteForm form(nullptr);
    form.Label2->setText(MainTitleSentence(2));
    expectSaved(form, "main-title-note.png");
}

TEST(MainDialogsGallery, RendersTheMediaInformation)
{
    MediaFileInfo info;
    info.m_Duration = 3725;
    info.m_FilePath = QStringLiteral("/home/anna/Videos/Summer Holiday 2015.mkv");
    info.m_Format = QStringLiteral("matroska,webm");
    info.m_VideoCount = 1;
    info.m_Video = std::make_shared<Video[]>(1);
    info.m_Video[0].m_Codec = QStringLiteral("h264");
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    info.m_Video[0].m_FrameRate = QStringLiteral("25");
    info.m_AudioCount = 2;
    info.m_Audio = std::make_shared<Audio[]>(2);
    info.m_Audio[0] = { {}, 0, 48000, QStringLiteral("English"), QStringLiteral("2") };
    info.m_Audio[1] = { {}, 0, 44100, QStringLiteral("French"), QStringLiteral("6") };
    info.m_SubtitleCount = 1;
    info.m_Subtitle = std::make_shared<Subtitle[]>(1);
    info.m_Subtitle[0].m_Language = QStringLiteral("English");
    TInfoForm form(nullptr);
    form.ShowFileInfo(&info);
    expectSaved(form, "media-information.png");
}
