#include "entities/company/DTO.Funcionario.h"

using namespace bv;
using T = TFuncionario;

// The password is kept as its Argon2id hash (frame/bvSenha.h), whose text is shorter than 128 characters.
constexpr int kTamanhoSenha = 128;

// Columns of the employee row are qualified by "f", those of the seller row by "v" (PostgreSQL only).
const EntityMeta& TFuncionario::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.Funcionario.TFuncionario")
          .tabela("funcionario", "funcionario_apps", "f")
          .relacionamentoPg(" left join vendedor v on v.codfuncionario = f.codfuncionario ")
          .prop<&T::Codfuncionario>("Codfuncionario", campo("codfuncionario", "codfuncionario", "f", "f"),
                                    PKPg | PKMy)
          .prop<&T::Codvendedor>("Codvendedor", campo("codvendedor", "codvendedor", "v", "f"), CampoJoinPg)
          .prop<&T::Usuario_id>("Usuario_id", campo("usuario_id", "usuario_id", "f", "f"), FKMy | IgnorePg)
          .prop<&T::Nome>("Nome", campo("nome", "nome", "f", "f"), formatField(41, 0))
          .prop<&T::Usuario>("Usuario", campo("usuario", "usuario", "f", "f"), formatField(20, 0))
          .prop<&T::Senha>("Senha", campo("senha", "senha", "f", "f"), Segredo, formatField(kTamanhoSenha, 0))
          .prop<&T::Administrador>("Administrador", campo("administrador", "administrador", "f", "f"))
          .prop<&T::App_cardapio>("App_cardapio", campo("app_cardapio", "app_cardapio", "f", "f"))
          .prop<&T::App_codmesa>("App_codmesa", campo("app_codmesa", "app_codmesa", "f", "f"))
          .prop<&T::App_cliente>("App_cliente", campo("app_cliente", "app_cliente", "f", "f"))
          .prop<&T::App_consultaproduto>("App_consultaproduto",
                                         campo("app_consultaproduto", "app_consultaproduto", "f", "f"))
          .prop<&T::App_solicitacaoproduto>(
              "App_solicitacaoproduto", campo("app_solicitacaoproduto", "app_solicitacaoproduto", "f", "f"))
          .prop<&T::App_coleta>("App_coleta", campo("app_coleta", "app_coleta", "f", "f"))
          .prop<&T::App_rep>("App_rep", campo("app_rep", "app_rep", "f", "f"))
          .prop<&T::App_conferenciaentrada>(
              "App_conferenciaentrada", campo("app_conferenciaentrada", "app_conferenciaentrada", "f", "f"))
          .prop<&T::App_pedido>("App_pedido", campo("app_pedido", "app_pedido", "f", "f"))
          .prop<&T::App_pdv>("App_pdv", campo("app_pdv", "app_pdv", "f", "f"))
          .prop<&T::App_ficha>("App_ficha", campo("app_ficha", "app_ficha", "f", "f"))
          .prop<&T::App_mesa>("App_mesa", campo("app_mesa", "app_mesa", "f", "f"))
          .prop<&T::App_entrega>("App_entrega", campo("app_entrega", "app_entrega", "f", "f"))
          .prop<&T::App_balcao>("App_balcao", campo("app_balcao", "app_balcao", "f", "f"))
          .prop<&T::App_ingresso>("App_ingresso", campo("app_ingresso", "app_ingresso", "f", "f"))
          .prop<&T::App_ativo>("App_ativo", campo("app_ativo", "app_ativo", "f", "f"))
          .prop<&T::App_Exibir_Fp_Restrita>(
              "App_Exibir_Fp_Restrita", campo("app_exibir_fp_restrita", "app_exibir_fp_restrita", "f", "f"))
          .prop<&T::Ultilizarmultiplosprecostabelapreco>(
              "Ultilizarmultiplosprecostabelapreco",
              campo("ultilizarmultiplosprecostabelapreco", "ultilizarmultiplosprecostabelapreco", "v", "f"),
              CampoJoinPg)
          .prop<&T::Valormaxdesconto>("Valormaxdesconto",
                                      campo("valormaxdesconto", "valormaxdesconto", "v", "f"), CampoJoinPg,
                                      formatField(10, 2))
          .prop<&T::Updated_at>("Updated_at", campo("updated_at", "updated_at", "f", "f"))
          .prop<&T::Created_at>("Created_at", campo("created_at", "created_at", "f", "f"))
          .prop<&T::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "f", "f"), PKMy | IgnorePg)
          .prop<&T::CodCidade>("CodCidade", campo("codcidade", "codcidade", "f", "f"), FKPg | IgnoreMy)
          .prop<&T::Inativo>("Inativo", campo("inativo", "inativo", "v", "f"), CampoJoinPg | IgnoreMy)
          .prop<&T::Inativo_funcionario>("Inativo_funcionario", campo("inativo", "inativo", "f", "f"),
                                         CampoJoinPg | IgnoreMy, aliasCampo("inativo_funcionario"))
          .prop<&T::App_Receber>("App_Receber", campo("app_receber", "app_receber", "f", "f"))
          .prop<&T::App_AlterarQuantidadeProduto>(
              "App_AlterarQuantidadeProduto",
              campo("app_alterarquantidadeproduto", "app_alterarquantidadeproduto", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_listamesa>(
              "rest_rel_fechamento_listamesa",
              campo("rest_rel_fechamento_listamesa", "rest_rel_fechamento_listamesa", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_listaentrega>(
              "rest_rel_fechamento_listaentrega",
              campo("rest_rel_fechamento_listaentrega", "rest_rel_fechamento_listaentrega", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_totalizadores>(
              "rest_rel_fechamento_totalizadores",
              campo("rest_rel_fechamento_totalizadores", "rest_rel_fechamento_totalizadores", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_totalizadoresporpagamento>(
              "rest_rel_fechamento_totalizadoresporpagamento",
              campo("rest_rel_fechamento_totalizadoresporpagamento",
                    "rest_rel_fechamento_totalizadoresporpagamento", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_pagamentoportipo>(
              "rest_rel_fechamento_pagamentoportipo",
              campo("rest_rel_fechamento_pagamentoportipo", "rest_rel_fechamento_pagamentoportipo", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_movimentocaixa>(
              "rest_rel_fechamento_movimentocaixa",
              campo("rest_rel_fechamento_movimentocaixa", "rest_rel_fechamento_movimentocaixa", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_comissao>(
              "rest_rel_fechamento_comissao",
              campo("rest_rel_fechamento_comissao", "rest_rel_fechamento_comissao", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_vendaporvendedor>(
              "rest_rel_fechamento_vendaporvendedor",
              campo("rest_rel_fechamento_vendaporvendedor", "rest_rel_fechamento_vendaporvendedor", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_produtos>(
              "rest_rel_fechamento_produtos",
              campo("rest_rel_fechamento_produtos", "rest_rel_fechamento_produtos", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_cancelamentos>(
              "rest_rel_fechamento_cancelamentos",
              campo("rest_rel_fechamento_cancelamentos", "rest_rel_fechamento_cancelamentos", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_produtocancelado>(
              "rest_rel_fechamento_produtocancelado",
              campo("rest_rel_fechamento_produtocancelado", "rest_rel_fechamento_produtocancelado", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_pagamentodetalhado>("rest_rel_fechamento_pagamentodetalhado",
                                                            campo("rest_rel_fechamento_pagamentodetalhado",
                                                                  "rest_rel_fechamento_pagamentodetalhado",
                                                                  "f", "f"),
                                                            IgnoreMy)
          .prop<&T::Restaurantepermitircancelarmesasemseradm>(
              "Restaurantepermitircancelarmesasemseradm",
              campo("restaurantepermitircancelarmesasemseradm", "restaurantepermitircancelarmesasemseradm",
                    "f", "f"),
              IgnoreMy)
          .prop<&T::rest_cancelamentoproduto>(
              "rest_cancelamentoproduto",
              campo("rest_cancelamentoproduto", "rest_cancelamentoproduto", "f", "f"), IgnoreMy)
          .prop<&T::rest_cancelamentomesa>("rest_cancelamentomesa",
                                           campo("rest_cancelamentomesa", "rest_cancelamentomesa", "f", "f"),
                                           IgnoreMy)
          .prop<&T::rest_cancelamentoentrega>(
              "rest_cancelamentoentrega",
              campo("rest_cancelamentoentrega", "rest_cancelamentoentrega", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento>(
              "rest_rel_fechamento", campo("rest_rel_fechamento", "rest_rel_fechamento", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_entrega>("rest_rel_entrega",
                                      campo("rest_rel_entrega", "rest_rel_entrega", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_curvaabc>("rest_rel_curvaabc",
                                       campo("rest_rel_curvaabc", "rest_rel_curvaabc", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_mensalista>(
              "rest_rel_mensalista", campo("rest_rel_mensalista", "rest_rel_mensalista", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_produtos>("rest_rel_produtos",
                                       campo("rest_rel_produtos", "rest_rel_produtos", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_ajusteformapagamento>(
              "rest_rel_ajusteformapagamento",
              campo("rest_rel_ajusteformapagamento", "rest_rel_ajusteformapagamento", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_horas_maximo_intervalo>(
              "rest_rel_fechamento_horas_maximo_intervalo",
              campo("rest_rel_fechamento_horas_maximo_intervalo",
                    "rest_rel_fechamento_horas_maximo_intervalo", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_permitir_zerarcomissao>(
              "rest_permitir_zerarcomissao",
              campo("rest_permitir_zerarcomissao", "rest_permitir_zerarcomissao", "f", "f"), IgnoreMy)
          .prop<&T::rest_rel_fechamento_comissaozerada>(
              "rest_rel_fechamento_comissaozerada",
              campo("rest_rel_fechamento_comissaozerada", "rest_rel_fechamento_comissaozerada", "f", "f"),
              IgnoreMy)
          .prop<&T::rest_rel_fechamento_descontoacrescimo>("rest_rel_fechamento_descontoacrescimo",
                                                           campo("rest_rel_fechamento_descontoacrescimo",
                                                                 "rest_rel_fechamento_descontoacrescimo", "f",
                                                                 "f"),
                                                           IgnoreMy)
          .prop<&T::App_ValidaFicha_Ingresso>(
              "App_ValidaFicha_Ingresso",
              campo("app_validaficha_ingresso", "app_validaficha_ingresso", "f", "f"))
          .prop<&T::App_Producao>("App_Producao", campo("app_producao", "app_producao", "f", "f"), IgnoreMy)
          .prop<&T::App_pagamentoavulso>("App_pagamentoavulso",
                                         campo("app_pagamentoavulso", "app_pagamentoavulso", "f", "f"))
          .prop<&T::App_Alterar_Produto_Bloqueado>(
              "App_Alterar_Produto_Bloqueado",
              campo("app_alterar_produto_bloqueado", "app_alterar_produto_bloqueado", "f", "f"), IgnoreMy)
          .prop<&T::Saldo_dc>("Saldo_dc", campo("saldo_dc", "saldo_dc", "v", "f"), CampoJoinPg)
          .prop<&T::Entregador>("Entregador", campo("entregador", "entregador", "f", "f"), IgnoreMy)
          .prop<&T::App_alterar_foto_produto>(
              "App_alterar_foto_produto",
              campo("app_alterar_foto_produto", "app_alterar_foto_produto", "f", "f"), IgnoreMy)
          .prop<&T::Respvisor>("Respvisor", campo("respvisor", "respvisor", "f", "f"), IgnoreMy)
          .build();
  return m;
}
