// The demo shop for the benchmarks: a database of its own, copied from the schema template and filled by the
// loader the run command uses (taliscope-banco --demo), in the modes scripts/run.sh gives it by default
// (a till run by keys, TEF and dynamic PIX forms, no kiosk, tables, deliveries or pharmacy) and, with a
// certificate, issuing online; dropped when it ends. For binaries that link bv_testschema and
// bv_maintenance_tool.
#pragma once

#include "maintenance/tool/bvLojaDemo.h"
#include "platform/db/Connection.h"
#include "support/bvTestSchema.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace bvbench {

class BancoDemo {
public:
  // The operator's password of the demo shop the benchmarks load.
  static QString SenhaOperador() { return QStringLiteral("senha-demo-bench"); }

  explicit BancoDemo(const bv::maint::TCertificadoDemo& certificado = {}, int numeroCaixa = 1)
  {
    info = bvtest::PgSchema();
    info.database = QStringLiteral("t_bench_demo_%1").arg(QCoreApplication::applicationPid());
    Administra(QStringLiteral("drop database if exists %1 with (force)").arg(info.database));
    Administra(
        QStringLiteral("create database %1 template %2").arg(info.database, bvtest::SchemaTemplateName()));
    // The modes scripts/run.sh passes to the loader when none is asked for; its demo SEFAZ when it has one.
    const std::pair<const char*, const char*> modos[] = {
        {"BV_DEMO_FARMACIA", "0"},
        {"BV_DEMO_TEF", "1"},
        {"BV_DEMO_PIX", "1"},
        {"BV_DEMO_MESAS", "0"},
        {"BV_DEMO_ENTREGAS", "0"},
        {"BV_DEMO_COMANDA", "0"},
        {"BV_DEMO_KIOSK", "0"},
        {"BV_DEMO_TOQUE", "0"},
        {"BV_DEMO_SEFAZ", certificado.Pfx.isEmpty() ? "0" : "1"},
        {"BV_DEMO_PIX_SEGREDO", "segredo-pix-bench"}};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> antes;
    for (const auto& [nome, valor] : modos) {
      antes.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
      qputenv(nome, valor);
    }
    bv::db::Connection c;
    Coordenadas(c, info);
    c.Connect();
    try {
      loja = bv::maint::CarregaLojaDemo(c, SenhaOperador(), certificado, numeroCaixa);
    } catch (...) {
      Restaura(antes);
      throw;
    }
    Restaura(antes);
    c.Disconnect();
  }
  ~BancoDemo() { Administra(QStringLiteral("drop database if exists %1 with (force)").arg(info.database)); }
  BancoDemo(const BancoDemo&) = delete;
  BancoDemo& operator=(const BancoDemo&) = delete;

  static void Coordenadas(bv::db::Connection& c, const bvtest::DbInfo& d)
  {
    c.SetProviderName(QStringLiteral("PostgreSQL"));
    c.SetServer(d.host);
    c.SetPort(d.port);
    c.SetUsername(d.user);
    c.SetPassword(d.password);
    c.SetDatabase(d.database);
  }

  bvtest::DbInfo info;       // the demo shop's database
  bv::maint::TLojaDemo loja; // its keys: the emitter, the till, the operator

private:
  static void Restaura(const std::vector<std::pair<const char*, std::optional<QByteArray>>>& antes)
  {
    for (const auto& [nome, valor] : antes)
      if (valor)
        qputenv(nome, *valor);
      else
        qunsetenv(nome);
  }
  // A statement on the schema database's server (databases are made and dropped from there).
  static void Administra(const QString& sql)
  {
    bv::db::Connection adm;
    Coordenadas(adm, bvtest::PgSchema());
    adm.Connect();
    adm.ExecSQL(sql);
  }
};

} // namespace bvbench
