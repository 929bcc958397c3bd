#include "entities/company/DTO.Emitente.h"

using namespace bv;
using T = TEmitente;

const EntityMeta& TEmitente::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Emitente.TEmitente")
          .tabela("emitente", "empresas", "e")
          .relacionamentoPg(" inner join cidade cid on cid.codcidade = e.codcidade ")
          .relacionamentoMy(" left join config_notas c on c.empresa_id = e.id ")
          .prop<&T::CodEmitente>("CodEmitente", campo("codemitente", "id", "e"), PKPg | PKMy)
          .prop<&T::Razaosocial>("Razaosocial", campo("razaosocial", "nome", "e"), formatField(60, 0))
          .prop<&T::Nomefantasia>("Nomefantasia", campo("nomefantasia", "nome_fantasia", "e", "c"),
                                  CampoJoinMy, formatField(41, 0))
          .prop<&T::Cnpjcpf>("Cnpjcpf", campo("cnpjcpf", "cnpj", "e"), formatField(18, 0))
          .prop(BV_MEMBRO(App_rep))
          .prop(BV_MEMBRO(App_pix))
          .prop(BV_MEMBRO(App_pedido))
          .prop(BV_MEMBRO(App_restaurante))
          .prop(BV_MEMBRO(App_cliente))
          .prop(BV_MEMBRO(App_consultaproduto))
          .prop(BV_MEMBRO(App_solicitacaoproduto))
          .prop(BV_MEMBRO(App_coleta))
          .prop(BV_MEMBRO(App_conferenciaentrada))
          .prop(BV_MEMBRO(App_pdv))
          .prop(BV_MEMBRO(App_ficha))
          .prop(BV_MEMBRO(App_ingresso))
          .prop(BV_MEMBRO(Somentebanco), IgnorePg)
          .prop(BV_MEMBRO(Taliscopeonline), IgnorePg)
          .prop(BV_MEMBRO(Status), IgnorePg)
          .prop(BV_MEMBRO(Telefone), formatField(14, 0))
          .prop(BV_MEMBRO(Email), formatField(100, 0))
          .prop<&T::Nat_Op_Padrao_App>("Nat_Op_Padrao_App",
                                       campo("nat_op_padrao_app", "nat_op_padrao_app", "c"),
                                       IgnorePg | CampoJoinMy)
          .prop<&T::Nat_op_padrao>("Nat_op_padrao", campo("nat_op_padrao", "nat_op_padrao", "c"),
                                   IgnorePg | CampoJoinMy)
          .prop(BV_MEMBRO(App_Receber))
          .prop(BV_MEMBRO(CodCidade), IgnoreMy)
          .prop<&T::UF>("UF", campo("uf", "UF", "cid", "c"), CampoJoinPg | CampoJoinMy)
          .prop<&T::NomeCidade>("NomeCidade", campo("nomecidade", "municipio", "cid", "c"),
                                CampoJoinPg | CampoJoinMy)
          .prop<&T::CodigoMunicipio>("CodigoMunicipio", campo("codigomunicipio", "codMun", "cid", "c"),
                                     CampoJoinPg | CampoJoinMy)
          .prop<&T::CEP>("CEP", campo("cep", "", "e"), IgnoreMy)
          .prop<&T::Logo>("Logo", campo("logo", "logo", "c"), CampoJoinMy | IgnorePg)
          .prop<&T::App_Exporta_Contasareceber>(
              "App_Exporta_Contasareceber", campo("app_exporta_contasareceber", "app_exporta_contasareceber"))
          .prop(BV_MEMBRO(Dashboard_Integrado_Restaurante), IgnorePg)
          .prop(BV_MEMBRO(Dashboard_Integrado_Pdv), IgnorePg)
          .prop(BV_MEMBRO(Dashboard_Integrado_Movimentacao_Produto), IgnorePg)
          .prop(BV_MEMBRO(tokenapp), IgnorePg)
          .prop(BV_MEMBRO(Habilitar_Ecommerce), IgnorePg)
          .prop(BV_MEMBRO(Habilitar_App), IgnorePg)
          .build();
  return m;
}
