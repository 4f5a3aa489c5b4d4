#pragma once

namespace engine::ui {

// Makes every UI component creatable from templates by its type name.
void RegisterUiComponents();

}  // namespace engine::ui
