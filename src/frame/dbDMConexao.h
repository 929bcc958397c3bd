#pragma once
// The connection data module: the second, working connection to the till's database (DBPostgres), set up
// from TDM1's connection by AtivarDB, with the emitter, the logged-in employee, the shop settings of the
// operator screens and the small statements of the register screens.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/net/bvHttpsCliente.h"

#include <QObject>

class TDMConexao : public QObject {
  Q_OBJECT
public:
  // The first module created becomes DMConexao.
  explicit TDMConexao(QObject* parent = nullptr);
  ~TDMConexao() override;

  bv::db::Connection DBPostgres;

  bv::db::Query TabEmitente{&DBPostgres};
  bv::db::Query QFuncionarioLogado{&DBPostgres}; // its condition is set by AtivarDB
  bv::db::Query QConfiguracao{&DBPostgres};      // one row of configuracao and configuracao2
  bv::db::Query QAtivaRegras{&DBPostgres};
  bv::db::Query QConfiguracaoFormulario{&DBPostgres}; // :codfuncionario, :formulario
  bv::db::Query QListasFormulario{&DBPostgres};       // :codconfiguracaoformulario, :nomelista
  bv::db::Query QCamposOrdenacao{&DBPostgres};        // :codordenacao
  bv::db::Query QInsereHistoricoRegistro{&DBPostgres};
  bv::db::Query QExecutaComando{&DBPostgres}; // free statements of the callers
  bv::db::Query UniQuery1{&DBPostgres};
  bv::db::Query TabConfiguracaoBackup{&DBPostgres};
  bv::db::Query QCopiaSeguranca{&DBPostgres};
  bv::db::Query QDadosPAF{&DBPostgres};
  bv::db::Query QModeloCatraca{&DBPostgres};  // :modelo
  bv::db::Query QCaminhoCatraca{&DBPostgres}; // :caminho
  bv::db::Query QContador{&DBPostgres};

  // The HTTP client of the helper routines (the remote-support tool's download): follows up to 15
  // redirections, to https addresses only, asking "text/html, */*" as "Mozilla/5.0 (compatible; Test)".
  bv::net::RequisicaoHttps IdHTTP1;
  // A GET of the address with IdHTTP1's settings: the body of a 200 answer; any other answer raises.
  QByteArray IdHTTP1Get(const QString& Endereco) const;

  // The error event of DBPostgres: "Erro de Conexão com o Banco de Dados" and the driver's text go to the
  // error log with a screen capture, the operator reads the first line only; the failing call still
  // raises to its caller.
  void DBPostgresError(const std::exception& E);
};

extern TDMConexao* DMConexao;

// The statements of QConfiguracaoFormulario and QListasFormulario, which the back office's layout routines
// also run on the connection they are given.
extern const char* const kSqlQConfiguracaoFormulario;
extern const char* const kSqlQListasFormulario;
