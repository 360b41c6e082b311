// Whole-process figures of any X program, for comparing desktop games side by side: the time from spawning it to
// the first picture with content on the screen, its CPU over an idle span, and its peak resident memory.
//
// usage: first_content [--idle SECONDS] [--before-idle COMMAND] [--colours N] -- PROGRAM ARGS...
// Run it under an X server with nothing else on screen (xvfb-run): it counts the distinct colours of the screen
// before the spawn and takes the first picture with N more (24 by default: text and shapes, not a bare window).
// With --idle it waits two seconds (after COMMAND, run through the shell, and two more), then counts the CPU of
// every thread of the program over the idle span, to the nanosecond.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Distinct colours on the screen (every second pixel of every second row), counted up to `limit`.
static int Colours(Display* d, int limit) {
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 0;
  uint32_t seen[4096];
  int n = 0;
  memset(seen, 0xff, sizeof seen);
  for (int y = 0; y < a.height && n < limit; y += 2) {
    for (int x = 0; x < a.width && n < limit; x += 2) {
      uint32_t p = (uint32_t)XGetPixel(img, x, y) & 0xffffff;
      uint32_t h = (p * 2654435761u) >> 20;
      while (seen[h] != 0xffffffffu && seen[h] != p) h = (h + 1) & 4095;
      if (seen[h] == 0xffffffffu) seen[h] = p, ++n;
    }
  }
  XDestroyImage(img);
  return n;
}

// CPU seconds of every live thread of the process (the first field of each thread's schedstat): a thread that
// ends within the span takes its time along, so the span then reads low (the tick count below does not).
static double CpuSeconds(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  double total = 0;
  struct dirent* e;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", pid, e->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    unsigned long long ns = 0;
    if (fscanf(f, "%llu", &ns) == 1) total += ns / 1e9;
    fclose(f);
  }
  closedir(dir);
  return total;
}

// CPU seconds of the process from its stat, ended threads included, in clock ticks (10 ms).
static double CpuTicks(pid_t pid) {
  char path[64], buf[2048];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  const size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  const char* p = strrchr(buf, ')');
  unsigned long user = 0, system = 0;
  // utime and stime are the 14th and 15th fields; the 3rd follows the ')'.
  if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2) return -1;
  return (user + system) / (double)sysconf(_SC_CLK_TCK);
}

int main(int argc, char** argv) {
  double idle = 0;
  const char* before = NULL;
  int colours = 24;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if (!strcmp(argv[i], "--idle") && i + 1 < argc) idle = atof(argv[++i]);
    else if (!strcmp(argv[i], "--before-idle") && i + 1 < argc) before = argv[++i];
    else if (!strcmp(argv[i], "--colours") && i + 1 < argc) colours = atoi(argv[++i]);
  }
  if (i >= argc - 1) {
    fprintf(stderr, "usage: first_content [--idle S] [--before-idle CMD] [--colours N] -- PROGRAM ARGS...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "first_content: no X display\n");
    return 2;
  }
  const int base = Colours(d, 4096);
  pid_t pid;
  const double start = Now();
  if (posix_spawn(&pid, argv[i + 1], NULL, NULL, argv + i + 1, environ) != 0) {
    fprintf(stderr, "first_content: can't start %s\n", argv[i + 1]);
    return 2;
  }
  double first = -1;
  while (Now() - start < 20) {
    if (Colours(d, base + colours) >= base + colours) {
      first = Now() - start;
      break;
    }
    usleep(1000);
  }
  printf("first_content_ms %.0f\n", first * 1000);
  if (idle > 0) {
    if (before) {
      sleep(2);
      if (system(before) != 0) fprintf(stderr, "first_content: the command before the idle span failed\n");
    }
    sleep(2);
    const double c0 = CpuSeconds(pid), t0 = CpuTicks(pid);
    usleep((useconds_t)(idle * 1e6));
    const double c1 = CpuSeconds(pid), t1 = CpuTicks(pid);
    printf("idle_cpu_percent %.3f\n", 100 * (c1 - c0) / idle);
    printf("idle_cpu_percent_ticks %.3f\n", 100 * (t1 - t0) / idle);
  }
  kill(pid, SIGTERM);
  int status;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  printf("peak_rss_MiB %.1f\n", usage.ru_maxrss / 1024.0);
  XCloseDisplay(d);
  return 0;
}
