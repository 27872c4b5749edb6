// j6_kurvex_batch.exe: the batch tool on Windows.
#include "batch/batch_command.h"
#include "console_streams.h"
#include "utf8_arguments.h"

int wmain(int argc, wchar_t **argv)
{
    const ConsoleStreams console;
    return RunBatchCommand(Utf8Arguments(argc, argv).AfterProgramName());
}
