/*
 * Hooks up the next buttons of the first two test screens as they start, and registers the three
 * classes by name. Opening goes through that name: the button passes the class type, UIView turns
 * it into a string and looks up its factory.
 */
#include "ui/screens/UITestScreens.h"

#include "engine/content/Reflection.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

void UITestScreen::Start() {
  if (eng::Button* b = nextBtn.Get())
    b->OnClick().AddListener([] { UIView::OpenViewAsync<UITest2Screen>({}, true, true); });
}

void UITest2Screen::Start() {
  if (eng::Button* b = nextBtn.Get())
    b->OnClick().AddListener([] { UIView::OpenViewAsync<UITest3Screen>({}, true, true); });
}

void UITestScreen::Reflect(eng::TypeBuilder<UITestScreen>& t) {
  t.Base<UIView>();
  t.Field("nextBtn", &UITestScreen::nextBtn);
}

void UITest2Screen::Reflect(eng::TypeBuilder<UITest2Screen>& t) {
  t.Base<UIView>();
  t.Field("nextBtn", &UITest2Screen::nextBtn);
}

void UITest3Screen::Reflect(eng::TypeBuilder<UITest3Screen>& t) { t.Base<UIView>(); }

ENG_REGISTER_TYPE(UITestScreen);
ENG_REGISTER_TYPE(UITest2Screen);
ENG_REGISTER_TYPE(UITest3Screen);
// Without this entry LoadOf finds no factory for the name and yields no load.
ROPEFALL_REGISTER_SCREEN(UITestScreen);
ROPEFALL_REGISTER_SCREEN(UITest2Screen);
ROPEFALL_REGISTER_SCREEN(UITest3Screen);

}  // namespace ropefall
