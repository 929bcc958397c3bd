#pragma once
// A fiscal document model and series (table modeloserie; PostgreSQL only) with the number its next
// document takes. Model "0", series "0" is the order series shared by every till.
#include "persistence/bvEntidade.h"

class TModeloSerie final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codmodeloserie = 0;
  QString Modelo;
  QString Serie;
  int32_t Numeroinicionf = 0;
};
