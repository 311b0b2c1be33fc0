/*
 * Pins the payload types of the game's static channels at compile time: each listed channel goes
 * through Is, which refuses to compile for another type and otherwise yields 1. The ones are added
 * up by group and compared with fixed totals, so a line dropped from the table breaks the build
 * too. The one run-time test publishes into a few channels while nobody listens. Adding a channel
 * to the table therefore takes a new term in its group and a higher total.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/GameManager.h"
#include "fighters/CamCtrl.h"
#include "fighters/Fighter.h"
#include "services/FirebaseManager.h"
#include "services/GAManager.h"
#include "services/GoogleReviewManager.h"
#include "services/UI_LogPanel.h"
#include "ui/UICtrl.h"
#include "ui/battle/UI_BattlePanel.h"
#include "ui/lobby/Booster.h"
#include "ui/lobby/TabPanel_Fighters.h"
#include "ui/lobby/UI_LobbyPanel.h"
#include "ui/lobby/UI_ResultPanel.h"
#include "ui/lobby/UI_SettingsPanel.h"
#include "ui/lobby/UI_TutorPanel.h"
#include "world/World.h"

namespace td {
namespace {

// The payload of every channel is the contract between the parts of the game: a change here
// must be a change everywhere.
template <class Expected, class Actual>
constexpr int Is(const Actual&) {
  // Actual is deduced without const or reference, so two plain Channel types are compared and no
  // conversion can hide a difference: Channel<int> does not pass for Channel<bool>. The argument
  // itself is not read, which lets the call stay a constant expression.
  static_assert(std::is_same_v<Expected, Actual>, "payload differs from the channel table");
  return 1;
}

constexpr int kGameManager =
    Is<Channel<>>(GameManager::DataLoadedAction) + Is<Channel<>>(GameManager::WorldLoadedAction) +
    Is<Channel<>>(GameManager::GoToLobbyAction) + Is<Channel<>>(GameManager::GoToBattleAction) +
    Is<Channel<>>(GameManager::RetreatAction) + Is<Channel<>>(GameManager::AnswerGivenAction) +
    Is<Channel<>>(GameManager::RoundTimeOutAction) + Is<Channel<bool>>(GameManager::FighterReadyAction) +
    Is<Channel<>>(GameManager::TurnDoneAction) + Is<Channel<bool>>(GameManager::SetPauseAction) +
    Is<Channel<>>(GameManager::ResultConfirmedAction) +
    Is<Channel<BattleMsgType>>(GameManager::ShowBattleMsgAction) +
    Is<Channel<>>(GameManager::ShowFatalitySparksAction) + Is<Channel<>>(GameManager::SelectionDoneAction);

using InitPayload = Channel<bool, Node*, Node*, Node*>;
using AttackPayload = Channel<bool, AnswerType, bool>;
using HurtPayload = Channel<bool, AttackType, int, bool, bool>;
// Only types are compared, so the order among parameters of equal type has to be kept by hand:
// swapping the last two bools of HurtPayload would still compile here. AttackPayload carries the
// attacker's side, the answer's grade and the fatality flag, in that order.
constexpr int kFighter =
    Is<InitPayload>(Fighter::InitAction) + Is<Channel<>>(Fighter::GoToLobbyAction) +
    Is<Channel<>>(Fighter::GoToBattleAction) + Is<Channel<>>(Fighter::BattleSetAction) +
    Is<AttackPayload>(Fighter::AttackAction) +
    Is<Channel<bool>>(Fighter::PrepareToBlockAction) + Is<Channel<bool>>(Fighter::TryToBlockAction) +
    Is<HurtPayload>(Fighter::HurtAction) + Is<Channel<>>(Fighter::StopAction) +
    Is<Channel<bool>>(Fighter::VictoryAction) +
    Is<Channel<bool, SkinType>>(Fighter::SetSkinAction);

constexpr int kBattlePanel =
    Is<Channel<>>(UI_BattlePanel::InitUIAction) + Is<Channel<>>(UI_BattlePanel::UpdateCoinsUIAction) +
    Is<Channel<>>(UI_BattlePanel::UpdateGemsUIAction) +
    Is<Channel<bool, bool>>(UI_BattlePanel::SetTaskUIAction) +
    Is<Channel<>>(UI_BattlePanel::ClearTaskUIAction) + Is<Channel<bool>>(UI_BattlePanel::SetRoundTimerAction) +
    Is<Channel<bool>>(UI_BattlePanel::UpdateHpUIAction) +
    Is<Channel<bool>>(UI_BattlePanel::UpdateHpBackingUIAction) +
    Is<Channel<bool>>(UI_BattlePanel::AddLoseMarkUIAction) +
    Is<Channel<int>>(UI_BattlePanel::AnswerBtnClickedAction) + Is<Channel<>>(UI_BattlePanel::StopAction) +
    Is<Channel<bool, int>>(UI_BattlePanel::ShowOutgoingTxtAction);

constexpr int kPanels =
    Is<Channel<UIPanelType>>(UICtrl::ShowUIPanelAction) +
    Is<Channel<UIPanelType>>(UICtrl::HideUIPanelAction) + Is<Channel<>>(UICtrl::HideAllUIPanelsAction) +
    Is<Channel<>>(UI_LobbyPanel::InitUIAction) + Is<Channel<>>(UI_LobbyPanel::UpdateCoinsUIAction) +
    Is<Channel<>>(UI_LobbyPanel::UpdateGemsUIAction) + Is<Channel<>>(UI_LobbyPanel::UpdateBoostersUIAction) +
    Is<Channel<TabType>>(UI_LobbyPanel::TabSelectedAction);

using LogPayload = Channel<const std::string&, const std::string&, LogType>;
constexpr int kOthers =
    Is<Channel<bool>>(UI_ResultPanel::UpdateUIAction) + Is<Channel<>>(UI_SettingsPanel::UpdateUIAction) +
    Is<Channel<>>(UI_TutorPanel::StartTutorialAction) + Is<Channel<>>(UI_TutorPanel::ConfirmAction) +
    Is<LogPayload>(UI_LogPanel::UpdateUIAction) +
    Is<Channel<SkinType>>(TabPanel_Fighters::OnSkinBtnClickAction) +
    Is<Channel<>>(Booster::UpdateOfflineRewardUIAction) + Is<Channel<PovType>>(CamCtrl::SetToPointAction) +
    Is<Channel<PovType>>(CamCtrl::LookAtPointAction) + Is<Channel<>>(World::InitWorldAction) +
    Is<Channel<LevelType>>(World::ShowLevelAction) + Is<Channel<>>(GAManager::InitAction) +
    Is<Channel<>>(GAManager::GameOpenedAction) + Is<Channel<>>(GAManager::BattleStartedAction) +
    Is<Channel<>>(GAManager::BattleCompletedAction) + Is<Channel<int>>(FirebaseManager::VictoryAction) +
    Is<Channel<>>(FirebaseManager::TutorCompletedAction) + Is<Channel<>>(GoogleReviewManager::RequestReviewAction);

// The totals count the terms written above, not the channels the classes declare, so a newly
// declared channel goes unnoticed until it gets its own term.
static_assert(kGameManager == 14 && kFighter == 11 && kBattlePanel == 12);
// The first three groups make 14 + 11 + 12 = 37, which leaves 26 for the other two: 8 in kPanels
// and 18 in kOthers. As only their sum is checked, a term may move between those two without
// changing a number.
static_assert(kGameManager + kFighter + kBattlePanel + kPanels + kOthers == 63);

// Every channel is declared before its listeners exist: publishing into it does nothing.
TEST(ChannelTable, PublishingWithNoReactionDoesNothing) {
  CamCtrl::LookAtPointAction.Publish(PovType::Winner_l);
  UI_TutorPanel::StartTutorialAction.Publish();
  Fighter::HurtAction.Publish(true, AttackType::R_Mid_Kick, 7, true, false);
  // The two literals become temporary strings that end with this statement, so a listener on this
  // channel has to copy any text it keeps.
  UI_LogPanel::UpdateUIAction.Publish("boom", "", LogType::Error);
  // The channels are static and shared by the tests of one program run, so a count of 0 also needs
  // the components of earlier tests to have stopped listening.
  EXPECT_EQ(CamCtrl::LookAtPointAction.Count(), 0u);
  EXPECT_EQ(Fighter::HurtAction.Count(), 0u);
}

}  // namespace
}  // namespace td
