#pragma once

#include <exception>
#include <string>

// The error classes of the class library. Messages are byte strings: valid UTF-8 or
// Windows-1251 (see CodePage.h), shown by the application's standard error report.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number or a date, a bad date encode.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Floating-point faults raised by the checked arithmetic (CheckedMath.h).
class EMathError : public Exception {
    using Exception::Exception;
};
class EZeroDivide : public EMathError {
    using EMathError::EMathError;
};
class EInvalidOp : public EMathError {
    using EMathError::EMathError;
};
class EOverflow : public EMathError {
    using EMathError::EMathError;
};

// A position outside a list: "List index out of bounds (%d)".
class EListError : public Exception {
    using Exception::Exception;
};

// Automation: an unknown class, an unknown member, a wrong argument count, a bad argument.
class EOleError : public Exception {
    using Exception::Exception;
};

// An error raised by an automation server (our spreadsheet component) while it serves a call.
class EOleException : public EOleError {
    using EOleError::EOleError;
};

// The database layer's errors: a connection or a statement that cannot be served.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

// The message of an error as the class library formats it, e.g. ListIndexError(12).
std::string ListIndexErrorMessage(int index);
