#pragma once
// The dashboard outbox records: one movement (table dashboard_movimento, with the outbox state on
// PostgreSQL), its item lines (dashboard_movimento_item) and payments (dashboard_movimento_pgto), and the
// movement document that carries the three and travels as JSON to the cloud dashboard.
#include "persistence/bvEntidade.h"
#include "persistence/bvRTTIHelper.h"
#include "platform/rtl/DateTime.h"

#include <memory>

class TDashboardMovimento final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Empresa_id = 0;
  QString Chave_integracao;
  QString Origem;
  QString Operacao;
  QString Tipo;
  QString Status_movimento;
  QString Cnpj_emitente;
  QString Imei;
  bv::Nullable<int32_t> Cod_movimento_app;
  bv::Nullable<int32_t> Cod_movimento_acumulado;
  bv::Nullable<int32_t> Cod_caixa;
  QString Ecf;
  bv::Nullable<int32_t> Cod_funcionario;
  QString Funcionario;
  bv::Nullable<int32_t> Cod_cliente;
  QString Cliente;
  QString Cod_movimento_local;
  QString Cod_movimento_servidor;
  bv::Nullable<int32_t> Cod_venda;
  bv::Nullable<int32_t> Cod_mesa;
  bv::Nullable<int32_t> Cod_pedido;
  bv::Nullable<int32_t> Sequencia;
  bv::Nullable<TDateTime> Data_abertura;
  bv::Nullable<TDateTime> Data_fechamento;
  bv::Nullable<TDateTime> Data_cancelamento;
  bv::Nullable<TDateTime> Data_snapshot;
  bv::Nullable<double> Total_produtos;
  bv::Nullable<double> Taxa_entrega;
  bv::Nullable<double> Acrescimo;
  bv::Nullable<double> Desconto;
  bv::Nullable<double> Total_geral;
  bv::Nullable<double> Troco;
  bv::Nullable<bool> Cancelado;
  bv::Nullable<bool> Fechado;
  QString Observacoes;
  QString Extras;
  QString Status_fila;
  int32_t Tentativas = 0;
  bv::Nullable<TDateTime> Ultima_tentativa_em;
  bv::Nullable<TDateTime> Proxima_tentativa_em;
  bv::Nullable<TDateTime> Enviado_em;
  QString Ultimo_erro;
  QString Payload_json;
  TDateTime Created_at;
  TDateTime Updated_at;
};

class TDashboardMovimentoItem final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Empresa_id = 0;
  int32_t Dashboard_movimento_id = 0;
  bv::Nullable<int32_t> Sequencia;
  bv::Nullable<int32_t> Cod_produto;
  bv::Nullable<int32_t> Cod_grupo;
  QString Grupo;
  QString Descricao;
  bv::Nullable<double> Quantidade;
  bv::Nullable<double> Valor_unitario;
  bv::Nullable<double> Valor_total;
  bv::Nullable<double> Desconto;
  bv::Nullable<double> Acrescimo;
  QString Observacao;
  QString Situacao;
  bv::Nullable<bool> Cancelado;
  bv::Nullable<int32_t> Cod_funcionario;
  QString Funcionario;
  QString Imei;
  QString Unidade;
  QString Extras;
  TDateTime Created_at;
  TDateTime Updated_at;
};

class TDashboardMovimentoPgto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Empresa_id = 0;
  int32_t Dashboard_movimento_id = 0;
  bv::Nullable<int32_t> Sequencia;
  bv::Nullable<int32_t> Cod_forma_pagamento;
  QString Descricao_forma_pagamento;
  bv::Nullable<double> Valor_pago;
  bv::Nullable<double> Troco;
  bv::Nullable<TDateTime> Data_pagamento;
  bv::Nullable<bool> Cancelado;
  bv::Nullable<int32_t> Cod_funcionario;
  QString Funcionario;
  QString Imei;
  QString Nome_pagador;
  QString Nsu;
  QString Bandeira;
  QString Tipo_operacao;
  QString Documento_vinculado;
  bv::Nullable<bool> Tef;
  bv::Nullable<int32_t> Numero_parcela;
  bv::Nullable<TDateTime> Data_vencimento;
  QString Extras;
  TDateTime Created_at;
  TDateTime Updated_at;
};

// One movement document: the header with its items and payments, all owned.
class TDashboardMovimentoPayload final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  TDashboardMovimentoPayload() { CriarObjetos(); }

  std::unique_ptr<TDashboardMovimento> Movimento;
  bv::TObjectList<TDashboardMovimentoItem> Itens;
  bv::TObjectList<TDashboardMovimentoPgto> Pagamentos;

  // An empty movement and two empty lists, the objects held so far freed.
  void CriarObjetos();

  // Reads a document back: the nested form {"movimento":..., "itens":..., "pagamentos":...}, or the flat
  // form with the movement's keys at the top. Raises "JSON do dashboard invalido" for text that is no JSON
  // and "Payload do dashboard deve ser um objeto JSON" for JSON that is no object.
  void Parse(const QString& psJSON);
  // The document without its bookkeeping keys (row keys, outbox state, time stamps).
  QString ToEnvioJSON() const;
};
