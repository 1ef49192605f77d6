// The canvas components, their enums and the material asset as content writes them. Prefab nodes'
// "rectTransform" blocks are read into RectTransform.

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/CutoutMask.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LinearLayoutGroup.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/PagedScroller.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RecyclingScroller.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"

namespace eng {
namespace {

// The strings are the names content is written with, kept apart from the C++ identifiers: renaming
// a class or an enumerator leaves content readable as long as its string stays, while changing a
// string breaks the content that uses it.
void RegisterCanvasTypes() {
  // The values are plain numbers, not enumerators, so the compiler does not notice when they drift
  // apart. ConstantPixelSize is declared first and is therefore 0; inserting an enumerator before
  // it means renumbering here as well.
  RegisterEnum<CanvasScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
  RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
  RegisterEnum<FillMethod>(
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  // Numbered row by row, three to a row: the value is row * 3 + column, so LowerCenter is 2 * 3 +
  // 1 = 7.
  RegisterEnum<TextAnchor>({{"UpperLeft", 0},
                            {"UpperCenter", 1},
                            {"UpperRight", 2},
                            {"MiddleLeft", 3},
                            {"MiddleCenter", 4},
                            {"MiddleRight", 5},
                            {"LowerLeft", 6},
                            {"LowerCenter", 7},
                            {"LowerRight", 8}});
  RegisterEnum<GridConstraint>({{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
  RegisterEnum<HorizontalWrapMode>({{"Wrap", 0}, {"Overflow", 1}});
  // Names may repeat between enums, as Overflow does in both wrap modes and None in the
  // transitions and material effects. A name has a meaning only together with the enum given as
  // the template argument.
  RegisterEnum<VerticalWrapMode>({{"Truncate", 0}, {"Overflow", 1}});
  RegisterEnum<SelectionTransition>({{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}});
  RegisterEnum<SliderDirection>(
      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  RegisterEnum<MovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
  RegisterEnum<FitMode>({{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
  RegisterEnum<MaterialEffect>({{"None", 0},
                                {"Fade", 1},
                                {"WipeLeft", 2},
                                {"WipeRight", 3},
                                {"WipeUp", 4},
                                {"WipeDown", 5},
                                {"Circle", 6}});

  // Each class is paired with its name by hand, so a new canvas type needs its own line here as
  // well as its header above.
  RegisterType<RectTransform>("RectTransform");
  RegisterType<Canvas>("Canvas");
  RegisterType<CanvasScaler>("CanvasScaler");
  RegisterType<CanvasGroup>("CanvasGroup");
  RegisterType<Graphic>("Graphic");
  RegisterType<Image>("Image");
  RegisterType<RawImage>("RawImage");
  RegisterType<Text>("Text");
  RegisterType<SkeletonGraphic>("SkeletonGraphic");
  RegisterType<RectMask>("RectMask");
  RegisterType<CutoutMask>("CutoutMask");
  RegisterType<LayoutElement>("LayoutElement");
  RegisterType<LayoutGroup>("LayoutGroup");
  RegisterType<LinearLayoutGroup>("LinearLayoutGroup");
  // This type and the vertical one have no header of their own in the list above; they come in
  // with the others, as RecyclingCell does.
  RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterType<GridLayoutGroup>("GridLayoutGroup");
  RegisterType<ContentSizeFitter>("ContentSizeFitter");
  RegisterType<EventSystem>("EventSystem");
  RegisterType<Selectable>("Selectable");
  RegisterType<Button>("Button");
  RegisterType<Toggle>("Toggle");
  RegisterType<ToggleGroup>("ToggleGroup");
  RegisterType<Slider>("Slider");
  RegisterType<InputField>("InputField");
  RegisterType<ScrollRect>("ScrollRect");
  RegisterType<PagedScroller>("PagedScroller");
  RegisterType<RecyclingCell>("RecyclingCell");
  RegisterType<RecyclingScroller>("RecyclingScroller");
  // An asset rather than a component, registered through the same call.
  RegisterType<Material>("Material");
}

}  // namespace
}  // namespace eng

// Stands outside the namespace, hence the qualified name. The function has internal linkage, so
// other source files cannot call it by name; this line is what hands it to the engine.
ENG_ENGINE_TYPES(eng::RegisterCanvasTypes);
