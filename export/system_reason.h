#pragma once

#include <string>

namespace exporting {

// The system's reason for a failed file operation, in the Chinese that the
// window and shades-palette show: the reasons a user meets when writing a
// file each have a sentence of their own; any other gives its number and the
// system's own text, so that nothing is lost.
std::string systemReason(int error);

}  // namespace exporting
