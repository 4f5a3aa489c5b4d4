#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// List popups keep one hidden row in their template, itself an instance of the row template named
// `rowTemplate`; each shown row is a new instance of it, placed beside the hidden one.
engine::Object* InstantiateRow(const std::string& rowTemplate, engine::Object* hiddenRow);

}  // namespace game
