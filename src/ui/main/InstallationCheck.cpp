#include "ui/main/InstallationCheck.h"

#include "VeltProduct.h"
#include "foundation/Language.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"
#include "skin/SkinFileSeal.h"

#include <QMessageBox>

#include <future>
#include <optional>
#include <system_error>

namespace {

QString skinFile()
{
    return ProgramFolders::programFolder() + QStringLiteral("skin.rcc");
}

struct StartedSeal {
    QString skin;
    std::future<SkinFileSeal> seal;
};

std::optional<StartedSeal>& startedSeal()
{
    static std::optional<StartedSeal> started;
    return started;
}

// The started reading when it was of this file, else a reading now.
SkinFileSeal sealOfSkin(const QString& skin)
{
    std::optional<StartedSeal> started = std::move(startedSeal());
    startedSeal().reset();
    if (started && started->skin == skin)
        return started->seal.get();
    return sealOf(skin);
}

} // namespace

QString DamagedInstallationText(const QString& skin)
{
    // The language tables are files of the same folder, which may be as damaged as the skin file.
    TLanguage* language = TLanguage::Instance();
    language->LoadTexts();
    return language->GetMultiLanguage()
        ->GetText(QStringLiteral("MSGUNIT_INSTALLATION_DAMAGED"),
            QStringLiteral("The installation of %1 is damaged: the file %2 is missing or has changed.\n\n"
                           "Please install the program again."))
        .arg(QStringLiteral(VELT_PRODUCT_NAME), skin);
}

void StartInstallationCheck()
{
    const QString skin = skinFile();
    try {
        startedSeal() = StartedSeal { skin, std::async(std::launch::async, [skin] { return sealOf(skin); }) };
    } catch (const std::system_error&) {
        // No thread to spare: CheckInstallation reads the file itself.
    }
}

bool CheckInstallation()
{
    const QString skin = skinFile();
    if (sealOfSkin(skin) == builtSkinSeal())
        return true;
    DebugLog::sendError(QStringLiteral("The skin file is missing or damaged: ") + skin);
    QMessageBox::critical(nullptr, QStringLiteral(VELT_PRODUCT_NAME), DamagedInstallationText(skin));
    return false;
}
