#pragma once

#include <string>

class QWidget;

// Small services of the main and the diagram window.
class AppUtilities
{
  public:
    // Selectors of GetVersionText.
    enum VersionField {
        FileVersion = 1,
        ProductVersion = 2,
        FileFlags = 3,
        FileOS = 4,
        FileType = 5,
        FileSubtype = 6,
        FileDate = 7,
        // 8 to 17: Comments, CompanyName, FileDescription, InternalName,
        // LegalCopyright, LegalTrademarks, OriginalFilename, PrivateBuild,
        // Productname, SpecialBuild.
    };

    virtual ~AppUtilities() = default;

    // The path without its last component: the folder that holds the file;
    // "." for a bare file name.
    std::string GetDirectory(const std::string &path) const;

    // One item of a file's version information as text (Windows-1252):
    // "1.2.0.2" for FileVersion; "Error: <code>  - <path>" when the file has
    // none; empty for an unknown selector.
    std::string GetVersionText(std::string path, int selector) const;

    // Puts what the window's client area shows on the clipboard as a picture,
    // replacing the clipboard's content. The frame (of a framed control too)
    // is not part of it.
    void CopyWindowToClipboard(QWidget *window) const;
};
