#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UiEvent.hpp"

class GameObject;
class RecyclingList;
class ScrollRect;

// Feeds a recycling list: how many cells, how long each is along the list, a fresh cell object
// when the list needs one more, and filling a cell for a data index.
class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetNumberOfCells(RecyclingList& list) = 0;
  virtual float GetCellSize(RecyclingList& list, int index) = 0;
  virtual GameObject& CreateCellView(RecyclingList& list) = 0;
  virtual void SetCellView(RecyclingList& list, GameObject& cell, int index) = 0;
};

// A scroll view over a long list that keeps objects only for the cells in view (and one each
// side), reusing those that scroll out. Cells are named "Cell " and their data index. Sits
// beside a ScrollRect; its direction is the scroll rect's.
class RecyclingList : public Behaviour {
 public:
  IRecyclingListDataSource* dataSource = nullptr;  // must outlive the list or be reset
  float spacing = 0;
  // When a drag ends, the list settles with a cell at its start edge.
  bool snapping = false;
  UiEvent<> scrolled;

  // Reads the data source again: count, sizes and every visible cell.
  void ReloadData();
  // Scrolls so that the cell of this index sits at the start edge (as far as the list allows).
  void JumpToIndex(int index);
  // The cell showing this index, or null when it is not in view.
  GameObject* GetCellView(int index) const;
  int firstVisibleIndex() const { return first_; }
  int lastVisibleIndex() const { return last_; }
  // Cell objects alive under the content, in view or pooled.
  int cellObjectCount() const;
  int activeCellCount() const { return static_cast<int>(active_.size()); }
  int numberOfCells() const { return static_cast<int>(offsets_.size()); }

  ScrollRect* scrollRect() const;
  void Refresh();

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Cell {
    Handle<GameObject> object;
    int index;
  };
  bool isVertical() const;
  float ViewLength() const;
  float ScrollPosition() const;
  void Place(GameObject& cell, int index);
  void Snap();

  std::vector<float> offsets_;  // start of each cell along the list
  std::vector<float> sizes_;
  std::vector<Cell> active_;
  std::vector<Handle<GameObject>> pool_;
  int first_ = -1;
  int last_ = -1;
  float lastPosition_ = -1;
  bool loaded_ = false;
};
