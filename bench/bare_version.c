/* The yardstick of `tetrad --version` (time_processes.py): a bare C program that prints the
   same line and ends. */
#include <stdio.h>

int main(void) {
    puts("tetrad 1.3.0.0");
    return 0;
}
