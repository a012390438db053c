/*
 * Turns the live components and the registered overlays into one picture per frame. Render opens
 * the display on demand, has DrawFrame fill the target and then presents it; Screenshot goes
 * through the same DrawFrame but saves the target to a file. Inside DrawFrame the painter's
 * BeginFrame and EndFrame bracket the world pass and then the overlay pass. The drawnFrame number
 * ties the target's content to an engine frame, and goes back to -1 once textures are released or
 * a window has presented.
 */
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextMesh.h"

namespace platform {

struct RenderSystem::Impl {
  DisplayOptions options;
  Painter painter;
  RenderStats stats;

  struct Overlay {
    int id;
    int order;
    std::function<void()> draw;
    bool removed = false;
    bool warnedClip = false;
  };
  // Held by pointer: an overlay may add another while it runs.
  std::vector<std::unique_ptr<Overlay>> overlays;
  // Adding and removing only set this; the purge and the sort wait for the start of DrawOverlays,
  // ahead of its loop.
  bool overlaysDirty = false;
  int nextOverlayId = 1;

  enum class Kind : uint8_t { Sprite, Text, Particles };
  struct Item {
    int layer, order;
    uint32_t sequence;  // creation order
    Kind kind;
    Component* component;
  };
  // A member rather than a local, so its capacity carries over from frame to frame.
  std::vector<Item> items;

  long drawnFrame = -1;  // engine frame whose picture the target holds
  // Keeps Render from trying a failed open again on every frame. A direct Open or a Screenshot
  // still tries, and success clears it.
  bool openFailed = false;

  void DrawWorld(Camera& camera);
  void DrawOverlays();
};

RenderSystem::RenderSystem(DisplayOptions options)
    : impl_(std::make_unique<Impl>()), display_(std::make_unique<Display>()) {
  impl_->options = std::move(options);
#ifndef NDEBUG
  impl_->painter.SetMarkMissing(true);
#endif
  // SDL destroys a renderer's textures along with it, so the painter lets go of its own first.
  display_->beforeRendererGone = [this] {
    impl_->painter.ReleaseTextures();
    impl_->drawnFrame = -1;
  };
}

RenderSystem::~RenderSystem() {
  // The hook set in the constructor reaches into impl_, so the display closes while impl_ is still
  // alive.
  display_->Close();
  display_.reset();
  // Missing-sprite notes and sizes belong to this run's assets.
  SpriteLibrary::Get().Clear();
}

bool RenderSystem::Open() {
  if (display_->isOpen()) return true;
  if (display_->Open(impl_->options)) {
    impl_->openFailed = false;
    return true;
  }
  impl_->openFailed = true;
  return false;
}

void RenderSystem::OnLowMemory() {
  impl_->painter.ReleaseTextures();
  impl_->drawnFrame = -1;
  Log::Info("low memory: text pictures and sprite textures freed; what is on screen is drawn again");
}

void RenderSystem::SetMarkMissingSprites(bool on) { impl_->painter.SetMarkMissing(on); }
const RenderStats& RenderSystem::stats() const { return impl_->stats; }
uint64_t RenderSystem::textRenders() const { return impl_->painter.texts().renders(); }
uint64_t RenderSystem::spriteRasterisations() const { return SpriteLibrary::Get().rasterisations(); }

int RenderSystem::AddOverlay(int order, std::function<void()> draw) {
  int id = impl_->nextOverlayId++;
  impl_->overlays.push_back(std::make_unique<Impl::Overlay>(Impl::Overlay{id, order, std::move(draw)}));
  impl_->overlaysDirty = true;
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  // Only marked here: an overlay may remove itself while it runs, and erasing it would destroy the
  // function being executed. The mark also makes DrawOverlays skip one it has not reached yet in
  // this frame.
  for (auto& o : impl_->overlays)
    if (o->id == id) o->removed = true;
  impl_->overlaysDirty = true;
}

void RenderSystem::Impl::DrawWorld(Camera& camera) {
  WorldView view;
  Vector3 c = camera.transform()->position();
  view.cx = c.x;
  view.cy = c.y;
  view.ppu = camera.pixelsPerUnit();
  view.width = static_cast<float>(Screen::width());
  view.height = static_cast<float>(Screen::height());
  painter.SetView(view);

  items.clear();
  const std::vector<Component*>& all = detail::AllComponents();
  for (size_t i = 0; i < all.size(); ++i) {
    Component* comp = all[i];
    if (!comp->isActiveAndEnabled()) continue;
    const auto seq = static_cast<uint32_t>(i);
    // The kind is settled once here, which lets the draw loop use static_cast. An emitter without
    // particles gets no item, so it does not count as culled either.
    if (auto* s = dynamic_cast<SpriteRenderer*>(comp))
      items.push_back({s->sortingLayer, s->sortingOrder, seq, Kind::Sprite, comp});
    else if (auto* t = dynamic_cast<TextMesh*>(comp))
      items.push_back({t->sortingLayer, t->sortingOrder, seq, Kind::Text, comp});
    else if (auto* p = dynamic_cast<ParticleEmitter*>(comp); p && p->particleCount() > 0)
      items.push_back({p->settings().sortingLayer, p->settings().sortingOrder, seq, Kind::Particles, comp});
  }
  // The sequence makes the order total, so a plain sort gives the same picture
  // every run (and allocates nothing, unlike a stable sort).
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // As (layer, order, sequence), (0, 5, 3) comes before (0, 5, 9), and both come before (1, 0,
    // 0).
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  for (const Item& item : items) {
    switch (item.kind) {
      case Kind::Sprite:
        if (!painter.WorldSprite(*static_cast<SpriteRenderer*>(item.component))) ++stats.culled;
        break;
      case Kind::Text:
        if (!painter.WorldText(*static_cast<TextMesh*>(item.component))) ++stats.culled;
        break;
      case Kind::Particles:
        // Adds a count, since one emitter can have many particles skipped; a sprite or text adds
        // at most 1.
        stats.culled += painter.WorldParticles(*static_cast<ParticleEmitter*>(item.component));
        break;
    }
  }
}

void RenderSystem::Impl::DrawOverlays() {
  if (overlaysDirty) {
    std::erase_if(overlays, [](const auto& o) { return o->removed; });
    // Stable, so equal orders stay as added: orders 10, 5, 10 with ids 1, 2, 3 run as ids 2, 1, 3.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    overlaysDirty = false;
  }
  painter.SetActive(true);
  const size_t count = overlays.size();  // overlays added meanwhile run from the next frame
  // Walked by index because an overlay that adds another can make the vector reallocate, which
  // would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    Overlay* o = overlays[i].get();
    if (o->removed || !o->draw) continue;
    o->draw();
    // A clip left open would also cut off the overlays after this one. It is cleared each time,
    // but the log mentions it once per overlay.
    if (painter.clipDepth() > 0) {
      if (!o->warnedClip) Log::Warningf("overlay {} left {} clip rectangle(s) open", o->id, painter.clipDepth());
      o->warnedClip = true;
      painter.ClearClips();
    }
  }
  painter.SetActive(false);
}

void RenderSystem::Render() {
  if (!display_->isOpen() && (impl_->openFailed || !Open())) return;
  DrawFrame();
  display_->Present();
  // A window's picture is undefined once presented; a screenshot draws again.
  if (display_->windowed()) impl_->drawnFrame = -1;
}

void RenderSystem::DrawFrame() {
  Impl& m = *impl_;
  display_->BeginFrame();
  SDL_Renderer* r = display_->renderer();
  // Leaving here keeps the previous frame's stats and does not mark this frame as drawn.
  if (!r) return;
  m.stats = {};
  Camera* camera = Camera::main();
  m.painter.BeginFrame(r, Screen::width(), Screen::height(), &m.stats, Time::frameCount());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Color bg = Batcher::ToSdl(camera ? camera->backgroundColor : Color::Black());
  // The camera colour's own alpha is ignored, so the frame starts out opaque.
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (camera) m.DrawWorld(*camera);
  m.DrawOverlays();
  m.painter.EndFrame();
  m.drawnFrame = Time::frameCount();
}

bool RenderSystem::Screenshot(const std::string& path) {
  if (!display_->isOpen() && !Open()) {
    Log::Errorf("screenshot {}: no display to draw on", path);
    return false;
  }
  // Offscreen, a picture already drawn in this engine frame is saved as it is; after a windowed
  // Render the number is -1, so the frame is drawn again without being presented.
  if (impl_->drawnFrame != Time::frameCount()) DrawFrame();
  return display_->SavePng(path);
}

}  // namespace platform
