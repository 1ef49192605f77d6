/*
 * Turns a canvas's object tree into a flat list of draw commands and pointer targets, and replays
 * that list until something changes. UpdateCanvas places the canvas, compares a hash of the tree
 * with the stored one and, on a difference, has Builder walk the tree again. Builder goes parent
 * first, handing position, alpha, clip and cut-out down through Node. CanvasState keeps the frame,
 * its textures and the hash between calls. UpdateBeforeRender notes when it checked, so that
 * DrawCanvas can skip a second check.
 */
#include "engine/canvas/detail/CanvasBuild.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CutoutMask.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/CanvasState.h"
#include "engine/canvas/detail/ComponentRoles.h"
#include "engine/canvas/detail/Geometry.h"
#include "engine/canvas/detail/GraphicBuilder.h"
#include "engine/canvas/detail/Hash.h"
#include "engine/canvas/detail/LayoutEngine.h"
#include "engine/canvas/detail/RectAccess.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace eng::detail {
namespace {

// Stands for no clipping. It reaches from -16777216 to 16777216 on both axes, so adding size to
// origin stays well inside an int.
constexpr IntRect kEverywhere{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};

// Everything a frame is built from, under one object.
uint64_t HashTree(const GameObject* go, uint64_t h) {
  h = Mix(h, go->InstanceId());
  const bool shown = go->IsAlive() && go->ActiveSelf();
  h = Mix(h, shown ? 1 : 2);
  // Nothing under a hidden object is drawn, so its children and components add nothing to this
  // walk.
  if (!shown) return h;
  const Transform* t = go->GetTransform();
  const Vec3 p = t->LocalPosition(), s = t->LocalScale();
  for (float f : {p.x, p.y, s.x, s.y, t->LocalRotation()}) h = Mix(h, Bits(f));
  for (int i = 0; i < go->ComponentCount(); ++i) {
    const Component* c = go->ComponentAt(i);
    // Packs the id and the alive bit into one number without overlap: id 7 gives 15 while alive
    // and 14 when not.
    h = Mix(h, c->InstanceId() * 2 + (c->IsAlive() ? 1 : 0));
    if (c->IsBehaviour()) h = Mix(h, static_cast<const Behaviour*>(c)->Enabled() ? 3 : 5);
  }
  for (int i = 0; i < go->ChildCount(); ++i) h = HashTree(go->ChildAt(i), h);
  return h;
}

uint64_t HashCanvas(const Canvas& canvas, uint64_t backend) {
  uint64_t h = Mix(0, RootVersion(TopAncestor(canvas.GetGameObject())));
  const Vec2 screen = canvas.ScreenSize();
  h = Mix(h, Bits(screen.x));
  h = Mix(h, Bits(screen.y));
  h = Mix(h, Bits(canvas.ScaleFactor()));
  h = Mix(h, backend);
  if (SpriteLibrary* sprites = SpriteLibrary::Current()) h = Mix(h, sprites->Generation());
  return HashTree(canvas.GetGameObject(), h);
}

// Puts the canvas object where its world space is screen pixels, y up.
void PlaceCanvas(Canvas& canvas) {
  Transform* t = canvas.GetTransform();
  const Vec2 screen = canvas.ScreenSize();
  const float s = canvas.ScaleFactor();
  const Vec3 position{screen.x / 2, screen.y / 2, t->Position().z};
  if (!t->Parent()) {
    if (t->LocalPosition() != position) t->SetLocalPosition(position);
    if (t->LocalScale() != Vec3{s, s, 1}) t->SetLocalScale({s, s, 1});
    if (t->LocalRotation() != 0) t->SetLocalRotation(0);
    return;
  }
  // Under some other object the canvas still covers the screen: its world values are set.
  if (Vec3::Distance(t->Position(), position) > 1e-4f) t->SetPosition(position);
  // World values are computed through the parents and pick up rounding error, so they are compared
  // with a tolerance, unlike the exact tests above.
  if (std::fabs(t->Rotation()) > 1e-4f) t->SetRotation(0);
  const Vec3 parentScale = t->Parent()->LossyScale();
  // Divides out the parents' scale: a wanted scale of 2 under a parent scaled by 4 needs a local
  // 0.5. A parent scale of zero cannot be divided out, so the wanted scale is used as it is.
  const Vec3 local{parentScale.x != 0 ? s / parentScale.x : s,
                   parentScale.y != 0 ? s / parentScale.y : s, 1};
  if (Vec3::Distance(t->LocalScale(), local) > 1e-6f) t->SetLocalScale(local);
}

constexpr uint32_t kBuildRoles =
    kRectRole | kGraphicRole | kGroupRole | kRectMaskRole | kCutoutRole;

IntRect ScreenPixels(const Canvas& canvas) {
  const Vec2 screen = canvas.ScreenSize();
  return {0, 0, static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
}

// What an object passes on to its children. Each visit works on its own copy, so changes reach
// descendants but not siblings. The clip and cut-out are indices into the frame's lists, which
// stay valid as those grow; -1 means none.
struct Node {
  Affine2D world;  // the object's local space to canvas world space
  Rect rect;       // the object's rectangle in its own space
  float alpha = 1;
  bool blocks = true;
  int clip = -1;
  int cutout = -1;
};

class Builder {
 public:
  Builder(Canvas& canvas, CanvasFrame& frame, TextureStore& store, IRenderer* renderer,
          FontCache* fonts, int64_t frameNumber)
      : _canvas(canvas),
        _frame(frame),
        _graphics(frame, store, renderer, fonts, ScreenPixels(canvas), frameNumber),
        _screenHeight(canvas.ScreenSize().y) {}

  void Build() {
    Node root;
    root.world = _canvas.GetTransform()->LocalToWorld();
    root.rect = _canvas.RootRect();
    Visit(*_canvas.GetGameObject(), root, true);
  }

 private:
  // World space has y up and the screen has y down from the top. On a screen 1080 high, a world y
  // of 1000 becomes 80. The world transform is applied first, then the flip.
  Affine2D ToScreen(const Affine2D& world) const {
    Affine2D flip;
    flip.d = -1;
    flip.ty = _screenHeight;
    return flip * world;
  }

  static IntRect ScreenBox(const Affine2D& toScreen, const Rect& r) {
    const Rect box = BoundsOf(toScreen, r);
    // Edges are rounded rather than the width, so neighbouring boxes meet without gap or overlap.
    // From 10.4 to 20.6 gives 10 to 21, and a box starting at 20.6 starts at 21 too.
    const int x0 = static_cast<int>(std::lround(box.x)),
              x1 = static_cast<int>(std::lround(box.XMax()));
    const int y0 = static_cast<int>(std::lround(box.y)),
              y1 = static_cast<int>(std::lround(box.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
  }

  int PushClip(int parent, const IntRect& box) {
    // Each entry is already cut down by its parent, so a single rectangle stands for the whole
    // chain of nested masks.
    const IntRect& outer = parent >= 0 ? _frame.clips[static_cast<size_t>(parent)] : kEverywhere;
    _frame.clips.push_back(Intersect(outer, box));
    return static_cast<int>(_frame.clips.size()) - 1;
  }

  int AddCutout(const CutoutMask& mask) {
    const Image* shape = mask.Shape();
    const Sprite* sprite = shape ? shape->ActiveSprite() : nullptr;
    const RectTransform* rect = shape ? shape->GetRectTransform() : nullptr;
    // Without a sprite, a rectangle or an active shape there is nothing to cut with, and -1 leaves
    // the content uncut.
    if (!sprite || !rect || !shape->GetGameObject()->ActiveInHierarchy()) return -1;
    // The shape's rectangle can lie anywhere in the tree, so it is read as it stands now.
    const Rect r = rect->GetRect();
    if (r.width <= 0 || r.height <= 0) return -1;
    const Affine2D toScreen = ToScreen(shape->GetTransform()->LocalToWorld());
    CutoutShape cut;
    cut.sprite = sprite;
    Affine2D toUv;  // the shape's own space into its sprite's 0..1 square
    // Maps the rectangle's near edge to 0 and its far edge to 1. For x = -50 and width 100, the
    // factor is 0.01 and the offset 0.5, so -50 gives 0 and 50 gives 1. The size test above keeps
    // these divisions valid.
    toUv.a = 1 / r.width;
    toUv.d = 1 / r.height;
    toUv.tx = -r.x / r.width;
    toUv.ty = -r.y / r.height;
    // Read from right to left: a screen pixel goes back into the shape's own space, then into the
    // sprite's square.
    cut.screenToUv = toUv * toScreen.Inverse();
    cut.bounds = ScreenBox(toScreen, r);
    _frame.cutouts.push_back(cut);
    return static_cast<int>(_frame.cutouts.size()) - 1;
  }

  void Visit(GameObject& go, const Node& parent, bool isRoot) {
    if (!go.IsAlive() || !go.ActiveSelf()) return;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    bool rectMask = false;
    const CutoutMask* cutout = nullptr;
    _graphicsHere.clear();
    for (int i = 0; i < go.ComponentCount(); ++i) {
      Component* c = go.ComponentAt(i);
      if (!c->IsAlive()) continue;
      const uint32_t roles = RolesOf(*c);
      if (!(roles & kBuildRoles)) continue;
      // The rectangle is taken before the enabled test, which applies to behaviours.
      if (roles & kRectRole) {
        rect = static_cast<RectTransform*>(c);
        continue;
      }
      if (!c->IsBehaviour() || !static_cast<Behaviour*>(c)->Enabled()) continue;
      // One role is acted on per component. Among several enabled groups the first counts; among
      // several cut-outs the last does.
      if (roles & kGraphicRole)
        _graphicsHere.push_back(static_cast<Graphic*>(c));
      else if (roles & kGroupRole)
        group = group ? group : static_cast<CanvasGroup*>(c);
      else if (roles & kRectMaskRole)
        rectMask = true;
      else if (roles & kCutoutRole)
        cutout = static_cast<CutoutMask*>(c);
    }
    std::vector<Graphic*> graphics;
    graphics.swap(_graphicsHere);

    Node node = parent;
    if (isRoot) {
      node.rect = parent.rect;
    } else if (rect) {
      // The object's own size is fitted before its rectangle is written and placed, so the
      // children get the fitted rectangle as their parent.
      Layout::FitOwnSize(go, *rect, parent.rect);
      RectAccess::Write(*rect, parent.rect);
      node.rect = PlaceRect(parent.rect, RectAccess::Raw(*rect)).rect;
      node.world = parent.world * go.GetTransform()->LocalToParent();
    } else {
      // Without a RectTransform the object has an empty rectangle, yet it still moves, turns and
      // scales what lies under it.
      node.rect = {};
      node.world = parent.world * go.GetTransform()->LocalToParent();
    }
    if (isRoot) node.world = parent.world;
    if (group) {
      // Alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25, unless the group ignores its
      // parents and shows at its own 0.5. Blocking combines the same way, so one group that does
      // not block frees what is below it.
      node.alpha = group->IgnoreParentGroups() ? group->Alpha() : node.alpha * group->Alpha();
      node.blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts()
                                                : node.blocks && group->BlocksRaycasts();
    }
    // Replaces the inherited cut-out rather than combining with it, and is set before this
    // object's graphics are built, so it applies to them too.
    if (cutout) node.cutout = AddCutout(*cutout);

    const Affine2D toScreen = ToScreen(node.world);
    // Scaled to nothing it covers no pixel; its inverse would send every point to its centre.
    const bool onScreen = std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) > 1e-12f;
    for (Graphic* g : graphics) {
      _graphics.Begin(toScreen, node.rect, node.alpha, node.clip, node.cutout, g->GetMaterial(),
                      g->TransitionTint());
      g->Populate(_graphics);
      // Targets are stored in drawing order, with the inverse transform that takes a screen point
      // into the graphic's own space.
      if (g->RaycastTarget() && node.blocks && onScreen)
        _frame.targets.push_back({g, toScreen.Inverse(), node.rect, node.clip, node.cutout});
    }
    // Pushed after this object's graphics, so they are held by outer masks alone while the
    // children are held by this one as well.
    if (rectMask) node.clip = PushClip(node.clip, ScreenBox(toScreen, node.rect));

    // Children are arranged before they are visited, because each visit reads its child's
    // rectangle. They also come after this object's own graphics and so draw over them.
    Layout::ArrangeChildren(go, node.rect);
    for (int i = 0; i < go.ChildCount(); ++i) Visit(*go.ChildAt(i), node, false);
  }

  Canvas& _canvas;
  CanvasFrame& _frame;
  GraphicBuilder _graphics;
  float _screenHeight;
  std::vector<Graphic*> _graphicsHere;
};

IRenderer* CurrentRenderer() {
  RenderSystem* render = RenderSystem::Current();
  return render ? render->GetRenderer() : nullptr;
}

void CheckBackend(CanvasState& state) {
  RenderSystem* render = RenderSystem::Current();
  const uint64_t serial = render ? render->BackendSerial() : 0;
  // The serial is 0 while there is no render system, so gaining or losing one counts as a change
  // of back end too.
  if (serial == state.backendSerial) return;
  // The old back end took its textures with it.
  state.textures.Forget();
  state.frame.Reset();
  state.built = false;
  state.backendSerial = serial;
}

int64_t CurrentFrame() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetTime().frameCount : -1;
}

}  // namespace

bool UpdateCanvas(Canvas& canvas) {
  CanvasState& state = canvas.State();
  CheckBackend(state);
  PlaceCanvas(canvas);
  // The canvas is placed before hashing because its transform is part of the hash. An unsettled
  // frame is built again even when the hash matches.
  if (state.built && !state.frame.unsettled &&
      HashCanvas(canvas, state.backendSerial) == state.hash)
    return false;

  RenderSystem* render = RenderSystem::Current();
  // Built apart from the frame in use, which stays whole until the new one replaces it.
  CanvasFrame frame;
  Builder(canvas, frame, state.textures, CurrentRenderer(), render ? &render->Fonts() : nullptr,
          CurrentFrame())
      .Build();
  // The new frame took its references before the old one lets go, so shared textures stay.
  for (TextureStore::Entry* entry : state.frame.textures) state.textures.Release(entry);
  state.frame = std::move(frame);
  state.textures.EndBuild(CurrentRenderer());
  // Taken again after the build, since building fits and arranges rectangles in the tree. A hash
  // from before would differ at the next check and cause a needless rebuild.
  state.hash = HashCanvas(canvas, state.backendSerial);
  state.built = true;
  ++state.builds;
  return true;
}

void UpdateBeforeRender(Canvas& canvas) {
  UpdateCanvas(canvas);
  // Notes both the frame number and the UI version, as a setter called later in the same frame
  // makes the check out of date.
  canvas.State().checkedFrame = CurrentFrame();
  canvas.State().checkedVersion = UiVersion();
}

void DrawCanvas(Canvas& canvas, IRenderer& renderer) {
  // Checked just before this frame's render pass, with no toolkit setter since: nothing else ran
  // between. The check is used up, so drawing again (a tool, a benchmark) looks again.
  CanvasState& state = canvas.State();
  if (!(state.built && state.checkedFrame == CurrentFrame() && state.checkedVersion == UiVersion()))
    UpdateCanvas(canvas);
  state.checkedFrame = -1;
  const CanvasFrame& frame = canvas.State().frame;
  int clip = -1;
  for (const DrawCommand& cmd : frame.commands) {
    // Nothing can show through an empty clip, so the command is dropped without touching the
    // renderer's clip state.
    if (cmd.clip >= 0 && frame.clips[static_cast<size_t>(cmd.clip)].Empty()) continue;
    // Commands are kept in drawing order, and the clip is sent only when it differs from the
    // previous command's.
    if (cmd.clip != clip) {
      renderer.SetClipRect(cmd.clip >= 0 ? &frame.clips[static_cast<size_t>(cmd.clip)] : nullptr);
      clip = cmd.clip;
    }
    switch (cmd.kind) {
      case DrawCommand::Kind::Quad:
        renderer.DrawQuad(cmd.quad);
        break;
      case DrawCommand::Kind::Fill:
        renderer.FillRect(cmd.quad.dest, cmd.quad.color);
        break;
      case DrawCommand::Kind::Geometry:
        // Geometry commands share the frame's vertex and index lists; each names its first entry
        // and its count in both.
        renderer.DrawGeometry(
            cmd.quad.texture, &frame.vertices[static_cast<size_t>(cmd.firstVertex)],
            cmd.vertexCount, &frame.indices[static_cast<size_t>(cmd.firstIndex)], cmd.indexCount);
        break;
    }
  }
  // Leaves the renderer without this canvas's clip, so that later drawing is not cut by it.
  if (clip >= 0) renderer.SetClipRect(nullptr);
}

void ReleaseCanvas(Canvas& canvas) {
  CanvasState& state = canvas.State();
  // Comes first so that textures of a replaced back end are forgotten, not handed to the new
  // renderer for release.
  CheckBackend(state);
  // The frame points at entries of the texture store, so it is emptied before the store is
  // cleared.
  state.frame.Reset();
  state.textures.Clear(CurrentRenderer());
  state.built = false;
}

}  // namespace eng::detail
