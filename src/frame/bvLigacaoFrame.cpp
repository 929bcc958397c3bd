#include "frame/bvLigacaoFrame.h"

#include "entities/company/bvGanchosEmpresa.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/bvGanchosCaixa.h"
#include "fiscal/tax/bvGanchosFiscais.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"

void bv::LigaFrame()
{
  bv::fiscal::ganchos::LogRegrasRT = [](const QString& Linha) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("ObterAliquotasVigentes"), Linha);
  };
  bv::venda::ganchos::VersaoApp = [] { return DM1 ? DM1->VersaoApp : QString(); };
  bv::empresa::ganchos::BancoUnificado = [] { return DM1 && DM1->BancoUnificado; };
  bv::venda::ganchos::MarcaDesempenho = [](const QString& Etapa) { TFuncoesUteis::MarcaDesempenho(Etapa); };
  bv::caixa::ganchos::RegistraErro = [](const QString& Rotina, const QString& Mensagem) {
    TFuncoesUteis::RegistraErro(Rotina, Mensagem, false);
  };
}
