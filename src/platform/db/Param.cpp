#include "platform/db/Param.h"

#include "platform/db/DbError.h"
#include "platform/db/Names.h"

#include <QHash>

namespace bv::db {

void Param::SetValue(const bv::Value& v)
{
  value_ = v.IsUnassigned() ? bv::Value::Null() : v;
}

int Params::IndexOf(QAnyStringView name) const
{
  const detail::NameKey key(name);
  for (size_t i = 0; i < items_.size(); ++i)
    if (key.Matches(items_[i].Nome())) return int(i);
  return -1;
}

Param* Params::Find(QAnyStringView name)
{
  int i = IndexOf(name);
  return i < 0 ? nullptr : &items_[size_t(i)];
}

const Param* Params::Find(QAnyStringView name) const
{
  int i = IndexOf(name);
  return i < 0 ? nullptr : &items_[size_t(i)];
}

Param& Params::ByName(QAnyStringView name)
{
  Param* p = Find(name);
  if (!p) throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name.toString()));
  return *p;
}

void Params::ClearValues()
{
  for (Param& p : items_)
    p.Clear();
}

void Params::Rebuild(const QStringList& names)
{
  std::vector<Param> next;
  next.reserve(size_t(names.size()));
  // Most names are lower case already; fold only the others.
  auto folded = [](const QString& n) {
    for (QChar ch : n)
      if (ch.isUpper()) return n.toLower();
    return n;
  };
  QHash<QString, const Param*> before;
  before.reserve(qsizetype(items_.size()));
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    before.insert(folded(it->Nome()), &*it);
  for (const QString& n : names) {
    const Param* old = before.isEmpty() ? nullptr : before.value(folded(n), nullptr);
    next.push_back(old ? Param(n, old->DataType(), old->Value()) : Param(n));
  }
  items_ = std::move(next);
}

} // namespace bv::db
