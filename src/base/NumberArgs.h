#pragma once

#include <type_traits>

// For value setters that come in float and double forms: a call with integer literals, or with
// a mix of number types, matches neither form exactly and would be ambiguous. A template form
// enabled by this alias takes such calls and passes them on as doubles; calls whose arguments
// are all floats or all doubles still pick the exact non-template form.
template <typename... T>
using nq_IfNumbers = std::enable_if_t<(std::is_arithmetic_v<T> && ...), int>;
