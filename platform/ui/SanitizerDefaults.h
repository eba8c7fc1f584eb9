#pragma once
// Sanitizer defaults for every program and test that draws text or opens windows. Include it in
// exactly one file of the program.
//
// Pango, fontconfig, GLib, SDL and X keep per-process caches (and a font-map thread) that are
// never freed before exit; LeakSanitizer would report them on every run that drew text.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\nleak:libglib-2.0.so\nleak:libgio-2.0.so\nleak:libdbus-1.so\nleak:libSDL2\n"
           "leak:libX11.so\n";
}

// Pango starts fontconfig on a thread of its own and hands the results over with GLib's own
// futex locks, which ThreadSanitizer cannot see through.
extern "C" __attribute__((weak)) const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\nrace:libpangoft2-1.0.so\nrace:libpango-1.0.so\nrace:libglib-2.0.so\n"
           "race:libgio-2.0.so\nrace:libgobject-2.0.so\nrace:libcairo.so\nrace:libharfbuzz.so\nrace:libfreetype.so\n";
}
