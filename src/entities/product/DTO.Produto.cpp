/*
 * Describes the product once for both databases, so that one record can be read from either. Each
 * property is tied to a member, and campo is used where the column name differs between the sides
 * or the column comes from a joined table. The flags settle on which side a column is a key, is
 * joined or is left out. Meta hands out the finished description, in which the property list, the
 * join texts and the aliases have to agree with each other.
 */
#include "entities/product/DTO.Produto.h"

using namespace bv;
using T = TProduto;

namespace {
// Shortens the text-size format for the long list below, with the second argument fixed at 0:
// F(50) on Descricao is formatField(50, 0).
FormatField F(int size)
{
  return formatField(size, 0);
}
} // namespace

// Codproduto is the only key part the two sides share: on MySQL ID and Empresa_id are flagged as
// key too, ID being generated there, and both are ignored on PostgreSQL. Two values change their
// source with the side. Quantidade is a column of the product's own table on PostgreSQL and comes
// from estoques on MySQL; CodBarras comes from prod_barras on PostgreSQL and is the product's own
// column on MySQL.
const EntityMeta& TProduto::Meta()
{
  // The aliases in the two join texts are the ones campo names, so a rename has to be made in both
  // places: un, pe, ps, pb and g on PostgreSQL, e and g on MySQL. The left joins keep a product
  // that has no unit, view or balance row, whereas the inner join on categorias drops a MySQL
  // product whose categoria_id has no match. A unit is matched by its text, so a product whose
  // unidademedida equals no nomenclatura gets no fractional-sale flag. Two matching rows in a
  // left-joined table would return the product twice.
  static const EntityMeta& m =
      entity<T>("DTO.Produto.TProduto")
          .tabela("produto", "produtos", "p")
          .relacionamentoPg(
              "left join prod_em_transito    pe on pe.codproduto=p.codproduto                   "
              "left join prod_controle_saida ps on ps.codproduto=p.codproduto                   "
              "left join prod_barras         pb on pb.codproduto=p.codproduto                   "
              "left join unidademedida       un on un.nomenclatura=p.unidademedida             "
              "inner join grupo         g on g.codgrupo=p.codgrupo                   ")
          .relacionamentoMy(" left join estoques e on e.produto_id = p.id  inner join categorias g on g.id = "
                            "p.categoria_id ")
          .prop(BV_MEMBRO(ID), PKMy | AutoIncMy | IgnorePg)
          .prop(BV_MEMBRO(Codproduto), PKPg | PKMy)
          .prop<&T::Codalternativoa>("Codalternativoa", campo("codalternativoa", "referencia", "p"), F(25))
          .prop<&T::Descricao>("Descricao", campo("descricao", "nome", "p"), F(50))
          .prop<&T::Unidademedida>("Unidademedida", campo("unidademedida", "unidade_venda", "p"), F(10))
          .prop<&T::Vendafracionada>("Vendafracionada",
                                     campo("vendafracionada", "vendafracionada", "un", "p"), CampoJoinPg)
          .prop<&T::Quantidade>("Quantidade", campo("quantidade", "quantidade", "p", "e"), CampoJoinMy)
          .prop<&T::Preco>("Preco", campo("preco", "valor_venda", "p"))
          .prop<&T::Codgrupo>("Codgrupo", campo("codgrupo", "categoria_id", "p"))
          .prop(BV_MEMBRO(Ficha))
          .prop(BV_MEMBRO(Exibirtablet))
          .prop(BV_MEMBRO(Inativo))
          .prop(BV_MEMBRO(Tipo), F(20), IgnoreMy)
          .prop(BV_MEMBRO(Aplicacao), F(255))
          .prop<&T::Emtransito>("Emtransito", campo("emtransito", "emtransito", "pe"), IgnoreMy | CampoJoinPg)
          .prop<&T::Devolucao>("Devolucao", campo("devolucao", "devolucao", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::Perda>("Perda", campo("perda", "perda", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::Uso>("Uso", campo("uso", "uso", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::CodBarras>("CodBarras", campo("codbarras", "codbarras", "pb", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(Exibirnoappcliente))
          .prop(BV_MEMBRO(Precorevenda))
          .prop(BV_MEMBRO(Precorevista))
          .prop(BV_MEMBRO(Promocao))
          .prop<&T::Codmarca>("Codmarca", campo("codmarca", "marca_id", "p"), FKPg | FKMy)
          .prop(BV_MEMBRO(CST))
          .prop<&T::Csosn>("Csosn", campo("csosn", "cst_csosn", "p"))
          .prop<&T::Aliquotaicms>("Aliquotaicms", campo("aliquotaicms", "perc_icms", "p"))
          .prop<&T::Cstpis>("Cstpis", campo("cstpis", "cst_pis", "p"), F(3))
          .prop<&T::Cstcofins>("Cstcofins", campo("cstcofins", "cst_cofins", "p"), F(3))
          .prop(BV_MEMBRO(Codbeneficiolc224), IgnoreMy)
          .prop(BV_MEMBRO(Referencia_grade), IgnorePg)
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", campo("nomeimagemapi", "imagem", "p"))
          .prop(BV_MEMBRO(Created_at))
          .prop(BV_MEMBRO(Updated_at))
          .prop(BV_MEMBRO(Empresa_id), IgnorePg | PKMy)
          .prop(BV_MEMBRO(Aliquota_Por_Estado), IgnorePg)
          .prop(BV_MEMBRO(Codbalanca), IgnorePg)
          .prop(BV_MEMBRO(Enviarbalanca), IgnorePg)
          .prop(BV_MEMBRO(Exportar), IgnoreMy)
          .prop<&T::Peso>("Peso", campo("peso", "peso_liquido", "p"))
          .prop<&T::Pesobruto>("Pesobruto", campo("pesobruto", "peso_bruto", "p"))
          .prop(BV_MEMBRO(Altura))
          .prop(BV_MEMBRO(Largura))
          .prop<&T::Profundidade>("Profundidade", campo("profundidade", "comprimento", "p"))
          .prop(BV_MEMBRO(FotoNoBanco), IgnoreMy | FotoBytea)
          .prop(BV_MEMBRO(IndicadorRodizio))
          .prop(BV_MEMBRO(QtdOpcoes))
          .prop(BV_MEMBRO(Rodizio))
          .prop(BV_MEMBRO(OferecerAcrescimo))
          .prop(BV_MEMBRO(OferecerObs))
          .prop<&T::CodGrupoOpcoes>("CodGrupoOpcoes", campo("codgrupoopcoes", "grupoopcoes_id", "p"),
                                    FKPg | FKMy)
          .prop<&T::Locacao01>("Locacao01", campo("locacao01", "localizacao_produto", "p"), F(15))
          .prop(BV_MEMBRO(Locacao02), F(15))
          .prop<&T::ExibirGrupoTablet>("ExibirGrupoTablet",
                                       campo("exibirgrupotablet", "exibirgrupotablet", "g"),
                                       CampoJoinPg | IgnoreMy)
          .prop<&T::Ingresso>("Ingresso", campo("ingresso", "ingresso", "g"), CampoJoinPg | CampoJoinMy)
          .prop(BV_MEMBRO(CodigoOriginal), F(20), IgnoreMy)
          .prop(BV_MEMBRO(Classe), F(30), IgnoreMy)
          .prop(BV_MEMBRO(ClassificacaoServico), F(4), IgnoreMy)
          .prop(BV_MEMBRO(Mva), IgnoreMy)
          .prop(BV_MEMBRO(Ipi), IgnoreMy)
          .prop(BV_MEMBRO(IpiPorUnidade), IgnoreMy)
          .prop(BV_MEMBRO(CodAlternativoB), F(50), IgnoreMy)
          .prop(BV_MEMBRO(CodAlternativoC), F(50), IgnoreMy)
          .prop(BV_MEMBRO(Validade))
          .prop(BV_MEMBRO(ProporcaoCalculoPreco))
          .prop(BV_MEMBRO(UnidadeProporcional))
          .prop(BV_MEMBRO(QtdFicha))
          .prop(BV_MEMBRO(CClassTrib_Nfce))
          .prop(BV_MEMBRO(CclassTrib_Nfe))
          .prop(BV_MEMBRO(CclassTrib_Nfcom), IgnoreMy)
          .prop(BV_MEMBRO(App_Pdv_SolicitarTotal), IgnoreMy)
          .prop(BV_MEMBRO(app_perc_desconto_maximo))
          .prop(BV_MEMBRO(app_perc_acrescimo_maximo))
          .prop(BV_MEMBRO(app_fracao_incrementar_preco))
          .prop(BV_MEMBRO(app_ingresso_dt_inicial))
          .prop(BV_MEMBRO(app_ingresso_dt_final))
          .prop(BV_MEMBRO(app_imprimir_producao_ficha))
          .prop(BV_MEMBRO(Evento_Local), F(80))
          .prop(BV_MEMBRO(Evento_Horario), F(20))
          .prop(BV_MEMBRO(Evento_Setor), F(60))
          .prop(BV_MEMBRO(Evento_Codigo_Prefixo), F(8))
          .prop(BV_MEMBRO(Evento_Data))
          .prop(BV_MEMBRO(tem_adicionais))
          .prop(BV_MEMBRO(Eh_fachada))
          .prop(BV_MEMBRO(Codproduto_fachada), FKPg | FKMy)
          .prop(BV_MEMBRO(Codtamanho), FKPg | FKMy)
          .prop(BV_MEMBRO(Posicao))
          .build();
  return m;
}
