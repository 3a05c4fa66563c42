// The settings store: read, a coin added, saved, read again; then the same
// bytes as the backup copy of a missing store.
#include <filesystem>

#include "fuzz_world.h"
#include "platform/core/data_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = fuzz::scratch() / "store";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  const auto file = dir / "settings.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  cs::Log log;
  {
    cs::SettingsStore store(file, log);
    store.setInt("coinsReg", store.getInt("coinsReg") + 1 > 0 ? store.getInt("coinsReg") / 2 + 1 : 1);
    (void)store.getFloat("musicVolume");
    nlohmann::json dump;
    store.write(cs::slot(dump));
  }
  cs::SettingsStore again(file, log);
  nlohmann::json dump;
  again.write(cs::slot(dump));

  // The same bytes as the backup copy of a store that is gone.
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  std::ofstream(cs::backupOf(file), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    cs::SettingsStore fromBackup(file, log);
    fromBackup.setInt("coinsReg", fromBackup.getInt("coinsReg") == 7 ? 8 : 7);
  }
  cs::SettingsStore afterBackup(file, log);
  afterBackup.write(cs::slot(dump));
  return 0;
}
