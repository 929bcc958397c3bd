/*
 * Handles tables and their orders: loading them, settling an order by a sale, cancelling, joining
 * tables and recalculating totals. A table points to its current order through Codpedido, and
 * LiberaMesa cuts that link in memory before the row is saved. Joining runs TransfereProdutos,
 * which copies the lines and fills a map from old to new line keys, and then
 * TransferePagamentosItens, which needs that map. Steps that belong together share one connection
 * inside EmTransacao. Dashboard events pass through EnfileiraMesa, which swallows their failures.
 */
#include "entities/order/Controller.Mesa.h"

#include "entities/config/Controller.Configuracao.h"
#include "entities/order/Controller.Pedido.h"
#include "entities/order/DTO.PagamentoProdutoPedido.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/product/stock/bvEstoque.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using T = TMesa;

namespace {

// The dashboard's table event; a failure of the queue never reaches the caller.
void EnfileiraMesa(int32_t codmesa, int32_t codpedido, const char* operacao)
{
  // The hook may be unset, and a table without an order has nothing to report, so either case
  // leaves quietly.
  if (!pedido::ganchos::EnfileirarMesaDashboard || codmesa <= 0 || codpedido <= 0) return;
  try {
    pedido::ganchos::EnfileirarMesaDashboard(codmesa, codpedido, QString::fromLatin1(operacao));
  } catch (...) {
  }
}

// An integer array parameter: the codes go as one value, never as statement text.
QString ArrayInteiros(const QList<int32_t>& v)
{
  // The codes 3, 7 and 12 become {3,7,12}, the PostgreSQL array text that the statement casts to
  // integer[]. An empty list gives {}.
  QStringList l;
  for (int32_t x : v)
    l << QString::number(x);
  return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Either link marks a line as an add-on, so a line with Sequenciaacrescimo 0 can still be one
// through Seq_Principal_Adicional.
bool LinhaAcrescimo(const TProdutoPedido& p)
{
  return p.Sequenciaacrescimo > 0 || p.Seq_Principal_Adicional > 0;
}

} // namespace

ibvDAO<T> TController_Mesa::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

ibvDAO<TPedido> TController_Mesa::GetDaoPedido(db::Connection* conn)
{
  return TController_Pedido::GetDao(conn);
}

ibvDAO<TProdutoPedido> TController_Mesa::GetDaoProdutoPedido(db::Connection* conn)
{
  return NewDAO<TProdutoPedido>(conn, true);
}

std::unique_ptr<T> TController_Mesa::GetMesa(int32_t Codmesa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codmesa, Codmesa).Find();
  return dao->First();
}

// Brings typed text to the form used for the name search: " 007 " becomes "7". Text that is not a
// whole number, or one too large for 64 bits, becomes "0".
QString TController_Mesa::NomeDigitado(const QString& Texto)
{
  bool ok = false;
  const qlonglong n = Texto.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : QStringLiteral("0");
}

// Loads a table by code or, when the code is not positive, by name, and attaches as much of its
// order as the flags ask for. ComProdutos and ComPagamentos have an effect only together with
// ComPedido, because the method returns before them otherwise.
std::unique_ptr<T> TController_Mesa::GetMesa(int32_t Codmesa, const QString& Nome, bool ComPedido, bool ComProdutos,
                                             bool ComPagamentos, bool IncluirCancelados, db::Connection* conn)
{
  auto dao = GetDao(conn);
  std::unique_ptr<T> mesa;
  // Neither a code nor a name: no table, rather than whichever comes first.
  if (Codmesa <= 0 && Nome.isEmpty()) {
    mesa = std::make_unique<T>();
  } else {
    if (Codmesa > 0)
      dao->AddWhere(&T::Codmesa, Codmesa);
    else
      dao->AddWhere(&T::Nome, NomeDigitado(Nome));
    // Should several tables share a name, the one with the lowest code is taken.
    dao->Order(&T::Codmesa).Find();
    mesa = dao->First();
  }
  if (!ComPedido) return mesa;
  // From here Pedido is set, even for a table without an order, where it is a default object with
  // CodPedido 0. Callers that reach through mesa->Pedido therefore pass ComPedido as true.
  mesa->Pedido = GetPedido(mesa->Codpedido, conn);
  if (ComProdutos) {
    // Add-on lines linked by Sequenciaacrescimo are left out here; code that must move them calls
    // GetProdutos itself.
    auto itens = GetProdutos(mesa->Pedido->CodPedido, IncluirCancelados, false, conn);
    while (itens->Count() > 0)
      mesa->Pedido->Produtos.Add(itens->Extract(0));
  }
  if (ComPagamentos) {
    // IncludirCancelados applies to the items; cancelled payments are left out in either case.
    auto pagamentos = GetPagamentos(mesa->Pedido->CodPedido, false, conn);
    while (pagamentos->Count() > 0)
      mesa->Pedido->Pagamentos.Add(pagamentos->Extract(0));
  }
  return mesa;
}

QString TController_Mesa::GetNomeMesa(int32_t Codmesa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Nome}).AddWhere(&T::Codmesa, Codmesa).Find();
  // The row count is tested because First() would answer a default object, whose empty name would
  // hide that the table does not exist.
  if (dao->Itens().Count() == 0) throw Exception(QStringLiteral("Mesa %1 não cadastrada").arg(Codmesa));
  return dao->Itens()[0].Nome;
}

std::unique_ptr<TPedido> TController_Mesa::GetPedido(int32_t CodPedido, db::Connection* conn)
{
  auto dao = GetDaoPedido(conn);
  dao->AddWhere(&TPedido::CodPedido, CodPedido).Find();
  return dao->First();
}

// Destroys the order and leaves the caller's pointer null, so calling it twice does no harm. The
// other Libera methods that take a unique_ptr work alike.
void TController_Mesa::LiberaObjetoPedido(std::unique_ptr<TPedido>& Pedido)
{
  Pedido.reset();
}

std::unique_ptr<TListaProdutoPedido> TController_Mesa::GetProdutos(int32_t CodPedido, bool IncluirCancelados,
                                                                   bool IncluirAcrescimos, db::Connection* conn)
{
  using P = TProdutoPedido;
  auto dao = GetDaoProdutoPedido(conn);
  dao->AddWhere(&P::Codpedido, CodPedido);
  // The filter looks at Sequenciaacrescimo alone. Lines linked just through
  // Seq_Principal_Adicional still come back and are told apart by LinhaAcrescimo.
  if (!IncluirAcrescimos) dao->AddWhere(&P::Sequenciaacrescimo, 0);
  if (!IncluirCancelados) dao->AddWhere(&P::Situacao, QStringLiteral("Válido"));
  // Lines entered in one statement share their insertion time; their keys keep them in order.
  dao->Order({NovoCampoOrder(Membro<P>(&P::Datahorainsercao).Nome(), tcoCrescente, true),
              NovoCampoOrder(Membro<P>(&P::Sequencia).Nome(), tcoCrescente, true)})
      .Find();
  return dao->ItensCopia();
}

std::unique_ptr<TListaPagamentoParcial> TController_Mesa::GetPagamentos(int32_t CodPedido, bool IncluirCancelados,
                                                                        db::Connection* conn)
{
  using P = TPagamentoParcial;
  auto dao = NewDAO<P>(conn, true);
  dao->AddWhere(&P::Codpedido, CodPedido);
  if (!IncluirCancelados) dao->AddWhere(&P::Cancelado, false);
  dao->Order(&P::Codpagamentoparcial).Find();
  return dao->ItensCopia();
}

// Takes the maximum over all lines of the order, cancelled and add-on lines included, as the order
// code is the only filter. FinalizaPedido uses it as closing time.
TDateTime TController_Mesa::GetUltimaInsercao(int32_t CodPedido, db::Connection* conn)
{
  using P = TProdutoPedido;
  auto dao = GetDaoProdutoPedido(conn);
  dao->CamposAgrupado({NovoCampoAgrupado(Membro<P>(&P::Datahorainsercao).Nome(), TCATMax)})
      .AddWhere(&P::Codpedido, CodPedido)
      .Find(1);
  return dao->First()->Datahorainsercao;
}

// Changes the object only; the caller must save it with Update. Codpedido is lost here, so a
// caller that still needs the order's code copies it first.
void TController_Mesa::LiberaMesa(T& Mesa)
{
  Mesa.Status = QStringLiteral("LIVRE");
  Mesa.Nomecliente.clear();
  Mesa.Fecharmesa = false;
  Mesa.Codpedido = 0;
  Mesa.TelefoneCliente.clear();
  Mesa.NomeCliente2.clear();
  Mesa.DataUltimoItem = Nullable<TDateTime>();
}

// Settles the order by the sale and frees its table. The caller's Pedido is changed as well: it
// comes back closed, with the sale's number and a closing time.
void TController_Mesa::FinalizaPedido(TPedido& Pedido, int32_t CodVenda, db::Connection* conn)
{
  if (Pedido.CodPedido <= 0) throw Exception(QStringLiteral("Pedido não localizado"));
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.FinalizaPedido"));
  // The order, its table and the dashboard's movement are written together.
  EmTransacao(c, [&] {
    auto mesa = GetMesa(Pedido.Codmesa, c);
    Pedido.Fechado = true;
    Pedido.CodVenda = CodVenda;
    // A closing time set earlier is kept; otherwise the time of the last line stands in for it.
    if (Pedido.Datahorafechamento.Val <= 0) Pedido.Datahorafechamento = GetUltimaInsercao(Pedido.CodPedido, c);
    // Only the columns settling changes: what other stations wrote to the order meanwhile stays.
    GetDaoPedido(c)->Update({&TPedido::Fechado, &TPedido::CodVenda, &TPedido::Datahorafechamento}, Pedido);
    // The table is freed only while it still points to this order. If order 80 is settled when its
    // table already holds order 90, the table stays as it is.
    if (mesa->Codmesa > 0 && mesa->Codpedido == Pedido.CodPedido) {
      LiberaMesa(*mesa);
      GetDao(c)->Update(*mesa);
    }
    EnfileiraMesa(Pedido.Codmesa, Pedido.CodPedido, "FINALIZACAO");
  });
}

// Writes null, not 0, since ReservaPedido asks for a null codvenda before it takes an order.
// Closing flag and status are not touched.
void TController_Mesa::DesvinculaVenda(int32_t CodVenda, db::Connection* conn)
{
  GetDaoPedido(conn)->Update({NovoCampoValorNull(Membro<TPedido>(&TPedido::CodVenda).Nome())},
                             {CampoValor(&TPedido::CodVenda, CodVenda)});
}

void TController_Mesa::SetCodVenda(int32_t CodPedido, int32_t CodVenda, db::Connection* conn)
{
  QList<TCampoValor> valor;
  // A sale number of 0 or below removes the link by writing null.
  if (CodVenda > 0)
    valor << CampoValor(&TPedido::CodVenda, CodVenda);
  else
    valor << NovoCampoValorNull(Membro<TPedido>(&TPedido::CodVenda).Nome());
  GetDaoPedido(conn)->Update(valor, {CampoValor(&TPedido::CodPedido, CodPedido)});
}

// Claims the order for a sale through a conditional update: it must have no sale yet and must not
// be cancelled. The conditions go along with the write, so no earlier read has to be relied on.
bool TController_Mesa::ReservaPedido(int32_t CodPedido, int32_t CodVenda, db::Connection* conn)
{
  const QString codvenda = Membro<TPedido>(&TPedido::CodVenda).Nome();
  return GetDaoPedido(conn)->UpdateCondicional(
      {CampoValor(&TPedido::CodVenda, CodVenda)},
      {CampoValor(&TPedido::CodPedido, CodPedido), NovoCampoValorNull(codvenda), CampoValor(&TPedido::Cancelado, false)});
}

// Like ReservaPedido, but a stored 0 also counts as free and the same sale may claim again. For an
// order held by sale 50, a call with 50 answers true and one with 51 false.
bool TController_Mesa::ReservaComanda(int32_t CodPedido, int32_t CodVenda, db::Connection* conn)
{
  if (CodPedido <= 0 || CodVenda <= 0) return false;
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.ReservaComanda")));
  // Test and write are one statement, so two stations cannot both take a free order. A closed
  // order is accepted only while a table with status ABERTA still points to it.
  q.SetSQL(QStringLiteral(
      "update pedido p set codvenda = :codvenda where p.codpedido = :codpedido and coalesce(p.cancelado, "
      "false) = false and (coalesce(p.codvenda, 0) = 0 or p.codvenda = :codvenda) and (coalesce(p.fechado, "
      "false) = false or "
      "exists (select 1 from mesa m where m.codpedido = p.codpedido and upper(trim(m.status)) = 'ABERTA'))"));
  q.ParamByName(u"codvenda").SetAsInteger(CodVenda);
  q.ParamByName(u"codpedido").SetAsInteger(CodPedido);
  // One changed row means the order was claimed; no row means that a condition failed or the order
  // does not exist.
  return q.ExecSQL() == 1;
}

// Works out the totals from the stored lines and writes nothing, so it can also answer "what if":
// SequenciasExcluidas leaves lines out, and ItemAlterado replaces the total of the stored line
// with the same Sequencia. An altered item that is not stored yet is not counted.
TTotaisPedido TController_Mesa::CalculaTotaisPedido(const TPedido& Pedido, const QList<int32_t>& SequenciasExcluidas,
                                                    const TProdutoPedido* ItemAlterado, db::Connection* conn)
{
  TTotaisPedido r;
  const bool liga = TController_Configuracao::CalculaComissao(conn);
  const double P = liga ? TController_Configuracao::ComissaoPedido(conn) : 0;
  // The commission needs the setting on, a positive rate and an order that does not waive it.
  // Otherwise base stays 0 and so does Comissao.
  const bool calcula = liga && !Pedido.Zerarcomissao && P > 0;

  using PP = TProdutoPedido;
  auto dao = GetDaoProdutoPedido(conn);
  // Only these columns are loaded, so other fields of the items hold defaults and must not be used
  // below.
  dao->Campos({&PP::Sequencia, &PP::Sequenciaacrescimo, &PP::Totalproduto, &PP::NaoCobrarTaxa,
               &PP::IndicadorRodizio, &PP::Quantidade})
      .AddWhere(&PP::Codpedido, Pedido.CodPedido)
      .AddWhere(&PP::Rodizio, false)
      .AddWhere(&PP::Situacao, QStringLiteral("Válido"))
      .Order(&PP::Sequencia)
      .Find();
  double base = 0;
  for (const auto& i : dao->Itens()) {
    if (i->Sequenciaacrescimo != 0 || SequenciasExcluidas.contains(i->Sequencia)) continue;
    const double v = ItemAlterado && ItemAlterado->Sequencia == i->Sequencia ? ItemAlterado->Totalproduto : i->Totalproduto;
    r.TotalProdutos += v;
    if (i->IndicadorRodizio) r.QtdRodizio += int32_t(i->Quantidade);
    // Items exempt from the fee count in TotalProdutos but not in the commission's base.
    if (calcula && !i->NaoCobrarTaxa) base += v;
  }
  if (base > 0) r.Comissao = RoundABNT(base * (P / 100), 2);
  // Sums of money kept to the cent: the columns hold them as floating point.
  r.TotalProdutos = RoundABNT(r.TotalProdutos, 2);
  // With products of 100.00, 20.00 of them exempt, and a rate of 10, the base is 80.00 and the
  // commission 8.00. An order surcharge of 5.00 and a discount of 3.00 then give 100 + 8 + 5 - 3 =
  // 110.00.
  r.TotalGeral = RoundABNT(r.TotalProdutos + r.Comissao + Pedido.Acrescimopedido - Pedido.Descontopedido, 2);
  return r;
}

// Recalculates from the stored lines and saves only the total columns, so it must run after the
// lines were written and on the same connection. An order that does not exist is passed over in
// silence.
void TController_Mesa::AtualizaTotaisPedido(int32_t CodPedido, db::Connection* conn)
{
  try {
    auto pedido = GetPedido(CodPedido, conn);
    if (pedido->CodPedido <= 0) return;
    const TTotaisPedido t = CalculaTotaisPedido(*pedido, {}, nullptr, conn);
    // Products, commission and grand total are each held in two columns, which have to be set
    // together to stay equal.
    pedido->ValortotalProd = t.TotalProdutos;
    pedido->Valortotalproduto = t.TotalProdutos;
    pedido->Acrescimo = t.Comissao;
    pedido->Valortotalcomissao = t.Comissao;
    pedido->ValorTotalGeral = t.TotalGeral;
    pedido->Valortotalnf = t.TotalGeral;
    pedido->QtdRodizio = t.QtdRodizio;
    GetDaoPedido(conn)->Update({&TPedido::ValortotalProd, &TPedido::Valortotalproduto, &TPedido::Acrescimo,
                                &TPedido::Valortotalcomissao, &TPedido::ValorTotalGeral, &TPedido::Valortotalnf,
                                &TPedido::QtdRodizio},
                               *pedido);
  } catch (const std::exception& e) {
    bv::db::Relanca(e, QString::fromUtf8(e.what()));
  }
}

// Frees a table whose order has no valid main line left and marks that order closed and cancelled.
// A table without an order, or any error, answers false.
bool TController_Mesa::FechaMesaSemItens(int32_t Codmesa, db::Connection* conn)
{
  try {
    db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.FechaMesaSemItens"));
    return EmTransacao(c, [&] {
      auto mesa = GetMesa(Codmesa, QString(), true, true, false, false, c);
      // Products were loaded without cancelled and add-on lines, so an order holding only those
      // counts as empty.
      if (mesa->Codmesa <= 0 || mesa->Pedido->CodPedido <= 0 || mesa->Pedido->Produtos.Count() > 0) return false;
      LiberaMesa(*mesa);
      mesa->Pedido->Fechado = true;
      mesa->Pedido->Cancelado = true;
      GetDao(c)->Update(*mesa);
      GetDaoPedido(c)->Update({&TPedido::Fechado, &TPedido::Cancelado}, *mesa->Pedido);
      return true;
    });
  } catch (const std::exception&) {
    return false;
  }
}

// Cancels an empty order by its own code. The table is read to make sure it still points to this
// order; its row is not written.
bool TController_Mesa::FechaPedidoSemItens(int32_t CodPedido, db::Connection* conn)
{
  auto pedido = GetPedido(CodPedido, conn);
  if (pedido->CodPedido <= 0) return false;
  const auto mesa = GetMesa(pedido->Codmesa, conn);
  if (mesa->Codpedido != pedido->CodPedido || GetProdutos(CodPedido, false, false, conn)->Count() > 0) return false;
  pedido->Cancelado = true;
  pedido->Datahorafechamento = Now();
  GetDaoPedido(conn)->Update({&TPedido::Cancelado, &TPedido::Datahorafechamento}, *pedido);
  return true;
}

// Frees the table and cancels its order in one transaction. With RaiseOnError an error reaches the
// caller; without it the answer is false.
bool TController_Mesa::CancelaMesa(int32_t Codmesa, const QString& Motivo, bool RaiseOnError, db::Connection* conn)
{
  int32_t codpedido = 0;
  try {
    db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.CancelaMesa"));
    EmTransacao(c, [&] {
      auto mesa = GetMesa(Codmesa, c);
      auto pedido = GetPedido(mesa->Codpedido, c);
      if (mesa->Codmesa <= 0) throw Exception(QStringLiteral("Mesa / Comanda não localizada"));
      // Taken before LiberaMesa sets the table's Codpedido to 0; the steps below work with this
      // copy.
      codpedido = pedido->CodPedido;
      LiberaMesa(*mesa);
      pedido->Fechado = true;
      pedido->Cancelado = true;
      pedido->MotivoCancelamentoPedido = Motivo.left(255);
      pedido->Datahorafechamento = Now();
      GetDao(c)->Update(*mesa);
      // A table that has no order is simply freed; there are no stock or cash entries to undo.
      if (codpedido <= 0) return;
      GetDaoPedido(c)->Update({&TPedido::Fechado, &TPedido::Cancelado, &TPedido::MotivoCancelamentoPedido,
                               &TPedido::Datahorafechamento},
                              *pedido);
      TbvEstoque::New(c)->Saida()->VoltaOperacao(TTipoMovimentacao::tmPedido, codpedido, false);
      // Unlike the dashboard event below, an exception here is not swallowed: it leaves the
      // transaction block and the cancellation fails.
      pedido::ganchos::ExcluirLivroCaixaPedido(codpedido, c);
      EnfileiraMesa(Codmesa, codpedido, "CANCELAMENTO");
    });
  } catch (const std::exception& e) {
    if (RaiseOnError) bv::db::Relanca(e, QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

void TController_Mesa::LiberaObjetoMesa(std::unique_ptr<T>& Mesa)
{
  Mesa.reset();
}

void TController_Mesa::LiberaObjetoAcaoMesa(std::unique_ptr<TAcaoMesa>& Acao)
{
  Acao.reset();
}

void TController_Mesa::LiberaListaProdutos(std::unique_ptr<TListaProdutoPedido>& Lista)
{
  Lista.reset();
}

// The setting is a flag: true words the messages for "Mesa", false for "Comanda".
QString TController_Mesa::TipoMesa(db::Connection* conn)
{
  auto cfg = TController_Configuracao::GetDao(conn);
  cfg->Campos({&TConfiguracao::Tipomesa}).Find(1);
  return cfg->First()->Tipomesa ? QStringLiteral("Mesa") : QStringLiteral("Comanda");
}

// An empty answer means the table may be joined; otherwise the text is the reason for the refusal.
// Any status other than LIVRE passes.
QString TController_Mesa::ValidaMesaJuntar(const T& Mesa, db::Connection* conn)
{
  if (Mesa.Codmesa <= 0) return TipoMesa(conn) + QStringLiteral(" não encontrada!");
  if (Mesa.Status == u"LIVRE") return QStringLiteral("Somente ") + TipoMesa(conn) + QStringLiteral(" ABERTA pode ser adicionada");
  return QString();
}

// Moves the lines and payments of the listed tables to the target's order. Refusals and standard
// exceptions come back as Acao "Mensagem" with a text, success as "Mesa Juntar OK", so the caller
// has to look at Acao.
std::unique_ptr<TAcaoMesa> TController_Mesa::JuntarMesas(const T& MesaDestino, TObjectList<T>& Mesas,
                                                         db::Connection* conn)
{
  auto acao = std::make_unique<TAcaoMesa>();
  const auto recusa = [&](const T& m, const QString& motivo) {
    acao->Acao = QStringLiteral("Mensagem");
    acao->Mensagem = TipoMesa(conn) + QStringLiteral(": ") + m.Nome + QStringLiteral("\\n") + motivo;
  };
  try {
    db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.JuntarMesas"));
    const QString tipo = TipoMesa(c);
    auto destino = GetMesa(MesaDestino.Codmesa, QString(), true, false, false, false, c);
    QString motivo = ValidaMesaJuntar(*destino, c);
    if (!motivo.isEmpty()) {
      recusa(*destino, motivo);
      return acao;
    }
    // Each listed table is read again, so the join works on stored values and not on what the
    // caller's screen held. All of them are checked before the first write.
    for (int i = 0; i < Mesas.Count(); ++i) {
      auto lida = GetMesa(Mesas[i].Codmesa, QString(), true, false, true, false, c);
      // The order is taken out before the field copy and then handed over whole, so Mesas[i]
      // becomes its only owner.
      auto pedidoLido = std::move(lida->Pedido);
      CopyObject(*lida, Mesas[i]);
      Mesas[i].Pedido = std::move(pedidoLido);
      motivo = ValidaMesaJuntar(Mesas[i], c);
      if (!motivo.isEmpty()) {
        recusa(Mesas[i], motivo);
        return acao;
      }
    }
    // One transaction: a failure half-way leaves every table and order as it was.
    QList<QPair<int32_t, int32_t>> canceladas;
    EmTransacao(c, [&] {
      int32_t pessoas = destino->Numpessoas;
      QStringList nomes;
      const auto saida = TbvEstoque::New(c)->Saida();
      QList<int32_t> juntadas{destino->Codmesa};
      for (const auto& s : Mesas) {
        // The target, or a table listed twice, is joined once only: never into itself.
        if (juntadas.contains(s->Codmesa)) continue;
        juntadas << s->Codmesa;
        TPedido& pedido = *s->Pedido;
        pessoas += s->Numpessoas;
        // Add-on lines are included, since TransfereProdutos has to link them to the copies of
        // their main lines.
        auto itens = GetProdutos(s->Codpedido, false, true, c);
        // The old order's stock movement is reversed first, because TransfereProdutos books each
        // copied line anew; without this the goods would be taken out twice.
        saida->VoltaOperacao(TTipoMovimentacao::tmPedido, s->Codpedido, false);
        QMap<int32_t, int32_t> sequencias;
        TransfereProdutos(*itens, destino->Codpedido, s->Codmesa, 2, QString(), sequencias, c);
        // Must follow the transfer, which fills the map of old and new line keys.
        TransferePagamentosItens(sequencias, destino->Codpedido, c);
        // LiberaMesa zeroes the code on the next line, and the cancellation event still needs it.
        const int32_t codpedido = s->Codpedido;
        LiberaMesa(*s);
        GetDao(c)->Update(*s);
        pedido.Fechado = true;
        pedido.Cancelado = true;
        pedido.Situacao = (QStringLiteral("JUNTOU NA ") + tipo + QStringLiteral(": ") + destino->Nome).left(100);
        GetDaoPedido(c)->Update({&TPedido::Fechado, &TPedido::Cancelado, &TPedido::Situacao}, pedido);
        // These are the payments read without the cancelled ones, so cancelled payments stay with
        // the old order.
        for (const auto& p : pedido.Pagamentos) {
          p->Codpedido = destino->Codpedido;
          NewDAO<TPagamentoParcial>(c, true)->Update({&TPagamentoParcial::Codpedido}, *p);
        }
        canceladas << qMakePair(s->Codmesa, codpedido);
        nomes << s->Nome;
      }
      // The target's own guests plus those of each joined table: 2, 3 and 4 give 9.
      destino->Pedido->Numpessoas = pessoas;
      // The column holds 100 characters: a long list of names is cut rather than failing the join.
      destino->Pedido->Situacao =
          (QStringLiteral("JUNTOU DA ") + tipo + QStringLiteral(": ") + nomes.join(QStringLiteral(", "))).left(100);
      GetDaoPedido(c)->Update({&TPedido::Situacao, &TPedido::Numpessoas}, *destino->Pedido);
      for (const auto& [codmesa, codpedido] : canceladas)
        EnfileiraMesa(codmesa, codpedido, "CANCELAMENTO");
      EnfileiraMesa(destino->Codmesa, destino->Codpedido, "ATUALIZACAO");
    });
    acao->Acao = QStringLiteral("Mesa Juntar OK");
    acao->Mensagem = tipo + QStringLiteral(" Juntada com sucesso!");
  } catch (const std::exception& e) {
    acao->Acao = QStringLiteral("Mensagem");
    acao->Mensagem = QStringLiteral("Ocorreu um erro ao Juntar - ") + QString::fromUtf8(e.what());
  }
  return acao;
}

// Copies the lines into the target order as new rows; the source rows are not changed here. The
// objects in Itens are altered and end up describing the copies. Sequencias receives old key to
// new key for each line. Modo 0 clears the print marks and queues the lines again, 2 records the
// table of origin and sets impressao to "1", and other values leave both alone.
void TController_Mesa::TransfereProdutos(TObjectList<TProdutoPedido>& Itens, int32_t CodPedidoDestino,
                                         int32_t CodMesaOrigem, int Modo, const QString& Observacao,
                                         QMap<int32_t, int32_t>& Sequencias, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.TransfereProdutos"));
  EmTransacao(c, [&] {
    auto dao = GetDaoProdutoPedido(c);
    const auto saida = TbvEstoque::New(c)->Saida();
    QList<int32_t> novas;
    const auto copia = [&](TProdutoPedido& i) {
      const int32_t antiga = i.Sequencia;
      // Key 0 makes InsertOrUpdate insert a row; afterwards the field holds the new key, which the
      // map and the stock booking rely on.
      i.Sequencia = 0;
      i.Codpedido = CodPedidoDestino;
      i.Sequenciaapp = 0;
      i.Imei.clear();
      i.Situacao = QStringLiteral("Válido");
      i.MotivoCancelamento.clear();
      // The copy starts without any stock history, as BaixaItem below books it for the first time.
      i.BaixouEstoque = false;
      i.VoltouEstoque = false;
      i.CodBaixar = 0;
      i.CodProducao = 0;
      i.QuantidadeProduto = 0;
      if (Modo == 0) {
        i.impressao.clear();
        i.Datahoraimpressao = TDateTime();
      } else if (Modo == 2) {
        i.Codmesaorigem = CodMesaOrigem;
        i.impressao = QStringLiteral("1");
      }
      dao->InsertOrUpdate(i);
      Sequencias[antiga] = i.Sequencia;
      saida->BaixaItem(TTipoMovimentacao::tmPedido, i.Sequencia);
    };
    for (const auto& i : Itens) {
      if (LinhaAcrescimo(*i)) continue;
      // The remark is appended to main lines only.
      i->Observacoes += Observacao;
      copia(*i);
      novas << i->Sequencia;
    }
    for (const auto& i : Itens) {
      if (!LinhaAcrescimo(*i)) continue;
      // Links are translated before the copy is stored. One whose main line is not among Itens
      // keeps its value.
      if (Sequencias.contains(i->Sequenciaacrescimo)) i->Sequenciaacrescimo = Sequencias.value(i->Sequenciaacrescimo);
      if (Sequencias.contains(i->Seq_Principal_Adicional))
        i->Seq_Principal_Adicional = Sequencias.value(i->Seq_Principal_Adicional);
      copia(*i);
      // Add-ons tied only by Seq_Principal_Adicional join the print list as lines of their own;
      // those with Sequenciaacrescimo do not.
      if (i->Sequenciaacrescimo == 0) novas << i->Sequencia;
    }
    // Runs once all copies are stored, because the totals are read back from the table.
    AtualizaTotaisPedido(CodPedidoDestino, c);
    if (Modo == 0) AtualizaImpressaoItens(CodPedidoDestino, novas, true, false, c);
  });
}

void TController_Mesa::TransferePagamentosItens(const QMap<int32_t, int32_t>& Sequencias, int32_t CodPedidoDestino,
                                                db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.TransferePagamentosItens"));
  using PP = TPagamentoProdutoPedido;
  EmTransacao(c, [&] {
    for (auto it = Sequencias.cbegin(); it != Sequencias.cend(); ++it)
      NewDAO<PP>(c, true)->Update({CampoValor(&PP::Sequencia, it.value()), CampoValor(&PP::Codpedido, CodPedidoDestino)},
                                  {CampoValor(&PP::Sequencia, it.key())});
  });
}

// Sets impressao to '0' on valid lines where it is still null. Somente limits this to the listed
// lines and Exceto to the lines not listed; both together take the whole order and ignore the
// list, and neither does nothing.
void TController_Mesa::AtualizaImpressaoItens(int32_t CodPedido, const QList<int32_t>& ListaSequencias, bool Somente,
                                              bool Exceto, db::Connection* conn)
{
  if (!Somente && !Exceto) return;
  // With just one of the flags set, an empty list ends the call, for Exceto too.
  if (Somente != Exceto && ListaSequencias.isEmpty()) return;
  QString sql = QStringLiteral("update produtopedido set impressao = '0' where codpedido = :codpedido "
                               "and situacao = 'Válido' and impressao is null");
  if (Somente && !Exceto)
    sql += QStringLiteral(" and sequencia = any(cast(:sequencias as integer[]))");
  else if (Exceto && !Somente)
    sql += QStringLiteral(" and sequencia <> all(cast(:sequencias as integer[]))");
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.AtualizaImpressaoItens")));
  q.SetSQL(sql);
  q.ParamByName(u"codpedido").SetAsInteger(CodPedido);
  // The parameter exists only when one of the two clauses was added, so this condition must match
  // theirs.
  if (Somente != Exceto) q.ParamByName(u"sequencias").SetAsString(ArrayInteiros(ListaSequencias));
  q.ExecSQL();
}
