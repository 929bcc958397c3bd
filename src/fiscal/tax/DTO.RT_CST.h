#pragma once
// A tax-reform CST code with its eight indicators (table rt_cst; reference data, read only).
#include "persistence/bvEntidade.h"

class TRT_CST final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  QString Cst;
  QString Descricaocst;
  bool Indibscbs = false;
  bool Indredbc = false;
  bool Indredaliq = false;
  bool Indtransfcred = false;
  bool Inddif = false;
  bool Indajustecompet = false;
  bool Indibscbsmono = false;
  bool Indcredpresibszfm = false;
  TDate Publicacao;
  TDate Iniciovigencia;
  bv::Nullable<TDate> Fimvigencia;
};
