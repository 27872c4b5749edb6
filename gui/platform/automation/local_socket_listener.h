#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

// A Unix-domain socket that listens under a name as QLocalSocket finds it
// (a name without "/" lies in the temporary folder), for this user only: the
// socket file allows only its owner, and every peer's credentials are checked
// with the kernel. Running out of file descriptors pauses accepting for a
// moment instead of ending the listener (as QLocalServer does). Closing, also
// on destruction, removes the socket file when it is still this listener's.
class LocalSocketListener : public QObject
{
    Q_OBJECT

  public:
    // How long accepting pauses after the system ran out of resources.
    static constexpr int RetryDelayMs = 200;

    explicit LocalSocketListener(QObject *parent = nullptr);
    ~LocalSocketListener() override;

    // The socket file's path for name.
    static QByteArray SocketPath(const QString &name);

    // Starts listening; false when the name is taken (by any file) or the
    // folder cannot hold the socket.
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
    QByteArray path;
    dev_t fileDevice = 0;
    ino_t fileInode = 0;
    QSocketNotifier *notifier = nullptr;
    QTimer retryTimer;
};
