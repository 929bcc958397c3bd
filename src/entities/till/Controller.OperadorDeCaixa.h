#pragma once
// The cash movements of a shift: stored, donations of a cancelled sale removed, a copied sale's movements
// moved to the copy.
#include "entities/till/DTO.OperadorDeCaixa.h"
#include "persistence/bvDAO.h"

class TController_OperadorDeCaixa {
public:
  TController_OperadorDeCaixa() = delete;

  static bv::ibvDAO<TOperadorDeCaixa> GetDao(bv::db::Connection* conn = nullptr);
  // Inserts (a new key from the sequence) or updates the movement; it carries the stored row after.
  static void Salvar(TOperadorDeCaixa& Movimento, bv::db::Connection* conn = nullptr);
  // Deletes the "Troco Solidário" rows of the sale; other kinds stay.
  static void ExcluirTrocoSolidario(int32_t codvenda, bv::db::Connection* conn = nullptr);
  // Every movement of the copied sale now belongs to the new one.
  static void TransferirVenda(int32_t codvendaNova, int32_t codvendaCopiada, bv::db::Connection* conn = nullptr);
};
