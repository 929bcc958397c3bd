#pragma once
// The schema steps the program carries: an ordered list that only grows at the end. A step's number is
// its position, counted from 0.
#include <QString>
#include <QStringList>
#include "maintenance/bvScript.h"
#include <memory>
#include <vector>

class TSql {
public:
  QStringList SQL;         // the step's script (a built-in step's once Script() has read it)
  QStringList Observacoes; // free notes, never run
  int VarsaoBanco = 0;     // kept as the list stores it; the position alone numbers the step
  QString Nome;            // the step's file name, "0001-configuracao.sql"
  QString Recurso;         // a built-in step's file, still to be read into SQL; empty once read

  // The script to run: a built-in step's file is read at its first use, so that a start whose database
  // is up to date reads none. Raises bv::Exception when the file cannot be read.
  const QStringList& Script();
};

class TSqlS {
public:
  TSql& Add();
  int Count() const { return int(itens_.size()); }
  TSql& GetSQLBanco(int i) const { return *itens_.at(size_t(i)); }
  void SetSQLBanco(int i, const TSql& item) { *itens_.at(size_t(i)) = item; }
  TSql& operator[](int i) const { return GetSQLBanco(i); }
  void Clear() { itens_.clear(); }

private:
  std::vector<std::unique_ptr<TSql>> itens_;
};

class TAtualizacaoBanco {
public:
  TSqlS ListaAtualizacoes;

  // Fills the list with the steps built into the program, in order, each script left to be read when it
  // runs. Raises bv::Exception when their file names do not number them 0, 1, 2 ... without a gap.
  void CarregaEtapasEmbutidas();
};

namespace bv::maint {

struct EtapaEmbutida {
  QString Nome;        // "0001-configuracao.sql"
  QByteArray Conteudo; // the file's bytes (UTF-8)
};

// The steps built into the program, in file-name order.
std::vector<EtapaEmbutida> EtapasEmbutidas();
// The bootstrap script built into the program: what the runner reads before the first step.
QString ScriptBootstrap();
// The tables a step fills from a data file built into the program (sql/postgres/data), each with its
// loader: "rt_cclasstrib" (the published classification table) and "rt_anexo" (its annex lists).
const TCarregadores& CarregadoresEtapas();

} // namespace bv::maint
