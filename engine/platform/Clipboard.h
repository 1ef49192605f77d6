#pragma once
// The system clipboard while SDL video runs; otherwise (headless, or when SDL refuses) a
// clipboard kept in memory, so copy and paste still round-trip.

#include <string>

namespace eng {

class Clipboard {
 public:
  void SetText(const std::string& text);
  std::string GetText() const;

 private:
  std::string _memory;
};

}  // namespace eng
