#include "app/GlobalOptions.h"

#include "app/device/sim/SimScenario.h"
#include "platform/Trace.h"

#include <cstdlib>

namespace {

bool StartsWith(const std::string& s, const char* prefix)
{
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
        options.scenario = arg.substr(11);
    } else if (StartsWith(arg, "--model=")) {
        char* end = nullptr;
        const long model = std::strtol(arg.c_str() + 8, &end, 10);
        if (arg.size() == 8 || !end || *end || model <= 0 || model > kLargestDeviceType) {
            error = "bad --model value: " + arg;
            return OptionParse::Bad;
        }
        options.model = static_cast<int>(model);
    } else if (StartsWith(arg, "--trace=") && arg.size() > 8) {
        options.tracePath = arg.substr(8);
    } else if (StartsWith(arg, "--wire-log=") && arg.size() > 11) {
        options.wireLogPath = arg.substr(11);
    } else {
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
    if (options.simulate && !SimScenario::Parse(options.scenario, scenario, error)) return false;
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
