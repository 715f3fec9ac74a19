#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/KoCoreCommands.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

const char* const Keys[] = {
    "DVD_To_Video_Other_MOV_MPEG4_With_MEncoder",
    "DVD_To_Video_Other_MOV_H264_With_MEncoder",
    "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder",
    "DVD_To_Video_Other_WMV_WAV2_With_MEncoder",
    "DVD_To_Video_Other_WMV_MP3_With_MEncoder",
    "DVD_To_MPEG4_MP3_With_MEncoder",
    "DVD_To_Music_AAC_With_MEncoder",
    "DVD_To_Music_MP3_With_MEncoder",
    "DVD_To_Music_WAV_With_MEncoder",
    "DVD_To_Music_AC3_With_MEncoder",
    "DVD_To_PCGen_MPEG2_MP2_With_MEncoder",
    "DVD_To_PCGen_MPEG2_AC3_With_MEncoder",
};

// Counts how often commands of this kind are made and deleted.
struct Counts {
    int made = 0;
    int deleted = 0;
};
Counts counts;

class Counted : public ConverterCmd::TMPEG4_koCore_RipCmd {
public:
    Counted() { ++counts.made; }
    ~Counted() override { ++counts.deleted; }
};

std::unique_ptr<ConverterCmd::TConverterCmd> makeCounted()
{
    return std::make_unique<Counted>();
}

} // namespace

TEST(TKoCoreCmdManager, HoldsOneCommandPerClassInRegistrationOrder)
{
    const ConverterCmd::TKoCoreCmdManager manager;
    const auto& commands = manager.Commands();
    ASSERT_EQ(commands.size(), std::size(Keys));
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i]->GetName(), QLatin1String(Keys[i]));
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(typeid(*commands[i]), typeid(*commands[j])) << Keys[i];
    }
    EXPECT_NE(dynamic_cast<ConverterCmd::TMov_MPEG4_koCore_RipCmd*>(commands[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ConverterCmd::TAAC_koCore_RiprCmd*>(commands[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<ConverterCmd::TAC3_koCore_RiprCmd*>(commands[9].get()), nullptr);
}

TEST(TKoCoreCmdManager, FindsExactKeysOnly)
{
    auto* manager = ConverterCmd::GetKoCoreCmdManager();
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager(), manager);
    for (size_t i = 0; i < std::size(Keys); ++i) {
        SCOPED_TRACE(Keys[i]);
        const QString key = QLatin1String(Keys[i]);
        auto* found = manager->FindCmd(key);
        EXPECT_EQ(found, manager->Commands()[i].get());
        EXPECT_EQ(manager->FindCmd(key), found) << "the same instance every time";
        EXPECT_EQ(manager->FindCmd(key.toLower()), nullptr);
        EXPECT_EQ(manager->FindCmd(key + u' '), nullptr);
    }
    QString oneLetter = QLatin1String(Keys[0]);
    oneLetter[4] = oneLetter[4].toLower();
    for (const QString& key : { oneLetter, QString(), QStringLiteral("Wmv_koCore_RipCmd"),
             QStringLiteral("DVD_To_Video_Other_WMV_WMA_With_MEncoder"),
             QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder") })
        EXPECT_EQ(manager->FindCmd(key), nullptr) << key.toStdString();
}

TEST(TKoCoreCmdManager, DeletesEachCommandOnce)
{
    const ConverterCmd::TCmdRegistry::Make registration[] = { makeCounted, makeCounted, makeCounted };
    counts = {};
    {
        const ConverterCmd::TKoCoreCmdManager manager(registration);
        EXPECT_EQ(counts.made, 3);
        EXPECT_EQ(counts.deleted, 0);
        // Equal keys: the first one wins.
        EXPECT_EQ(
            manager.FindCmd(QStringLiteral("DVD_To_Video_Other_MP4_MPEG4_With_MEncoder")), manager.Commands()[0].get());
    }
    EXPECT_EQ(counts.deleted, 3);

    // The process-wide registry is made again after its deletion.
    auto* first = ConverterCmd::GetKoCoreCmdManager();
    ASSERT_NE(first, nullptr);
    ConverterCmd::DeleteKoCoreCmdManager();
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager()->Commands().size(), std::size(Keys));
}
