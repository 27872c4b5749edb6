#pragma once

#include "platform/automation/local_socket_listener.h"

#include <QObject>
#include <QSet>

class QLocalSocket;

// The automation object of one running program, served on a local socket:
// every connected client of this user holds it. It offers no operations;
// holding it only keeps the program alive. What a client sends is read and
// dropped, so that it cannot pile up in the program's memory.
class AutomationServer : public QObject
{
    Q_OBJECT

  public:
    explicit AutomationServer(QObject *parent = nullptr);

    // The socket name of the program with that process id; the socket lies in
    // the user's private socket folder (LocalSocketListener::SocketPath).
    static QString ServerName(qint64 processId);

    // Starts serving under the name; false when that fails (the name is
    // taken, or its folder cannot hold the socket). The sockets that killed
    // programs left under ServerName in the private socket folder are
    // removed first.
    bool Listen(const QString &name);
    int ClientCount() const { return static_cast<int>(clients.size()); }
    const LocalSocketListener &Listener() const { return listener; }

  signals:
    void clientConnected();
    void lastClientReleased();

  private:
    void Accept(QLocalSocket *client);
    void Release(QLocalSocket *client);

    LocalSocketListener listener;
    QSet<QLocalSocket *> clients;
};
