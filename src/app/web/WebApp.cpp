#include "app/web/WebApp.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

#include "app/web/WebPage.h"
#include "platform/Log.h"
#include "platform/WebStore.h"

namespace td {

bool WebApp::Start() {
  std::string error;
  if (!canvas_.Create(error)) {
    WebPage::ShowError(error);
    return false;
  }
  host_ = Host::Create(Options{}, error, [](LogStream& log) { return WebStore::Open(log); });
  if (!host_) {
    WebPage::ShowError(error);
    return false;
  }
  Engine& engine = host_->GetEngine();
  // Every entry goes to console.log with its type in front: a game Error is not a page fault.
  engine.Log().SetEcho([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  engine.SetDrawHandler([this] { Draw(); });
  WebPage::Install(Driver::kMaxLineBytes);
  lastMs_ = emscripten_get_now();
  emscripten_set_main_loop_arg(&WebApp::FrameThunk, this, 0, EM_FALSE);
  return true;
}

void WebApp::FrameThunk(void* self) { static_cast<WebApp*>(self)->Frame(); }

void WebApp::Frame() {
  double now = emscripten_get_now();
  // A tab coming back from the background would otherwise jump the game by minutes.
  double dt = std::clamp((now - lastMs_) / 1000.0, 0.0, kMaxFrameSeconds);
  lastMs_ = now;
  canvas_.FitToDisplay();
  host_->GetEngine().RunFrame(dt);
  if (!ready_) {
    ready_ = true;
    WebPage::MarkReady();
  }
}

void WebApp::Draw() {
  if (inCommand_) return;
  glViewport(0, 0, canvas_.Width(), canvas_.Height());
  glClearColor(0.33f, 0.62f, 0.92f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const std::string& WebApp::Command(std::string_view line) {
  if (!host_) {
    reply_ = R"({"ok":false,"error":"the game is not running"})";
    return reply_;
  }
  inCommand_ = true;
  reply_ = host_->GetDriver().Handle(line);
  inCommand_ = false;
  return reply_;
}

void WebApp::SetHidden(bool hidden) {
  if (host_) host_->GetEngine().NotifyPause(hidden);
}

void WebApp::Quit() {
  if (host_) host_->GetEngine().NotifyQuit();
}

}  // namespace td
