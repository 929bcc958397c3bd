#pragma once
// The data module of the schema update: its own connection to the shop database, the stored version, the
// script executor and the step list.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "maintenance/bvScript.h"
#include "maintenance/uSQLBanco.h"

#include <memory>

namespace bv::maint {

// Installation settings of the update (kept out of the code; empty by default).
struct TConfigAtualizacao {
  // Database password used when arquivo.ini has no "senha".
  QString SenhaPadraoBanco;
  // Key of the scrambled password form ("criptografada" = "SIM").
  QString ChaveSenha;
  // The update service's database server; contacted at start only when a server is set.
  QString NuvemServidor;
  int NuvemPorta = 0;
  QString NuvemUsuario;
  QString NuvemSenha;
};
TConfigAtualizacao& ConfigAtualizacao();

} // namespace bv::maint

class TDMAtualizacao {
public:
  TDMAtualizacao(); // loads the steps built into the program
  ~TDMAtualizacao();
  TDMAtualizacao(const TDMAtualizacao&) = delete;
  TDMAtualizacao& operator=(const TDMAtualizacao&) = delete;

  bv::db::Connection ConnectLocal;
  bv::db::Connection ConnectNuvem;
  bv::db::Query QVersaoBanco; // "select codconfiguracao, versaobanco from configuracao"
  bv::maint::TScriptExecutor QExecutaComando;
  TAtualizacaoBanco AtualizacaoBanco1;

  // The last step stored in the database as ConectaBancoAtualizacao read it; -1 for none.
  int VersaoAtual = -1;
  // The step being run (for the log of failing statements).
  int EtapaEmExecucao = -1;
  // Statements that failed and were skipped since the module was created.
  int ComandosComFalha = 0;

  // The executor's error event: the failure goes to the error log and the run goes on.
  bv::maint::TErrorAction QExecutaComandoError(const QString& statement, const QString& message);
};
