#pragma once
// A link lost in the middle of a road: the connection goes through a relay on loopback with a 1 s limit,
// and the relay freezes as a chosen statement leaves. And the wait for a session held on a lock.
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "support/fakes/bvRelayTcp.h"

#include <QString>

#include <functional>

namespace bvtest {

// `conexao` reconnected through `relay` with a 1 s limit; the relay freezes as the first statement that
// `alvo` accepts goes out, and `conexoes` takes the relay's count of connections at that moment (-1 before).
inline void CongelaNoComando(fakes::Relay& relay, bv::db::Connection& conexao,
                             std::function<bool(const QString& texto, bv::db::TTraceFlag flag)> alvo, int& conexoes)
{
  conexao.Disconnect();
  conexao.SetPort(relay.Port());
  conexao.SetCommandTimeout(1);
  conexao.Connect();
  conexoes = -1;
  bv::db::Connection::SetMonitor(
      [&relay, &conexoes, alvo = std::move(alvo)](const QString& texto, bv::db::TTraceFlag flag) {
        if (conexoes >= 0 || !alvo(texto, flag)) return;
        conexoes = relay.Conexoes();
        relay.Freeze(true);
      });
}

// The first statement run (not prepared, not pipelined) whose text holds `trecho`.
inline std::function<bool(const QString&, bv::db::TTraceFlag)> Executado(const QString& trecho)
{
  return [trecho](const QString& texto, bv::db::TTraceFlag flag) {
    return flag == bv::db::tfQExecute && texto.contains(trecho);
  };
}

// Returns once the server session `pid` waits on a lock, as `espia` sees it.
inline void AguardaEsperaPorTrava(bv::db::Connection& espia, int pid)
{
  bv::db::Query l(&espia);
  l.SetSQL(QStringLiteral("select count(*) from pg_locks where not granted and pid = :pid"));
  l.ParamByName(QStringLiteral("pid")).SetAsInteger(pid);
  for (int i = 0; i < 100000; ++i) {
    l.Close();
    l.Open();
    if (l.Fields(0).AsInteger() > 0) return;
  }
}

} // namespace bvtest
