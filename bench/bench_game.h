#pragma once

// Shared helpers for benchmarks.
namespace halvorn {}
