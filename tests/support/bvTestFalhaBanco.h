#pragma once
// A database failure forced on the schema database while the object lives (a relation renamed away, or a
// trigger that raises), and the error log as a failure left it: tests of how an error ends.
#include "frame/uFuncoesUteis.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QFile>
#include <QString>

namespace bvtest {

class FalhaBanco {
public:
  // The relation is renamed away: every statement that reads it fails with SQLSTATE 42P01.
  static FalhaBanco SemRelacao(const QString& relacao, const QString& tipo = QStringLiteral("view"))
  {
    return FalhaBanco(QStringLiteral("alter %1 %2 rename to %2_bv_falha").arg(tipo, relacao),
                      QStringLiteral("alter %1 %2_bv_falha rename to %2").arg(tipo, relacao));
  }
  // Every insert into the table fails with the SQLSTATE given.
  static FalhaBanco NaInsercao(const QString& tabela, const QString& sqlstate)
  {
    return FalhaBanco(
        QStringLiteral(
            "create or replace function bv_falha_forcada() returns trigger language plpgsql as $$ begin "
            "raise exception 'falha forçada' using errcode = '%2'; end $$;"
            "create trigger bv_falha_forcada before insert on %1 for each row execute function "
            "bv_falha_forcada();")
            .arg(tabela, sqlstate),
        QStringLiteral(
            "drop trigger if exists bv_falha_forcada on %1; drop function if exists bv_falha_forcada();")
            .arg(tabela));
  }
  // Every deletion from the table fails with the SQLSTATE given.
  static FalhaBanco NaExclusao(const QString& tabela, const QString& sqlstate)
  {
    return NoComando(QStringLiteral("delete"), tabela, sqlstate);
  }
  // Every update of a row of the table fails with the SQLSTATE given.
  static FalhaBanco NaAlteracao(const QString& tabela, const QString& sqlstate)
  {
    return NoComando(QStringLiteral("update"), tabela, sqlstate);
  }
  FalhaBanco(FalhaBanco&& o) noexcept : desfaz_(std::move(o.desfaz_)) { o.desfaz_.clear(); }
  FalhaBanco(const FalhaBanco&) = delete;
  FalhaBanco& operator=(const FalhaBanco&) = delete;
  ~FalhaBanco()
  {
    if (!desfaz_.isEmpty()) OpenConnection(PgSchema())->ExecSQL(desfaz_);
  }

private:
  static FalhaBanco NoComando(const QString& comando, const QString& tabela, const QString& sqlstate)
  {
    return FalhaBanco(
        QStringLiteral(
            "create or replace function bv_falha_forcada() returns trigger language plpgsql as $$ begin "
            "raise exception 'falha forçada' using errcode = '%3'; end $$;"
            "create trigger bv_falha_forcada before %1 on %2 for each row execute function "
            "bv_falha_forcada();")
            .arg(comando, tabela, sqlstate),
        QStringLiteral(
            "drop trigger if exists bv_falha_forcada on %1; drop function if exists bv_falha_forcada();")
            .arg(tabela));
  }
  FalhaBanco(const QString& faz, QString desfaz) : desfaz_(std::move(desfaz))
  {
    OpenConnection(PgSchema())->ExecSQL(faz);
  }
  QString desfaz_;
};

// The error log's whole text; empty when there is none.
inline QString LogDeErros()
{
  QFile f(TFuncoesUteis::ArquivoLog());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace bvtest
