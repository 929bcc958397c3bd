#pragma once
// The helper routines every screen calls, on the never-constructed global FuncoesUteis. Here: the error
// log and the performance log.
#include "Exceptions.h"

#include <QString>
#include <functional>

// The error log could not be written.
class EInOutError : public bv::Exception {
public:
  using bv::Exception::Exception;
};

class TFuncoesUteis {
public:
  TFuncoesUteis() = delete;

  // --- Error log: "<program>.log" beside the program ---

  // Writes one framed record. Foto: a capture of the screen goes to the folder "LOG" and its path into
  // the record. Exibe: the message is shown afterwards (TAPressioneESC). When the file cannot be written,
  // the first failure raises EInOutError (after showing Erro when asked); later ones, until a record is
  // written again, are only reported to the debug output, so a broken log folder never stops the till.
  static void RegistraLog(const QString& Modulo, const QString& Tabela, const QString& Funcao,
                          const QString& Erro, bool Exibe = false, bool Foto = false);
  static void RegistraErro(const QString& Funcao, const QString& Erro, bool Foto = false);
  static void RegistraErroExibe(const QString& Funcao, const QString& Erro, bool Exibe = true,
                                bool Foto = false);
  // Saves a 24-bit bitmap of the whole virtual screen through the capture routine in use; true when saved.
  static bool CapturaTela(const QString& Arquivo);
  // A log of 20 MiB or more becomes "<name>.1" (an older one is deleted). Failures are ignored.
  static void RotacionaLog(const QString& Arquivo);
  static QString ArquivoLog();

  // The capture routine; the default grabs every screen of the running GUI application and answers
  // false without one. A null routine restores the default.
  using TCapturaTela = std::function<bool(const QString& arquivo)>;
  static void SetCapturaTela(TCapturaTela rotina);

  // --- Performance log: "LOG/desempenho.txt", only when arquivo.ini [parametros] logdesempenho=1 ---

  // Read from arquivo.ini on the first call of the run and kept.
  static bool LogDesempenhoAtivo();
  static void IniciaDesempenho(const QString& Titulo);
  static void MarcaDesempenho(const QString& Etapa);
  static void RegistraSQLDesempenho(const QString& SQL);
  static void RegistraDetalheDesempenho(const QString& Texto);
  static void FinalizaDesempenho();
  // Forgets the kept switch and any open measurement, so the next call reads arquivo.ini again.
  static void RedefineLogDesempenho();
};

using FuncoesUteis = TFuncoesUteis;

namespace bv::app {
// Appends a text to the error log as it stands (no rotation, no folder made), under the lock of the
// error log's records. Returns the failure's text, empty when written.
QString AnexaLogErros(const QString& texto);
} // namespace bv::app
