/*
 * Makes readable type names in two steps: Demangle gets the qualified name from the C++ ABI
 * library, and SimpleName strips the scopes.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng::detail {

std::string Demangle(const char* mangled) {
  int status = 0;
  // The buffer comes from malloc, so free releases it; on failure the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> out(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string SimpleName(std::string_view qualified) {
  // Drop template arguments' namespaces too: "ns::Foo<ns::Bar>" reads "Foo<Bar>", and
  // "(anonymous namespace)::Foo" reads "Foo".
  std::string cleaned(qualified);
  for (size_t at; (at = cleaned.find("(anonymous namespace)::")) != std::string::npos;)
    cleaned.erase(at, sizeof("(anonymous namespace)::") - 1);
  qualified = cleaned;
  std::string out;
  std::string segment;
  for (char c : qualified) {
    // Forgets the scope just read; "ns::Foo" keeps only "Foo", and the second colon clears
    // nothing.
    if (c == ':') {
      segment.clear();
      continue;
    }
    if (c == '<' || c == '>' || c == ',' || c == ' ') {
      out += segment;
      out += c;
      segment.clear();
      continue;
    }
    segment += c;
  }
  out += segment;
  return out;
}

}  // namespace eng::detail
