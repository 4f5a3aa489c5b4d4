#include "tests/play/BadInputCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

// Every row of the catalogue, the files' and contents' first, then the network's and folders', then
// the downloads' and the cache's.
TEST_P(BadInputCatalogueTest, MeetsTheBrokenInput) { GetParam().run(*this); }

namespace bad_input_catalogue_test {

std::vector<BadInputCase> AllCases() {
  std::vector<BadInputCase> cases = FileAndContentCases();
  for (auto& row : NetworkAndFolderCases()) cases.push_back(std::move(row));
  for (auto& row : DownloadAndCacheCases()) cases.push_back(std::move(row));
  return cases;
}

}  // namespace bad_input_catalogue_test

INSTANTIATE_TEST_SUITE_P(Catalogue, BadInputCatalogueTest, ::testing::ValuesIn(bad_input_catalogue_test::AllCases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });
