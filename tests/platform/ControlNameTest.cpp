#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/TypeName.h"

struct GlobalPanel {};

namespace td {
namespace typename_probe::inner {
struct NestedPanel {};
}  // namespace typename_probe::inner

namespace {

struct PanelBase : Component {
  Handle<Component> closeBtn;
};
// The field is the base's, the name the class's own, as for each of the lobby's tabs.
struct StorePanel : PanelBase {
  Handle<Component> buyBtn;
  int cells = 0;
};

// Worked out by the compiler: a name that came out wrong would fail the build, not a test.
static_assert(TypeName<StorePanel>() == "StorePanel");

TEST(ControlNameTest, TypeNamesLoseTheirNamespacesOnAnyCompiler) {
  EXPECT_EQ(TypeName<GlobalPanel>(), "GlobalPanel");
  EXPECT_EQ(TypeName<typename_probe::inner::NestedPanel>(), "NestedPanel");
  EXPECT_EQ(TypeName<StorePanel>(), "StorePanel") << "inside an anonymous namespace";
}

TEST(ControlNameTest, EveryFormSpellsTheDriversName) {
  const struct {
    std::string made;
    const char* expected;
  } cases[] = {
      {TD_CONTROL(StorePanel, buyBtn), "StorePanel.buyBtn"},
      {TD_CONTROL(StorePanel, closeBtn), "StorePanel.closeBtn"},
      {TD_CONTROL(StorePanel, cells).At(0), "StorePanel.cells[0]"},
      {TD_CONTROL(StorePanel, cells).At(24), "StorePanel.cells[24]"},
      {TD_KEYED_CONTROL(StorePanel, "Health", buyBtn), "StorePanel[Health].buyBtn"},
      {TD_KEYED_CONTROL(StorePanel, std::to_string(3), closeBtn), "StorePanel[3].closeBtn"},
      {ControlName::Local("Gallery", "slider"), "Gallery.slider"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(ControlNameTest, ARegisteredControlIsFoundByTheMadeName) {
  ControlRegistry controls;
  StorePanel panel;
  controls.Register(TD_CONTROL(StorePanel, buyBtn), &panel);
  EXPECT_EQ(controls.Find("StorePanel.buyBtn"), &panel);
  EXPECT_EQ(controls.Find(TD_CONTROL(StorePanel, closeBtn).Text()), nullptr);
}

}  // namespace
}  // namespace td
