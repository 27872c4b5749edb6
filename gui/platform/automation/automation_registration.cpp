#include "platform/automation/automation_registration.h"

#include "platform/automation/automation_server.h"

#include "files/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool RefreshAutomationRegistration(const QString &programPath, const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Links above the program's own folder are the user's set-up (a home
    // reached through a link) and are resolved; a link at the folder itself
    // or at the file is refused by the write.
    const QFileInfo folderInfo(folder);
    const QString path = QDir(folderInfo.absolutePath()).canonicalPath() + QLatin1Char('/') +
                         folderInfo.fileName() + QLatin1Char('/') +
                         QLatin1String(AutomationServer::ProgramId) + QStringLiteral(".reg");
    const QString text = QStringLiteral("ProgId=%1\nClassId=%2\nDispatchId=%3\nServer=%4\n")
                             .arg(QLatin1String(AutomationServer::ProgramId),
                                  QLatin1String(AutomationServer::ClassId),
                                  QLatin1String(AutomationServer::DispatchId), programPath);
    // A link planted in the user's data folder must not redirect the write
    // to another file the user owns. Every start refreshes the file: it is
    // written only when it changes.
    FileWriteOptions options;
    options.followLinks = false;
    options.onlyWhenChanged = true;
    return WriteWholeFile(QFile::encodeName(path).toStdString(), text.toUtf8().toStdString(),
                          options)
        .ok;
}

QString AutomationRegistrationFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/j6_kurvex");
}
