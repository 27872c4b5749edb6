#pragma once

#include <string>

// The decimal separator the exports of every front end write numbers with
// unless the user names one: the first character of the decimal point of the
// environment's numeric locale (LC_ALL, else LC_NUMERIC, else LANG; empty
// variables do not count) as the C library has it, read in the locale's own
// codeset. "." when none is set, the C library does not know the locale, or
// its decimal point is empty; "." too, with a notice, when that character is
// not one an export may hold (see DecimalSeparatorOf). Reads the environment
// only: the process's own locale (setlocale) plays no part.
struct LocaleSeparator {
    char separator;     // a code-page byte
    std::string notice; // empty, or why the locale's separator is not used (one line)
};

LocaleSeparator LocaleDecimalSeparator();
