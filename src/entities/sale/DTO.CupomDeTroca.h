#pragma once
// An exchange coupon (table cupomdetroca): a voucher for one item of a finished sale, or for part of its
// quantity, worth that share of the item's net value, free ("Não Utilizado") or used by one payment line
// ("Utilizado"). Read with its sale item and that item's product (inner joins: a coupon whose item or
// product is gone is not found).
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
  // The units of the item it stands for; 0 (coupons made before it was kept): the whole item.
  double Quantidadetroca = 0;
  // The goods it stands for came back to stock when it was used, and go out again when it is freed.
  bool Voltouestoque = false;
  QString Descricao;
  double ValorTotal = 0;
  double Desconto = 0;
  double Acrescimo = 0;
  double QuantidadeItem = 0; // the item's quantity

  // The item's total less its share of the sale's discount plus its share of the surcharge, for the
  // coupon's units out of the item's (ABNT, 2).
  double ValorLiquido() const;
  // The units the coupon stands for: its quantity, or the item's when it has none or more than the item.
  double QuantidadeTrocada() const;
};
