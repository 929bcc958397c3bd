#pragma once
// The demo shop of the run command on the till's station, issuing online, for the NFC-e benchmarks: its
// database loaded by the run command's loader with the shop's client certificate (bvBenchLojaDemo.h), its
// till with its operator's shift open, its products, forms of payment and settings rows as loaded. Only what
// a benchmark cannot have differs from scripts/run.sh: the fake SEFAZ of the tests in this process (on
// loopback, as the demo's own is), no drawer or printer device (the station has none: the drawer's pulse
// is left out as the till leaves it out without a port), and the receipts the demo previews on screen
// written to PDF files in the station's folder (Recibos), with nobody to close a preview.
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvBenchLojaDemo.h"
#include "support/bvTestSefaz.h"
#include "till/ambiente_caixa.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace bvbench {

class LojaDemoNFCe final : public bvtest::Caixa {
public:
  explicit LojaDemoNFCe(const QString& pasta) : pasta_(pasta) {}
  void TestBody() override {}

  // The demo shop's database, loaded at the first call.
  const bvtest::DbInfo& Banco()
  {
    if (!banco_) {
      const auto& certificados = bvtest::CertificadosSefaz();
      QFile pfx(certificados.ClientePfx);
      if (!pfx.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the shop's certificate");
      banco_ = std::make_unique<BancoDemo>(bv::maint::TCertificadoDemo{pfx.readAll(), certificados.SenhaPfx});
    }
    return banco_->info;
  }

  // The station on `ligacao` (the demo's database itself without it), the demo's operator logged in; with
  // `desempenho`, the program's performance log on.
  void Abre(const std::optional<bvtest::DbInfo>& ligacao = std::nullopt, bool desempenho = false)
  {
    const bvtest::DbInfo& banco = Banco();
    QDir().mkpath(pasta_ + QStringLiteral("/Recibos"));
    bv::app::SetArquivoPrograma(pasta_ + QStringLiteral("/pdv"));
    bv::ui::SetPresenter(presenter);
    bvtest::LigaVendaAoCaixa();
    bv::LigaTill();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    TelaPrincipal = &tela;
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado& r,
                                             const std::function<void()>&) {
      QFile f(QStringLiteral("%1/Recibos/%2.pdf").arg(pasta_).arg(++recibos_, 5, 10, QLatin1Char('0')));
      if (!f.open(QIODevice::WriteOnly) || f.write(bv::report::ParaPdf(r)) < 0)
        throw bv::Exception(QStringLiteral("Recibo não gravado: ") + f.fileName());
    };
    // The station's settings file as the run command writes it, its SEFAZ the fake.
    bvtest::PreparaSefaz();
    for (const auto& [chave, valor] : bvtest::ChavesSefaz(pasta_))
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), chave, valor);
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("CODCAIXA"), QString::number(CodCaixa()));
    if (desempenho) {
      TFuncoesUteis::GravaIni(QStringLiteral("parametros"), QStringLiteral("logdesempenho"),
                              QStringLiteral("1"));
      TFuncoesUteis::RedefineLogDesempenho();
    }
    // The operator's shift, as the supervisor menu's opening leaves it (the demo works under shifts).
    Executa(QStringLiteral(
                "with t as (insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, "
                "saldofinal, supervisor, retaguarda) values (:c, :f, localtimestamp, 0, true, false) "
                "returning codmovimentoacumulado) update caixa set operadoraberto = true, "
                "codfuncionarioaberturadia = :f, datadiaaberto = localtimestamp, codmovimentoacumulado = "
                "(select codmovimentoacumulado from t), sequenciadiaria = 0 where codcaixa = :c"),
            {{"c", CodCaixa()}, {"f", banco_->loja.CodFuncionario}});
    estacao = std::make_unique<bvtest::EstacaoTeste>(CodCaixa(), ligacao.value_or(banco));
    // The program's settings module on the same link, its settings row open (the printouts read it).
    conexao_ = std::make_unique<TDMConexao>();
    bvtest::SetCoordinates(conexao_->DBPostgres, ligacao.value_or(banco));
    conexao_->DBPostgres.Connect();
    conexao_->QConfiguracao.Open();
    EntraOperador(bv::maint::UsuarioDemo());
    LiberaNFeSessao();
    RelerConfiguracao();
    RelerCaixa();
  }
  void Fecha()
  {
    LiberaNFeSessao();
    TelaPrincipal = nullptr;
    conexao_.reset();
    Caixa::TearDown();
    banco_.reset();
    bv::app::SetArquivoPrograma(QString());
  }
  int CodCaixa() const { return banco_ ? banco_->loja.CodCaixa : 0; }
  // A sale started, the bar codes scanned and paid in cash with `pago`, `troco` back, as F3 stores it; its
  // number, 0 when a step refused it.
  int VendaPaga(const QStringList& codigos, const QString& pago, const QString& troco)
  {
    const int v = PDV::IniciaVenda();
    if (v <= 0) return 0;
    for (const QString& codigo : codigos)
      if (!PDV::PesquisaProduto(codigo, QStringLiteral("ENTER"))) return 0;
    Executa(QStringLiteral(
                "insert into pgtomovimentoecf (codvenda, codcaixa, codmovimentoacumulado, codformapagamento, "
                "formapagamento, valorpago, troco, ecf, datahora, cancelado) select v.codvenda, v.codcaixa, "
                "v.codmovimentoacumulado, f.codformapagamento, f.descricao, %1, %2, v.ecf, localtimestamp, "
                "false from venda v cross join (select * from formapagamento where descricao = 'Dinheiro' "
                "order by codformapagamento limit 1) f where v.codvenda = :v")
                .arg(pago, troco),
            {{"v", v}});
    return v;
  }
  // Whether the sale's NFC-e was authorised and the fake found no fault with what it received; what the
  // fake and the screen kept of it is cleared.
  bool Transmitida(int v)
  {
    bvtest::fakes::FakeSefaz& s = bvtest::SefazTeste();
    const bool semProblemas = s.problemas.Todos().empty();
    s.requisicoes.Clear();
    s.Https().requisicoes.Clear();
    s.chaves.Clear();
    presenter->vistos.clear();
    tela.passos.clear();
    return semProblemas && Primeiro(QStringLiteral("select status from nfce where codvenda = :v"),
                                    {{"v", v}}) == QLatin1String("Transmitida");
  }
  // The receipts written since the station was opened.
  int Recibos() const { return recibos_; }

private:
  // A statement and a read on a connection of their own to the demo's database (never through the relay).
  void Executa(const QString& sql, const bvtest::Parametros& ps)
  {
    bvtest::Executa(*bvtest::OpenConnection(banco_->info), sql, ps);
  }
  QString Primeiro(const QString& sql, const bvtest::Parametros& ps)
  {
    return bvtest::Texto(*bvtest::OpenConnection(banco_->info), sql, ps);
  }

  QString pasta_;
  std::unique_ptr<BancoDemo> banco_;
  std::unique_ptr<TDMConexao> conexao_;
  bvtest::TelaTeste tela;
  int recibos_ = 0;
};

} // namespace bvbench
