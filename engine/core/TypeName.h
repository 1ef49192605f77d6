#pragma once
// The simple name of a type (no namespace, no enclosing class), for log lines and object names.

#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {
namespace detail {
std::string SimpleName(std::string_view qualified);
std::string Demangle(const char* mangled);
}  // namespace detail

template <class T>
std::string TypeName() {
  return detail::SimpleName(detail::Demangle(typeid(T).name()));
}

// The simple name of an object's dynamic type.
template <class T>
std::string TypeNameOf(const T& value) {
  return detail::SimpleName(detail::Demangle(typeid(value).name()));
}

}  // namespace eng
