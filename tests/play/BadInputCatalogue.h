#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/play/RemoteStoreFixture.h"

// The catalogue of bad inputs: each case breaks one input the way a careless publisher, a broken
// disk or a hostile network would, plays the real game against it and checks that the game meets it
// with its documented popup or fallback, loses nothing, and stays inside its own folders.
class BadInputCatalogueTest;

struct BadInputCase {
  std::string name;  // the test's name: letters and digits only
  std::function<void(BadInputCatalogueTest&)> run;
};

inline void PrintTo(const BadInputCase& badInput, std::ostream* out) { *out << badInput.name; }

// Each file of cases offers its part of the one table.
std::vector<BadInputCase> FileAndContentCases();
std::vector<BadInputCase> NetworkAndFolderCases();
std::vector<BadInputCase> DownloadAndCacheCases();

class BadInputCatalogueTest : public RemoteStoreFixture, public ::testing::WithParamInterface<BadInputCase> {
 public:
  // The fixture's tools, open to the cases' functions.
  using PlayFixture::CopyResources;
  using PlayFixture::DataFile;
  using PlayFixture::Do;
  using PlayFixture::ExpectLogged;
  using PlayFixture::Find;
  using PlayFixture::Frames;
  using PlayFixture::Logged;
  using PlayFixture::Restart;
  using PlayFixture::Start;
  using PlayFixture::TextAt;
  using RemoteStoreFixture::BootToEnd;
  using RemoteStoreFixture::EditLoadingSettings;
  using RemoteStoreFixture::ErrorPopupShown;
  using RemoteStoreFixture::ExpectWritesOnlyInTheCache;
  using RemoteStoreFixture::LanguageChosen;
  using RemoteStoreFixture::PopupMessage;
  using RemoteStoreFixture::PublishStore;
  using RemoteStoreFixture::GameSettingsJson;
  using RemoteStoreFixture::Gets;
  using RemoteStoreFixture::kOnline;
  using RemoteStoreFixture::server_;
  using RemoteStoreFixture::Bundle;
  using RemoteStoreFixture::kPopup;
  using PlayFixture::root_;
};
