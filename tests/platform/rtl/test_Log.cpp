// The log sink: lines reach the installed sink, a sink put back restores the one before, and a sink that
// fails never raises into the code that logs.
#include "platform/rtl/bvLog.h"
#include "support/bvTestLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test_Log {

namespace {

// Checks that log calls go to the one installed sink and that no exception from a sink gets out of
// them. Nested recorders each take over as the current sink when built and hand back to the
// previous one when destroyed, so the scopes must close in reverse order. The failing sink throws
// from each method to exercise the second rule.
class Falho final : public bv::TDestinoLog {
public:
  void Erro(const QString&, const QString&, const QString&) override { throw std::runtime_error("disco cheio"); }
  bool Medindo() override { throw std::runtime_error("disco cheio"); }
  void Etapa(const QString&) override { throw std::runtime_error("disco cheio"); }
  // An int, not a std::exception: a guard that catches only std::exception would let this one
  // through.
  void Detalhe(const QString&) override { throw 1; }
};

TEST(DestinoLog, LinesReachTheInstalledSinkAndTheOneBeforeComesBack)
{
  bv::TDestinoLog* antes = bv::DestinoLog();
  {
    bvtest::LogGravado externo;
    {
      bvtest::LogGravado log;
      EXPECT_EQ(bv::DestinoLog(), &log);
      bv::LogErro(QStringLiteral("Rotina"), QStringLiteral("falhou"));
      // The third text goes in front, joined by a dot, which gives "Vendas.Rotina: falhou".
      bv::LogErro(QStringLiteral("Rotina"), QStringLiteral("falhou"), QStringLiteral("Vendas"));
      EXPECT_TRUE(bv::LogMedindo());
      bv::LogEtapa(QStringLiteral("passo"));
      bv::LogDetalhe(QStringLiteral("DAO"));
      // With measuring off, the step "fora" must be missing from etapas.
      log.medindo = false;
      EXPECT_FALSE(bv::LogMedindo());
      bv::LogEtapa(QStringLiteral("fora"));
      EXPECT_EQ(log.erros, (QStringList{"Rotina: falhou", "Vendas.Rotina: falhou"}));
      EXPECT_EQ(log.etapas, QStringList{"passo"});
      EXPECT_EQ(log.detalhes, QStringList{"DAO"});
    }
    EXPECT_EQ(bv::DestinoLog(), &externo);
    EXPECT_TRUE(externo.erros.isEmpty());
  }
  EXPECT_EQ(bv::DestinoLog(), antes);
}

TEST(DestinoLog, WithoutASinkOrWithAFailingOneNothingRaises)
{
  bv::TDestinoLog* antes = bv::InstalaDestinoLog(nullptr);
  EXPECT_NO_THROW(bv::LogErro(QStringLiteral("Rotina"), QStringLiteral("sem destino")));
  EXPECT_FALSE(bv::LogMedindo());
  EXPECT_NO_THROW(bv::LogEtapa(QStringLiteral("passo")));
  Falho falho;
  bv::InstalaDestinoLog(&falho);
  EXPECT_NO_THROW(bv::LogErro(QStringLiteral("Rotina"), QStringLiteral("falhou")));
  EXPECT_FALSE(bv::LogMedindo());
  EXPECT_NO_THROW(bv::LogEtapa(QStringLiteral("passo")));
  EXPECT_NO_THROW(bv::LogDetalhe(QStringLiteral("DAO")));
  // Must run before falho goes out of scope, or the log would keep a pointer to a dead local.
  bv::InstalaDestinoLog(antes);
}

} // namespace

} // namespace test_Log
