#include "till/UPDV.h"

#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"

#include <QThread>

namespace {

bool Configurado(bv::db::Query& q, const char* campo)
{
  if (!q.Active()) q.Open();
  return !q.IsEmpty() && q.FieldByName(campo).AsBoolean();
}

} // namespace

void TPDV::ConfiguraImpressoraGaveta(const QString& modelo, const QString& porta)
{
  if (!DM1->ImpPOSGav) throw bv::Exception(QStringLiteral("Impressora da gaveta não configurada"));
  bv::app::ConfiguraImpressoraGaveta(*DM1->ImpPOSGav, modelo, porta);
}

void TPDV::AbreGaveta(int codvenda)
{
  FuncoesUteis::IniciaDesempenho(QStringLiteral("Abertura da gaveta de dinheiro (venda %1)").arg(codvenda));
  struct Fim {
    ~Fim() { FuncoesUteis::FinalizaDesempenho(); }
  } fim;
  try {
    if (!Configurado(DM1->TabConfiguracao, "abrirgaveta")) {
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: desligada na configuracao (nao abre)"));
      return;
    }
    if (codvenda > 0) {
      bv::db::Query& q = DM1->QAbrirGaveta;
      q.Close();
      q.ParamByName("codvenda").SetValue(codvenda);
      q.Open();
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: consulta QAbrirGaveta"));
      if (q.IsEmpty() || !q.FieldByName("abrirgaveta").AsBoolean()) {
        FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: forma de pagamento nao abre gaveta"));
        return;
      }
    }
    if (!DM1->ImpPOSGav || DM1->ImpPOSGav->Porta().isEmpty()) {
      FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: sem porta configurada (nao aciona)"));
      return;
    }
    IKitPosPrinter& imp = *DM1->ImpPOSGav;
    QThread::msleep(300);
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Sleep(300) FIXO antes de acionar a gaveta"));
    imp.Desativar();
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Desativar porta (1o)"));
    imp.Ativar();
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Ativar porta"));
    imp.AbrirGaveta(1);
    FuncoesUteis::MarcaDesempenho(
        QStringLiteral("    AbreGaveta: AbrirGaveta (comando + Sleep(500) interno do Kit)"));
    imp.Desativar();
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: Desativar porta (2o) \u2014 porta ") + imp.Porta());
  } catch (const bv::Exception& e) {
    FuncoesUteis::MarcaDesempenho(QStringLiteral("    AbreGaveta: ERRO - ") + e.Message());
    FuncoesUteis::RegistraErro(QStringLiteral("AbreGaveta"), e.Message(), false);
    throw bv::Exception(e.Message());
  }
}
