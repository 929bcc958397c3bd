#pragma once
// The dashboard outbox service: the enqueue operations build a movement document on the caller's thread
// and store it as a pending outbox row on the caller's connection, in the caller's transaction when one is
// open; a sender thread reads only the outbox and posts due rows to the cloud dashboard in batches per
// emitter, with claims, compression and retries. Nothing of it reaches the operator: failures are written
// to the log as "DashboardSync[<tag>]: <message>".
#include "persistence/bvEntidade.h"
#include "platform/net/bvHttpsCliente.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

namespace bv::db {
class Connection;
}

namespace bv::dashboard {

class TDashboardSync {
public:
  // Starts the sender when the dashboard is configured (open main connection, non-blank API key) and
  // wakes it; a repeated call refreshes the copied connection settings.
  static void Iniciar();
  // Lets the sender end its cycle (its transfer cancelled) and stops it; the outbox keeps what is unsent.
  static void Finalizar();
  static void EnfileirarVendaPdv(int32_t CodVenda, const QString& Operacao, const QString& Tipo);
  static void EnfileirarEntrega(int32_t CodEntrega, const QString& Operacao);
  static void EnfileirarMesa(int32_t CodMesa, int32_t CodPedido, const QString& Operacao);
  static void IniciarLote();
  static void FinalizarLote();
  static void Sinalizar();

  // State, for tests.
  static bool Ativo();           // the sender running
  static int ProfundidadeLote(); // open batch brackets
  static int CiclosConcluidos(); // sending cycles ended since the program started
  static int SinaisEnvio();       // wake-ups given to a running sender since the program started
  // Waits until more than Depois cycles have ended; false only when none ends within the bound (a hang).
  static bool EsperaCiclo(int Depois, std::chrono::milliseconds Limite);
};

// The two calls of the delivery and table controllers that never raise.
void EnfileirarEntregaDashboard(int32_t CodEntrega, const QString& Operacao);
void EnfileirarMesaDashboard(int32_t CodMesa, int32_t CodPedido, const QString& Operacao);

// The shop's API key (first configuracao2 row), trimmed; empty without one.
QString LerApiKeyDashboard(bv::db::Connection* conn);
void LogDashboard(const QString& Tag, const QString& Mensagem);

// ---- The sender's steps

struct TDashboardFilaItem final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Id = 0;
  int32_t TentativaAtual = 0;
  QString PayloadJson;
  QString CnpjEmitente;
  QString Marca; // the claim's time stamp as the database wrote it: the version the markings check
};

struct TDestinoDashboard {
  QString ApiKey;
  QString Url;            // the base address, https
  QString CaCertificados; // authorities to trust; empty: the system's
  const std::atomic<bool>* Cancelar = nullptr;
  // The client the batches go through, its connection and authorities kept between them; none: a
  // connection of its own for each request.
  bv::net::ClienteHttps* Cliente = nullptr;
};

// One batch: claims up to 25 due rows of one emitter, sends them and marks them; the number of rows put
// into the batch (0: nothing due).
int ProcessarLoteEnvio(bv::db::Connection* conn, const TDestinoDashboard& destino);
// In one statement: the due rows of the emitter of the oldest due row (or of Cnpj, as stored), up to
// Limite (at most 25), oldest first, claimed ("ENVIANDO", attempt counted); rows another sender holds are
// skipped, never shared.
std::vector<TDashboardFilaItem> ReservarMovimento(bv::db::Connection* conn, const QString* Cnpj = nullptr,
                                                  int Limite = 25);
// In one statement: the rows still under their claim marked sent; a row a newer store made pending again
// keeps that state.
void MarcarEnviados(bv::db::Connection* conn, const std::vector<TDashboardFilaItem>& Lote);
// One row sent by itself, marked the same way.
void MarcarEnviado(bv::db::Connection* conn, const TDashboardFilaItem& item);
// The row, still under its claim, failed: the next attempt is due the retry delay after this marking.
void MarcarErro(bv::db::Connection* conn, const TDashboardFilaItem& item, const QString& Mensagem);
int CalcularAtrasoRetentativa(int Tentativa);
// The body of a batch as the dashboard receives it, in UTF-8: the document itself for one movement, an
// array of them for more, gzip'd and in base64 from 2048 characters on. Built straight from the
// documents, with no text copy of the whole.
QByteArray CorpoEnvioLote(std::span<const TDashboardFilaItem> Lote);
// The same two steps as text: the documents joined, and a text as it is sent.
QString MontarCorpoLote(const std::vector<TDashboardFilaItem>& Lote);
QString PrepararCorpoEnvio(const QString& Corpo);
// The request PostarDashboard sends.
bv::net::RequisicaoHttps RequisicaoDashboard(const TDestinoDashboard& destino, const QString& Cnpj,
                                             const QByteArray& Corpo);
bv::net::RespostaHttps PostarDashboard(const TDestinoDashboard& destino, const QString& Cnpj, const QByteArray& Corpo);

} // namespace bv::dashboard
