/*
 * Takes a delivery order through to an issued fiscal document. GerarVenda loads the order, reuses
 * its linked sale or generates and links a new one, transmits, then reads the order again for the
 * caller. All steps share one connection, and progress is reported through the optional callback.
 * Standard exceptions from any step go through a single catch at the end.
 */
#include "tables/import/Controller.EntregaVenda.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/sale/Controller.Venda.h"
#include "persistence/bvConexao.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"
#include "till/UPDV.h"

using namespace bv;

std::unique_ptr<TEntrega> TController_EntregaVenda::GerarVenda(int32_t CodCaixa, int32_t CodEntrega,
                                                               bool UsarDataPedido, bool ExibeStatus,
                                                               bool Imprimir, bool ValidarProdutos,
                                                               const QString& CPF, const QString& Nome,
                                                               const TProgressoNFCe& OnProgresso,
                                                               db::Connection* conn)
{
  try {
    db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_EntregaVenda.GerarVenda"));
    auto entrega = TController_Entrega::GetEntrega(CodEntrega, c);
    // Never a sale for an order that has no row.
    if (entrega->Codentrega <= 0)
      throw Exception(QStringLiteral("Entrega %1 não localizada").arg(CodEntrega));
    // Zero or a negative CodCaixa falls back to the configured one.
    const int32_t caixa = CodCaixa > 0 ? CodCaixa : TController_Configuracao2::AppCodCaixa();
    int32_t codvenda = entrega->CodVenda;
    if (codvenda > 0) {
      // With a blank CPF the linked sale keeps its consumer, and Nome is ignored too.
      if (!CPF.trimmed().isEmpty()) {
        TController_Venda::LimpaCliente(codvenda, c);
        TController_Venda::SetConsumidor(codvenda, Nome.trimmed().left(45), CPF, c);
      }
    } else {
      if (OnProgresso) OnProgresso(0, QStringLiteral("Gerando a venda do pedido"));
      codvenda = TController_Venda::GerarVendaEntrega(caixa, entrega->Codentrega, UsarDataPedido,
                                                      ValidarProdutos, CPF, Nome, c);
      // Linked before transmission, so a repeated call after a failed one finds CodVenda above
      // zero and does not generate a second sale.
      TController_Entrega::SetCodVenda(entrega->Codentrega, codvenda, c);
    }
    if (OnProgresso) OnProgresso(0, QStringLiteral("Venda ") + QString::number(codvenda));
    TbvNFe nfe(c, ExibeStatus);
    nfe.OnProgresso = OnProgresso;
    if (UsarDataPedido) nfe.NaoAtualizarDataHora = true;
    // The first check runs before anything is sent; if it answers false, transmission is skipped.
    // Either refusal returns nullptr without undoing the link.
    if (!TPDV::ReceituarioPermiteEmissao(codvenda) || !nfe.TransmitirOuEmitida(codvenda, false)) return nullptr;
    TController_Entrega::SetCodVenda(entrega->Codentrega, codvenda, c);
    // Read after the link is stored, so the returned record reflects it; the copy loaded at the
    // start does not.
    auto r = TController_Entrega::GetEntrega(entrega->Codentrega, c);
    if (Imprimir) nfe.Imprimir80C(codvenda);
    return r;
  } catch (const std::exception& e) {
    bv::db::Relanca(e, QString::fromUtf8(e.what()));
  }
}
