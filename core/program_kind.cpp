/*
 * Defines the shared flag, which is false until something assigns it.
 */
#include "core/program_kind.h"

bool directx_build = false;
