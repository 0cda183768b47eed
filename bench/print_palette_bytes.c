/* The least a program can do to print what shades-palette prints for steel
   blue as a GIMP palette: write the same bytes, built into it. The floor of
   the command line's start-up. */
#include <stdio.h>

#include "steelblue_gpl.h"

int main(void) {
    return fwrite(kBytes, 1, sizeof kBytes, stdout) == sizeof kBytes ? 0 : 1;
}
