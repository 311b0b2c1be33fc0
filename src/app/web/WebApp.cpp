#include "app/web/WebApp.h"

#include <GLES2/gl2.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

#include "app/web/WebKeys.h"
#include "data/DataSO.h"
#include "app/web/WebPage.h"
#include "platform/audio/Audio.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/storage/WebStore.h"

namespace td::embedded {
void RegisterAll();
}

// The browser's (and so the system's) wish for less motion.
EM_JS(int, td_prefers_reduced_motion, (), {
  return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

namespace td {

namespace {
// The renderer cannot work in this browser: said on the page and in the console. False, for Start.
bool CannotDraw(const std::string& error) {
  std::puts(("timesduel: " + error).c_str());
  WebPage::ShowError("This browser cannot show the game: " + error);
  return false;
}
}  // namespace

bool WebApp::Start() {
  WebPage::MarkStartStep("main");
  std::string error;
  if (!canvas_.Create(error)) {
    WebPage::ShowError(error);
    return false;
  }
  WebPage::MarkStartStep("canvas");
  embedded::RegisterAll();
  renderer_ = Renderer::Create(error);
  if (!renderer_) return CannotDraw(error);
  WebPage::MarkStartStep("renderer");
  Options options;
  // index.html?gallery shows what the renderer draws instead of the game.
  options.gallery = WebPage::HasQueryFlag("gallery");
  // The sound device opens once the first frame is out: opening it costs a slow phone a few dozen
  // milliseconds that the first frame need not wait for.
  options.soundLater = true;
  soundToOpen_ = !options.gallery;
  // The page has no files and nothing gives it a --config path: its tuning is the built-in one.
  const auto noFiles = [](const std::string&, std::string&, std::string& problem) {
    problem = "cannot be read (the page reads no files)";
    return false;
  };
  host_ = Host::Create(options, error, [](LogStream& log) { return WebStore::Open(log); }, noFiles);
  if (!host_) {
    WebPage::ShowError(error);
    return false;
  }
  // The browser compiled the shaders while the scene was built; what is left of the wait counts
  // with the scene.
  if (!renderer_->Ready(error)) return CannotDraw(error);
  WebPage::MarkStartStep("scene");
  Engine& engine = host_->GetEngine();
  // Every entry goes to console.log with its type in front: a game Error is not a page fault.
  engine.Log().SetEcho([](const std::string& line) { std::puts(line.c_str()); });
  engine.SetDrawHandler([this] { Draw(); });
  textEntry_ = std::make_unique<WebTextEntry>(engine.GetInput());
  WebPage::Install(Driver::kMaxLineBytes);
  lastMs_ = emscripten_get_now();
  // The page's own animation frames rather than emscripten's main loop, whose script (with the
  // fullscreen, pointer lock and picture decoding helpers it brings) the game would never use.
  emscripten_request_animation_frame_loop(&WebApp::FrameThunk, this);
  return true;
}

EM_BOOL WebApp::FrameThunk(double, void* self) {
  static_cast<WebApp*>(self)->Frame();
  return EM_TRUE;
}

void WebApp::Frame() {
  double now = emscripten_get_now();
  // A tab coming back from the background would otherwise jump the game by minutes.
  double dt = std::clamp((now - lastMs_) / 1000.0, 0.0, kMaxFrameSeconds);
  lastMs_ = now;
  canvas_.FitToDisplay();
  Engine& engine = host_->GetEngine();
  if (ready_ && soundToOpen_) {
    soundToOpen_ = false;
    engine.Sound().OpenDevice(engine.Log());
  }
  engine.GetInput().SetScreenSize({float(canvas_.Width()), float(canvas_.Height())});
  engine.GetInput().SetSafeInsets({canvas_.SafeTop(), canvas_.SafeBottom(), canvas_.SafeLeft(), canvas_.SafeRight()});
  // The player may change it at any time; once a second is soon enough for effects to follow.
  if (now - lastMotionCheckMs_ >= 1000) {
    lastMotionCheckMs_ = now;
    host_->GetDataSO().SetSystemReducesMotion(td_prefers_reduced_motion() != 0);
  }
  engine.RunFrame(dt);
  SyncTextEntry();
  if (!ready_) {
    ready_ = true;
    WebPage::MarkReady();
  }
}

// A frame that changes nothing on screen leaves the canvas alone: the browser keeps showing what
// was drawn last and composites nothing new.
void WebApp::Draw() {
  if (inCommand_) return;
  if (!ready_) WebPage::MarkStartStep("update");
  renderer_->Build(host_->GetEngine(), canvas_.Width(), canvas_.Height());
  if (!ready_) WebPage::MarkStartStep("build");
  // Only after a drawn frame, since on a still screen a baked glyph would call for a redraw, or
  // one that left out a picture still being painted, which is painted first. Not after the first,
  // which should reach the page as soon as it can.
  if ((renderer_->SubmitIfChanged() || renderer_->WantsWarmUp()) && ready_) {
    renderer_->WarmUp();
    renderer_->Builder().DefersPictures();
  }
}

const std::string& WebApp::Command(std::string_view line) {
  if (!host_) {
    reply_ = R"({"ok":false,"error":"the game is not running"})";
    return reply_;
  }
  inCommand_ = true;
  reply_ = host_->GetDriver().Handle(line);
  inCommand_ = false;
  SyncTextEntry();
  return reply_;
}

void WebApp::SetHidden(bool hidden) {
  if (host_) host_->GetEngine().NotifyPause(hidden);
}

void WebApp::Quit() {
  if (host_) host_->GetEngine().NotifyQuit();
}

void WebApp::PointerEvent(int phase, double x, double y, bool touch) {
  if (!host_) return;
  Input& input = host_->GetEngine().GetInput();
  const Vec2 p{float(x), float(y)};
  if (phase == kPointerDown) {
    input.SetTouchScreen(touch);
    input.PointerDown(p);
  } else if (phase == kPointerUp) {
    input.PointerUp(p);
  } else {
    input.PointerMove(p);
  }
}

bool WebApp::KeyEvent(std::string_view domKey) {
  if (!host_) return false;
  const auto key = KeyFromDomName(domKey);
  if (key) host_->GetEngine().GetInput().KeyDown(*key);
  return key.has_value();
}

void WebApp::TypedChar(char32_t codePoint) {
  if (host_) host_->GetEngine().GetInput().TypeChar(codePoint);
}

void WebApp::SyncTextEntry() {
  if (!textEntry_) return;
  WebTextEntry::Overlay now = textEntry_->Current();
  if (now == shownEntry_) return;
  shownEntry_ = std::move(now);
  WebPage::ShowTextEntry(shownEntry_, textEntry_->SelectionStartUtf16(), textEntry_->CaretUtf16());
}

bool WebApp::FocusTextEntryAt(double x, double y) {
  if (!textEntry_ || !textEntry_->FocusAt({float(x), float(y)})) return false;
  SyncTextEntry();
  return true;
}

const std::string& WebApp::TextEntryInput(std::string_view text, std::string_view beforeCaret) {
  static const std::string kNone;
  if (!textEntry_) return kNone;
  const std::string& kept = textEntry_->Mirror(text, beforeCaret);
  // The page already shows what the player typed; only a filtered-out character needs telling.
  shownEntry_ = textEntry_->Current();
  return kept;
}

bool WebApp::TextEntryKeepsFocusAt(double x, double y) const {
  return textEntry_ && textEntry_->KeepsFocusAt({float(x), float(y)});
}

size_t WebApp::TextEntryCaret() const { return textEntry_ ? textEntry_->CaretUtf16() : 0; }

void WebApp::TextEntryKey(int key) {
  if (!textEntry_) return;
  if (key == kEntrySubmit)
    textEntry_->Submit();
  else if (key == kEntryEscape)
    textEntry_->Escape();
  else
    textEntry_->Leave();
  SyncTextEntry();
}

}  // namespace td
