#include <gtest/gtest.h>

#include <string>

#include <nq/shape/Attribute.h>
#include <nq/shape/AttributeData.h>
#include "support/ErrorCapture.h"

namespace {

// The six tables behave alike; each traits type binds one of them for the typed tests below.
struct IntKeys {
  using Key = int;
  // The tests pass only zero or positive numbers, so a real key never equals the bad key.
  static Key key(int i) { return i; }
  // This value is both the key that set refuses and the marker written into a freed slot, so the
  // tests use it for both.
  static Key badKey() { return -1; }
};
struct StringKeys {
  using Key = std::string;
  static Key key(int i) { return "key" + std::to_string(i); }
  static Key badKey() { return std::string(); }
};

// The suffix is pasted into the method names and also turned into text: II gives the calls
// setAttrII, existAttrII and so on, and the name "setAttrII" expected in error reports. The
// makeValue expression is inserted unevaluated into value(int i), so it must use the name i for
// its parameter.
#define NQ_TABLE_TRAITS(Name, Keys, Suffix, member, ValueType, makeValue)                     \
  struct Name : Keys {                                                                        \
    using Value = ValueType;                                                                  \
    static constexpr const char* setName = "setAttr" #Suffix;                                 \
    static Value value(int i) { return makeValue; }                                           \
    static bool set(nq_Attribute& a, const Key& k, const Value& v) {                          \
      return a.setAttr##Suffix(k, v);                                                         \
    }                                                                                         \
    static bool exist(const nq_Attribute& a, const Key& k) { return a.existAttr##Suffix(k); } \
    static Value get(const nq_Attribute& a, const Key& k) { return a.getAttr##Suffix(k); }    \
    static bool erase(nq_Attribute& a, const Key& k) { return a.deleteAttr##Suffix(k); }      \
    static const auto& table(const nq_Attribute_Data& d) { return d.member; }                 \
  };

// No generated value equals the default of its type, even for 0: the formulas give 1, 0.5 and
// "value0". A lookup that wrongly misses therefore cannot pass for a hit.
NQ_TABLE_TRAITS(TableII, IntKeys, II, ii, int, i * 10 + 1)
NQ_TABLE_TRAITS(TableID, IntKeys, ID, id, double, i + 0.5)
NQ_TABLE_TRAITS(TableIS, IntKeys, IS, is, std::string, "value" + std::to_string(i))
NQ_TABLE_TRAITS(TableSI, StringKeys, SI, si, int, i * 10 + 1)
NQ_TABLE_TRAITS(TableSD, StringKeys, SD, sd, double, i + 0.5)
NQ_TABLE_TRAITS(TableSS, StringKeys, SS, ss, std::string, "value" + std::to_string(i))
#undef NQ_TABLE_TRAITS

template <typename T>
class AttributeTableTest : public testing::Test {};

using AllTables = testing::Types<TableII, TableID, TableIS, TableSI, TableSD, TableSS>;
// A test added to this suite runs for all six tables, so it may use only what every traits struct
// offers.
TYPED_TEST_SUITE(AttributeTableTest, AllTables);

TYPED_TEST(AttributeTableTest, NewKeyThenReplace) {
  using T = TypeParam;
  nq_Attribute a;
  // False means that the key was new, not that the call failed; replacing an existing key returns
  // true.
  EXPECT_FALSE(T::set(a, T::key(5), T::value(1)));
  EXPECT_TRUE(T::exist(a, T::key(5)));
  EXPECT_EQ(T::get(a, T::key(5)), T::value(1));
  EXPECT_TRUE(T::set(a, T::key(5), T::value(2)));
  EXPECT_EQ(T::get(a, T::key(5)), T::value(2));
  // Replacing rewrites the value in place, so there is still one slot.
  EXPECT_EQ(T::table(*a.getAttributeData()).slots(), 1u);
  EXPECT_FALSE(T::exist(a, T::key(6)));
  EXPECT_EQ(T::get(a, T::key(6)), typename T::Value());
}

TYPED_TEST(AttributeTableTest, DeleteFreesTheSlotForTheNextNewKey) {
  using T = TypeParam;
  nq_Attribute a;
  for (int i = 0; i < 3; ++i) T::set(a, T::key(i), T::value(i));
  // Held by reference, so the checks below see the table as it changes.
  const auto& table = T::table(*a.getAttributeData());

  // Slot 2 is freed before slot 0. Key 7 then lands in slot 0 and key 8 in slot 2, which shows
  // that the lowest index is taken first and not, say, the first one freed.
  EXPECT_TRUE(T::erase(a, T::key(2)));
  EXPECT_TRUE(T::erase(a, T::key(0)));
  EXPECT_FALSE(T::erase(a, T::key(0)));
  EXPECT_FALSE(T::exist(a, T::key(0)));
  EXPECT_EQ(T::get(a, T::key(0)), typename T::Value());
  EXPECT_EQ(table.keys()[0], T::badKey());    // free marker
  EXPECT_EQ(table.values()[0], T::value(0));  // the value stays behind until reuse

  EXPECT_FALSE(T::set(a, T::key(7), T::value(7)));  // reuses the lowest free slot
  EXPECT_EQ(table.slots(), 3u);
  EXPECT_EQ(table.keys()[0], T::key(7));
  EXPECT_EQ(table.values()[0], T::value(7));
  EXPECT_FALSE(T::set(a, T::key(8), T::value(8)));
  EXPECT_EQ(table.keys()[2], T::key(8));
  EXPECT_FALSE(T::set(a, T::key(9), T::value(9)));  // no free slot left: appends
  EXPECT_EQ(table.slots(), 4u);
  EXPECT_EQ(T::get(a, T::key(1)), T::value(1));
  EXPECT_EQ(T::get(a, T::key(9)), T::value(9));
}

TYPED_TEST(AttributeTableTest, RejectedKeyReportsAndChangesNothing) {
  using T = TypeParam;
  ErrorCapture capture;
  nq_Attribute a;
  // A refused key returns false just like a new one, so only the report tells the two apart.
  EXPECT_FALSE(T::set(a, T::badKey(), T::value(1)));
  EXPECT_REPORT(capture, "nq_Attribute", T::setName, 1, "Key Value Error.");
  EXPECT_EQ(a.getAttributeData(), nullptr);  // no store created

  T::set(a, T::key(1), T::value(1));
  T::erase(a, T::key(1));  // leaves a free slot behind
  // The freed slot now holds the same key as the one being set. A search that ran before the key
  // check would match the marker and overwrite the old value; the last line would then find
  // value(2).
  EXPECT_FALSE(T::set(a, T::badKey(), T::value(2)));
  EXPECT_REPORT(capture, "nq_Attribute", T::setName, 1, "Key Value Error.");
  const auto& table = T::table(*a.getAttributeData());
  EXPECT_EQ(table.slots(), 1u);
  EXPECT_EQ(table.values()[0], T::value(1));
}

TYPED_TEST(AttributeTableTest, FreeMarkerIsNeverFoundAsAKey) {
  using T = TypeParam;
  ErrorCapture capture;
  nq_Attribute a;
  T::set(a, T::key(1), T::value(1));
  // The old value is still in the freed slot, so a lookup that matched the marker would return
  // value(1) instead of the default.
  T::erase(a, T::key(1));
  EXPECT_FALSE(T::exist(a, T::badKey()));
  EXPECT_EQ(T::get(a, T::badKey()), typename T::Value());
  EXPECT_FALSE(T::erase(a, T::badKey()));
  EXPECT_TRUE(capture.empty());  // get, exist and delete never report
}

// Reading and deleting must not create the store, so objects that never get an attribute stay
// without one.
TYPED_TEST(AttributeTableTest, WithoutStoreEverythingIsNeutral) {
  using T = TypeParam;
  ErrorCapture capture;
  nq_Attribute a;
  EXPECT_FALSE(T::exist(a, T::key(1)));
  EXPECT_EQ(T::get(a, T::key(1)), typename T::Value());
  EXPECT_FALSE(T::erase(a, T::key(1)));
  EXPECT_EQ(a.getAttributeData(), nullptr);
  EXPECT_TRUE(capture.empty());
}

TEST(AttributeTest, TablesAreIndependent) {
  nq_Attribute a;
  // Every call returns false although 1 and "1" are used again and again: a key is new as long as
  // its own table lacks it.
  EXPECT_FALSE(a.setAttrII(1, 11));
  EXPECT_FALSE(a.setAttrID(1, 1.5));
  EXPECT_FALSE(a.setAttrIS(1, "one"));
  EXPECT_FALSE(a.setAttrSI("1", 12));
  EXPECT_FALSE(a.setAttrSD("1", 2.5));
  EXPECT_FALSE(a.setAttrSS("1", "uno"));
  EXPECT_EQ(a.getAttrII(1), 11);
  EXPECT_EQ(a.getAttrID(1), 1.5);
  EXPECT_EQ(a.getAttrIS(1), "one");
  EXPECT_EQ(a.getAttrSI("1"), 12);
  EXPECT_EQ(a.getAttrSD("1"), 2.5);
  EXPECT_EQ(a.getAttrSS("1"), "uno");
  EXPECT_TRUE(a.deleteAttrID(1));
  EXPECT_TRUE(a.existAttrII(1));
  EXPECT_FALSE(a.existAttrID(1));
  EXPECT_TRUE(a.existAttrIS(1));
}

TEST(AttributeTest, StringKeysCompareExactly) {
  nq_Attribute a;
  a.setAttrSS("Name", "upper");
  EXPECT_FALSE(a.existAttrSS("name"));
  EXPECT_FALSE(a.existAttrSS("Name "));
  EXPECT_FALSE(a.existAttrSS("Nam"));
  EXPECT_FALSE(a.setAttrSS("name", "lower"));
  EXPECT_EQ(a.getAttrSS("Name"), "upper");
  EXPECT_EQ(a.getAttrSS("name"), "lower");
  // The length is needed because a string built from the bare literal would end at the zero
  // character. The key has three characters, and the lookup of "a" below misses because the
  // comparison does not stop at the zero.
  a.setAttrSI(std::string("a\0b", 3), 3);
  EXPECT_EQ(a.getAttrSI(std::string("a\0b", 3)), 3);
  EXPECT_FALSE(a.existAttrSI("a"));
}

TEST(AttributeTest, GetOnAShapeWithoutAttributesCreatesNoStore) {
  nq_Attribute a;
  EXPECT_EQ(a.getAttrSD("x"), 0.0);
  EXPECT_EQ(a.getAttributeData(), nullptr);
  // Clearing without a store is allowed and creates none either.
  a.clearAllAttr();
  EXPECT_EQ(a.getAttributeData(), nullptr);
}

TEST(AttributeTest, ClearAllAttrReleasesTablesButKeepsTheStore) {
  nq_Attribute a;
  a.setAttrII(0, 1);
  a.setAttrID(0, 1.0);
  a.setAttrIS(0, "s");
  a.setAttrSI("k", 1);
  a.setAttrSD("k", 1.0);
  a.setAttrSS("k", "s");
  // Clearing keeps the store object, so this pointer stays usable for the checks after it.
  const nq_Attribute_Data* store = a.getAttributeData();
  a.clearAllAttr();
  EXPECT_EQ(a.getAttributeData(), store);
  EXPECT_EQ(store->ii.slots() + store->id.slots() + store->is.slots() + store->si.slots() +
                store->sd.slots() + store->ss.slots(),
            0u);
  // Clearing a vector normally keeps its capacity, so zero here means that the memory was really
  // given back. Two arrays stand in for the rest.
  EXPECT_EQ(store->ii.keys().capacity(), 0u);
  EXPECT_EQ(store->ss.values().capacity(), 0u);
  EXPECT_FALSE(a.existAttrII(0));
  EXPECT_EQ(a.getAttrSS("k"), "");
  // The cleared store takes new entries, and false shows that key 0 was forgotten.
  EXPECT_FALSE(a.setAttrII(0, 2));
  EXPECT_EQ(a.getAttrII(0), 2);
}

TEST(AttributeTest, OnlyUsedTablesGetStorage) {
  nq_Attribute a;
  a.setAttrSD("weight", 2.0);
  const nq_Attribute_Data* store = a.getAttributeData();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->sd.slots(), 1u);
  // Capacities cannot be negative, so a sum of zero means that none of the five unused tables has
  // allocated key storage.
  EXPECT_EQ(store->ii.keys().capacity() + store->id.keys().capacity() +
                store->is.keys().capacity() + store->si.keys().capacity() +
                store->ss.keys().capacity(),
            0u);
}

}  // namespace
