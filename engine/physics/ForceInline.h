#pragma once
// For the closures of the hottest loops (a query's test of each candidate, the grid's filing of
// each volume): in a large unity batch the compiler's growth limits otherwise leave them as a
// call per candidate, which made sphere queries about 15 % slower when the batch grew.
#if defined(__GNUC__) || defined(__clang__)
#define SW_FORCE_INLINE __attribute__((always_inline))
#else
#define SW_FORCE_INLINE
#endif
