// The report routines that open windows: the preview.
#include "frame/uFuncoesUteis.h"

#include "platform/report/bvImpressao.h"
#include "platform/report/ui/bvVisualizador.h"

namespace {

void Imprime(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora, bool Apara)
{
  TFuncoesUteis::AplicaRegraLogo(Rel);
  const bv::report::RelatorioPreparado preparado = bv::report::Prepara(Rel);
  const TPlanoImpressao plano = TFuncoesUteis::PlanejaImpressao(Impressora, Apara, DuasVias);
  if (plano.Visualiza) {
    bv::report::VisualizaRelatorio(preparado, [&] { bv::report::Imprime(preparado, plano.Impressora); });
    return;
  }
  for (int i = 0; i < plano.Vias; ++i) bv::report::Imprime(preparado, plano.Impressora);
}

} // namespace

void TFuncoesUteis::ImprimeRelatorio(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora)
{
  Imprime(Rel, DuasVias, Impressora, true);
}

void TFuncoesUteis::ImprimeRelatorioImpressora(bv::report::Relatorio& Rel, bool DuasVias, const QString& Impressora)
{
  Imprime(Rel, DuasVias, Impressora, false);
}

void TFuncoesUteis::ImprimeTextoComprovanteTEF(const QString& Texto)
{
  bv::report::Relatorio r = RelatorioComprovanteTEF();
  r.ObjetoPorNome(QStringLiteral("ComprovanteTEF"))->Texto = Texto;
  ImprimeRelatorio(r, false, QString());
}
