#pragma once
// Benchmarks that open a real window start themselves again under a virtual X server when the
// machine has no display at all, so `make bench` measures them on a headless machine too.

namespace bench {

/// True when a display is there (or a restart was already tried); otherwise replaces this
/// process with the same command line under `xvfb-run`, and returns false only when that
/// cannot be done.
bool EnsureDisplay();

}  // namespace bench
