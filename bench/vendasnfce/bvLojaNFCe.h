#pragma once
// The shop of the till's tests issuing online on the fake SEFAZ, a cash payment form without a drawer, for
// the NFC-e benchmarks.
#include "frame/uFuncoesUteis.h"
#include "support/bvTestEstacaoFiscal.h"
#include "till/ambiente_caixa.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace bvbench {

class LojaNFCe final : public bvtest::AmbienteCaixa {
public:
  explicit LojaNFCe(const QString& pasta) : pasta_(pasta) {}
  void TestBody() override {}
  // The database the station works on: the tests' schema database.
  const bvtest::DbInfo& Banco() const { return bvtest::PgSchema(); }
  // With `ligacao`, the station made again on that link with operator "ana" logged in; with `desempenho`,
  // the program's performance log on.
  void Abre(const std::optional<bvtest::DbInfo>& ligacao = std::nullopt, bool desempenho = false)
  {
    QDir().mkpath(pasta_);
    bv::app::SetArquivoPrograma(pasta_ + QStringLiteral("/pdv"));
    AmbienteCaixa::SetUp();
    Executa("delete from livrocaixa; delete from pgtomovimentoecf; delete from formapagamento; "
            "insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa, abrirgaveta) values "
            "(1, 'Dinheiro', true, false); update produto set quantidade = 1000000000");
    fiscal_ = std::make_unique<bvtest::EstacaoFiscal>(pasta_);
    if (desempenho) {
      TFuncoesUteis::GravaIni(QStringLiteral("parametros"), QStringLiteral("logdesempenho"), QStringLiteral("1"));
      TFuncoesUteis::RedefineLogDesempenho();
    }
    if (ligacao) {
      estacao.reset();
      estacao = std::make_unique<bvtest::EstacaoTeste>(1, *ligacao);
      EntraOperador(QStringLiteral("ana"));
    }
    RelerConfiguracao();
    RelerCaixa();
  }
  void Fecha()
  {
    fiscal_.reset();
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  // A sale started, the bar codes scanned and paid in cash with `pago`, `troco` back; its number, 0 when a
  // step refused it.
  int VendaPaga(const QStringList& codigos, const QString& pago, const QString& troco)
  {
    const int v = PDV::IniciaVenda();
    if (v <= 0) return 0;
    for (const QString& codigo : codigos)
      if (!PDV::PesquisaProduto(codigo, QStringLiteral("ENTER"))) return 0;
    Executa(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, "
                           "troco, ecf, cancelado) values (:v, 1, 'Dinheiro', %1, %2, '007', false)")
                .arg(pago, troco),
            {{"v", v}});
    return v;
  }
  // Whether the sale's NFC-e was authorised; what the fakes and the screen kept of it (the fake SEFAZ's
  // record of what it authorised too) is cleared.
  bool Transmitida(int v)
  {
    fiscal_->Sefaz().requisicoes.Clear();
    fiscal_->Sefaz().Https().requisicoes.Clear();
    fiscal_->Sefaz().chaves.Clear();
    fiscal_->Sefaz().EsqueceDigVals();
    presenter->vistos.clear();
    tela.passos.clear();
    return bvtest::caixa::Primeiro("select status from nfce where codvenda = :v", {}, {{"v", v}}) ==
           QLatin1String("Transmitida");
  }

private:
  QString pasta_;
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal_;
};

} // namespace bvbench
