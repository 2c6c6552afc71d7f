#pragma once

#include <memory>
#include <string>

class nq_Attribute_Data;

// Keyed data any shape can carry: integer, double and string values under integer keys (>= 0)
// or string keys (non-empty), in six independent tables. The store is created by the first
// successful set and costs a shape nothing until then.
class nq_Attribute {
 public:
  nq_Attribute();
  virtual ~nq_Attribute();
  nq_Attribute(const nq_Attribute&) = delete;
  nq_Attribute& operator=(const nq_Attribute&) = delete;

  bool existAttrII(int key) const;
  bool existAttrID(int key) const;
  bool existAttrIS(int key) const;
  bool existAttrSI(const std::string& key) const;
  bool existAttrSD(const std::string& key) const;
  bool existAttrSS(const std::string& key) const;

  // True when an existing key's value was replaced, false for a new entry or a rejected key.
  bool setAttrII(int key, int value);
  bool setAttrID(int key, double value);
  bool setAttrIS(int key, const std::string& value);
  bool setAttrSI(const std::string& key, int value);
  bool setAttrSD(const std::string& key, double value);
  bool setAttrSS(const std::string& key, const std::string& value);

  // 0, 0.0 or "" for an absent key.
  int getAttrII(int key) const;
  double getAttrID(int key) const;
  std::string getAttrIS(int key) const;
  int getAttrSI(const std::string& key) const;
  double getAttrSD(const std::string& key) const;
  std::string getAttrSS(const std::string& key) const;

  // Frees the key's slot for reuse; false when the key is absent.
  bool deleteAttrII(int key);
  bool deleteAttrID(int key);
  bool deleteAttrIS(int key);
  bool deleteAttrSI(const std::string& key);
  bool deleteAttrSD(const std::string& key);
  bool deleteAttrSS(const std::string& key);

  // Releases every table; the store itself stays.
  void clearAllAttr();

  // For inspection: the store, null until the first attribute was set.
  const nq_Attribute_Data* getAttributeData() const { return data_.get(); }

 private:
  nq_Attribute_Data& store();

  std::unique_ptr<nq_Attribute_Data> data_;
};
