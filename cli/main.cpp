// korvane-cli: the device link, settings store and documents from the command line.
#include "cli/CliCommand.h"

#include "app/documents/XmlReader.h"
#include "platform/Paths.h"
#include "platform/Trace.h"

#include <cstdlib>
#include <iostream>

namespace {

// Shared by the help text and by the error messages that RunCli writes for a missing command or an
// unknown option.
const std::string GlobalUsage =
    std::string("usage: korvane-cli ") + kGlobalOptionsUsage + " COMMAND [ARGS...]";

bool StartsWith(const std::string& s, const char* prefix)
{
    // rfind starting at position 0 can only match at the start, so this is a prefix test that
    // never scans the rest of the string.
    return s.rfind(prefix, 0) == 0;
}

int RunHelp(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("help takes no arguments");
    context.Out() << GlobalUsage << "\n\ncommands:\n";
    for (const CliCommandInfo& c : CliCommands())
        context.Out() << "  " << c.usage << "\n      " << c.summary << "\n";
    // The MiB figure uses integer division, so any fraction of a MiB in the limit is dropped.
    context.Out() << "\nexit status: 0 done, 1 failed, 2 usage error, " << kExitPartly
                  << " imported with values left out or changed (each named on stderr)\n"
                  << "exchange files: an import reads files of up to " << kMaxXmlFileBytes / (1024 * 1024)
                  << " MiB; an export that would be larger is refused, so that every file written can be "
                     "imported again\n";
    return 0;
}

} // namespace

KORVANE_CLI_COMMAND("help", "help", "list the commands", RunHelp);

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliContext context;
    context.out = &out;
    context.err = &err;
    bool haveCommand = false;
    // Global options count only before the command word; every later argument, even one starting
    // with "-", goes to the command's own args.
    for (const std::string& arg : args) {
        if (haveCommand) {
            context.args.push_back(arg);
            continue;
        }
        std::string error;
        // Global options are tried first, so only arguments they do not take reach the --help and
        // unknown-option checks.
        const OptionParse parsed = ParseGlobalOption(arg, context, error);
        if (parsed == OptionParse::Bad) return context.Usage(error);
        if (parsed == OptionParse::Taken) continue;
        // Arguments after --help become help's args, and RunHelp then rejects them as a usage
        // error.
        if (arg == "--help" || arg == "-h") {
            context.command = "help";
            haveCommand = true;
        } else if (StartsWith(arg, "-")) {
            err << "korvane-cli: unknown option " << arg << " (" << GlobalUsage << ")\n";
            return 2;
        } else {
            context.command = arg;
            haveCommand = true;
        }
    }
    if (!haveCommand) {
        err << "korvane-cli: no command given (" << GlobalUsage << ")\n";
        return 2;
    }
    const CliCommandInfo* info = FindCliCommand(context.command);
    if (!info) {
        err << "korvane-cli: unknown command " << context.command << " (try korvane-cli help)\n";
        return 2;
    }
    std::string error;
    // Options are validated only once the command is known, and tracing opens only when they are
    // valid.
    if (!ValidateGlobalOptions(context, error)) return context.Usage(error);
    if (!OpenGlobalTrace(context, error)) return context.Fail(error);
    const int status = info->handler(context);
    out.flush();
    platform::CloseTrace();
    return status;
}

int main(int argc, char** argv)
{
    // argv[0] is skipped, so args holds only what the user typed.
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
