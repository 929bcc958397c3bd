// The main routine of a benchmark whose code needs a Qt application (events, sockets, processes); App a
// QGuiApplication for code that draws (fonts, reports).
#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace bvbench {

template <class App = QCoreApplication>
int RodaComQt(int argc, char** argv)
{
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace bvbench
