#include "app/native/DesktopMain.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include "app/common/Host.h"
#include "app/native/NativeStore.h"
#include "app/native/PngWriter.h"
#include "platform/Log.h"

namespace td {

namespace {
Engine* g_engine = nullptr;

void OnIconify(GLFWwindow*, int iconified) {
  if (g_engine) g_engine->NotifyPause(iconified == GLFW_TRUE);
}
void OnFocus(GLFWwindow*, int focused) {
  if (g_engine) g_engine->NotifyPause(focused != GLFW_TRUE);
}

bool WriteScreenshot(GLFWwindow* window, const std::string& file) {
  int w, h;
  glfwGetFramebufferSize(window, &w, &h);
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return WritePngFlipped(file, w, h, pixels);
}
}  // namespace

int RunDesktop(const Options& options) {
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
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, "Times Duel", nullptr, nullptr);
  if (!window) {
    std::fprintf(stderr, "timesduel: no OpenGL ES 2 context on this display; use --headless for the driver\n");
    glfwTerminate();
    return 2;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  std::string error;
  auto host = Host::Create(options, error, NativeStoreFactory(options));
  if (!host) {
    std::fprintf(stderr, "%s\n", error.c_str());
    glfwDestroyWindow(window);
    glfwTerminate();
    return 2;
  }
  Engine& engine = host->GetEngine();
  engine.Log().SetEcho([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  g_engine = &engine;
  glfwSetWindowIconifyCallback(window, OnIconify);
  glfwSetWindowFocusCallback(window, OnFocus);
  engine.SetDrawHandler([window] {
    int w, h;
    glfwGetFramebufferSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.33f, 0.62f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  });

  const bool screenshot = !options.screenshotFile.empty();
  int exitCode = 0;
  double last = glfwGetTime();
  while (!glfwWindowShouldClose(window)) {
    glfwPollEvents();
    double now = glfwGetTime();
    // A screenshot run steps fixed frames so that the picture shows the same moment every time.
    double dt = screenshot ? 1.0 / 60.0 : now - last;
    last = now;
    engine.RunFrame(dt > 0.25 ? 0.25 : dt);
    if (screenshot && engine.Clock().time + 1e-9 >= options.screenshotAfter) {
      if (!WriteScreenshot(window, options.screenshotFile)) {
        std::fprintf(stderr, "timesduel: cannot write the screenshot %s\n", options.screenshotFile.c_str());
        exitCode = 1;
      }
      break;
    }
    glfwSwapBuffers(window);
  }
  engine.NotifyQuit();
  g_engine = nullptr;
  host.reset();
  glfwDestroyWindow(window);
  glfwTerminate();
  return exitCode;
}

}  // namespace td
