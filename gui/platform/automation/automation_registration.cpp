#include "platform/automation/automation_registration.h"

#include "platform/automation/automation_server.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

bool RefreshAutomationRegistration(const QString &programPath, const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QSaveFile file(QDir(folder).filePath(
        QStringLiteral("%1.reg").arg(QLatin1String(AutomationServer::ProgramId))));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("ProgId=%1\nClassId=%2\nDispatchId=%3\nServer=%4\n")
                             .arg(QLatin1String(AutomationServer::ProgramId),
                                  QLatin1String(AutomationServer::ClassId),
                                  QLatin1String(AutomationServer::DispatchId), programPath);
    file.write(text.toUtf8());
    return file.commit();
}

QString AutomationRegistrationFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/j6_kurvex");
}
