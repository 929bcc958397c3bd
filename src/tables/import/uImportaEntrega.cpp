#include "entities/order/Controller.Entrega.h"
#include "entities/order/uReservaPedido.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

bool TFuncoesImportaPedido::ImportaEntrega(int CodEntrega, bool Perguntar)
{
  // Always a sale of its own: never into one that is open.
  if (!PDV::CaixaLivre(Perguntar)) return false;
  bv::db::Connection* c = &bv::pdv::Estacao().Conexao();
  const auto entrega = TController_Entrega::GetEntrega(CodEntrega, c);
  if (entrega->Codentrega <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Entrega / Balcão não Localizada!"), TAPressioneESC);
    return false;
  }
  if (TController_Entrega::FechaSemItens(entrega->Codentrega, c)) {
    if (Perguntar)
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Entrega / Balcão Sem Produtos, Fechada Automaticamente!"),
                                   TAPressioneESC);
    return false;
  }
  if (!ConfirmaImportacao(2, QString::number(entrega->Sequencia), entrega->Taxatotalgeral, Perguntar))
    return false;
  const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
  QString relatorio;
  if (!TController_Venda::ValidaProdutosFiscais(2, codcaixa, entrega->Codentrega, true, relatorio, c)) {
    if (Perguntar && !relatorio.trimmed().isEmpty())
      TFuncoesUteis::ExibeMensagem(relatorio.trimmed(), TAPressioneESC);
    return false;
  }
  int codvenda = 0;
  try {
    codvenda = TController_Venda::GerarVendaEntrega(codcaixa, entrega->Codentrega, false, true, QString(),
                                                    QString(), c);
  } catch (const bv::pedido::EJaImportado&) {
    // Another till took it while this one asked: nothing was written here.
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Entrega / Balcão Nº %1 Já Importada em Outra Venda!").arg(entrega->Sequencia),
        TAPressioneESC);
    return false;
  }
  PDV::RecuperaVendaAberta(codvenda);
  PDV::AtualizaVendaAberta();
  return true;
}
