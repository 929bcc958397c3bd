#pragma once
// The stored payment results and their instalments.
#include "persistence/bvDAO.h"
#include "tef/DTO.ParcelasTef.h"
#include "tef/DTO.RespostaTEF.h"

#include <memory>

class TController_RespostaTEF {
public:
  TController_RespostaTEF() = delete;

  static bv::ibvDAO<TRespostaTEF> GetDao(bv::db::Connection* conn = nullptr);
  // The row of that key, or an empty record (key 0, Sucesso false). Owned by the caller.
  static std::unique_ptr<TRespostaTEF> Get(int32_t codrespostatef, bv::db::Connection* conn = nullptr);
  // Only codrespostatef, autorizacao, cnpjcredenciadora and bandeira: the card data of the NFC-e.
  static std::unique_ptr<TRespostaTEF> GetDadosCartao(int32_t codrespostatef, bv::db::Connection* conn = nullptr);
  // Inserts a record of key 0 (the key comes back in it) or updates the row of its key.
  static void Salvar(TRespostaTEF& resposta, bv::db::Connection* conn = nullptr);
};

class TController_ParcelasTef {
public:
  TController_ParcelasTef() = delete;

  static bv::ibvDAO<TParcelasTef> GetDao(bv::db::Connection* conn = nullptr);
  static void Salvar(TParcelasTef& parcela, bv::db::Connection* conn = nullptr);
};
