// A settings file's bytes, read both as the game settings ("Game.json") and as the loading settings
// ("Loading.json"), and used as the boot uses them: the game settings held to their ranges, the
// loading texts looked up for every language the file names.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/GameSettings.h"
#include "game/core/GameSettingsRanges.h"
#include "game/core/LoadingSettings.h"
#include "game/resources/AssetRecords.h"
#include "game/services/StoreAddress.h"

namespace {

template <class Record>
std::shared_ptr<Record> SettingsFuzzRead(game::AssetType type, const std::shared_ptr<game::Json>& json) {
  const std::any asset = game::ToAsset(type, "fuzz.json", json, nullptr);
  return asset.has_value() ? std::any_cast<std::shared_ptr<Record>>(asset) : nullptr;
}

void SettingsFuzzLoadingTexts(const game::LoadingSettings& settings) {
  constexpr game::LoadingStepType kSteps[] = {
      game::LoadingStepType::settings, game::LoadingStepType::resources, game::LoadingStepType::game_data,
      game::LoadingStepType::internet_connection, game::LoadingStepType::host_connection};
  for (const game::Localization& localization : settings.localizations) {
    const std::string& language = localization.filename;
    for (const game::LoadingStepType step : kSteps) (void)settings.getByTypeAndLanguage(step, language);
    (void)settings.getDefaultLoadingBarMessage(language);
    (void)settings.getStartingMessage(language);
    (void)settings.getErrorPopupTitle(language);
    (void)settings.getErrorPopupReload(language);
    (void)settings.getErrorPopupQuit(language);
    (void)settings.getFileNotFoundMessage(language);
    (void)settings.getUnknownErrorMessage(language);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto json = std::make_shared<game::Json>(game::Json::parse(text, nullptr, false));
  if (json->is_discarded()) json.reset();
  if (auto game = SettingsFuzzRead<game::GameSettings>(game::AssetType::GameSettings, json)) {
    game::ClampToEditorRanges(*game);
    game::ReportPlaceholderStoreAddresses(*game);
  }
  if (auto loading = SettingsFuzzRead<game::LoadingSettings>(game::AssetType::LoadingSettings, json)) {
    SettingsFuzzLoadingTexts(*loading);
  }
  return 0;
}
