/*
 * Each call opens the settings anew, so the class itself holds no state.
 */
#include "platform/recent_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const char *const kFolderKey = "files/lastFolder";

QSettings UserSettings()
{
    // QSettings cannot be copied; returning the temporary works through C++17's guaranteed
    // elision.
    return QSettings(QStringLiteral("j6_kurvex"), QStringLiteral("j6_kurvex"));
}

} // namespace

QString RecentFolder::Folder() const { return UserSettings().value(kFolderKey).toString(); }

QString RecentFolder::PathIn(const QString &fileName) const
{
    const QString folder = Folder();
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

void RecentFolder::Remember(const QString &chosenFile)
{
    // Stored as an absolute path, so the entry does not depend on the next start's working
    // directory.
    UserSettings().setValue(kFolderKey, QFileInfo(chosenFile).absolutePath());
}
