/*
 * Puts PIX payments and refunds behind calls that answer with a result record, refusals included,
 * never with null. Inicializa loads the settings and prepares the provider, and has to run before
 * a payment or refund can go through. EfetuaPagamento and EstornarPagamento check that PIX can be
 * used and set up the shared flow object; Executa then shows the window and saves the record it
 * leaves.
 */
#include "payment/qrcharges/uPixCD.h"

#include "entities/company/Controller.Emitente.h"
#include "entities/config/Controller.ConfiguracaoPix.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "tef/Controller.RespostaTEF.h"

using namespace kit::pix;

TbvPixCD::TbvPixCD(std::vector<TProvedorPix> Provedores, QString PastaCertificados,
                   bv::pdv::IEstacao* Estacao)
    : pasta_(std::move(PastaCertificados)), estacao_(Estacao),
      dm_(std::make_unique<TDMPixCD>(std::move(Provedores))), config_(std::make_unique<TConfiguracaoPix>()),
      emitente_(std::make_unique<TEmitente>()), cobranca_(std::make_unique<TCobrancaPixCD>(*dm_))
{
}

TbvPixCD::~TbvPixCD()
{
  // The flow holds a reference to the data module, so it goes first.
  cobranca_.reset();
  dm_.reset();
}

void TbvPixCD::Inicializa()
{
  config_ = TController_ConfiguracaoPix::GetConfiguracao(Conexao());
  emitente_ = TController_Emitente::GetEmitente(Conexao());
  if (!config_->Ativo) return;
  TKitPixCD& pix = dm_->KitPixCD1;
  pix.Recebedor.SetNome(emitente_->Razaosocial);
  pix.Recebedor.SetCEP(emitente_->CEP);
  pix.Recebedor.SetCidade(emitente_->NomeCidade);
  pix.Recebedor.SetUF(emitente_->UF);
  pix.Ambiente = TKitPixCDAmbiente::ambProducao;
  pix.TimeOut = config_->Timeout;
  pix.ArqLOG.clear();
  pix.NivelLog = 0;
  // A missing provider is only logged here. The operator hears of it at the first payment or
  // refund, which shows the same UltimoErro.
  if (!dm_->ConfiguraPSP(*config_, pasta_)) bv::LogErro(QStringLiteral("TbvPixCD.Inicializa"), dm_->UltimoErro());
}

bool TbvPixCD::Ativo()
{
  return config_->Ativo;
}

std::unique_ptr<TRespostaTEF> TbvPixCD::Recusa(const QString& Motivo, const QString& E2E)
{
  TFuncoesUteis::ExibeMensagem(Motivo, bv::TAPressioneESC);
  auto r = std::make_unique<TRespostaTEF>();
  r->Sucesso = false;
  r->E2E = E2E;
  return r;
}

std::unique_ptr<TRespostaTEF> TbvPixCD::Executa(const QString& E2E)
{
  // Inicializa replaces the settings object, so the flow gets its current address before each
  // window.
  cobranca_->Config = config_.get();
  try {
    bv::qrcharges::TPedidoCobrancaPixCD pedido(*cobranca_);
    bv::ui::GetPresenter()->MostrarJanela(pedido);
    std::unique_ptr<TRespostaTEF> r = cobranca_->TomaResposta();
    // No record means the window closed before the flow started: nothing is saved, and the caller
    // gets a blank one with the payment's id.
    if (!r) {
      auto vazio = std::make_unique<TRespostaTEF>();
      vazio->E2E = E2E;
      return vazio;
    }
    // Saved whatever the outcome, failed and cancelled charges included.
    TController_RespostaTEF::Salvar(*r, Conexao());
    return r;
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("TbvPixCD"), bv::TGuarda::Causa(e, QString()));
    return Recusa(
        QStringLiteral("PIX: ") + bv::TGuarda::Texto(e, QStringLiteral("Erro ao gravar a cobrança")), E2E);
  }
}

std::unique_ptr<TRespostaTEF> TbvPixCD::EfetuaPagamento(double ValorOperacao)
{
  // Switched off or without a provider, nothing is charged and the payment did not happen.
  if (!config_->Ativo) return Recusa(QStringLiteral("PIX Desativado: Nenhuma Cobrança Realizada"), {});
  if (!dm_->PSP()) return Recusa(QStringLiteral("PIX: ") + dm_->UltimoErro(), {});
  cobranca_->ReiniciarFluxo();
  cobranca_->ValorOperacao = ValorOperacao;
  return Executa({});
}

std::unique_ptr<TRespostaTEF> TbvPixCD::EstornarPagamento(int CodRespostaTef)
{
  const std::unique_ptr<TRespostaTEF> carregada = TController_RespostaTEF::Get(CodRespostaTef, Conexao());
  // Tested before the checks on PIX itself, so a sale that was never paid can be reversed even
  // with PIX off.
  const QString e2e = carregada->E2E.trimmed();
  // Never paid: nothing to refund.
  if (e2e.isEmpty()) {
    auto r = std::make_unique<TRespostaTEF>();
    r->Sucesso = true;
    return r;
  }
  // A paid charge is never taken as refunded while PIX is off or without a provider.
  if (!config_->Ativo) return Recusa(QStringLiteral("PIX Desativado: Estorno Não Realizado"), e2e);
  if (!dm_->PSP()) return Recusa(QStringLiteral("PIX: ") + dm_->UltimoErro(), e2e);
  cobranca_->ReiniciarFluxo();
  // Set after ReiniciarFluxo, which puts Devolucao back to false; in the other order the refund
  // would run as a new charge.
  cobranca_->Devolucao = true;
  cobranca_->E2EDevolucao = e2e;
  // The refund is for the whole recorded total.
  cobranca_->ValorOperacao = carregada->Valortotal;
  return Executa(e2e);
}

std::shared_ptr<ibvPixCD> NewPixCD()
{
  // Comes without a provider: until Inicializa has run, payments are refused.
  return std::make_shared<TbvPixCD>();
}
