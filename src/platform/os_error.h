// The error codes that Harimo reports to its user.
//
// The settings file and the keyboard installer describe failures with the
// code numbers of the Windows system error table (the message texts are keyed
// by them), so the POSIX layer translates its errno values into those codes.
#pragma once

#include <cstdint>

namespace harimo::platform {

using TErrorCode = std::uint32_t;

inline constexpr TErrorCode kErrorSuccess = 0;
inline constexpr TErrorCode kErrorFileNotFound = 2;
inline constexpr TErrorCode kErrorPathNotFound = 3;
inline constexpr TErrorCode kErrorTooManyOpenFiles = 4;
inline constexpr TErrorCode kErrorAccessDenied = 5;
inline constexpr TErrorCode kErrorWriteProtect = 19;
inline constexpr TErrorCode kErrorGenFailure = 31;
inline constexpr TErrorCode kErrorSharingViolation = 32;
inline constexpr TErrorCode kErrorDiskFull = 112;
inline constexpr TErrorCode kErrorFilenameTooLong = 206;
inline constexpr TErrorCode kErrorFileTooLarge = 223;
inline constexpr TErrorCode kErrorDirectory = 267;  // the name is not a folder's
inline constexpr TErrorCode kErrorIoDevice = 1117;

// The one table from errno to error code.
TErrorCode ErrorCodeFromErrno(int errnoValue);

}  // namespace harimo::platform
