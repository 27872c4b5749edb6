/*
 * Builds the failed result from the path, quoted where needed, and the reason.
 */
#include "files/file_writer.h"

#include "text/message_text.h"

FileWriteResult WriteFailure(const std::string &path, std::string_view reason)
{
    std::string error = "cannot write " + QuotedName(path) + ": ";
    error.append(reason);
    return {false, std::move(error)};
}
