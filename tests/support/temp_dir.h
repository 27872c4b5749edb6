#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return path; }

    // Writes content byte for byte to name inside the folder; returns its path.
    std::string WriteFile(const std::string &name, std::string_view content) const;

  private:
    std::filesystem::path path;
};
