#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/game/resources/ZipBytes.h"
#include "tests/play/LevelPlayFixture.h"

// Plays the game against a web content store on a loopback server: the store holds the copied
// resource tree (each details folder as one bundle, pictures as files), and the copy's loading
// settings point at it. Levels are played as LevelPlayFixture plays them.
class RemoteStoreFixture : public LevelPlayFixture {
 protected:
  static constexpr const char* kDetails = "/Downloads/Android/details/";
  static constexpr const char* kContent = "/Downloads/content/";
  static constexpr const char* kOnline = "/online";
  static constexpr const char* kPopup = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/ErrorPopup";

  // Publishes the tree and then removes from the copy everything the store now serves, so that
  // whatever the game shows can only have come through the store.
  void PublishStore() {
    namespace fs = std::filesystem;
    const fs::path tree = resources_.empty() ? CopyResources() : resources_;
    for (const std::string folder : {"settings", "localizations", "flags"}) {
      server_.SetRoute(kDetails + folder, {200, Bundle(tree / "details" / folder), ""});
    }
    for (const auto& entry : fs::recursive_directory_iterator(tree / "content")) {
      if (!entry.is_regular_file()) continue;
      server_.SetRoute(kContent + fs::relative(entry.path(), tree / "content").generic_string(),
                       {200, *engine::files::ReadText(entry.path().string()), ""});
    }
    server_.SetRoute("/Downloads/index.html", {200, "<html></html>", ""});
    server_.SetRoute(kOnline, {200, "", ""});
    fs::remove_all(tree / "content");
    fs::remove_all(tree / "details" / "localizations");
    fs::remove_all(tree / "details" / "flags");
    fs::remove(tree / "details" / "settings" / "Game.json");
    EditLoadingSettings([this](engine::Json& loading) {
      loading["isContentStoredOnWebServer"] = true;
      loading["httpStorageUrl"] = server_.Url("");
      loading["checkInternetConnectionUrl"] = server_.Url(kOnline);
      loading["checkHostConnectionFile"] = "index.html";
    });
  }

  template <class Edit>
  void EditLoadingSettings(Edit edit) {
    const std::string file = (resources_ / "details" / "settings" / "Loading.json").string();
    engine::Json loading = engine::Json::parse(*engine::files::ReadText(file));
    edit(loading);
    engine::files::Write(file, loading.dump(2));
  }

  // The language chosen before, so that no first-start popup covers the menu.
  void LanguageChosen() {
    engine::files::Write(DataFile("prefs.json").string(), R"({"lang_chosen": 1, "language": "english"})");
  }

  // A details folder as the store holds it: every file under its own name.
  static std::string Bundle(const std::filesystem::path& folder) {
    std::vector<testing_support::ZipEntry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) {
        entries.push_back({entry.path().filename().string(), *engine::files::ReadText(entry.path().string())});
      }
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return testing_support::ZipBytes(entries);
  }
  std::string GameSettingsJson() const {
    return *engine::files::ReadText(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources/details/settings/Game.json");
  }

  int Requests(const std::string& method, const std::string& path) {
    int count = 0;
    for (const auto& request : server_.Requests()) {
      const std::string target = request.substr(request.find(' ') + 1);
      count += request.rfind(method + " ", 0) == 0 && target.substr(0, target.find('?')) == path;
    }
    return count;
  }
  int Gets(const std::string& path) { return Requests("GET", path); }

  // The store answers, and the cache is written, at the machine's pace: these waits are in real time.
  bool BootToEnd() {
    return RunFramesUntil([] {
      game::GameController* controller = game::GameController::Instance();
      return controller && controller->IsDataReady() && controller->LoadingScreenClosed();
    });
  }
  bool ErrorPopupShown() {
    return RunFramesUntil([this] { return Find(kPopup) != nullptr; });
  }
  std::string PopupMessage() { return TextAt(std::string(kPopup) + "/Message"); }

  // Everything the run wrote to the persistent folder lies in the cache folders (a details bundle
  // file, or a picture under content/), beside the preferences, the save and the lock of the run
  // that owns the folder.
  void ExpectWritesOnlyInTheCache() {
    namespace fs = std::filesystem;
    const fs::path data = root_ / "data";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (entry.is_directory()) continue;
      const std::string file = fs::relative(entry.path(), data).generic_string();
      const bool bundle = file == "Downloads/Android/details/settings" ||
                          file == "Downloads/Android/details/localizations" || file == "Downloads/Android/details/flags";
      const bool picture = file.rfind("Downloads/content/", 0) == 0 && entry.is_regular_file() &&
                           entry.path().extension() == ".png";
      const bool ownFile = file == "prefs.json" || file == "saves.json" || file == "folder.lock";
      EXPECT_TRUE(bundle || picture || ownFile) << "written: " << file;
    }
  }

  testing_support::LoopbackHttpServer server_{{}};
};
