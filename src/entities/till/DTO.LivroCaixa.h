#pragma once
// An entry of the shop's cash book (table livrocaixa): kind, date, amount, text, account and the running
// balance of the whole book after it, with the document that caused it (a sale's payment line, a cash
// movement of a shift, ...).
#include "persistence/bvEntidade.h"

class TLivroCaixa final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codlivrocaixa = 0;
  QString Tipo;
  TDate Datalancamento;
  double Valor = 0;
  QString Descricao;
  double Saldoacumulado = 0;
  double Valorsaldo = 0;
  int32_t Codplanoconta = 0;
  int32_t Codpagamentoparcial = 0;
  int32_t Codpedido = 0;
  int32_t Codentrega = 0;
  int32_t CodPgtoMovimentoEcf = 0;
  int32_t CodPedidoVenda = 0;
  int32_t CodPgtoPedidoVenda = 0;
  int32_t CodVenda = 0;
  int32_t CodCliente = 0;
  int32_t CodContasaReceber = 0;
  int32_t Codnfcom = 0;
  // Of a supply or withdrawal only, which writes them itself; never read or written through the record.
  int32_t Codoperadordecaixa = 0;    // the supply or withdrawal the entry posts
  int32_t Codmovimentoacumulado = 0; // the shift it was made in
  QString Origem;
  bool Lancadomanual = false;
};
