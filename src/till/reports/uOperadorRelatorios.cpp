/*
 * Builds and prints the closing report of an operator's shift, either as a check while the shift
 * runs or as settled figures once it has ended. ImprimeFechamentoOperador rereads settings and
 * calls MontaFechamentoOperador, which loads the shift into one TDadosFechamento, picks the layout
 * from the till's model text and adds the product lists when configured. The layouts write on a
 * TRolo with figures from queries bound to that shift. An ended shift is read by the contadoturno
 * marks on its rows, an open one by current status, so a later cancellation is listed apart and
 * leaves the settled takings alone.
 */
#include "till/reports/uOperadorRelatorios.h"

#include "entities/sale/bvStatusNFCe.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/reports/uRelatorioRolo.h"
#include "till/uOperador.h"
#include "till/bvEstacao.h"

#include <QRegularExpression>

#include <memory>

using bv::db::Query;
using bv::relatorios::TRolo;

using TDados = bv::relatorios::TDadosFechamento;

namespace {

// Declared ahead because FontePagamentos builds its where clause from it.
QString PagamentosContados(const TDados& d);

// The sources of the per-form totals, one row per payment: forma, tipotratamento, valorbruto, valorliquido,
// totaltroco, disponivel (cash treatment), recebido, informado. The refunds the shift paid for sales an
// ended shift had counted come off, by their form.
QString FontePagamentos(const TDados& d)
{
  // Both halves of the union use this text, with %1 empty for the takings and a minus sign for the
  // refunds, so their columns cannot drift apart. An 'À Vista' payment of 100.00 with 50.00 change
  // gives valorbruto 100.00, valorliquido 50.00 and disponivel 50.00. With any other treatment,
  // 120.00 with 20.00 change gives disponivel -20.00, because the change leaves the drawer
  // although the payment puts no cash in.
  const char* const valores =
      "select p.formapagamento::varchar(50) as forma, fp.tipotratamento, %1coalesce(p.valorpago, 0) as valorbruto, "
      "%1(coalesce(p.valorpago, 0) - coalesce(p.troco, 0)) as valorliquido, %1coalesce(p.troco, 0) as totaltroco, "
      "%1((case when fp.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end) - coalesce(p.troco, 0)) "
      "as disponivel, 0::numeric as recebido, 0::numeric as informado "
      "from pgtomovimentoecf p left join formapagamento fp on fp.codformapagamento = p.codformapagamento ";
  return QString::fromUtf8(valores).arg(QString()) + QStringLiteral("where ") + PagamentosContados(d) +
         QStringLiteral(" union all ") + QString::fromUtf8(valores).arg(QStringLiteral("-")) +
         QStringLiteral("join estornoturno e on e.codpgtomovimentoecf = p.codpgtomovimentoecf where "
                        "e.codmovimentoacumulado = :k");
}

QString FonteParciais()
{
  // These columns carry no names and match those of FontePagamentos by position, so this source
  // can only follow it in a union, where the first select names the columns. A column added to one
  // source has to be added to all of them in the same place.
  const QString campos = QStringLiteral(
      "select pp.descformapgto::varchar(50), fp.tipotratamento, coalesce(pp.valorpago, 0), "
      "coalesce(pp.valorpago, 0) - coalesce(pp.troco, 0), coalesce(pp.troco, 0), "
      "(case when fp.tipotratamento = 'À Vista' then coalesce(pp.valorpago, 0) else 0 end) - coalesce(pp.troco, 0), "
      "0::numeric, 0::numeric from pagamentoparcial pp left join formapagamento fp on fp.codformapagamento = "
      "pp.codformapagamento ");
  // A partial payment of a delivery counts only when the delivery is 'Fechada', one of an order as
  // long as the order is not cancelled. The adjustments enter with their value as both gross and
  // net, and with no change.
  return campos +
         QStringLiteral("join entrega e on e.codentrega = pp.codentrega where pp.codmovimentoacumulado = :k and "
                        "not coalesce(pp.cancelado, false) and e.status = 'Fechada' union all ") +
         campos +
         QStringLiteral("join pedido pe on pe.codpedido = pp.codpedido where pp.codmovimentoacumulado = :k and "
                        "not coalesce(pp.cancelado, false) and not coalesce(pe.cancelado, false) union all "
                        "select fp.descricao::varchar(50), fp.tipotratamento, coalesce(a.valor, 0)::numeric, "
                        "coalesce(a.valor, 0)::numeric, 0::numeric, (case when fp.tipotratamento = 'À Vista' then "
                        "coalesce(a.valor, 0) else 0 end)::numeric, 0::numeric, 0::numeric from ajustepagamentorest a "
                        "left join formapagamento fp on fp.codformapagamento = a.codformapagamento "
                        "where a.codmovimentoacumulado = :k");
}

QString FonteRecebimentos()
{
  // The received amount goes into valorliquido as well as recebido, while valorbruto stays zero.
  // The net total of a layout with this source therefore holds sales and receipts together, and
  // Modelo01 takes recebido off again where it shows the sales alone.
  return QStringLiteral(
      "select fp.descricao::varchar(50), fp.tipotratamento, 0::numeric, coalesce(cr.valorrecebido, 0), 0::numeric, "
      "case when fp.tipotratamento = 'À Vista' then coalesce(cr.valorrecebido, 0) else 0 end, "
      "coalesce(cr.valorrecebido, 0), 0::numeric from contasareceber cr left join formapagamento fp on "
      "fp.codformapagamento = cr.codformapagamentonorecebimento where cr.codmovimentoacumulado = :k and "
      "cr.situacao = '1'");
}

QString FonteConferencia()
{
  // Only informado is filled, so the counted amounts do not touch the takings. A form informed
  // without any payment still gets its row: 40.00 informed against nothing gives a diferenca of
  // -40.00.
  return QStringLiteral(
      "select fp.descricao::varchar(50), fp.tipotratamento, 0::numeric, 0::numeric, 0::numeric, 0::numeric, "
      "0::numeric, coalesce(cf.valor, 0)::numeric from conferenciafechamento cf join formapagamento fp on "
      "fp.codformapagamento = cf.codformapgamento where cf.codmovimentoacumulado = :k");
}

QString PorForma(const QStringList& fontes)
{
  // FontePagamentos has to be the first of fontes, because the names read here are the ones it
  // gives its columns. The sources are joined with union all, since a plain union would merge two
  // equal payments of 10.00 into one. Rows meet only when form name and treatment both agree; a
  // net of 80.00 and 75.00 informed then give a diferenca of 5.00.
  return QStringLiteral(
             "select forma as formapagamento, tipotratamento, sum(valorbruto) as valorbruto, sum(recebido) as "
             "recebido, sum(valorliquido) as valorliquido, sum(totaltroco) as totaltroco, sum(disponivel) as "
             "disponivel, sum(informado) as informado, sum(valorliquido) - sum(informado) as diferenca from (%1) x "
             "group by forma, tipotratamento order by forma")
      .arg(fontes.join(QStringLiteral(" union all ")));
}

// A sale's moment: its date with its departure time (a time text that is no time counts as midnight).
const char* const kMomentoVenda =
    "(v.dataemisao + case when v.horasaida ~ '^[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?$' then v.horasaida::time "
    "else time '00:00' end)";


// The payment lines of the shift in its figures: an ended shift's are those its end counted, whatever
// happened to their sales since; an open shift's are those final and not cancelled.
QString PagamentosContados(const TDados& d)
{
  // The text expects the payment lines under the alias p, and Abre binds its :k. In the open
  // branch SqlFinais has to bring the parentheses of the list, as none are written here.
  if (d.encerrado) return QStringLiteral("p.codmovimentoacumulado = :k and p.contadoturno");
  return QStringLiteral("p.codmovimentoacumulado = :k and not coalesce(p.cancelado, false) and p.status in %1")
      .arg(nfcestatus::SqlFinais());
}

// The sales of the shift in its figures, likewise (the sale as v, its NFC-e as n).
QString VendasContadas(const TDados& d)
{
  // In an open shift the status test drops a sale without an NFC-e row, whose n.status is null
  // after a left join. In an ended shift such a sale stays as long as contadoturno is set.
  if (d.encerrado) return QStringLiteral("v.codmovimentoacumulado = :k and v.contadoturno");
  return QStringLiteral("v.codmovimentoacumulado = :k and n.status in %1").arg(nfcestatus::SqlFinais());
}

Currency Moeda(Query& q, const char* campo)
{
  return q.FieldByName(QLatin1String(campo)).AsCurrency();
}
QString Texto(Query& q, const char* campo)
{
  return q.FieldByName(QLatin1String(campo)).AsString();
}

// The shift a report covers: its till, its start, its end (now while it runs), its operator and the
// till's closing layout.
struct TLinhaTurnoRelatorio final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codcaixa = 0;
  TDateTime Datainicial, Datafinal;
  bool Encerrado = false;
  QString Numerocaixa, Nome, Modelo;
};
const bv::EntityMeta& TLinhaTurnoRelatorio::Meta()
{
  // The select in the constructor of TDadosFechamento returns columns under these names, which is
  // why it renames modelo_fechamento to modelo.
  static const bv::EntityMeta& m = bv::entity<TLinhaTurnoRelatorio>("uOperadorRelatorios.TLinhaTurnoRelatorio")
                                   .prop(BV_MEMBRO(Codcaixa))
                                   .prop(BV_MEMBRO(Datainicial))
                                   .prop(BV_MEMBRO(Datafinal))
                                   .prop(BV_MEMBRO(Encerrado))
                                   .prop(BV_MEMBRO(Numerocaixa))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Modelo))
                                   .build();
  return m;
}


QString DataHora(TDateTime t)
{
  // In this format nn stands for the minutes, as mm is taken by the month.
  return bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), t);
}

TRolo Cabecalho(const QString& nome, const TDados& d, const QString& legenda = QStringLiteral("Fechamento de Operador"))
{
  TRolo r(nome);
  r.Relatorio.Titulo = legenda;
  r.Logo(d.logo);
  // This line and the end date below get object names because AjustaTituloFechamento finds them by
  // name and rewords them for a shift still running. If a name changed on one side only, the
  // closing wording would stay without any error.
  r.Texto(QStringLiteral("FECHAMENTO DE OPERADOR"), true, true, 10, QStringLiteral("mTituloRelatorio"));
  r.Texto(d.razaosocial, true, true);
  r.Texto(QStringLiteral("CNPJ: ") + d.cnpj, true);
  r.Par(QStringLiteral("Caixa:"), d.caixa);
  r.Par(QStringLiteral("Operador:"), d.operador);
  r.Par(QStringLiteral("Abertura       :"), DataHora(d.inicio));
  r.Par(QStringLiteral("Fechamento :"), DataHora(d.fim), false, QStringLiteral("mDataFinal"));
  r.Separador();
  return r;
}

void Assinatura(TRolo& r)
{
  r.Espaco(8);
  r.Texto(QStringLiteral("______________________________________"), true);
  r.Texto(QStringLiteral("Assinatura do Operador"), true);
  r.Texto(QStringLiteral("Data : ___/___/______"), true);
}

void Cancelamentos(TRolo& r, TDados& d)
{
  r.Separador();
  r.Texto(QStringLiteral("CANCELAMENTOS"), true, true);
  auto q = d.QCancelamentosOperador();
  for (; !q->Eof(); q->Next()) r.Valor(Texto(*q, "tipo"), Moeda(*q, "total"));
}

// The refunds: those this shift paid for sales an ended shift had counted and, for an ended shift, its sales
// cancelled after it ended, each with the shift whose drawer refunded it. The shift's own figures above
// stay as they were settled.
struct TLinhaEstornoTurno final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codvenda = 0;
  // The other shift of the refund: in the first list the one that took the payment, in the second
  // the one that refunded it, and 0 when none is recorded.
  int Codmovimentoacumulado = 0;
  Currency Valor;
};
const bv::EntityMeta& TLinhaEstornoTurno::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaEstornoTurno>("uOperadorRelatorios.TLinhaEstornoTurno")
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Codmovimentoacumulado))
                                   .prop(BV_MEMBRO(Valor))
                                   .build();
  return m;
}

void Estornos(TRolo& r, TDados& d)
{
  // One query serves both lists: turno names the column with the other shift, filtro ties the rows
  // to this one. Amounts are net of change and summed per sale and shift, so a sale paid with
  // 60.00 in cash, 10.00 of it change, and 30.00 by card becomes one line of 80.00.
  const auto linhas = [&](const char* turno, const char* filtro) {
    const auto q = d.Abre(QStringLiteral(
                              "select e.codvenda, coalesce(%1, 0) as codmovimentoacumulado, sum(coalesce(p.valorpago, "
                              "0) - coalesce(p.troco, 0))::numeric(15,2) as valor from estornoturno e join "
                              "pgtomovimentoecf p on p.codpgtomovimentoecf = e.codpgtomovimentoecf where %2 group by "
                              "e.codvenda, %1 order by e.codvenda")
                              .arg(QLatin1String(turno), QLatin1String(filtro)));
    return bv::LeLinhas<TLinhaEstornoTurno>(*q);
  };
  // This shift is the one that paid the refund, so :k filters estornoturno and the shift shown
  // comes from the payment line. The amounts print negative, in step with FontePagamentos, which
  // takes the same refunds off this shift's takings.
  const auto pagos = linhas("p.codmovimentoacumulado", "e.codmovimentoacumulado = :k");
  if (!pagos.empty()) {
    r.Separador();
    r.Texto(QStringLiteral("ESTORNOS DE VENDAS DE TURNOS ENCERRADOS"), true, true);
    for (const TLinhaEstornoTurno& l : pagos)
      r.Valor(QStringLiteral("Venda %1 (Turno %2)").arg(l.Codvenda).arg(l.Codmovimentoacumulado), -l.Valor);
  }
  // An open shift counts payments by their present state, so its own cancelled ones have already
  // dropped out and there is nothing to tell apart.
  if (!d.encerrado) return;
  // The roles are reversed: the payment belongs to this shift and was counted at its end, and the
  // shift shown is the one that bore the refund.
  const auto depois = linhas("e.codmovimentoacumulado", "p.codmovimentoacumulado = :k and p.contadoturno");
  if (depois.empty()) return;
  r.Separador();
  r.Texto(QStringLiteral("CANCELADAS APÓS O FECHAMENTO"), true, true);
  // The amount prints positive because it is for information only: the takings above still contain
  // it. A shift code of 0 comes from a refund row without a shift and is printed as falling to the
  // next one.
  for (const TLinhaEstornoTurno& l : depois)
    r.Valor(l.Codmovimentoacumulado > 0
                ? QStringLiteral("Venda %1 - Estorno no Turno %2").arg(l.Codvenda).arg(l.Codmovimentoacumulado)
                : QStringLiteral("Venda %1 - Estorno no Próximo Turno").arg(l.Codvenda),
            l.Valor);
}

void OutrosValores(TRolo& r, TDados& d)
{
  // The query is an aggregate without grouping, so it has exactly one row and its fields can be
  // read without an Eof test. The discount arrives, and prints, as a negative value.
  auto q = d.QOutrosValoresVendaFechamento();
  r.Separador();
  r.Texto(QStringLiteral("OUTROS VALORES - VENDA"), true, true);
  r.Valor(QStringLiteral("Frete :"), Moeda(*q, "taxaentrega"));
  r.Valor(QStringLiteral("Desconto :"), Moeda(*q, "desconto"));
  r.Valor(QStringLiteral("Acréscimo :"), Moeda(*q, "acrescimo"));
}

} // namespace

namespace bv::relatorios {

// The initialisers set conn and k, which Abre needs at once, but inicio, fim and codcaixa have
// their values only after the shift row is read. No query with :d1, :d2 or :codcaixa may be opened
// before that. The end of a running shift is taken once from the database clock, so the queries of
// one report that use :d2 stop at the same moment.
TDadosFechamento::TDadosFechamento(int codmovimentoacumulado, bv::db::Connection* conexao)
    : conn(bv::ConexaoOuPadrao(conexao, QStringLiteral("ImprimeFechamentoOperador"))), k(codmovimentoacumulado)
{
  // QMovimentoAcumulado with its till (QCaixa): the till, the start, the end (now while it runs), the
  // operator and the till's closing layout.
  auto q = Abre(QStringLiteral(
      "select m.codmovimentoacumulado, m.codcaixa, m.datainicial, coalesce(m.datafinal, localtimestamp(0)) as datafinal, "
      "m.datafinal is not null as encerrado, c.numerocaixa, f.nome, c.modelo_fechamento as modelo from "
      "movimentoacumulado m "
      "join caixa c on c.codcaixa = m.codcaixa join funcionario f on f.codfuncionario = m.codfuncionario "
      "where m.codmovimentoacumulado = :k"));
  // The inner joins also leave the result empty when the till or the operator's row is missing, so
  // this message covers those cases too.
  if (q->IsEmpty()) throw bv::Exception(QStringLiteral("Movimento do operador %1 não encontrado.").arg(k));
  const auto turno = bv::LeLinha<TLinhaTurnoRelatorio>(*q);
  codcaixa = turno.Codcaixa;
  inicio = turno.Datainicial;
  fim = turno.Datafinal;
  encerrado = turno.Encerrado;
  caixa = turno.Numerocaixa;
  operador = turno.Nome;
  modelo = turno.Modelo;
  const auto emitente = bv::pdv::AbreCabecalhoRelatorio(conn);
  razaosocial = emitente.Razaosocial;
  cnpj = emitente.Cnpjcpf;
  logo = emitente.Pdvlogorelatorio;
}

std::unique_ptr<Query> TDadosFechamento::Abre(const QString& sql)
{
  // Only the parameters found in the text are bound, so a query may use any mix of these four
  // names, and a new name needs its own line here. The query comes back already open, owned by the
  // caller, who can read fields or walk it to Eof straight away.
  auto q = std::make_unique<Query>(conn);
  q->SetSQL(sql);
  if (auto* p = q->FindParam(u"k")) p->SetAsInteger(k);
  if (auto* p = q->FindParam(u"d1")) p->SetAsDateTime(inicio);
  if (auto* p = q->FindParam(u"d2")) p->SetAsDateTime(fim);
  if (auto* p = q->FindParam(u"codcaixa")) p->SetAsInteger(codcaixa);
  q->Open();
  return q;
}

std::unique_ptr<Query> TDadosFechamento::QMovimentoOperador()
{
  // Rows flagged fechamento stay out of the sums, and a null flag counts as not flagged.
  return Abre(QStringLiteral("select tipo, sum(valoroperacao) as valoroperacao from operadordecaixa where "
                             "codmovimentoacumulado = :k and not coalesce(fechamento, false) group by tipo "
                             "order by tipo"));
}

std::unique_ptr<Query> TDadosFechamento::QMovimentoPgto()
{
  return Abre(PorForma({FontePagamentos(*this), FonteParciais()}));
}

std::unique_ptr<Query> TDadosFechamento::QMovimentoPgtoReceber()
{
  return Abre(PorForma({FontePagamentos(*this), FonteRecebimentos()}));
}

std::unique_ptr<Query> TDadosFechamento::QMovimentoPGTOConferenciaPDV()
{
  return Abre(PorForma({FontePagamentos(*this), FonteParciais(), FonteConferencia()}));
}

TDadosFechamento::TSaldoSangria TDadosFechamento::QSaldoSangria()
{
  // The cash available is the shift's own drawer balance, without the cash book (added by the layouts).
  auto q = Abre(QStringLiteral(
      "select coalesce(sum(cf.valor), 0)::numeric as valorinformado from conferenciafechamento cf join formapagamento "
      "fp on fp.codformapagamento = cf.codformapgamento where cf.codmovimentoacumulado = :k and fp.tipotratamento = "
      "'À Vista'"));
  // The informed amount covers 'À Vista' forms only, so that it can be set against the cash in the
  // drawer; without any count it is 0.
  return {bv::pdv::SaldoSangria(conn, k, false), Moeda(*q, "valorinformado")};
}

std::unique_ptr<Query> TDadosFechamento::QCancelamentosOperador()
{
  // Sales are picked by the till and their moment of sale, not by :k, and both ends of the range
  // belong to it.
  const QString periodo = QLatin1String(kMomentoVenda) + QStringLiteral(" between :d1 and :d2");
  // Models '65' and '0' take their status from the NFC-e row, the others from dfe_status. The
  // product row adds cancelled items only of sales that are not cancelled as a whole: a cancelled
  // sale of 100.00 with a cancelled item of 10.00 inside adds 100.00, not 110.00. That row is
  // present even at zero, and ordem keeps it after the sales.
  return Abre(QStringLiteral(
      "with periodo as (select v.codvenda, v.valortotalnf, coalesce(v.dfe_status, '') as dfe, coalesce(ms.modelo, '') "
      "as modelo, coalesce(n.status, '') as nf, v.contadoturno from venda v left join modeloserie ms on "
      "ms.codmodeloserie = v.codmodeloserie left join nfce n on n.codvenda = v.codvenda where v.codcaixa = :codcaixa "
      "and %1), "
      // A document of another model counts as a cancelled sale in three statuses and its items stay out of the
      // cancelled products in four.
      "cancelada as (select *, %2((modelo in ('65', '0') and nf in ('Cancelada', 'Inutilizada', 'Contingência Inut.', "
      "'Cancelado')) or (modelo not in ('65', '0') and dfe in ('Cancelada', 'Cancelado', 'Inutilizada'))) as c, "
      "%2((modelo in ('65', '0') and nf in ('Cancelada', 'Inutilizada', 'Contingência Inut.', 'Cancelado')) or "
      "(modelo not in ('65', '0') and dfe in ('Cancelada', 'Cancelado', 'Inutilizada', 'Contingência Inut.'))) as fora "
      "from periodo) "
      // One row of cancelled sales per fiscal model and NFC-e status, then the cancelled items.
      "select tipo, sum(total) as total from ("
      "select case when modelo = '65' then 'Venda - ' || nf else 'Venda' end as tipo, modelo, nf, "
      "coalesce(valortotalnf, 0) as total, 0 as ordem from cancelada where c "
      "union all select 'Produto', '', '', coalesce((select sum(coalesce(pv.valortotal, 0)) from produtovenda pv "
      "join cancelada x on x.codvenda = pv.codvenda where not x.fora and pv.statusatualizado is not null), 0), 1) t "
      "group by ordem, modelo, nf, tipo order by ordem, modelo, nf")
                      .arg(periodo,
                           // A sale an ended shift counted was not cancelled in it: its cancellation is told
                           // apart, as what happened after the shift.
                           encerrado ? QStringLiteral("not contadoturno and ") : QString()));
}

std::unique_ptr<Query> TDadosFechamento::QOutrosValoresVendaFechamento()
{
  // The in test takes a sale once however many payment lines it has, where a join would repeat its
  // freight for each line. One column holds discount and surcharge by sign: sales with -5.00 and
  // 2.00 give a desconto of -5.00 and an acrescimo of 2.00.
  return Abre(QStringLiteral(
      "select coalesce(sum(v.valorfrete), 0) as taxaentrega, coalesce(sum(case when v.descontoacrescimoproduto > 0 "
      "then v.descontoacrescimoproduto end), 0) as acrescimo, coalesce(sum(case when v.descontoacrescimoproduto < 0 "
      "then v.descontoacrescimoproduto end), 0) as desconto from venda v where v.codvenda in (select p.codvenda "
      "from pgtomovimentoecf p where %1)").arg(PagamentosContados(*this)));
}

std::unique_ptr<Query> TDadosFechamento::QSaldoLivroCaixaSangria()
{
  // Entries are picked by posting time between the shift's start and end, and those tied to a sale
  // payment, a drawer movement or a receivable stay out. The direction comes from the account
  // plan, or from tipoambos when the plan gives none or 'A'. Whatever is not 'E' lowers total, but
  // only 'S' enters pagamento: 100.00 of 'E', 30.00 of 'S' and 10.00 without a direction give
  // total 60.00, recebimento 100.00 and pagamento 30.00.
  return Abre(QStringLiteral(
      "select coalesce(sum(case when t = 'E' then v end), 0) - coalesce(sum(case when t is distinct from 'E' then v "
      "end), 0) as total, coalesce(sum(case when t = 'E' then v end), 0) as recebimento, coalesce(sum(case when t = "
      "'S' then v end), 0) as pagamento from (select coalesce(l.valor, 0) as v, case when pc.tipo is not null and "
      "pc.tipo <> 'A' then pc.tipo else l.tipoambos end as t from livrocaixa l left join planoconta pc on "
      "pc.codplanoconta = l.codplanoconta where l.codpgtomovimentoecf is null and l.codoperadordecaixa is null and "
      "l.codcontasareceber is null and l.datahoralancamento between :d1 and :d2) x"));
}

} // namespace bv::relatorios

namespace {

// Model 01 and its variants.
bv::report::Relatorio Modelo01(TDados& d, bv::relatorios::TLayoutFechamento layout)
{
  using L = bv::relatorios::TLayoutFechamento;
  // These three flags steer the shared layout. conferencia is a layout value of its own, so it is
  // never true together with lc or receber.
  const bool lc = layout == L::OperadorLC || layout == L::OperadorLCReceber;
  const bool receber = layout == L::OperadorReceber || layout == L::OperadorLCReceber;
  const bool conferencia = layout == L::OperadorConferencia;
  // Indexed by the numeric value of layout, so the names must stand in the order of the
  // enumeration. A further layout sent to this function needs its name at the matching place, or
  // the read goes past the end.
  static const char* const nomes[] = {"", "frxFechamentoOperador", "frxFechamentoOperadorLC",
                                      "frxFechamentoOperadorReceber", "frxFechamentoOperadorLCReceber",
                                      "frxFechamentoOperadorPDVConferencia"};
  TRolo r = Cabecalho(QLatin1String(nomes[int(layout)]), d);
  auto mov = d.QMovimentoOperador();
  for (; !mov->Eof(); mov->Next())
    r.Valor(Texto(*mov, "tipo") + QStringLiteral(":"), Moeda(*mov, "valoroperacao"));
  // Stays zero in the layouts without the cash book, which leave it out of the available cash as
  // well.
  Currency livro;
  if (lc) {
    auto QSaldoLivroCaixaSangria = d.QSaldoLivroCaixaSangria();
    livro = Moeda(*QSaldoLivroCaixaSangria, "total");
    r.Valor(QStringLiteral("Recebimento L. Caixa"), Moeda(*QSaldoLivroCaixaSangria, "recebimento"));
    r.Valor(QStringLiteral("Pagamento L. Caixa"), Moeda(*QSaldoLivroCaixaSangria, "pagamento"));
  }
  r.Separador();
  r.Texto(QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO"), true, true);
  auto fp = receber ? d.QMovimentoPgtoReceber() : conferencia ? d.QMovimentoPGTOConferenciaPDV() : d.QMovimentoPgto();
  // Summed from the rows as they print, so the totals below agree with the lines above them.
  Currency bruto, troco, liquido, recebido;
  for (; !fp->Eof(); fp->Next()) {
    r.Valor(Texto(*fp, "formapagamento") + QStringLiteral(":"), Moeda(*fp, "valorbruto"), true);
    if (receber) r.Valor(QStringLiteral("Recebimento"), Moeda(*fp, "recebido"));
    r.Valor(QStringLiteral("Troco :"), Moeda(*fp, "totaltroco"));
    r.Valor(QStringLiteral("Líquido :"), Moeda(*fp, "valorliquido"));
    if (conferencia) {
      r.Valor(QStringLiteral("Informado"), Moeda(*fp, "informado"));
      r.Valor(QStringLiteral("Diferença"), Moeda(*fp, "diferenca"));
    }
    bruto += Moeda(*fp, "valorbruto");
    troco += Moeda(*fp, "totaltroco");
    liquido += Moeda(*fp, "valorliquido");
    recebido += Moeda(*fp, "recebido");
  }
  r.Separador();
  r.Texto(QStringLiteral("TOTAL DAS FORMAS DE PAGAMENTO"), true, true);
  r.Valor(QStringLiteral("Bruto"), bruto);
  if (receber) r.Valor(QStringLiteral("Recebimento"), recebido);
  r.Valor(QStringLiteral("Troco"), troco);
  r.Valor(QStringLiteral("Líquido"), liquido);
  // liquido still includes the receipts here, because FonteRecebimentos counts them as net. With
  // sales of 500.00 and receipts of 120.00 it is 620.00, and taking off recebido brings back the
  // 500.00.
  if (layout == L::OperadorReceber) r.Valor(QStringLiteral("VALOR TOTAL VENDA"), liquido - recebido, true);
  const TDados::TSaldoSangria saldo = d.QSaldoSangria();
  // QSaldoSangria leaves the cash book out, so this is the one place where its balance joins the
  // drawer's: 300.00 in the drawer and 40.00 in the book print as 340.00.
  r.Valor(QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO"), lc ? livro + saldo.totaldisponivel : saldo.totaldisponivel,
          true);
  if (conferencia) {
    r.Valor(QStringLiteral("Informado"), saldo.valorinformado);
    // Positive when less cash was informed than the drawer should hold: 250.00 available and
    // 245.00 informed give 5.00.
    r.Valor(QStringLiteral("Diferença"), saldo.totaldisponivel - saldo.valorinformado);
  }
  Assinatura(r);
  Cancelamentos(r, d);
  Estornos(r, d);
  OutrosValores(r, d);
  r.Rodape();
  // A member of a local object is not moved by a plain return, so std::move is what spares a copy
  // of the whole report. Nothing may be written to r after it.
  return std::move(r.Relatorio);
}

// The shift's cash movements grouped by kind, each group with its total.
void MovimentosAgrupados(TRolo& r, TDados& d)
{
  // Sorting by tipo first is what the grouping below depends on: unsorted rows would open the same
  // group several times. Within a group the movements follow their time.
  auto QListaSupSang =
      d.Abre(QStringLiteral("select to_char(datahoraaberutra, 'HH24:MI') as hora_minuto, tipo, motivo, "
                            "valoroperacao from operadordecaixa where codmovimentoacumulado = :k and not "
                            "coalesce(fechamento, false) order by tipo, datahoraaberutra"));
  QString grupo;
  Currency total;
  bool aberto = false;
  for (; !QListaSupSang->Eof(); QListaSupSang->Next()) {
    const QString tipo = Texto(*QListaSupSang, "tipo");
    // aberto marks the first row, since an empty tipo would equal the initial grupo and get no
    // heading. With Sangria of 10.00 and 20.00 followed by Suprimento of 50.00, the change of tipo
    // prints 30.00 and starts again from zero.
    if (!aberto || tipo != grupo) {
      if (aberto) r.Valor(QStringLiteral("Total:"), total, true);
      r.Texto(tipo, true, true);
      grupo = tipo;
      total = Currency();
      aberto = true;
    }
    r.Colunas({Texto(*QListaSupSang, "hora_minuto") + QStringLiteral(" ") + Texto(*QListaSupSang, "motivo"),
               TRolo::Moeda(Moeda(*QListaSupSang, "valoroperacao"))});
    total += Moeda(*QListaSupSang, "valoroperacao");
  }
  // The last group has no following row to close it, so its total is printed here. A shift without
  // movements prints nothing at all.
  if (aberto) r.Valor(QStringLiteral("Total:"), total, true);
}

bv::report::Relatorio ImprimeFechamentoModelo02(TDados& d)
{
  TRolo r = Cabecalho(QStringLiteral("frxFechamentoMOD02"), d);
  MovimentosAgrupados(r, d);
  r.Separador();
  r.Texto(QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO"), true, true);
  // The informed amounts are part of this source but add zero to valorliquido, the only figure
  // printed per form. A form that was informed without a payment therefore shows as 0.00.
  auto QMovimentoPGTOConferenciaPDV = d.QMovimentoPGTOConferenciaPDV();
  Currency liquido;
  for (Query& fp = *QMovimentoPGTOConferenciaPDV; !fp.Eof(); fp.Next()) {
    r.Valor(Texto(fp, "formapagamento") + QStringLiteral(":"), Moeda(fp, "valorliquido"));
    liquido += Moeda(fp, "valorliquido");
  }
  r.Separador();
  r.Valor(QStringLiteral("TOTAL DAS FORMAS DE PAGAMENTO"), liquido, true);
  const TDados::TSaldoSangria saldo = d.QSaldoSangria();
  r.Valor(QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO"), saldo.totaldisponivel, true);
  r.Valor(QStringLiteral("Informado"), saldo.valorinformado);
  r.Valor(QStringLiteral("Diferença"), saldo.totaldisponivel - saldo.valorinformado);
  Assinatura(r);
  Cancelamentos(r, d);
  Estornos(r, d);
  OutrosValores(r, d);
  r.Rodape();
  return std::move(r.Relatorio);
}

// The shift's own cash-book entries: no receivable, no payable, no cash movement and no sale payment (each
// of those is counted from its own row).
const char* const kLivroCaixaTurno =
    "from livrocaixa l left join formapagamento fp on fp.codformapagamento = l.codformapagamento where "
    "l.codmovimentoacumulado = :k and l.codcontasareceber is null and l.codcontasapagar is null and "
    "l.codoperadordecaixa is null and l.codpgtomovimentoecf is null";

// The two models differ only in the report's name and in the cash-book section, which model 04
// splits by form of payment. A change anywhere else in this function reaches both.
bv::report::Relatorio Modelo0304(TDados& d, bool modelo04)
{
  TRolo r = Cabecalho(modelo04 ? QStringLiteral("frxFechamentoMOD04") : QStringLiteral("frxFechamentoMOD03"), d);
  MovimentosAgrupados(r, d);

  r.Separador();
  r.Texto(QStringLiteral("PAGAMENTOS"), true, true);
  // Takes the payables with situacao '1' that carry this shift's code; the inner join leaves out
  // one without a supplier row.
  auto QPagamentosMod03 = d.Abre(
      QStringLiteral("select cp.documento, f.razaossocialnome, coalesce(cp.valorpago, 0) as valorpago from "
                     "contasapagar cp join fornecedor f on f.codfornecedor = cp.codfornecedor where "
                     "cp.situacao = '1' and cp.codmovimentoacumulado = :k order by cp.codcontasapagar"));
  Currency total;
  for (; !QPagamentosMod03->Eof(); QPagamentosMod03->Next()) {
    r.Colunas({Texto(*QPagamentosMod03, "documento") + QStringLiteral(" ") +
                   Texto(*QPagamentosMod03, "razaossocialnome"),
               TRolo::Moeda(Moeda(*QPagamentosMod03, "valorpago"))});
    total += Moeda(*QPagamentosMod03, "valorpago");
  }
  // Printed without rows too, as 0.00, unlike the groups of MovimentosAgrupados.
  r.Valor(QStringLiteral("Total:"), total, true);

  r.Separador();
  r.Texto(QStringLiteral("RECEBIMENTO"), true, true);
  auto QRecebimentoMod03 = d.Abre(
      QStringLiteral("select cr.documento, c.razaosocialnome, coalesce(cr.valorrecebido, 0) as valorrecebido "
                     "from contasareceber cr join cliente c on c.codcliente = cr.codcliente where "
                     "cr.situacao = '1' and cr.codmovimentoacumulado = :k order by cr.codcontasarecebeer"));
  // The variable served the payables above; without this reset their sum would run into the
  // receipts.
  total = Currency();
  for (; !QRecebimentoMod03->Eof(); QRecebimentoMod03->Next()) {
    r.Colunas({Texto(*QRecebimentoMod03, "documento") + QStringLiteral(" ") +
                   Texto(*QRecebimentoMod03, "razaosocialnome"),
               TRolo::Moeda(Moeda(*QRecebimentoMod03, "valorrecebido"))});
    total += Moeda(*QRecebimentoMod03, "valorrecebido");
  }
  r.Valor(QStringLiteral("Total:"), total, true);

  r.Separador();
  r.Texto(QStringLiteral("LIVRO CAIXA"), true, true);
  // The entries with their totals of money out and in: over all rows (model 03), per form (model 04).
  const QString livroCaixa =
      QStringLiteral("select l.descricao, coalesce(l.valor, 0) as valor, l.tipo, l.codformapagamento, "
                     "coalesce(fp.descricao, '') as formapagamento, "
                     "sum(case when l.tipo = 'S' then coalesce(l.valor, 0) else 0 end) over (%2) as totalsaida, "
                     "sum(case when l.tipo = 'E' then coalesce(l.valor, 0) else 0 end) over (%2) as totalEntrada "
                     "%1 order by %3")
          .arg(QLatin1String(kLivroCaixaTurno));
  // The first arg call has used up %1, so these two texts fill %2, in both places, and %3. An
  // empty %2 leaves over (), a window across all rows, which gives the totals of the whole cash
  // book.
  const QString QLivroCaixaMod03 =
      livroCaixa.arg(QString(), QStringLiteral("l.datahoralancamento, l.codlivrocaixa"));
  // The form's code follows its name in the order, so that two forms with the same description
  // stay in separate blocks, just as the partition by code totals them separately.
  const QString QLivroCaixaMod04 =
      livroCaixa.arg(QStringLiteral("partition by l.codformapagamento"),
                     QStringLiteral("coalesce(fp.descricao, ''), l.codformapagamento, l.datahoralancamento, "
                                    "l.codlivrocaixa"));
  auto lc = d.Abre(modelo04 ? QLivroCaixaMod04 : QLivroCaixaMod03);
  Currency totalsaida, totalEntrada;
  QString forma;
  bool aberto = false;
  // Captures by reference, so it prints what the two totals hold at the moment of the call.
  auto totais = [&] {
    r.Valor(QStringLiteral("Total Saídas:"), totalsaida);
    r.Valor(QStringLiteral("Total Entradas:"), totalEntrada);
  };
  for (; !lc->Eof(); lc->Next()) {
    const Currency v = Moeda(*lc, "valor");
    const QString tipo = Texto(*lc, "tipo");
    // aberto is needed beside the comparison because an entry without a form can yield an empty
    // code, equal to the initial forma, and would then print without a heading.
    if (modelo04 && (!aberto || Texto(*lc, "codformapagamento") != forma)) {
      // Has to run before the current row's totals are stored further down: at this point the
      // variables still belong to the form that has just ended.
      if (aberto) totais();
      forma = Texto(*lc, "codformapagamento");
      r.Texto(Texto(*lc, "formapagamento"), true, true);
      aberto = true;
    }
    if (modelo04) r.Colunas({Texto(*lc, "descricao"), TRolo::Moeda(v), tipo});
    else r.Colunas({Texto(*lc, "descricao"), TRolo::Moeda(v), tipo, Texto(*lc, "formapagamento")});
    // The window gives each row the full totals of its group, so they are overwritten and not
    // added up. Entries of 10.00 and 20.00 out both carry 30.00.
    totalsaida = Moeda(*lc, "totalsaida");
    totalEntrada = Moeda(*lc, "totalEntrada");
  }
  // Model 03 prints its totals even without entries, as zeros. Model 04 prints them here for its
  // last form only, and nothing when no form was opened.
  if (!modelo04 || aberto) totais();

  r.Separador();
  r.Texto(QStringLiteral("TOTAIS POR FORMA DE PAGAMENTO"), true, true);
  // In the query behind these columns a receivable with rows in pgtocontasareceber counts by those
  // rows, less change, and otherwise by its own amount, so it never counts twice. Cash is in minus
  // out for 'À Vista' rows, while the takings bring their own disponivel. A receivable of 100.00
  // and a payable of 30.00 in cash leave 70.00, a Sangria of 50.00 leaves 20.00, and a payment in
  // another form with 20.00 change leaves 0.00.
  r.Colunas({QString(), QStringLiteral("Entrada"), QStringLiteral("Saída")}, true);
  // Money in and out per form, and what each row leaves in the drawer: the payables, receivables, own
  // cash-book entries and cash movements of the shift, and the takings the drawer balance counts (the
  // sales, deliveries, orders and payment adjustments of the shift, their change given from the drawer).
  auto QPorFpMod03 = d.Abre(
      QStringLiteral(
          "select descricao, sum(valorpago) as valorpago, sum(valorrecebido) as valorrecebido, "
          "sum(sum(dinheiro)) over () as disponivel, sum(sum(valorpago)) over () as totalpago, "
          "sum(sum(valorrecebido)) over () as totalrecebido from (select descricao, tipotratamento, valorpago, valorrecebido, case when "
          "tipotratamento = "
          "'À Vista' then valorrecebido - valorpago else 0 end as dinheiro from ("
          "select upper(fp.descricao) as descricao, fp.tipotratamento, coalesce(cp.valorpago, 0) as "
          "valorpago, 0::numeric "
          "as valorrecebido from contasapagar cp left join formapagamento fp on fp.codformapagamento = "
          "cp.codformapagamentonopagamento where cp.situacao = '1' and cp.codmovimentoacumulado = :k "
          "union all select upper(fp.descricao), fp.tipotratamento, 0, coalesce(cr.valorrecebido, 0) from "
          "contasareceber cr "
          "left join formapagamento fp on fp.codformapagamento = cr.codformapagamentonorecebimento where "
          "cr.situacao = '1' "
          "and cr.codmovimentoacumulado = :k and not exists (select 1 from pgtocontasareceber x where "
          "x.codcontasareceber = cr.codcontasarecebeer) "
          "union all select upper(fp.descricao), fp.tipotratamento, 0, coalesce(x.valorpagamento, 0) - "
          "coalesce(x.troco, 0) "
          "from contasareceber cr join pgtocontasareceber x on x.codcontasareceber = cr.codcontasarecebeer "
          "left join "
          "formapagamento fp on fp.codformapagamento = x.codformapagamento where cr.situacao = '1' and "
          "cr.codmovimentoacumulado = :k "
          "union all select coalesce(fp.descricao, 'DINHEIRO'), coalesce(fp.tipotratamento, 'À Vista'), case "
          "when l.tipo = "
          "'S' then coalesce(l.valor, 0) else 0 end, case when l.tipo = 'E' then coalesce(l.valor, 0) else 0 "
          "end %1 "
          "union all select 'DINHEIRO', 'À Vista', case when o.tipo = 'Sangria' then o.valoroperacao else 0 "
          "end, case when "
          "o.tipo in ('Suprimento', 'Recarga', 'Troco Solidário') then o.valoroperacao else 0 end from "
          "operadordecaixa o "
          "where o.codmovimentoacumulado = :k and not coalesce(o.fechamento, false)) x "
          "union all select forma, tipotratamento, 0, valorliquido, disponivel from (%2) v) y "
          "group by descricao, tipotratamento order by descricao")
          .arg(QLatin1String(kLivroCaixaTurno),
               FontePagamentos(d) + QStringLiteral(" union all ") + FonteParciais()));
  // The query sums its group sums over all groups, so each row repeats the three grand totals.
  // They are copied, not added, and stay zero when the shift has no row.
  Currency totalpago, totalrecebido, disponivel;
  for (; !QPorFpMod03->Eof(); QPorFpMod03->Next()) {
    r.Colunas({Texto(*QPorFpMod03, "descricao"), TRolo::Moeda(Moeda(*QPorFpMod03, "valorrecebido")),
               TRolo::Moeda(Moeda(*QPorFpMod03, "valorpago"))});
    totalpago = Moeda(*QPorFpMod03, "totalpago");
    totalrecebido = Moeda(*QPorFpMod03, "totalrecebido");
    disponivel = Moeda(*QPorFpMod03, "disponivel");
  }
  r.Separador();
  r.Texto(QStringLiteral("TOTAL DAS FORMAS DE PAGAMENTO"), true, true);
  r.Valor(QStringLiteral("Total Entrada:"), totalrecebido);
  r.Valor(QStringLiteral("Total Saída:"), totalpago);
  r.Valor(QStringLiteral("TOTAL DISPONIVEL EM DINHEIRO"), disponivel, true);
  Assinatura(r);
  r.Rodape();
  return std::move(r.Relatorio);
}

bv::report::Relatorio ImprimeFechamentoModelo03(TDados& d)
{
  return Modelo0304(d, false);
}

bv::report::Relatorio ImprimeFechamentoModelo04(TDados& d)
{
  return Modelo0304(d, true);
}

bv::report::Relatorio ProdutosMovimentados(TDados& d)
{
  TRolo r = Cabecalho(QStringLiteral("frxProdutosMovimentadosFechamentoOperador"), d,
                      QStringLiteral("Produtos Movimentados"));
  r.Colunas({QStringLiteral("DESCRIÇÃO"), QStringLiteral("QTD"), QStringLiteral("TOTAL")}, true);
  // Items with a null statusatualizado are the ones not cancelled; ProdutosCancelados takes those
  // where it is true. The value of an item is its total plus freight, less discount, plus other
  // expenses: 100.00, 10.00, 5.00 and 2.00 give 107.00. Grouping by code as well as description
  // keeps two products of the same name on separate lines.
  auto QProdutosMovimentados =
      d.Abre(QStringLiteral("select pv.codproduto, p.descricao, sum(coalesce(pv.quantidade, 0)) as "
                            "quantidade, sum(coalesce(pv.valortotal, 0) "
                            "+ coalesce(pv.valorfrete, 0) - coalesce(pv.desconto, 0) + "
                            "coalesce(pv.outrasdespesas, 0)) as valortotal from "
                            "produtovenda pv join venda v on v.codvenda = pv.codvenda left join nfce n on "
                            "n.codvenda = v.codvenda join "
                            "produto p on p.codproduto = pv.codproduto where %1 and pv.statusatualizado "
                            "is null group by pv.codproduto, p.descricao order by p.descricao")
                 .arg(VendasContadas(d)));
  // The quantity format shows decimals only where there are some, three at most, so 3 units print
  // as 3.
  for (; !QProdutosMovimentados->Eof(); QProdutosMovimentados->Next())
    r.Colunas({Texto(*QProdutosMovimentados, "descricao"),
               bv::FormatFloat(QStringLiteral("0.###"),
                               QProdutosMovimentados->FieldByName(u"quantidade").AsFloat()),
               TRolo::Moeda(Moeda(*QProdutosMovimentados, "valortotal"))});
  r.Rodape();
  return std::move(r.Relatorio);
}

bv::report::Relatorio ProdutosCancelados(TDados& d)
{
  TRolo r = Cabecalho(QStringLiteral("frxProdutosCancelados"), d, QStringLiteral("Produtos Cancelados"));
  r.Texto(QStringLiteral("CANCELAMENTO DE PRODUTOS DO OPERADOR"), true, true);
  // The origin is tried in a fixed order: the order item linked by sequenciapedido, then the
  // delivery item by sequenciaentrega, and otherwise 'PDV'. The delivery join requires that no
  // order was found, so an item never has both. Who entered it follows the same choice: the
  // employee behind the order's seller, the employee of the delivery, or the operator of the sale.
  auto QProdutosCancelados = d.Abre(
      QStringLiteral(
          "select v.numeronf, v.ecf, pv.codproduto, p.descricao, pv.quantidade, pv.motivocancelamento, "
          "case when pp.codpedido is not null then 'Mesa:' || coalesce(pp.codmesa::text, '') || ' Pedido: ' "
          "|| pp.codpedido "
          "when pe.codentrega is not null then 'Entrega: ' || pe.codentrega else 'PDV' end as "
          "origemlancamento, "
          "case when pp.codpedido is not null then fv.nome when pe.codentrega is not null then fe.nome else "
          "fo.nome end "
          "as quemlancou, case when pp.codpedido is not null then pp.datahorainsercao when pe.codentrega is "
          "not null then "
          "pe.datahorainsercao else pv.datahorainsercao end as datahoralancamento, pv.datahoracancelamento "
          "from produtovenda pv join venda v on v.codvenda = pv.codvenda left join nfce n on n.codvenda = "
          "v.codvenda "
          "join produto p on p.codproduto = pv.codproduto "
          "left join produtopedido pp on coalesce(pv.sequenciapedido, 0) > 0 and pp.sequencia = "
          "pv.sequenciapedido "
          "left join vendedor ve on ve.codvendedor = pp.codvendedor left join funcionario fv on "
          "fv.codfuncionario = "
          "ve.codfuncionario "
          "left join produtoentrega pe on pp.codpedido is null and coalesce(pv.sequenciaentrega, 0) > 0 and "
          "pe.sequencia = "
          "pv.sequenciaentrega left join entrega en on en.codentrega = pe.codentrega left join funcionario "
          "fe on "
          "fe.codfuncionario = en.codfuncionario left join funcionario fo on fo.codfuncionario = "
          "v.codoperador "
          "where %1 and pv.statusatualizado = true order by p.descricao")
          .arg(VendasContadas(d)));
  for (; !QProdutosCancelados->Eof(); QProdutosCancelados->Next()) {
    r.Separador();
    r.Par(QStringLiteral("Nº Nf: "), Texto(*QProdutosCancelados, "numeronf"));
    r.Par(QStringLiteral("Cód. Produto: "), Texto(*QProdutosCancelados, "codproduto"));
    r.Texto(QStringLiteral("Produto: ") + Texto(*QProdutosCancelados, "descricao"));
    r.Par(
        QStringLiteral("Qtd.: "),
        bv::FormatFloat(QStringLiteral("0.###"), QProdutosCancelados->FieldByName(u"quantidade").AsFloat()));
    r.Texto(QStringLiteral("Motivo Cancelamento: ") + Texto(*QProdutosCancelados, "motivocancelamento"));
    r.Par(QStringLiteral("Lançamento: "), Texto(*QProdutosCancelados, "origemlancamento"));
    r.Par(QStringLiteral("Lançado Por: "), Texto(*QProdutosCancelados, "quemlancou"));
    // Both times can be null, and a null time prints as a blank instead of a date made from zero.
    const auto* l = QProdutosCancelados->FindField(u"datahoralancamento");
    const auto* c = QProdutosCancelados->FindField(u"datahoracancelamento");
    r.Par(QStringLiteral("D/H Lançamento: "), l && !l->IsNull() ? DataHora(l->AsDateTime()) : QString());
    r.Par(QStringLiteral("D/H Cancelamento: "), c && !c->IsNull() ? DataHora(c->AsDateTime()) : QString());
  }
  r.Rodape();
  return std::move(r.Relatorio);
}

bv::relatorios::TOpcoesFechamento Opcoes()
{
  // The three settings fill the options by position, so their order here must follow the fields of
  // the structure: receivables, cash book, blind count.
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  return {e.Configuracao("pdvcontasareceber"), e.Configuracao("pdvusarsaldolivrocaixasangria"),
          e.Configuracao("pdvfechamentoascegas")};
}

} // namespace

namespace bv::relatorios {

// Reads the number between "Modelo " and the first " - ": in "Modelo 02 - Resumido" it starts at 7
// and the separator is at 9, so "02" gives 2. Returns -1 when either mark is missing or the
// separator does not come after the start of the number.
int NumeroModeloFechamento(const QString& modelo)
{
  const int inicio = modelo.indexOf(QLatin1String("Modelo "));
  if (inicio < 0) return -1;
  const int numero = inicio + 7;
  const int traco = modelo.indexOf(QLatin1String(" - "));
  if (traco < 0 || numero >= traco) return -1;
  QString digitos;
  // Keeps ASCII digits only, since isDigit also accepts digits of other scripts.
  for (QChar c : modelo.mid(numero, traco - numero))
    if (c.isDigit() && c.unicode() < 128) digitos += c;
  bool ok = false;
  // Nine digits always fit an int, so a longer run is cut and cannot overflow. With no digit left
  // the conversion fails and the result is -1.
  const int n = digitos.left(9).toInt(&ok);
  return ok ? n : -1;
}

TLayoutFechamento EscolheLayoutFechamento(const QString& modelo, const TOpcoesFechamento& o)
{
  // The bare "Modelo 01" has no " - " and would come back as -1, so it is matched as a whole text
  // first. The other models are recognised only with the separator.
  const int numero = modelo == QLatin1String("Modelo 01") ? 1 : NumeroModeloFechamento(modelo);
  switch (numero) {
  case 1:
    // The first setting that applies wins: receivables, then the cash book, then the blind count.
    // With receivables or the cash book switched on, AsCegas has no effect on the layout.
    if (o.ContasAReceber) return o.SaldoLivroCaixa ? TLayoutFechamento::OperadorLCReceber : TLayoutFechamento::OperadorReceber;
    if (o.SaldoLivroCaixa) return TLayoutFechamento::OperadorLC;
    if (o.AsCegas) return TLayoutFechamento::OperadorConferencia;
    return TLayoutFechamento::Operador;
  case 2: return TLayoutFechamento::Modelo02;
  case 3: return TLayoutFechamento::Modelo03;
  case 4: return TLayoutFechamento::Modelo04;
  default: return TLayoutFechamento::Desconhecido;
  }
}

void AjustaTituloFechamento(bv::report::Relatorio& relatorio, bool encerrado)
{
  // Objects are looked up by name and passed over when absent, so a report without them is left as
  // it is.
  if (auto* t = relatorio.ObjetoPorNome(QStringLiteral("mTituloRelatorio")))
    t->Texto = encerrado ? QStringLiteral("FECHAMENTO DE OPERADOR") : QStringLiteral("CONFERÊNCIA DE OPERADOR");
  if (auto* f = relatorio.ObjetoPorNome(QStringLiteral("mDataFinal")))
    f->Texto = encerrado ? QStringLiteral("Fechamento :") : QStringLiteral("Conferência :");
}

TRelatoriosFechamento MontaFechamentoOperador(int codmovimentoacumulado, bv::db::Connection* conexao)
{
  // A single object feeds the closing layout and both product lists, so they share the same shift
  // data and, for a shift still running, the same end time.
  TDados d(codmovimentoacumulado, conexao);
  TRelatoriosFechamento r;
  r.Caixa = d.caixa;
  const TLayoutFechamento layout = EscolheLayoutFechamento(d.modelo, Opcoes());
  switch (layout) {
  // An unknown model leaves out only the closing layout. Its text is kept for the caller's
  // message, and the product lists below are still added.
  case TLayoutFechamento::Desconhecido: r.ModeloDesconhecido = d.modelo; break;
  case TLayoutFechamento::Modelo02: r.Relatorios.push_back(ImprimeFechamentoModelo02(d)); break;
  case TLayoutFechamento::Modelo03: r.Relatorios.push_back(ImprimeFechamentoModelo03(d)); break;
  case TLayoutFechamento::Modelo04: r.Relatorios.push_back(ImprimeFechamentoModelo04(d)); break;
  default: r.Relatorios.push_back(Modelo01(d, layout)); break;
  }
  // Must come before the product lists are added: until then the first report, if there is one,
  // can only be the closing layout.
  if (!r.Relatorios.empty()) AjustaTituloFechamento(r.Relatorios.front(), d.encerrado);
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  if (e.Configuracao("produtosmovimentadosnofechamento")) r.Relatorios.push_back(ProdutosMovimentados(d));
  if (e.Configuracao("gerarrelatorioprodutoscanceladosfechamento")) r.Relatorios.push_back(ProdutosCancelados(d));
  return r;
}

void ImprimeFechamentoOperador(int codmovimentoacumulado, bool Imprime)
{
  // The settings as they stand now.
  bv::pdv::Estacao().RelerConfiguracao("pdvcontasareceber");
  // Rereading has to precede MontaFechamentoOperador, which looks up its settings through the same
  // station object.
  bv::pdv::Estacao().RelerConfiguracao("produtosmovimentadosnofechamento");
  TRelatoriosFechamento r = MontaFechamentoOperador(codmovimentoacumulado);
  if (!r.ModeloDesconhecido.isNull()) {
    const QString msg = QStringLiteral("Modelo de fechamento \"%1\" do caixa %2 não reconhecido: o relatório de "
                                       "fechamento não foi impresso. Informe Modelo 01, 02, 03 ou 04 no cadastro do caixa.")
                            .arg(r.ModeloDesconhecido, r.Caixa);
    // Logged as well as shown, so a trace remains after the operator dismisses the message. The
    // function then goes on with whatever reports were built.
    TFuncoesUteis::RegistraErro(QStringLiteral("ImprimeFechamentoOperador"), msg);
    TFuncoesUteis::ExibeMensagem(msg, TAPressioneESC);
  }
  // Mail goes out only when the module exists, has a mail handler and is marked as closing; the
  // order of the tests keeps a null module from being read.
  const bool envia = DMOperador && DMOperador->EnviarEmail && DMOperador->Fechamento;
  for (bv::report::Relatorio& rel : r.Relatorios) {
    // Printing and mailing do not depend on each other: with Imprime false the reports can still
    // be sent, each one as a PDF of its own.
    if (Imprime) TFuncoesUteis::ImprimeRelatorio(rel);
    if (envia) DMOperador->EnviarEmail(codmovimentoacumulado, TFuncoesUteis::ExportaRelatorioPDF(rel));
  }
}

void VerificaSaldoOperador()
{
  // With the closing mark cleared, envia is false in ImprimeFechamentoOperador, so this check of
  // the running balance is printed but not mailed. It has to be done before the call.
  if (DMOperador) DMOperador->Fechamento = false;
  // A code below 1 means that the till has no operator's shift open, which ends in the notice and
  // not in the exception TDadosFechamento raises for a shift it cannot find.
  const int k = bv::pdv::Estacao().Caixa().Codmovimentoacumulado;
  if (k >= 1)
    ImprimeFechamentoOperador(k, true);
  else // no shift to sum up: said, never silent
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Abra o operador!"), TAPressioneESC);
}

} // namespace bv::relatorios
