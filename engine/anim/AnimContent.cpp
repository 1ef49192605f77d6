// The animation and effect components as prefabs and scenes write them, and the line material
// data asset.

#include "engine/anim/ClipAnimation.h"
#include "engine/anim/ClippedSprite.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteShine.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/anim/detail/RigContent.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// Each Property ties a name used in content to a getter and setter pair, here and in the functions
// below. The accessors can be reworked freely, but a changed name no longer matches prefabs and
// scenes already written with it.
void DescribeSkeleton(TypeBuilder<SkeletonAnimation>& t) {
  t.Base<Renderer>();
  // The rig's own fields come from this shared helper, so a name added below must not repeat one
  // it already describes.
  detail::DescribeRig(t);
  t.Property("defaultMix", &SkeletonAnimation::DefaultMix, &SkeletonAnimation::SetDefaultMix);
  t.Property("flipX", &SkeletonAnimation::FlipX, &SkeletonAnimation::SetFlipX);
  t.Property("flipY", &SkeletonAnimation::FlipY, &SkeletonAnimation::SetFlipY);
  t.Property("color", &SkeletonAnimation::GetColor, &SkeletonAnimation::SetColor);
}

// No Base call here: the component draws nothing itself and poses other components, so there are
// no renderer fields to take over.
void DescribeClips(TypeBuilder<ClipAnimation>& t) {
  // SetClips stops playback before it replaces the list, so writing this property ends a running
  // clip and drops its undelivered events. Clips given through AddClip are held apart and stay.
  t.Property("clips", &ClipAnimation::Clips, &ClipAnimation::SetClips);
  // Start reads this flag and does nothing if a clip is already playing, so a Play call made
  // before Start wins over it.
  t.Property("playAutomatically", &ClipAnimation::PlayAutomatically,
             &ClipAnimation::SetPlayAutomatically);
  // Picks which of the two deltas AdvanceAnimation uses; with true, the clip keeps moving while
  // the scaled delta is zero.
  t.Property("unscaledTime", &ClipAnimation::UnscaledTime, &ClipAnimation::SetUnscaledTime);
}

// The base is SpriteRenderer rather than Renderer, because a clipped sprite is written with the
// sprite's fields plus this one.
void DescribeClipped(TypeBuilder<ClippedSprite>& t) {
  t.Base<SpriteRenderer>();
  t.Property("clipRight", &ClippedSprite::ClipRight, &ClippedSprite::SetClipRight);
}

void DescribeParticles(TypeBuilder<ParticleSystem>& t) {
  t.Base<Renderer>();
  t.Property("effect", &ParticleSystem::EffectAsset, &ParticleSystem::SetEffectAsset);
  t.Property("playOnAwake", &ParticleSystem::PlayOnAwake, &ParticleSystem::SetPlayOnAwake);
  t.Property("unscaledTime", &ParticleSystem::UnscaledTime, &ParticleSystem::SetUnscaledTime);
  t.Property("color", &ParticleSystem::GetColor, &ParticleSystem::SetColor);
}

void DescribeTrail(TypeBuilder<TrailRenderer>& t) {
  t.Base<Renderer>();
  t.Property("time", &TrailRenderer::Time, &TrailRenderer::SetTime);
  t.Property("minVertexDistance", &TrailRenderer::MinVertexDistance,
             &TrailRenderer::SetMinVertexDistance);
  t.Property("startWidth", &TrailRenderer::StartWidth, &TrailRenderer::SetStartWidth);
  t.Property("endWidth", &TrailRenderer::EndWidth, &TrailRenderer::SetEndWidth);
  t.Property("startColor", &TrailRenderer::StartColor, &TrailRenderer::SetStartColor);
  t.Property("endColor", &TrailRenderer::EndColor, &TrailRenderer::SetEndColor);
  t.Property("emitting", &TrailRenderer::Emitting, &TrailRenderer::SetEmitting);
}

// Width and colour use the same names as on the trail, but each type binds its own accessors, so a
// rename has to be made in both to keep them alike.
void DescribeLine(TypeBuilder<LineRenderer>& t) {
  t.Base<Renderer>();
  t.Property("positions", &LineRenderer::Positions, &LineRenderer::SetPositions);
  t.Property("useWorldSpace", &LineRenderer::UseWorldSpace, &LineRenderer::SetUseWorldSpace);
  t.Property("loop", &LineRenderer::Loop, &LineRenderer::SetLoop);
  t.Property("startWidth", &LineRenderer::StartWidth, &LineRenderer::SetStartWidth);
  t.Property("endWidth", &LineRenderer::EndWidth, &LineRenderer::SetEndWidth);
  t.Property("startColor", &LineRenderer::StartColor, &LineRenderer::SetStartColor);
  t.Property("endColor", &LineRenderer::EndColor, &LineRenderer::SetEndColor);
  t.Property("material", &LineRenderer::MaterialAsset, &LineRenderer::SetMaterialAsset);
}

void DescribeShine(TypeBuilder<SpriteShine>& t) {
  t.Base<Renderer>();
  t.Property("color", &SpriteShine::GetColor, &SpriteShine::SetColor);
  t.Property("width", &SpriteShine::Width, &SpriteShine::SetWidth);
  t.Property("skew", &SpriteShine::Skew, &SpriteShine::SetSkew);
  t.Property("duration", &SpriteShine::Duration, &SpriteShine::SetDuration);
  t.Property("interval", &SpriteShine::Interval, &SpriteShine::SetInterval);
  t.Property("unscaledTime", &SpriteShine::UnscaledTime, &SpriteShine::SetUnscaledTime);
}

// Ties each type name found in content to its class and describe function. A new component needs a
// line here as well as its describe function, which has no effect until it is passed on.
void RegisterAnimTypes() {
  eng::RegisterType<SkeletonAnimation>("SkeletonAnimation", DescribeSkeleton);
  eng::RegisterType<ClipAnimation>("ClipAnimation", DescribeClips);
  eng::RegisterType<ClippedSprite>("ClippedSprite", DescribeClipped);
  eng::RegisterType<ParticleSystem>("ParticleSystem", DescribeParticles);
  eng::RegisterType<TrailRenderer>("TrailRenderer", DescribeTrail);
  eng::RegisterType<LineRenderer>("LineRenderer", DescribeLine);
  eng::RegisterType<SpriteShine>("SpriteShine", DescribeShine);
  // Registered without a describe function, so this file adds no properties for it.
  eng::RegisterType<LineMaterial>("LineMaterial");
}

}  // namespace
}  // namespace eng

// The function sits in an unnamed namespace, so this line is what makes it reachable from outside
// the file; without it none of the types above would be registered.
ENG_ENGINE_TYPES(eng::RegisterAnimTypes);
