/*
 * Turns the outcome of one axis into an exit status and lines for standard error.
 */
#include "batch/coordinated_report.h"

#include "text/message_text.h"

int CoordinatedReport::ExitStatus() const
{
    // Tested before joined, since an axis that joined can still have a file that was not written.
    if (!file.ioError.empty())
        return 2;
    return joined ? 0 : 1;
}

std::vector<std::string> CoordinatedReport::ProblemLines() const
{
    std::vector<std::string> lines;
    const std::string name = QuotedName(file.file);
    if (!file.ioError.empty())
        lines.push_back(name + ": " + file.ioError);
    for (const std::string &warning : warnings)
        lines.push_back(name + ": " + warning);
    if (!refusal.empty())
        lines.push_back(name + ": cannot join the coordinated move: " + SingleLine(refusal) +
                        "; no files written for it");
    return lines;
}
