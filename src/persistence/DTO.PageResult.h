#pragma once
#include "persistence/bvEntidade.h"

namespace bv {

// One page of a query: its rows, the position asked for and the total of matching rows.
template <typename T>
class TPageResult final : public TbvEntidade {
public:
  TObjectList<T> Items;
  int32_t Limit = 0;
  int32_t Offset = 0;
  int32_t TotalItems = 0;
  bool HasNextPage = false;

  static const EntityMeta& Meta()
  {
    static const EntityMeta& m =
        entity<TPageResult<T>>("DTO.PageResult.TPageResult<" + T::Meta().QualifiedName() + ">")
            .template prop<&TPageResult::Items>("Items", campo("items", "items"))
            .template prop<&TPageResult::Limit>("Limit", campo("limit", "limit"))
            .template prop<&TPageResult::Offset>("Offset", campo("offset", "offset"))
            .template prop<&TPageResult::TotalItems>("TotalItems", campo("total_items", "total_items"))
            .template prop<&TPageResult::HasNextPage>("HasNextPage", campo("has_next_page", "has_next_page"))
            .build();
    return m;
  }
  const EntityMeta& ClassMeta() const override { return Meta(); }
};

} // namespace bv
