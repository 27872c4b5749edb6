/*
 * Turns a command line into an exit status: the arguments are parsed first, and the resulting
 * action decides whether help or version text, a refusal or a whole batch follows.
 */
#include "batch/batch_command.h"

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "run/export_stamp.h"

#include <cstdio>

int RunBatchCommand(const std::vector<std::string> &arguments)
{
    const BatchOptions options = ParseBatchArguments(arguments);
    switch (options.action) {
    case BatchOptions::Action::ShowHelp: std::fputs(BatchUsage, stdout); return 0;
    case BatchOptions::Action::ShowVersion:
        std::printf("j6_kurvex_batch %s\n", ProgramVersionText());
        return 0;
    case BatchOptions::Action::Refuse:
        std::fprintf(stderr, "j6_kurvex_batch: %s\nTry 'j6_kurvex_batch --help'.\n",
                     options.error.c_str());
        return 2;
    // The other actions have already returned.
    case BatchOptions::Action::Run: break;
    }
    return RunBatch(options);
}
