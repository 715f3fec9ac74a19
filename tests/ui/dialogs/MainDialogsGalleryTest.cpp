// Renders the main window's dialogs at their own sizes with realistic content into <build>/gallery/.

#include "DialogTestSupport.h"

#include "controls/MyEdit.h"
#include "ui/dialogs/DvdItemNote.h"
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
