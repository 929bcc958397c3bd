#include "platform/db/SqlText.h"

#include <QHash>

namespace bv::db::sql {
namespace {

bool IsIdentStart(QChar c)
{
  return c == u'_' || c.isLetter();
}

bool IsIdentChar(QChar c)
{
  return c == u'_' || c.isLetterOrNumber() || c == u'$';
}

struct Token {
  enum Kind { Word, Param, Semicolon, Other } kind;
  int start;
  int end;
  int depth;
};

// Splits a statement into the tokens that matter here; literals, identifiers in quotes and comments are
// skipped as a whole and reported as Other.
class Scanner {
public:
  Scanner(const QString& s, Dialect d) : s_(s), d_(d) {}

  std::vector<Token> Run()
  {
    std::vector<Token> out;
    int depth = 0;
    const int n = int(s_.size());
    int i = 0;
    while (i < n) {
      const QChar c = s_[i];
      const QChar next = i + 1 < n ? s_[i + 1] : QChar();
      if (c.isSpace()) {
        ++i;
        continue;
      }
      const int start = i;
      if (c == u'\'') {
        bool backslash =
            d_ == Dialect::MySQL || (start > 0 && (s_[start - 1] == u'E' || s_[start - 1] == u'e') &&
                                     (start < 2 || !IsIdentChar(s_[start - 2])));
        i = SkipQuoted(i, u'\'', backslash);
      } else if (c == u'"') {
        i = SkipQuoted(i, u'"', d_ == Dialect::MySQL);
      } else if (c == u'`' && d_ == Dialect::MySQL) {
        i = SkipQuoted(i, u'`', false);
      } else if (c == u'-' && next == u'-' &&
                 (d_ == Dialect::PostgreSQL || i + 2 >= n || s_[i + 2].isSpace() ||
                  s_[i + 2].category() == QChar::Other_Control)) {
        i = SkipLine(i);
        continue;
      } else if (c == u'#' && d_ == Dialect::MySQL) {
        i = SkipLine(i);
        continue;
      } else if (c == u'/' && next == u'*') {
        i = SkipBlockComment(i);
        continue;
      } else if (c == u'$' && d_ == Dialect::PostgreSQL && (start == 0 || !IsIdentChar(s_[start - 1]))) {
        int close = DollarQuoteEnd(i);
        i = close > i ? close : i + 1;
      } else if (c == u':') {
        if (next == u':') {
          i += 2;
          while (i < n && s_[i] == u':')
            ++i;
        } else if (next == u'=') {
          i += 2;
        } else if (i + 1 < n && IsIdentStart(next)) {
          i += 2;
          while (i < n && (s_[i] == u'_' || s_[i].isLetterOrNumber()))
            ++i;
          out.push_back({Token::Param, start, i, depth});
          continue;
        } else {
          ++i;
        }
      } else if (IsIdentStart(c)) {
        while (i < n && IsIdentChar(s_[i]))
          ++i;
        out.push_back({Token::Word, start, i, depth});
        continue;
      } else if (c == u'(' || c == u'[') {
        ++depth;
        ++i;
      } else if (c == u')' || c == u']') {
        if (depth > 0) --depth;
        ++i;
      } else if (c == u';') {
        out.push_back({Token::Semicolon, start, start + 1, depth});
        ++i;
        continue;
      } else {
        ++i;
      }
      out.push_back({Token::Other, start, i, depth});
    }
    return out;
  }

private:
  int SkipQuoted(int i, QChar q, bool backslash)
  {
    const int n = int(s_.size());
    ++i;
    while (i < n) {
      if (backslash && s_[i] == u'\\') {
        i += 2;
        continue;
      }
      if (s_[i] == q) {
        if (i + 1 < n && s_[i + 1] == q) {
          i += 2;
          continue;
        }
        return i + 1;
      }
      ++i;
    }
    return n;
  }

  int SkipLine(int i)
  {
    const int n = int(s_.size());
    while (i < n && s_[i] != u'\n')
      ++i;
    return i;
  }

  int SkipBlockComment(int i)
  {
    const int n = int(s_.size());
    int level = 0;
    while (i < n) {
      if (s_[i] == u'/' && i + 1 < n && s_[i + 1] == u'*') {
        ++level;
        i += 2;
        if (d_ == Dialect::MySQL && level > 1) level = 1;
      } else if (s_[i] == u'*' && i + 1 < n && s_[i + 1] == u'/') {
        i += 2;
        if (--level == 0) return i;
      } else {
        ++i;
      }
    }
    return n;
  }

  // "$tag$ ... $tag$": the position after the closing tag, or -1 when this "$" opens no dollar quote.
  int DollarQuoteEnd(int i)
  {
    const int n = int(s_.size());
    int j = i + 1;
    if (j < n && IsIdentStart(s_[j])) {
      while (j < n && (s_[j] == u'_' || s_[j].isLetterOrNumber()))
        ++j;
    }
    if (j >= n || s_[j] != u'$') return -1;
    const QStringView tag = QStringView(s_).mid(i, j - i + 1);
    const int close = int(s_.indexOf(tag, j + 1));
    return close < 0 ? n : close + int(tag.size());
  }

  const QString& s_;
  Dialect d_;
};

bool WordIs(const QString& s, const Token& t, const char* w)
{
  return t.kind == Token::Word &&
         QStringView(s).mid(t.start, t.end - t.start).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

// Index of the next top-level word token after k, or -1.
int NextTopWord(const std::vector<Token>& toks, size_t k)
{
  for (size_t j = k + 1; j < toks.size(); ++j) {
    if (toks[j].depth != 0) continue;
    return toks[j].kind == Token::Word ? int(j) : -1;
  }
  return -1;
}

bool IsClauseStart(const QString& s, const std::vector<Token>& toks, size_t k, bool orderEnders)
{
  const Token& t = toks[k];
  if (t.depth != 0) return false;
  if (t.kind == Token::Semicolon) return true;
  if (t.kind != Token::Word) return false;
  auto followedByBy = [&] {
    int j = NextTopWord(toks, k);
    return j >= 0 && WordIs(s, toks[size_t(j)], "by");
  };
  if (!orderEnders) {
    if ((WordIs(s, t, "group") || WordIs(s, t, "order")) && followedByBy()) return true;
    if (WordIs(s, t, "having") || WordIs(s, t, "window") || WordIs(s, t, "union") ||
        WordIs(s, t, "intersect") || WordIs(s, t, "except") || WordIs(s, t, "returning"))
      return true;
  }
  return WordIs(s, t, "limit") || WordIs(s, t, "offset") || WordIs(s, t, "fetch") || WordIs(s, t, "for") ||
         WordIs(s, t, "lock") || WordIs(s, t, "procedure") || WordIs(s, t, "into");
}

int FirstTopWord(const QString& s, const std::vector<Token>& toks, const char* w, size_t from = 0)
{
  for (size_t k = from; k < toks.size(); ++k)
    if (toks[k].depth == 0 && WordIs(s, toks[k], w)) return int(k);
  return -1;
}

// Position where the clause that starts after token k ends: the start of the next top-level clause token,
// or the end of the text (trailing blanks excluded).
int ClauseEnd(const QString& s, const std::vector<Token>& toks, size_t k, bool orderEnders)
{
  for (size_t j = k + 1; j < toks.size(); ++j)
    if (IsClauseStart(s, toks, j, orderEnders)) return toks[j].start;
  int end = int(s.size());
  while (end > 0 && s[end - 1].isSpace())
    --end;
  return end;
}

struct WhereSpan {
  int where = -1;    // start of the WHERE word
  int body = -1;     // after the WHERE word
  int end = -1;      // end of the condition
  int insertAt = -1; // where a new WHERE clause goes when there is none
};

WhereSpan FindWhere(const QString& s, const std::vector<Token>& toks)
{
  WhereSpan w;
  int from = FirstTopWord(s, toks, "from");
  int k = FirstTopWord(s, toks, "where", from < 0 ? 0 : size_t(from));
  if (k >= 0) {
    w.where = toks[size_t(k)].start;
    w.body = toks[size_t(k)].end;
    w.end = ClauseEnd(s, toks, size_t(k), false);
    return w;
  }
  w.insertAt = ClauseEnd(s, toks, from < 0 ? 0 : size_t(from), false);
  if (from < 0 && toks.empty()) w.insertAt = int(s.size());
  return w;
}

} // namespace

Parsed Parse(const QString& sql, Dialect d)
{
  Parsed r;
  const std::vector<Token> toks = Scanner(sql, d).Run();
  int lastCode = -1; // end of the last token that is not a semicolon
  bool afterSemicolon = false;
  for (const Token& t : toks) {
    if (t.kind == Token::Semicolon) {
      if (t.depth == 0) afterSemicolon = true;
      continue;
    }
    if (afterSemicolon) r.multiStatement = true;
    lastCode = t.end;
  }
  // The MySQL server rejects a prepared statement that ends with ";".
  const bool dropTrailing = d == Dialect::MySQL && !r.multiStatement;
  QString out;
  out.reserve(sql.size() + 16);
  int copied = 0;
  QHash<QString, int> index;
  for (const Token& t : toks) {
    if (t.kind == Token::Semicolon) {
      if (dropTrailing && t.start >= lastCode) {
        out += QStringView(sql).mid(copied, t.start - copied);
        copied = t.end;
      }
      continue;
    }
    if (t.kind != Token::Param) continue;
    const QStringView name = QStringView(sql).mid(t.start + 1, t.end - t.start - 1);
    // Names compare without regard to case; a hash keeps statements with thousands of them linear.
    QString key = name.toString();
    for (QChar ch : name)
      if (ch.isUpper()) {
        key = key.toLower();
        break;
      }
    auto found = index.constFind(key);
    int idx;
    if (found != index.constEnd()) {
      idx = *found;
    } else {
      idx = int(r.names.size());
      index.insert(key, idx);
      r.names.push_back(name.toString());
    }
    r.occurrences.push_back(idx);
    out += QStringView(sql).mid(copied, t.start - copied);
    if (d == Dialect::PostgreSQL) {
      out += u'$';
      out += QString::number(idx + 1);
    } else {
      out += u'?';
    }
    copied = t.end;
  }
  out += QStringView(sql).mid(copied);
  r.text = out.toUtf8();
  return r;
}

QString AddWhere(const QString& sql, const QString& condition, Dialect d)
{
  if (condition.trimmed().isEmpty()) return sql;
  const std::vector<Token> toks = Scanner(sql, d).Run();
  const WhereSpan w = FindWhere(sql, toks);
  if (w.where >= 0) {
    const QString old = sql.mid(w.body, w.end - w.body).trimmed();
    const QString tail = sql.mid(w.end).trimmed();
    return sql.left(w.body) + QStringLiteral(" (") + old + QStringLiteral(") AND (") + condition + u')' +
           (tail.isEmpty() ? QString() : u' ' + tail);
  }
  QString head = sql.left(w.insertAt);
  while (!head.isEmpty() && head.back().isSpace())
    head.chop(1);
  QString tail = sql.mid(w.insertAt);
  return head + QStringLiteral(" WHERE ") + condition +
         (tail.trimmed().isEmpty() ? QString() : u' ' + tail.trimmed());
}

QString DeleteWhere(const QString& sql, Dialect d)
{
  const std::vector<Token> toks = Scanner(sql, d).Run();
  const WhereSpan w = FindWhere(sql, toks);
  if (w.where < 0) return sql;
  QString head = sql.left(w.where);
  while (!head.isEmpty() && head.back().isSpace())
    head.chop(1);
  const QString tail = sql.mid(w.end).trimmed();
  return tail.isEmpty() ? head : head + u' ' + tail;
}

QString SetOrderBy(const QString& sql, const QString& order, Dialect d)
{
  QString s = sql;
  {
    const std::vector<Token> toks = Scanner(s, d).Run();
    for (size_t k = 0; k < toks.size(); ++k) {
      if (toks[k].depth != 0 || !WordIs(s, toks[k], "order")) continue;
      const int by = NextTopWord(toks, k);
      if (by < 0 || !WordIs(s, toks[size_t(by)], "by")) continue;
      const int end = ClauseEnd(s, toks, size_t(by), true);
      QString head = s.left(toks[k].start);
      while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
      const QString tail = s.mid(end).trimmed();
      s = tail.isEmpty() ? head : head + u' ' + tail;
      break;
    }
  }
  if (order.trimmed().isEmpty()) return s;
  const std::vector<Token> toks = Scanner(s, d).Run();
  int from = FirstTopWord(s, toks, "from");
  int at = -1;
  for (size_t k = from < 0 ? 0 : size_t(from); k < toks.size(); ++k) {
    const Token& t = toks[k];
    if (t.depth != 0) continue;
    if (t.kind == Token::Semicolon || WordIs(s, t, "limit") || WordIs(s, t, "offset") ||
        WordIs(s, t, "fetch") || WordIs(s, t, "for") || WordIs(s, t, "lock") || WordIs(s, t, "procedure") ||
        WordIs(s, t, "into")) {
      at = t.start;
      break;
    }
  }
  if (at < 0) at = int(s.size());
  QString head = s.left(at);
  while (!head.isEmpty() && head.back().isSpace())
    head.chop(1);
  const QString tail = s.mid(at).trimmed();
  return head + QStringLiteral(" ORDER BY ") + order.trimmed() + (tail.isEmpty() ? QString() : u' ' + tail);
}

QStringList SplitStatements(const QString& script, Dialect d)
{
  QStringList out;
  int start = 0;
  bool code = false;
  for (const Token& t : Scanner(script, d).Run()) {
    if (t.kind != Token::Semicolon) {
      code = true;
      continue;
    }
    if (code) out << script.mid(start, t.start - start).trimmed();
    start = t.end;
    code = false;
  }
  if (code) out << script.mid(start).trimmed();
  return out;
}

} // namespace bv::db::sql
