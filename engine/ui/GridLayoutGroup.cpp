/*
 * Places children in a grid of equal cells, in the order LaidOutChildren gives them. A fixed
 * column or row count yields the other count from the number of children; the flexible mode takes
 * both from the group's own rect. CellCounts makes that choice for Apply, while Sizes works out
 * the room to ask for along one axis and turns to CellCounts only for a flexible height.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {
namespace {
// Rounds up, so a part-filled line counts as a whole one: 7 children by 3 give (7 + 2) / 3 = 3. A
// `per` of zero or less gives 0 instead of a division by zero.
int CeilDiv(size_t count, int per) { return per <= 0 ? 0 : static_cast<int>((count + per - 1) / per); }
}  // namespace

void GridLayoutGroup::CellCounts(size_t count, int& columns, int& rows) const {
  columns = 1;
  rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    // Up to one full row the preset 1 stands; 7 children in 3 columns need 3 rows.
    if (static_cast<int>(count) > columns) rows = CeilDiv(count, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    if (static_cast<int>(count) > rows) columns = CeilDiv(count, rows);
  } else {
    // n cells have only n - 1 gaps, so one spacing is added before dividing. A width of 320
    // without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns. A group too
    // narrow for one cell still gets one, and a step of zero or less keeps the preset 1.
    const Rect own = rect().rect();
    // The small epsilon keeps exactly-fitting cells from being lost to rounding.
    if (cellSize_.x + spacing_.x > 0)
      columns = std::max(1, static_cast<int>(std::floor((own.width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                        (cellSize_.x + spacing_.x))));
    if (cellSize_.y + spacing_.y > 0)
      rows = std::max(1, static_cast<int>(std::floor((own.height - padding_.vertical() + spacing_.y + 0.001f) /
                                                     (cellSize_.y + spacing_.y))));
  }
}

LayoutSizes GridLayoutGroup::Sizes(int axis) const {
  const size_t count = LaidOutChildren().size();
  LayoutSizes sizes;
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
      // Prefers a roughly square grid: 7 children have a root of about 2.65, so 3 columns. The
      // minimum stays at one column.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const auto width = [&](int columns) {
      // 3 columns of 100 with spacing 10 need 320 plus padding. The max keeps a grid of no columns
      // from subtracting a gap.
      return padding_.horizontal() + cellSize_.x * columns + spacing_.x * std::max(0, columns - 1);
    };
    sizes.min = width(minColumns);
    sizes.preferred = width(preferredColumns);
  } else {
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      rows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
      rows = constraintCount_;
    } else {
      int columns = 1, unusedRows = 1;
      // A flexible height depends on how many columns fit the present width, so the width must be
      // settled before the height is asked for.
      CellCounts(count, columns, unusedRows);
      rows = CeilDiv(count, columns);
    }
    sizes.min = sizes.preferred = padding_.vertical() + cellSize_.y * rows + spacing_.y * std::max(0, rows - 1);
  }
  return sizes;
}

std::vector<float> GridLayoutGroup::Inputs() const {
  std::vector<float> inputs;
  AppendCommonInputs(inputs);
  inputs.insert(inputs.end(), {cellSize_.x, cellSize_.y, spacing_.x, spacing_.y, static_cast<float>(startCorner_),
                               static_cast<float>(startAxis_), static_cast<float>(constraint_),
                               static_cast<float>(constraintCount_)});
  // Each child adds eight values, so adding or removing one changes the length of the result as
  // well.
  for (Object* child : LaidOutChildren()) {
    const RectTransform& r = child->rect();
    inputs.insert(inputs.end(), {r.pivot().x, r.pivot().y, r.anchorMin().x, r.anchorMin().y, r.anchorMax().x,
                                 r.anchorMax().y, r.sizeDelta().x, r.sizeDelta().y});
  }
  return inputs;
}

void GridLayoutGroup::Apply() {
  const std::vector<Object*> children = LaidOutChildren();
  const size_t count = children.size();
  // Also keeps the clamps below valid, as their upper bound must be at least 1.
  if (count == 0) return;
  int columns = 1, rows = 1;
  CellCounts(count, columns, rows);

  // Relies on Corner counting from 0 as UpperLeft, UpperRight, LowerLeft, LowerRight: the
  // remainder picks the right side and the quotient the lower one. Another order of the enum would
  // flip the grid.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualColumns, actualRows;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = columns;
    // Counts the columns really used, not those that would fit: with room for 4 and only 2
    // children it is 2, so StartOffset aligns a block two cells wide.
    actualColumns = std::clamp(columns, 1, static_cast<int>(count));
    actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = rows;
    actualRows = std::clamp(rows, 1, static_cast<int>(count));
    actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
  }
  const Vec2 required{actualColumns * cellSize_.x + (actualColumns - 1) * spacing_.x,
                      actualRows * cellSize_.y + (actualRows - 1) * spacing_.y};
  const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

  for (size_t i = 0; i < count; ++i) {
    int x, y;
    // With 3 columns filled along the rows, child 4 lands at x = 4 % 3 = 1, y = 4 / 3 = 1. Filled
    // down 3 rows instead, the quotient gives x and the remainder y.
    if (startAxis_ == Axis::Horizontal) {
      x = static_cast<int>(i) % perMainAxis;
      y = static_cast<int>(i) / perMainAxis;
    } else {
      x = static_cast<int>(i) / perMainAxis;
      y = static_cast<int>(i) % perMainAxis;
    }
    // Mirrored within the used columns: of 3, x 0 becomes 2, so the first child sits at the right
    // edge of the block and a short last row keeps to that side.
    if (cornerX == 1) x = actualColumns - 1 - x;
    if (cornerY == 1) y = actualRows - 1 - y;
    // The step includes the spacing but the size does not, and the child's own size plays no part.
    PlaceChild(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
    PlaceChild(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
  }
}

void GridLayoutGroup::Deserialize(const Json& json, TemplateContext& context) {
  LayoutGroup::Deserialize(json, context);
  cellSize_ = engine::fields::Vector2(json, "cellSize", cellSize_);
  spacing_ = engine::fields::Vector2(json, "spacing", spacing_);
  startCorner_ = fields::Enum(json, "startCorner",
                              {{"UpperLeft", Corner::UpperLeft},
                               {"UpperRight", Corner::UpperRight},
                               {"LowerLeft", Corner::LowerLeft},
                               {"LowerRight", Corner::LowerRight}},
                              startCorner_, context);
  startAxis_ = fields::Enum(json, "startAxis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}},
                            startAxis_, context);
  constraint_ = fields::Enum(json, "constraint",
                             {{"Flexible", Constraint::Flexible},
                              {"FixedColumnCount", Constraint::FixedColumnCount},
                              {"FixedRowCount", Constraint::FixedRowCount}},
                             constraint_, context);
  // Stored through the setter, so a count from a template takes the same path as one set by code.
  SetConstraintCount(engine::fields::Int(json, "constraintCount", constraintCount_));
}

}  // namespace engine::ui
