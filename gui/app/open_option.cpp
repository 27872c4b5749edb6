/*
 * Recognises the option only as the first argument, and empties the list on success but leaves it
 * whole on an error.
 */
#include "app/open_option.h"

std::optional<OpenOption> TakeOpenOption(QStringList &arguments)
{
    if (arguments.isEmpty() || arguments.front() != QStringLiteral("--open"))
        return std::nullopt;
    OpenOption option;
    if (arguments.size() != 2) {
        option.error = QStringLiteral("--open takes exactly one parameter file");
        return option;
    }
    option.path = arguments.at(1);
    arguments.clear();
    return option;
}
