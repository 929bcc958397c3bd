#include "entities/till/Controller.LivroCaixa.h"

#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QElapsedTimer>

using namespace bv;
using T = TLivroCaixa;

namespace {

// Milliseconds of one step, added to its total.
template <typename F>
decltype(auto) Mede(qint64& total, F&& f)
{
  QElapsedTimer t;
  t.start();
  struct Soma {
    QElapsedTimer& t;
    qint64& total;
    ~Soma() { total += t.elapsed(); }
  } soma{t, total};
  return f();
}

// The book's lock for the entry of a payment line (see GravaVendaPDV), then whether the line has its
// entry already and the book's newest balance (as GetByPgtoVenda and GetSaldoAcumulado give them), with
// the sale's number, customer and model as its own read gives them (none without its series): one trip,
// the codes written into the text (numbers, so nothing else can be).
struct TLinhaLancamentoPdv final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codlivrocaixa = 0;
  double Saldoacumulado = 0;
  int32_t Numeronf = 0;
  int32_t Codcliente = 0;
  QString Modelo;
};
const EntityMeta& TLinhaLancamentoPdv::Meta()
{
  static const EntityMeta& m = entity<TLinhaLancamentoPdv>("Controller.LivroCaixa.TLinhaLancamentoPdv")
                                   .prop(BV_MEMBRO(Codlivrocaixa))
                                   .prop(BV_MEMBRO(Saldoacumulado))
                                   .prop(BV_MEMBRO(Numeronf))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Modelo))
                                   .build();
  return m;
}

TLinhaLancamentoPdv LeLancamentoPdv(int32_t Codpgtomovimentoecf, int32_t codvenda, db::Connection* c)
{
  db::Query q(c);
  q.SetSQL(QStringLiteral(
               "lock table livrocaixa in share row exclusive mode; select coalesce((select l.codlivrocaixa from "
               "livrocaixa l where l.codpgtomovimentoecf = %1 limit 1), 0) as codlivrocaixa, coalesce((select "
               "l.saldoacumulado from livrocaixa l order by l.codlivrocaixa desc limit 1), 0) as saldoacumulado, "
               "coalesce(vd.numeronf, 0) as numeronf, coalesce(vd.codcliente, 0) as codcliente, "
               "coalesce(vd.modelo, '') as modelo from (select 1) um left join lateral (select v.numeronf, "
               "v.codcliente, ms.modelo from venda v inner join modeloserie ms on ms.codmodeloserie = "
               "v.codmodeloserie where v.codvenda = %2 limit 1) vd on true")
               .arg(Codpgtomovimentoecf)
               .arg(codvenda));
  q.Open();
  return LeLinha<TLinhaLancamentoPdv>(q);
}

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
  dao->Campos({&T::Saldoacumulado}).Order(&T::Codlivrocaixa, tcoDecrescente).Find(1);
  return dao->First()->Saldoacumulado;
}

void TController_LivroCaixa::Lanca(T& Entrada, Currency Movimento, db::Connection* conn)
{
  db::Connection* c = GetDao(conn)->Conn();
  EmTransacao(c, [&] {
    c->ExecSQL(QStringLiteral("lock table livrocaixa in share row exclusive mode"));
    Entrada.Saldoacumulado = (Currency(GetSaldoAcumulado(conn)) + Movimento).ToDouble();
    GetDao(conn)->InsertOrUpdate(Entrada, 0);
  });
}

void TController_LivroCaixa::GravaVendaPDV(int32_t codvenda, db::Connection* conn)
{
  int lancados = 0, ignorados = 0;
  qint64 tVenda = 0, tPagamentos = 0, tBusca = 0, tGrava = 0;
  const auto marca = [&] {
    if (LogMedindo())
      LogEtapa(
          QStringLiteral("  GravaVendaPDV: %1 lancados / %2 ignorados | venda %3 ms, GetPagamentos %4 ms, "
                         "lancamento e saldo %5 ms, InsertOrUpdate %6 ms")
              .arg(lancados)
              .arg(ignorados)
              .arg(tVenda)
              .arg(tPagamentos)
              .arg(tBusca)
              .arg(tGrava));
  };
  try {
    // The sale's number, customer and model come with each line's look-up.
    const auto pagamentos = Mede(tPagamentos, [&] { return TController_PgtoVenda::GetPagamentos(codvenda, false, conn); });
    db::Connection* c = GetDao(conn)->Conn();
    for (const auto& p : *pagamentos) {
      if (!p->PdvLivroCaixa) {
        ++ignorados;
        continue;
      }
      // The look-up, the newest balance and the entry built on it are one step for every writer of the
      // book: the table's lock holds other writers (not readers) until the entry is committed.
      EmTransacao(c, [&] {
        const auto lido = Mede(tBusca, [&] { return LeLancamentoPdv(p->Codpgtomovimentoecf, codvenda, c); });
        // A sale finished as an order (model 0) has an order number, not an NFC-e one.
        const QString numero =
            lido.Modelo.trimmed() == u"0" ? QStringLiteral(" Nº Pedido: ") : QStringLiteral(" Nº NF: ");
        if (lido.Codlivrocaixa > 0) {
          ++ignorados;
          return;
        }
        auto entrada = std::make_unique<T>();
        const Currency valor = Currency(p->Valorpago) - Currency(p->Troco);
        entrada->Tipo = QStringLiteral("E");
        entrada->Datalancamento = bv::Date();
        entrada->Valor = valor.ToDouble();
        entrada->Descricao = QStringLiteral("Mov. PDV: ") + p->Ecf + numero +
                             QString::number(lido.Numeronf) + QStringLiteral(" - ") + p->FormaPagamento;
        entrada->Valorsaldo = 0;
        entrada->Saldoacumulado = (Currency(lido.Saldoacumulado) + valor).ToDouble();
        entrada->Codplanoconta = p->CodPlanoDeContasCaixa;
        entrada->CodPgtoMovimentoEcf = p->Codpgtomovimentoecf;
        entrada->CodCliente = lido.Codcliente;
        Mede(tGrava, [&] { GetDao(conn)->InsertOrUpdate(*entrada, 0); });
        ++lancados;
      });
    }
    marca();
  } catch (const std::exception& e) {
    marca();
    LogErro(QStringLiteral("TController_LivroCaixa.GravaVendaPDV"), Mensagem(e));
    throw;
  }
}

void TController_LivroCaixa::ExcluirPorPagamento(int32_t Codpgtomovimentoecf, db::Connection* conn)
{
  GetDao(conn)->Delete({CampoValor(&T::CodPgtoMovimentoEcf, Codpgtomovimentoecf)}, 0);
}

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

void TController_LivroCaixa::TransferirPagamento(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova,
                                                 db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::CodVenda, CodVendaNova), CampoValor(&T::CodPgtoMovimentoEcf, CodPgtoNovo)},
                       {CampoValor(&T::CodPgtoMovimentoEcf, CodPgtoAntigo)});
}

void TController_LivroCaixa::DesvincularPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  GetDao(conn)->Update({NovoCampoValorNull(Membro<T>(&T::CodVenda).Nome()),
                        NovoCampoValorNull(Membro<T>(&T::CodPgtoMovimentoEcf).Nome())},
                       {CampoValor(&T::CodVenda, Pagamento.Codvenda),
                        CampoValor(&T::CodPgtoMovimentoEcf, Pagamento.Codpgtomovimentoecf)});
}
