#include "platform/db/Driver.h"

namespace bv::db::detail {

const TableColumn* TableMeta::ByAttnum(int attnum) const
{
  for (const TableColumn& c : columns)
    if (c.attnum == attnum) return &c;
  return nullptr;
}

const TableColumn* TableMeta::ByName(const QString& name) const
{
  for (const TableColumn& c : columns)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

bool TableMeta::HasKey() const
{
  for (const TableColumn& c : columns)
    if (c.key) return true;
  return false;
}

} // namespace bv::db::detail
