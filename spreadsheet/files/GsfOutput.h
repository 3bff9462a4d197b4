#pragma once

#include <gsf/gsf-output.h>

#include <memory>
#include <stdexcept>
#include <string>

// Owning libgsf's objects and closing its outputs, for the writers of files made with it.
namespace files {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, ObjectUnref>;

// Raises std::runtime_error with the output's error, or a plain write error.
[[noreturn]] inline void ThrowOutputError(GsfOutput* output) {
    const GError* error = output ? gsf_output_error(output) : nullptr;
    throw std::runtime_error(error && error->message ? error->message : "ошибка записи");
}

// Closes an output, raising its error. An output keeps the error of any write that failed,
// also of one its user did not check (a container writing its directory as it closes), and
// closes without complaint once it has one: the kept error fails the close too.
inline void CloseOutput(GsfOutput* output) {
    if (!gsf_output_is_closed(output) && !gsf_output_close(output)) ThrowOutputError(output);
    if (gsf_output_error(output)) ThrowOutputError(output);
}

}  // namespace files
