/*
 * Turns the raw arguments into one BatchOptions value or a refusal with its reason. A first pass
 * looks just for --help and --version; the second walks the arguments once through ArgumentReader,
 * whose position is shared between the loop and the options that consume a following argument.
 * Rules that concern several options together are checked after the walk, so the order of options
 * on the line does not matter to them.
 */
#include "batch/batch_options.h"

#include "text/decimal_separator.h"
#include "text/message_text.h"

#include <charconv>

// The range 1 to 1024 is written out here and does not follow BatchOptions::MaxJobs, so the two
// have to change together.
const char *const BatchUsage =
    "usage: j6_kurvex_batch [-o OUTDIR] [-j N] [--json] [--decimal-point C] PARAMETER-FILE...\n"
    "       j6_kurvex_batch --coordinate [-o OUTDIR] [--json] [--decimal-point C] MODE1-FILE...\n"
    "\n"
    "Calculates each parameter file as 'j6_kurvex FILE EXPORT' does and writes its\n"
    "CSV export as <base name>.csv into OUTDIR, or beside the parameter file.\n"
    "An export that would replace any parameter file of the batch (links too) or\n"
    "an earlier file's export is refused; the other files are still done. The\n"
    "exports are made durable together before the program ends.\n"
    "\n"
    "With --coordinate the Mode 1 files are the axes of one move that start and\n"
    "arrive together: for each axis it writes the Mode 2 parameter file that gives\n"
    "it the common time, <base name>.mode2.ini, and its CSV export,\n"
    "<base name>.mode2.csv, under the same rules. An axis that cannot join is\n"
    "named with the reason and gets no files; the others are coordinated as they\n"
    "would be without it.\n"
    "\n"
    "  -o OUTDIR            write the exports into OUTDIR (created when missing,\n"
    "                       but not at the end of a link to a missing folder);\n"
    "                       '-o -' with a single file writes to standard output\n"
    "  -j N                 calculate N files at once, 1 to 1024 (default: one per\n"
    "                       processor)\n"
    "  --coordinate         coordinate the files' moves as the axes of one move\n"
    "  --json               print one JSON object per file, in the order of the files:\n"
    "                       its inputs as the table holds them, the remark, the\n"
    "                       results (null where the run has none) and whether the\n"
    "                       export holds the profile (profile_exported);\n"
    "                       file_bytes and export_bytes give names that are not\n"
    "                       UTF-8 in base64\n"
    "  --decimal-point C    write numbers with C instead of the locale's separator:\n"
    "                       '.', ',' or U+00B7 (middle dot)\n"
    "  --help               show this text\n"
    "  --version            show the program's version\n"
    "  --                   end the options: every later argument is a file\n"
    "\n"
    "Exit status: 0 all files calculated and exported; 1 all exported, but some\n"
    "calculations failed or named no mode (with --coordinate: some axes cannot\n"
    "join); 2 some file could not be read or written or made durable, or the\n"
    "arguments are wrong.\n";

namespace {

using Action = BatchOptions::Action;

// Starts from fresh options, so nothing parsed before the error reaches the caller; just action
// and error are set.
BatchOptions Refusal(std::string error)
{
    BatchOptions refused;
    refused.action = Action::Refuse;
    refused.error = std::move(error);
    return refused;
}

// from_chars takes neither leading blanks nor a plus sign and ignores the locale. "4" gives 4; "",
// "-4" and "99999999999" set error, and "4x" stops before end.
std::optional<unsigned> JobCount(const std::string &text)
{
    unsigned count = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    // Zero is refused although the jobs field may hold it: there it stands for one job per
    // processor.
    if (error != std::errc() || stop != end || count == 0 || count > BatchOptions::MaxJobs)
        return std::nullopt;
    return count;
}

// An option's value: attached ("-j4", "--decimal-point=,") or the next argument.
class ArgumentReader
{
  public:
    explicit ArgumentReader(const std::vector<std::string> &arguments) : arguments(arguments) {}

    bool AtEnd() const { return next == arguments.size(); }
    // Must not be called at the end: the index is not checked. The reference points into the
    // caller's vector and stays valid while the reader moves on.
    const std::string &Take() { return arguments[next++]; }

    // argument is the option name, maybe with its value attached (see Names).
    std::optional<std::string> Value(const std::string &argument, const std::string &name)
    {
        // A longer argument carries its value: "-j4" yields "4" from position 2, and
        // "--decimal-point=," yields "," from position 16, one past the equals sign. With
        // "--decimal-point=" the value is present but empty.
        if (argument.size() > name.size()) {
            const bool longOption = name.size() > 2;
            return argument.substr(name.size() + (longOption ? 1 : 0));
        }
        if (AtEnd())
            return std::nullopt;
        // The next argument is taken even when it begins with a dash, which is what lets "-o -"
        // work.
        return Take();
    }

  private:
    const std::vector<std::string> &arguments;
    std::size_t next = 0;
};

// An argument as a message shows it: quoted where it holds controls, and an
// empty one as the shell writes it.
std::string ShownArgument(const std::string &argument)
{
    return argument.empty() ? "''" : QuotedName(argument);
}

// A prefix match alone would let "--decimal-pointer" pass as --decimal-point; the character after
// a long name has to be "=". When the prefix matches and the sizes differ, the argument is longer,
// so that character exists.
bool Names(const std::string &argument, const std::string &option)
{
    if (argument.compare(0, option.size(), option) != 0)
        return false;
    // Short options take their value attached; long ones after "=".
    return argument.size() == option.size() || option.size() == 2 || argument[option.size()] == '=';
}

// Looks at the arguments without knowing which are option values, so "-o --help" shows the help
// too. The first of the two found wins, and a "--" stops the search, so a later "--help" can be a
// file name.
std::optional<Action> AnswerAtOnce(const std::vector<std::string> &arguments)
{
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help")
            return Action::ShowHelp;
        if (argument == "--version")
            return Action::ShowVersion;
    }
    return std::nullopt;
}

std::string Checked(const BatchOptions &options)
{
    if (options.files.empty())
        return "no parameter file given";
    if (options.outDir == "-" && options.files.size() != 1)
        return "-o - takes a single parameter file";
    if (options.outDir == "-" && options.json)
        return "-o - and --json would both write to standard output";
    if (options.outDir == "-" && options.coordinate)
        return "--coordinate writes two files for each axis, which -o - cannot take";
    return {};
}

} // namespace

BatchOptions ParseBatchArguments(const std::vector<std::string> &arguments)
{
    // Runs before anything is parsed, so an unknown option elsewhere cannot turn a request for
    // help into a refusal.
    if (const std::optional<Action> answer = AnswerAtOnce(arguments)) {
        BatchOptions options;
        options.action = *answer;
        return options;
    }
    BatchOptions options;
    ArgumentReader reader(arguments);
    bool optionsEnded = false;
    while (!reader.AtEnd()) {
        const std::string &argument = reader.Take();
        // A lone "-" and an empty argument are shorter than two characters and count as files.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            options.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--coordinate") {
            options.coordinate = true;
        } else if (Names(argument, "-o")) {
            const std::optional<std::string> folder = reader.Value(argument, "-o");
            if (!folder || folder->empty())
                return Refusal("-o wants a folder");
            options.outDir = *folder;
        } else if (Names(argument, "-j")) {
            const std::optional<std::string> text = reader.Value(argument, "-j");
            const std::optional<unsigned> count = text ? JobCount(*text) : std::nullopt;
            if (!count)
                return Refusal("-j wants a number from 1 to " +
                               std::to_string(BatchOptions::MaxJobs));
            options.jobs = *count;
        } else if (Names(argument, "--decimal-point")) {
            const std::optional<std::string> text = reader.Value(argument, "--decimal-point");
            // Empty both when no value followed and when the value is not an allowed separator;
            // the message below quotes the value just in the second case.
            options.decimalPoint = text ? DecimalSeparatorOf(*text) : std::nullopt;
            if (!options.decimalPoint)
                return Refusal(std::string("--decimal-point wants ") + AllowedDecimalSeparators +
                               (text ? ", not " + ShownArgument(*text) : std::string()));
        } else {
            return Refusal("unknown option " + QuotedName(argument));
        }
    }
    if (std::string error = Checked(options); !error.empty())
        return Refusal(std::move(error));
    return options;
}
