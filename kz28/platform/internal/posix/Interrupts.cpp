// SIGINT, SIGTERM and SIGHUP remove the temporary files, then end the program
// as the signal would have.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "kz28/platform/internal/InterruptCleanup.h"

namespace kz28::detail {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnInterrupt(int sig) {
  const int saved = errno;
  RemoveMarkedFiles();
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the
  // signal through at once.
  raise(sig);
  errno = saved;
}

}  // namespace

// Asked again for every temporary file: the program may have changed its
// mind about a signal since the last one.
void OsInstallInterruptHandlers() {
  for (const int sig : kSignals) {
    // A program that ignores or handles the signal itself keeps its choice.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
      continue;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(sig, &sa, nullptr);
  }
}

void OsRemoveNative(const char* name) {
  unlink(name);
}

}  // namespace kz28::detail
