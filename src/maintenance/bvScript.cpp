#include "maintenance/bvScript.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>

namespace bv::maint {

QStringList DivideScript(const QString& s)
{
  return bv::db::sql::SplitStatements(s, bv::db::sql::Dialect::PostgreSQL);
}

namespace {

enum class TxKind { None, Begin, End };

TxKind TransactionStatement(const QString& statement)
{
  static const QRegularExpression leadingComments(QStringLiteral(R"(^(\s*(--[^\n]*(\n|$)|/\*.*?\*/))*\s*)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
  const QString st = statement.mid(leadingComments.match(statement).capturedLength());
  static const QRegularExpression begin(
      QStringLiteral(R"(^(begin(\s+(work|transaction))?|start\s+transaction)(\s.*)?$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression end(
      QStringLiteral(R"(^(commit|end|rollback|abort)(\s+(work|transaction))?$)"),
      QRegularExpression::CaseInsensitiveOption);
  if (begin.match(st).hasMatch()) return TxKind::Begin;
  if (end.match(st).hasMatch()) return TxKind::End;
  return TxKind::None;
}

} // namespace

int TScriptExecutor::Execute()
{
  if (!conn_) throw bv::Exception(QStringLiteral("Script sem conexão"));
  const QStringList statements = DivideScript(sql_.join(u'\n'));
  int falhas = 0;
  bool transacaoAberta = false;
  for (const QString& st : statements) {
    const TxKind kind = TransactionStatement(st);
    try {
      conn_->ExecSQL(st);
      if (kind == TxKind::Begin) transacaoAberta = true;
      if (kind == TxKind::End) transacaoAberta = false;
    } catch (const std::exception& e) {
      ++falhas;
      if (kind == TxKind::End) transacaoAberta = false;
      const QString msg = bv::ExceptionMessage(e);
      if (!OnError || OnError(st, msg) != TErrorAction::eaContinue) {
        if (transacaoAberta) {
          try {
            conn_->ExecSQL(QStringLiteral("rollback"));
          } catch (...) {
          }
        }
        throw;
      }
    }
  }
  if (transacaoAberta) {
    try {
      conn_->ExecSQL(QStringLiteral("rollback"));
    } catch (...) {
    }
  }
  return falhas;
}

} // namespace bv::maint
