// Every map the game ships opens and saves in the Tiled editor without loss:
// each is exported by Tiled itself (headless) to .tmx and .tmj, and both
// exports load into the same scene as the map. Tiled is installed by
// scripts/install-deps.sh, so this test never passes by skipping.
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/tiled/tiled_import.h"
#include "platform/tiled/tiled_xml.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Names the first object that differs, instead of printing two whole levels.
void expectSameScene(const json& got, const json& want, const std::string& what) {
  const json& a = got["objects"];
  const json& b = want["objects"];
  ASSERT_EQ(a.size(), b.size()) << what << ": a different number of objects";
  for (size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(a[i], b[i]) << what << ": object \"" << b[i].value("name", "") << "\" differs";
  EXPECT_EQ(got.value("buttons", json()), want.value("buttons", json())) << what << ": the buttons differ";
}

bool tiledInstalled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

class TiledExportTest : public cs::test::EngineFixture {
 protected:
  // A copy of the game's assets, so the exports sit beside the maps and
  // their tilesets resolve the same way.
  void SetUp() override {
    root = fs::temp_directory_path() / ("catstep_tiled_export_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(CATSTEP_ASSETS, root, fs::copy_options::recursive);
    copyAssets = std::make_unique<cs::Assets>(root, log);
  }
  void TearDown() override { fs::remove_all(root); }

  std::optional<json> sceneOf(const fs::path& map, std::string& error) {
    auto j = cs::tiled::readTiledFile(map.string(), error);
    if (!j) return std::nullopt;
    return cs::tiledMapToScene(*j, map.string(), *copyAssets, error, &types);
  }

  fs::path root;
  std::unique_ptr<cs::Assets> copyAssets;
};

TEST_F(TiledExportTest, EveryShippedMapSurvivesTiledsOwnSave) {
  ASSERT_TRUE(tiledInstalled()) << "the Tiled editor is missing: run scripts/install-deps.sh";
  std::vector<fs::directory_entry> maps;
  for (const auto& entry : fs::recursive_directory_iterator(root / "scenes"))
    if (cs::tiled::isTiledMap(entry.path().string())) maps.push_back(entry);
  for (const auto& entry : maps) {
    std::string error;
    const auto original = sceneOf(entry.path(), error);
    ASSERT_TRUE(original) << error;
    for (const std::string ext : {".tmx", ".tmj"}) {
      const fs::path out = entry.path().parent_path() / (entry.path().stem().string() + "_export" + ext);
      const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map '" + entry.path().string() + "' '" +
                                  out.string() + "' >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      const auto exported = sceneOf(out, error);
      ASSERT_TRUE(exported) << error;
      expectSameScene(*exported, *original, entry.path().filename().string() + " saved by Tiled as " + ext);
      fs::remove(out);
    }
  }
  EXPECT_FALSE(maps.empty()) << "no Tiled maps under assets/scenes";
}

}  // namespace
