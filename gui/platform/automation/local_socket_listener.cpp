#include "platform/automation/local_socket_listener.h"

#include "platform/automation/private_socket_folder.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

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

// The name in the open folder, as a path the kernel resolves through the
// descriptor: whatever happens to the folder's path meanwhile, this reaches
// the folder that was opened and checked.
std::optional<sockaddr_un> AddressIn(int folder, const QByteArray &name)
{
    return SocketAddress("/proc/self/fd/" + QByteArray::number(folder) + '/' + name);
}

bool Bind(int socket, const sockaddr_un &address)
{
    return ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

// A socket of this user in the folder that refuses connections has no server
// any more (one killed before it could remove it): it is removed. Anything
// else there, a live server or a file that is no socket, stays.
bool RemoveStaleSocket(int folder, const QByteArray &name)
{
    struct stat file {
    };
    const std::optional<sockaddr_un> address = AddressIn(folder, name);
    if (!address || ::fstatat(folder, name.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISSOCK(file.st_mode) || file.st_uid != ::geteuid())
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    const bool refused =
        ::connect(probe, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0 &&
        errno == ECONNREFUSED;
    ::close(probe);
    return refused && ::unlinkat(folder, name.constData(), 0) == 0;
}

// The process of that id has ended (a process of another user still counts
// as running).
bool ProcessEnded(const QByteArray &processId)
{
    bool number = false;
    const qint64 id = processId.toLongLong(&number);
    return number && id > 0 && id <= std::numeric_limits<pid_t>::max() &&
           ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

// The folder the socket lies in, opened, and its name there: the user's
// private socket folder for a plain name, the path's own folder for a path.
std::optional<std::pair<FileDescriptor, QByteArray>> FolderAndName(const QString &name)
{
    if (!name.startsWith(QLatin1Char('/'))) {
        std::optional<PrivateSocketFolder> folder = OpenPrivateSocketFolder();
        if (!folder)
            return std::nullopt;
        return std::pair{std::move(folder->folder), QFile::encodeName(name)};
    }
    const QByteArray path = QFile::encodeName(name);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folderPath = slash == 0 ? QByteArray("/") : path.left(slash);
    FileDescriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return std::nullopt;
    return std::pair{std::move(folder), path.mid(slash + 1)};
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
    const std::optional<PrivateSocketFolder> folder = OpenPrivateSocketFolder();
    if (!folder)
        return {};
    return QByteArray::fromStdString(folder->path) + '/' + QFile::encodeName(name);
}

void LocalSocketListener::RemoveSocketsOfEndedProcesses(const QString &prefix)
{
    const std::optional<PrivateSocketFolder> folder = OpenPrivateSocketFolder();
    if (!folder)
        return;
    const QByteArray start = QFile::encodeName(prefix);
    // A listing of its own: fdopendir takes the descriptor it lists.
    const int descriptor = ::dup(folder->folder.Get());
    DIR *listing = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr;
    if (listing == nullptr) {
        if (descriptor >= 0)
            ::close(descriptor);
        return;
    }
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(start) && ProcessEnded(name.mid(start.size())))
            RemoveStaleSocket(folder->folder.Get(), name);
    }
    ::closedir(listing);
}

bool LocalSocketListener::Listen(const QString &name)
{
    Close();
    std::optional<std::pair<FileDescriptor, QByteArray>> place = FolderAndName(name);
    if (!place)
        return false;
    auto &[socketFolder, socketName] = *place;
    const std::optional<sockaddr_un> address = AddressIn(socketFolder.Get(), socketName);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // bind fails on any file at the name: a taken name is never replaced,
    // only the socket a server left when it was killed. The mode is set
    // before listen, so no one else can connect in between; the name lies in
    // the folder held open, so neither can be redirected.
    struct stat file {
    };
    if (!Bind(fd, *address) &&
        !(RemoveStaleSocket(socketFolder.Get(), socketName) && Bind(fd, *address))) {
        ::close(fd);
        return false;
    }
    if (::fchmodat(socketFolder.Get(), socketName.constData(), S_IRUSR | S_IWUSR, 0) != 0 ||
        ::fstatat(socketFolder.Get(), socketName.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::listen(fd, kBacklog) != 0) {
        ::unlinkat(socketFolder.Get(), socketName.constData(), 0);
        ::close(fd);
        return false;
    }
    listenSocket = fd;
    folder = std::move(socketFolder);
    fileName = socketName;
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
    if (::fstatat(folder.Get(), fileName.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
        file.st_dev == fileDevice && file.st_ino == fileInode)
        ::unlinkat(folder.Get(), fileName.constData(), 0);
    ::close(listenSocket);
    listenSocket = -1;
    folder = FileDescriptor();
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
