/*
 * Turns a program file's version information into display text, finds a path's folder and copies a
 * window's picture to the clipboard. GetVersionText opens the file, selects translation 0 and
 * hands one field to the formatter that suits the selector. The formatters in the unnamed
 * namespace keep no state: numeric fields become hexadecimal with the names of known values, the
 * date follows the user's locale, and selectors from 8 up are looked up as strings by key.
 */
#include "app/app_utilities.h"

#include "platform/text_codec.h"
#include "text/number_text.h"
#include "version/file_version_info.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

#include <filesystem>

void AppUtilities::CopyWindowToClipboard(QWidget *window) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a window or a clipboard the call does nothing, and what the clipboard held stays.
    if (window == nullptr || clipboard == nullptr)
        return;
    // grab() renders the widget itself, so other windows lying over it do not get into the
    // picture.
    clipboard->setImage(window->grab(window->contentsRect()).toImage());
}

namespace {

// "%04x": lower-case hexadecimal, at least four digits.
std::string Hex(std::uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The loop runs at least once, so 0 still yields a digit and is padded to "0000"; 0x10004 has
    // five digits and stays "10004".
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

// The number, then the name of each set bit in the table's order, not in bit order: 0x06 gives
// "0006, VS_FF_PATCHED,VS_FF_PRERELEASE,". A bit without an entry shows in the number alone.
std::string FlagsText(std::uint32_t flags)
{
    struct Flag {
        std::uint32_t bit;
        const char *name;
    };
    static const Flag kFlags[] = {{0x01, "VS_FF_DEBUG,"},        {0x10, "VS_FF_INFOINFERRED,"},
                                  {0x04, "VS_FF_PATCHED,"},      {0x02, "VS_FF_PRERELEASE,"},
                                  {0x08, "VS_FF_PRIVATEBUILD,"}, {0x20, "VS_FF_SPECIALBUILD,"}};
    std::string text = Hex(flags) + ", ";
    for (const Flag &flag : kFlags) {
        if (flags & flag.bit)
            text += flag.name;
    }
    return text;
}

// Compares the whole value, not single bits: 0x40004 gives "40004, VOS_NT_WINDOWS32,", and a value
// not known here gives just its number and ", ".
std::string OsText(std::uint32_t os)
{
    std::string text = Hex(os) + ", ";
    if (os == 0x10004)
        text += "VOS_DOS_WINDOWS32,";
    if (os == 0x40004)
        text += "VOS_NT_WINDOWS32,";
    return text;
}

// An unlisted value has an empty name, so the caller's text ends after the number: type 6 becomes
// "0006, ".
std::string NameOf(std::uint32_t value,
                   std::initializer_list<std::pair<std::uint32_t, const char *>> names)
{
    for (const auto &[number, name] : names) {
        if (number == value)
            return name;
    }
    return std::string();
}

std::string TypeText(std::uint32_t type)
{
    return Hex(type) + ", " +
           NameOf(type, {{0, "Unknown"},
                         {1, "VFT_APP"},
                         {2, "VFT_DLL"},
                         {3, "VFT_DRV"},
                         {4, "VFT_FONT"},
                         {5, "VFT_VXD"},
                         {7, "VFT_STATIC_LIB"}});
}

// A single space parts number and name here, without the comma of the other texts: 7 gives "0007
// VFT2_DRV_SYSTEM".
std::string SubtypeText(std::uint32_t subtype)
{
    return Hex(subtype) + " " +
           NameOf(subtype, {{0, "Unknown"},
                            {1, "VFT2_DRV_PRINTER"},
                            {2, "VFT2_DRV_KEYBOARD"},
                            {3, "VFT2_DRV_LANGUAGE"},
                            {4, "VFT2_DRV_DISPLAY"},
                            {5, "VFT2_DRV_MOUSE"},
                            {6, "VFT2_DRV_NETWORK"},
                            {7, "VFT2_DRV_SYSTEM"},
                            {8, "VFT2_DRV_INSTALLABLE"},
                            {9, "VFT2_DRV_SOUND"},
                            {10, "VFT2_DRV_COMM"}});
}

// A file time (100 ns ticks since 1601) as the user's local date and time;
// dates outside the years 100 to 9999 have no text. A date at midnight shows
// no time.
std::string DateText(std::uint64_t fileTime)
{
    constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
    constexpr std::uint64_t kTicksPerMs = 10000;
    // Dividing before the subtraction brings both values well inside the signed range, and the
    // signed difference lets dates before 1970 come out negative. Ticks below a millisecond are
    // dropped.
    const qint64 ms = static_cast<qint64>(fileTime / kTicksPerMs) -
                      static_cast<qint64>(kTicksTo1970 / kTicksPerMs);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
    if (!local.isValid() || local.date().year() < 100 || local.date().year() > 9999)
        return "Invalid DateTime";
    const QLocale locale = QLocale::system();
    const QString text = local.time() == QTime(0, 0)
                             ? locale.toString(local.date(), QLocale::ShortFormat)
                             : locale.toString(local, QLocale::ShortFormat);
    return ToCp1252(text);
}

// The position in the table is the selector less 8, so 8 gives "Comments" and 17 "SpecialBuild";
// the order must stay that of the list in the header.
std::string StringItem(const FileVersionInfo &info, int selector)
{
    static const char *const kKeys[] = {
        "Comments",        "CompanyName",      "FileDescription", "InternalName", "LegalCopyright",
        "LegalTrademarks", "OriginalFilename", "PrivateBuild",    "Productname",  "SpecialBuild"};
    constexpr int kFirst = 8;
    // Keeps the index inside the table; 0, negative numbers and 18 upward give an empty text.
    if (selector < kFirst || selector >= kFirst + static_cast<int>(std::size(kKeys)))
        return std::string();
    return info.GetStringValue(kKeys[selector - kFirst]);
}

} // namespace

std::string AppUtilities::GetDirectory(const std::string &path) const
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // "a/b.dat" gives "a"; "b.dat" and an empty path have no parent and give ".", so that a caller
    // can append "/name" to the result.
    return folder.empty() ? std::string(".") : folder.string();
}

std::string AppUtilities::GetVersionText(std::string path, int selector) const
{
    FileVersionInfo info;
    // The error comes back as the text itself, so a caller that shows the result shows the reason
    // too.
    if (!info.Open(path))
        return VersionErrorText(info.lastError, path);
    info.SelectTranslation(0);
    const FixedFileInfo &fixed = *info.Fixed();
    switch (selector) {
    case FileVersion: return VersionNumbersText(fixed.fileVersionMS, fixed.fileVersionLS);
    case ProductVersion: return VersionNumbersText(fixed.productVersionMS, fixed.productVersionLS);
    case FileFlags: return FlagsText(info.FileFlags());
    case FileOS: return OsText(info.FileOS());
    case FileType: return TypeText(info.FileType());
    case FileSubtype: return SubtypeText(info.FileSubtype());
    case FileDate: return DateText(info.FileDate());
    default: return StringItem(info, selector);
    }
}
