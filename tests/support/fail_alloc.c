// Loaded with LD_PRELOAD: the allocation numbered FAIL_ALLOC_AT (from 1,
// counted from the start of main) fails, and with FAIL_ALLOC_FROM=1 every
// one after it too. At exit the count goes to FAIL_ALLOC_COUNT, so a sweep
// knows when k has passed every allocation. What runs before main (the
// loader, static tables) is left alone: no program could answer there.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

static long gAt = 0;
static int gFrom = 0;
static long gCount = 0;
static int gArmed = 0;

static long ParseLong(const char* s) {
  long v = 0;
  while (s && *s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
  return v;
}

static int Fails(void) {
  if (!gArmed) return 0;
  const long n = __atomic_add_fetch(&gCount, 1, __ATOMIC_RELAXED);
  if (n == gAt || (gFrom && n > gAt)) {
    errno = ENOMEM;
    return 1;
  }
  return 0;
}

typedef int (*MainFn)(int, char**, char**);
typedef int (*StartFn)(MainFn, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
static MainFn gMain;

static int ArmedMain(int argc, char** argv, char** env) {
  gAt = ParseLong(getenv("FAIL_ALLOC_AT"));
  gFrom = ParseLong(getenv("FAIL_ALLOC_FROM")) != 0;
  gArmed = gAt > 0;
  return gMain(argc, argv, env);
}

int __libc_start_main(MainFn main, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtldFini)(void), void* stackEnd) {
  StartFn start = (StartFn)dlsym(RTLD_NEXT, "__libc_start_main");
  gMain = main;
  return start(ArmedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

__attribute__((destructor)) static void Report(void) {
  const char* name = getenv("FAIL_ALLOC_COUNT");
  gArmed = 0;
  if (!name) return;
  char buf[32];
  int i = sizeof buf;
  long v = gCount;
  buf[--i] = '\n';
  do buf[--i] = (char)('0' + v % 10); while ((v /= 10) > 0 && i > 0);
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (write(fd, buf + i, sizeof buf - (size_t)i) < 0) {
  }
  close(fd);
}

void* malloc(size_t n) { return Fails() ? NULL : __libc_malloc(n); }
void* calloc(size_t a, size_t b) { return Fails() ? NULL : __libc_calloc(a, b); }
void* realloc(void* p, size_t n) {
  if (p && n == 0) return __libc_realloc(p, n);
  return Fails() ? NULL : __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t a, size_t n) { return Fails() ? NULL : __libc_memalign(a, n); }
void* aligned_alloc(size_t a, size_t n) { return Fails() ? NULL : __libc_memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
  if (Fails()) return ENOMEM;
  void* p = __libc_memalign(a, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
