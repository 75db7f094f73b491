#include <gtest/gtest.h>

#include <csignal>

#include "platform/ProcessRunner.h"

using platform::ProcessRequest;
using platform::ProcessResult;
using platform::RunProcess;

namespace {

ProcessResult RunShell(const std::string& script, const std::string& input, int limit = 30'000) {
    ProcessRequest request;
    request.Program = "/bin/sh";
    request.Arguments = {"-c", script};
    request.Input = input;
    request.TimeLimitMilliseconds = limit;
    return RunProcess(request);
}

} // namespace

TEST(ProcessRunnerTest, TheInputReachesOnlyStandardInput) {
    // The line is shell syntax: were it ever part of a command, the marker would be printed.
    const std::string line = "hello $(echo INJECTED); echo INJECTED";
    ProcessRequest request;
    request.Program = "/bin/sh";
    request.Arguments = {"-c", "printf 'args=%s|' \"$#\"; cat; printf '|'; echo err >&2; exit 3", "prog", line};
    request.Input = line;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.Started) << result.StartError;
    EXPECT_FALSE(result.TimedOut);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Output, "args=1|" + line + "|");
    EXPECT_EQ(result.Error, "err\n");
}

TEST(ProcessRunnerTest, BothStreamsAreDrainedPastWhatAPipeHolds) {
    // 256 KiB on standard error before anything on standard output, then a large input
    // read back: a runner reading one stream at a time, or writing all the input first,
    // would wait for ever here.
    const std::string input(300'000, 'x');
    const ProcessResult result = RunShell("head -c 262144 /dev/zero | tr '\\0' e >&2; cat; echo done", input);
    ASSERT_TRUE(result.Started) << result.StartError;
    EXPECT_FALSE(result.TimedOut);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Error.size(), 262144u);
    EXPECT_EQ(result.Error.find_first_not_of('e'), std::string::npos);
    EXPECT_EQ(result.Output, input + "done\n");
}

TEST(ProcessRunnerTest, AScriptPastItsTimeLimitIsKilledWithWhatItStarted) {
    // The child sleeps in a process of its own that holds the pipes open.
    const ProcessResult result = RunShell("echo begun; sleep 30; echo never", "", 300);
    ASSERT_TRUE(result.Started);
    EXPECT_TRUE(result.TimedOut);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Signal, SIGKILL);
    EXPECT_EQ(result.Output, "begun\n");
}

TEST(ProcessRunnerTest, AScriptThatIgnoresItsInputDoesNotEndTheCaller) {
    const ProcessResult result = RunShell("exec 0<&-; echo quick", std::string(1 << 20, 'y'));
    ASSERT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Output, "quick\n");
}

TEST(ProcessRunnerTest, AMissingInterpreterIsAStartFailure) {
    for (const std::string program : {"/no/such/interpreter", "no-such-interpreter-on-path", ""}) {
        ProcessRequest request;
        request.Program = program;
        request.Arguments = {"script.py"};
        request.Input = "line";
        const ProcessResult result = RunProcess(request);
        EXPECT_FALSE(result.Started) << program;
        EXPECT_FALSE(result.StartError.empty()) << program;
        EXPECT_FALSE(result.Succeeded()) << program;
    }
}
