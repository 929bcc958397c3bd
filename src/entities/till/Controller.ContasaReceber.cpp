/*
 * Maintains the instalments customers owe: it saves and deletes them, ties them to orders, sales
 * and payments, and reopens settled ones. For a reopening, ReabrirParcela opens a transaction in
 * which Reabre takes the customer's lock, reads the instalment again, finds the settlement it
 * belongs to and the remainder rows that settlement made, and refuses before anything is deleted
 * or reopened. Only then are the open remainders removed and the instalments reopened.
 * TravaCliente holds back only code that calls it too, so other routines that settle or reopen for
 * a customer need to take it first, inside their own transaction.
 */
#include "entities/till/Controller.ContasaReceber.h"

#include "entities/till/Controller.LivroCaixa.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

#include <QSet>

using namespace bv;
using T = TContasaReceber;

namespace {

// One of the statements that remove what a settlement linked to an instalment (the table name comes
// from the code, the key is bound).
void ExcluiLigados(const char* tabela, int32_t cod, db::Connection* conn)
{
  // The connection is taken from the DAO so that this statement runs where the DAO's own updates
  // run, also when conn is null.
  db::Query q(TController_ContasaReceber::GetDao(conn)->Conn());
  // The linked tables spell the key codcontasareceber, while the instalment's own key is
  // codcontasarecebeer; the two are easily confused.
  q.SetSQL(QStringLiteral("delete from %1 where codcontasareceber=:codcontasareceber").arg(QLatin1String(tabela)));
  q.ParamByName(u"codcontasareceber").SetAsInteger(cod);
  q.ExecSQL();
}

// Counts the matching rows in the database instead of loading them.
bool Existe(const TCampoValor& condicao, db::Connection* conn)
{
  auto dao = TController_ContasaReceber::GetDao(conn);
  dao->Campos({&T::Codcontasarecebeer}).AddWhere(condicao);
  return dao->Count() > 0;
}

} // namespace

ibvDAO<T> TController_ContasaReceber::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_ContasaReceber::Salvar(T& Conta, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(Conta, 0);
}

void TController_ContasaReceber::Excluir(int32_t Codcontasarecebeer, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codcontasarecebeer, Codcontasarecebeer)}, 0);
}

std::unique_ptr<T> TController_ContasaReceber::GetContaReceber(int32_t Codcontasarecebeer, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codcontasarecebeer, Codcontasarecebeer).Find(1);
  return dao->First();
}

// Gives the rows whose Resto holds this key, the remainders left by settling it, as copies that
// outlive the DAO and belong to the caller.
std::unique_ptr<TObjectList<T>> TController_ContasaReceber::GetRestos(int32_t Codcontasarecebeer, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Resto, Codcontasarecebeer).Find(0);
  return dao->ItensCopia();
}

void TController_ContasaReceber::ExcluirMovimentoPlanoConta(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("movimentoplanoconta", cod, conn);
}

void TController_ContasaReceber::ExcluirLivroCaixaBanco(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("livrocaixabanco", cod, conn);
}

void TController_ContasaReceber::ExcluirPgtoContasAReceber(int32_t cod, db::Connection* conn)
{
  // PostgreSQL folds unquoted names to lower case, so the capitals reach the same table as
  // pgtocontasareceber would.
  ExcluiLigados("PGTOCONTASARECEBER", cod, conn);
}

void TController_ContasaReceber::ExcluirReciboQuitacao(int32_t cod, db::Connection* conn)
{
  ExcluiLigados("reciboquitacao", cod, conn);
}

namespace {

// A settled instalment as the reopening reads it.
struct TLinhaQuitada final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codcontasarecebeer = 0;
  // All text: the date comes already formatted as DD/MM/YYYY because it is only shown in a
  // message, and a null reads as empty.
  QString Documento, Situacao, Dataquitacao, Horaquitacao;
  // 0 stands for null in both: no settlement group, no customer.
  int32_t Grupo = 0, Codcliente = 0;
};
const bv::EntityMeta& TLinhaQuitada::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaQuitada>("Controller.ContasaReceber.TLinhaQuitada")
                                   .prop(BV_MEMBRO(Codcontasarecebeer))
                                   .prop(BV_MEMBRO(Documento))
                                   .prop(BV_MEMBRO(Situacao))
                                   .prop(BV_MEMBRO(Dataquitacao))
                                   .prop(BV_MEMBRO(Horaquitacao))
                                   .prop(BV_MEMBRO(Grupo))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .build();
  return m;
}
using Linhas = std::vector<TLinhaQuitada>;

// Writes the keys as a PostgreSQL array literal: 4 and 7 give {4,7}. No keys give {}, which "=
// any" matches with no row and "<> all" with every row.
QString ListaSql(const QList<int32_t>& chaves)
{
  QStringList l;
  for (const int32_t k : chaves) l << QString::number(k);
  return u'{' + l.join(u',') + u'}';
}

QList<int32_t> Chaves(const Linhas& linhas)
{
  QList<int32_t> r;
  for (const auto& l : linhas) r << l.Codcontasarecebeer;
  return r;
}

// The instalments that meet `onde` (`:k` is the array of keys given), by key, locked when asked: rows are
// always taken in the order of their keys.
Linhas Le(db::Connection* c, const char* onde, const QList<int32_t>& chaves, bool trava)
{
  // With trava the rows are locked in key order. Two tills that want overlapping sets then wait
  // for each other instead of each holding a row the other needs.
  db::Query q(c);
  q.SetSQL(QStringLiteral("select codcontasarecebeer, coalesce(documento, '') as documento, coalesce(situacao, '0') "
                          "as situacao, coalesce(to_char(dataquitacao, 'DD/MM/YYYY'), '') as dataquitacao, "
                          "coalesce(horaquitacao, '') as horaquitacao, coalesce(grupoquitacaoresto, 0) as grupo, "
                          "coalesce(codcliente, 0) as codcliente from contasareceber where %1 order by "
                          "codcontasarecebeer%2")
               .arg(QLatin1String(onde), trava ? QStringLiteral(" for update") : QString()));
  // One text parameter serves each place where the condition uses :k, and the SQL casts it to an
  // integer array.
  q.ParamByName(u"k").SetAsString(ListaSql(chaves));
  q.Open();
  return bv::LeLinhas<TLinhaQuitada>(q);
}

// Finds rows whatever their state, so that the caller can itself tell a missing instalment from
// one that is no longer settled.
const char* const kChave = "codcontasarecebeer = any(cast(:k as integer[]))";
const char* const kQuitada = "codcontasarecebeer = any(cast(:k as integer[])) and situacao = '1'";
const char* const kGrupo = "grupoquitacaoresto = any(cast(:k as integer[])) and situacao = '1'";
// Remainders of the given keys that are not among those keys. For {10,11}, a row 12 with resto 10
// is returned and row 11 is not, even if its resto is 10. The state is not tested, because Reabre
// must also see remainders that were settled later.
const char* const kRestos = "resto = any(cast(:k as integer[])) and codcontasarecebeer <> all(cast(:k as integer[]))";

// The settled instalments of the settlement that closed this one, locked when asked: its group, or the
// instalment alone when it has none.
Linhas Quitacao(db::Connection* c, const TLinhaQuitada& p, bool trava)
{
  // Both conditions ask for situacao '1', so an instalment reopened meanwhile is absent from the
  // answer. Reabre relies on that to notice the change.
  return p.Grupo > 0 ? Le(c, kGrupo, {p.Grupo}, trava) : Le(c, kQuitada, {p.Codcontasarecebeer}, trava);
}

// The customer of the routines of settlements stored without a group: null (every one) for a row without.
void Cliente(db::Query& q, int32_t Codcliente)
{
  if (Codcliente > 0)
    q.ParamByName(u"c").SetAsInteger(Codcliente);
  else {
    // The type is set before the value is cleared because a null says nothing of the type it
    // should be bound as.
    q.ParamByName(u"c").SetDataType(db::ftInteger);
    q.ParamByName(u"c").Clear();
  }
}

// Settled without a group beside a remainder of a settlement that could not be linked.
bool SemVinculo(db::Connection* c, const TLinhaQuitada& p)
{
  db::Query q(c);
  // A count gives a row even when nothing matches, so the result is read without testing for an
  // empty query. The cast is there because count answers a bigint.
  q.SetSQL(QStringLiteral("select count(*)::integer as candidatas from quitacaosemgrupo(:c) where membro = :k"));
  Cliente(q, p.Codcliente);
  q.ParamByName(u"k").SetAsInteger(p.Codcontasarecebeer);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// The remainder rows a settlement made, locked.
Linhas Restos(db::Connection* c, const Linhas& quitacao)
{
  return Le(c, kRestos, Chaves(quitacao), true);
}

// The refusal of a reopening whose remainder was settled later: the chain is followed to the settlement
// that can be reopened now, the one the operator reopens first.
QString Bloqueio(db::Connection* c, const TLinhaQuitada& nomeada, TLinhaQuitada alvo)
{
  // The keys already visited end the loop should remainders refer back to each other. Without them
  // a circular chain would never finish.
  QSet<int32_t> vistas{nomeada.Codcontasarecebeer};
  while (!vistas.contains(alvo.Codcontasarecebeer)) {
    vistas.insert(alvo.Codcontasarecebeer);
    // Read without locks, since the chain only serves the text of a refusal and nothing is changed
    // from it.
    const Linhas quitacao = Quitacao(c, alvo, false);
    Linhas seguinte;
    for (const auto& r : Le(c, kRestos, Chaves(quitacao), false))
      if (r.Situacao == QLatin1String("1")) seguinte.push_back(r);
    if (seguinte.empty()) break;
    // Follows the settled remainder with the lowest key. If 10 left 12, 12 left 15 and 15 has no
    // settled remainder, the loop goes from 12 to 15 and the message for 10 tells the operator to
    // reopen 15 first.
    alvo = seguinte.front();
  }
  QString quando;
  if (!alvo.Dataquitacao.isEmpty()) quando = QStringLiteral(", Quitada em ") + alvo.Dataquitacao;
  // The time is added only after a date; alone it would tell the operator nothing.
  if (!quando.isEmpty() && !alvo.Horaquitacao.isEmpty()) quando += QStringLiteral(" às ") + alvo.Horaquitacao;
  // The three values go in with one arg call, so a "%2" inside a document number is not taken for
  // a placeholder.
  return QStringLiteral("A Parcela %1 Não Pode Ser Reaberta: o Resto da Sua Quitação Foi Quitado Depois. Reabra "
                        "Primeiro a Parcela %2%3. Nenhuma Parcela Foi Reaberta.")
      .arg(nomeada.Documento, alvo.Documento, quando);
}

// Removes what a settlement linked to an instalment.
void ExcluiLigadas(int32_t cod, db::Connection* conn)
{
  using C = TController_ContasaReceber;
  // Serves both the instalments reopened and the remainders deleted. For a remainder it has to run
  // before the row itself goes, so that no linked record is left pointing at a missing instalment.
  C::ExcluirMovimentoPlanoConta(cod, conn);
  TController_LivroCaixa::ExcluirPorContasaReceber(cod, conn);
  C::ExcluirLivroCaixaBanco(cod, conn);
  C::ExcluirPgtoContasAReceber(cod, conn);
  C::ExcluirReciboQuitacao(cod, conn);
}

// One instalment open again, without its group and what its settlement linked to it.
void ReabreUma(int32_t Codcontasarecebeer, const QString& Tipo, db::Connection* conn)
{
  using C = TController_ContasaReceber;
  // Read for its Valor, which becomes the outstanding amount again: an instalment of 100 with 60
  // received goes back to 0 received and 100 outstanding.
  const auto conta = C::GetContaReceber(Codcontasarecebeer, conn);
  const QList<TCampoValor> chave{CampoValor(&T::Codcontasarecebeer, Codcontasarecebeer)};
  C::GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::DataRecebido).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::CodVendedorQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::DataQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::HoraQuitacao).Nome()),
                           NovoCampoValorNull(Membro<T>(&T::Codpgtomovimentoecf).Nome()),
                           CampoValor(&T::ValorRecebido, 0.0), CampoValor(&T::Valorresto, conta->Valor),
                           CampoValor(&T::Situacao, QStringLiteral("0"))},
                          chave);
  db::Query g(C::GetDao(conn)->Conn());
  // Leaving the group in place would tie the open instalment to its old settlement. The null test
  // avoids a second write to rows that had no group.
  g.SetSQL(QStringLiteral("update contasareceber set grupoquitacaoresto = null where codcontasarecebeer = :k and "
                          "grupoquitacaoresto is not null"));
  g.ParamByName(u"k").SetAsInteger(Codcontasarecebeer);
  g.ExecSQL();
  ExcluiLigadas(Codcontasarecebeer, conn);
  // Tipo only chooses which mark records how the instalment was reopened: "1" by itself, "2" with
  // its settlement group. With any other value it is reopened without a mark.
  if (Tipo == QLatin1String("1"))
    C::GetDao(conn)->Update({CampoValor(&T::ParcelaReaberta, true)}, chave);
  else if (Tipo == QLatin1String("2"))
    C::GetDao(conn)->Update({CampoValor(&T::ParcelaReabertaGrupoQuitacao, true)}, chave);
}

// Reopens the settlement of the named instalment, under the customer's lock: a settlement that left a
// remainder whole (its open remainder removed), one in full by the instalment alone. Nothing is reopened
// that a later settlement built on.
QList<int32_t> Reabre(int32_t Codcontasarecebeer, const QString& Tipo, db::Connection* conn)
{
  using C = TController_ContasaReceber;
  db::Connection* c = C::GetDao(conn)->Conn();
  // This first read takes no lock and serves to learn the customer, whose lock must be held before
  // anything is decided.
  Linhas lida = Le(c, kChave, {Codcontasarecebeer}, false);
  if (lida.empty()) return {};
  C::TravaCliente(lida.front().Codcliente, conn);
  // A settled row without a group may belong to a settlement stored before groups existed, so the
  // database routine gets the chance to link it. It is called through a select, hence Open, and
  // its answer is not used.
  if (lida.front().Grupo == 0 && lida.front().Situacao == QLatin1String("1")) {
    db::Query v(c);
    v.SetSQL(QStringLiteral("select vinculaquitacoessemgrupo(:c) as ligadas"));
    Cliente(v, lida.front().Codcliente);
    v.Open();
  }
  // Read again because another till may have changed the row while the lock was awaited, and the
  // linking above may have given it a group. The decisions below rest on this reading.
  lida = Le(c, kChave, {Codcontasarecebeer}, false);
  if (lida.empty()) return {};
  const TLinhaQuitada nomeada = lida.front();
  // Prepared once because two checks throw it: the one on the state just read and the one after
  // the rows are locked.
  const EReaberturaRecusada alterada(QStringLiteral("A Parcela %1 Já Foi Reaberta ou Alterada em Outro Caixa! "
                                                    "Nenhuma Parcela Foi Reaberta.")
                                         .arg(nomeada.Documento));
  if (nomeada.Situacao != QLatin1String("1")) throw alterada;
  if (nomeada.Grupo == 0 && SemVinculo(c, nomeada))
    throw EReaberturaRecusada(QStringLiteral("A Parcela %1 Foi Quitada com Resto Antes do Agrupamento das Quitações "
                                             "e Suas Parcelas Não Puderam Ser Identificadas: Ela Não Pode Ser "
                                             "Reaberta no Caixa. Nenhuma Parcela Foi Reaberta.")
                                  .arg(nomeada.Documento));
  // The settlement's rows locked in the order of their keys; a writer that changed the named one since
  // is told as another till.
  Linhas quitacao = Quitacao(c, nomeada, true);
  // Under read committed, for update tests the condition again after waiting on another writer. If
  // that writer reopened the named row, it drops out of the list and the reopening is refused
  // instead of repeated.
  if (!Chaves(quitacao).contains(Codcontasarecebeer)) throw alterada;
  const Linhas restos = Restos(c, quitacao);
  // Settled in full, each instalment took only its own amount.
  if (restos.empty()) quitacao = {nomeada};
  // Every remainder is checked before the first is deleted, so one settled remainder refuses the
  // whole reopening.
  for (const auto& r : restos)
    if (r.Situacao == QLatin1String("1")) throw EReaberturaRecusada(Bloqueio(c, nomeada, r));
  for (const auto& r : restos) {
    ExcluiLigadas(r.Codcontasarecebeer, conn);
    C::Excluir(r.Codcontasarecebeer, conn);
  }
  // If instalments 10 and 11 were settled together and left a remainder, both reopen whichever was
  // named; settled in full, only the named one does. The keys returned are the ones reopened.
  for (const auto& p : quitacao) ReabreUma(p.Codcontasarecebeer, Tipo, conn);
  return Chaves(quitacao);
}

} // namespace

// The lock has two parts, a hash naming this purpose and the customer's code, so it does not
// collide with single-key advisory locks. It is held until the transaction ends, so outside one it
// would be gone as soon as the statement finished. Customer 0 is one lock shared by all
// instalments without a customer. The cast to text gives the query a readable column, as the
// function returns void.
void TController_ContasaReceber::TravaCliente(int32_t Codcliente, db::Connection* conn)
{
  db::Query q(GetDao(conn)->Conn());
  q.SetSQL(QStringLiteral("select pg_advisory_xact_lock(hashtext('contasareceber'), :c)::text as tomou"));
  q.ParamByName(u"c").SetAsInteger(Codcliente);
  q.Open();
}

QList<int32_t> TController_ContasaReceber::ReabrirParcela(int32_t Codcontasarecebeer, const QString& Tipo,
                                                          db::Connection* conn)
{
  if (Codcontasarecebeer <= 0) return {};
  // The transaction spans the lock, the checks and the writes. An exception from Reabre leaves
  // through it, so a failure halfway must not keep some instalments reopened and others settled.
  return EmTransacao(GetDao(conn)->Conn(), [&] { return Reabre(Codcontasarecebeer, Tipo, conn); });
}

// Both keys must match, so instalments already moved to another sale or cleared by
// DesvincularPagamento are not deleted.
void TController_ContasaReceber::ExcluirPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codvenda, Pagamento.Codvenda),
                        CampoValor(&T::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)},
                       0);
}

// Keeps the instalments owed but clears both keys, after which they can no longer be found by this
// payment.
void TController_ContasaReceber::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Update(
      {NovoCampoValorNull(Membro<T>(&T::Codvenda).Nome()), NovoCampoValorNull(Membro<T>(&T::Codpgtomovimentoecf).Nome())},
      {CampoValor(&T::Codvenda, Pagamento.Codvenda), CampoValor(&T::Codpgtomovimentoecf, Pagamento.Codpgtomovimentoecf)});
}

void TController_ContasaReceber::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                                     db::Connection* conn)
{
  // The old payment alone selects the rows, whatever sale they carry, and both keys change in one
  // update so that no row pairs the new payment with the old sale.
  GetDao(conn)->Update({CampoValor(&T::Codvenda, CodVendaNova), CampoValor(&T::Codpgtomovimentoecf, CodPgtoNovo)},
                       {CampoValor(&T::Codpgtomovimentoecf, CodPgtoAntigo)});
}

bool TController_ContasaReceber::ExistePorPedidoVenda(int32_t Codpedidovenda, db::Connection* conn)
{
  return Existe(CampoValor(&T::Codpedidovenda, Codpedidovenda), conn);
}

bool TController_ContasaReceber::ExistePorPgtoPedidoVenda(int32_t CodPgtoPedidoVenda, db::Connection* conn)
{
  return Existe(CampoValor(&T::CodPgtoPedidoVenda, CodPgtoPedidoVenda), conn);
}

// Moves instalments from an order to the sale made of it. The order's keys are cleared in the same
// update, so a second call finds nothing to move and ExistePorPedidoVenda stops counting them.
void TController_ContasaReceber::VincularVenda(int32_t Codpedidovenda, int32_t CodPgtoPedidoVenda,
                                               int32_t Codpgtomovimentoecf, int32_t Codvenda, db::Connection* conn)
{
  QList<TCampoValor> onde{CampoValor(&T::Codpedidovenda, Codpedidovenda)};
  // The order's payment narrows the choice only when given. With 0, all instalments of the order
  // go to the one sale payment, so an order with several payments needs a call for each.
  if (CodPgtoPedidoVenda > 0) onde << CampoValor(&T::CodPgtoPedidoVenda, CodPgtoPedidoVenda);
  GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::Codpedidovenda).Nome()),
                        NovoCampoValorNull(Membro<T>(&T::CodPgtoPedidoVenda).Nome()),
                        CampoValor(&T::Codpgtomovimentoecf, Codpgtomovimentoecf), CampoValor(&T::Codvenda, Codvenda)},
                       onde);
}

// Cliente is an SQL expression placed in the text as it is, such as a column of the surrounding
// query, so it must come from code and not from typed input. Only untouched instalments count: one
// of 100 with nothing received and one of 50 with 20 received give 100. The outer coalesce turns
// the null sum of a customer without any into 0.
QString TController_ContasaReceber::SqlEmAberto(const QString& Cliente)
{
  return QStringLiteral("coalesce((select sum(aberta.valor) from contasareceber aberta where aberta.codcliente = %1 "
                        "and coalesce(aberta.situacao, '0') = '0' and coalesce(aberta.valorrecebido, 0) = 0), 0)")
      .arg(Cliente);
}
