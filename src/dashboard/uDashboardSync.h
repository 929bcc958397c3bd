#pragma once
// The dashboard outbox service: the enqueue operations build a movement document on the caller's thread
// and queue it; an enqueue thread stores each document as a pending outbox row; a sender thread posts due
// rows to the cloud dashboard in batches per emitter, with claims, compression and retries. Nothing of it
// reaches the operator: failures are written to the log as "DashboardSync[<tag>]: <message>".
#include "platform/net/bvHttpsCliente.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace bv::db {
class Connection;
}

namespace bv::dashboard {

class TDashboardSync {
public:
  // Starts both threads when the dashboard is configured (open main connection, non-blank API key) and
  // wakes them; a repeated call refreshes the copied connection settings.
  static void Iniciar();
  // Stores everything still queued, lets the sender end its cycle (its transfer cancelled), and stops.
  static void Finalizar();
  static void EnfileirarVendaPdv(int32_t CodVenda, const QString& Operacao, const QString& Tipo);
  static void EnfileirarEntrega(int32_t CodEntrega, const QString& Operacao);
  static void EnfileirarMesa(int32_t CodMesa, int32_t CodPedido, const QString& Operacao);
  static void IniciarLote();
  static void FinalizarLote();
  static void Sinalizar();

  // State, for tests.
  static bool Ativo();           // both threads running
  static int ItensNaFila();      // documents queued and not yet stored
  static int ProfundidadeLote(); // open batch brackets
};

// The two calls of the delivery and table controllers that never raise.
void EnfileirarEntregaDashboard(int32_t CodEntrega, const QString& Operacao);
void EnfileirarMesaDashboard(int32_t CodMesa, int32_t CodPedido, const QString& Operacao);

// The shop's API key (first configuracao2 row), trimmed; empty without one.
QString LerApiKeyDashboard(bv::db::Connection* conn);
void LogDashboard(const QString& Tag, const QString& Mensagem);

// ---- The sender's steps

struct TDashboardFilaItem {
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
};

// One batch: selects due rows, claims up to 25 of one emitter, sends them and marks each; the number of
// rows put into the batch.
int ProcessarLoteEnvio(bv::db::Connection* conn, const TDestinoDashboard& destino);
bool ReservarMovimento(bv::db::Connection* conn, TDashboardFilaItem& item);
void MarcarEnviado(bv::db::Connection* conn, const TDashboardFilaItem& item);
void MarcarErro(bv::db::Connection* conn, const TDashboardFilaItem& item, const QString& Mensagem);
int CalcularAtrasoRetentativa(int Tentativa);
QString MontarCorpoLote(const std::vector<TDashboardFilaItem>& Lote);
QString PrepararCorpoEnvio(const QString& Corpo);
bv::net::RespostaHttps PostarDashboard(const TDestinoDashboard& destino, const QString& Cnpj, const QString& Corpo);

} // namespace bv::dashboard
