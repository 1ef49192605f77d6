#pragma once
// Popups of every priority the rule tells apart, with templates in this folder's fixtures, and
// a scene that holds the popup holder: each case starts from a clean engine and clean statics.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ReflectionFwd.h"
#include "tests/support/Harness.h"
#include "ui/popups/UIPopup.h"

namespace uitest {

// Counts how often it was shown.
class TestPopup : public ropefall::UIPopup {
 public:
  int opens = 0;
  void OnOpen() override {
    ++opens;
    UIPopup::OnOpen();
  }
};

// priority 10, 10, 5 and 0 by their templates.
class PopupA : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupA>& t);
};
class PopupB : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupB>& t);
};
class PopupC : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupC>& t);
};
class PopupZero : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupZero>& t);
};
// A UIFadeAnimation of 0.25 s.
class PopupFade : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupFade>& t);
};
// Catalogued with PopupA's template, which carries no PopupWrongTemplate.
class PopupWrongTemplate : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupWrongTemplate>& t);
};
// Has a factory and no catalogue entry.
class PopupUncatalogued : public TestPopup {
 public:
  static void Reflect(eng::TypeBuilder<PopupUncatalogued>& t);
};

class PopupTest : public ::testing::Test {
 protected:
  PopupTest();

  // Opens by class name and steps until its callback ran (at most a few frames); the popup, or
  // null when the callback never ran.
  ropefall::UIPopup* Open(const std::string& typeName);
  // Steps until no animation is left running (a few frames).
  void Settle() { h.Step(3); }
  // The class names of the open popups, in the order they opened.
  std::vector<std::string> OpenNames() const;
  // The order the popup holder draws its children in (last on top).
  std::vector<std::string> DrawOrder() const;

  test::Harness h;
  test::LogCapture log;
};

}  // namespace uitest
