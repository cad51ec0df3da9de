/*
 * Turns a controller's JSON document into an AnimationController, checking it as it goes and
 * throwing ContentError at the first thing that does not fit. The parse descends from controller
 * through layer to state, event, transition and condition, and passes along a place such as
 * /layers/0/states so that an error can name it. Names become indices on the way down, which fixes
 * the order: parameters before layers, and a layer's states before its default and transitions.
 */
#include "engine/animation/controller_parser.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/content_error.h"

namespace engine {

using nlohmann::json;

namespace {

class ControllerParser {
 public:
  explicit ControllerParser(const std::string& file) : file_(file) {}

  AnimationController controller(const json& doc, const std::string& name) {
    if (!doc.is_object()) fail("/", "expected {\"parameters\": {...}, \"layers\": [...]}");
    checkKeys(doc, "", {"parameters", "layers"});
    AnimationController c;
    c.name = name;
    // Must come before the layers, whose conditions look up parameter names in c.
    if (doc.contains("parameters")) c.parameters = parameters(doc["parameters"]);
    const json* layers = doc.contains("layers") ? &doc["layers"] : nullptr;
    if (layers == nullptr || !layers->is_array() || layers->empty()) {
      fail("/layers", "expected a list of at least one layer");
    }
    for (size_t i = 0; i < layers->size(); ++i) {
      c.layers.push_back(layer(c, (*layers)[i], "/layers/" + std::to_string(i)));
    }
    return c;
  }

 private:
  [[noreturn]] void fail(const std::string& place, const std::string& what) const {
    throw ContentError(file_, place.empty() ? "/" : place, what);
  }

  // Unknown fields are errors, so a misspelt optional one cannot pass silently: "lop" in
  // /layers/0/states/Run fails at /layers/0/states/Run/lop.
  void checkKeys(const json& object, const std::string& place,
                 std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : object.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        fail(place + "/" + key, "unknown field \"" + key + "\"");
      }
    }
  }

  // Indexing a const json object with an absent key is undefined, so the key is tested first. The
  // result refers into the document and is not a copy.
  const json& require(const json& object, const std::string& key, const std::string& place) const {
    if (!object.contains(key)) fail(place, "missing \"" + key + "\"");
    return object[key];
  }

  // A number within [low, high]; expected says what, for the error.
  double number(const json& v, const std::string& place, double low, double high,
                const char* expected) const {
    // The type comes first, as get on a string would throw the JSON library's own exception and
    // not a ContentError.
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
      fail(place, std::string("expected ") + expected);
    }
    return v.get<double>();
  }

  std::string text(const json& v, const std::string& place) const {
    if (!v.is_string() || v.get<std::string>().empty()) fail(place, "expected a name");
    return v.get<std::string>();
  }

  bool boolean(const json& v, const std::string& place) const {
    if (!v.is_boolean()) fail(place, "expected true or false");
    return v.get<bool>();
  }

  std::vector<AnimationParameter> parameters(const json& list) const {
    if (!list.is_object()) fail("/parameters", "expected {\"name\": \"bool\" | \"trigger\"}");
    std::vector<AnimationParameter> out;
    // nlohmann's json keeps object keys sorted, so indices follow the names and not the file: run,
    // then aim in the file gives aim 0 and run 1.
    for (const auto& [name, kind] : list.items()) {
      const std::string place = "/parameters/" + name;
      if (kind == "bool") {
        out.push_back({name, ParameterKind::Bool});
      } else if (kind == "trigger") {
        out.push_back({name, ParameterKind::Trigger});
      } else {
        fail(place, "expected \"bool\" or \"trigger\"");
      }
    }
    return out;
  }

  AnimationLayer layer(const AnimationController& c, const json& v,
                       const std::string& place) const {
    if (!v.is_object()) fail(place, "expected a layer {\"name\", \"default\", \"states\", ...}");
    checkKeys(v, place, {"name", "weight", "default", "states", "transitions"});
    AnimationLayer layer;
    layer.name = text(require(v, "name", place), place + "/name");
    if (v.contains("weight")) {
      layer.weight = float(number(v["weight"], place + "/weight", 0, 1, "a weight from 0 to 1"));
    }
    const json& states = require(v, "states", place);
    if (!states.is_object() || states.empty()) {
      fail(place + "/states", "expected {\"StateName\": {\"length\": ...}, ...}");
    }
    // States also arrive sorted by name, so the first one in the file has no special standing and
    // the default must be named.
    for (const auto& [name, s] : states.items()) {
      layer.states.push_back(state(name, s, place + "/states/" + name));
    }
    // Resolved once the states are in, since findState searches the list being built.
    layer.defaultState = stateIndex(layer, require(v, "default", place), place + "/default");
    if (v.contains("transitions")) transitions(c, layer, v["transitions"], place + "/transitions");
    return layer;
  }

  int stateIndex(const AnimationLayer& layer, const json& v, const std::string& place) const {
    const int index = layer.findState(text(v, place));
    if (index < 0) fail(place, "no state named \"" + v.get<std::string>() + "\" in this layer");
    return index;
  }

  AnimationState state(const std::string& name, const json& v, const std::string& place) const {
    if (!v.is_object()) fail(place, "expected {\"length\": seconds, \"loop\", \"events\"}");
    checkKeys(v, place, {"length", "loop", "events"});
    AnimationState s;
    s.name = name;
    // The lower bound of 1e-6 refuses zero and negative lengths. Read before the events, whose
    // times are checked against it.
    s.length = number(require(v, "length", place), place + "/length", 1e-6, 1e6,
                      "a length in seconds above 0");
    if (v.contains("loop")) s.loop = boolean(v["loop"], place + "/loop");
    if (!v.contains("events")) return s;
    const json& events = v["events"];
    if (!events.is_array()) fail(place + "/events", "expected a list of events");
    for (size_t i = 0; i < events.size(); ++i) {
      s.events.push_back(event(events[i], place + "/events/" + std::to_string(i), s.length));
    }
    // Stable, to keep file order among equal times: events A at 0.5, B at 0.2 and C at 0.5 become
    // B, A, C.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return s;
  }

  AnimationEvent event(const json& v, const std::string& place, double length) const {
    if (!v.is_object()) fail(place, "expected {\"time\": seconds, \"op\": name}");
    checkKeys(v, place, {"time", "op", "arg"});
    AnimationEvent e;
    // An event may sit exactly on the end: with length 2, a time of 2 passes and 2.5 fails.
    e.time = number(require(v, "time", place), place + "/time", 0, length,
                    "a time in seconds from 0 to the state's length");
    e.op = text(require(v, "op", place), place + "/op");
    if (v.contains("arg")) e.argument = argument(v["arg"], place + "/arg");
    return e;
  }

  Value argument(const json& v, const std::string& place) const {
    if (v.is_boolean()) return Value::of(v.get<bool>());
    // Integers go before is_number, which is also true for them: 3 becomes an int64_t and 3.0 a
    // double.
    if (v.is_number_integer()) return Value::of(v.get<int64_t>());
    if (v.is_number()) return Value::of(v.get<double>());
    if (v.is_string()) return Value::of(v.get<std::string>());
    fail(place, "expected a number, a string or true or false");
  }

  void transitions(const AnimationController& c, AnimationLayer& layer, const json& list,
                   const std::string& place) const {
    if (!list.is_array()) fail(place, "expected a list of transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      layer.transitions.push_back(transition(c, layer, list[i], place + "/" + std::to_string(i)));
    }
  }

  AnimationTransition transition(const AnimationController& c, const AnimationLayer& layer,
                                 const json& v, const std::string& place) const {
    if (!v.is_object()) fail(place, "expected {\"from\", \"to\", \"when\", \"exitTime\"}");
    checkKeys(v, place, {"from", "to", "when", "exitTime"});
    AnimationTransition t;
    const json& from = require(v, "from", place);
    // For "any", from keeps its default of kAnyState; the word is taken, so a state of that name
    // can only be a target.
    if (from != "any") t.from = stateIndex(layer, from, place + "/from");
    t.to = stateIndex(layer, require(v, "to", place), place + "/to");
    if (v.contains("exitTime")) {
      t.exitTime =
          number(v["exitTime"], place + "/exitTime", 0, 1, "a normalised time from 0 to 1");
    }
    if (v.contains("when")) t.when = conditions(c, v["when"], place + "/when");
    // An empty list counts as no condition, and an exitTime of 0 counts as given because the
    // optional is tested for presence. A transition with neither would have nothing to wait for.
    if (t.when.empty() && !t.exitTime) fail(place, "needs a \"when\" condition or an \"exitTime\"");
    return t;
  }

  std::vector<TransitionCondition> conditions(const AnimationController& c, const json& list,
                                              const std::string& place) const {
    if (!list.is_array()) fail(place, "expected a list of conditions");
    std::vector<TransitionCondition> out;
    for (size_t i = 0; i < list.size(); ++i) {
      out.push_back(condition(c, list[i], place + "/" + std::to_string(i)));
    }
    return out;
  }

  TransitionCondition condition(const AnimationController& c, const json& v,
                                const std::string& place) const {
    // The presence of "trigger" picks the form, so adding "param" or "is" to it is an unknown
    // field. A trigger condition has no value to give and carries true.
    if (v.is_object() && v.contains("trigger")) {
      checkKeys(v, place, {"trigger"});
      return {parameter(c, v["trigger"], place + "/trigger", ParameterKind::Trigger), true};
    }
    if (!v.is_object() || !v.contains("param")) {
      fail(place, "expected {\"param\": name, \"is\": true|false} or {\"trigger\": name}");
    }
    checkKeys(v, place, {"param", "is"});
    const int index = parameter(c, v["param"], place + "/param", ParameterKind::Bool);
    // Unlike a trigger, a bool must state the value it waits for; "is" has no default.
    return {index, boolean(require(v, "is", place), place + "/is")};
  }

  // A name declared with the other kind is refused like an unknown one, so the stored index fits
  // its condition: {"param": "Jump"} fails when Jump is a trigger.
  int parameter(const AnimationController& c, const json& v, const std::string& place,
                ParameterKind kind) const {
    const int index = c.findParameter(text(v, place));
    const char* kindName = kind == ParameterKind::Bool ? "bool" : "trigger";
    if (index < 0 || c.parameters[size_t(index)].kind != kind) {
      fail(place,
           "no " + std::string(kindName) + " parameter named \"" + v.get<std::string>() + "\"");
    }
    return index;
  }

  // A reference, so the string must outlive the parser, as it does in parseController.
  const std::string& file_;
};

}  // namespace

AnimationController parseController(const json& doc, const std::string& file,
                                    const std::string& name) {
  return ControllerParser(file).controller(doc, name);
}

}  // namespace engine
