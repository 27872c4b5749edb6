/*
 * Finds a section by name in an ELF file and copies its bytes out. ReadElfSection opens the file,
 * loads the table of section names through ElfFile, then walks the section headers until a name
 * matches. ReadHeader has to succeed first, since it sets the class and table position that
 * ReadSection works from. Once the file is open, a failure leaves the status at its default,
 * NotFound.
 */
#include "version/elf_section.h"

#include <climits>
#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// These caps bound the walk and the name table's allocation (1 MiB), whatever the file's header
// states.
constexpr std::size_t kMaxSectionCount = 4096;
constexpr std::size_t kMaxNameTable = 1 << 20;

bool ReadAt(std::FILE *file, std::uint64_t offset, void *buffer, std::size_t size)
{
    // fseek takes a long, so a larger offset is refused before the cast could change it.
    if (offset > static_cast<std::uint64_t>(LONG_MAX) ||
        std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(buffer, 1, size, file) == size;
}

// Puts the lowest byte first whatever the host's byte order: 34 12 gives 0x1234. size is 8 at
// most.
std::uint64_t Little(const std::uint8_t *bytes, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// The fields of a section header that matter here, in either ELF class.
struct SectionHeader {
    std::uint64_t nameOffset = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

class ElfFile
{
  public:
    // The file is borrowed and must stay open while this object reads from it.
    explicit ElfFile(std::FILE *file) : file(file) {}

    bool ReadHeader()
    {
        std::uint8_t ident[64] = {};
        if (!ReadAt(file, 0, ident, sizeof ident))
            return false;
        // Byte 5 is the byte order, 1 for little-endian; byte 4 below is the class, 1 for 32 bit
        // and 2 for 64 bit.
        if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F' ||
            ident[5] != 1)
            return false;
        wide = ident[4] == 2;
        if (!wide && ident[4] != 1)
            return false;
        sectionsOffset = wide ? Little(ident + 0x28, 8) : Little(ident + 0x20, 4);
        entrySize = Little(ident + (wide ? 0x3A : 0x2E), 2);
        count = Little(ident + (wide ? 0x3C : 0x30), 2);
        namesIndex = Little(ident + (wide ? 0x3E : 0x32), 2);
        // The last test also refuses a file without sections, as no index is below a count of 0.
        return entrySize >= (wide ? 0x28u : 0x20u) && count <= kMaxSectionCount &&
               namesIndex < count;
    }

    bool ReadSection(std::uint64_t index, SectionHeader &header) const
    {
        std::uint8_t raw[0x40] = {};
        const std::size_t size = wide ? 0x40 : 0x28;
        if (!ReadAt(file, sectionsOffset + index * entrySize, raw, size))
            return false;
        header.nameOffset = Little(raw, 4);
        header.offset = wide ? Little(raw + 0x18, 8) : Little(raw + 0x10, 4);
        header.size = wide ? Little(raw + 0x20, 8) : Little(raw + 0x14, 4);
        return true;
    }

    bool ReadBytes(const SectionHeader &header, std::vector<std::uint8_t> &bytes) const
    {
        // The size is allocated before anything is read, so callers check it against a limit
        // first. An empty section succeeds without a read.
        bytes.resize(static_cast<std::size_t>(header.size));
        return bytes.empty() || ReadAt(file, header.offset, bytes.data(), bytes.size());
    }

    std::uint64_t count = 0;
    std::uint64_t namesIndex = 0;

  private:
    std::FILE *file;
    bool wide = false;
    std::uint64_t sectionsOffset = 0;
    std::uint64_t entrySize = 0;
};

} // namespace

ElfSectionResult ReadElfSection(const std::string &path, const std::string &name,
                                std::size_t maxSize)
{
    ElfSectionResult result;
    const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.status = ElfSectionResult::Status::CannotOpen;
        return result;
    }
    ElfFile elf(file.get());
    SectionHeader namesHeader;
    std::vector<std::uint8_t> names;
    if (!elf.ReadHeader() || !elf.ReadSection(elf.namesIndex, namesHeader) ||
        namesHeader.size > kMaxNameTable || !elf.ReadBytes(namesHeader, names))
        return result;
    for (std::uint64_t index = 0; index < elf.count; ++index) {
        SectionHeader header;
        if (!elf.ReadSection(index, header))
            return result;
        // The name and its terminating zero must fit: an 11-character name at offset 90 of a
        // 100-byte table has 10 bytes left, not 12. Testing the offset first keeps the subtraction
        // from wrapping.
        if (header.nameOffset >= names.size() || names.size() - header.nameOffset < name.size() + 1)
            continue;
        const char *candidate = reinterpret_cast<const char *>(names.data()) + header.nameOffset;
        // Requiring the zero keeps a longer name that merely starts with the wanted one from
        // matching.
        if (name.compare(0, name.size(), candidate, name.size()) != 0 ||
            candidate[name.size()] != '\0')
            continue;
        if (header.size > maxSize || !elf.ReadBytes(header, result.bytes))
            return result;
        result.status = ElfSectionResult::Status::Found;
        return result;
    }
    return result;
}
