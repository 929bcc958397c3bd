#include "frame/uDMModulos.h"

#include "frame/dbDMConexao.h"

#include <QCoreApplication>

TDMOperador* DMOperador = nullptr;
TDMPDVRelatorio* DMPDVRelatorio = nullptr;
TDMPagamentoPDV* DMPagamentoPDV = nullptr;

TDMOperador::TDMOperador(QObject* parent)
    : QObject(parent), TabMovimentoAcumulado(DMConexao ? &DMConexao->DBPostgres : nullptr)
{
  setObjectName(QStringLiteral("DMOperador"));
  TabMovimentoAcumulado.SetSQL(
      QStringLiteral("select codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal, saldofinal, "
                     "supervisor, retaguarda from movimentoacumulado where codmovimentoacumulado = "
                     ":codmovimentoacumulado"));
  TabMovimentoAcumulado.ParamByName(QStringLiteral("codmovimentoacumulado")).SetDataType(bv::db::ftInteger);
  TabMovimentoAcumulado.SetCachedUpdates(true);
  TabMovimentoAcumulado.SetDefaultValues(true);
  PreparaTabOperadorDeCaixa(TabOperadorDeCaixa);
  if (!DMOperador) DMOperador = this;
}

void TDMOperador::PreparaTabOperadorDeCaixa(bv::db::Query& q)
{
  q.SetSQL(QStringLiteral("select * from operadordecaixa where codoperadordecaixa = 0"));
  q.SetCachedUpdates(true);
  q.SetDefaultValues(true);
}

TDMOperador::~TDMOperador()
{
  if (DMOperador == this) DMOperador = nullptr;
}

TDMPDVRelatorio::TDMPDVRelatorio(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPDVRelatorio"));
  if (!DMPDVRelatorio) DMPDVRelatorio = this;
}

TDMPDVRelatorio::~TDMPDVRelatorio()
{
  if (DMPDVRelatorio == this) DMPDVRelatorio = nullptr;
}

TDMPagamentoPDV::TDMPagamentoPDV(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPagamentoPDV"));
  QListaPagamentosExcluir.SetSQL(QStringLiteral(
      "select pg.codpgtomovimentoecf, pg.vinculado, fp.tef, pg.nsu, r.rede from pgtomovimentoecf pg inner join "
      "formapagamento fp on fp.codformapagamento = pg.codformapagamento left join respostatef r on "
      "r.codrespostatef = pg.codrespostatef where pg.codvenda = :codvenda and coalesce(pg.cancelado, false) = "
      "false order by pg.codpgtomovimentoecf"));
  QListaPagamento.SetSQL(QStringLiteral(
      "select pg.codpgtomovimentoecf, fp.descricao, pg.valorpago, pg.troco from "
      "pgtomovimentoecf pg inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento where "
      "pg.codvenda = :codvenda and coalesce(pg.cancelado, false) = false order by pg.codpgtomovimentoecf"));
  QItensSemPromocao.SetSQL(QStringLiteral(
      "select coalesce(sum(pv.valortotal), 0) from produtovenda pv inner join produto p on p.codproduto = "
      "pv.codproduto where pv.codvenda = :codvenda and pv.statusatualizado is null and coalesce(p.promocao, "
      "false) = false"));
  QConsumidorVenda.SetSQL(QStringLiteral(
      "select coalesce(v.codcliente, 0) as codcliente, case when coalesce(v.codcliente, 0) > 0 then "
      "c.razaosocialnome when v.codcliente is null and coalesce(v.nome, '') <> '' then v.nome else 'Não "
      "Informado' end as nomeconsumidor, case when coalesce(v.codcliente, 0) > 0 then c.cnpjcpf when v.codcliente is "
      "null and coalesce(v.nome, '') <> '' then v.cnpjcpf else 'Não Informado' end as cnpjcpf "
      "from venda v left join cliente c on c.codcliente = v.codcliente where v.codvenda = :codvenda"));
  QDiaParcelaCliente.SetSQL(QStringLiteral(
      "select coalesce(diafixoareceber, 0) as diafixoareceber, coalesce(diafixoareceberproximomes, false) as "
      "diafixoareceberproximomes from cliente where codcliente = :codcliente"));
  TabCheque.SetSQL(QStringLiteral(
      "select ch.codcheque, ch.codcliente, ch.bandamagnetica, ch.cnpjcpfproprietario, ch.valor, ch.dataemissao, "
      "ch.observacoes, ch.bompara, ch.proprietario, ch.status, ch.exportado, ch.valorextenso, ch.tipocheque, "
      "ch.codfornecedor, ch.datacompensado, ch.numerocheque, ch.codvenda, ch.numerosequenciacheque, ch.marcador, "
      "ch.codgrupopagamentocheque, ch.codbanco, ch.devolucao, ch.linha, ch.codpgtomovimentoecf from cheque ch "
      "where ch.codvenda = :codvenda"));
  TabCheque.SetCachedUpdates(true);
  TabCheque.SetDefaultValues(true);
  for (bv::db::Query* q :
       {&QListaPagamentosExcluir, &QListaPagamento, &QItensSemPromocao, &QConsumidorVenda, &QDiaParcelaCliente,
        &TabCheque})
    q->SetAutoPrepare(true);
  if (!DMPagamentoPDV) DMPagamentoPDV = this;
}

TDMPagamentoPDV& CriaDMPagamentoPDV()
{
  if (!DMPagamentoPDV) new TDMPagamentoPDV(QCoreApplication::instance());
  return *DMPagamentoPDV;
}

TDMPagamentoPDV::~TDMPagamentoPDV()
{
  if (DMPagamentoPDV == this) DMPagamentoPDV = nullptr;
}
