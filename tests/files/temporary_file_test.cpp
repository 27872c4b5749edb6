#include "files/posix/leftover_temporaries.h"
#include "files/posix/temporary_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> EntryNames(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct OpenFolder {
    explicit OpenFolder(const fs::path &path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY))
    {
    }
    ~OpenFolder() { ::close(descriptor); }
    int descriptor;
};

// Both kinds (the unnamed one linked by its descriptor and by its path below
// /proc, where the kernel refuses the first), new name and replaced name:
// what is visible in the folder before publishing, after it, and after an
// abandoned file.
TEST(TemporaryFile, ShowsOnlyThePublishedNameAndRemovesAnAbandonedFile)
{
    using Route = TemporaryFile::LinkRoute;
    const struct {
        const char *name;
        TemporaryFile::Kind kind;
        Route route;
    } cases[] = {
        {"unnamed", TemporaryFile::Kind::Unnamed, Route::DescriptorFirst},
        {"unnamed, through /proc", TemporaryFile::Kind::Unnamed, Route::ProcessPathOnly},
        {"named", TemporaryFile::Kind::Named, Route::DescriptorFirst},
    };
    for (const auto &c : cases) {
        const TemporaryFile::Kind kind = c.kind;
        const bool named = kind == TemporaryFile::Kind::Named;
        SCOPED_TRACE(c.name);
        TempDir dir;
        const OpenFolder folder(dir.Path());
        for (const bool replacing : {false, true}) {
            const char *content = replacing ? "replaced" : "created";
            TemporaryFile temporary(folder.descriptor, c.route);
            ASSERT_EQ(temporary.Create(0600, kind), 0);
            if (temporary.CreatedKind() != kind)
                GTEST_SKIP() << "this file system has no unnamed files";
            ASSERT_EQ(::write(temporary.Descriptor(), content, std::strlen(content)),
                      static_cast<ssize_t>(std::strlen(content)));
            std::set<std::string> hidden = EntryNames(dir.Path());
            hidden.erase("out");
            // A named file hides under ".j6kurvex-", six letters and ".tmp";
            // an unnamed one is nowhere.
            ASSERT_EQ(hidden.size(), named ? 1u : 0u);
            if (named) {
                const std::string &name = *hidden.begin();
                EXPECT_TRUE(name.size() == 20 && name.rfind(".j6kurvex-", 0) == 0 &&
                            name.compare(16, 4, ".tmp") == 0)
                    << name;
            }
            ASSERT_EQ(temporary.Publish("out", replacing), 0);
            EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"out"});
            EXPECT_EQ(ReadAll(dir.Path() / "out"), content);
        }
        {
            TemporaryFile abandoned(folder.descriptor);
            ASSERT_EQ(abandoned.Create(0600, kind), 0);
        }
        EXPECT_EQ(EntryNames(dir.Path()), std::set<std::string>{"out"});
    }
}

// Both kinds: a free name is taken; a name that any entry has (a file, a
// link, even one that points nowhere, which must not be followed to create
// its target, a folder) stays as it was and the new file leaves no trace.
TEST(TemporaryFile, PublishesANewNameOnlyWhereNoEntryHasIt)
{
    for (const TemporaryFile::Kind kind :
         {TemporaryFile::Kind::Unnamed, TemporaryFile::Kind::Named}) {
        SCOPED_TRACE(kind == TemporaryFile::Kind::Named ? "named" : "unnamed");
        TempDir dir;
        dir.WriteFile("taken", "old");
        fs::create_symlink("taken", dir.Path() / "link");
        fs::create_symlink("target", dir.Path() / "dangling");
        fs::create_directory(dir.Path() / "folder");
        const OpenFolder folder(dir.Path());
        for (const char *name : {"free", "taken", "link", "dangling", "folder"}) {
            SCOPED_TRACE(name);
            const bool free = std::string(name) == "free";
            {
                TemporaryFile temporary(folder.descriptor);
                ASSERT_EQ(temporary.Create(0600, kind), 0);
                if (temporary.CreatedKind() != kind)
                    GTEST_SKIP() << "this file system has no unnamed files";
                ASSERT_EQ(::write(temporary.Descriptor(), "new", 3), 3);
                EXPECT_EQ(temporary.PublishNew(name), free ? 0 : EEXIST);
            }
            if (free) {
                EXPECT_EQ(ReadAll(dir.Path() / name), "new");
            }
        }
        EXPECT_EQ(ReadAll(dir.Path() / "taken"), "old");
        EXPECT_EQ(fs::read_symlink(dir.Path() / "link"), "taken");
        EXPECT_EQ(fs::read_symlink(dir.Path() / "dangling"), "target");
        EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
        EXPECT_EQ(EntryNames(dir.Path()),
                  (std::set<std::string>{"free", "taken", "link", "dangling", "folder"}));
    }
}

// Only the leftovers of writers that are gone go: files of this user under a
// temporary's name whose lock can be taken.
TEST(RemoveLeftoverTemporaries, RemovesOnlyTheUsersTemporariesThatNoWriterHolds)
{
    TempDir dir;
    const OpenFolder folder(dir.Path());
    TemporaryFile live(folder.descriptor);
    ASSERT_EQ(live.Create(0600, TemporaryFile::Kind::Named), 0);
    std::set<std::string> kept = EntryNames(dir.Path());
    // The user's own files, named as this program's might be, and names
    // that are nearly those of temporaries.
    for (const char *name :
         {"out.csv", ".j6kurvex", ".j6config", ".j6AbC123", ".j6kurvex-abc.tmp",
          ".j6kurvex-ABCDEF.txt", ".j6kurvex-ABCDEFG.tmp", "j6kurvex-abcdef.tmp"}) {
        std::ofstream(dir.Path() / name) << "x";
        kept.insert(name);
    }
    fs::create_directory(dir.Path() / ".j6kurvex-Dir000.tmp");
    fs::create_symlink("out.csv", dir.Path() / ".j6kurvex-Link00.tmp");
    kept.insert({".j6kurvex-Dir000.tmp", ".j6kurvex-Link00.tmp"});
    if (::geteuid() == 0) {
        std::ofstream(dir.Path() / ".j6kurvex-Other0.tmp") << "x";
        ASSERT_EQ(::chown((dir.Path() / ".j6kurvex-Other0.tmp").c_str(), 65534, 65534), 0);
        kept.insert(".j6kurvex-Other0.tmp");
    }
    for (const char *name : {".j6kurvex-AbC123.tmp", ".j6kurvex-zzzzzz.tmp"})
        std::ofstream(dir.Path() / name) << "left";
    RemoveLeftoverTemporaries(folder.descriptor);
    EXPECT_EQ(EntryNames(dir.Path()), kept);
    EXPECT_EQ(ReadAll(dir.Path() / "out.csv"), "x");
}

} // namespace
