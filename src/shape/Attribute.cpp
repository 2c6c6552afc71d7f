#include <nq/shape/Attribute.h>

#include <nq/base/Error.h>
#include <nq/shape/AttributeData.h>

namespace {

// Zero is a valid key. Negative ones are refused because the table reads any negative key as a
// free slot.
bool keyRejected(int key, const char* function) {
  if (key >= 0) return false;
  nq_ReportError("nq_Attribute", function, 1, "Key Value Error.");
  return true;
}

bool keyRejected(const std::string& key, const char* function) {
  if (!key.empty()) return false;
  nq_ReportError("nq_Attribute", function, 1, "Key Value Error.");
  return true;
}

}  // namespace

nq_Attribute::nq_Attribute() = default;
// Defaulted here, where nq_Attribute_Data is complete, because unique_ptr needs the full type to
// delete it.
nq_Attribute::~nq_Attribute() = default;

nq_Attribute_Data& nq_Attribute::store() {
  if (!data_) data_ = std::make_unique<nq_Attribute_Data>();
  return *data_;
}

void nq_Attribute::clearAllAttr() {
  if (data_) data_->releaseAll();
}

// Each table's operations have the same shape; the macro keeps the six sets in step.
#define NQ_ATTRIBUTE_TABLE(Suffix, member, KeyParam, ValueParam, ValueType) \
  bool nq_Attribute::existAttr##Suffix(KeyParam key) const {                \
    return data_ && data_->member.find(key) >= 0;                           \
  }                                                                         \
  bool nq_Attribute::setAttr##Suffix(KeyParam key, ValueParam value) {      \
    if (keyRejected(key, "setAttr" #Suffix)) return false;                  \
    return store().member.set(key, value);                                  \
  }                                                                         \
  ValueType nq_Attribute::getAttr##Suffix(KeyParam key) const {             \
    return data_ ? data_->member.get(key) : ValueType();                    \
  }                                                                         \
  bool nq_Attribute::deleteAttr##Suffix(KeyParam key) { return data_ && data_->member.erase(key); }

// After setAttrII(3, 0), getAttrII(3) returns 0 just as for an absent key; existAttrII(3) tells
// them apart.
NQ_ATTRIBUTE_TABLE(II, ii, int, int, int)
NQ_ATTRIBUTE_TABLE(ID, id, int, double, double)
NQ_ATTRIBUTE_TABLE(IS, is, int, const std::string&, std::string)
NQ_ATTRIBUTE_TABLE(SI, si, const std::string&, int, int)
NQ_ATTRIBUTE_TABLE(SD, sd, const std::string&, double, double)
NQ_ATTRIBUTE_TABLE(SS, ss, const std::string&, const std::string&, std::string)

#undef NQ_ATTRIBUTE_TABLE
