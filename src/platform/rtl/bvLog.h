#pragma once
// The program's log sink: where every library writes its error records and the lines of the performance
// measurement. The program installs the frame's sink once at start (the error log "<program>.log" and the
// performance log "LOG/desempenho.txt"); tests install a recorder. Without a sink an error record goes to
// the debug output and performance lines are dropped. Callable from any thread; never raises.
#include <QString>

namespace bv {

class TDestinoLog {
public:
  virtual ~TDestinoLog() = default;
  // One record of the error log: the routine that failed and the text (Modulo may be empty).
  virtual void Erro(const QString& Modulo, const QString& Funcao, const QString& Texto) = 0;
  // Whether a performance measurement is open, so a caller builds its timing lines only then.
  virtual bool Medindo() = 0;
  // A step of the open measurement; the time since the previous step is the sink's.
  virtual void Etapa(const QString& Etapa) = 0;
  // A detail line of the open measurement (a query's timing).
  virtual void Detalhe(const QString& Linha) = 0;
};

// Installs the sink (not owned; it stays alive while installed); nullptr goes back to the debug output.
// Returns the sink installed before.
TDestinoLog* InstalaDestinoLog(TDestinoLog* destino);
TDestinoLog* DestinoLog();

void LogErro(const QString& Funcao, const QString& Texto, const QString& Modulo = {});
bool LogMedindo();
void LogEtapa(const QString& Etapa);
void LogDetalhe(const QString& Linha);

} // namespace bv
