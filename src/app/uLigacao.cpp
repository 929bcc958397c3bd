#include "app/uLigacao.h"

#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "fiscal/tax/bvGanchosFiscais.h"
#include "frame/bvGanchos.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/uAtualizacao.h"
#include "maintenance/ui/uStatusAtualizacao.h"

#ifndef BV_VERSAO
#define BV_VERSAO "0"
#endif

namespace bv::app {

void LigaSubsistemas()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesFiscalTax();

  namespace g = bv::ganchos;
  g::VerificaAtualizacao = [] { ::VerificaAtualizacao(); };
  g::VersaoPrograma = [] { return QStringLiteral("TaliscopePDV : ") + QStringLiteral(BV_VERSAO); };
  bv::maint::ganchos::NovoStatusAtualizacao = [] { return bv::maint::ui::NovaJanelaStatusAtualizacao(); };
  bv::fiscal::ganchos::LogRegrasRT = [](const QString& Linha) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("ObterAliquotasVigentes"), Linha);
  };
}

QStringList VerificaGanchos()
{
  const QStringList vazios = bv::GanchosVazios();
  for (const QString& nome : vazios) {
    const QString texto = QStringLiteral("Gancho não preenchido pelo programa: ") + nome;
    qCritical("%s", qUtf8Printable(texto));
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("VerificaGanchos"), texto);
  }
  return vazios;
}

} // namespace bv::app
