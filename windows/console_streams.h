#pragma once

#include <windows.h>

// The standard streams of a Windows console program, set up for the life of
// the object: they carry the program's bytes as on Linux (no carriage return
// slipped in before a line feed, so exports and JSON lines stay byte for byte
// the same), and a console they lead to shows the UTF-8 of the messages
// (file names with ü or 日本) as the characters they are. The console's own
// code page comes back at the end, for the programs run in it after this
// one.
class ConsoleStreams
{
  public:
    ConsoleStreams();
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams &) = delete;
    ConsoleStreams &operator=(const ConsoleStreams &) = delete;

  private:
    UINT consoleCodePage = 0; // 0: no console
};
