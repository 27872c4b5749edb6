#include "files/small_file.h"

#include "files/regular_file.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Small enough that an interruption is seen at once, large enough that a
// parameter file takes one read.
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr const char *TooLarge = "larger than 16 MiB, far more than any parameter file holds";

std::atomic<bool> readsInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from signal handlers");

SmallFile Refused(std::string problem) { return {false, {}, std::move(problem)}; }

bool Interrupted() { return readsInterrupted.load(std::memory_order_relaxed); }

} // namespace

SmallFile ReadSmallFile(const std::string &path)
{
    struct stat status = {};
    std::string problem;
    const FileDescriptor file = OpenRegularFileDescriptor(path, status, &problem);
    if (!file.IsOpen())
        return Refused(problem);
    const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    if (size > SmallFileLimit)
        return Refused(TooLarge);
    SmallFile read{true, {}, {}};
    std::string &bytes = read.bytes;
    // One byte beyond the size told, so that a file that grew since shows it.
    bytes.resize(size > 0 ? size + 1 : ReadChunk);
    std::size_t length = 0;
    for (;;) {
        if (Interrupted())
            return Refused("interrupted");
        // Whole chunks up to one beyond the limit: some files of /proc take
        // reads of whole records only.
        if (length == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, SmallFileLimit + ReadChunk));
        // At most one chunk: a count every system's read takes.
        const auto asked = static_cast<unsigned>(std::min(bytes.size() - length, ReadChunk));
        const ssize_t count = ::read(file.Get(), bytes.data() + length, asked);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return Refused(std::strerror(errno));
        length += static_cast<std::size_t>(count);
        if (length > SmallFileLimit)
            return Refused(TooLarge);
        // A short read that has given all the size told ends the file, which
        // spares the read that would return 0.
        if (count == 0 || (static_cast<std::size_t>(count) < asked && size > 0 && length >= size))
            break;
    }
    bytes.resize(length);
    return read;
}

void InterruptFileReads() noexcept { readsInterrupted.store(true, std::memory_order_relaxed); }

void AllowFileReads() noexcept { readsInterrupted.store(false, std::memory_order_relaxed); }
