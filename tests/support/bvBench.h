// Fixed iteration counts and minimum times of the benchmarks, shortened in the smoke run that CTest makes
// of every benchmark (BV_BENCH_FUMACA set): each benchmark then runs once, only to show it still runs.
#pragma once

#include <cstdlib>

namespace bvbench {

inline bool Fumaca() { return std::getenv("BV_BENCH_FUMACA") != nullptr; }

// The iteration count n, or `fumaca` in the smoke run.
inline int Iteracoes(int n, int fumaca = 1) { return Fumaca() ? fumaca : n; }

// The minimum time in seconds, or the shortest one in the smoke run.
inline double TempoMinimo(double s) { return Fumaca() ? 1e-9 : s; }

} // namespace bvbench
