#pragma once
// The dashboard outbox store: one movement document written, with its items and payments, as a pending
// row in one unit of work (the caller's transaction, or one of its own on a private connection); an older
// snapshot of a stored movement is dropped.
#include "dashboard/DTO.DashboardMovimento.h"
#include "persistence/bvDAO.h"
#include "platform/rtl/DateTime.h"

#include <QStringList>

#include <memory>

namespace bv::db {
class Connection;
}

// The settings of a database connection, enough to open another one like it.
struct TConfigConexao {
  QString ProviderName, Server, Database, Username, Password;
  int Port = 0;
  QStringList SpecificOptions;
  int CommandTimeout = 0;

  static TConfigConexao De(const bv::db::Connection& c);
  bool Vazia() const { return ProviderName.trimmed().isEmpty(); }
  void Limpa() { *this = TConfigConexao{}; }
};

class TController_DashboardMovimento {
public:
  // Stores the payload as the outbox row of its movement. The work runs on a private connection opened
  // from cfg; nothing is written when the stored row is newer. Raises with the driver's message (the
  // transaction rolled back) or "Payload do dashboard nao informado", "Cabecalho do movimento nao
  // informado", "Chave de integracao do dashboard nao informada".
  static void SalvarPayload(TDashboardMovimentoPayload* Payload, int32_t EmpresaId, const TConfigConexao& cfg);
  // The same on a connection of the caller's (in its transaction when one is open).
  static void SalvarPayloadEm(TDashboardMovimentoPayload* Payload, int32_t EmpresaId, bv::db::Connection* conn);

  // A private connection opened from cfg: given back to the pool and disconnected when it goes.
  struct TLiberaConexao {
    void operator()(bv::db::Connection* c) const;
  };
  using TConexaoPrivada = std::unique_ptr<bv::db::Connection, TLiberaConexao>;
  static TConexaoPrivada ClonarConexao(const TConfigConexao& cfg);
  static bv::ibvDAO<TDashboardMovimento> GetDao(bv::db::Connection* conn);
  static bv::ibvDAO<TDashboardMovimentoItem> GetDaoItem(bv::db::Connection* conn);
  static bv::ibvDAO<TDashboardMovimentoPgto> GetDaoPgto(bv::db::Connection* conn);
  static bool IsPostgre(const bv::db::Connection* conn);
  static bool FiltraEmpresa(const bv::db::Connection* conn, int32_t EmpresaId);

  // The stored movement (only Id, Created_at, Updated_at, Data_snapshot, Chave_integracao, Imei read), or
  // none.
  static std::unique_ptr<TDashboardMovimento> BuscarPorChave(bv::db::Connection* conn, int32_t EmpresaId,
                                                             const QString& Chave);
  static std::unique_ptr<TDashboardMovimento> BuscarPorOrigem(bv::db::Connection* conn, int32_t EmpresaId,
                                                              const TDashboardMovimento* m);
  static std::unique_ptr<TDashboardMovimento> BuscarExistente(bv::db::Connection* conn, int32_t EmpresaId,
                                                              const TDashboardMovimento* m);

  static TDateTime DataReferencia(const TDashboardMovimento* m);
  static bool PodeSubstituir(const TDashboardMovimento* stored, const TDashboardMovimento& novo);
  static void DefinirDataSnapshot(TDashboardMovimento* m);
  static void AdotarIdentidade(TDashboardMovimentoPayload& Payload, const TDashboardMovimento* stored);
  static void PrepararMovimento(TDashboardMovimento* m, const TDashboardMovimento* stored,
                                const QString& PayloadJson, int32_t EmpresaId);
  // The child rows before they are inserted: no key, the company, the movement, their times (one store time,
  // Agora, for the whole list).
  static void PrepararItens(bv::TObjectList<TDashboardMovimentoItem>& Itens, int32_t MovimentoId, int32_t EmpresaId,
                            TDateTime Agora = bv::Now());
  static void PrepararPagamentos(bv::TObjectList<TDashboardMovimentoPgto>& Pagamentos, int32_t MovimentoId,
                                 int32_t EmpresaId, TDateTime Agora = bv::Now());
  template <typename L>
  static void PrepararFilhos(L& Lista, int32_t MovimentoId, int32_t EmpresaId, TDateTime Agora);
  static void ExcluirFilhos(bv::db::Connection* conn, int32_t MovimentoId, int32_t EmpresaId);
};
