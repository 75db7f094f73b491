#pragma once
#include <string>
#include <vector>

namespace platform {

// Runs a local program to its end without a shell: the program and its
// arguments are passed as a list, never joined into a command line. The input
// is written to its standard input, which is then closed; standard output and
// error are drained together while it runs, so it never blocks on a full pipe.
struct ProcessRequest {
    std::string Program;                 // a path, or a name looked up on PATH
    std::vector<std::string> Arguments;  // after the program's own name
    std::string Input;
    // Past it the process (and what it started) is killed; 0 waits without end.
    int TimeLimitMilliseconds = 30'000;
};

struct ProcessResult {
    bool Started = false;
    std::string StartError;  // why it did not start
    bool TimedOut = false;
    int ExitCode = -1;       // -1 unless it exited by itself
    int Signal = 0;          // the signal that ended it, if any
    std::string Output;
    std::string Error;

    bool Succeeded() const { return Started && !TimedOut && ExitCode == 0; }
};

ProcessResult RunProcess(const ProcessRequest& request);

} // namespace platform
