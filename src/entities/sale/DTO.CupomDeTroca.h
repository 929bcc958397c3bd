#pragma once
// An exchange coupon (table cupomdetroca): a voucher for one item of a finished sale, worth the item's net
// value, free ("Não Utilizado") or used by one payment line ("Utilizado"). Read with its sale item and
// that item's product (inner joins: a coupon whose item or product is gone is not found).
#include "persistence/bvEntidade.h"

inline const QString StatusCupomNaoUtilizado = QStringLiteral("Não Utilizado");
inline const QString StatusCupomUtilizado = QStringLiteral("Utilizado");

class TCupomDeTroca final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codcupomdetroca = 0;
  int32_t Codvenda = 0;
  QString Cpfcupomdetroca;
  TDate Data;
  QString Status;
  int32_t Codpgtomovimentoecf = 0;
  int32_t Codproduto = 0;
  int32_t Sequencia = 0;
  QString Descricao;
  double ValorTotal = 0;
  double Desconto = 0;
  double Acrescimo = 0;

  // The item's total less its share of the sale's discount plus its share of the surcharge (ABNT, 2).
  double ValorLiquido() const;
};
