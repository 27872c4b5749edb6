#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A minimal little-endian ELF64 file with a section name table and one more
// section of the given name and bytes, as a program file carries its version
// block.
std::vector<std::uint8_t> MakeElfWithSection(const std::string &name,
                                             const std::vector<std::uint8_t> &bytes);
