#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend_second {

// Shows one top-level menu object at a time; the first when the menu starts.
class MenuManager final : public engine::Component {
  MECHSHIFT_TYPE(MenuManager);

 public:
  std::vector<engine::Ref<engine::SceneObject>> menuObjects;

  void LoadMenu(int no);

 protected:
  void start() override { LoadMenu(0); }
};

}  // namespace frontend_second
