/*
 * Checks that an owning list frees the items it deletes, replaces or clears, refuses indexes out
 * of range and copies items by value. The global counter goes up in Item's constructor and down in
 * its destructor, so a leak or a double free shows as a wrong count. Each test therefore resets it
 * before building a list.
 */
#include "platform/xml/KitObjectList.h"

#include <gtest/gtest.h>

namespace test_KitObjectList {

using namespace kit;

namespace {
int alive = 0;
struct Item : TKitGroup<Item> {
  Item() { ++alive; }
  // Without a copy constructor, a list can copy an item only by making a new one and assigning to
  // it.
  Item(const Item&) = delete;
  Item& operator=(const Item&) = default;
  ~Item() { --alive; }
  int v = 0;
};
struct ItemList final : TKitCollection<Item> {};
struct ItemsNoAdd final : TKitCollection<Item, false> {};
} // namespace

TEST(KitObjectList, OwnsItemsAndChecksIndexes)
{
  alive = 0;
  {
    ItemList list;
    list.New()->v = 1;
    Item* second = list.Add();
    second->v = 2;
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1), second);
    EXPECT_EQ(list[0]->v, 1);
    EXPECT_THROW(list.Items(2), EKitListError);
    EXPECT_THROW(list.Items(-1), EKitListError);
    EXPECT_THROW(list.Delete(2), EKitListError);
    EXPECT_THROW(list.SetItems(5, std::make_unique<Item>()), EKitListError);
    EXPECT_EQ(alive, 2); // the item made for the failed replacement is freed

    auto replacement = std::make_unique<Item>();
    replacement->v = 9;
    list.SetItems(0, std::move(replacement)); // the old item 0 is freed
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(list[0]->v, 9);
    list.Delete(0);
    EXPECT_EQ(alive, 1);
    // The deletion closed the gap: second moved from index 1 to 0.
    EXPECT_EQ(list.IndexOf(second), 0);
    list.Clear();
    EXPECT_EQ(alive, 0);
    // Both lists still hold an item here, so the zero after the scope proves that their
    // destructors free it.
    list.New();
    ItemsNoAdd other;
    other.New();
  }
  EXPECT_EQ(alive, 0);
}

TEST(KitObjectList, AssignMakesIndependentCopiesInOrder)
{
  alive = 0;
  ItemList src, dst;
  for (int i = 1; i <= 3; ++i)
    src.New()->v = i;
  for (int i = 0; i < 5; ++i)
    dst.New()->v = 100 + i;
  EXPECT_EQ(alive, 8);
  dst.Assign(src);
  EXPECT_EQ(alive, 6); // the five old items are gone
  ASSERT_EQ(dst.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dst[i]->v, i + 1);
    EXPECT_NE(dst[i], src[i]);
  }
  dst[0]->v = 42;
  EXPECT_EQ(src[0]->v, 1);
  dst.Assign(dst); // self-assignment keeps the items
  EXPECT_EQ(dst.Count(), 3);
}

} // namespace test_KitObjectList
