/*
 * Passes the arguments on; the result of RunCoreProgram is the exit status.
 */
#include "app/WindowlessEntry.h"

int main(int argc, char** argv) {
    return RunCoreProgram(argc, argv);
}
