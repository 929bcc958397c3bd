#pragma once
// The demo shop of the run command on the till's station, issuing online, for the NFC-e benchmarks: its
// database loaded by the run command's loader with the shop's client certificate (bvBenchLojaDemo.h), its
// SEFAZ the demo's own (the program sefaz-demo on a loopback port, as scripts/run.sh starts it), its till
// with its operator's shift open, its products, forms of payment and settings rows as loaded. Only what a
// benchmark cannot have differs from scripts/run.sh: no drawer or printer device (the station has none: the
// drawer's pulse is left out as the till leaves it out without a port), and the receipts the demo previews
// on screen written to PDF files in the station's folder (Recibos), with nobody to close a preview.
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvBenchLojaDemo.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "till/ambiente_caixa.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bvbench {

// The demo's SEFAZ as scripts/run.sh starts it, its folder `pasta` (authority, shop certificate, services
// table, state); its log in `pasta`/diario.txt. Ended with it.
class SefazDemo {
public:
  explicit SefazDemo(const QString& pasta) : pasta_(pasta)
  {
    QDir().mkpath(pasta_);
    QFile::remove(Estado());
    // What it authorised for an earlier shop of the folder: the demo's database is new each time.
    QFile::remove(pasta_ + QStringLiteral("/registro.txt"));
    processo_.setStandardOutputFile(QProcess::nullDevice());
    processo_.setStandardErrorFile(pasta_ + QStringLiteral("/diario.txt"));
    processo_.start(QStringLiteral(BV_SEFAZ_DEMO),
                    {pasta_, bvtest::PastaEsquemasNFe(), QString::number(QCoreApplication::applicationPid())});
    // Ready when its state file reads "pronto"; a process that ended, or a minute without it, is a failure.
    QEventLoop espera;
    QFileSystemWatcher vigia({pasta_});
    const auto confere = [&] {
      if (QFile::exists(Estado()) && !vigia.files().contains(Estado())) vigia.addPath(Estado());
      if (Pronto()) espera.quit();
    };
    QObject::connect(&vigia, &QFileSystemWatcher::directoryChanged, &espera, confere);
    QObject::connect(&vigia, &QFileSystemWatcher::fileChanged, &espera, confere);
    QObject::connect(&processo_, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&processo_, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    QTimer::singleShot(60000, &espera, &QEventLoop::quit);
    confere();
    if (!Pronto()) espera.exec();
    if (!Pronto() || processo_.state() != QProcess::Running)
      throw std::runtime_error("the demo's SEFAZ did not start (see " + pasta_.toStdString() + "/diario.txt)");
  }
  ~SefazDemo()
  {
    processo_.terminate();
    if (!processo_.waitForFinished(30000)) processo_.kill();
    processo_.waitForFinished();
  }
  SefazDemo(const SefazDemo&) = delete;
  SefazDemo& operator=(const SefazDemo&) = delete;

  // Its certificates (the authority, and the shop's client certificate in PKCS#12).
  bvtest::fakes::CertificadosTeste Certificados() const
  {
    return bvtest::fakes::CertificadosTeste::Mantidos(pasta_ + QStringLiteral("/certificados"),
                                                      QStringLiteral("LOJA DEMO LTDA:11222333000181"), 3650, 30);
  }
  QString Servicos() const { return pasta_ + QStringLiteral("/servicos.ini"); }

private:
  QString Estado() const { return pasta_ + QStringLiteral("/estado"); }
  bool Pronto() const
  {
    QFile f(Estado());
    return f.open(QIODevice::ReadOnly) && f.readAll() == "pronto\n";
  }

  QString pasta_;
  QProcess processo_;
};

class LojaDemoNFCe final : public bvtest::Caixa {
public:
  explicit LojaDemoNFCe(const QString& pasta) : pasta_(pasta) {}
  void TestBody() override {}

  // The demo shop's database, loaded at the first call.
  const bvtest::DbInfo& Banco()
  {
    if (!banco_) {
      sefaz_ = std::make_unique<SefazDemo>(pasta_ + QStringLiteral("/sefaz"));
      const auto certificados = sefaz_->Certificados();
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
    // The station's settings file as the run command writes it, the schemas beside the program as in its
    // folder; a generous wait, as the benchmarks' SEFAZ answers late on a loaded machine.
    const QString schemas = pasta_ + QStringLiteral("/Schemas");
    QDir().mkpath(schemas);
    if (!QFileInfo::exists(schemas + QStringLiteral("/NFe")))
      QFile::link(bvtest::PastaEsquemasNFe(), schemas + QStringLiteral("/NFe"));
    for (const auto& [chave, valor] : {std::pair{QStringLiteral("CODCAIXA"), QString::number(CodCaixa())},
                                      {QStringLiteral("CERTIFICADOSCA"), sefaz_->Certificados().Ca},
                                      {QStringLiteral("SERVICOS"), sefaz_->Servicos()},
                                      {QStringLiteral("TEMPOLIMITE"), QStringLiteral("60000")}})
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), chave, valor);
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
    sefaz_.reset();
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
  // Whether the sale's NFC-e was authorised; what the screen kept of it is cleared.
  bool Transmitida(int v)
  {
    presenter->vistos.clear();
    tela.passos.clear();
    return Primeiro(QStringLiteral("select status from nfce where codvenda = :v"), {{"v", v}}) ==
           QLatin1String("Transmitida");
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
  std::unique_ptr<SefazDemo> sefaz_;
  std::unique_ptr<BancoDemo> banco_;
  std::unique_ptr<TDMConexao> conexao_;
  bvtest::TelaTeste tela;
  int recibos_ = 0;
};

} // namespace bvbench
