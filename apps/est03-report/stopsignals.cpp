/*
 * A thread of its own waits for the stop signals, which take blocks before starting it. On a
 * signal, that thread locks the gate for good, runs the cleanup set by onStop and re-raises the
 * signal with its default action. holdBack's lock on the same gate lets a move into place finish
 * before the cleanup runs.
 */
#include "stopsignals.h"

#include <csignal>
#include <thread>

#include <pthread.h>

namespace report_command::stopsignals {

namespace {

// Never destroyed: a signal may come while the process exits.
std::mutex& gate()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::function<void()>& cleanup()
{
    static auto* function = new std::function<void()>;
    return *function;
}

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

[[noreturn]] void waitForStop(sigset_t set)
{
    int signal = 0;
    // sigwait returns nonzero only on error, so the loop retries.
    while (sigwait(&set, &signal) != 0) {
    }
    // The gate stays closed: nothing is moved into place after the cleanup.
    gate().lock();
    if (cleanup())
        cleanup()();
    // Restoring the default action and unblocking only this signal lets raise end the process by
    // the signal itself. _Exit, for example 143 for SIGTERM, is a fallback.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

void take()
{
    const sigset_t set = stopSignals();
    // This must come before any thread starts, since threads inherit the mask. A thread without it
    // could take a signal by its default action, skipping the cleanup.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(waitForStop, set).detach();
}

void onStop(std::function<void()> function)
{
    const std::lock_guard lock(gate());
    cleanup() = std::move(function);
}

std::unique_lock<std::mutex> holdBack()
{
    return std::unique_lock(gate());
}

} // namespace report_command::stopsignals
