/*
 * Keeps the cash book's rows: it appends entries that carry a running balance, and later renames,
 * relinks or deletes them by key. Lanca appends a single entry from a filled entity, while
 * GravaVendaPDV derives a sale's entries inside SQL. Both lock the table before they read the
 * newest balance, and "newest" means the highest codlivrocaixa, not the latest date. The remaining
 * writers leave saldoacumulado as stored in the rows they keep, so a deletion does not recompute
 * later balances.
 */
#include "entities/till/Controller.LivroCaixa.h"

#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QElapsedTimer>

using namespace bv;
using T = TLivroCaixa;

namespace {

// The pointer form of the cast yields null instead of throwing, so an exception outside the
// platform's hierarchy falls through to what(), read as UTF-8.
QString Mensagem(const std::exception& e)
{
  if (const auto* b = dynamic_cast<const Exception*>(&e)) return b->Message();
  return QString::fromUtf8(e.what());
}

} // namespace

ibvDAO<T> TController_LivroCaixa::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<T> TController_LivroCaixa::GetByPgtoVenda(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::CodPgtoMovimentoEcf, Codpgtomovimentoecf).Find(0);
  return dao->First();
}

double TController_LivroCaixa::GetSaldoAcumulado(db::Connection* conn)
{
  auto dao = GetDao(conn);
  // The SQL in GravaVendaPDV picks the newest balance by the same descending key; a change to this
  // order has to be made in both places.
  dao->Campos({&T::Saldoacumulado}).Order(&T::Codlivrocaixa, tcoDecrescente).Find(1);
  return dao->First()->Saldoacumulado;
}

void TController_LivroCaixa::Lanca(T& Entrada, Currency Movimento, db::Connection* conn)
{
  db::Connection* c = GetDao(conn)->Conn();
  EmTransacao(c, [&] {
    // The mode conflicts with itself, so a second writer waits here until the first transaction
    // ends. With a balance of 100, movements of 50 and -30 then give 150 and 120; without the wait
    // both could start from 100. It has to come before the balance is read.
    c->ExecSQL(QStringLiteral("lock table livrocaixa in share row exclusive mode"));
    Entrada.Saldoacumulado = (Currency(GetSaldoAcumulado(conn)) + Movimento).ToDouble();
    // Only the entry's own columns: the others, its kind among them, keep their defaults.
    db::Query q(c);
    q.SetSQL(QStringLiteral(
        "insert into livrocaixa (codoperadordecaixa, datalancamento, valor, descricao, saldoacumulado, valorsaldo, "
        "codplanoconta, codmovimentoacumulado, origem, lancadomanual) values (:codoperadordecaixa, :datalancamento, "
        ":valor, :descricao, :saldoacumulado, :valorsaldo, :codplanoconta, :codmovimentoacumulado, :origem, "
        ":lancadomanual) returning codlivrocaixa"));
    // A key of 0 or less is stored as null, so an entry without an account does not point to
    // account 0. The type is set first because a cleared parameter has no value to take it from.
    const auto chave = [&q](const char16_t* nome, int32_t v) {
      db::Param& p = q.ParamByName(nome);
      p.SetDataType(db::ftInteger);
      if (v > 0)
        p.SetAsInteger(v);
      else
        p.Clear();
    };
    chave(u"codoperadordecaixa", Entrada.Codoperadordecaixa);
    q.ParamByName(u"datalancamento").SetAsDate(Entrada.Datalancamento);
    q.ParamByName(u"valor").SetAsFloat(Entrada.Valor);
    q.ParamByName(u"descricao").SetAsString(Entrada.Descricao.left(100));
    q.ParamByName(u"saldoacumulado").SetAsFloat(Entrada.Saldoacumulado);
    q.ParamByName(u"valorsaldo").SetAsFloat(Entrada.Valorsaldo);
    chave(u"codplanoconta", Entrada.Codplanoconta);
    chave(u"codmovimentoacumulado", Entrada.Codmovimentoacumulado);
    q.ParamByName(u"origem").SetAsString(Entrada.Origem.left(50));
    q.ParamByName(u"lancadomanual").SetAsBoolean(Entrada.Lancadomanual);
    // Opened rather than executed, because the returning clause hands back the generated key as a
    // row.
    q.Open();
    Entrada.Codlivrocaixa = q.Fields(0).AsInteger();
  });
}

void TController_LivroCaixa::GravaVendaPDV(int32_t codvenda, db::Connection* conn,
                                          const std::vector<db::Query*>& depois)
{
  int64_t lancados = 0, ignorados = 0;
  qint64 tempo = 0;
  // The sale, its lines, their entries, the balance and the writes are one statement: its time stands under
  // the writes, the other parts at 0.
  const auto marca = [&] {
    // Runs on success and on failure and captures by reference, so it reports whatever was
    // reached; if the round trip throws, the counts and the time are still 0.
    if (LogMedindo())
      LogEtapa(QStringLiteral("  GravaVendaPDV: %1 lancados / %2 ignorados | venda %3 ms, GetPagamentos %4 ms, "
                              "GetByPgtoVenda %5 ms, GetSaldoAcumulado %6 ms, InsertOrUpdate %7 ms")
                   .arg(lancados)
                   .arg(ignorados)
                   .arg(0)
                   .arg(0)
                   .arg(0)
                   .arg(0)
                   .arg(tempo));
  };
  try {
    // One round trip for the whole sale: the book's lock (it holds other writers, not readers, until the
    // entries are stored), then an entry for each posting line without one, each on the balance of the
    // one before it, together and atomic. The columns the entry does not map keep their defaults.
    db::Connection* c = GetDao(conn)->Conn();
    db::Query trava(c);
    // Kept as a statement of its own ahead of the insert: under read committed a statement sees
    // the data as of its start, so the insert must start after the lock is held to see the
    // previous writer's balance.
    trava.SetSQL(QStringLiteral("lock table livrocaixa in share row exclusive mode"));
    db::Query q(c);
    q.SetSQL(QStringLiteral(
        "with v as (select v.numeronf, v.codcliente, case when trim(ms.modelo) = '0' then ' Nº Pedido: ' else "
        "' Nº NF: ' end as rotulo from venda v left join modeloserie ms on ms.codmodeloserie = v.codmodeloserie "
        "where v.codvenda = :codvenda),\n"
        "linhas as (select pg.codpgtomovimentoecf, coalesce(pg.ecf, '') as ecf, coalesce(pg.formapagamento, '') as "
        "formapagamento, coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0) as valor, "
        "coalesce(fp.codplanodecontascaixa, 0) as codplanoconta, fp.pdvlivrocaixa is true and not exists (select 1 "
        "from livrocaixa l where l.codpgtomovimentoecf = pg.codpgtomovimentoecf) as lanca from pgtomovimentoecf pg "
        "inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento where pg.codvenda = :codvenda "
        "and pg.cancelado = false),\n"
        "novas as (insert into livrocaixa (tipo, datalancamento, valor, descricao, saldoacumulado, valorsaldo, "
        "codplanoconta, codpagamentoparcial, codpedido, codentrega, codpgtomovimentoecf, codpedidovenda, "
        "codpgtopedidovenda, codvenda, codcliente, codcontasareceber, codnfcom) select 'E', :data, l.valor, "
        "'Mov. PDV: ' || l.ecf || "
        "v.rotulo || coalesce(v.numeronf, 0) || ' - ' || l.formapagamento, coalesce((select s.saldoacumulado from "
        "livrocaixa s order by s.codlivrocaixa desc limit 1), 0) + sum(l.valor) over (order by "
        "l.codpgtomovimentoecf), 0, l.codplanoconta, null, null, null, l.codpgtomovimentoecf, null, null, null, "
        "nullif(v.codcliente, 0), null, null from linhas l cross join v where l.lanca order "
        "by l.codpgtomovimentoecf returning 1)\n"
        "select (select count(*) from novas) as lancados, (select count(*) from linhas) - (select count(*) from "
        "novas) as ignorados, (select count(*) from v) as vendas"));
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
    q.ParamByName(QStringLiteral("data")).SetAsDate(bv::Date());
    QElapsedTimer t;
    t.start();
    const auto juntos = [&](db::Pipeline& p) -> db::Pipeline& {
      // A query on another connection is skipped and stays unopened, since the pipeline runs on
      // this one.
      for (db::Query* d : depois)
        if (d->GetConnection() == c) {
          d->Close();
          p.Open(*d);
        }
      return p;
    };
    // In a caller's transaction no begin or commit is sent, as that commit would end the caller's
    // work early. The following queries then see the entries before they are committed.
    if (c->InTransaction()) {
      EmTransacao(c, [&] {
        db::Pipeline p;
        p.Exec(trava).Open(q);
        juntos(p).Run();
      });
    } else {
      // Its own transaction, begun and committed in the same round trip; undone when it fails.
      db::Query inicio(c), fim(c);
      inicio.SetSQL(QStringLiteral("begin"));
      fim.SetSQL(QStringLiteral("commit"));
      // Swallows its own failure so that the error that caused the rollback is the one rethrown.
      const auto desfaz = [c] {
        try {
          c->ExecSQL(QStringLiteral("rollback"));
        } catch (...) {
          // a lost connection ended the transaction with it
        }
      };
      try {
        db::Pipeline p;
        // The order matters: the lock lives only inside a transaction, and the queries added after
        // the commit read the stored entries.
        p.Exec(inicio).Exec(trava).Open(q).Exec(fim);
        juntos(p).Run();
      } catch (const db::EDatabaseError& e) {
        // A lost link ended the transaction with it: a rollback would only wait for a new connection.
        if (!e.IsConnectionLost() && e.ErrorKind() != db::EDatabaseError::Kind::ConnectFailed) desfaz();
        throw;
      } catch (...) {
        desfaz();
        throw;
      }
    }
    tempo = t.elapsed();
    // An unknown sale leaves v empty, and the cross join then inserts nothing, so raising after
    // the commit loses no work. A sale without payment lines passes with both counts at 0.
    if (q.FieldByName(QStringLiteral("vendas")).AsInteger() == 0)
      throw Exception(QStringLiteral("Venda %1 não localizada").arg(codvenda));
    lancados = q.FieldByName(QStringLiteral("lancados")).AsLargeInt();
    ignorados = q.FieldByName(QStringLiteral("ignorados")).AsLargeInt();
    marca();
  } catch (const std::exception& e) {
    marca();
    LogErro(QStringLiteral("TController_LivroCaixa.GravaVendaPDV"), Mensagem(e));
    throw;
  }
}

// Rebuilds the text from the line and sale as they stand now, so the sale's new number must
// already be stored. "Mov. PDV: 1 Nº Pedido: 57 - X" becomes "Mov. PDV: 1 Nº NF: 1203 - X". The
// pattern relies on the wording GravaVendaPDV writes.
void TController_LivroCaixa::RenomeiaPedidoEmNFCe(int32_t codvenda, db::Connection* conn)
{
  db::Query q(GetDao(conn)->Conn());
  q.SetSQL(QStringLiteral(
      "update livrocaixa l set descricao = 'Mov. PDV: ' || coalesce(pg.ecf, '') || ' Nº NF: ' || "
      "coalesce(v.numeronf, 0) || ' - ' || coalesce(pg.formapagamento, '') from pgtomovimentoecf pg join venda v on "
      "v.codvenda = pg.codvenda where l.codpgtomovimentoecf = pg.codpgtomovimentoecf and pg.codvenda = :codvenda "
      "and l.descricao like 'Mov. PDV: % Nº Pedido: %'"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.ExecSQL();
}

// Once its entry is gone, the payment line counts as unposted and GravaVendaPDV can post it again.
// With balances 100, 150 and 180, deleting the last makes 150 the next base, while deleting the
// middle one leaves 180.
void TController_LivroCaixa::ExcluirPorPagamento(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::CodPgtoMovimentoEcf, Codpgtomovimentoecf)}, 0);
}

// Neither Lanca nor GravaVendaPDV fills this reference, nor the ones the next two deletions match
// on, so entries as those two store them are not removed here.
void TController_LivroCaixa::ExcluirPorPedidoVenda(int32_t CodPedidoVenda, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::CodPedidoVenda, CodPedidoVenda)}, 0);
}

void TController_LivroCaixa::ExcluirPorPedido(int32_t Codpedido, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::Codpedido, Codpedido)}, 0);
}

void TController_LivroCaixa::ExcluirPorContasaReceber(int32_t CodContasaReceber, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::CodContasaReceber, CodContasaReceber)}, 0);
}

// Matches on the old payment line alone, whatever sale the entry names. Afterwards the new line
// counts as already posted.
void TController_LivroCaixa::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                                 db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::CodVenda, CodVendaNova), CampoValor(&T::CodPgtoMovimentoEcf, CodPgtoNovo)},
                       {CampoValor(&T::CodPgtoMovimentoEcf, CodPgtoAntigo)});
}

// The entry keeps its amount and balance; its references become null rather than 0, so no payment
// line matches it any more.
void TController_LivroCaixa::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::CodVenda).Nome()),
                        NovoCampoValorNull(Membro<T>(&T::CodPgtoMovimentoEcf).Nome())},
                       {CampoValor(&T::CodVenda, Pagamento.Codvenda),
                        CampoValor(&T::CodPgtoMovimentoEcf, Pagamento.Codpgtomovimentoecf)});
}
