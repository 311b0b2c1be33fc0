/*
 * Keeps the lobby's readouts, tab row and buttons in step with the saved data. Requests arrive
 * through static channels: InitUIAction redraws everything and returns to the lobby's own tab,
 * while the narrower ones refresh a single readout or switch tabs. selectedTab is the state the
 * tab methods share, and CloseTabs and TabSelectedReaction are where it changes, together with the
 * panels and the button highlights. Presses on start, settings and progress are only published,
 * for other parts of the game to carry out.
 */
#include "ui/lobby/UI_LobbyPanel.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "data/DataSO.h"
#include "data/FmtStr.h"
#include "data/IntMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ITabPanel.h"
#include "ui/UICtrl.h"
#include "ui/lobby/Booster.h"
#include "platform/ui/HandleSetters.h"
#include "ui/lobby/TabBtn.h"

namespace td {

void UI_LobbyPanel::Show() {
  if (Node* c = container.Get()) c->SetActive(true);
}

void UI_LobbyPanel::Hide() {
  if (Node* c = container.Get()) c->SetActive(false);
}

UI_LobbyPanel::UI_LobbyPanel() {
  // Listening begins at construction, so a refresh can arrive before Start has run. That is why
  // the tab methods call CollectTabPanels themselves.
  Listen(InitUIAction, &UI_LobbyPanel::InitUIReaction);
  Listen(UpdateCoinsUIAction, &UI_LobbyPanel::UpdateCoinsUIReaction);
  Listen(UpdateGemsUIAction, &UI_LobbyPanel::UpdateGemsUIReaction);
  Listen(UpdateBoostersUIAction, &UI_LobbyPanel::UpdateBoostersUIReaction);
  Listen(TabSelectedAction, &UI_LobbyPanel::TabSelectedReaction);
}

void UI_LobbyPanel::Start() {
  CollectTabPanels();
  // Here and below, old listeners are cleared first so that one press calls its handler once, even
  // if the control was wired before.
  if (Button* b = startBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnStartClicked);
  }
  if (Button* b = settingsBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnSettingsClicked);
  }
  if (Button* b = progressBtn.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnProgressClicked);
  }
  if (InputField* f = inputMin.Get()) {
    f->onSubmit.RemoveAllListeners();
    f->onSubmit.AddListener(this, &UI_LobbyPanel::OnMinSubmitted);
    // Both events are needed: a submit applies the number and sets the submitted flag, and the end
    // of the edit restores the old bound unless it finds that flag. This counts on onSubmit firing
    // before onEndEdit.
    f->onEndEdit.RemoveAllListeners();
    f->onEndEdit.AddListener(this, &UI_LobbyPanel::OnMinEditEnded);
  }
  if (InputField* f = inputMax.Get()) {
    f->onSubmit.RemoveAllListeners();
    f->onSubmit.AddListener(this, &UI_LobbyPanel::OnMaxSubmitted);
    f->onEndEdit.RemoveAllListeners();
    f->onEndEdit.AddListener(this, &UI_LobbyPanel::OnMaxEditEnded);
  }
  if (Button* b = confirmBtn.Get()) {
    // The confirm key submits whichever range field has the focus. If pressing it took the focus
    // away, OnConfirmClicked would find no field to submit.
    b->keepsFieldFocus = true;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, &UI_LobbyPanel::OnConfirmClicked);
  }
  StartRoutine(FpsRoutine());
  StartRoutine(OfflineRewardTimerRoutine());
}

// Once, on the first frame; a refresh asked for earlier collects them itself.
void UI_LobbyPanel::CollectTabPanels() {
  if (tabPanelsCollected) return;
  tabPanelsCollected = true;
  for (const Handle<Node>& ref : tabPanels) {
    Node* n = ref.Get();
    if (!n) continue;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      // The first component that is also an ITabPanel stands for the node. Its handle is kept
      // beside the raw pointer so that TabPanelRef::Get gives null once the component is gone.
      if (auto* panel = dynamic_cast<ITabPanel*>(n->ComponentAt(i))) {
        iTabPanels.push_back({Handle<Component>(n->ComponentAt(i)), panel});
        break;
      }
    }
  }
}

void UI_LobbyPanel::InitUIReaction() {
  UpdateCoinsUIReaction();
  UpdateGemsUIReaction();
  UpdateBoostersUIReaction();
  InitExp();
  InitDiffUI();
  InitTabs();
}

void UI_LobbyPanel::UpdateCoinsUIReaction() {
  if (dataSO) SetText(coinsTxt, FmtStr::GetShortNumStr(dataSO->Data().Coins()));
}

void UI_LobbyPanel::UpdateGemsUIReaction() {
  if (dataSO) SetText(gemsTxt, FmtStr::GetShortNumStr(dataSO->Data().Gems()));
}

void UI_LobbyPanel::UpdateBoostersUIReaction() {
  for (const Handle<Booster>& b : boosters)
    if (Booster* booster = b.Get()) booster->UpdateUI();
}

void UI_LobbyPanel::InitExp() {
  if (!dataSO) return;
  const Data& data = dataSO->Data();
  const int need = dataSO->GetNextRankExp();
  // A need of 0 would divide by zero, so the bar shows empty then. Otherwise 30 of 120 fills it to
  // 0.25.
  if (Slider* s = rankExpSlider.Get())
    s->SetValue(need != 0 ? static_cast<float>(data.RankExp()) / static_cast<float>(need) : 0.0f);
  // The rank is stored from 0 and shown from 1.
  SetText(rankTxt, std::to_string(SaturatingAdd(data.Rank(), 1)));
  SetText(rankExpTxt, std::to_string(data.RankExp()) + "/" + std::to_string(need));
}

void UI_LobbyPanel::InitTabs() {
  if (dataSO) {
    for (const Handle<TabBtn>& ref : tabBtns)
      if (TabBtn* b = ref.Get()) b->SetLocked(dataSO->Data().GetTabLockStatus(b->TabType()));
  }
  // Outside the dataSO check, so the tabs return to the lobby even without data.
  CloseTabs();
}

void UI_LobbyPanel::CloseTabs() {
  CollectTabPanels();
  selectedTab = TabType::Lobby;
  for (const TabPanelRef& ref : iTabPanels) {
    ITabPanel* panel = ref.Get();
    if (!panel) continue;
    if (panel->TabType() == TabType::Lobby)
      panel->Show();
    else
      panel->Hide();
  }
  for (const Handle<TabBtn>& ref : tabBtns)
    if (TabBtn* b = ref.Get()) b->SetSelected(false);
}

void UI_LobbyPanel::TabSelectedReaction(TabType _tabType) {
  // Pressing the open tab again closes it and brings back the lobby's panel. selectedTab is Lobby
  // after that, so the next press on the same tab opens it again.
  if (_tabType == selectedTab) {
    CloseTabs();
    return;
  }
  CollectTabPanels();
  selectedTab = _tabType;
  for (const TabPanelRef& ref : iTabPanels) {
    ITabPanel* panel = ref.Get();
    if (!panel) continue;
    if (panel->TabType() == _tabType) {
      // Updated before it is shown, so the panel appears with current content.
      panel->UpdateUI();
      panel->Show();
    } else {
      panel->Hide();
    }
  }
  for (const Handle<TabBtn>& ref : tabBtns)
    if (TabBtn* b = ref.Get()) b->SetSelected(b->TabType() == _tabType);
}

void UI_LobbyPanel::OnStartClicked() { GameManager::GoToBattleAction.Publish(); }

// The lobby stays shown under the settings.
void UI_LobbyPanel::OnSettingsClicked() { UICtrl::ShowUIPanelAction.Publish(td::UIPanelType::Settings); }

void UI_LobbyPanel::OnProgressClicked() { UICtrl::ShowUIPanelAction.Publish(td::UIPanelType::Progress); }

// One frame's rate, not an average. Each wait is a copy of the kept one: clang 14 (emscripten)
// crashes splitting a coroutine whose endless loop awaits a member.
Routine UI_LobbyPanel::FpsRoutine() {
  while (true) {
    co_await WaitForSeconds(wf_1_s);
    // Unscaled time keeps the readout true when the game's time is slowed or stopped. A frame of
    // 0.0167 seconds reads as 60, and a zero frame leaves the old text.
    const double frame_s = GetEngine().Clock().unscaledDeltaTime;
    if (frame_s > 0) SetText(fpsTxt, "fps: " + std::to_string(std::lround(1.0 / frame_s)));
  }
}

Routine UI_LobbyPanel::OfflineRewardTimerRoutine() {
  while (true) {
    // Published before the first wait, so the offline reward is refreshed at once rather than a
    // second late.
    Booster::UpdateOfflineRewardUIAction.Publish();
    co_await WaitForSeconds(wf_1_s);
  }
}

}  // namespace td
