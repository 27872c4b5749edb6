/*
 * Keeps one table, keyed by file identity, that inputs and claimed outputs share, so a single
 * failed insertion reveals an overlap. Paths are first turned into identities by identifier; the
 * overloads that take an identity skip that step. Inputs have to be added before outputs are
 * claimed, because AddInput reports no clash.
 */
#include "files/run_file_plan.h"

#include "text/message_text.h"

std::size_t RunFilePlan::IdentityHash::operator()(const FileIdentity &identity) const
{
    const std::hash<std::uint64_t> number;
    const std::size_t file = number(identity.inode) * 31 + number(identity.device);
    return file ^ (std::hash<std::string>()(identity.missingName) << 1);
}

void RunFilePlan::AddInput(const std::string &path, std::string description)
{
    AddInput(identifier.Identify(path), std::move(description));
}

void RunFilePlan::AddInput(const FileIdentity &identity, std::string description)
{
    described.try_emplace(identity, Registered{std::move(description), true});
}

std::optional<std::string> RunFilePlan::ClaimOutput(const std::string &path,
                                                    std::string description, bool *exists)
{
    FileIdentity identity = identifier.Identify(path);
    // Must be read before identity is moved from below.
    if (exists != nullptr)
        *exists = identity.missingName.empty();
    return ClaimOutput(std::move(identity), path, std::move(description));
}

std::optional<std::string> RunFilePlan::ClaimOutput(FileIdentity identity, const std::string &path,
                                                    std::string description)
{
    // When the key is taken, entry points at the earlier registration, whose description the
    // refusal needs.
    const auto [entry, claimed] =
        described.try_emplace(std::move(identity), Registered{std::move(description), false});
    if (claimed)
        return std::nullopt;
    return Clash(path, entry->second);
}

std::optional<std::string> RunFilePlan::InputClash(std::uint64_t device, std::uint64_t inode,
                                                   const std::string &path) const
{
    const auto found = described.find(FileIdentity{device, inode, {}});
    // A claimed output is no clash here: the writer may be asking about the very file it claimed.
    if (found == described.end() || !found->second.input)
        return std::nullopt;
    return Clash(path, found->second);
}

std::string RunFilePlan::Clash(const std::string &path, const Registered &registered)
{
    return QuotedName(path) + " would overwrite " + registered.description;
}
