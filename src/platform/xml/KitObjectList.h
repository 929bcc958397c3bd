#pragma once
#include "platform/xml/KitExceptions.h"

#include <memory>
#include <vector>

namespace kit {

[[noreturn]] void RaiseListIndexError(int index, int count);

// Owning list of objects: every item is freed when it is deleted, replaced, cleared or when the list goes.
template <class T>
class TKitObjectList {
public:
  TKitObjectList() = default;
  TKitObjectList(const TKitObjectList&) = delete;
  TKitObjectList& operator=(const TKitObjectList&) = delete;
  TKitObjectList(TKitObjectList&&) noexcept = default;
  TKitObjectList& operator=(TKitObjectList&&) noexcept = default;
  ~TKitObjectList() = default;

  int Count() const { return int(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  T* Items(int index) const
  {
    Check(index);
    return items_[size_t(index)].get();
  }
  T* operator[](int index) const { return Items(index); }
  // Puts the item in the place of the one at index, which is freed.
  void SetItems(int index, std::unique_ptr<T> item)
  {
    Check(index);
    items_[size_t(index)] = std::move(item);
  }

  // Appends the item, taking ownership; returns it.
  T* Add(std::unique_ptr<T> item)
  {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  void Insert(int index, std::unique_ptr<T> item)
  {
    if (index != Count()) Check(index);
    items_.insert(items_.begin() + index, std::move(item));
  }
  void Delete(int index)
  {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  // Removes the item from the list without freeing it.
  std::unique_ptr<T> Extract(int index)
  {
    Check(index);
    std::unique_ptr<T> r = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    return r;
  }
  void Clear() { items_.clear(); }
  int IndexOf(const T* item) const
  {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return int(i);
    return -1;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

protected:
  void Check(int index) const
  {
    if (index < 0 || index >= Count()) RaiseListIndexError(index, Count());
  }

  std::vector<std::unique_ptr<T>> items_;
};

// A repeated group of a document model: New creates an item with its defaults; Assign (and copy
// assignment) clears the list and refills it with copies of the source's items, in order.
// T must be default-constructible and have Assign(const T&).
template <class T, bool WithAdd = true>
class TKitCollection : public TKitObjectList<T> {
public:
  TKitCollection() = default;
  TKitCollection(const TKitCollection&) = delete;
  TKitCollection& operator=(const TKitCollection& source)
  {
    Assign(source);
    return *this;
  }

  T* New() { return TKitObjectList<T>::Add(std::make_unique<T>()); }
  T* Add() requires WithAdd { return New(); }
  using TKitObjectList<T>::Add;
  // The item at Index (from 0), and the item put in its place; an index outside the list raises.
  T* GetItem(int Index) const { return this->Items(Index); }
  void SetItem(int Index, std::unique_ptr<T> Item) { this->SetItems(Index, std::move(Item)); }

  void Assign(const TKitCollection& source)
  {
    if (&source == this) return;
    this->Clear();
    this->items_.reserve(source.items_.size());
    for (const auto& item : source.items_)
      New()->Assign(*item);
  }
};

// Copying of a plain group: Assign is the member-wise copy (sub-groups and collections copy deeply).
template <class D>
class TKitGroup {
public:
  void Assign(const D& source) { static_cast<D&>(*this) = source; }
};

} // namespace kit
