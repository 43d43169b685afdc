#include "bench_game.h"

// Shared helpers for benchmarks.
namespace halvorn {}
