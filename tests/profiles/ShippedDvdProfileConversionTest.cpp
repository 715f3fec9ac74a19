// Every shipped DVD profile, applied to the holiday disc's 2-second title and converted by the real engine:
// mencoder, and ffmpeg where the engine module hands it a stage, take every option of the vector. Profiles
// whose vectors differ only in numbers run once, by the first of them.
#include "IgnoredOptionLines.h"
#include "ShippedCatalogue.h"

#include "profiles/ChosenProfile.h"
#include "profiles/ProfielManager.h"

#include "DiscItems.h"
#include "JobTestSupport.h"
#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "jobs/JobRegistryOrder.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TVideoConverter::TDvdData;
using TVideoConverter::TTitleData;

// The holiday disc's 2-second title.
constexpr int ShortTitle = 3;
// The registry whose commands mencoder runs.
const QString MencoderRow = QStringLiteral("koCore");

// The disc as it was read, its short title ticked; null when it cannot be read. Read once: each profile's
// title is a copy of it.
const TDvdData* readOnce()
{
    static const std::unique_ptr<TDvdData> disc = [] {
        auto read = JobTest::readDisc(TestDisc::holidayDisc().labelledImage);
        if (read && read->TitleList.size() >= size_t(ShortTitle))
            read->TitleList[size_t(ShortTitle - 1)]->Title->m_Checked = true;
        else
            read.reset();
        return read;
    }();
    return disc.get();
}

// The title given the profile as a newly chosen one, in the disc's item; false when the profile cannot be
// applied.
bool chooseProfile(const TProfile& profile, TTitleData& title, TDvdData& disc, const QString& output)
{
    title.Target.OutputFile = output;
    if (!ApplyProfileToNewItem(profile, title))
        return false;
    title.Global.ThreadNum = 2;
    disc.Target.ArgvAssembler = title.Target.ArgvAssembler;
    return true;
}

// The disc with its short title ticked and given the profile; null when the disc cannot be read or the profile
// cannot be applied.
std::unique_ptr<TDvdData> discWithProfile(const TProfile& profile, const QString& output)
{
    if (!readOnce())
        return nullptr;
    auto disc = std::make_unique<TDvdData>(*readOnce());
    return chooseProfile(profile, *disc->TitleList[size_t(ShortTitle - 1)], *disc, output) ? std::move(disc) : nullptr;
}

// The command that converts the disc's titles with mencoder; null for the disc copies, which run no vector
// of options.
ConverterCmd::TConverterCmd* mencoderCommand(const TDvdData& disc)
{
    const auto found = JobRegistryOrder::FindCommand(QStringLiteral("DVD"), disc.Target.ArgvAssembler, true);
    return found.row && found.row->name == MencoderRow ? found.cmd : nullptr;
}

// The vector's options and words with its numbers and output left out: what the engine module's translation
// depends on. Empty when the profile runs no mencoder vector.
QString vectorShape(const TProfile& profile)
{
    const TDvdData* read = readOnce();
    if (!read)
        return {};
    TDvdData disc;
    TTitleData title(*read->TitleList[size_t(ShortTitle - 1)]);
    QTemporaryDir folder;
    if (!chooseProfile(profile, title, disc,
            folder.filePath(QStringLiteral("shape.") + QString::fromUtf8(profile.FileNameSuffix))))
        return {};
    ConverterCmd::TConverterCmd* command = mencoderCommand(disc);
    if (!command || !command->BuildCommand(title))
        return {};
    static const QRegularExpression numbers(QStringLiteral("[0-9]+"));
    QStringList shape;
    const QList<QByteArray>& arguments = command->GetArgs();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool output = i > 0 && arguments[i - 1] == "-o";
        shape.append(output ? QStringLiteral("<output>")
                            : QString::fromUtf8(arguments[i]).replace(numbers, QStringLiteral("#")));
    }
    return shape.join(u' ');
}

const TProfielManager& catalogue()
{
    static TProfielManager manager;
    static const bool loaded = (manager.Load(ShippedCatalogue::dvdFolder(), "en"), true);
    Q_UNUSED(loaded);
    return manager;
}

// The profile before `id`, in the catalogue's order, whose vector has the same shape; empty when none has.
QString earlierOfTheSameShape(const QString& id, const QString& shape)
{
    for (const QString& earlier : ShippedCatalogue::profileIds(ShippedCatalogue::dvdFolder())) {
        if (earlier == id)
            break;
        if (const TProfile* profile = catalogue().FindProfile(earlier.toUtf8());
            profile && vectorShape(*profile) == shape)
            return earlier;
    }
    return {};
}

// Offers every message to the job first, as the progress window does.
class DiscJobWindow : public JobTest::RecordingWindow {
public:
    TConverterControl* job = nullptr;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (!job || !job->HandleMessage(message))
            RecordingWindow::onWindowMessage(message);
    }
};

class ShippedDvdProfile : public testing::TestWithParam<std::string> { };

std::vector<std::string> shippedDvdProfiles()
{
    std::vector<std::string> ids;
    for (const QString& id : ShippedCatalogue::profileIds(ShippedCatalogue::dvdFolder()))
        ids.push_back(id.toStdString());
    return ids;
}

} // namespace

TEST_P(ShippedDvdProfile, TheEngineTakesEveryOptionOfTheVector)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    const QString id = QString::fromStdString(GetParam());
    const TProfile* profile = catalogue().FindProfile(id.toUtf8());
    ASSERT_TRUE(profile);
    const QString shape = vectorShape(*profile);
    if (shape.isEmpty())
        GTEST_SKIP() << "a disc copy, no mencoder vector";
    if (const QString earlier = earlierOfTheSameShape(id, shape); !earlier.isEmpty())
        GTEST_SKIP() << "run by profile " << earlier.toStdString();

    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("converted.") + QString::fromUtf8(profile->FileNameSuffix));
    auto disc = discWithProfile(*profile, output);
    ASSERT_TRUE(disc);
    const auto found = JobRegistryOrder::FindCommand(QStringLiteral("DVD"), disc->Target.ArgvAssembler, true);
    ASSERT_TRUE(found.cmd);
    DiscJobWindow window;
    auto job = found.row->makeJob(&window);
    window.job = job.get();
    job->Cmd = found.cmd;
    job->SetArgument(disc.get());
    job->Start();
    // Only a guard against a hang: a conversion of seconds on a machine loaded many times over.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended(); })) << "the conversion did not end";
    job->wait();
    QCoreApplication::processEvents();
    window.job = nullptr;
    QFile log(TGlobalOption::GetDvdLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    ASSERT_EQ(window.codes(), QList<int> { 0 }) << lines.toStdString();
    EXPECT_EQ(ignoredOptionLines(lines, found.cmd->GetArgs()).join(u'\n').toStdString(), "") << shape.toStdString();
    EXPECT_GT(QFileInfo(output).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedDvdProfile, testing::ValuesIn(shippedDvdProfiles()),
    [](const testing::TestParamInfo<std::string>& info) { return "Profile" + info.param; });
