/*
 * Lets JavaScript read the program's version text through embind.
 */
#include "run/export_stamp.h"
#include <emscripten/bind.h>
EMSCRIPTEN_BINDINGS(j6) { emscripten::function("version", &ProgramVersionText, emscripten::allow_raw_pointers()); }
