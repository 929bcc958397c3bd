#pragma once
// Production runs: stored once, marked undone, or deleted.
#include "entities/production/DTO.Producao.h"
#include "persistence/bvDAO.h"

class TController_Producao {
public:
  TController_Producao() = delete;

  static bv::ibvDAO<TProducao> GetDao(bv::db::Connection* conn = nullptr);
  // Inserts a new run (Codproducao 0, which then receives its key) or rewrites a stored one; the run then
  // holds what was stored.
  static void Salvar(TProducao& producao, bv::db::Connection* conn = nullptr);
  static void AtualizaStatus(int32_t codproducao, const QString& status, bv::db::Connection* conn = nullptr);
  // Marks the run "Desfeito" unless it already is; true when this call changed it, so a run is undone
  // once, also by two tills at the same moment.
  static bool MarcaDesfeito(int32_t codproducao, bv::db::Connection* conn = nullptr);
  // The run with its lines, in one unit of work.
  static void Excluir(int32_t codproducao, bv::db::Connection* conn = nullptr);
};
