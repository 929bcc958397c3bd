#pragma once
// Sale 10 of the payment fixture with the PIX object of the till on the fake PSP (provider "Itaú"), the
// charge window played by a routine that acts as its timers and the operator would; on the test's station
// unless told.
#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "payment/qrcharges/uPixCD.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPagamento.h"
#include "support/bvTestPsp.h"

#include <QDir>

#include <vector>

namespace bvtest {

inline const fakes::CertificadosTeste& CertificadosPix()
{
  static const fakes::CertificadosTeste c(QDir(TempDir()).filePath("pix-ca"));
  return c;
}

class AmbientePix : public AmbientePagamento {
protected:
  fakes::FakePsp fake{CertificadosPix()};
  std::shared_ptr<TbvPixCD> pix;
  QString pasta = QDir(TempDir()).filePath("CertificadosPix");
  // How the operator and the payer act in the window: the timed query before which the charge is paid
  // and the one before which Esc is pressed (0: never).
  int pagaAntesDaConsulta = 0;
  int escAntesDaConsulta = 0;
  int consultas = 0;
  QString statusFinal;
  uint32_t corFinal = 0;
  int progresso = -1; // the bar of the timed queries when the window ended
  QStringList statusVistos;
  std::vector<int> pausas; // the window's pauses in the flow, in milliseconds

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    LigaFinanceiroVenda();
    Executa("delete from respostatef; delete from configuracaopix; delete from emitente");
    // The receiver of the charges: the emitter's name and postal code, without a city or a regime.
    GravaLojaFiscal(*OpenConnection(PgSchema()), {.Regime = {},
                                                  .CodCidade = 0,
                                                  .Cnpj = {},
                                                  .NomeFantasia = {},
                                                  .Cep = QStringLiteral("80000-000"),
                                                  .Logradouro = {},
                                                  .Numero = {},
                                                  .Bairro = {},
                                                  .InscricaoEstadual = {},
                                                  .Telefone = {},
                                                  .NumeroInicioNF = 0,
                                                  .ConfiguracaoNFCe = false});
    ConfiguraPix(QStringLiteral("true"), QStringLiteral("Itaú"));
    Executa("insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
            "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, exibirqrcodenatela, troca, "
            "nomepagamentonfce, exibirpdv, brivantpaytipo) values "
            "(20, 'PIX Dinâmico', false, false, false, 0, false, 0, 0, false, false, 'PIX', true, 'PIX')");
    NovoPix();
  }
  void TearDown() override
  {
    PixCD(nullptr);
    pix.reset();
    AmbientePagamento::TearDown();
  }
  void ConfiguraPix(const QString& ativo, const QString& psp)
  {
    Executa("delete from configuracaopix");
    Executa("insert into configuracaopix (ativo, psp, expiracaocobranca, timeout, chavepix, clientid, "
            "clientsecret) "
            "values (:ativo, :psp, 300, 10000, :chave, :id, :segredo)",
            {{"ativo", ativo == QLatin1String("true")},
             {"psp", psp},
             {"chave", fake.ChavePix},
             {"id", fake.ClientId},
             {"segredo", fake.ClientSecret}});
  }
  // A PIX object made and initialised as the login does.
  void NovoPix()
  {
    std::vector<TProvedorPix> provedores{
        {QStringLiteral("Itaú"), [this] { return PspDoFake(fake, CertificadosPix().Ca); }, true, false}};
    pix = std::make_shared<TbvPixCD>(std::move(provedores), pasta);
    pix->Inicializa();
    PixCD(pix);
  }
  // The next charge window, played to its end.
  void EsperaJanela()
  {
    presenter->janelas.push_back([this](bv::ui::PedidoJanela& p) {
      Conduz(dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo);
      return true;
    });
  }
  void Conduz(TCobrancaPixCD& f)
  {
    consultas = 0;
    statusVistos.clear();
    pausas.clear();
    f.Espera = [this](int ms) { pausas.push_back(ms); };
    f.IniciaFluxo();
    statusVistos << f.Status;
    for (int passo = 0; passo < 200 && !f.Encerrar; ++passo) {
      if (f.IniciarTimerPagto) {
        f.IniciarTimerPagto = false;
        const int n = consultas + 1;
        if (n == pagaAntesDaConsulta) fake.Paga(f.fFluxoDados.TxID);
        if (n == escAntesDaConsulta) {
          escAntesDaConsulta = 0;
          f.Cancelar();
        } else {
          f.ConsultaPagtoTimer();
          ++consultas;
        }
      } else if (f.IniciarTimerDevolucao) {
        f.IniciarTimerDevolucao = false;
        f.ConsultaDevolucaoTimer();
      } else if (escAntesDaConsulta > consultas) {
        escAntesDaConsulta = 0; // Esc while the window waits for the operator
        f.Cancelar();
      } else {
        break; // the window would wait for the operator
      }
      statusVistos << f.Status;
    }
    statusFinal = f.Status;
    corFinal = f.CorStatus;
    progresso = f.Progresso;
    f.Espera = nullptr;
  }
  static int Respostas() { return sql::Texto("select count(*) from respostatef").toInt(); }
};

} // namespace bvtest
