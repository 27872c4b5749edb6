#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The version-information block a program file carries, where the system's
// version service looks for it: on POSIX systems the ELF section
// FileVersionInfo::VersionSection that the build fills, on Windows the
// program's version resource. Blocks larger than 64 KiB (their lengths are
// 16-bit words) are not read.
struct ProgramVersionBlock {
    enum class Status { Found, CannotOpen, NotFound };
    Status status = Status::NotFound;
    std::vector<std::uint8_t> bytes;
};

ProgramVersionBlock ReadProgramVersionBlock(const std::string &path);
