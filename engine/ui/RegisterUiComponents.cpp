/*
 * Hands the UI component classes to the core ComponentRegistry, one Register call per concrete
 * type. The list is written out by hand, so a class joins it through an include and a line of its
 * own in the function. The call has to come before a template that names one of these components
 * is built.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CaptionGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

namespace engine::ui {

void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<SortOrderOverride>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<TouchArea>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Outline>();
  ComponentRegistry::Register<RectMask2D>();
  ComponentRegistry::Register<GridLayoutGroup>();
  // The two directions are separate types, so each needs its own line to be creatable by name.
  ComponentRegistry::Register<VerticalLayoutGroup>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<LayoutElement>();
  ComponentRegistry::Register<ContentSizeFitter>();
  ComponentRegistry::Register<CaptionGroup>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<KeyScope>();
}

}  // namespace engine::ui
