#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace eng {

std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}

void LogCurrentException(std::string_view tag, std::string_view what) noexcept {
  try {
    Log::Error(tag, std::string(what) + " threw: " + DescribeCurrentException());
  } catch (...) {
    // Logging itself failed (out of memory): nothing more can be said.
  }
}

}  // namespace eng
