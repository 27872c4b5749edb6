/*
 * Checks the text file that RefreshAutomationRegistration keeps in a given folder, and the folder
 * that AutomationRegistrationFolder derives from the environment. The tests write into temporary
 * folders and read the result back. They pin the exact content, that an unchanged registration
 * leaves the file alone, and how symbolic links on the path are treated.
 */
#include "run/automation_registration.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so callers can search the text for a server line
// without first asking whether the file exists.
std::string RegistrationText(const fs::path &folder)
{
    std::ifstream file(folder / "J6_Kurvex.Application.reg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(AutomationRegistration, NamesTheClassAndTheServer)
{
    TempDir dir;
    const fs::path folder = dir.Path() / "data" / "j6_kurvex";
    // The test creates neither "data" nor "j6_kurvex", so the call has to make both levels itself.
    ASSERT_TRUE(RefreshAutomationRegistration("/opt/j6/j6_kurvex", folder.string()));
    EXPECT_EQ(RegistrationText(folder), "ProgId=J6_Kurvex.Application\n"
                                        "ClassId={7E1C3A52-5B0D-4F86-9A4E-2D6B1C8F3A10}\n"
                                        "DispatchId={B3F04C1E-8A27-4D95-B61F-0C5E9D2A7E44}\n"
                                        "Server=/opt/j6/j6_kurvex\n");
    EXPECT_FALSE(RefreshAutomationRegistration("x", std::string()));
}

TEST(AutomationRegistration, IsRewrittenOnlyWhenItChanges)
{
    TempDir dir;
    const fs::path folder = dir.Path() / "j6_kurvex";
    const fs::path file = folder / "J6_Kurvex.Application.reg";
    ASSERT_TRUE(RefreshAutomationRegistration("/opt/a", folder.string()));
    const auto first = fs::last_write_time(file);
    // Setting the time back an hour makes a rewrite visible: it would stamp the file with the
    // present, whereas two writes in quick succession could show the same time.
    fs::last_write_time(file, first - std::chrono::hours(1));
    ASSERT_TRUE(RefreshAutomationRegistration("/opt/a", folder.string()));
    EXPECT_EQ(fs::last_write_time(file), first - std::chrono::hours(1));
    ASSERT_TRUE(RefreshAutomationRegistration("/opt/b", folder.string()));
    EXPECT_NE(RegistrationText(folder).find("Server=/opt/b\n"), std::string::npos);
}

// A link planted at the file or at its folder would redirect the write to any
// file the user can write; one further up is the user's own set-up.
TEST(AutomationRegistration, RefusesALinkAtTheFileOrItsFolder)
{
    // The link and folder are paths below the temporary folder. The target is resolved from where
    // the link lies, so "../../victim" leads from data/j6_kurvex up to the victim file.
    struct Case {
        const char *name;
        const char *link;
        const char *target;
        const char *folder;
        bool written;
    };
    const Case cases[] = {
        {"a link at the file", "data/j6_kurvex/J6_Kurvex.Application.reg", "../../victim",
         "data/j6_kurvex", false},
        {"a link at the folder", "data/j6_kurvex", "../other", "data/j6_kurvex", false},
        {"a link above the folder", "home", "data", "home/j6_kurvex", true},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        fs::create_directories(dir.Path() / "data" / "j6_kurvex");
        fs::create_directory(dir.Path() / "other");
        dir.WriteFile("victim", "keep");
        // Frees the name for the link. In the second case this removes the empty folder made
        // above; in the others nothing is there and the call does nothing.
        fs::remove(dir.Path() / test.link);
        fs::create_symlink(test.target, dir.Path() / test.link);
        EXPECT_EQ(RefreshAutomationRegistration("/opt/j6", (dir.Path() / test.folder).string()),
                  test.written);
        // Reading through data/j6_kurvex suits all three cases: in the last one "home" leads to
        // "data", so the file written through the link turns up here.
        EXPECT_EQ(RegistrationText(dir.Path() / "data/j6_kurvex").find("Server=/opt/j6\n") !=
                      std::string::npos,
                  test.written);
        // The link must still be one with its old target; replacing it by a regular file would
        // also count as a change.
        EXPECT_EQ(fs::read_symlink(dir.Path() / test.link), test.target);
        EXPECT_TRUE(fs::is_empty(dir.Path() / "other"));
        std::ifstream victim(dir.Path() / "victim");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    }
}

TEST(AutomationRegistration, RegistersInTheUsersDataFolder)
{
    // An empty data folder counts like an unset one and falls back to the home folder. Without a
    // home the path starts at the root, and its doubled slash is compared literally.
    const struct {
        const char *dataHome;
        const char *home;
        const char *folder;
    } cases[] = {
        {"/x/data", "/home/u", "/x/data/j6_kurvex"},
        {nullptr, "/home/u", "/home/u/.local/share/j6_kurvex"},
        {"", "/home/u", "/home/u/.local/share/j6_kurvex"},
        {nullptr, "", "//.local/share/j6_kurvex"},
        {nullptr, nullptr, "//.local/share/j6_kurvex"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(AutomationRegistrationFolder(c.dataHome, c.home), c.folder);
    }
}

} // namespace
