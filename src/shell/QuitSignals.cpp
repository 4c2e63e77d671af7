/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the event loop. The constructor opens a
 * non-blocking pipe, installs one handler for all three signals and watches the pipe's read end
 * with a socket notifier. The handler writes the signal number, and readSignal drains the pipe.
 * The pipe ends are global to the process, so only the first live instance installs anything.
 */
#include "shell/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};

// Only async-signal-safe calls: a write of one byte that never blocks.
void handler(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void restoreDefaults() {
    for (int signal : kQuitSignals) std::signal(signal, SIG_DFL);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    // Returns early, leaving notifier_ null, when another instance already holds the pipe or the
    // pipe cannot be made.
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals) {
        // If any sigaction fails, every signal goes back to its default and the pipe is closed, so
        // there is never a partial install.
        if (::sigaction(signal, &action, nullptr) != 0) {
            restoreDefaults();
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            pipeEnds[0] = pipeEnds[1] = -1;
            return;
        }
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readSignal);
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    restoreDefaults();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitSignals::readSignal() {
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop takes every pending byte, one call per signal, and
    // stops when read fails for lack of data.
    while (::read(pipeEnds[0], &byte, 1) == 1) {
        if (onSignal_) onSignal_(byte);
    }
}
