#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT("GridLayoutGroup")
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { cellSize_ = size; }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { startCorner_ = corner; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { startAxis_ = axis; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

  LayoutSizes Sizes(int axis) const override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  std::vector<float> Inputs() const override;
  void Apply() override;

 private:
  // Columns and rows the grid would use for `count` children in its current rect.
  void CellCounts(size_t count, int& columns, int& rows) const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
