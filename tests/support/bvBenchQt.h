// The main routine of a benchmark whose code needs a Qt application (events, sockets, processes).
#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace bvbench {

inline int RodaComQt(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace bvbench
