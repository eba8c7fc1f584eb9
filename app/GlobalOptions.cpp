/*
 * Turns shared command-line words into a GlobalOptions, checks the finished set, and opens the
 * trace. ParseGlobalOption looks at one word at a time and leaves unknown words to the program.
 * ValidateGlobalOptions only makes sense once every word has been parsed, since it looks at pairs
 * of options and at the model list in config.xml.
 */
#include "app/GlobalOptions.h"

#include "app/device/sim/SimScenario.h"
#include "app/documents/AppConfig.h"
#include "platform/Trace.h"

#include <cstdlib>

namespace {

bool StartsWith(const std::string& s, const char* prefix)
{
    // rfind starting at position 0 can only match at the very start of s, so this is a prefix
    // test.
    return s.rfind(prefix, 0) == 0;
}

// Device types are small positive numbers in config.xml; anything else is a typing error.
constexpr long kLargestDeviceType = 1000000;

} // namespace

OptionParse ParseGlobalOption(const std::string& arg, GlobalOptions& options, std::string& error)
{
    if (arg == "--simulate") {
        options.simulate = true;
    } else if (StartsWith(arg, "--simulate=")) {
        options.simulate = true;
        // 11 is the length of "--simulate=". A bare "--simulate=" leaves the scenario empty, which
        // means the defaults.
        options.scenario = arg.substr(11);
    } else if (StartsWith(arg, "--model=")) {
        char* end = nullptr;
        const long model = std::strtol(arg.c_str() + 8, &end, 10);
        // Rejects "--model=" with nothing after it (size 8), trailing text such as "--model=12x"
        // (end points at 'x'), and any value outside 1..kLargestDeviceType, such as "--model=0".
        if (arg.size() == 8 || !end || *end || model <= 0 || model > kLargestDeviceType) {
            error = "bad --model value: " + arg;
            return OptionParse::Bad;
        }
        options.model = static_cast<int>(model);
    } else if (StartsWith(arg, "--trace=") || arg == "--trace") {
        // Both "--trace" (7 characters) and "--trace=" (8) fall here, because neither carries a
        // file name.
        if (arg.size() <= 8) {
            error = "--trace needs a file name (--trace=FILE)";
            return OptionParse::Bad;
        }
        options.tracePath = arg.substr(8);
    } else if (StartsWith(arg, "--wire-log=") || arg == "--wire-log") {
        if (arg.size() <= 11) {
            error = "--wire-log needs a file name (--wire-log=FILE)";
            return OptionParse::Bad;
        }
        options.wireLogPath = arg.substr(11);
    } else {
        // Leaves options and error untouched.
        return OptionParse::NotGlobal;
    }
    return OptionParse::Taken;
}

bool ValidateGlobalOptions(const GlobalOptions& options, std::string& error)
{
    if (!options.wireLogPath.empty() && !options.simulate) {
        error = "--wire-log needs --simulate";
        return false;
    }
    SimScenario scenario;
    // The scenario is parsed here only to learn its model and to report a parse error early.
    if (options.simulate && !SimScenario::Parse(options.scenario, scenario, error)) return false;
    // A device type that config.xml does not know is a typing error like any other bad value.
    const int wanted[] = {options.model, options.simulate ? scenario.model : 0};
    const char* const names[] = {"--model", "--simulate=model"};
    for (int i = 0; i < 2; ++i) {
        if (wanted[i] <= 0) continue;
        AppConfig& config = AppConfig::Instance();
        // If the model list cannot be read, the value passes here. DeviceLinkSetup::Open later
        // reports the unreadable file.
        if (config.ReadModelList() && !config.FindModel(wanted[i])) {
            error = std::string("no model with device type ") + std::to_string(wanted[i]) + " in " +
                    AppConfig::FilePath() + " (" + names[i] + ")";
            return false;
        }
    }
    return true;
}

bool OpenGlobalTrace(const GlobalOptions& options, std::string& error)
{
    if (options.tracePath.empty()) {
        platform::OpenTraceFromEnvironment();
        return true;
    }
    if (platform::OpenTraceFile(options.tracePath)) return true;
    error = "cannot open trace file " + options.tracePath;
    return false;
}
