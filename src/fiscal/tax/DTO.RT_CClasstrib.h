#pragma once
// A tax-reform classification code (table rt_cclasstrib; reference data, read only).
#include "persistence/bvEntidade.h"

class TRT_CClasstrib final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  QString Cst;
  QString Cclasstrib;
  QString Descricaoclasstrib;
  double Predibs = 0;
  double Predcbs = 0;
  bool Indtribregular = false;
  bool Indcredpresoper = false;
  bool Indestornocred = false;
  bool Monofasiasujeitaretencao = false;
  bool Monofasiaretidaant = false;
  bool Monofasiapadrao = false;
  TDate Publicacao;
  TDate Iniciovigencia;
  bv::Nullable<TDate> Fimvigencia;
  QString Tipoaliquota;
  bool Indnfe = false;
  bool Indnfce = false;
  bool Indcte = false;
  bool Indcteos = false;
  bool Indbpe = false;
  bool Indnf3e = false;
  bool Indnfcom = false;
  bool Indnfse = false;
  bool Indbpetm = false;
  bool Indbpeta = false;
  bool Indnfag = false;
  bool Indnfsvia = false;
  bool Indnfabi = false;
  bool Indnfgas = false;
  bool Inddere = false;
  bool Indpercentualdiferencabiocombustivel = false;
  bool Inddir = false;
  bool Indduimp = false;
  QString Tiporeceitabrutasn;
  bv::Nullable<int32_t> Anexo;
  QString Link;
};
