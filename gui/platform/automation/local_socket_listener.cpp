#include "platform/automation/local_socket_listener.h"

#include "platform/automation/private_socket_folder.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 50;

bool IsPeerThisUser(int socket)
{
#ifdef SO_PEERCRED
    struct ucred peer {
    };
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(socket, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

std::optional<sockaddr_un> SocketAddress(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

bool Bind(int socket, const sockaddr_un &address)
{
    return ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

// A socket of this user at the address that refuses connections has no
// server any more (one killed before it could remove it): it is removed.
// Anything else there, a live server or a file that is no socket, stays.
bool RemoveStaleSocket(const sockaddr_un &address)
{
    struct stat file {
    };
    if (::lstat(address.sun_path, &file) != 0 || !S_ISSOCK(file.st_mode) ||
        file.st_uid != ::geteuid())
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    const bool refused =
        ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 &&
        errno == ECONNREFUSED;
    ::close(probe);
    return refused && ::unlink(address.sun_path) == 0;
}

} // namespace

LocalSocketListener::LocalSocketListener(QObject *parent) : QObject(parent)
{
    retryTimer.setSingleShot(true);
    retryTimer.setInterval(RetryDelayMs);
    connect(&retryTimer, &QTimer::timeout, this, &LocalSocketListener::Resume);
}

LocalSocketListener::~LocalSocketListener() { Close(); }

QByteArray LocalSocketListener::SocketPath(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return QFile::encodeName(name);
    const std::optional<std::string> folder = PrivateSocketFolder();
    if (!folder)
        return {};
    return QByteArray::fromStdString(*folder) + '/' + QFile::encodeName(name);
}

bool LocalSocketListener::Listen(const QString &name)
{
    Close();
    const QByteArray socketPath = SocketPath(name);
    const std::optional<sockaddr_un> address = SocketAddress(socketPath);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // bind fails on any file at the path: a taken name is never replaced,
    // only the socket a server left when it was killed. The mode is set
    // before listen, so no one else can connect in between.
    struct stat file {
    };
    if (!Bind(fd, *address) && !(RemoveStaleSocket(*address) && Bind(fd, *address))) {
        ::close(fd);
        return false;
    }
    if (::chmod(socketPath.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::stat(socketPath.constData(), &file) != 0 || ::listen(fd, kBacklog) != 0) {
        ::unlink(socketPath.constData());
        ::close(fd);
        return false;
    }
    listenSocket = fd;
    path = socketPath;
    fileDevice = file.st_dev;
    fileInode = file.st_ino;
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &LocalSocketListener::AcceptPending);
    return true;
}

void LocalSocketListener::Close()
{
    if (listenSocket < 0)
        return;
    retryTimer.stop();
    delete notifier;
    notifier = nullptr;
    // Only the file this listener made: another may have taken the name since.
    struct stat file {
    };
    if (::stat(path.constData(), &file) == 0 && file.st_dev == fileDevice &&
        file.st_ino == fileInode)
        ::unlink(path.constData());
    ::close(listenSocket);
    listenSocket = -1;
}

void LocalSocketListener::AcceptPending()
{
    while (listenSocket >= 0) {
        const int fd = ::accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Pause();
            return;
        }
        if (!IsPeerThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto *client = new QLocalSocket(this);
        if (!client->setSocketDescriptor(fd)) {
            ::close(fd);
            delete client;
            continue;
        }
        emit clientConnected(client);
    }
}

// Whatever else went wrong, the listening socket itself is sound: a later
// accept may succeed, so the listener waits instead of giving up.
void LocalSocketListener::Pause()
{
    notifier->setEnabled(false);
    retryTimer.start();
}

void LocalSocketListener::Resume()
{
    notifier->setEnabled(true);
    AcceptPending();
}
