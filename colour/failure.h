#pragma once

#include <exception>
#include <utility>

namespace colour {

// The ways an operation of the program can fail. Each is a real failure that
// travels to whoever started the action; a few actions deliberately skip a
// failing step and carry on with the next, and they say so with attempt().
enum class FailureKind {
    Overflow,              // an integer result does not fit its 16- or 32-bit type
    InvalidPropertyValue,  // a control refused the value written to it
    Unreadable,            // a text is in no form that its reader reads (colour/forms.h)
};

class Failure : public std::exception {
  public:
    explicit Failure(FailureKind kind) noexcept : kind_(kind) {}

    FailureKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override;

  private:
    FailureKind kind_;
};

[[noreturn]] void fail(FailureKind kind);

// Runs one step of an action that skips failing steps. Returns whether the
// step completed. Only the program's own Failure is absorbed: anything else
// is a defect and keeps travelling.
template <typename Step>
bool attempt(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace colour
