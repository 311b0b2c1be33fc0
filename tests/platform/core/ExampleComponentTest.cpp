// The example at the top of Component.h, compiled and run, and held to the comment line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Channel.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/ControlRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace td {
namespace {

// ---- the example, as Component.h shows it ----
// A count shown on a label: raised over a channel, zeroed by a button.
class Tally : public ComponentOf<Tally> {  // ComponentOf: Clone() can copy it
 public:
  // A channel is a static member of the class that reacts to it; anyone may publish into it.
  static inline Channel<int> AddAction;  // _amount

  // Wired by the scene, as an editor would. A reference to another node or component is a
  // Handle: once the target is destroyed it reads as null instead of dangling.
  Handle<Text> countTxt;
  Handle<Button> resetBtn;

  // Declared once. Each time the component becomes active its reactions join their
  // channels in this order, just before OnEnable; they leave just before OnDisable.
  Tally() { Listen(AddAction, &Tally::AddReaction); }

  void Start() override {
    if (Button* b = resetBtn.Get()) {
      // A clone's button comes with the template's listener, already re-pointed at the clone.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(this, &Tally::OnResetClicked);
    }
  }
  // A copy made by Clone() points into its own subtree, not into the template's.
  void RemapReferences(const CloneMap& map) override {
    countTxt = map.Map(countTxt);
    resetBtn = map.Map(resetBtn);
  }
  // No Update: after its first frame the class is left out of the frame's update pass.

  int Count() const { return count; }

 private:
  void AddReaction(int _amount) { Show(count + _amount); }
  void OnResetClicked() { Show(0); }
  void Show(int value) {
    count = value;
    if (Text* t = countTxt.Get()) t->text = std::to_string(count);
  }

  int count = 0;
};

// The scene builds it, sets its fields and names its controls for the driver and tests.
Tally* BuildTally(Engine& engine, Node* parent) {
  Node* node = parent->AddChild("Tally");
  Tally* tally = node->AddComponent<Tally>();
  tally->countTxt = node->AddChild("countTxt")->AddComponent<Text>();
  tally->resetBtn = node->AddChild("resetBtn")->AddComponent<Button>();
  engine.Controls().Register("Tally.resetBtn", tally->resetBtn.Get());
  return tally;
}
// ---- end of the example ----

using SourceLines = std::vector<std::string>;

SourceLines ReadSourceLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  SourceLines out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The example's code lines in the leading comment of Component.h: from its first indented line
// to its last, with the comment marks taken off.
SourceLines ExampleInHeader(const SourceLines& header) {
  SourceLines out;
  size_t lastCode = 0;
  for (const std::string& line : header) {
    if (line.rfind("//", 0) != 0) {
      if (line.rfind("#pragma", 0) == 0) continue;
      break;
    }
    if (line.rfind("//   ", 0) == 0) {
      out.push_back(line.substr(5));
      lastCode = out.size();
    } else if (line == "//" && !out.empty()) {
      out.push_back("");
    } else if (!out.empty()) {
      break;
    }
  }
  out.resize(lastCode);
  return out;
}

SourceLines ExampleInThisFile(const SourceLines& self) {
  SourceLines out;
  bool in = false;
  for (const std::string& line : self) {
    if (line == "// ---- end of the example ----") break;
    if (in) out.push_back(line);
    if (line == "// ---- the example, as Component.h shows it ----") in = true;
  }
  return out;
}

TEST(ExampleComponentTest, TheCommentInComponentHeaderIsThisCode) {
  const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
  const SourceLines header = ReadSourceLines(here / ".." / ".." / ".." / "src" / "platform" / "core" / "Component.h");
  const SourceLines self = ReadSourceLines(__FILE__);
  ASSERT_FALSE(header.empty());
  const SourceLines shown = ExampleInHeader(header);
  const SourceLines compiled = ExampleInThisFile(self);
  ASSERT_GT(compiled.size(), 20u);
  for (size_t i = 0; i < std::min(shown.size(), compiled.size()); ++i) {
    if (shown[i] != compiled[i]) {
      ADD_FAILURE() << "line " << i + 1 << " of the example differs:\n  Component.h: " << shown[i]
                    << "\n  this file:   " << compiled[i];
      return;
    }
  }
  EXPECT_EQ(shown.size(), compiled.size()) << "one copy of the example is longer";
}

class TallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tally = BuildTally(engine, engine.Root());
    engine.StartScene();
    engine.RunFrame(1.0 / 60);
  }
  std::string Shown(const Tally* t) const { return t->countTxt->text; }
  Engine engine;
  Tally* tally = nullptr;
};

TEST_F(TallyTest, HearsItsChannelAndTheNamedButtonResetsIt) {
  Tally::AddAction.Publish(2);
  Tally::AddAction.Publish(3);
  EXPECT_EQ(tally->Count(), 5);
  EXPECT_EQ(Shown(tally), "5");
  auto* reset = dynamic_cast<Button*>(engine.Controls().Find("Tally.resetBtn"));
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(reset->Press());
  EXPECT_EQ(tally->Count(), 0);
  EXPECT_EQ(Shown(tally), "0");
}

TEST_F(TallyTest, StopsHearingWhileInactiveAndOnceDestroyed) {
  tally->GetNode()->SetActive(false);
  Tally::AddAction.Publish(4);
  EXPECT_EQ(tally->Count(), 0);
  tally->GetNode()->SetActive(true);
  Tally::AddAction.Publish(4);
  EXPECT_EQ(tally->Count(), 4);
  engine.Destroy(tally->GetNode());
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(Tally::AddAction.Count(), 0u);
}

TEST_F(TallyTest, ALabelThatIsGoneIsSkipped) {
  engine.Destroy(tally->countTxt->GetNode());
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(tally->countTxt);
  Tally::AddAction.Publish(1);
  EXPECT_EQ(tally->Count(), 1);
}

TEST_F(TallyTest, ACloneHearsAsItselfAndShowsOnItsOwnLabelAndButton) {
  Tally::AddAction.Publish(1);
  Node* copyNode = engine.Clone(tally->GetNode(), engine.Root());
  auto* copy = copyNode->GetComponent<Tally>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->countTxt->GetNode()->Parent(), copyNode);
  engine.RunFrame(1.0 / 60);
  Tally::AddAction.Publish(10);
  EXPECT_EQ(tally->Count(), 11);
  EXPECT_EQ(copy->Count(), 11);  // the count was copied with the rest
  EXPECT_EQ(Shown(tally), "11");
  EXPECT_EQ(Shown(copy), "11");
  EXPECT_TRUE(copy->resetBtn->Press());
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_EQ(tally->Count(), 11);
  EXPECT_EQ(Shown(tally), "11");
}

}  // namespace
}  // namespace td
