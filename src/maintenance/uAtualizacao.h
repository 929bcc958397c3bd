#pragma once
// The schema update at login: runs the steps the database has not received yet and stores the number of
// the last one in configuracao.versaobanco.
#include "maintenance/bvStatusAtualizacao.h"
#include "maintenance/uDMAtualizacao.h"

#include <memory>

// The update objects, created by CriaObjetosAtualizacao and kept until the program ends.
extern TDMAtualizacao* DMAtualizacao;
extern bv::maint::IStatusAtualizacao* FStatusAtualizacao;

// The login's entry: creates the update objects and runs the update. Never fails.
void VerificaAtualizacao();
// Creates the data module when absent and begins its connect to the database named in arquivo.ini on a
// thread of its own (bvConexoesAntecipadas.h), which ConectaBancoAtualizacao waits for. Failures are
// swallowed: the update reads the same again.
void AntecipaConexaoAtualizacao();
// Creates the data module and the progress window, touches the update service's database server when
// one is configured. Failures are swallowed.
void CriaObjetosAtualizacao();
// Connects to the database named in arquivo.ini (takes the early connect when it went there) and reads the
// stored version. Failures propagate.
bool ConectaBancoAtualizacao();
// Runs the pending steps; every failure is swallowed.
void AtualizaBancoDados();
// Frees the update objects (program end, tests).
void LiberaObjetosAtualizacao();

namespace bv::maint {

// The stored password of arquivo.ini turned back into the password ("criptografada" = "SIM"): Base64 of
// the password scrambled byte by byte (exclusive or) with ConfigAtualizacao().ChaveSenha. Both raise
// bv::Exception while that key is empty.
QString DesembaralhaSenha(const QString& armazenada);
QString EmbaralhaSenha(const QString& senha);

// A fresh database brought to the program's schema: the bootstrap, then every step through the same
// runner as the login's update. Returns the stored version. Raises when the database cannot be reached
// or the bootstrap fails. comandosComFalha receives the number of step statements that failed (they are
// in the error log).
int CriaBancoAtualizado(const QString& servidor, int porta, const QString& usuario, const QString& senha,
                        const QString& banco, int* comandosComFalha = nullptr);

} // namespace bv::maint
