#pragma once

#include "files/file_identity.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

// The files one run reads and writes, so that the run never writes over a file
// that it reads or that another of its own outputs names. A front end
// registers every input of the run, then claims each output before it writes
// anything; paths are compared by the files they name (links and hard links
// alike; see FileIdentity). Paths can change between the plan and the write:
// the writer asks the plan again about the very file it opens
// (FileWriteOptions::plan, InputClash).
class RunFilePlan
{
  public:
    // description: what the file is to the run, for messages ("the parameter
    // file a.ini", its names quoted as QuotedName does). A file registered
    // twice keeps its first description.
    void AddInput(const std::string &path, std::string description);
    void AddInput(const FileIdentity &identity, std::string description);

    // Claims path for an output of the run, unless it names a registered
    // input or an output claimed before: then nothing is claimed and the
    // result says why, "PATH would overwrite <description of that file>"
    // (PATH quoted as QuotedName does). exists, when given, tells whether a
    // file was found at path (a writer may then expect to create a new one).
    std::optional<std::string> ClaimOutput(const std::string &path, std::string description,
                                           bool *exists = nullptr);
    // The same for an output whose identity the caller knows (path only
    // names it in the message).
    std::optional<std::string> ClaimOutput(FileIdentity identity, const std::string &path,
                                           std::string description);

    // The refusal ClaimOutput would give when the existing file with this
    // device and inode (FileIdentity's), reached by path, is a registered
    // input; nothing when it is none. Safe to call from several threads at
    // once while nothing is added or claimed.
    std::optional<std::string> InputClash(std::uint64_t device, std::uint64_t inode,
                                          const std::string &path) const;

  private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity &identity) const;
    };
    struct Registered {
        std::string description;
        bool input = false;
    };

    static std::string Clash(const std::string &path, const Registered &registered);

    FileIdentifier identifier;
    std::unordered_map<FileIdentity, Registered, IdentityHash> described;
};
