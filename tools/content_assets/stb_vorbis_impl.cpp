// The one place stb_vorbis is compiled for the content checks. It is a whole C library with
// file-scope names of its own, so it stays out of the batched (unity) compile.
#include <stb_vorbis.h>
