#pragma once
// A payment taken on an open bill before it becomes a sale (table pagamentoparcial; the cloud side
// pagamentos): on a table or comanda order (Codpedido) or on a delivery (Codentrega), never both. The
// net amount is Valorpago - Troco; cancelled payments count in no total. Read on PostgreSQL through an
// inner join to its form of payment, so a payment without one is never read.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TPagamentoParcial final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codpagamentoparcial = 0;
  int32_t Codpedido = 0;
  int32_t Codformapagamento = 0;
  double Valorpago = 0;
  QString Nomepagador;
  QString Descformapgto;
  TTime Horapagamento;
  double Troco = 0;
  int32_t Codentrega = 0;
  TDateTime Datahorainsercao;
  bool Cancelado = false;
  int32_t Codmovimentoacumulado = 0;
  int32_t Codcaixa = 0;
  QString Imei;
  int32_t Codapp = 0;
  QString Uuid;
  int32_t Codmovimentoapp = 0;
  QString Pay_cnpj;
  QString Pay_bandeira;
  QString Pay_cartao;
  QString Pay_operacao;
  QString Pay_valor;
  QString Pay_tipo;
  QString Pay_data;
  QString Pay_hora;
  QString Pay_nsu;
  QString Pay_aid;
  QString Pay_ns;
  QString Pay_parcelas;
  QString Pay_tipo_operacao;
  QString Brivantpay_tipo;
  QString Pix_psp;
  QString Pix_chave;
  QString Pix_pagador;
  QString Pix_pagador_documento;
  QString Pix_endtoendid;
  QString Pix_txid;
  int32_t Sequenciaapp = 0;
  QString Pay_atk;
  bool RestLivroCaixa = false;
  int32_t CodPlanoDeContasCaixa = 0;
  int32_t CodRespostaTef = 0;
  bool Tef = false;
  bool Vinculado = false;
  QString Pay_DocumentoVinculado;
  QString RespostaSipag;
  bool CanceladoPos = false;
  bv::Nullable<TDateTime> CanceladoPos_Data;
  QString ArqBackup;
  bv::Nullable<int32_t> Codtransacaopagamento;
  bv::Nullable<QString> Forma_Pagamento;
  double desconto = 0;
  double acrescimo = 0;
};

using TListaPagamentoParcial = bv::TObjectList<TPagamentoParcial>;
