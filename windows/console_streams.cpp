/*
 * Switches the standard streams to binary and the console's output to UTF-8, and flushes before
 * restoring the code page so that buffered text still shows correctly.
 */
#include "console_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>

ConsoleStreams::ConsoleStreams() : consoleCodePage(::GetConsoleOutputCP())
{
    for (std::FILE *stream : {stdin, stdout, stderr})
        ::_setmode(::_fileno(stream), _O_BINARY);
    if (consoleCodePage != 0)
        ::SetConsoleOutputCP(CP_UTF8);
}

ConsoleStreams::~ConsoleStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (consoleCodePage != 0)
        ::SetConsoleOutputCP(consoleCodePage);
}
