#include "ShippedCatalogue.h"

#include "profiles/ProfielManager.h"

#include <QDir>

namespace ShippedCatalogue {

// The program folder by its build-time path: test parameters are listed before the test main sets it up.
QString videoFolder()
{
    return QStringLiteral(VELT_TEST_PROGRAM_DIR "/config/video");
}

QString dvdFolder()
{
    return QStringLiteral(VELT_TEST_PROGRAM_DIR "/config/dvd");
}

QStringList profileIds(const QString& folder)
{
    QStringList ids;
    const QStringList names = QDir(folder).entryList({ QStringLiteral("*.plist") }, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name != QLatin1String(ProfileFiles::GroupFile) && name != QLatin1String(ProfileFiles::CategoryFile))
            ids.append(name.chopped(int(qstrlen(ProfileFiles::ProfileSuffix))));
    }
    return ids;
}

} // namespace ShippedCatalogue
