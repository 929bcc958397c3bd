/*
 * Keeps the SQL of the Farmácia Popular requests and hands out one shared query object per
 * statement. The constructor ties each text to its member of TDMFP, still without a connection.
 * Callers go through ConsultaFP, which has DadosFP make the module on first use, closes the chosen
 * query and puts it on the till's connection; binding the parameters and running it are left to
 * them.
 */
#include "pharmacy/uDMFP.h"

#include "till/bvEstacao.h"

#include <memory>
#include <utility>

namespace bv::farmacia {

TDMFP* DMFP = nullptr;

namespace {

// A macro, since adjacent literals join at compile time; it keeps the two reads below on the same
// columns. Null texts and numbers come back as '' and 0, but datapedido, datareceita, autorizadofp
// and estornado may still be null.
#define BV_COLUNAS_FP                                                                                            \
  "codfarmaciapopular, coalesce(codvendedor, 0) as codvendedor, coalesce(nsu, '') as nsu, "                      \
  "coalesce(cliente, '') as cliente, datapedido, coalesce(valordatasus, 0) as valordatasus, "                    \
  "coalesce(valorcliente, 0) as valorcliente, coalesce(cpf, '') as cpf, coalesce(crm, '') as crm, "              \
  "coalesce(ufcrm, '') as ufcrm, datareceita, coalesce(codcliente, 0) as codcliente, "                           \
  "coalesce(descmensagemerro, '') as descmensagemerro, "                                                         \
  "coalesce(inautorizacaosolicitacao, '') as inautorizacaosolicitacao, autorizadofp, estornado, "                \
  "coalesce(descmensagemerroestorno, '') as descmensagemerroestorno"

const char* const kTabFP = "select " BV_COLUNAS_FP " from farmaciapopular where codfarmaciapopular = :cod";

// With nulls first, a request without a prescription date comes ahead of the dated ones; on equal
// dates the highest code wins.
const char* const kLocalizaUltimaSolicitacao =
    "select " BV_COLUNAS_FP " from farmaciapopular where cpf = :cpf order by datareceita desc nulls first, "
    "codfarmaciapopular desc limit 1";

#undef BV_COLUNAS_FP

// Inserts copies of the medicines of :anterior under :novo. Quantities are kept but the price is
// read again from produto, so 3 units at a precofp of 2.50 give a valortotal of 7.50; a missing
// price makes it 0. Authorisation results are not copied, and the inner join drops items whose
// product is gone.
const char* const kLocalizaUltSolicProdutos =
    "insert into produtofarmaciapopular (codfarmaciapopular, codproduto, codigobarras, quantidade, qtdcompml, "
    "qtddiaria, valorunitario, valortotal) select :novo, i.codproduto, i.codigobarras, i.quantidade, "
    "i.qtdcompml, i.qtddiaria, coalesce(p.precofp, 0), coalesce(i.quantidade, 0) * coalesce(p.precofp, 0) "
    "from produtofarmaciapopular i inner join produto p on p.codproduto = i.codproduto "
    "where i.codfarmaciapopular = :anterior order by i.codprodutofarmaciapopular";

const char* const kTabProdutosFP =
    "insert into produtofarmaciapopular (codfarmaciapopular, codproduto, codigobarras, "
    "quantidade, qtdcompml, qtddiaria, valorunitario, valortotal) values (:cod, :codproduto, "
    ":codigobarras, :quantidade, :qtdcompml, :qtddiaria, :valorunitario, :valortotal)";

// The left join keeps a medicine whose product no longer exists, with an empty description.
const char* const kListaProdutosSolicitacao =
    "select i.codprodutofarmaciapopular, i.codproduto, coalesce(i.codigobarras, '') as codigobarras, "
    "coalesce(p.descricao, '') as descricao, coalesce(p.unidademedida, '') as unidademedida, "
    "coalesce(i.quantidade, 0) as quantidade, coalesce(i.qtdcompml, 0) as qtdcompml, "
    "coalesce(i.qtddiaria, 0) as qtddiaria, coalesce(i.qtdautorizada, 0) as qtdautorizada, "
    "coalesce(i.valorunitario, 0) as valorunitario, coalesce(i.valortotal, 0) as valortotal, "
    "coalesce(i.valorfarmaciapopular, 0) as valorfarmaciapopular, coalesce(i.valorcliente, 0) as valorcliente, "
    "coalesce(i.msg, '') as msg, coalesce(i.autorizado, false) as autorizado, "
    "coalesce(i.statustransacao, '') as statustransacao, coalesce(i.msgestorno, '') as msgestorno "
    "from produtofarmaciapopular i left join produto p on p.codproduto = i.codproduto "
    "where i.codfarmaciapopular = :cod order by i.codprodutofarmaciapopular";

// The product code must match exactly as text, so "007" does not find product 7, while letter case
// in a bar code is ignored. If the text is one product's code and another's bar code, the lower
// codproduto wins.
const char* const kLocalizaProduto =
    "select p.codproduto, coalesce(cb.codigobarra, '') as codigobarra, p.descricao, "
    "coalesce(p.quantidadefarmaciapopular, 0) as quantidadefarmaciapopular, coalesce(p.precofp, 0) as precofp "
    "from produto p left join codigobarra cb on cb.codproduto = p.codproduto "
    "where p.codproduto::text = :codigo or upper(cb.codigobarra) = upper(:codigo) "
    "order by p.codproduto, cb.codigobarra limit 1";

const char* const kVendedor = "select coalesce(usuariofp, '') as usuariofp, coalesce(senhafp, '') as senhafp "
                              "from vendedor where codvendedor = :cod";

// The ungrouped sum yields a row even without medicines, so the totals then become 0. Though an
// update, it returns the new valordatasus, or no row when the request does not exist.
const char* const kTotalFarmaciapopular =
    "update farmaciapopular f set valordatasus = t.ms, valorcliente = t.cliente from "
    "(select coalesce(sum(valorfarmaciapopular), 0) as ms, coalesce(sum(valorcliente), 0) as "
    "cliente from produtofarmaciapopular where codfarmaciapopular = :cod) t "
    "where f.codfarmaciapopular = :cod returning f.valordatasus";

const char* const kSolicitacaoEstornar =
    "select p.codproduto, coalesce(i.codigobarras, '') as codigobarras, p.descricao, "
    "coalesce(i.quantidade, 0) as quantidade, coalesce(i.qtdautorizada, 0) as qtdautorizada, "
    "coalesce(i.msgestorno, '') as msgestorno, coalesce(f.descmensagemerroestorno, '') as descmensagemerroestorno "
    "from farmaciapopular f inner join produtofarmaciapopular i on i.codfarmaciapopular = f.codfarmaciapopular "
    "inner join produto p on p.codproduto = i.codproduto where f.codfarmaciapopular = :cod "
    "order by i.codprodutofarmaciapopular";

// The period applies only when both dates are given; a single null date lists all requests. Both
// ends are included, so a :d2 at midnight leaves out the rest of that day. The casts give a null
// parameter a type. codvenda is the highest sale tied to the request, or 0.
const char* const kListaFP =
    "select f.codfarmaciapopular, coalesce(f.codvendedor, 0) as codvendedor, coalesce(f.nsu, '') as nsu, "
    "coalesce(f.cliente, '') as cliente, f.datapedido, coalesce(f.valordatasus, 0) as valordatasus, "
    "coalesce(f.valorcliente, 0) as valorcliente, coalesce(f.cpf, '') as cpf, coalesce(f.crm, '') as crm, "
    "coalesce(f.ufcrm, '') as ufcrm, f.datareceita, coalesce(f.codcliente, 0) as codcliente, "
    "left(case when f.estornado then coalesce(f.descmensagemerroestorno, '') else "
    "coalesce(f.descmensagemerro, '') end, 200) as descmensagemerro, "
    "coalesce(f.inautorizacaosolicitacao, '') as inautorizacaosolicitacao, f.autorizadofp, f.estornado, "
    "coalesce(f.descmensagemerroestorno, '') as descmensagemerroestorno, coalesce(v.nome, '') as vendedor, "
    "coalesce((select max(s.codvenda) from venda s where s.codfarmaciapopular = f.codfarmaciapopular), 0) "
    "as codvenda "
    "from farmaciapopular f left join vendedor v on v.codvendedor = f.codvendedor "
    "where (cast(:d1 as timestamp) is null or cast(:d2 as timestamp) is null or "
    "f.datapedido between cast(:d1 as timestamp) and cast(:d2 as timestamp)) "
    "order by f.datapedido, f.codfarmaciapopular";

// Compares the text as stored, so :cpf needs the same punctuation; of several matches the lowest
// code is taken.
const char* const kLocalizaClienteCPF =
    "select codcliente from cliente where cnpjcpf = :cpf order by codcliente limit 1";

const char* const kExcluirProdutosFarmaciaPopular =
    "delete from produtofarmaciapopular where codfarmaciapopular = :cod";

const char* const kExcluirFarmaciaPopular = "delete from farmaciapopular where codfarmaciapopular = :cod";

const char* const kDadosCliente =
    "select codcliente, coalesce(cnpjcpf, '') as cnpjcpf from cliente where codcliente = :cod";

const char* const kConfiguracao =
    "select coalesce(usuariofp, '') as usuario, coalesce(senhafp, '') as senha, "
    "coalesce(hambientefarmaciapopular, '') as ambiente, coalesce(codformapagamentofp, 0) as "
    "codformapagamento from configuracao order by codconfiguracao limit 1";

} // namespace

TDMFP::TDMFP()
{
  // Every Query member of TDMFP needs a pair here, or ConsultaFP would hand it over without SQL.
  const std::pair<bv::db::Query*, const char*> consultas[] = {
      {&TabFP, kTabFP},
      {&QLocalizaUltimaSolicitacao, kLocalizaUltimaSolicitacao},
      {&QLocalizaUltSolicProdutos, kLocalizaUltSolicProdutos},
      {&TabProdutosFP, kTabProdutosFP},
      {&QListaProdutosSolicitacao, kListaProdutosSolicitacao},
      {&QLocalizaProduto, kLocalizaProduto},
      {&QVendedor, kVendedor},
      {&QTotalFarmaciapopular, kTotalFarmaciapopular},
      {&QSolicitacaoEstornar, kSolicitacaoEstornar},
      {&QListaFP, kListaFP},
      {&QLocalizaClienteCPF, kLocalizaClienteCPF},
      {&QExcluirProdutosFarmaciaPopular, kExcluirProdutosFarmaciaPopular},
      {&QExcluirFarmaciaPopular, kExcluirFarmaciaPopular},
      {&QDadosCliente, kDadosCliente},
      {&TabConfiguracao, kConfiguracao}};
  for (const auto& [q, sql] : consultas) q->SetSQL(QString::fromUtf8(sql));
}

TDMFP& DadosFP()
{
  static std::unique_ptr<TDMFP> dm;
  if (!DMFP) {
    dm = std::make_unique<TDMFP>();
    DMFP = dm.get();
  }
  return *DMFP;
}

// Takes a pointer to member, as in ConsultaFP(&TDMFP::QVendedor). Asking for the same statement
// again closes its earlier result, so finish reading that one first.
bv::db::Query& ConsultaFP(bv::db::Query TDMFP::* q)
{
  bv::db::Query& r = DadosFP().*q;
  r.Close();
  r.SetConnection(&bv::pdv::Estacao().Conexao());
  return r;
}

} // namespace bv::farmacia
