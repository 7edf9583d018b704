/*
 * Defines the choices scenes share, all 0 at process start.
 */
#include "shell/globals.h"

int bab = 0;
int sub_bab = 0;
int opsiCostum = 0;
