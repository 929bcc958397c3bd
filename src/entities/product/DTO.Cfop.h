#pragma once
// A fiscal operation code (table cfop, PostgreSQL only), one row per code.
#include "persistence/bvEntidade.h"

class TCfop final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codcfop = 0;
  int32_t Codigo = 0;
  QString Nomecfop;
  int32_t CodPlanoConta = 0;
  bool Devolucao = false;
  QString TipoPreco;
  bool NaoAlteraEstoque = false;
  bool Transferencia = false;
  bool EhVenda = false;
  bool EhCompra = false;
  bool EhGerencial = false;
  bool EhEntrada = false;
  bool EhSaida = false;
};
