#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Gallery windows in every interface language: a gallery suite derives its fixture from InEveryLanguage
// and is instantiated over every language, so that each window is built, checked and drawn once per
// language, with the texts a user who chose that language sees.
namespace GalleryLanguage {

// The codes of the twelve interface languages, in the language menu's order (English first).
testing::internal::ParamGenerator<std::string> everyLanguage();

// The test name's suffix for a language: its code with "_" for "-" ("zh_hans").
std::string nameOf(const testing::TestParamInfo<std::string>& info);

// The language is the program's shared one: chosen before the test as the language menu chooses it, and
// English again after it, so that the tests after it in the same process see the language they expect.
class InEveryLanguage : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the picture into <build>/gallery/ as a PNG for English under its name and for German and
    // Japanese (the languages people look at besides English) with the code before the extension
    // ("main-window-empty.de.png"); the windows of the other languages are checked and drawn, not kept.
    testing::AssertionResult saveToGallery(const QImage& picture, const QString& name) const;
};

} // namespace GalleryLanguage
