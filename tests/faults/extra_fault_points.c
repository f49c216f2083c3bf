/* Fault points for the calls that libfiu's POSIX preload does not wrap
 * (fchmod, futimens, copy_file_range, mkdir, stat, fstat).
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
#include <sys/types.h>
#include <unistd.h>

/* Set by the probe to make copy_file_range unsupported, so that copies take
 * the read and write path that serves file systems without it. */
int harimo_probe_buffered_copy = 0;

static int fail_with_info(void) {
    void* info = fiu_failinfo();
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

ssize_t copy_file_range(int in, off_t* in_offset, int out, off_t* out_offset, size_t length, unsigned int flags) {
    static ssize_t (*real)(int, off_t*, int, off_t*, size_t, unsigned int);
    if (!real) real = (ssize_t(*)(int, off_t*, int, off_t*, size_t, unsigned int))dlsym(RTLD_NEXT, "copy_file_range");
    if (harimo_probe_buffered_copy) {
        errno = ENOSYS;
        return -1;
    }
    if (fiu_fail("linux/io/copy_file_range")) return fail_with_info();
    return real(in, in_offset, out, out_offset, length, flags);
}

int mkdir(const char* path, mode_t mode) {
    static int (*real)(const char*, mode_t);
    if (!real) real = (int (*)(const char*, mode_t))dlsym(RTLD_NEXT, "mkdir");
    if (fiu_fail("posix/io/dir/mkdir")) return fail_with_info();
    return real(path, mode);
}

int stat(const char* restrict path, struct stat* restrict st) {
    static int (*real)(const char* restrict, struct stat* restrict);
    if (!real) real = (int (*)(const char* restrict, struct stat* restrict))dlsym(RTLD_NEXT, "stat");
    if (fiu_fail("posix/io/stat")) return fail_with_info();
    return real(path, st);
}

int fstat(int fd, struct stat* st) {
    static int (*real)(int, struct stat*);
    if (!real) real = (int (*)(int, struct stat*))dlsym(RTLD_NEXT, "fstat");
    if (fiu_fail("posix/io/fstat")) return fail_with_info();
    return real(fd, st);
}
