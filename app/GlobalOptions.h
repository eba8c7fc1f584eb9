#pragma once
// The options korvane and korvane-cli share: the virtual mouse, its wire log, the trace file
// and the model to select.
#include <string>

struct GlobalOptions
{
    bool simulate = false;   // --simulate[=SCENARIO]
    std::string scenario;    // the SCENARIO text (key=value,...), empty for the defaults
    int model = 0;           // --model=<device_type>: the device type to select (0: saved one)
    std::string tracePath;   // --trace=FILE
    std::string wireLogPath; // --wire-log=FILE (with --simulate)
};

enum class OptionParse
{
    NotGlobal, // not one of the shared options: the program looks at it
    Taken,
    Bad // error holds the one-line message
};

// Takes one command-line word if it is a shared option.
OptionParse ParseGlobalOption(const std::string& arg, GlobalOptions& options, std::string& error);
// Checks what only the whole set can tell (--wire-log needs --simulate, the scenario parses).
bool ValidateGlobalOptions(const GlobalOptions& options, std::string& error);
// Opens the trace file of --trace, else the one KORVANE_TRACE names.
bool OpenGlobalTrace(const GlobalOptions& options, std::string& error);
// The shared options as the usage line shows them.
inline constexpr const char* kGlobalOptionsUsage =
    "[--simulate[=KEY=VALUE,...]] [--model=TYPE] [--trace=FILE] [--wire-log=FILE]";
