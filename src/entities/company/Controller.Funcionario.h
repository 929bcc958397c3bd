#pragma once
// Employees: the name by code, for the dashboard's movements.
#include "entities/company/DTO.Funcionario.h"
#include "persistence/bvDAO.h"

class TController_Funcionario {
public:
  TController_Funcionario() = delete;

  static bv::ibvDAO<TFuncionario> GetDao(bv::db::Connection* conn = nullptr);
  // The name as stored; empty when no employee has the code.
  static QString GetNome(int32_t codfuncionario, bv::db::Connection* conn = nullptr);
};
