#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nq_fuzz {

// The name of the first `Object "..."` chunk in the bytes, for the MQO targets (a read names the
// object it wants); "obj" when there is none.
inline std::string_view firstMqoObject(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t start = text.find("Object \"");
  if (start == std::string_view::npos) return "obj";
  const std::size_t open = start + 8;
  const std::size_t close = text.find('"', open);
  if (close == std::string_view::npos) return "obj";
  return text.substr(open, close - open);
}

}  // namespace nq_fuzz
