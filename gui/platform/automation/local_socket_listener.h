#pragma once

#include "files/file_descriptor.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

// A Unix-domain socket that listens under a name (a path, or a name without
// "/" in the user's private socket folder), for this user only: the folder and
// the socket file allow only their owner, and every peer's credentials are
// checked with the kernel. A socket left at the name by a server that was
// killed is taken over; any other file there makes the name taken. Running out of file descriptors
// pauses accepting for a moment instead of ending the listener (as QLocalServer does). Closing,
// also on destruction, removes the socket file when it is still this listener's.
class LocalSocketListener : public QObject
{
    Q_OBJECT

  public:
    // How long accepting pauses after the system ran out of resources.
    static constexpr int RetryDelayMs = 200;

    explicit LocalSocketListener(QObject *parent = nullptr);
    ~LocalSocketListener() override;

    // The socket file's path for name, for QLocalSocket::connectToServer too;
    // empty when the user has no private socket folder.
    static QByteArray SocketPath(const QString &name);

    // Removes the sockets in the user's private socket folder that servers
    // left when they were killed: names of prefix and a process id, where
    // that process has ended and connections are refused.
    static void RemoveSocketsOfEndedProcesses(const QString &prefix);

    // Starts listening; false when the name is taken (by a live server or a
    // file that is no socket) or the folder cannot hold the socket. The
    // socket is bound and given its mode through the folder opened and
    // checked (its /proc/self/fd path), never through a path another user
    // could change meanwhile.
    bool Listen(const QString &name);
    void Close();
    bool IsListening() const { return listenSocket >= 0; }
    bool IsPaused() const { return retryTimer.isActive(); }

  signals:
    // A client of this user connected; the socket is a child of the listener.
    void clientConnected(QLocalSocket *client);

  private:
    void AcceptPending();
    void Pause();
    void Resume();

    int listenSocket = -1;
    FileDescriptor folder; // holding the socket file, while listening
    QByteArray fileName;
    dev_t fileDevice = 0;
    ino_t fileInode = 0;
    QSocketNotifier *notifier = nullptr;
    QTimer retryTimer;
};
