/*
 * Makes a folder under a random name, writes files into it and removes the whole tree at the end.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

TempDir::TempDir()
{
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = base / ("j6_test_" + std::to_string(seed()));
        // False means the folder existed already, so another name is tried; other errors throw.
        if (std::filesystem::create_directory(path))
            return;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::WriteFile(const std::string &name, std::string_view content) const
{
    const std::filesystem::path file = path / name;
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file.string();
}
