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

QString SemComentariosIniciais(const QString& statement)
{
  static const QRegularExpression leadingComments(QStringLiteral(R"(^(\s*(--[^\n]*(\n|$)|/\*.*?\*/))*\s*)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
  return statement.mid(leadingComments.match(statement).capturedLength());
}

TxKind TransactionStatement(const QString& statement)
{
  const QString st = SemComentariosIniciais(statement);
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

// Runs "\carrega <tabela> '<arquivo>'"; false when the statement is not one.
bool Carrega(const QString& statement, const TCarregadores* carregadores, bv::db::Connection& conn)
{
  const QString st = SemComentariosIniciais(statement);
  if (!st.startsWith(u'\\')) return false;
  static const QRegularExpression carrega(QStringLiteral(R"(^\\carrega\s+([a-z_][a-z0-9_]*)\s+'([^'\\/]+)'$)"));
  const auto m = carrega.match(st);
  if (!m.hasMatch()) throw bv::Exception(QStringLiteral("Comando de script desconhecido: %1").arg(st.left(80)));
  const auto it = carregadores ? carregadores->find(m.captured(1)) : TCarregadores::const_iterator();
  if (!carregadores || it == carregadores->end())
    throw bv::Exception(QStringLiteral("Tabela %1 sem carga de arquivo de dados").arg(m.captured(1)));
  it->second(m.captured(2), conn);
  return true;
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
      if (!Carrega(st, Carregadores, *conn_)) conn_->ExecSQL(st);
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
