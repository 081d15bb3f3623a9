// Preloaded into a Qt program by bench/startup.sh (LD_PRELOAD): records the
// program's CPU time and the wall clock at its first paint, the first flush
// of a backing store to the window system, which is when its window reaches
// the screen. Every program measured is timed at the same point, whatever it
// does after that paint.
//
// The Widgets library calls QBackingStore::flush of the Gui library through
// the dynamic linker, so a definition here comes first. It does its work and
// hands on to Qt's own. The times go to the file that
// STARTUP_FIRST_PAINT_FILE names, as "wall-ns cpu-ns": the wall clock
// (CLOCK_REALTIME) and the CPU time of all the process's threads until the
// flush has been handed to the window system.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// QBackingStore::flush(const QRegion&, QWindow*, const QPoint&), a plain
// member function: the object comes first, as the C++ ABI passes it.
using Flush = void (*)(void* store, const void* region, void* window, const void* offset);
constexpr char kFlushSymbol[] = "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint";

long long Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Record() {
  const long long cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const long long wall = Nanoseconds(CLOCK_REALTIME);
  const char* path = std::getenv("STARTUP_FIRST_PAINT_FILE");
  if (path == nullptr) return;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%lld %lld\n", wall, cpu);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (length > 0) (void)!write(fd, line, static_cast<size_t>(length));
  close(fd);
}

std::atomic<bool> painted{false};

}  // namespace

extern "C" __attribute__((visibility("default"))) void FirstPaintFlush(
    void* store, const void* region, void* window,
    const void* offset) __asm__("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");

extern "C" void FirstPaintFlush(void* store, const void* region, void* window, const void* offset) {
  static const auto qtFlush = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, kFlushSymbol));
  if (qtFlush == nullptr) std::abort();  // no Qt behind the program: nothing to time
  qtFlush(store, region, window, offset);
  if (!painted.exchange(true)) Record();
}
