#pragma once
// The log sink of the tests: installed while it lives (the sink before it comes back after), it records
// every error record and every performance line the code under test wrote.
#include "platform/rtl/bvLog.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace bvtest {

class LogGravado final : public bv::TDestinoLog {
public:
  QStringList erros;    // "<Funcao>: <Texto>", with "<Modulo>." before Funcao when given
  QStringList etapas;   // step lines
  QStringList detalhes; // detail lines
  QStringList linhas;   // the error records and the step lines together, in the order written
  bool medindo = true;  // the answer to Medindo: false stands for a till without the performance log

  LogGravado() : anterior_(bv::InstalaDestinoLog(this)) {}
  ~LogGravado() override { bv::InstalaDestinoLog(anterior_); }
  LogGravado(const LogGravado&) = delete;
  LogGravado& operator=(const LogGravado&) = delete;

  void Erro(const QString& Modulo, const QString& Funcao, const QString& Texto) override
  {
    {
      std::lock_guard g(m_);
      erros << (Modulo.isEmpty() ? QString() : Modulo + u'.') + Funcao + QStringLiteral(": ") + Texto;
      linhas << erros.last();
    }
    novoErro_.notify_all();
  }
  // Waits until at least n error records are written by any thread; false only if none comes before the
  // bound, which stands against a hang.
  bool EsperaErros(qsizetype n, std::chrono::minutes limite = std::chrono::minutes(5))
  {
    std::unique_lock g(m_);
    return novoErro_.wait_for(g, limite, [&] { return erros.size() >= n; });
  }
  // The error records so far, for a test that reads them while another thread writes.
  QStringList Erros()
  {
    std::lock_guard g(m_);
    return erros;
  }
  bool Medindo() override { return medindo; }
  void Etapa(const QString& Etapa) override
  {
    std::lock_guard g(m_);
    if (!medindo) return;
    etapas << Etapa;
    linhas << Etapa;
  }
  void Detalhe(const QString& Linha) override
  {
    std::lock_guard g(m_);
    if (medindo) detalhes << Linha;
  }

private:
  std::mutex m_;
  std::condition_variable novoErro_;
  bv::TDestinoLog* anterior_;
};

} // namespace bvtest
