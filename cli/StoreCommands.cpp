// Settings store commands of korvane-cli: profiles, settings keys, key assignments, macros and
// lighting of the selected model's database.
#include "app/documents/LanguageText.h"
#include "app/store/LeftButtonGuard.h"
#include "app/store/SettingLimits.h"
#include "cli/CliCommand.h"
#include "cli/StoreSelection.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>

namespace {

// A whole decimal 32-bit integer, nothing else.
bool ParseInt(const std::string& text, int& value)
{
    // Without this check "" would parse: strtoll stops at the terminator, so *end is '\0' and 0
    // would be accepted.
    if (text.empty()) return false;
    // Cleared first, so any ERANGE seen below comes from this strtoll call.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // Parsing as long long and then range checking rejects "4294967296", which strtoll reads
    // whole; "12x" fails on *end. Leading blanks and a sign are accepted by strtoll, so " +5"
    // gives 5.
    if (errno || !end || *end || n < INT_MIN || n > INT_MAX) return false;
    value = static_cast<int>(n);
    return true;
}

std::string Utf8(const std::wstring& text)
{
    return platform::ToUtf8(text);
}

// A text as one field of the tab-separated lists: backslash, tab and line breaks written as
// \\, \t, \n and \r, so that every record stays one line of the same number of fields, and any
// other control character (which an older database or file may hold) as \xHH, so that none
// reaches the terminal to act there.
std::string Field(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        // Backslash itself is escaped too, so an escape sequence in the output can always be told
        // apart from the same characters in the text.
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'\t':
            out += L"\\t";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        default:
            // Example: ESC becomes the four characters \x1B. Only the low eight bits are printed,
            // and the eight-wide buffer holds the four characters plus the terminator.
            if (SettingsStore::IsControlCharacter(c)) {
                wchar_t escaped[8];
                std::swprintf(escaped, 8, L"\\x%02X", static_cast<unsigned>(c) & 0xFF);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return Utf8(out);
}

// A name as the store takes it; the usage message otherwise.
bool CheckName(const std::string& name, size_t maxLength, std::string& why)
{
    // The checks run in this order and the first that fails gives the message, so invalid UTF-8 is
    // reported before control characters or length.
    if (!platform::IsValidUtf8(name)) {
        why = "the name is not UTF-8 text";
        return false;
    }
    if (SettingsStore::HasControlCharacter(platform::FromUtf8(name))) {
        why = "a name cannot hold control characters (tabs, line breaks, escape sequences)";
        return false;
    }
    if (!SettingsStore::IsValidName(platform::FromUtf8(name), maxLength)) {
        why = "a name has 1 to " + std::to_string(maxLength) + " characters";
        return false;
    }
    return true;
}

// The remaining arguments from index `from`, joined with blanks (a name may be given unquoted).
std::string JoinArgs(const std::vector<std::string>& args, size_t from)
{
    // Example: args {"rename", "3", "My", "Mouse"} from 2 give "My Mouse"; a start at or beyond
    // the end gives the empty string.
    std::string joined;
    for (size_t i = from; i < args.size(); ++i)
        joined += (i > from ? " " : "") + args[i];
    return joined;
}

bool ProfileExists(SettingsStore& store, int profile)
{
    // A profile counts as existing when its name can be read.
    std::wstring name;
    return store.GetProfileName(profile, name);
}

// ---- Profiles -------------------------------------------------------------------------------

int RunProfiles(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("profiles takes no arguments");
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    std::vector<ProfileRecord> profiles;
    selection.Store().LoadProfiles(profiles);
    // Checked after the load, so damage that loading ran into stops the command before any line is
    // printed.
    if (int status = selection.FailIfDamaged()) return status;
    for (const ProfileRecord& p : profiles)
        context.Out() << p.profile << "\t" << Field(p.name) << "\t" << (p.status == 1 ? 1 : 0) << "\n";
    return 0;
}

int RunProfile(CliContext& context)
{
    const std::vector<std::string>& args = context.args;
    int id = 0;
    // Every argument is checked before the store is opened, so a usage error never touches the
    // database.
    if (args.size() < 2 || (args[0] != "use" && args[0] != "rename"))
        return context.Usage("profile needs use ID or rename ID NAME");
    // "0", "-2" and non-numbers are rejected here for both use and rename.
    if (!ParseInt(args[1], id) || id < 1) return context.Usage("bad profile id " + args[1]);
    if (args[0] == "use" && args.size() != 2) return context.Usage("profile use takes one id");
    const std::string name = JoinArgs(args, 2);
    // "profile rename 3" with no words after the id ends here with an empty name.
    if (args[0] == "rename" && name.empty()) return context.Usage("profile rename needs a name");
    if (std::string why; args[0] == "rename" && !CheckName(name, SettingsStore::kMaxProfileNameLength, why))
        return context.Usage(why);

    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    SettingsStore& store = selection.Store();
    // Existence is checked first, so a missing id gives "no profile" rather than a failed use or
    // rename.
    if (!ProfileExists(store, id)) return context.Fail("no profile " + args[1]);
    if (args[0] == "use") {
        // The active profile is read back, so a write that reports success but does not take
        // effect still fails.
        if (!store.SetActiveProfile(id) || store.GetActiveProfile() != id)
            return context.Fail("cannot make profile " + args[1] + " active");
        return 0;
    }
    if (!store.RenameProfile(id, platform::FromUtf8(name)))
        return context.Fail("cannot rename profile " + args[1]);
    return 0;
}

// ---- Settings keys --------------------------------------------------------------------------

int RunGet(CliContext& context)
{
    if (context.args.size() != 1) return context.Usage("get takes one key");
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    std::wstring value;
    const bool found =
        selection.Store().GetSetting(selection.Profile(), platform::FromUtf8(context.args[0]), value);
    // A lookup that fails because the file is damaged is reported as damage, not as a missing key.
    if (int status = selection.FailIfDamaged()) return status;
    if (!found)
        return context.Fail("no setting " + context.args[0] + " in profile " +
                            std::to_string(selection.Profile()));
    context.Out() << Utf8(value) << "\n";
    return 0;
}

int RunSet(CliContext& context)
{
    if (context.args.size() != 2) return context.Usage("set takes a key and a value");
    const std::string& key = context.args[0];
    const std::string& value = context.args[1];
    // Both texts are checked before conversion, so only valid UTF-8 reaches FromUtf8 and the limit
    // check.
    if (!platform::IsValidUtf8(value) || !platform::IsValidUtf8(key))
        return context.Usage("the key and value must be UTF-8 text");
    // Every key but the layout version holds a decimal integer of the key's range; the pages
    // and the device synchronisation read the values that way.
    if (std::string why; !limits::CheckSetting(platform::FromUtf8(key), platform::FromUtf8(value), &why))
        return context.Usage(why);
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    SettingsStore& store = selection.Store();
    const std::wstring wideKey = platform::FromUtf8(key);
    std::wstring old;
    // Writing a key that does not exist changes nothing; say so instead of reporting success.
    if (!store.GetSetting(selection.Profile(), wideKey, old))
        return context.Fail("no setting " + key + " in profile " + std::to_string(selection.Profile()));
    // Reached only for a key the profile already holds, so a false result here is a write failure.
    if (!store.SetSetting(selection.Profile(), wideKey, platform::FromUtf8(value)))
        return context.Fail("cannot write " + key);
    return 0;
}

// ---- Key assignments ------------------------------------------------------------------------

// 0, or the failure when storing `record` would leave the mouse without a left click.
int RefuseLosingTheLastLeftClick(CliContext& context, StoreSelection& selection,
                                 const KeyAssignmentRecord& record)
{
    // The guard compares the new record against the profile's stored assignments and the model's
    // factory buttons.
    std::vector<KeyAssignmentRecord> stored;
    selection.Store().LoadKeyAssignments(record.profile, stored);
    const LeftButtonGuard guard(selection.FactoryButtons(), stored);
    // The button's function after the change is what the guard judges; the change is refused only
    // when it would take away the last left click.
    if (!guard.Refuses(record.key_code, guard.FunctionOf(record))) return 0;
    return context.Fail("button " + std::to_string(record.key_code) +
                        " has the only left click: give another button a left click first");
}

int RunKeys(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("keys takes no arguments");
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    std::vector<KeyAssignmentRecord> keys;
    selection.Store().LoadKeyAssignments(selection.Profile(), keys);
    if (int status = selection.FailIfDamaged()) return status;
    for (const KeyAssignmentRecord& k : keys)
        context.Out() << k.key_code << "\t" << k.macro_type << "\t" << k.macro_value << "\t" << k.macro_value2
                      << "\t" << Field(k.macro_desc) << "\n";
    return 0;
}

int RunAssign(CliContext& context)
{
    const std::vector<std::string>& args = context.args;
    if (args.size() < 3) return context.Usage("assign needs BUTTON TYPE VALUE");
    KeyAssignmentRecord record;
    // Buttons are 0 to 255 and types 1 to 9; both are checked before the values are parsed.
    if (!ParseInt(args[0], record.key_code) || record.key_code < 0 || record.key_code > 255)
        return context.Usage("bad button " + args[0]);
    if (!ParseInt(args[1], record.macro_type) || record.macro_type < 1 || record.macro_type > 9)
        return context.Usage("bad function type " + args[1] + " (1 to 9)");
    if (!ParseInt(args[2], record.macro_value)) return context.Usage("bad value " + args[2]);
    // Value2 is optional: with only three arguments it keeps the record's default.
    if (args.size() > 3 && !ParseInt(args[3], record.macro_value2))
        return context.Usage("bad value " + args[3]);
    // The description starts at the fifth argument, so giving one needs value2 as well: "assign 3
    // 4 12 0 My macro" gives "My macro".
    const std::string desc = JoinArgs(args, 4);
    if (!platform::IsValidUtf8(desc)) return context.Usage("the description is not UTF-8 text");
    record.macro_desc = platform::FromUtf8(desc);

    // Value 0 (with value2 0) restores the button's factory function, whatever the type.
    const bool factory = record.macro_value == 0 && record.macro_value2 == 0;
    // The range check runs before the store is opened, like the syntax checks above.
    if (std::string why; !limits::CheckKeyAssignment(record, &why)) return context.Usage(why);
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    SettingsStore& store = selection.Store();
    // The profile is known only once the store is open, so it is filled in here, before the macro
    // lookup and the guard use it.
    record.profile = selection.Profile();
    // For type 4 the value is a macro id and must exist; a factory restore skips this since value
    // 0 names no macro.
    if (record.macro_type == 4 && !factory) {
        MacroRecord macro;
        if (!store.GetMacro(record.macro_value, macro)) return context.Fail("no macro " + args[2]);
        // The button list shows a macro assignment by the macro's name.
        if (record.macro_desc.empty()) record.macro_desc = macro.name;
    }
    // The guard runs before the save, so a refused change leaves the stored assignment as it was.
    if (int status = RefuseLosingTheLastLeftClick(context, selection, record)) return status;
    // A zero result counts as failure only for a real assignment; a factory restore may store
    // nothing and still succeed.
    if (store.SaveKeyAssignment(record) == 0 && !factory) return context.Fail("cannot store the assignment");
    return 0;
}

int RunUnassign(CliContext& context)
{
    if (context.args.size() != 1) return context.Usage("unassign takes one button");
    KeyAssignmentRecord record;
    if (!ParseInt(context.args[0], record.key_code) || record.key_code < 0 || record.key_code > 255)
        return context.Usage("bad button " + context.args[0]);
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    // The factory function: type 1 with no value removes the button's row.
    record.profile = selection.Profile();
    record.macro_type = 1;
    if (int status = RefuseLosingTheLastLeftClick(context, selection, record)) return status;
    // The save's result is not used; success is judged by whether a row for the button remains
    // afterwards.
    selection.Store().SaveKeyAssignment(record);
    KeyAssignmentRecord left;
    // Finding any assignment left for the button means the removal did not happen.
    if (selection.Store().GetKeyAssignment(record.profile, record.key_code, left))
        return context.Fail("cannot remove the assignment of button " + context.args[0]);
    return 0;
}

// ---- Macros ---------------------------------------------------------------------------------

int RunMacros(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("macros takes no arguments");
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    SettingsStore& store = selection.Store();
    std::vector<MacroRecord> macros;
    store.LoadMacros(macros);
    // eventCounts runs parallel to macros, index by index; events is reused and only the returned
    // count is kept.
    std::vector<int> eventCounts;
    std::vector<MacroEventRecord> events;
    for (const MacroRecord& m : macros)
        eventCounts.push_back(store.LoadMacroEvents(m.macro_id, events));
    // Nothing is listed from a damaged file: a part of the list would pass for all of it.
    if (int status = selection.FailIfDamaged()) return status;
    // Printed only after the damage check, from the counts gathered above.
    for (size_t i = 0; i < macros.size(); ++i)
        context.Out() << macros[i].macro_id << "\t" << Field(macros[i].name) << "\t" << eventCounts[i]
                      << "\n";
    return 0;
}

int RunMacro(CliContext& context)
{
    const std::vector<std::string>& args = context.args;
    // Everything after "add" is the name, so it may be given unquoted; "macro add" alone passes an
    // empty name to CheckName.
    if (args.size() >= 1 && args[0] == "add") {
        const std::string name = JoinArgs(args, 1);
        if (std::string why; !CheckName(name, SettingsStore::kMaxMacroNameLength, why))
            return context.Usage(why);
        StoreSelection selection(context);
        if (int status = selection.OpenOrFail()) return status;
        const int id = selection.Store().AddMacro(platform::FromUtf8(name));
        // The store reports failure to add as id 0; a new id is printed so scripts can use it.
        if (id == 0) return context.Fail("cannot add the macro");
        context.Out() << id << "\n";
        return 0;
    }
    // Delete takes exactly one id; extra words fall through to the usage message.
    if (args.size() == 2 && args[0] == "delete") {
        int id = 0;
        if (!ParseInt(args[1], id) || id < 1) return context.Usage("bad macro id " + args[1]);
        StoreSelection selection(context);
        if (int status = selection.OpenOrFail()) return status;
        MacroRecord macro;
        // Existence is checked first, so a missing id reads "no macro" rather than a failed
        // delete.
        if (!selection.Store().GetMacro(id, macro)) return context.Fail("no macro " + args[1]);
        if (!selection.Store().DeleteMacro(id)) return context.Fail("cannot delete macro " + args[1]);
        return 0;
    }
    // Reached for no arguments, an unknown subcommand or a delete with the wrong number of
    // arguments.
    return context.Usage("macro needs add NAME or delete ID");
}

// ---- Lighting -------------------------------------------------------------------------------

int RunLights(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("lights takes no arguments");
    StoreSelection selection(context);
    if (int status = selection.OpenOrFail()) return status;
    SettingsStore& store = selection.Store();
    // As the lighting page does on loading a profile: a profile without records gets the
    // defaults of the effects the model offers.
    selection.EnsureLighting();
    std::vector<LightRecord> lights;
    store.LoadLightRecords(selection.Profile(), lights);
    if (int status = selection.FailIfDamaged()) return status;
    for (const LightRecord& l : lights) {
        // The effect's name in the user's language; the built-in name when the text is missing.
        const std::wstring shown = LanguageText(l.reserved);
        context.Out() << l.mode << "\t" << Field(shown.empty() ? l.name : shown) << "\tactive=" << l.status
                      << " brightness=" << l.brightness << " speed=" << l.speed
                      << " direction=" << l.direction << " colorful=" << l.colorful
                      << " colorindex=" << l.colorindex << " colors=";
        // Exactly seven colour values are printed, separated by commas with no spaces.
        for (int i = 0; i < 7; ++i)
            context.Out() << (i ? "," : "") << l.color_value[i];
        context.Out() << "\n";
    }
    return 0;
}

int RunRecover(CliContext& context)
{
    if (!context.args.empty()) return context.Usage("recover takes no arguments");
    StoreSelection selection(context);
    if (!selection.Open(true)) return context.Fail(selection.Error());
    // An empty KeptAs means no file was set aside, so the existing database is reported as fine.
    if (selection.KeptAs().empty())
        context.Out() << "the settings database " << selection.Store().DatabaseFile() << " is fine\n";
    else
        context.Out() << "kept the damaged settings database as " << selection.KeptAs()
                      << "; started a new one\n";
    return 0;
}

} // namespace

// Each registration runs during static initialisation; the order here does not matter because the
// command list is sorted by name.
KORVANE_CLI_COMMAND("recover", "recover",
                    "keep a damaged settings database as <file>.unreadable and start a new one", RunRecover);
KORVANE_CLI_COMMAND("profiles", "profiles", "list the profiles: id, name, 1 for the active one", RunProfiles);
KORVANE_CLI_COMMAND("profile", "profile use ID | profile rename ID NAME",
                    "make a profile active, or rename it", RunProfile);
KORVANE_CLI_COMMAND("get", "get KEY", "print a setting of the active profile", RunGet);
KORVANE_CLI_COMMAND("set", "set KEY VALUE", "change a setting of the active profile", RunSet);
KORVANE_CLI_COMMAND("keys", "keys",
                    "list the button assignments of the active profile: button, type, value, value2, text",
                    RunKeys);
KORVANE_CLI_COMMAND("assign", "assign BUTTON TYPE VALUE [VALUE2 [DESC]]",
                    "give a button of the active profile another function (type 1-9; value 0 restores it)",
                    RunAssign);
KORVANE_CLI_COMMAND("unassign", "unassign BUTTON", "restore a button's factory function", RunUnassign);
KORVANE_CLI_COMMAND("macros", "macros", "list the macros: id, name, number of events", RunMacros);
KORVANE_CLI_COMMAND("macro", "macro add NAME | macro delete ID", "add a macro (prints its id) or delete one",
                    RunMacro);
KORVANE_CLI_COMMAND("lights", "lights", "list the lighting effects of the active profile", RunLights);
