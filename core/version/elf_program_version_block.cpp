/*
 * Supplies the version block on ELF systems: ReadElfSection fetches the section, and StatusOf
 * translates its status for the caller.
 */
#include "version/program_version_block.h"

#include "version/elf_section.h"
#include "version/file_version_info.h"

namespace {

// The largest length a 16-bit word can state; a larger section is reported as NotFound.
constexpr std::size_t kMaxBlockSize = 0xFFFF;

ProgramVersionBlock::Status StatusOf(ElfSectionResult::Status status)
{
    switch (status) {
    case ElfSectionResult::Status::Found: return ProgramVersionBlock::Status::Found;
    case ElfSectionResult::Status::CannotOpen: return ProgramVersionBlock::Status::CannotOpen;
    case ElfSectionResult::Status::NotFound: break;
    }
    return ProgramVersionBlock::Status::NotFound;
}

} // namespace

ProgramVersionBlock ReadProgramVersionBlock(const std::string &path)
{
    ElfSectionResult section = ReadElfSection(path, FileVersionInfo::VersionSection, kMaxBlockSize);
    return {StatusOf(section.status), std::move(section.bytes)};
}
