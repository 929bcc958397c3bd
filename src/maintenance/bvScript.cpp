#include "maintenance/bvScript.h"

#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>

namespace bv::maint {

namespace {

bool IsIdentChar(QChar c)
{
  return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The dollar-quote tag starting at i ("$$" or "$name$"), or empty when none starts there.
QString DollarTag(const QString& s, qsizetype i)
{
  if (s[i] != u'$') return {};
  if (i > 0 && IsIdentChar(s[i - 1])) return {}; // part of an identifier such as a$b
  qsizetype j = i + 1;
  if (j < s.size() && s[j].isDigit()) return {}; // $1: a positional parameter
  while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_'))
    ++j;
  if (j < s.size() && s[j] == u'$') return s.mid(i, j - i + 1);
  return {};
}

// True when the piece holds something other than blanks and comments.
bool HasCode(const QString& piece)
{
  qsizetype i = 0;
  const qsizetype n = piece.size();
  while (i < n) {
    const QChar c = piece[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'-' && i + 1 < n && piece[i + 1] == u'-') {
      while (i < n && piece[i] != u'\n')
        ++i;
    } else if (c == u'/' && i + 1 < n && piece[i + 1] == u'*') {
      int depth = 1;
      i += 2;
      while (i < n && depth > 0) {
        if (piece[i] == u'/' && i + 1 < n && piece[i + 1] == u'*') {
          ++depth;
          i += 2;
        } else if (piece[i] == u'*' && i + 1 < n && piece[i + 1] == u'/') {
          --depth;
          i += 2;
        } else {
          ++i;
        }
      }
    } else {
      return true;
    }
  }
  return false;
}

} // namespace

QStringList DivideScript(const QString& s)
{
  QStringList out;
  qsizetype start = 0;
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto flush = [&](qsizetype end) {
    const QString piece = s.mid(start, end - start).trimmed();
    if (HasCode(piece)) out << piece;
  };
  while (i < n) {
    const QChar c = s[i];
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
      while (i < n && s[i] != u'\n')
        ++i;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      int depth = 1;
      i += 2;
      while (i < n && depth > 0) {
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
          ++depth;
          i += 2;
        } else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') {
          --depth;
          i += 2;
        } else {
          ++i;
        }
      }
    } else if (c == u'\'') {
      // E'...' takes backslash escapes; the E must stand alone, not end an identifier.
      const bool escapes =
          i > 0 && (s[i - 1] == u'e' || s[i - 1] == u'E') && (i < 2 || !IsIdentChar(s[i - 2]));
      ++i;
      while (i < n) {
        if (escapes && s[i] == u'\\') {
          i += 2;
        } else if (s[i] == u'\'') {
          if (i + 1 < n && s[i + 1] == u'\'') {
            i += 2;
          } else {
            ++i;
            break;
          }
        } else {
          ++i;
        }
      }
    } else if (c == u'"') {
      ++i;
      while (i < n) {
        if (s[i] == u'"') {
          if (i + 1 < n && s[i + 1] == u'"') {
            i += 2;
          } else {
            ++i;
            break;
          }
        } else {
          ++i;
        }
      }
    } else if (c == u'$') {
      const QString tag = DollarTag(s, i);
      if (tag.isEmpty()) {
        ++i;
      } else {
        const qsizetype close = s.indexOf(tag, i + tag.size());
        i = close < 0 ? n : close + tag.size();
      }
    } else if (c == u';') {
      flush(i);
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  flush(n);
  return out;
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
