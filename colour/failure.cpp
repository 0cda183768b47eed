/*
 * Gives each failure kind its fixed message and throws the exception that attempt() absorbs.
 */
#include "colour/failure.h"

namespace colour {

const char* Failure::what() const noexcept {
    switch (kind_) {
        case FailureKind::Overflow:
            return "Overflow";
        case FailureKind::InvalidPropertyValue:
            return "Invalid property value";
        case FailureKind::Unreadable:
            return "Unreadable text";
    }
    // Reached only if kind_ holds a value that is no enumerator.
    return "Failure";
}

void fail(FailureKind kind) {
    throw Failure(kind);
}

}  // namespace colour
