/*
 * Keeps one program-wide source and hands each request on to it; while no source is set, onFailure
 * is called before Request returns.
 */
#include "game/popups/DataPageAddress.h"

namespace game {
namespace {
DataPageAddress::Source& CurrentSource() {
  static DataPageAddress::Source source;
  return source;
}
}  // namespace

void DataPageAddress::SetSource(Source source) { CurrentSource() = std::move(source); }

void DataPageAddress::Request(Answer onUrl, Answer onFailure) {
  if (!CurrentSource()) {
    onFailure("no source of the data page address is configured");
    return;
  }
  CurrentSource()(std::move(onUrl), std::move(onFailure));
}

}  // namespace game
