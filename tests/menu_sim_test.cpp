// The first start played by the real binary from an empty save folder, by
// button presses only: the age question, the privacy notice, the campaign,
// level 1 to its goal, back to the menu; level 2 is open and the level's
// coins are in the shop.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace {

const nlohmann::json& part(const nlohmann::json& dump, const std::string& path, const char* component) {
  const nlohmann::json* o = cs::test::dumpedObject(dump, path);
  static const nlohmann::json none;
  return o ? (*o)["components"][component] : none;
}

TEST(MenuSim, FirstStartThroughLevelOneAndBack) {
  const nlohmann::json d = cs::test::playReplay("MainMenu", "first_start", 33);
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["scene"]["name"], "MainMenu");
  EXPECT_EQ(d["store"]["PlayerAge"], 8);
  EXPECT_EQ(d["store"]["PrivacyAccept"], 1);
  EXPECT_EQ(d["store"]["LevelsCompleat"], 1);
  EXPECT_EQ(d["store"]["coinsReg"], 200);
  EXPECT_EQ(part(d, "Menu/World1/List/Content/Level2", "Button")["interactable"], true);
  EXPECT_EQ(part(d, "Menu/World1/List/Content/Level2", "Image")["frame"], "button_next");
  EXPECT_EQ(part(d, "Menu/World1/List/Content/Level3", "Button")["interactable"], false);
  EXPECT_EQ(part(d, "Menu/ShopMenu", "UIRect")["anchoredPosition"], nlohmann::json::array({0.0, 0.0}));
  EXPECT_EQ(part(d, "Menu/ShopMenu/Coins/Count", "Text")["text"], "200");
  EXPECT_EQ(part(d, "Menu/ShopMenu/Buy/Caption", "Text")["text"], "500");
  for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
