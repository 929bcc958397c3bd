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
  // ","), the first line the titles: this table's column names, or the published titles (CST-IBS/CBS,
  // cClassTrib, Nome cClassTrib, pRedIBS, ind_gTribRegular, dIniVig ...); a title that is not known is
  // passed over. The load replaces the whole table; a cell left empty leaves its column to the table's
  // default (false for a flag, null otherwise). All rows or none: a row without code or with a value that
  // does not read raises bv::Exception naming its line. Returns the rows stored. The running program's rule
  // cache keeps what it already read until the next start.
  static int CarregaTabelaPublicada(const QString& arquivo, bv::db::Connection* conn = nullptr);
  // Loads the annex lists (rt_anexo: nroanexo, codigo, tipo "NCM" or "NBS", descricao) the same way; the
  // first three are required on every row.
  static int CarregaAnexos(const QString& arquivo, bv::db::Connection* conn = nullptr);
};
