#include "app/native/DesktopMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include "app/common/FramePacer.h"
#include "app/common/Host.h"
#include "app/native/DesktopInput.h"
#include "app/native/FrameProfile.h"
#include "app/native/NativeStore.h"
#include "app/native/PngWriter.h"
#include "app/native/TerminationSignals.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/gl/Renderer.h"

namespace td::embedded {
void RegisterAll();
}

namespace td {

namespace {

bool WriteScreenshot(GLFWwindow* window, const std::string& file) {
  int w, h;
  glfwGetFramebufferSize(window, &w, &h);
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The picture is opaque, whatever alpha the framebuffer keeps.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return WritePngFlipped(file, w, h, pixels);
}

GLFWwindow* OpenWindow(const Options& options, int samples) {
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, samples);
  GLFWwindow* w = glfwCreateWindow(options.width, options.height, "Times Duel", nullptr, nullptr);
  if (w) glfwMakeContextCurrent(w);
  return w;
}

bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

// Smooth edges on the low-poly shapes where a GPU gives them for nothing; a software renderer
// would pay for them with half its frame rate, so it draws plain edges.
GLFWwindow* OpenBestWindow(const Options& options) {
  if (GLFWwindow* w = OpenWindow(options, 4)) {
    if (!SoftwareRenderer()) return w;
    glfwDestroyWindow(w);
  }
  return OpenWindow(options, 0);
}

// The shortest time from one frame's start to the next. A swap that waits for the display paces
// the loop by itself; one that does not (a virtual display, vsync off) would let it draw flat out,
// so the loop sleeps to the display's rate: 60 frames a second where the display tells none.
double FramePeriod() {
  int hz = 0;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) hz = mode->refreshRate;
  return 1.0 / std::clamp(hz, 60, 240);
}

// A still screen is not redrawn, but now and then it is anyway: whatever a window system or driver
// did to the shown buffer without saying so lasts no longer than this.
constexpr double kStillRedrawSeconds = 3.0;

// Set when the window system says the window's pixels were lost (uncovered, for instance).
bool g_windowDamaged = false;

int Fail(const std::string& line, GLFWwindow* window) {
  std::fprintf(stderr, "%s\n", line.c_str());
  if (window) glfwDestroyWindow(window);
  glfwTerminate();
  return 2;
}

}  // namespace

int RunDesktop(const Options& options) {
  InstallTerminationSignals();
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::fprintf(stderr, "timesduel: no display to open a window on; use --headless for the driver\n");
    return 2;
  }
  if (!glfwInit()) {
    std::fprintf(stderr, "timesduel: cannot open a window on this display; use --headless for the driver\n");
    return 2;
  }
  GLFWwindow* window = OpenBestWindow(options);
  if (!window) return Fail("timesduel: no OpenGL ES 2 context on this display; use --headless for the driver", nullptr);
  const bool profiling = options.profileFrames > 0;
  glfwSwapInterval(profiling ? 0 : 1);

  embedded::RegisterAll();
  std::string error;
  auto renderer = Renderer::Create(error);
  if (!renderer) return Fail("timesduel: " + error, window);
  auto host = Host::Create(options, error, NativeStoreFactory(options));
  if (!host) return Fail(error, window);
  if (!renderer->Ready(error)) return Fail("timesduel: " + error, window);
  Engine& engine = host->GetEngine();

  DesktopInput input(window, engine);
  glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { g_windowDamaged = true; });
  FrameProfile profile(options.profileFrames);
  const bool screenshot = !options.screenshotFile.empty();
  // Screenshots and profiles read or time every frame's drawing, so they draw every frame.
  const bool drawEveryFrame = screenshot || profiling;
  bool drew = false;
  double lastDrawn = glfwGetTime();
  engine.SetDrawHandler([&] {
    int w, h;
    glfwGetFramebufferSize(window, &w, &h);
    const double start = glfwGetTime();
    renderer->Build(engine, w, h);
    profile.AddBuild(glfwGetTime() - start);
    if (drawEveryFrame || g_windowDamaged || start - lastDrawn >= kStillRedrawSeconds) renderer->ForgetShown();
    g_windowDamaged = false;
    drew = renderer->SubmitIfChanged();
    if (drew) lastDrawn = start;
    // Only after a drawn frame, since on a still screen a baked glyph would call for a redraw, or
    // one that left out a picture still being painted, which is painted first. Screenshots warm up
    // one step a frame, so that the same build takes the same pictures, and paint what they show.
    if (drew || renderer->WantsWarmUp()) {
      renderer->WarmUp(screenshot ? 0 : FrameBuilder::kWarmUpShareSeconds);
      if (!screenshot) renderer->Builder().DefersPictures();
    }
  });

  FramePacer pacer(FramePeriod());
  int exitCode = 0;
  double last = glfwGetTime();
  while (!glfwWindowShouldClose(window) && !TerminationSignal()) {
    glfwPollEvents();
    if (input.Minimised()) {
      // Nothing to show and the game is paused: wait for the window to come back.
      glfwWaitEventsTimeout(0.25);
      last = glfwGetTime();
      continue;
    }
    input.UpdateScreenSize();
    const double now = glfwGetTime();
    // Screenshots and profiles step fixed frames, so that they show the same moment every time.
    const double dt = screenshot || profiling ? 1.0 / 60.0 : std::min(now - last, 0.25);
    last = now;
    // Counted in frames shown, so that a moment in a paused game can be taken too.
    const bool measured = profiling && engine.Clock().unscaledTime + 1e-9 >= options.screenshotAfter;
    engine.RunFrame(dt);
    if (screenshot && engine.Clock().unscaledTime + 1e-9 >= options.screenshotAfter) {
      if (!WriteScreenshot(window, options.screenshotFile)) {
        std::fprintf(stderr, "timesduel: cannot write the screenshot %s\n", options.screenshotFile.c_str());
        exitCode = 1;
      }
      break;
    }
    // The game thread's own share of the frame: what is left is the wait for the GPU.
    const double worked = glfwGetTime() - now;
    // Every frame of a profile waits for its drawing, those before the measured ones too: else the
    // first measured frame would wait for the one before it as well.
    if (profiling) glFinish();
    if (drew) glfwSwapBuffers(window);
    if (!drawEveryFrame) {
      // Input that comes in meanwhile is taken at once and handled by the next frame.
      double woke = glfwGetTime();
      const double wake = pacer.WakeTime(now, woke);
      if (woke < wake) {
        for (; woke < wake; woke = glfwGetTime()) glfwWaitEventsTimeout(wake - woke);
        pacer.Woke(wake, woke);
      }
    }
    if (measured) {
      int w, h;
      glfwGetFramebufferSize(window, &w, &h);
      profile.AddFrame(glfwGetTime() - now, worked, w, h, renderer->Stats());
      if (profile.Done()) {
        std::printf("%s\n", profile.Report().c_str());
        break;
      }
    } else {
      profile.DiscardBuild();
    }
  }
  engine.NotifyQuit();
  // As the driver's quit: a save that failed on the way out is no clean exit.
  if (engine.Store().HasUnsavedChanges()) exitCode = 1;
  engine.SetDrawHandler(nullptr);
  glfwSetWindowRefreshCallback(window, nullptr);
  host.reset();
  renderer.reset();
  glfwDestroyWindow(window);
  glfwTerminate();
  FinishTermination();
  return exitCode;
}

}  // namespace td
