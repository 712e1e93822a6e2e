/*
 * Maps the error number of a failed write, or the failing side of a copy, to one of the engine's
 * error codes; a copy that fails at its target is judged by the same table as a plain write.
 */
#include "publish/PublishErrors.h"

#include <cerrno>

namespace publish {

int ErrorCodeForWrite(int errorNumber) {
    switch (errorNumber) {
        case 0:
            return kErrorNone;
        case ENOSPC:
        case EDQUOT:
            return kErrorDiskFull;
        case EBUSY:
        case ETXTBSY:
            return kErrorInUse;
        default:
            return kErrorWriteFailed;
    }
}

int ErrorCodeForOutcome(const platform::fs::CopyOutcome& outcome) {
    switch (outcome.side) {
        case platform::fs::CopySide::None:
            return kErrorNone;
        case platform::fs::CopySide::Source:
            // ENOTDIR counts as missing too, since part of the path is not a folder.
            return outcome.errorNumber == ENOENT || outcome.errorNumber == ENOTDIR
                       ? kErrorSourceMissing
                       : kErrorUnreadable;
        case platform::fs::CopySide::Target:
            return ErrorCodeForWrite(outcome.errorNumber);
    }
    return kErrorWriteFailed;
}

}  // namespace publish
