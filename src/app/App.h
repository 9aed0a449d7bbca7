#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kickvale {

class Session;
struct AppOptions;

// The kickvale program: reads the command line and plays, checks scenes, runs a driver script
// or exports the sounds. Exit codes: 0 success, 1 failure, 2 a bad command line.
class App {
public:
    static int Main(int argc, char** argv);
    // args without the program name; normal output to out, problems to err.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int RunMode(AppOptions& options, std::ostream& out, std::ostream& err);
    static int Check(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int RunScript(const AppOptions& options, std::ostream& out, std::ostream& err);
    static int PlayHeadless(const AppOptions& options, Session& session, std::ostream& out,
                            std::ostream& err);
    static int ExportSounds(const AppOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace kickvale
