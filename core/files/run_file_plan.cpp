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
    described.try_emplace(identity, std::move(description));
}

std::optional<std::string> RunFilePlan::ClaimOutput(const std::string &path,
                                                    std::string description, bool *exists)
{
    FileIdentity identity = identifier.Identify(path);
    if (exists != nullptr)
        *exists = identity.missingName.empty();
    return ClaimOutput(std::move(identity), path, std::move(description));
}

std::optional<std::string> RunFilePlan::ClaimOutput(FileIdentity identity, const std::string &path,
                                                    std::string description)
{
    const auto [entry, claimed] =
        described.try_emplace(std::move(identity), std::move(description));
    if (claimed)
        return std::nullopt;
    return QuotedName(path) + " would overwrite " + entry->second;
}
