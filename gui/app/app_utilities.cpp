#include "app/app_utilities.h"

#include <QFile>
#include <QFileInfo>

bool AppUtilities::FileExists(const std::string &path) const
{
    const QString name = QFile::decodeName(path.c_str());
    QFile file(name);
    // A folder opens for reading on some systems; it is no parameter file.
    return QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly);
}
