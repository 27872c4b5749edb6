#include "platform/automation/automation_server.h"

#include <QLocalSocket>

AutomationServer::AutomationServer(QObject *parent) : QObject(parent)
{
    connect(&server, &QLocalServer::newConnection, this, &AutomationServer::Accept);
}

QString AutomationServer::ServerName(qint64 processId)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(ProgramId)).arg(processId);
}

bool AutomationServer::Listen(const QString &name)
{
    // Only this user's programs may hold the object.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    return server.listen(name);
}

void AutomationServer::Accept()
{
    while (QLocalSocket *client = server.nextPendingConnection()) {
        clients.insert(client);
        connect(client, &QLocalSocket::disconnected, this, [this, client] { Release(client); });
        emit clientConnected();
    }
}

void AutomationServer::Release(QLocalSocket *client)
{
    if (!clients.remove(client))
        return;
    client->deleteLater();
    if (clients.isEmpty())
        emit lastClientReleased();
}
