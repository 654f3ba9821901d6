#pragma once
// The stop signals (SIGTERM, SIGINT, SIGHUP) end the command as they always
// did, by the signal, after taking away the staging of the output being
// written, which no later run would clean up. A thread of its own waits
// for them, so the cleanup is ordinary code, not a signal handler's.

#include <functional>
#include <mutex>

namespace report_command::stopsignals {

// Blocks the stop signals in the calling thread, and so in every thread
// started after it, and starts the thread that takes them. Called first in
// main, before any other thread exists.
void take();

// Sets what a stop signal runs before the process ends (an empty function:
// nothing), in place of what was set before.
void onStop(std::function<void()> cleanup);

// Holds a stop signal back while the returned lock lives: the output moved
// into place is not cut in the middle.
std::unique_lock<std::mutex> holdBack();

} // namespace report_command::stopsignals
