/* Starts a program and watches the X server for its window, from outside:
 * prints the milliseconds from exec to the window being mapped and to its
 * first drawing (a DAMAGE event), then the program's peak resident memory.
 *   xwatch [--title TITLE] [--settle MS] PROGRAM [ARGS...]
 * The window is the one whose _NET_WM_PID is the program's, or with --title
 * the one of that title (for a program that starts through a launcher, as
 * one under Wine, whose window belongs to another process).
 * With --settle the drawing is taken as done at the last DAMAGE event before
 * MS milliseconds without one (for a program that draws in several flushes).
 * Output: map_ms paint_ms peak_rss_kib
 *
 * The DAMAGE object of a window is made when the window is created, before
 * it is mapped: made on a window already shown, the server reports the
 * whole window as damaged at once, which would be taken for the program's
 * first drawing (and, reported only when the region turns non-empty, hide
 * every drawing after it). Each drawing is reported as it happens. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/damagewire.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long window_pid(Display* d, Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

static int has_title(Display* d, Window w, const char* title) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int same = 0;
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (XGetWindowProperty(d, w, net_wm_name, 0, 256, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data)
        same = strcmp((const char*)data, title) == 0;
    if (data) XFree(data);
    return same;
}

/* A window may be gone before the watcher asks about it, and an InputOnly
 * window (Wine makes some) has no DAMAGE object; neither is the one
 * watched. Any other error ends the watch. */
static int damage_opcode;
static int ignore_other_windows(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    if (e->error_code == BadMatch && e->request_code == damage_opcode && e->minor_code == X_DamageCreate) return 0;
    char text[256];
    XGetErrorText(d, e->error_code, text, sizeof text);
    fprintf(stderr, "xwatch: X error: %s (request %d.%d)\n", text, e->request_code, e->minor_code);
    exit(1);
}

static long peak_rss_kib(pid_t pid) {
    char path[64], line[256];
    long kib = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    fclose(f);
    return kib;
}

int main(int argc, char** argv) {
    const char* title = NULL;
    if (argc > 2 && strcmp(argv[1], "--title") == 0) {
        title = argv[2];
        argv += 2;
        argc -= 2;
    }
    int settle_ms = 0;
    if (argc > 2 && strcmp(argv[1], "--settle") == 0) {
        settle_ms = atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: xwatch [--title TITLE] [--settle MS] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fprintf(stderr, "xwatch: no display with the DAMAGE extension\n");
        return 1;
    }
    int first_event, first_error;
    XQueryExtension(d, "DAMAGE", &damage_opcode, &first_event, &first_error);
    XSetErrorHandler(ignore_other_windows);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        /* The program's output is not wanted, and a process it leaves
         * behind must not hold the watcher's output open. */
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1, painted = -1;
    Window window = 0;
    struct pollfd x = {.fd = ConnectionNumber(d), .events = POLLIN};
    const int give_up_ms = 20000;
    while (painted < 0) {
        /* A program that never shows or draws its window ends the watch
         * with an error rather than holding the whole run. */
        if (!XPending(d)) {
            const int left_ms = (int)(start + give_up_ms - now_ms());
            if (left_ms <= 0 || poll(&x, 1, left_ms) == 0) {
                fprintf(stderr, "xwatch: %s: no window %s within %d s\n", argv[1], window ? "drawn" : "mapped",
                        give_up_ms / 1000);
                kill(child, SIGTERM);
                waitpid(child, NULL, 0);
                return 1;
            }
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify) {
            /* Any new top-level window may be the one: which it is shows
             * only when it is mapped, with its properties set. */
            XDamageCreate(d, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == MapNotify && !window &&
                   (title ? has_title(d, e.xmap.window, title) : window_pid(d, e.xmap.window) == child)) {
            mapped = now_ms() - start;
            window = e.xmap.window;
        } else if (window && e.type == damage_event + XDamageNotify && ((XDamageNotifyEvent*)&e)->drawable == window) {
            painted = now_ms() - start;
        }
    }
    while (settle_ms > 0 && (XPending(d) || poll(&x, 1, settle_ms) > 0)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == damage_event + XDamageNotify && ((XDamageNotifyEvent*)&e)->drawable == window)
            painted = now_ms() - start;
    }
    usleep(500 * 1000); /* let start-up settle before reading the peak */
    const long rss = peak_rss_kib(child);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    printf("%.1f %.1f %ld\n", mapped, painted, rss);
    return 0;
}
