/*
 * Saves the variable's old value as its own copy before changing it, since setenv may invalidate
 * what getenv returned; an unset variable is unset again.
 */
#include "support/environment_variable.h"

#include <cstdlib>

namespace {

void Set(const char *name, const char *value)
{
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

} // namespace

EnvironmentVariable::EnvironmentVariable(const char *name, const char *value) : name(name)
{
    if (const char *old = std::getenv(name))
        saved = old;
    Set(name, value);
}

EnvironmentVariable::~EnvironmentVariable()
{
    Set(name.c_str(), saved ? saved->c_str() : nullptr);
}
