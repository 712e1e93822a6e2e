#pragma once
// The publish engine's error codes: why the last step failed. The error text names the file
// the code concerns where there is one.

#include "platform/fs/OutputFile.h"

namespace publish {

inline constexpr int kErrorNone = 0;
inline constexpr int kErrorViewerFileMissing = 1;  // a runtime file or the scrambler tables
inline constexpr int kErrorFolderTaken = 2;        // an output sub-folder name is a file
inline constexpr int kErrorDiskFull = 3;
inline constexpr int kErrorSourceMissing = 4;
inline constexpr int kErrorUnreadable = 5;   // cannot be read, decoded or encoded
inline constexpr int kErrorWriteFailed = 6;  // any other failed write: never counted published
inline constexpr int kErrorFolderBusy = 7;   // another job is publishing into the output folder
inline constexpr int kErrorSceneMissing = 12;
inline constexpr int kErrorInUse = 32;

// The code of a failed write or copy: a full disk or quota (ENOSPC, EDQUOT) 3; a busy target
// (EBUSY, ETXTBSY) 32; a source that is not there 4, one that cannot be read 5; anything else 6.
int ErrorCodeForOutcome(const platform::fs::CopyOutcome& outcome);
// The same for a write, where only the target can fail.
int ErrorCodeForWrite(int errorNumber);

}  // namespace publish
