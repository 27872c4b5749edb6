/*
 * Lays out an ELF64 image in memory: the 64-byte file header, the section names, the section's
 * bytes, then three section headers. The offsets are worked out first, because the file header and
 * the section headers refer to them.
 */
#include "support/elf_writer.h"

namespace {

// Writes the low size bytes of value, lowest first; out must already reach at + size.
void Put(std::vector<std::uint8_t> &out, std::size_t at, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> MakeElfWithSection(const std::string &name,
                                             const std::vector<std::uint8_t> &bytes)
{
    constexpr std::size_t kHeader = 64;
    constexpr std::size_t kSectionHeader = 64;
    const std::string names = std::string(1, '\0') + ".shstrtab" + '\0' + name + '\0';
    const std::size_t namesAt = kHeader;
    const std::size_t dataAt = namesAt + names.size();
    // Rounds up to a multiple of 8: with a 4-letter name and 5 bytes, the names end at 80, the
    // data at 85, and the headers start at 88.
    const std::size_t headersAt = (dataAt + bytes.size() + 7) & ~std::size_t{7};
    std::vector<std::uint8_t> out(headersAt + 3 * kSectionHeader, 0);
    out[0] = 0x7F;
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'F';
    out[4] = 2; // 64 bit
    out[5] = 1; // little-endian
    out[6] = 1;
    Put(out, 0x28, headersAt, 8);
    Put(out, 0x3A, kSectionHeader, 2);
    Put(out, 0x3C, 3, 2); // null section, names, the section
    Put(out, 0x3E, 1, 2);
    std::copy(names.begin(), names.end(), out.begin() + static_cast<long>(namesAt));
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(dataAt));
    const std::size_t namesHeader = headersAt + kSectionHeader;
    Put(out, namesHeader, 1, 4);
    Put(out, namesHeader + 0x18, namesAt, 8);
    Put(out, namesHeader + 0x20, names.size(), 8);
    const std::size_t sectionHeader = headersAt + 2 * kSectionHeader;
    // The name's offset in the names: one leading zero byte, then ".shstrtab" with its own, 10
    // bytes.
    Put(out, sectionHeader, 1 + 10, 4);
    Put(out, sectionHeader + 0x18, dataAt, 8);
    Put(out, sectionHeader + 0x20, bytes.size(), 8);
    return out;
}
