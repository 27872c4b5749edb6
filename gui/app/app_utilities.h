#pragma once

#include <string>

class QWidget;

// Small services of the main and the diagram window.
class AppUtilities
{
public:
    virtual ~AppUtilities() = default;

    // Whether path names a file that can be opened for reading.
    bool FileExists(const std::string &path) const;

    // Puts what the window's client area shows on the clipboard as a picture,
    // replacing the clipboard's content. The frame (of a framed control too)
    // is not part of it.
    void CopyWindowToClipboard(QWidget *window) const;
};
