#include "TestEntities.h"

using namespace bv;

const EntityMeta& TItemTeste::Meta()
{
  static const EntityMeta& m =
      entity<TItemTeste>("Teste.TItemTeste")
          .tabela("itemteste", "itemteste", "")
          .prop<&TItemTeste::Coditem>("Coditem", campo("coditem", "coditem"), PKPg | PKMy)
          .prop<&TItemTeste::Descricao>("Descricao", campo("descricao", "descricao"))
          .build();
  return m;
}

const EntityMeta& TTodosTipos::Meta()
{
  static const EntityMeta& m =
      entity<TTodosTipos>("Teste.TTodosTipos")
          .tabela("todostipos", "todos_tipos", "t")
          .prop<&TTodosTipos::Codigo>("Codigo", campo("codigo", "codigo"), PKPg | PKMy)
          .prop<&TTodosTipos::Grande>("Grande", campo("grande", "grande"))
          .prop<&TTodosTipos::Ativo>("Ativo", campo("ativo", "ativo"))
          .prop<&TTodosTipos::Cor>("Cor", campo("cor", "cor"))
          .prop<&TTodosTipos::Peso>("Peso", campo("peso", "peso"), formatField(15, 3))
          .prop<&TTodosTipos::Valor>("Valor", campo("valor", "valor"))
          .prop<&TTodosTipos::Dia>("Dia", campo("dia", "dia"))
          .prop<&TTodosTipos::Hora>("Hora", campo("hora", "hora"))
          .prop<&TTodosTipos::Momento>("Momento", campo("momento", "momento"))
          .prop<&TTodosTipos::Nome>("Nome", campo("nome", "nome"), formatField(60, 0))
          .prop<&TTodosTipos::Oito>("Oito", campo("oito", "oito"))
          .prop<&TTodosTipos::Livre>("Livre", campo("livre", "livre"))
          .prop<&TTodosTipos::NTexto>("NTexto", campo("ntexto", "ntexto"))
          .prop<&TTodosTipos::NBool>("NBool", campo("nbool", "nbool"))
          .prop<&TTodosTipos::NInt>("NInt", campo("nint", "nint"), FKPg)
          .prop<&TTodosTipos::NInt64>("NInt64", campo("nint64", "nint64"))
          .prop<&TTodosTipos::NDouble>("NDouble", campo("ndouble", "ndouble"))
          .prop<&TTodosTipos::NCurr>("NCurr", campo("ncurr", "ncurr"))
          .prop<&TTodosTipos::NData>("NData", campo("ndata", "ndata"))
          .prop<&TTodosTipos::NHora>("NHora", campo("nhora", "nhora"))
          .prop<&TTodosTipos::NMomento>("NMomento", campo("nmomento", "nmomento"))
          .prop<&TTodosTipos::Foto>("Foto", campo("foto", "foto"))
          .prop<&TTodosTipos::Bytes>("Bytes", campo("bytes", "bytes"))
          .prop<&TTodosTipos::Textos>("Textos")
          .prop<&TTodosTipos::Inteiros>("Inteiros")
          .prop<&TTodosTipos::Reais>("Reais")
          .prop<&TTodosTipos::Principal>("Principal")
          .prop<&TTodosTipos::Itens>("Itens")
          .build();
  return m;
}

const EntityMeta& TConfig2Teste::Meta()
{
  static const EntityMeta& m =
      entity<TConfig2Teste>("Teste.TConfig2Teste")
          .tabela("configuracao2", "config_empresas", "")
          .prop<&TConfig2Teste::CodConfiguracao>("CodConfiguracao",
                                                 campo("codconfiguracao", "codconfiguracao"), IgnoreMy | PKPg)
          .prop<&TConfig2Teste::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"), IgnorePg | PKMy)
          .prop<&TConfig2Teste::App_Logo_Relatorio>(
              "App_Logo_Relatorio", campo("app_logo_relatorio", "app_logo_relatorio"), IgnoreMy | FotoBytea)
          .prop<&TConfig2Teste::App_ps_Pix>("App_ps_Pix", campo("app_ps_pix", "app_ps_pix"), IgnoreMy)
          .build();
  return m;
}

const EntityMeta& TEmitenteTeste::Meta()
{
  static const EntityMeta& m =
      entity<TEmitenteTeste>("Teste.TEmitenteTeste")
          .tabela("emitente", "empresas", "e")
          .relacionamentoPg(" inner join cidade cid on cid.codcidade = e.codcidade ")
          .relacionamentoMy(" left join config_notas c on c.empresa_id = e.id ")
          .prop<&TEmitenteTeste::Codemitente>("Codemitente", campo("codemitente", "id", "e"),
                                              PKPg | PKMy | AutoIncMy)
          .prop<&TEmitenteTeste::UF>("UF", campo("uf", "UF", "cid", "c"), CampoJoinPg | CampoJoinMy)
          .prop<&TEmitenteTeste::Total>("Total", campo("valortotal", "valortotal", "e"), aliasCampo("Total"))
          .prop<&TEmitenteTeste::SemCampo>("SemCampo")
          .prop<&TEmitenteTeste::Codcidade>("Codcidade", campo("codcidade", "", "e"),
                                            PKPg | CampoJoinPg | FKPg)
          .prop<&TEmitenteTeste::Referencia>("Referencia", campo("referencia", "referencia", "", "", "   "))
          .prop<&TEmitenteTeste::Observacao>("Observacao", campo("obs", "obs", "", "", " Nota "), VazioNull)
          .build();
  return m;
}
