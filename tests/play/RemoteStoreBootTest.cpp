#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "engine/ui/Image.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackHttpServer;

const char* kBar = "Canvas/LoadingScreen/Bar/LoadingBar";

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under `root` by its path below it ("Downloads/index.html").
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
  }
  return files;
}

// One frame of the loading screen as the player sees it, and how many requests the store had.
struct LoadingFrame {
  std::string text;
  float bar = 0;
  size_t requests = 0;
};

// Publishes the shipped pack with the real tool, serves it on loopback and boots from it.
class RemoteStoreBootTest : public PlayFixture {
 protected:
  // Runs tools/publish; true when it succeeded.
  bool Publish(const std::string& arguments) {
    const std::string command = "python3 '" GLIMPSE_SOURCE_DIR "/tools/publish/publish' " + arguments + " > '" +
                                (root_ / "publish.log").string() + "' 2>&1";
    const bool published = std::system(command.c_str()) == 0;
    if (!published) ADD_FAILURE() << ReadBytes(root_ / "publish.log");
    return published;
  }

  // Boots the started game with the language already chosen, watching the loading screen; false
  // when it never went. The store answers at the machine's pace, so the wait is in real time.
  bool BootWatchingTheLoadingScreen(const LoopbackHttpServer* server) {
    engine::Preferences::SetInt("lang_chosen", 1);
    const bool booted = RunFramesUntil([&] {
      if (Controller().IsDataReady() && Controller().LoadingScreenClosed()) return true;
      if (engine::Object* bar = Find(kBar)) {
        loading_.push_back({TextAt("Canvas/LoadingScreen/Text"), bar->rect().localScale().x,
                            server ? server->Requests().size() : 0});
      }
      return false;
    });
    if (booted) Frames(5);
    return booted;
  }

  // What the menu shows, one line per visible object: its path, its text, and its picture. Art of
  // the templates keeps its asset path; a loaded picture is named by its file name without folder
  // or extension, which both loaders share ("icon", "no_image"), and its size.
  std::vector<std::string> MenuAsShown() const {
    std::vector<std::string> lines;
    if (engine::Object* menu = Find("Canvas/Menu")) Describe(*menu, lines);
    return lines;
  }

  // The menu and the first two panels of the category tree: subcategories, then the first one's categories.
  // Each panel is taken once its buttons show their icons, which may still be on their way from the store.
  std::vector<std::string> MenuAndCategoryPanels() {
    std::vector<std::string> shown = MenuAsShown();
    for (const std::string& button : {std::string("Canvas/Menu/Buttons/Column/Play"), std::string(kButtons) + "/CategoryButton[0]"}) {
      EXPECT_EQ(Do("click " + button), "");
      Frames(30);
      EXPECT_TRUE(RunFramesUntil([&] { return EveryButtonShowsItsIcon(MenuAsShown()); }))
          << "an icon never came: " << ::testing::PrintToString(MenuAsShown());
      for (const auto& line : MenuAsShown()) shown.push_back(line);
    }
    return shown;
  }

  // Every node of the shipped pack has an icon; a button still showing the default picture waits for its own
  // (described as art or, once loaded through the content loader, as a picture named no_image).
  static bool EveryButtonShowsItsIcon(const std::vector<std::string>& menu) {
    return std::none_of(menu.begin(), menu.end(), [](const std::string& line) {
      return line.find("/CategoryButton[") != std::string::npos &&
             (line.find("/Icon/Image art ui/no_image") != std::string::npos ||
              line.find("/Icon/Image picture no_image ") != std::string::npos);
    });
  }

  std::vector<LoadingFrame> loading_;

 private:
  static void Describe(const engine::Object& object, std::vector<std::string>& lines) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    std::string line = object.Path();
    if (auto* text = object.GetComponent<engine::ui::Text>()) line += " text '" + text->text() + "'";
    if (auto* image = object.GetComponent<engine::ui::Image>(); image && image->sprite()) {
      const std::string name = image->spriteName();
      const engine::Vec2 size = image->sprite()->rect.size();
      line += name.rfind("ui/", 0) == 0 ? " art " + name
                                         : " picture " + fs::path(name).stem().string() + " " +
                                               std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    }
    lines.push_back(line);
    for (const auto& child : object.children()) Describe(*child, lines);
  }
};

TEST_F(RemoteStoreBootTest, ABootFromThePublishedStoreFillsTheCacheAndEndsInTheBuiltInMenu) {
  // The store as a publisher uploads it, served by a web server on this machine.
  ASSERT_TRUE(Publish("'" + (root_ / "store").string() + "'"));
  const auto store = FilesUnder(root_ / "store");
  std::map<std::string, LoopbackHttpServer::Response> routes;
  for (const auto& [path, bytes] : store) routes["/" + path] = {200, bytes, ""};
  LoopbackHttpServer server(routes);
  // Publishing again, with a try-out tree for that server: the same bytes, and a resource tree
  // that has no content of its own, so every picture the menu shows came from the store.
  ASSERT_TRUE(Publish("'" + (root_ / "again").string() + "' --try-out '" + (root_ / "tryout").string() +
                      "' --url " + server.Url("")));
  EXPECT_TRUE(FilesUnder(root_ / "again") == store) << "two runs of the publisher differ";
  ASSERT_FALSE(fs::exists(root_ / "tryout" / "content"));

  resources_ = root_ / "tryout";
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootWatchingTheLoadingScreen(&server));
  const std::vector<std::string> fromTheStore = MenuAndCategoryPanels();

  // The loading screen walks through its steps as the files arrive, its bar never going back.
  ASSERT_FALSE(loading_.empty());
  std::vector<std::string> texts;
  for (const auto& frame : loading_) {
    if (texts.empty() || texts.back() != frame.text) texts.push_back(frame.text);
  }
  const std::vector<std::string> steps = {"Establishing ", "Loading Settings...", "Loading Game Data...",
                                          "Loading Resources..."};
  auto step = steps.begin();
  for (const auto& text : texts) step += step != steps.end() && text.rfind(*step, 0) == 0;
  EXPECT_EQ(step, steps.end()) << "the loading screen showed: " << ::testing::PrintToString(texts);
  for (size_t i = 1; i < loading_.size(); ++i) {
    ASSERT_GE(loading_[i].bar, loading_[i - 1].bar - 1e-6f) << "frame " << i;
  }
  const std::vector<std::string> requests = server.Requests();
  const auto isPicture = [](const std::string& line) { return line.find(" /Downloads/content/") != std::string::npos; };
  const size_t beforePictures =
      static_cast<size_t>(std::find_if(requests.begin(), requests.end(), isPicture) - requests.begin());
  const auto firstPicture = std::find_if(loading_.begin(), loading_.end(),
                                         [&](const LoadingFrame& frame) { return frame.requests > beforePictures; });
  ASSERT_NE(firstPicture, loading_.end()) << "no picture came while the loading screen was up";
  EXPECT_LT(firstPicture->bar, 0.6f);
  EXPECT_GT(loading_.back().bar, firstPicture->bar + 0.3f);
  // After the loading screen only the category panels ask for something: the icons they show.
  for (size_t i = loading_.back().requests; i < requests.size(); ++i) {
    EXPECT_NE(requests[i].find("/icon.png?v="), std::string::npos) << requests[i] << " came after the loading screen";
  }

  // Every request asked for a file of the store, past any web cache; each landed in the cache
  // folder under its place in the store, and nothing else did.
  const std::regex request(R"(^(GET|HEAD) /(Downloads/[^?]+)(\?v=[0-9]+)?$)");
  std::map<std::string, std::string> fetched;
  for (const auto& line : requests) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, request)) << line;
    ASSERT_EQ(store.count(match[2]), 1u) << line;
    if (match[1] != "GET") continue;
    EXPECT_TRUE(match[3].matched) << line << " may be answered by a web cache";
    fetched[match[2]] = store.at(match[2]);
  }
  EXPECT_EQ(fetched.count("Downloads/Android/details/settings"), 1u);
  EXPECT_EQ(fetched.count("Downloads/Android/details/localizations"), 1u);
  EXPECT_EQ(fetched.count("Downloads/Android/details/flags"), 1u);
  EXPECT_GT(fetched.size(), 3u) << "no picture was fetched";
  std::map<std::string, std::string> cached;
  for (const auto& [path, bytes] : FilesUnder(root_ / "data")) {
    if (path.rfind("Downloads/", 0) == 0) cached[path] = bytes;
  }
  EXPECT_TRUE(cached == fetched) << cached.size() << " files cached, " << fetched.size() << " fetched";

  // The same menu as a boot from the built-in resources.
  loading_.clear();
  resources_ = kShippedResources;
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootWatchingTheLoadingScreen(nullptr));
  const std::vector<std::string> builtIn = MenuAndCategoryPanels();
  std::string differences;
  for (size_t i = 0; i < std::max(fromTheStore.size(), builtIn.size()); ++i) {
    const std::string remote = i < fromTheStore.size() ? fromTheStore[i] : "<nothing>";
    const std::string local = i < builtIn.size() ? builtIn[i] : "<nothing>";
    if (remote != local) differences += "\n  from the store: " + remote + "\n  built in:       " + local;
  }
  EXPECT_TRUE(differences.empty()) << "the menu booted from the store differs from the built-in boot:" << differences;
  const auto isIcon = [](const std::string& line) { return line.find("/Icon/Image picture icon 256x256") != std::string::npos; };
  EXPECT_GT(std::count_if(builtIn.begin(), builtIn.end(), isIcon), 3) << "the category panels show no icons";
}

}  // namespace
