/*
 * Holds one row of transacao_pagamento as public members, numbers starting at zero, with the
 * column mapping supplied by Meta().
 */
#pragma once
// The server's record of a payment transaction (second version), read back after an approval.
#include "persistence/bvEntidade.h"

class TTransacaoPagamentoV2DTO final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t ID = 0;
  int32_t Empresa_id = 0;
  int32_t Idapp = 0;
  int32_t Codapp = 0;
  QString Uuid;
  int32_t Sequenciaapp = 0;
  QString Imei;
  QString Provider;
  QString Modo;
  QString Status;
  double Valor = 0;
  TDateTime Instante;
  int32_t Parcelas = 0;
  QString ModalidadeCredito;
  QString SubtipoVoucher;
  QString Bandeira;
  QString Identificacao;
  QString Nsu;
  QString Autorizacao;
  QString Endtoendid;
  // Nullable, so that a missing link to a reversed transaction stays distinct from the number 0.
  bv::Nullable<int32_t> Codtransacaoestornada;
  bv::Nullable<QString> UuidEstornada;
  QString ComprovanteCliente;
  QString ComprovanteEstabelecimento;
  QString PayloadRaw;
  TDateTime Datahorainsercao;
  TDateTime Created_at;
  TDateTime Updated_at;
  int32_t Codcaixa = 0;
  // Its column is codmovimentoacumulado on the Pg side but abertura_id on the My side.
  int32_t Codmovimentoacumulado = 0;
  int32_t Codmovimentoapp = 0;
  bool Pagamento_avulso = false;
};
