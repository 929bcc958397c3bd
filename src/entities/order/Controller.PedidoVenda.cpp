/*
 * Reads sales orders, decides whether their payments can be imported, and ties an order to a sale
 * or releases it. The check works on the payment view, whose rows carry the order's totals, while
 * GetPagamentos reads the payment rows and falls back on the order's header. MarcaFaturado and
 * DesvinculaVenda are opposites that share one piece of state, the order's codvenda, where null
 * means free to claim.
 */
#include "entities/order/Controller.PedidoVenda.h"

#include "entities/order/Controller.PgtoPedidoVenda.h"
#include "entities/order/Controller.RelPagamentoPedidoVenda.h"
#include "platform/rtl/BrFormat.h"

using namespace bv;
using T = TPedidoVenda;
using R = TRelPagamentoPedidoVenda;

// On the caller's connection itself (never a private copy), so a claim joins the sale's transaction.
ibvDAO<T> TController_PedidoVenda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, false);
}

std::unique_ptr<T> TController_PedidoVenda::GetPedidoVenda(int32_t codpedidovenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codpedidovenda, codpedidovenda).Find(1);
  return dao->First();
}

std::unique_ptr<T> TController_PedidoVenda::GetDadosPagamento(int32_t codpedidovenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codpedidovenda, &T::CodFormaPagamento, &T::Valortotalpedido})
      .AddWhere(&T::Codpedidovenda, codpedidovenda)
      .Find(1);
  return dao->First();
}

std::unique_ptr<TObjectList<TPgtoPedidoVenda>> TController_PedidoVenda::GetPagamentos(int32_t codpedidovenda,
                                                                                     db::Connection* conn)
{
  auto lista = TController_PgtoPedidoVenda::GetPagamentos(codpedidovenda, conn);
  if (lista->Count() > 0) return lista;
  const auto cabecalho = GetDadosPagamento(codpedidovenda, conn);
  // The header stands in for missing rows: a total of 50.00 in form 3 becomes one line of 50.00 in
  // form 3. Without a form of payment the list stays empty.
  if (cabecalho->CodFormaPagamento > 0) {
    auto& linha = static_cast<TPgtoPedidoVenda&>(lista->AddNew());
    linha.Codpedidovenda = cabecalho->Codpedidovenda;
    linha.Codformapagamento = cabecalho->CodFormaPagamento;
    linha.Valorpagamento = cabecalho->Valortotalpedido;
  }
  return lista;
}

bool TController_PedidoVenda::ValidaPagamentos(int32_t codpedidovenda, QString& Mensagem, db::Connection* conn)
{
  const auto linhas = TController_RelPagamentoPedidoVenda::GetPagamentos(codpedidovenda, conn);
  const QString n = QStringLiteral("Pedido: ") + QString::number(codpedidovenda);
  if (linhas->Count() == 0) {
    // An order the view does not know has no payment to import.
    Mensagem = n + QStringLiteral(" Sem Pagamento");
    return false;
  }
  const R& primeira = (*linhas)[0];
  // The first row is enough, since the totals belong to the order and not to the line. Rounding
  // keeps floating-point residue from refusing an order: 30.0000001 matches 30.00, but 29.99 does
  // not.
  if (RoundABNT(primeira.Valortotalpedido, 2) != RoundABNT(primeira.Total_pago, 2)) {
    Mensagem = n + QStringLiteral(" Valor Total Difere do Total Pago");
    return false;
  }
  for (const auto& l : *linhas) {
    // Reached only when the totals agree, so an order of 50.00 with 0.00 paid has already been
    // refused for the difference.
    if (l->Codformapagamento < 1) {
      Mensagem = n + QStringLiteral(" Sem Pagamento");
      return false;
    }
    if (l->Nomepagamentonfce.toUpper() == u"SEM PAGAMENTO") {
      Mensagem = n + QStringLiteral(" Com Pagamento do Tipo Sem Pagamento");
      return false;
    }
  }
  return true;
}

// The test for null and the write are one statement; reading first and writing later would let two
// tills both see a free order. A second call for the same sale is refused too, as codvenda is no
// longer null.
bool TController_PedidoVenda::MarcaFaturado(int32_t codpedidovenda, int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  const QString codvendaTexto = QString::number(codvenda);
  // Only the three columns are written, and only while no sale holds the order.
  return dao->UpdateCondicional({CampoValor(&T::CodVenda, codvenda), CampoValor(&T::Status, "F"),
                                 CampoValor(&T::NumeroNfEcf, codvendaTexto)},
                                {CampoValor(&T::Codpedidovenda, codpedidovenda),
                                 NovoCampoValorNull(Membro<T>(&T::CodVenda).Nome())});
}

// Matches by codvenda, so one update releases the orders of the whole sale. MarcaFaturado tests
// codvenda and not the status, so an order left at "F" can be claimed again.
void TController_PedidoVenda::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Update({NovoCampoValorNull(Membro<T>(&T::CodVenda).Nome()), CampoValor(&T::NumeroNfEcf, QString())},
              {CampoValor(&T::CodVenda, CodVenda)});
}
