#pragma once
// Printing through CUPS: a prepared report goes as PDF to a named queue. A name CUPS does not know
// falls back to the default queue, and the log says so; with no queue at all, or CUPS unreachable,
// ERelatorio is raised at once (the connection waits at most TempoConexaoMs), so the till never hangs
// on a printer.
#include "platform/report/bvRelatorio.h"

namespace bv::report {

struct ResultadoImpressao {
  QString Impressora;      // the queue that took the job
  int Trabalho = 0;        // CUPS job id
  bool Substituida = false; // the asked name was unknown: the default queue took it
};

constexpr int TempoConexaoMs = 5000;

// umLado: on one side of the sheet, whatever duplex the queue defaults to (a queue without duplex ignores it).
ResultadoImpressao ImprimePdf(const QByteArray& pdf, const QString& impressora, const QString& titulo, int copias = 1,
                              bool umLado = false);
ResultadoImpressao Imprime(const RelatorioPreparado& r, const QString& impressora, int copias = 1,
                           bool umLado = false);

// The queues CUPS offers, and its default ("" without one).
QStringList Impressoras();
QString ImpressoraPadrao();

} // namespace bv::report
