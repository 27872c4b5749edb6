// The desktop entry and the parameter files' MIME type, as a desktop reads
// them once installed.
#include "support/temp_dir.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

const char *const kParameterType = "application/x-j6-kurvex-parameters";

// The desktop's MIME database with the program's type installed beside the
// system's. Set up before the process asks Qt's database anything.
class InstalledMimeType : public ::testing::Test
{
  protected:
    // GoogleTest calls this once, before it constructs the suite's first fixture object, so
    // XDG_DATA_DIRS is already set when a fixture's QMimeDatabase is first asked for a type.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempDir>();
        const std::filesystem::path packages = folder->Path() / "mime" / "packages";
        std::filesystem::create_directories(packages);
        // Qt can read plain XML packages from mime/packages of a data directory, so no compiled
        // MIME cache has to be built here.
        std::filesystem::copy_file(J6_MIME_FILE, packages / "j6-kurvex.xml");
        const QByteArray system = qgetenv("XDG_DATA_DIRS");
        // The temporary folder goes in front of the existing search path. With the variable unset
        // or empty, the folder alone would drop the system directories, so the XDG default pair is
        // spelled out behind it.
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(QString::fromStdString(folder->Path().string())) + ':' +
                    (system.isEmpty() ? "/usr/local/share:/usr/share" : system));
    }

    static void TearDownTestSuite() { folder.reset(); }

    QString Write(const std::string &name, const std::string &content)
    {
        return QString::fromStdString(files.WriteFile(name, content));
    }

    static inline std::unique_ptr<TempDir> folder;
    TempDir files;
    QMimeDatabase database;
};

TEST_F(InstalledMimeType, NamesParameterFilesByTheirInputSection)
{
    // "no suffix" has no extension, so its content alone must identify it. notes.txt begins with
    // the same seven characters as a parameter file, but the text after them on the line must keep
    // it out of the type.
    const struct Case {
        const char *name;
        std::string content;
        bool parameterFile;
    } cases[] = {
        {"mode1.ini", "; a comment first\n[input]\nCalcMode=1\n[MODE1]\nWay=200\n", true},
        {"upper.ini", "[INPUT]\nCALCMODE=2\n", true},
        {"no suffix", "[input]\nCalcMode=2\n", true},
        {"other.ini", "[Desktop]\nName=x\n", false},
        {"notes.txt", "[input] is a section name\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QMimeType type = database.mimeTypeForFile(Write(c.name, c.content));
        EXPECT_EQ(type.name() == QLatin1String(kParameterType), c.parameterFile)
            << type.name().toStdString();
    }
    const QMimeType parameters = database.mimeTypeForName(QLatin1String(kParameterType));
    ASSERT_TRUE(parameters.isValid());
    EXPECT_TRUE(parameters.inherits(QStringLiteral("text/plain")));
    EXPECT_EQ(parameters.comment(), QStringLiteral("J6 Kurvex parameter file"));
}

// The key lines of the desktop entry, in the entry's own syntax.
QStringList DesktopEntryLines()
{
    QFile entry(QStringLiteral(J6_DESKTOP_FILE));
    // A fatal assertion needs a function returning void, so a failure is only recorded here; the
    // empty list that results then fails the caller's checks too.
    EXPECT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(DesktopEntry, OpensTheParameterFilesItIsGiven)
{
    const QStringList lines = DesktopEntryLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=j6_kurvex --open %f")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=%1;").arg(QLatin1String(kParameterType))));
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=j6_kurvex")));
    // The pattern demands some keyword text and the closing semicolon; the count of one also
    // rejects a second such line.
    const QStringList keywords = lines.filter(QRegularExpression(QStringLiteral("^Keywords=.+;$")));
    EXPECT_EQ(keywords.size(), 1);
}

} // namespace
