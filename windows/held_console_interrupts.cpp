/*
 * Turns Ctrl+C and Ctrl+Break into a flag, atomic because Windows calls the handler on a thread of
 * its own; other events pass to the next handler.
 */
#include "held_console_interrupts.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI HoldInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    interrupted = true;
    return TRUE;
}

} // namespace

HeldConsoleInterrupts::HeldConsoleInterrupts() { ::SetConsoleCtrlHandler(HoldInterrupt, TRUE); }

HeldConsoleInterrupts::~HeldConsoleInterrupts() { ::SetConsoleCtrlHandler(HoldInterrupt, FALSE); }

bool HeldConsoleInterrupts::Received() const { return interrupted; }
