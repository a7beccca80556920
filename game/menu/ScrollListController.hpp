#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/RecyclingList.hpp"

namespace game {

// A list controller is the data source of its recycling list from its start on.
class ScrollListController : public Behaviour, public IRecyclingListDataSource {
 public:
  Handle<RecyclingList> list;

  void Start() override;
  void OnDestroy() override;

 protected:
  // Reads the rows again and, for an index of them, jumps there at once.
  void Reload(int jumpTo = -1);
};

}  // namespace game
