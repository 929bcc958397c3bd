#pragma once
// Reads of the tax-reform classification table; one query per call, the code compared exactly as passed.
#include "fiscal/tax/DTO.RT_CClasstrib.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_RT_CClasstrib {
public:
  TController_RT_CClasstrib() = delete;
  static bv::ibvDAO<TRT_CClasstrib> GetDao(bv::db::Connection* conn = nullptr);
  static std::unique_ptr<TRT_CClasstrib> Get(const QString& cclasstrib, bv::db::Connection* conn = nullptr);
  // Reads the one column; false when the code has no row.
  static bool ExigeTribRegular(const QString& cclasstrib, bv::db::Connection* conn = nullptr);
  // The rows of the table.
  static int64_t Quantidade(bv::db::Connection* conn = nullptr);
  // Loads the published classification table from its text export: UTF-8, fields separated by ";" (or
  // ","), the first line the titles of the published columns (CST-IBS/CBS, cClassTrib, Nome cClassTrib,
  // pRedIBS, pRedCBS, ind_gTribRegular ... ind_NFCe ...; a title that is not known is passed over). Each row
  // is stored by its code: a code already in the table is updated with the columns the file has, a new one
  // inserted; no row is deleted. All rows or none: a row without code or with a value that does not read
  // raises bv::Exception naming its line. Returns the rows stored. The running program's rule cache keeps
  // what it already read until the next start.
  static int CarregaTabelaPublicada(const QString& arquivo, bv::db::Connection* conn = nullptr);
};
