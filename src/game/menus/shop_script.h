// The shop: coins buy extra starting lives, each 500 coins dearer than the
// last (500 x bought + 500), up to 10 starting lives. It also holds the
// menus' coin balance, loaded from "coinsReg" and spent by purchases here
// and by the world unlock.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class shopScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "shopScript";
  static void describe(cs::Describe<shopScript>& d);

  static constexpr int kBaseLives = 3;
  static constexpr int kMaxLives = 10;
  static constexpr int kMaxExtraLives = kMaxLives - kBaseLives;
  static constexpr int kPriceStep = 500;
  // 500 x bought + 500.
  static int priceAfter(int bought) { return kPriceStep * bought + kPriceStep; }

  static inline int NoOfCoins = 0;  // menu balance
  cs::ObjectRef ShopCanvas;
  cs::Ref<cs::Button> buyButton;
  cs::Ref<cs::Slider> HealthLevel;  // starting lives; its range reaches 10
  cs::Ref<cs::Text> ButtonText;
  cs::Ref<cs::Text> NoOfLivesText;

  void SetBuyButton();
  void OnBuy();
  void OnShopbutton();
  void OnBackFromShop();

  void onStart() override;

 private:
  int CostOfUpgrade = 0;
  int AddLife = 0;
};
