/*
 * Keeps the receivables' SQL and the one module whose query objects run it. A caller asks
 * ConsultaReceber for a query, sets its parameters and opens it; the module is built on the first
 * such request. The query objects are shared, so asking for the same one again closes the rows an
 * earlier caller was still reading.
 */
#include "payment/receivables/uDMReceber.h"

#include <QString>

#include <memory>

TDMReceber* DMReceber = nullptr;

namespace {

const char* const kCliente = "select codcliente, razaosocialnome, cnpjcpf from cliente where codcliente = :codcliente";

// The instalment code breaks ties between equal due dates, so the list keeps one order each time
// it is read.
const char* const kListaParcelas =
    "select false as marcado, codcontasarecebeer, codcliente, documento, dataemissao, datavencimento, valor, "
    "codplanoconta, codvenda, codpedidovenda from contasareceber where situacao = '0' and codcliente = :codcliente "
    "order by datavencimento, codcontasarecebeer";

// The test on situacao in the where clause guards against settling twice: an instalment no longer
// open matches no row and keeps its first settlement. The one :data value fills both the receipt
// and the settlement date.
const char* const kQuitarContas =
    "update contasareceber set datarecebido = :data, dataquitacao = :data, horaquitacao = :hora, "
    "valorrecebido = :valorpago, codformapagamentonorecebimento = :forma, situacao = '1', "
    "codmovimentoacumulado = :movimento, valorresto = :valorresto, valorjuros = :valorjuros, "
    "valorjurostotal = :valorjurostotal, valormulta = :valormulta, valordesconto = :valordesconto, "
    "valordescontoporcentagem = :valordescontoporcentagem, porcentagemjuros = :porcentagemjuros, "
    "porcentagemjurostotal = :porcentagemjurostotal, porcentagemdesconto = :porcentagemdesconto, "
    "valortotal = :valortotal, grupoquitacaoresto = :grupo where codcontasarecebeer = :cod and situacao = '0'";

// Each part of the total has its own coalesce because one null would make the whole sum null:
// 100.00 with a surcharge of 5.00 and no discount gives 105.00.
const char* const kItensVenda =
    "select v.numeronf as numero, v.dataemisao as data, pr.codproduto, pr.descricao, pv.quantidade, "
    "coalesce(pv.valortotal, 0) + coalesce(pv.acrescimo, 0) - coalesce(pv.desconto, 0) as total "
    "from venda v join produtovenda pv on pv.codvenda = v.codvenda join produto pr on pr.codproduto = pv.codproduto "
    "where v.codvenda = :codvenda and pv.statusatualizado is null order by pv.sequencia";

// Numero, data, quantidade and total carry the same names as in kItensVenda, so one reader can
// show the items of a sale or of an order.
const char* const kItensPedido =
    "select pv.codpedidovenda as numero, pv.datapedido as data, pr.codproduto, pr.descricao, pp.quantidade, "
    "pp.valortotal as total "
    "from pedidovenda pv join produtopedidovenda pp on pp.codpedidovenda = pv.codpedidovenda "
    "join produto pr on pr.codproduto = pp.codproduto where pv.codpedidovenda = :codpedido order by pr.descricao";

const char* const kQuitadas =
    "select false as marcado, codcontasarecebeer, documento, dataemissao, datavencimento, dataquitacao, valor "
    "from contasareceber where situacao = '1' and codcliente = :codcliente and dataquitacao >= :d1 "
    "order by dataquitacao, codcontasarecebeer";

const char* const kConfigFinanc =
    "select coalesce(financjurosdia, 0) as jurosdia, coalesce(financjurostotal, 0) as jurostotal, "
    "coalesce(financvalormulta, 0) as valormulta, coalesce(financporcmulta, 0) as porcmulta, "
    "coalesce(jurossimplescontasareceber, false) as jurossimples from configuracao limit 1";

const char* const kTabContaReceber = "select * from contasareceber where codcontasarecebeer = 0";

} // namespace

TDMReceber::TDMReceber()
{
  // Pairs each query with its text, so a new statement needs a member, a constant and a row here.
  // No connection is set yet; ConsultaReceber gives it on each use.
  const std::pair<bv::db::Query*, const char*> consultas[] = {
      {&QCliente, kCliente},       {&QListaParcelas, kListaParcelas}, {&QQuitarContas, kQuitarContas},
      {&QItensVenda, kItensVenda}, {&QItensPedido, kItensPedido},     {&QQuitadas, kQuitadas},
      {&QConfigFinanc, kConfigFinanc}, {&TabContaReceber, kTabContaReceber}};
  for (const auto& [q, sql] : consultas) {
    q->SetSQL(QString::fromUtf8(sql));
    q->SetAutoPrepare(true);
  }
  TabContaReceber.SetCachedUpdates(true);
}

void CriaDMReceber()
{
  // The static pointer owns the module, while DMReceber only points to it and must not be deleted.
  static std::unique_ptr<TDMReceber> dm;
  if (!DMReceber) {
    dm = std::make_unique<TDMReceber>();
    DMReceber = dm.get();
  }
}

bv::db::Query& ConsultaReceber(bv::db::Query TDMReceber::* q, bv::db::Connection* conn)
{
  CriaDMReceber();
  bv::db::Query& r = DMReceber->*q;
  // Closed before the connection changes, so no rows of the previous use stay open on the old one.
  r.Close();
  r.SetConnection(conn);
  return r;
}
