#include "entities/product/DTO.Produto.h"

using namespace bv;
using T = TProduto;

namespace {
// The reads join views that also carry codproduto, so every column names its relation: the product's
// alias "p" unless given.
Campo C(const char* pg, const char* my, const char* alias = "p", const char* aliasMy = "")
{
  return campo(QString::fromLatin1(pg), QString::fromLatin1(my), QString::fromLatin1(alias),
               QString::fromLatin1(aliasMy));
}
FormatField F(int size)
{
  return formatField(size, 0);
}
} // namespace

const EntityMeta& TProduto::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Produto.TProduto")
          .tabela("produto", "produtos", "p")
          .relacionamentoPg("left join prod_em_transito    pe on pe.codproduto=p.codproduto                   "
                            "left join prod_controle_saida ps on ps.codproduto=p.codproduto                   "
                            "left join prod_barras         pb on pb.codproduto=p.codproduto                   "
                            "left join unidademedida       un on un.nomenclatura=p.unidademedida             "
                            "inner join grupo         g on g.codgrupo=p.codgrupo                   ")
          .relacionamentoMy(" left join estoques e on e.produto_id = p.id  inner join categorias g on g.id = "
                            "p.categoria_id ")
          .prop<&T::ID>("ID", C("id", "id", "p", "p"), PKMy | AutoIncMy | IgnorePg)
          .prop<&T::Codproduto>("Codproduto", C("codproduto", "codproduto"), PKPg | PKMy)
          .prop<&T::Codalternativoa>("Codalternativoa", C("codalternativoa", "referencia"), F(25))
          .prop<&T::Descricao>("Descricao", C("descricao", "nome"), F(50))
          .prop<&T::Unidademedida>("Unidademedida", C("unidademedida", "unidade_venda"), F(10))
          .prop<&T::Vendafracionada>("Vendafracionada", C("vendafracionada", "vendafracionada", "un", "p"),
                                     CampoJoinPg)
          .prop<&T::Quantidade>("Quantidade", C("quantidade", "quantidade", "p", "e"), CampoJoinMy)
          .prop<&T::Preco>("Preco", C("preco", "valor_venda"))
          .prop<&T::Codgrupo>("Codgrupo", C("codgrupo", "categoria_id"))
          .prop<&T::Ficha>("Ficha", C("ficha", "ficha"))
          .prop<&T::Exibirtablet>("Exibirtablet", C("exibirtablet", "exibirtablet"))
          .prop<&T::Inativo>("Inativo", C("inativo", "inativo"))
          .prop<&T::Tipo>("Tipo", C("tipo", "tipo"), F(20), IgnoreMy)
          .prop<&T::Aplicacao>("Aplicacao", C("aplicacao", "aplicacao"), F(255))
          .prop<&T::Emtransito>("Emtransito", C("emtransito", "emtransito", "pe"), IgnoreMy | CampoJoinPg)
          .prop<&T::Devolucao>("Devolucao", C("devolucao", "devolucao", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::Perda>("Perda", C("perda", "perda", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::Uso>("Uso", C("uso", "uso", "ps"), IgnoreMy | CampoJoinPg)
          .prop<&T::CodBarras>("CodBarras", C("codbarras", "codbarras", "pb", "p"), CampoJoinPg)
          .prop<&T::Exibirnoappcliente>("Exibirnoappcliente", C("exibirnoappcliente", "exibirnoappcliente"))
          .prop<&T::Precorevenda>("Precorevenda", C("precorevenda", "precorevenda"))
          .prop<&T::Precorevista>("Precorevista", C("precorevista", "precorevista"))
          .prop<&T::Promocao>("Promocao", C("promocao", "promocao"))
          .prop<&T::Codmarca>("Codmarca", C("codmarca", "marca_id"), FKPg | FKMy)
          .prop<&T::CST>("CST", C("cst", "cst"))
          .prop<&T::Csosn>("Csosn", C("csosn", "cst_csosn"))
          .prop<&T::Aliquotaicms>("Aliquotaicms", C("aliquotaicms", "perc_icms"))
          .prop<&T::Cstpis>("Cstpis", C("cstpis", "cst_pis"), F(3))
          .prop<&T::Cstcofins>("Cstcofins", C("cstcofins", "cst_cofins"), F(3))
          .prop<&T::Codbeneficiolc224>("Codbeneficiolc224", C("codbeneficiolc224", "codbeneficiolc224"),
                                       IgnoreMy)
          .prop<&T::Referencia_grade>("Referencia_grade", C("referencia_grade", "referencia_grade"), IgnorePg)
          .prop<&T::Nomeimagemapi>("Nomeimagemapi", C("nomeimagemapi", "imagem"))
          .prop<&T::Created_at>("Created_at", C("created_at", "created_at"))
          .prop<&T::Updated_at>("Updated_at", C("updated_at", "updated_at"))
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&T::Aliquota_Por_Estado>("Aliquota_Por_Estado", C("aliquota_por_estado", "aliquota_por_estado"),
                                         IgnorePg)
          .prop<&T::Codbalanca>("Codbalanca", C("codbalanca", "codbalanca"), IgnorePg)
          .prop<&T::Enviarbalanca>("Enviarbalanca", C("enviarbalanca", "enviarbalanca"), IgnorePg)
          .prop<&T::Exportar>("Exportar", C("exportar", "exportar"), IgnoreMy)
          .prop<&T::Peso>("Peso", C("peso", "peso_liquido"))
          .prop<&T::Pesobruto>("Pesobruto", C("pesobruto", "peso_bruto"))
          .prop<&T::Altura>("Altura", C("altura", "altura"))
          .prop<&T::Largura>("Largura", C("largura", "largura"))
          .prop<&T::Profundidade>("Profundidade", C("profundidade", "comprimento"))
          .prop<&T::FotoNoBanco>("FotoNoBanco", C("fotonobanco", "fotonobanco"), IgnoreMy | FotoBytea)
          .prop<&T::IndicadorRodizio>("IndicadorRodizio", C("indicadorrodizio", "indicadorrodizio"))
          .prop<&T::QtdOpcoes>("QtdOpcoes", C("qtdopcoes", "qtdopcoes"))
          .prop<&T::Rodizio>("Rodizio", C("rodizio", "rodizio"))
          .prop<&T::OferecerAcrescimo>("OferecerAcrescimo", C("ofereceracrescimo", "ofereceracrescimo"))
          .prop<&T::OferecerObs>("OferecerObs", C("oferecerobs", "oferecerobs"))
          .prop<&T::CodGrupoOpcoes>("CodGrupoOpcoes", C("codgrupoopcoes", "grupoopcoes_id"), FKPg | FKMy)
          .prop<&T::Locacao01>("Locacao01", C("locacao01", "localizacao_produto"), F(15))
          .prop<&T::Locacao02>("Locacao02", C("locacao02", "locacao02"), F(15))
          .prop<&T::ExibirGrupoTablet>("ExibirGrupoTablet", C("exibirgrupotablet", "exibirgrupotablet", "g"),
                                       CampoJoinPg | IgnoreMy)
          .prop<&T::Ingresso>("Ingresso", C("ingresso", "ingresso", "g"), CampoJoinPg | CampoJoinMy)
          .prop<&T::CodigoOriginal>("CodigoOriginal", C("codigooriginal", "codigooriginal"), F(20), IgnoreMy)
          .prop<&T::Classe>("Classe", C("classe", "classe"), F(30), IgnoreMy)
          .prop<&T::ClassificacaoServico>("ClassificacaoServico",
                                          C("classificacaoservico", "classificacaoservico"), F(4), IgnoreMy)
          .prop<&T::Mva>("Mva", C("mva", "mva"), IgnoreMy)
          .prop<&T::Ipi>("Ipi", C("ipi", "ipi"), IgnoreMy)
          .prop<&T::IpiPorUnidade>("IpiPorUnidade", C("ipiporunidade", "ipiporunidade"), IgnoreMy)
          .prop<&T::CodAlternativoB>("CodAlternativoB", C("codalternativob", "codalternativob"), F(50),
                                     IgnoreMy)
          .prop<&T::CodAlternativoC>("CodAlternativoC", C("codalternativoc", "codalternativoc"), F(50),
                                     IgnoreMy)
          .prop<&T::Validade>("Validade", C("validade", "validade"))
          .prop<&T::ProporcaoCalculoPreco>("ProporcaoCalculoPreco",
                                           C("proporcaocalculopreco", "proporcaocalculopreco"))
          .prop<&T::UnidadeProporcional>("UnidadeProporcional", C("unidadeproporcional", "unidadeproporcional"))
          .prop<&T::QtdFicha>("QtdFicha", C("qtdficha", "qtdficha"))
          .prop<&T::CClassTrib_Nfce>("CClassTrib_Nfce", C("cclasstrib_nfce", "cclasstrib_nfce"))
          .prop<&T::CclassTrib_Nfe>("CclassTrib_Nfe", C("cclasstrib_nfe", "cclasstrib_nfe"))
          .prop<&T::CclassTrib_Nfcom>("CclassTrib_Nfcom", C("cclasstrib_nfcom", "cclasstrib_nfcom"), IgnoreMy)
          .prop<&T::App_Pdv_SolicitarTotal>("App_Pdv_SolicitarTotal",
                                            C("app_pdv_solicitartotal", "app_pdv_solicitartotal"), IgnoreMy)
          .prop<&T::app_perc_desconto_maximo>("app_perc_desconto_maximo",
                                              C("app_perc_desconto_maximo", "app_perc_desconto_maximo"))
          .prop<&T::app_perc_acrescimo_maximo>("app_perc_acrescimo_maximo",
                                               C("app_perc_acrescimo_maximo", "app_perc_acrescimo_maximo"))
          .prop<&T::app_fracao_incrementar_preco>(
              "app_fracao_incrementar_preco", C("app_fracao_incrementar_preco", "app_fracao_incrementar_preco"))
          .prop<&T::app_ingresso_dt_inicial>("app_ingresso_dt_inicial",
                                             C("app_ingresso_dt_inicial", "app_ingresso_dt_inicial"))
          .prop<&T::app_ingresso_dt_final>("app_ingresso_dt_final",
                                           C("app_ingresso_dt_final", "app_ingresso_dt_final"))
          .prop<&T::app_imprimir_producao_ficha>("app_imprimir_producao_ficha",
                                                 C("app_imprimir_producao_ficha", "app_imprimir_producao_ficha"))
          .prop<&T::Evento_Local>("Evento_Local", C("evento_local", "evento_local"), F(80))
          .prop<&T::Evento_Horario>("Evento_Horario", C("evento_horario", "evento_horario"), F(20))
          .prop<&T::Evento_Setor>("Evento_Setor", C("evento_setor", "evento_setor"), F(60))
          .prop<&T::Evento_Codigo_Prefixo>("Evento_Codigo_Prefixo",
                                           C("evento_codigo_prefixo", "evento_codigo_prefixo"), F(8))
          .prop<&T::Evento_Data>("Evento_Data", C("evento_data", "evento_data"))
          .prop<&T::tem_adicionais>("tem_adicionais", C("tem_adicionais", "tem_adicionais"))
          .prop<&T::Eh_fachada>("Eh_fachada", C("eh_fachada", "eh_fachada"))
          .prop<&T::Codproduto_fachada>("Codproduto_fachada", C("codproduto_fachada", "codproduto_fachada"),
                                        FKPg | FKMy)
          .prop<&T::Codtamanho>("Codtamanho", C("codtamanho", "codtamanho"), FKPg | FKMy)
          .prop<&T::Posicao>("Posicao", C("posicao", "posicao"))
          .build();
  return m;
}
