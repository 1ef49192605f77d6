/*
 * Sets up a root object carrying the canvas and its scaler, with the event system as a child, then
 * hangs image-bearing rectangles under that root or under a given parent.
 */
#include "tests/support/UiCanvas.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

namespace test {

UiCanvas::UiCanvas() {
  _root = eng::GameObject::Create("Canvas");
  _root->AddComponent<eng::RectTransform>();
  _canvas = _root->AddComponent<eng::Canvas>();
  auto* scaler = _root->AddComponent<eng::CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  eng::GameObject::Create("EventSystem", _root->GetTransform())->AddComponent<eng::EventSystem>();
}

eng::GameObject* UiCanvas::Box(const std::string& name, eng::Vec2 size, eng::Vec2 position,
                               eng::GameObject* parent) {
  eng::GameObject* go = eng::GameObject::Create(name, (parent ? parent : _root)->GetTransform());
  auto* rect = go->AddComponent<eng::RectTransform>();
  // Only size and offset are set; the rest of the spec keeps its defaults, on which the offset
  // from the parent's centre depends.
  eng::RectSpec spec;
  spec.sizeDelta = size;
  spec.anchoredPosition = position;
  rect->SetSpec(spec);
  go->AddComponent<eng::Image>();
  return go;
}

}  // namespace test
