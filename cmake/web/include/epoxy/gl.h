#pragma once
// The browser build's stand-in for libepoxy: WebGL2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so there is nothing to load.
#include <GLES3/gl3.h>

static inline bool epoxy_is_desktop_gl(void) { return false; }
static inline int epoxy_gl_version(void) { return 30; }
