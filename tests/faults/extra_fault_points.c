/* Fault points for the calls that libfiu's POSIX preload does not wrap.
 * Linked into the fault probe, these definitions take the place of the C
 * library's for the whole program; they fail when libfiu says so and call
 * the real function otherwise. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#define FIU_ENABLE 1
#include <fiu.h>
#include <stdint.h>
#include <sys/stat.h>

static int fail_with_info(void) {
    void *info = fiu_failinfo();
    errno = info ? (int)(intptr_t)info : EIO;
    return -1;
}

int fchmod(int fd, mode_t mode) {
    static int (*real)(int, mode_t);
    if (!real) real = (int (*)(int, mode_t))dlsym(RTLD_NEXT, "fchmod");
    if (fiu_fail("posix/io/fchmod")) return fail_with_info();
    return real(fd, mode);
}

int futimens(int fd, const struct timespec times[2]) {
    static int (*real)(int, const struct timespec[2]);
    if (!real) real = (int (*)(int, const struct timespec[2]))dlsym(RTLD_NEXT, "futimens");
    if (fiu_fail("posix/io/futimens")) return fail_with_info();
    return real(fd, times);
}
