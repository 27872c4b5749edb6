#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "--open FILE": the window starts with the table of the parameter file FILE,
// selected but not calculated, instead of running the file unattended.
struct OpenOption {
    QString path;
    QString error; // set when the option cannot be used; the window does not start
};

// Takes "--open FILE" from the front of the arguments. Nothing when the
// arguments do not start with it; an error when FILE is missing or more
// arguments follow.
std::optional<OpenOption> TakeOpenOption(QStringList &arguments);
