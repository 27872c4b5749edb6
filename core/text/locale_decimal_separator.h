#pragma once

// The decimal separator the exports write numbers with, as the main window
// takes it: the first character of the decimal point of the user's numeric
// locale (LC_ALL, else LC_NUMERIC, else LANG; empty variables do not count),
// as a code-page byte; "." when none is set, the C library does not know the
// locale, or its decimal point is empty. Reads the environment only: the
// process's own locale (setlocale) plays no part.
char LocaleDecimalSeparator();
