#pragma once

#include <glib-object.h>

#include <memory>

namespace sheetfiles {

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};

// Owns a libgsf (GObject) reference.
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace sheetfiles
