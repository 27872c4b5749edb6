#pragma once

// The strings of the programs' version information, for the block the build
// puts into the POSIX program file (tools/version_block_gen.cpp) and for the
// Windows programs' version resource (windows/version.rc.in), which the
// resource compiler reads through the C preprocessor. Windows-1252 text.
#define J6_VERSION_COMPANY_NAME "J6 Kurvex developers"
#define J6_VERSION_FILE_DESCRIPTION \
    "J6 Kurvex - jerk-limited positioning profiles for the Jovex6 drive"
#define J6_VERSION_INTERNAL_NAME "J6_Kurvex"
#define J6_VERSION_LEGAL_COPYRIGHT "Copyright \251 2026 J6 Kurvex developers"
#define J6_VERSION_PRODUCT_NAME "J6 Kurvex"
