/*
 * Builds a shell command that runs the CLI with the given arguments and sends stdout and stderr to
 * two files in m_home's folder. It then reads both files back into a CliResult along with the exit
 * code. Each Run overwrites the same two files, so a result must be taken before the next call.
 */
#pragma once
// Runs a korvane-cli program (the build tree's unless told otherwise) in a private XDG home.
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct CliResult
{
    int status = -1;
    std::string out;
    std::string err;
};

class CliRunner
{
public:
    explicit CliRunner(std::string program = std::string(KORVANE_RUNTIME_DIR) + "/korvane-cli")
        : m_program(std::move(program))
    {
    }

    CliResult Run(const std::string& args)
    {
        const std::string out = m_home.Folder().File("stdout.txt");
        const std::string err = m_home.Folder().File("stderr.txt");
        // std::system hands this string to the shell, so quotes inside args are removed by the
        // shell before the program sees them.
        const std::string command = m_program + " " + args + " >" + out + " 2>" + err;
        const int raw = std::system(command.c_str());
        CliResult r;
        // Anything but a normal exit gives -1 instead of a code.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    std::string File(const std::string& name) const { return m_home.Folder().File(name); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string m_program;
    ScopedXdgHome m_home;
};

// Counts newline characters only: "a\nb\n" gives 2, and text with no newline gives 0.
inline int Lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}
