#pragma once
// GameExtension's helpers for canvas objects: anchored positions and sizes, edges, alpha of
// graphics, canvas groups and materials, an image sized to a view, the screen-rectangle forms of
// the pool and turning helpers, and a button's pop-in. Part of the GameExtension namespace, in a
// header of their own so GameExtension.h stays free of the toolkit. Null arguments are ignored.

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Behaviour;
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class Transform;
}  // namespace eng

namespace ropefall::GameExtension {

// The image's rectangle's anchored position becomes `position`.
void SetAnchor(eng::Image* image, eng::Vec2 position);
// One coordinate of the anchored position, or of the size delta, the other kept.
void ChangeAnchorX(eng::RectTransform* rect, float x);
void ChangeAnchorY(eng::RectTransform* rect, float y);
void ChangeSizeX(eng::RectTransform* rect, float x);
void ChangeSizeY(eng::RectTransform* rect, float y);
// The lower-left offset's x becomes `left`; the upper-right offset's x becomes -`right`.
void SetLeft(eng::RectTransform* rect, float left);
void SetRight(eng::RectTransform* rect, float right);

// Keeps the colour (the material's main colour), sets its alpha.
void ChangeAlpha(eng::Graphic* graphic, float a);
void ChangeAlpha(eng::Material* material, float a);
void ChangeAlpha(eng::CanvasGroup* group, float a);

// Shows the image with the sprite at its own size, then scales it uniformly so the sprite's
// larger side is `viewSize` units.
void SetScaleByViewSize(eng::Image* image, const std::string& spriteId, float viewSize);

// The screen-rectangle forms of the Transform helpers of GameExtension.h.
void DeSpawnAllChild(eng::RectTransform* container);
void DetachAndReSpawnChild(eng::RectTransform* container, const eng::Behaviour* childTemplate,
                           int count);
void RotateTarget(eng::RectTransform* rect, const eng::Transform* target, float speed);

// The button's scale 0 now, then up to 1.15 over 0.2 s and back to 1 over 0.05 s.
eng::Sequence ShowButton(eng::Button* button);

}  // namespace ropefall::GameExtension
