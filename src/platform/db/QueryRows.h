#pragma once
// Inside of Query: the rows of a dataset and what writing one gives back.
#include "platform/db/Query.h"
#include "platform/rtl/Value.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bv::db {

namespace detail {
struct RowData {
  std::vector<bv::Value> v; // unassigned: not set here
  explicit RowData(size_t n) : v(n) {}
};

inline void MergeInto(RowData& dst, const RowData& src)
{
  for (size_t i = 0; i < src.v.size() && i < dst.v.size(); ++i)
    if (!src.v[i].IsUnassigned()) dst.v[i] = src.v[i];
}

inline bool AnyAssigned(const RowData& r)
{
  return std::any_of(r.v.begin(), r.v.end(), [](const bv::Value& v) { return !v.IsUnassigned(); });
}
} // namespace detail

struct Query::RowSlot {
  int base = -1;                            // row of the fetched result; -1 for a row inserted here
  std::unique_ptr<detail::RowData> data;    // stored values that differ from the fetched row
  std::unique_ptr<detail::RowData> pending; // cached changes not yet applied
  UpdateStatus status = usUnmodified;
};

struct Query::WriteResult {
  std::unique_ptr<detail::RowData> row; // values read back from the server
  int64_t insertId = 0;
};

} // namespace bv::db
