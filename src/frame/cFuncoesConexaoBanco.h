#pragma once
// The database connection set-up of the login: both connections from arquivo.ini, the rows every screen
// reads, the tax-reform switch and the scale.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace bv::db {
class Query;
}

// Connects TDM1.ZConnection1 from arquivo.ini ([bd] host and nome, [dadosbanco] login, senha and porta;
// "localhost" when [PDVOFFLINE] OFFLINE and OPERAOFFLINE are both exactly "SIM"), then the working
// connection (AtivarDB with 0) and loads the configuration, emitter, empty current sale and colour rows,
// all under the loading window (the product list waits for the login: AbreDadosTelaVenda). A failure goes
// to the error log (module "ConexaoBanco", the driver's text for a database error) and answers false; the
// operator reads "Não foi possível estabelecer conexão com o Banco de dados!", after the failure's own
// message when it is not a database error. The password is never logged or shown.
bool ConectarBanco();
// Begins the connects of both connections to the target ConectarBanco reads, and the update's (the
// AntecipaAtualizacao hook), each on a thread of its own (bvConexoesAntecipadas.h): they wait on the
// server while the loading window is painted, and ConectarBanco and the update take them. Never fails: a
// target that cannot be read is read again, and reported, by ConectarBanco.
void AntecipaConexoesBanco();
// The sale screen's product list (the AtualizaListaProdutos hook), which the login window does not need:
// read once the login has passed, before the main window. A failure goes to the error log (module
// "ConexaoBanco") and the login still completes (the list's refresh reads it again).
void AbreDadosTelaVenda();

namespace bv::app {
// The installation's database login from arquivo.ini [dadosbanco]: login ("postgres"), senha (the
// installation's default password) and porta (5432).
struct TLoginBanco {
  QString Usuario;
  QString Senha;
  QString Porta; // as written: the connection refuses a text that is not a number
};
TLoginBanco LoginBancoInstalacao();
} // namespace bv::app

// Creates TDMConexao when absent, connects DBPostgres with TDM1's settings, loads the employee of that
// code into QFuncionarioLogado (0: none), switches the tax-reform rules on when due and reopens the
// settings. Failures are logged (module "ConexaoBanco") and shown ("Erro de Conexão com o Banco de
// Dados" for a database error), never passed on.
void AtivarDB(int32_t CodFuncionario);
// Reopens QConfiguracao and TabEmitente of TDMConexao, in one round trip, with `junto` (datasets of
// any connection) as ReabreJuntas reopens them.
void ReabreConfiguracao(std::initializer_list<bv::db::Query*> junto = {});
// Closes and reopens the datasets, those of one connection together in one round trip; the connections'
// round trips at once (each one's statements sent before the answers of the one before it are read).
void ReabreJuntas(std::initializer_list<bv::db::Query*> datasets);
void ReabreJuntas(const std::vector<bv::db::Query*>& datasets);
// From 01/01/2026 switches the tax-reform rules on, once: never again after ativourtautomatico is set.
// `le` false: QAtivaRegras as the caller has just opened it. True when it switched them on now.
bool AtivaRegrasReformaAutomatico(TDate Hoje = bv::Date(), bool le = true);
// When TabConfiguracao.balancaintegrada is set: sets up the scale from balanca.ini through the scale
// set-up window (the ConfiguraBalanca hook); true when DM1's scale is active afterwards.
bool ConfigurarBalanca();

namespace bv::app {
// The sale core's ReabreConfiguracaoCaixa as far as the frame needs it: TabConfiguracao and
// TabConfiguracao2 of DM1 reopened (one round trip) with ReabreConfiguracao's, at once.
void ReabreConfiguracaoCaixaPadrao();
} // namespace bv::app
