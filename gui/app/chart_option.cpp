/*
 * Takes a leading "--chart IMAGE" off the arguments and checks the image name's suffix, putting a
 * problem into the option's error.
 */
#include "app/chart_option.h"

#include "diagram/chart_image_file.h"

std::optional<ChartOption> TakeChartOption(QStringList &arguments)
{
    if (arguments.isEmpty() || arguments.front() != QStringLiteral("--chart"))
        return std::nullopt;
    ChartOption option;
    if (arguments.size() < 3) {
        option.error = QStringLiteral("--chart needs an image file and a parameter file");
        return option;
    }
    option.imagePath = arguments.at(1);
    // Removes two entries, leaving the parameter file in front; the early return above leaves the
    // list untouched.
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    if (!ChartImageFormatOf(option.imagePath))
        option.error =
            option.imagePath + QStringLiteral(": the name ends in neither .png nor .svg");
    return option;
}
