// The log panel: the composed report, one error at a time, and a container that Show opens,
// the panel switcher's Hide leaves alone and the close button closes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/UI_LogPanel.h"

namespace td {
namespace {

// The component sits on the root and not on the container, so it can take a report while the
// container is closed. The container starts closed, as the tests of Show and of the text need.
struct LogPanelScene {
  Engine engine;
  Node* root = engine.Root()->AddChild("UI_LogPanel");
  UI_LogPanel* panel = root->AddComponent<UI_LogPanel>();
  Node* container = root->AddChild("Container");
  Text* text = container->AddChild("LogTxt")->AddComponent<Text>();
  Button* close = container->AddChild("CloseBtn")->AddComponent<Button>();

  LogPanelScene() {
    container->SetActive(false);
    panel->container = container;
    panel->logTxt = text;
    panel->closeBtn = close;
    engine.StartScene();
  }
};

// Taken from the application, so the expected texts hold whatever the version is.
const std::string kVersionLine = std::string("Version: ") + Application::Version() + "\n";

TEST(LogPanelTest, ComposesVersionConditionStackTraceAndType) {
  struct Case {
    std::string condition, stackTrace;
    LogType type;
    std::string expected;
  };
  // The cases cover a trace of several lines, empty fields, which still get their labels, and a
  // condition that holds a blank line itself, which is passed on as it is.
  const Case cases[] = {
      {"boom", "at Foo()\nat Bar()", LogType::Error,
       kVersionLine + "Condition: boom\n\nStackTrace: at Foo()\nat Bar()\n\nLogType: Error"},
      {"", "", LogType::Exception, kVersionLine + "Condition: \n\nStackTrace: \n\nLogType: Exception"},
      {"a\n\nb", "", LogType::Assert, kVersionLine + "Condition: a\n\nb\n\nStackTrace: \n\nLogType: Assert"},
  };
  for (const Case& c : cases) {
    // A new scene for each case starts with an empty label, so no text from the case before can
    // satisfy the check.
    LogPanelScene s;
    UI_LogPanel::UpdateUIAction.Publish(c.condition, c.stackTrace, c.type);
    EXPECT_EQ(s.text->text, c.expected);
  }
}

TEST(LogPanelTest, TheLabelHoldsOnlyTheLatestError) {
  LogPanelScene s;
  UI_LogPanel::UpdateUIAction.Publish("first", "trace one", LogType::Error);
  UI_LogPanel::UpdateUIAction.Publish("second", "", LogType::Exception);
  // The second report has an empty trace, so any piece of "trace one" left over would show up
  // here.
  EXPECT_EQ(s.text->text, kVersionLine + "Condition: second\n\nStackTrace: \n\nLogType: Exception");
  EXPECT_FALSE(s.container->ActiveSelf()) << "the text alone does not open the panel";
}

TEST(LogPanelTest, ShowOpensHideLeavesItAndTheCloseButtonCloses) {
  LogPanelScene s;
  EXPECT_EQ(s.panel->UIPanelType(), UIPanelType::Log);
  s.panel->Show();
  EXPECT_TRUE(s.container->ActiveSelf());
  // Hide has no effect on this panel's container. An error may be reported just before the game
  // changes panels, and the report would otherwise vanish with that change. Only the button closes
  // it.
  s.panel->Hide();
  EXPECT_TRUE(s.container->ActiveSelf()) << "a report outlasts the next panel switch";
  EXPECT_TRUE(s.close->Press());
  EXPECT_FALSE(s.container->ActiveSelf());
  s.panel->Show();
  EXPECT_TRUE(s.container->ActiveSelf()) << "the next error opens it again";
}

TEST(LogPanelTest, HearsNothingWhileInactive) {
  LogPanelScene s;
  s.root->SetActive(false);
  // The report is published while the root is inactive and is not kept for later: after
  // reactivation the label is still empty.
  UI_LogPanel::UpdateUIAction.Publish("unheard", "", LogType::Error);
  s.root->SetActive(true);
  EXPECT_EQ(s.text->text, "");
}

}  // namespace
}  // namespace td
