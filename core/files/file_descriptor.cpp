/*
 * Passes a descriptor from owner to owner, leaving -1 behind so that the former owner closes
 * nothing.
 */
#include "files/file_descriptor.h"

#include <unistd.h>

#include <utility>

FileDescriptor::~FileDescriptor()
{
    if (IsOpen())
        ::close(descriptor);
}

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : descriptor(std::exchange(other.descriptor, -1))
{
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    // Without this test, a self-move would close the descriptor and keep its stale number.
    if (this != &other) {
        if (IsOpen())
            ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

int FileDescriptor::Release() { return std::exchange(descriptor, -1); }
