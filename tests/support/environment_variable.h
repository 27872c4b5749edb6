#pragma once

#include <optional>
#include <string>

// Sets an environment variable (or unsets it, for nullptr) for its lifetime
// and then puts back what was there.
class EnvironmentVariable
{
  public:
    EnvironmentVariable(const char *name, const char *value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

  private:
    std::string name;
    std::optional<std::string> saved;
};
