/*
 * Stands in for the host app on a PC. Send logs a message and runs the rule a game set for it;
 * rules start videos, toasts or the quit question, which live as plain state in the host. Tick
 * advances that state from keys, the pointer and elapsed time, and Draw only shows it. A finished
 * or skipped video goes back to the game through Answer and Host::Reply. Drawing and presses share
 * the same rectangle methods, so a button is hit where it is seen.
 */
#include "platform/host/DesktopHost.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostText.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

constexpr int kOverlayOrder = 1000;  // over every UI canvas
constexpr size_t kMaxToasts = 4;

// Flips y, since the rectangles here count down from the top: in a window 720 high, y 700 becomes
// 20.
Vector2 ToWindow(Vector3 screenYUp) { return {screenYUp.x, static_cast<float>(Screen::height()) - screenYUp.y}; }

}  // namespace

// self_ is the only strong reference to this pointer, so it dies with the host and the overlay's
// weak copy then fails to lock.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), self_(std::make_shared<DesktopHost*>(this)) {}

DesktopHost::~DesktopHost() = default;

void DesktopHost::On(std::string_view name, Rule rule) { rules_.insert_or_assign(std::string(name), std::move(rule)); }

void DesktopHost::OnKey(KeyCode key, KeyAction action) { keys_.emplace_back(key, std::move(action)); }

void DesktopHost::Send(std::string_view name, std::string_view text) {
  Log::Info(fmt::format("desktop host: {} ({})", name, ClipForLog(text)));
  // A rule may be stored empty, and calling an empty std::function throws, hence the second test.
  if (auto it = rules_.find(name); it != rules_.end() && it->second) it->second(text);
}

void DesktopHost::ShowVideo(VideoRequest request) {
  // Overwriting a video still playing drops both of its answers; neither callback is posted for
  // it.
  video_ = Video{std::move(request.name), std::move(request.placement), settings_.videoSeconds,
                 std::move(request.watched), std::move(request.skipped)};
}

void DesktopHost::ShowToast(std::string text) {
  // Makes room before adding, so the oldest toast goes when a fifth arrives.
  if (toasts_.size() >= kMaxToasts) toasts_.pop_front();
  toasts_.push_back({std::move(text), settings_.toastSeconds});
}

void DesktopHost::AskQuit() { quitAsked_ = true; }

void DesktopHost::Answer(std::string_view callback, std::string_view text) { Host::Reply(callback, text); }

void DesktopHost::SkipVideo() {
  if (!video_) return;
  Log::Info(fmt::format("desktop host: video {} skipped", ClipForLog(video_->placement)));
  // The answer is moved out first because reset destroys the video that holds it.
  const HostAnswer answer = std::move(video_->skipped);
  video_.reset();
  Answer(answer.callback, answer.text);
}

void DesktopHost::AnswerQuit(bool yes) {
  if (!quitAsked_) return;
  quitAsked_ = false;
  if (!yes) return;
  Log::Info("desktop host: the player quits");
  if (Engine::Exists()) Engine::Get().Quit();
}

// Input comes before the countdown, so a skip in the video's last frame wins and only one of the
// two answers is posted. A video or toast started by a key here already loses this frame's time.
void DesktopHost::Tick(float realDeltaTime) {
  RegisterOverlay();
  ReadInput();
  if (video_) {
    video_->remaining -= realDeltaTime;
    if (video_->remaining <= 0) {
      Log::Info(fmt::format("desktop host: video {} watched", ClipForLog(video_->placement)));
      const HostAnswer answer = std::move(video_->watched);
      video_.reset();
      Answer(answer.callback, answer.text);
    }
  }
  for (auto& t : toasts_) t.remaining -= realDeltaTime;
  std::erase_if(toasts_, [](const Toast& t) { return t.remaining <= 0; });
}

void DesktopHost::ReadInput() {
  // An overlay open as the frame begins owns the back key for the whole frame,
  // even when the key closes it now.
  backKeyHeld_ = quitAsked_ || video_.has_value();
  for (const auto& [key, action] : keys_)
    if (action && Input::GetKeyDown(key)) action();
  // The quit question goes before a video: Escape with both open closes the question and leaves
  // the video playing.
  if (quitAsked_) {
    if (Input::GetKeyDown(KeyCode::Y) || Input::GetKeyDown(KeyCode::Return)) {
      AnswerQuit(true);
    } else if (Input::GetKeyDown(KeyCode::N) || Input::GetKeyDown(KeyCode::Escape)) {
      AnswerQuit(false);
    }
  } else if (video_ && Input::GetKeyDown(KeyCode::Escape)) {
    SkipVideo();
  }
  if (Input::GetMouseButtonDown(0)) Press(ToWindow(Input::mousePosition()));
}

bool DesktopHost::Press(Vector2 p) {
  if (quitAsked_) {
    if (QuitYesRect().Contains(p)) {
      AnswerQuit(true);
      return true;
    }
    if (QuitNoRect().Contains(p)) {
      AnswerQuit(false);
      return true;
    }
    // With the question open, a press elsewhere stops here and can't reach the Skip button behind
    // it.
    return false;
  }
  if (video_ && SkipRect().Contains(p)) {
    SkipVideo();
    return true;
  }
  return false;
}

// ---- layout and drawing ------------------------------------------------------

PixelRect DesktopHost::SkipRect() const {
  const float w = static_cast<float>(Screen::width());
  return {w - 180, 24, 156, 56};
}

PixelRect DesktopHost::QuitYesRect() const {
  const Vector2 c{Screen::width() * 0.5f, Screen::height() * 0.5f};
  // Yes ends 20 pixels left of centre and No starts 20 right of it, a gap of 40. Both must stay
  // inside the panel that Draw centres on the same point.
  return {c.x - 170, c.y + 30, 150, 56};
}

PixelRect DesktopHost::QuitNoRect() const {
  const Vector2 c{Screen::width() * 0.5f, Screen::height() * 0.5f};
  return {c.x + 20, c.y + 30, 150, 56};
}

void DesktopHost::RegisterOverlay() {
  // Tick calls this every frame, so it tries again until the engine and its render system exist;
  // the flag is set only then, to add one overlay.
  if (overlayRegistered_ || !Engine::Exists()) return;
  auto* render = Engine::Get().GetSystem<RenderSystem>();
  if (!render) return;
  overlayRegistered_ = true;
  std::weak_ptr<DesktopHost*> weak = self_;
  render->AddOverlay(kOverlayOrder, [weak] {
    if (auto self = weak.lock()) (*self)->Draw();
  });
}

// Later blocks cover earlier ones: the question lies over the video, and toasts over both.
void DesktopHost::Draw() {
  if (!Draw2D::drawing()) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  TextStyle centred;
  centred.hAlign = HAlign::Center;
  centred.vAlign = VAlign::Middle;

  if (video_) {
    Draw2D::FillRect({0, 0, w, h}, Color(0.05f, 0.05f, 0.08f, 0.92f));
    TextStyle title = centred;
    title.fontSize = 36;
    Draw2D::DrawText(settings_.labels.video, {0, h * 0.5f - 140, w, 60}, title);
    TextStyle small = centred;
    small.fontSize = 22;
    small.color = Color(0.75f, 0.75f, 0.8f, 1);
    Draw2D::DrawText(fmt::format("{} {}", video_->name, ClipForLog(video_->placement, 60)),
                     {0, h * 0.5f - 80, w, 40}, small);
    TextStyle count = centred;
    count.fontSize = 96;
    // Rounds up, so 4.2 seconds left shows 5 and the last half second shows 1, not 0.
    const int seconds = static_cast<int>(std::max(0.0f, video_->remaining) + 0.999f);
    Draw2D::DrawText(std::to_string(seconds), {0, h * 0.5f - 40, w, 140}, count);
    const PixelRect skip = SkipRect();
    Draw2D::FillRect(skip, Color(1, 1, 1, 0.18f));
    TextStyle label = centred;
    label.fontSize = 24;
    Draw2D::DrawText(settings_.labels.skip, skip, label);
  }

  if (quitAsked_) {
    Draw2D::FillRect({0, 0, w, h}, Color(0, 0, 0, 0.6f));
    const PixelRect panel{w * 0.5f - 220, h * 0.5f - 110, 440, 220};
    Draw2D::FillRect(panel, Color::Hex(0x2b2f3a, 0.97f));
    TextStyle title = centred;
    title.fontSize = 30;
    Draw2D::DrawText(settings_.labels.quitQuestion, {panel.x, panel.y + 20, panel.width, 80}, title);
    TextStyle label = centred;
    label.fontSize = 26;
    Draw2D::FillRect(QuitYesRect(), Color::Hex(0xc0392b));
    Draw2D::DrawText(settings_.labels.yes, QuitYesRect(), label);
    Draw2D::FillRect(QuitNoRect(), Color::Hex(0x4a5060));
    Draw2D::DrawText(settings_.labels.no, QuitNoRect(), label);
  }

  if (!toasts_.empty()) {
    TextStyle toast = centred;
    toast.fontSize = 24;
    const bool fromTop = settings_.toastFromTop >= 0;
    // y is the top edge of the next toast when stacking down, and its bottom edge when stacking
    // up.
    float y = fromTop ? h * settings_.toastFromTop : h - 90;
    // Walks from the newest, which therefore sits nearest the starting edge.
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
      const std::string text = ClipForLog(it->text, 300);
      Vector2 size = Draw2D::MeasureText(text, toast, w * 0.7f);
      const float bw = std::min(w * 0.8f, size.x + 48);
      const float bh = size.y + 24;
      // Fades over the last 0.3 seconds: 0.15 left gives half strength.
      const float fade = std::min(1.0f, it->remaining / 0.3f);
      const float top = fromTop ? y : y - bh;
      Draw2D::FillRect({(w - bw) * 0.5f, top, bw, bh}, Color(0, 0, 0, 0.75f * fade));
      toast.color = Color(1, 1, 1, fade);
      Draw2D::DrawText(text, {(w - bw) * 0.5f, top, bw, bh}, toast);
      y += fromTop ? bh + 12 : -(bh + 12);
    }
  }
}

}  // namespace platform
