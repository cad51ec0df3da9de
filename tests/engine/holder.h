/*
 * Gives the engine tests their shared content. The reflect functions tie members to the names used
 * by scene data and by lookups, testModules registers the types, and testContent joins them with
 * the content directory into the configuration a World is built from.
 */
#pragma once

// A component with a field of every kind a scene file can set, and the test content's world.
#include <memory>

#include "engine/core/modules.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/probe.h"

namespace enginetest {

enum class Form { Walk, Car, Dragon };

// Binds its fields inside the macro's braces, while Holder declares its binding there and defines
// it further down.
struct TestRow {
  MECHSHIFT_TYPE(TestRow) { r.field("points", &TestRow::points).field("text", &TestRow::text); }
  int points = 0;
  std::string text;
};

struct TestTable : engine::AssetRecord {
  MECHSHIFT_TYPE(TestTable) { r.field("rows", &TestTable::rows); }
  std::vector<TestRow> rows;
};

class Holder : public engine::Component {
  // The body of reflect stands after the MECHSHIFT_ENUM line, so the names of Form are declared
  // before state is bound.
  MECHSHIFT_TYPE(Holder);

 public:
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  std::string title;
  Form state = Form::Walk;
  glm::vec3 offset{0.0f};
  engine::Ref<engine::SceneObject> self;
  engine::Ref<Probe> target;
  engine::Ref<Probe> trail;
  std::vector<engine::Ref<engine::SceneObject>> others;
  engine::Asset<TestTable> table;
  engine::Ref<engine::SceneObject> bullet;
  engine::Event<> clicked;
  std::string type;  // a field named as the component's own key, set through "fields"

  // The cast drops the fraction of b toward zero: Sum(2, 3.9f) gives 5.
  int Sum(int a, float b) { return a + static_cast<int>(b); }

  struct Statics {
    std::string greeting = "hi";
  };
};

}  // namespace enginetest

MECHSHIFT_ENUM(enginetest::Form, {"Walk", enginetest::Form::Walk}, {"Car", enginetest::Form::Car},
               {"Dragon", enginetest::Form::Dragon});

namespace enginetest {

// A new field of Holder has to be bound here as well to be reached by name; "clicked", for
// example, is the name the event tests pass to addSceneListener.
inline void Holder::reflect(engine::Reflect<Holder>& r) {
  r.field("count", &Holder::count)
      .field("speed", &Holder::speed)
      .field("flag", &Holder::flag)
      .field("title", &Holder::title)
      .field("state", &Holder::state)
      .field("offset", &Holder::offset)
      .field("self", &Holder::self)
      .field("target", &Holder::target)
      .field("trail", &Holder::trail)
      .field("others", &Holder::others)
      .field("table", &Holder::table)
      .field("bullet", &Holder::bullet)
      .field("clicked", &Holder::clicked)
      .field("type", &Holder::type)
      .op("Sum", &Holder::Sum)
      .staticField("greeting", &Holder::Statics::greeting);
}

inline std::shared_ptr<const engine::Modules> testModules() {
  auto modules = std::make_shared<engine::Modules>();
  // TestRow is not listed; it occurs as the element type of TestTable::rows.
  modules->types<Probe, Holder, TestTable>();
  return modules;
}

// Each call builds a fresh module set, so worlds made from separate calls share none.
inline engine::WorldConfig testContent() {
  engine::WorldConfig config;
  config.contentDir = MECHSHIFT_TEST_DIR "/engine/content";
  config.modules = testModules();
  return config;
}

}  // namespace enginetest
