// Loaded into the program by the start-up benchmark (LD_PRELOAD): ends the process as soon as
// its main thread has made one turn of its event loop, so that the benchmark times the start
// as the user waits for it: program entry, the main window shown, its first events handled.
// Qt's event loop turns through GLib's g_main_context_iteration.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

typedef int gboolean;
typedef struct _GMainContext GMainContext;
typedef gboolean (*Iteration)(GMainContext*, gboolean);

gboolean g_main_context_iteration(GMainContext* context, gboolean mayBlock) {
    static Iteration next;
    if (!next) {
        void* symbol = dlsym(RTLD_NEXT, "g_main_context_iteration");
        memcpy(&next, &symbol, sizeof next);  // as POSIX has a function's address taken
    }
    const gboolean dispatched = next(context, mayBlock);
    if (gettid() == getpid()) _exit(0);
    return dispatched;
}
