#pragma once

#include <string>
#include <vector>

// One attribute table: parallel key and value arrays. A deleted entry only has its key turned
// into the free marker (-1 or the empty string); its value stays until the slot is reused.
// Tables are small, so a look-up is a plain scan.
template <typename Key, typename Value>
class nq_AttributeTable {
 public:
  // Index of the key, or -1. Free markers (and keys that could only match them) are never found.
  int find(const Key& key) const {
    if (isFree(key)) return -1;
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i] == key) return static_cast<int>(i);
    }
    return -1;
  }

  // True when the key existed and its value was replaced.
  bool set(const Key& key, const Value& value) {
    int index = find(key);
    if (index >= 0) {
      values_[static_cast<size_t>(index)] = value;
      return true;
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (isFree(keys_[i])) {
        keys_[i] = key;
        values_[i] = value;
        return false;
      }
    }
    keys_.push_back(key);
    values_.push_back(value);
    return false;
  }

  bool erase(const Key& key) {
    int index = find(key);
    if (index < 0) return false;
    keys_[static_cast<size_t>(index)] = freeMarker();
    return true;
  }

  Value get(const Key& key) const {
    int index = find(key);
    return index < 0 ? Value() : values_[static_cast<size_t>(index)];
  }

  void release() {
    std::vector<Key>().swap(keys_);
    std::vector<Value>().swap(values_);
  }

  // Number of slots, free ones included.
  size_t slots() const { return keys_.size(); }
  const std::vector<Key>& keys() const { return keys_; }
  const std::vector<Value>& values() const { return values_; }

 private:
  static bool isFree(int key) { return key < 0; }
  static bool isFree(const std::string& key) { return key.empty(); }
  static int freeMarkerOf(int) { return -1; }
  static std::string freeMarkerOf(const std::string&) { return std::string(); }
  static Key freeMarker() { return freeMarkerOf(Key()); }

  std::vector<Key> keys_;
  std::vector<Value> values_;
};

// The six tables of a shape's attribute store.
class nq_Attribute_Data {
 public:
  nq_AttributeTable<int, int> ii;
  nq_AttributeTable<int, double> id;
  nq_AttributeTable<int, std::string> is;
  nq_AttributeTable<std::string, int> si;
  nq_AttributeTable<std::string, double> sd;
  nq_AttributeTable<std::string, std::string> ss;

  void releaseAll() {
    ii.release();
    id.release();
    is.release();
    si.release();
    sd.release();
    ss.release();
  }
};
