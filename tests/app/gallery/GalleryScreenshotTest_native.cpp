// The desktop program under a virtual X server: the gallery's screenshot is read back and probed
// at known places for known colours (a box's face, buttons in their states, a letter's stroke, a
// picture, the sky), so a blank, shifted or wrongly scaled frame fails. Skipped, saying why, only
// when no X server can be started here at all.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>

#include "platform/graphics/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "render/FontLibrary.h"
#include "render/UiBuilder.h"
#include "app/gallery/Gallery.h"

namespace td::embedded {
void RegisterAll();
}

namespace td {
namespace {

namespace fs = std::filesystem;
using namespace gallery;

fs::path Program() {
  if (const char* p = std::getenv("TD_TIMESDUEL"); p && *p) return p;
  return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "src" / "app" / "native" / "timesduel";
}

fs::path TempDir() {
  const char* base = std::getenv("TD_TEST_TMP");
  fs::path dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) / ("shot-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

// The exit status of a started program, or -1 when it had to be stopped after the time given.
int Wait(pid_t pid, int seconds);

// Runs a program with extra environment, standard error to a file; its exit status, or -1 when it
// had to be stopped after the time given.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& errors, int seconds) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return Wait(pid, seconds);
}

// Starts a program without waiting for it; -1 when it cannot.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& errors) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A player's mouse on the virtual display, through the XTest extension (libXtst comes with
// Xvfb). Loaded at run time, so the tests need no X headers to build.
class FakeMouse {
 public:
  explicit FakeMouse(const std::string& display) {
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
    sync_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XSync"));
    root_ = reinterpret_cast<unsigned long (*)(void*)>(dlsym(x11_, "XDefaultRootWindow"));
    tree_ = reinterpret_cast<int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*)>(
        dlsym(x11_, "XQueryTree"));
    free_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFree"));
    translate_ = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, int, int, int*, int*, unsigned long*)>(
        dlsym(x11_, "XTranslateCoordinates"));
    geometry_ = reinterpret_cast<int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*)>(
        dlsym(x11_, "XGetGeometry"));
    motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
    image_ = reinterpret_cast<ImageHead* (*)(void*, unsigned long, int, int, unsigned, unsigned, unsigned long, int)>(
        dlsym(x11_, "XGetImage"));
    if (open_ && close_ && sync_ && root_ && tree_ && free_ && translate_ && geometry_ && motion_ && button_) display_ = open_(display.c_str());
  }
  ~FakeMouse() {
    if (display_) close_(display_);
    if (xtst_) dlclose(xtst_);
    if (x11_) dlclose(x11_);
  }
  bool Ready() const { return display_ != nullptr; }
  void Settle() {
    sync_(display_, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }

  // Where the corner of the top-level window of that size lies, once there is one.
  bool WaitForWindow(int seconds, unsigned width, unsigned height, int& x, int& y) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      unsigned long root = root_(display_), parent = 0, child = 0;
      unsigned long* children = nullptr;
      unsigned count = 0;
      bool found = false;
      if (tree_(display_, root_(display_), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
          unsigned long r = 0;
          int gx = 0, gy = 0;
          unsigned w = 0, h = 0, border = 0, depth = 0;
          if (geometry_(display_, children[i], &r, &gx, &gy, &w, &h, &border, &depth) && w == width && h == height)
            found = translate_(display_, children[i], root, 0, 0, &x, &y, &child) != 0;
        }
        if (children) free_(children);
      }
      if (found) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits until the screen shows about that colour at (x, y): the window is mapped and drawing,
  // so a click now reaches it.
  bool WaitForColour(int x, int y, Color want, float tolerance, int seconds) {
    if (!image_) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (ImageHead* img = image_(display_, root_(display_), x, y, 1, 1, ~0ul, kZPixmap)) {
        bool match = false;
        if (img->data && img->bitsPerPixel == 32 && img->byteOrder == kLsbFirst) {
          const auto* p = reinterpret_cast<const unsigned char*>(img->data);
          const Color got{p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, 1};
          match = std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
                  std::fabs(got.b - want.b) <= tolerance;
        }
        free_(img->data);
        free_(img);
        if (match) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Each step sent and seen by the server before the next, as a hand would.
  void Click(int x, int y) {
    motion_(display_, -1, x, y, 0);
    Settle();
    button_(display_, 1, 1, 0);
    Settle();
    button_(display_, 1, 0, 0);
    Settle();
  }

 private:
  // The leading fields of Xlib's image record, as its ABI lays them out.
  struct ImageHead {
    int width, height, xoffset, format;
    char* data;
    int byteOrder, bitmapUnit, bitmapBitOrder, bitmapPad, depth, bytesPerLine, bitsPerPixel;
  };
  static constexpr int kZPixmap = 2, kLsbFirst = 0;
  ImageHead* (*image_)(void*, unsigned long, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
  void* (*open_)(const char*) = nullptr;
  int (*close_)(void*) = nullptr;
  int (*sync_)(void*, int) = nullptr;
  unsigned long (*root_)(void*) = nullptr;
  int (*tree_)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*) = nullptr;
  int (*free_)(void*) = nullptr;
  int (*translate_)(void*, unsigned long, unsigned long, int, int, int*, int*, unsigned long*) = nullptr;
  int (*geometry_)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
  int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
  int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An X server of our own on a display it picks itself, so parallel tests never collide.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "no pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, 2), dup2(quiet, 1);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2048x2048x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
      int status = 0;
      const bool exited = waitpid(pid_, &status, WNOHANG) == pid_;
      problem_ = exited && WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed (Debian package xvfb)"
                                                                            : "Xvfb did not start within 15 s";
      if (!exited) Stop();
      pid_ = -1;
      return;
    }
    display_ = ":" + number;
  }
  ~VirtualDisplay() { Stop(); }
  const std::string& Display() const { return display_; }
  const std::string& Problem() const { return problem_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string display_, problem_;
};

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  UiRect area;  // where the canvas (and the 3D view) lies, screen pixels
  float scale = 1;

  Color At(float x, float y) const {
    const int ix = std::clamp(static_cast<int>(x), 0, width - 1), iy = std::clamp(static_cast<int>(y), 0, height - 1);
    const unsigned char* p = &rgb[(size_t(iy) * width + ix) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // A point of the canvas, measured from its top-left corner, y down.
  Color AtCanvas(Vec2 p) const { return At(area.xMin + p.x * scale, area.yMin + p.y * scale); }
};

::testing::AssertionResult Near(Color got, Color want, float slack, const char* what) {
  const float d = std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)}) * 255;
  if (d <= slack * 255) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": got (" << std::lround(got.r * 255) << ", " << std::lround(got.g * 255) << ", "
                                       << std::lround(got.b * 255) << "), want (" << std::lround(want.r * 255) << ", "
                                       << std::lround(want.g * 255) << ", " << std::lround(want.b * 255) << ")";
}

class GalleryScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Program())) << Program() << " is not built";
    if (!display.Problem().empty()) GTEST_SKIP() << "no X server for the window test: " << display.Problem();
  }

  static Shot Read(const fs::path& png) {
    Shot shot;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    EXPECT_TRUE(pixels) << "no readable PNG at " << png;
    if (!pixels) return shot;
    shot.width = w;
    shot.height = h;
    shot.rgb.assign(pixels, pixels + size_t(w) * h * 3);
    stbi_image_free(pixels);
    shot.area = Canvas::AreaFor({float(w), float(h)}, kReferenceCanvasSize);
    shot.scale = Canvas::ScaleFor({float(w), float(h)}, kReferenceCanvasSize);
    return shot;
  }

  Shot Take(int width, int height, double after = 1.5) {
    const fs::path dir = TempDir();
    const fs::path png = dir / ("gallery-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    const fs::path errors = dir / "stderr.txt";
    fs::remove(png);
    std::ostringstream seconds;
    seconds << after;
    // Under the sanitizers the GL driver's own allocations show as leaks from modules unloaded by
    // then, nameless and so beyond suppressing; the same code runs leak-checked in the unit tests.
    const int status = RunProgram({Program().string(), "--gallery", "--screenshot", png.string(), "--after", seconds.str(), "--size",
                            std::to_string(width) + "x" + std::to_string(height)},
                           {"DISPLAY=" + display.Display(), "ASAN_OPTIONS=detect_leaks=0"}, errors, 120);
    EXPECT_EQ(status, 0) << Slurp(errors);
    return Read(png);
  }

  // Where a world point lands in the picture, seen by the gallery's camera (its right on the
  // right, its up above), in screen pixels.
  static Vec2 Project(const Shot& s, Vec3 world) {
    const Quat r = Quat::LookRotation(kCameraTarget - kCameraPosition);
    const Vec3 d = world - kCameraPosition;
    const Vec3 view{Dot(d, r * Vec3::Right()), Dot(d, r * Vec3::Up()), -Dot(d, r * Vec3::Forward())};
    Camera lens;
    lens.SetFieldOfView(kCameraFieldOfView);
    const Mat4 p = lens.Projection(s.area.Width() / s.area.Height());
    const float x = p.m[0] * view.x + p.m[8] * view.z, y = p.m[5] * view.y + p.m[9] * view.z, w = -view.z;
    return {s.area.xMin + (x / w + 1) / 2 * s.area.Width(), s.area.yMin + (1 - y / w) / 2 * s.area.Height()};
  }

  void CheckGallery(const Shot& s, const std::string& size) {
    SCOPED_TRACE(size);
    ASSERT_FALSE(s.rgb.empty());
    const Color pressedTint = Selectable{}.pressedColor;
    auto left = [](Box b) { return Vec2{b.x + 40, b.y + b.height / 2}; };
    EXPECT_TRUE(Near(s.AtCanvas(left(kPrimaryButton)), kPrimary, 0.02f, "primary button"));
    EXPECT_TRUE(Near(s.AtCanvas(left(kSecondaryButton)), kSecondary, 0.02f, "secondary button"));
    EXPECT_TRUE(Near(s.AtCanvas(left(kDisabledButton)), UiBuilder::kDisabledColor, 0.02f, "button that cannot be pressed"));
    EXPECT_TRUE(Near(s.AtCanvas(left(kPressedButton)),
                     Color{kSecondary.r * pressedTint.r, kSecondary.g * pressedTint.g, kSecondary.b * pressedTint.b, 1}, 0.02f,
                     "pressed button"));
    // Between the buttons: the panel, nearly opaque over the 3D view.
    EXPECT_TRUE(Near(s.AtCanvas({540, kPrimaryButton.y + 110}), kPanel, 0.1f, "panel"));

    // The sky's gradient at the top right, where nothing covers it.
    const float y = s.area.yMin + 30 * s.scale;
    const float t = (y - s.area.yMin) / s.area.Height();
    EXPECT_TRUE(Near(s.At(s.area.xMax - 20 * s.scale, y), Lerp(kSkyTop, kSkyBottom, t), 0.015f, "sky"));

    // The box's face toward the camera and the sphere's middle, lit but still their hue.
    const Color box = s.At(Project(s, kBoxPosition - Vec3{0, 0, kBoxSize / 2}).x, Project(s, kBoxPosition - Vec3{0, 0, kBoxSize / 2}).y);
    EXPECT_GT(box.r, 0.55f) << "box face";
    EXPECT_LT(box.g, box.r * 0.5f) << "box face";
    EXPECT_LT(box.b, box.r * 0.5f) << "box face";
    const Vec2 sp = Project(s, kSpherePosition);
    const Color sphere = s.At(sp.x, sp.y);
    EXPECT_GT(sphere.b, sphere.r + 0.25f) << "sphere";
    EXPECT_GT(sphere.b, sphere.g + 0.1f) << "sphere";

    // Inside the stroke of the I that starts "INPUT", and just before it on the panel.
    embedded::RegisterAll();
    std::string error;
    auto fonts = FontLibrary::Load(FontLibrary::GameFaces(), error);
    ASSERT_TRUE(fonts) << error;
    const FontFace& face = fonts->Face(0);
    int x0, y0, x1, y1;
    ASSERT_TRUE(stbtt_GetGlyphBox(&face.Info(), face.GlyphIndex(U'I'), &x0, &y0, &x1, &y1));
    const float k = face.ScaleFor(kInputLabelSize);
    const Vec2 stem{kInputLabel.x + (x0 + x1) / 2 * k, kInputLabel.y + kInputLabel.height / 2};
    EXPECT_TRUE(Near(s.AtCanvas(stem), Color::White(), 0.06f, "letter I"));
    EXPECT_TRUE(Near(s.AtCanvas({kInputLabel.x - 10, stem.y}), kPanel, 0.1f, "before the letter"));

    // The task line: white letters with dark outlines over the 3D view.
    int white = 0, dark = 0, all = 0;
    for (float py = kTaskLabel.y; py < kTaskLabel.y + kTaskLabel.height; py += 2)
      for (float px = kTaskLabel.x; px < kTaskLabel.x + kTaskLabel.width; px += 2) {
        const Color c = s.AtCanvas({px, py});
        white += c.r > 0.92f && c.g > 0.92f && c.b > 0.92f;
        dark += c.r + c.g + c.b < 0.45f;
        ++all;
      }
    EXPECT_GT(white, all / 40) << "task letters";
    EXPECT_LT(white, all / 2) << "task letters";
    EXPECT_GT(dark, all / 80) << "task outlines";

    // The badge is filled clockwise from the top to 70 %: three o'clock is, half past ten is not.
    const Vec2 badge = kBadge.Centre();
    EXPECT_TRUE(Near(s.AtCanvas(badge + Vec2{35, 0}), kPrimary, 0.03f, "badge, filled part"));
    EXPECT_TRUE(Near(s.AtCanvas(badge + Vec2{-25, -25}), Color::Hex(0x1B2440), 0.03f, "badge, empty part"));
    // The generated picture's left stripe.
    EXPECT_TRUE(Near(s.AtCanvas({kFlag.x + kFlag.width / 6, kFlag.y + kFlag.height / 2}), kFlagLeft, 0.03f, "flag"));
  }

  VirtualDisplay display;
};

TEST_F(GalleryScreenshotTest, PortraitWindowsShowTheGalleryInPlace) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    const Shot s = Take(w, h);
    EXPECT_EQ(s.width, w);
    EXPECT_EQ(s.height, h);
    CheckGallery(s, std::to_string(w) + "x" + std::to_string(h));
  }
}

TEST_F(GalleryScreenshotTest, LandscapeWindowsAreLetterboxedWithTheSky) {
  const Shot s = Take(960, 540);
  ASSERT_EQ(s.width, 960);
  CheckGallery(s, "960x540");
  // The bars continue the sky's gradient beside the portrait view.
  for (float y : {30.0f, 270.0f, 510.0f}) {
    const Color want = Lerp(kSkyTop, kSkyBottom, (y - s.area.yMin) / s.area.Height());
    EXPECT_TRUE(Near(s.At(10, y), want, 0.015f, "left bar"));
    EXPECT_TRUE(Near(s.At(950, y), want, 0.015f, "right bar"));
  }
}

TEST_F(GalleryScreenshotTest, AClickInTheWindowReachesTheControlUnderIt) {
  FakeMouse mouse(display.Display());
  ASSERT_TRUE(mouse.Ready()) << "no XTest on " << display.Display();
  const fs::path dir = TempDir();
  const fs::path png = dir / "clicked.png", errors = dir / "clicked.txt";
  // Long enough in game time for the window to come up and take the click; a screenshot run
  // steps its frames as fast as it can.
  const pid_t program = Start({Program().string(), "--gallery", "--screenshot", png.string(), "--after", "12", "--size", "540x960"},
                              {"DISPLAY=" + display.Display(), "ASAN_OPTIONS=detect_leaks=0"}, errors);
  ASSERT_GT(program, 0);
  int x = 0, y = 0;
  const bool shown = mouse.WaitForWindow(30, 540, 960, x, y);
  const float k = 540.0f / 1080;
  // The sound switch starts off: the dark track shows where the knob will go.
  const bool drawn = shown && mouse.WaitForColour(x + static_cast<int>((560 + 128 - 30) * k), y + static_cast<int>((1600 + 32) * k),
                                                  Color::Hex(0x39456B), 0.06f, 60);
  if (drawn) mouse.Click(x + static_cast<int>((560 + 64) * k), y + static_cast<int>((1600 + 32) * k));
  const int status = Wait(program, 120);
  ASSERT_TRUE(shown) << "no window appeared: " << Slurp(errors);
  ASSERT_TRUE(drawn) << "the window never showed the gallery's switches";
  ASSERT_EQ(status, 0) << Slurp(errors);
  const Shot s = Read(png);
  ASSERT_FALSE(s.rgb.empty());
  // Switched on: the track is teal, its knob moved to the right.
  EXPECT_TRUE(Near(s.AtCanvas({560 + 20, 1600 + 32}), kSecondary, 0.03f, "sound switch after the click"));
  EXPECT_TRUE(Near(s.AtCanvas({560 + 128 - 30, 1600 + 32}), Color::White(), 0.03f, "its knob"));
}

TEST(DesktopProgramTest, WithoutADisplayItSaysSoAndNamesTheDriver) {
  ASSERT_TRUE(fs::exists(Program()));
  const fs::path errors = TempDir() / "no-display.txt";
  const int status = RunProgram({Program().string(), "--gallery"}, {"DISPLAY=", "WAYLAND_DISPLAY="}, errors, 30);
  EXPECT_EQ(status, 2);
  const std::string said = Slurp(errors);
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace td
