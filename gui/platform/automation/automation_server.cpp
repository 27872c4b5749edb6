#include "platform/automation/automation_server.h"

#include "run/automation_registration.h"

#include <QLocalSocket>

AutomationServer::AutomationServer(QObject *parent) : QObject(parent)
{
    connect(&listener, &LocalSocketListener::clientConnected, this, &AutomationServer::Accept);
}

QString AutomationServer::ServerName(qint64 processId)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(AutomationClass::ProgramId)).arg(processId);
}

bool AutomationServer::Listen(const QString &name)
{
    // Programs killed before they could remove their sockets leave them
    // under their process ids; the next start clears them away.
    LocalSocketListener::RemoveSocketsOfEndedProcesses(QLatin1String(AutomationClass::ProgramId) +
                                                       QLatin1Char('.'));
    return listener.Listen(name);
}

void AutomationServer::Accept(QLocalSocket *client)
{
    // A child of the server, not of its listener: the server's connections
    // are gone before its children, so no Release reaches a half-destroyed server.
    client->setParent(this);
    clients.insert(client);
    connect(client, &QLocalSocket::readyRead, client,
            [client] { client->skip(client->bytesAvailable()); });
    connect(client, &QLocalSocket::disconnected, this, [this, client] { Release(client); });
    emit clientConnected();
}

void AutomationServer::Release(QLocalSocket *client)
{
    if (!clients.remove(client))
        return;
    client->deleteLater();
    if (clients.isEmpty())
        emit lastClientReleased();
}
