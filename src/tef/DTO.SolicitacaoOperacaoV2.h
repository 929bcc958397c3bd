#pragma once
// An operation asked of the payment terminal (second version): a payment or a reversal.
#include "persistence/bvEntidade.h"

class TSolicitacaoOperacaoV2 final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString ReferenciaTipo;
  int32_t ReferenciaId = 0;
  QString TipoDocumento;
  double ValorEsperado = 0;
  int32_t OperadorId = 0;
  QString Descricao;
  QString CnpjEmitente;
  QString ImeiOrigem;
  QString ModoPagamento;
  bool ImprimirComprovanteRemoto = true;
  int32_t Parcelas = 1;
  QString ModalidadeCredito;
};
