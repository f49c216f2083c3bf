/*
 * Maps an errno value to the error codes the platform layer returns. Several errno values share
 * one code: EACCES, EPERM and EROFS all mean access denied, and zero means success.
 */
#include "platform/os_error.h"

#include <cerrno>

namespace harimo::platform {

TErrorCode ErrorCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0: return kErrorSuccess;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorAccessDenied;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case ENOENT: return kErrorFileNotFound;  // the file layer tells a missing folder (3) apart
    case ENOTDIR: return kErrorPathNotFound;
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EWOULDBLOCK: return kErrorSharingViolation;
    case EIO: return kErrorIoDevice;
    case EFBIG: return kErrorFileTooLarge;
    // Any errno not listed, such as EINTR or ELOOP, falls through to the general failure.
    default: return kErrorGenFailure;
    }
}

}  // namespace harimo::platform
