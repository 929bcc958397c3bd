#pragma once
// An employee (table funcionario with its seller row in vendedor; MySQL funcionario_apps). The till reads
// the name through it; the password is a credential and never goes into JSON.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TFuncionario final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codfuncionario = 0;
  int32_t Codvendedor = 0;
  int32_t Usuario_id = 0;
  QString Nome;
  QString Usuario;
  QString Senha;
  bool Administrador = false;
  bool App_cardapio = false;
  int32_t App_codmesa = 0;
  bool App_cliente = false;
  bool App_consultaproduto = false;
  bool App_solicitacaoproduto = false;
  bool App_coleta = false;
  bool App_rep = false;
  bool App_conferenciaentrada = false;
  bool App_pedido = false;
  bool App_pdv = false;
  bool App_ficha = false;
  bool App_mesa = false;
  bool App_entrega = false;
  bool App_balcao = false;
  bool App_ingresso = false;
  bool App_ativo = false;
  bool App_Exibir_Fp_Restrita = false;
  bool Ultilizarmultiplosprecostabelapreco = false;
  double Valormaxdesconto = 0;
  TDateTime Updated_at;
  TDateTime Created_at;
  int32_t Empresa_id = 0;
  int32_t CodCidade = 0;
  bool Inativo = false;
  bool Inativo_funcionario = false;
  bool App_Receber = false;
  bool App_AlterarQuantidadeProduto = false;
  bool rest_rel_fechamento_listamesa = false;
  bool rest_rel_fechamento_listaentrega = false;
  bool rest_rel_fechamento_totalizadores = false;
  bool rest_rel_fechamento_totalizadoresporpagamento = false;
  bool rest_rel_fechamento_pagamentoportipo = false;
  bool rest_rel_fechamento_movimentocaixa = false;
  bool rest_rel_fechamento_comissao = false;
  bool rest_rel_fechamento_vendaporvendedor = false;
  bool rest_rel_fechamento_produtos = false;
  bool rest_rel_fechamento_cancelamentos = false;
  bool rest_rel_fechamento_produtocancelado = false;
  bool rest_rel_fechamento_pagamentodetalhado = false;
  bool Restaurantepermitircancelarmesasemseradm = false;
  bool rest_cancelamentoproduto = false;
  bool rest_cancelamentomesa = false;
  bool rest_cancelamentoentrega = false;
  bool rest_rel_fechamento = false;
  bool rest_rel_entrega = false;
  bool rest_rel_curvaabc = false;
  bool rest_rel_mensalista = false;
  bool rest_rel_produtos = false;
  bool rest_rel_ajusteformapagamento = false;
  int32_t rest_rel_fechamento_horas_maximo_intervalo = 0;
  bool rest_permitir_zerarcomissao = false;
  bool rest_rel_fechamento_comissaozerada = false;
  bool rest_rel_fechamento_descontoacrescimo = false;
  bool App_ValidaFicha_Ingresso = false;
  bool App_Producao = false;
  bool App_pagamentoavulso = false;
  bool App_Alterar_Produto_Bloqueado = false;
  double Saldo_dc = 0;
  bool Entregador = false;
  bool App_alterar_foto_produto = false;
  bool Respvisor = false;
};
