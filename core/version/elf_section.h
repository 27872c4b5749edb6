#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads one named section out of an ELF file (32 or 64 bit, little-endian),
// checking every offset against the file. Sections larger than maxSize are
// refused, so a lying header cannot make it read a huge file into memory.
struct ElfSectionResult {
    enum class Status { Found, CannotOpen, NotFound };
    Status status = Status::NotFound;
    std::vector<std::uint8_t> bytes;
};

ElfSectionResult ReadElfSection(const std::string &path, const std::string &name,
                                std::size_t maxSize);
