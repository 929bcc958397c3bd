/*
 * Holds the two statements behind the add-on choice and loads them into the module's queries. One
 * lists a main product's add-on groups; the other lists one such group row's products.
 */
#include "till/uDMAdicionaisProduto.h"

#include <QString>


TDMAdicionaisProduto* DMAdicionaisProduto = nullptr;

namespace {

// A group whose products are all inactive is left out by the count, so no listed group opens on an
// empty choice.
const char* const kGrupos =
    "select pga.codprodutogrupoadicionais, pga.codproduto, pga.codgrupo, coalesce(pga.tipo, '') as tipo, "
    "coalesce(g.nomegrupo, '') as nomegrupo, coalesce(pga.obs, '') as obs, coalesce(pga.quantidademinima, 0) as "
    "quantidademinima, coalesce(pga.quantidademaxima, 0) as quantidademaxima, pga.posicao "
    "from produtogrupoadicionais pga inner join grupo g on g.codgrupo = pga.codgrupo "
    "where pga.codproduto = :codproduto and (select count(*) from produto p where p.codgrupo = pga.codgrupo "
    "and p.inativo = false) > 0 order by pga.posicao, g.nomegrupo";

// Keyed by the group row, not the group, because tipo belongs to the row: the same group can cost
// nothing under one main product and its normal price under another.
const char* const kItens =
    "select p.codgrupo, g.nomegrupo, p.codproduto, p.descricao, case when pga.tipo = 'Grátis' then 0 else "
    "coalesce(p.preco, 0) end as preco, p.fotonobanco, pga.codprodutogrupoadicionais "
    "from produtogrupoadicionais pga inner join grupo g on g.codgrupo = pga.codgrupo inner join produto p on "
    "p.codgrupo = pga.codgrupo where pga.codprodutogrupoadicionais = :codprodutogrupoadicionais and p.inativo = "
    "false order by p.posicao, p.descricao";

} // namespace

TDMAdicionaisProduto::TDMAdicionaisProduto()
{
  QGrupos.SetSQL(QString::fromUtf8(kGrupos));
  QGrupos.SetAutoPrepare(true);
  QItens.SetSQL(QString::fromUtf8(kItens));
  QItens.SetAutoPrepare(true);
}
