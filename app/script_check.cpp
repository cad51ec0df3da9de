/*
 * Goes through a script without running it. Each line is lexed, its first word is looked up among
 * the commands, and its value paths are parsed and their type names looked up. For verbs that have
 * a row in a table, the argument reader then runs and its result is thrown away. The set-up verbs
 * write into scratch objects, so no world is needed. The first mistake leaves as an exception
 * while the caller's line counter still stands at the line at fault.
 */
#include "app/script_check.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "app/checks.h"
#include "app/commands.h"
#include "app/path_names.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "app/script_lexer.h"
#include "app/simulated_services.h"
#include "app/spoken.h"
#include "app/suggest.h"
#include "app/value_path.h"
#include "engine/reflect/registry.h"

namespace mechshift {

namespace {

using ArgsCheck = void (*)(Args& args);

// Scratch set-ups that the set-up verbs fill while they are checked.
struct ScratchSetUps {
  platform::Reachability::SetUp reachability;
  platform::RemoteConfigService::SetUp remote;
  platform::ServicesCore::SetUp core;
  platform::AnonymousSignIn::SetUp signIn;
  platform::SimulatedAdNetworks::SetUp ads;
  // The references point into this object, so they hold only while it lives; checkSetUp keeps it
  // on its stack for the whole call.
  [[nodiscard]] ServiceSetUps refs() { return {reachability, remote, core, signIn, ads}; }
};

// The verb is a template argument rather than a parameter, so each instance is a plain function
// that fits the ArgsCheck pointer in the table.
template <void (*setUp)(const ServiceSetUps&, Args&)>
void checkSetUp(Args& args) {
  ScratchSetUps scratch;
  setUp(scratch.refs(), args);
}

// A store value that reads nothing from the world is known before the run.
void checkStore(Args& args) {
  (void)storeArgs(args, [](const Token& t) -> std::optional<engine::Value> {
    // A single '{' in a quoted text is enough to count as reading, even the doubled one that
    // stands for a plain brace: "a{{b" gives nullopt here, while "ab" gives its literal.
    const bool reads = t.kind == Token::Kind::Substitution || t.isObjectPath() ||
                       (t.kind == Token::Kind::String && t.text.find('{') != std::string::npos);
    if (reads) return std::nullopt;
    return t.literal();
  });
}

// A verb without a row, such as set or call, passes once its paths are checked. Readers get an
// Args that starts just after the verb.
const std::pair<std::string_view, ArgsCheck> kArgsChecks[] = {
    {"build", [](Args& a) { (void)buildArgs(a); }},
    {"content", [](Args& a) { (void)contentArgs(a); }},
    {"seed", [](Args& a) { (void)seedArgs(a); }},
    {"clock", [](Args& a) { (void)clockArgs(a); }},
    {"frame", [](Args& a) { (void)frameArgs(a); }},
    {"load", [](Args& a) { (void)loadArgs(a); }},
    {"start", [](Args& a) { (void)startArgs(a); }},
    {"step", [](Args& a) { (void)stepArgs(a); }},
    {"advance", [](Args& a) { (void)advanceArgs(a); }},
    {"key", [](Args& a) { (void)keyArgs(a); }},
    {"axis", [](Args& a) { (void)axisArgs(a); }},
    {"restart", [](Args& a) { a.end(); }},
    {"mark", [](Args& a) { a.end(); }},
    {"expect", [](Args& a) { (void)readCheck(a); }},
    {"until", [](Args& a) { (void)untilArgs(a); }},
    {"store", checkStore},
    {"network", checkSetUp<setUpNetwork>},
    {"remote", checkSetUp<setUpRemote>},
    {"ads", checkSetUp<setUpAds>},
};

ArgsCheck argsCheckOf(std::string_view verb) {
  for (const auto& [name, check] : kArgsChecks) {
    if (name == verb) return check;
  }
  return nullptr;
}

// The words after `expect` that are no value path.
bool isCheckWord(const Token& t) {
  // Without this list, `expect played` would have its first word parsed as a value path.
  static constexpr std::array<std::string_view, 7> kWords = {"store", "log",     "played", "url",
                                                             "ads",   "objects", "copies"};
  return std::find(kWords.begin(), kWords.end(), t.text) != kWords.end();
}

// A store key is taken letter for letter, braces included: `store int {x} 1`.
bool isStoreKey(const std::string& verb, std::span<const Token> args, size_t i) {
  // The index counts from the word after the verb. In `store int {x} 1` the key is at 1, behind
  // int; in `expect store {x}` it is at 1 too, behind store. Skipping it keeps {x} from being
  // parsed as a value path.
  const bool storeLine = (verb == "store" || verb == "expect") && !args.empty() &&
                         args.front().kind == Token::Kind::Name && args.front().text == "store";
  return i == 1 && (storeLine || verb == "store");
}

class LineCheck {
 public:
  explicit LineCheck(const engine::TypeRegistry& types) : types_(types) {}

  void run(const std::vector<Token>& tokens) {
    // Needs at least one token, which checkScript ensures by passing over blank and comment lines.
    const Token& verb = tokens.front();
    if (verb.kind != Token::Kind::Name || findCommand(verb.text) == nullptr) {
      throw ScriptError(fmt::format("unknown command {}{}", verb.written(),
                                    didYouMean(verb.text, commandNames())));
    }
    const std::span<const Token> rest = std::span<const Token>(tokens).subspan(1);
    for (size_t i = 0; i < rest.size(); ++i) {
      // Paths are checked before the argument reader runs, so a line with both kinds of mistake is
      // reported for its path.
      if (!isStoreKey(verb.text, rest, i)) values(rest[i]);
    }
    pathsOf(verb.text, rest);
    if (const ArgsCheck check = argsCheckOf(verb.text)) {
      Args args(verb.text, rest);
      check(args);
    }
  }

 private:
  // Every {VALUE-PATH}, alone or inside a quoted text, and every bare /Path.
  void values(const Token& t) const {
    if (t.kind == Token::Kind::Substitution) return path(t.text);
    if (t.isObjectPath()) return path(t.text);
    // interpolated() finds the braces, and the callback only checks each path. It hands back none
    // because there is no world to read, so the text built from it is dropped.
    if (t.kind == Token::Kind::String) {
      (void)interpolated(t.text, [this](const std::string& p) {
        path(p);
        return engine::Value::none();
      });
    }
  }

  // The tokens that the command reads as value paths.
  void pathsOf(const std::string& verb, std::span<const Token> args) const {
    if (args.empty()) return;
    const Token& first = args.front();
    if (verb == "set" || verb == "press" || verb == "destroy" || verb == "collide" ||
        ((verb == "expect" || verb == "until") && !isCheckWord(first))) {
      bare(first);
    } else if (verb == "call" && first.kind == Token::Kind::Name) {
      // What follows the last dot is cut off and the rest is checked: `a.b.run` leaves the path
      // `a.b`. With no dot, or only a leading one, nothing is left to check here.
      const size_t dot = first.text.rfind('.');
      if (dot != std::string::npos && dot > 0) path(first.text.substr(0, dot));
    }
  }

  void bare(const Token& t) const {
    // A substitution in this place has already been parsed by values(); numbers, booleans and none
    // are left to the command.
    if (t.kind == Token::Kind::Name || t.kind == Token::Kind::String) path(t.text);
  }

  // The path's form, and the type names it holds.
  void path(const std::string& text) const {
    // The whole path is parsed, but only a type at its root and its component steps are looked up,
    // since the registry can answer for nothing else.
    const ValuePath parsed = parseValuePath(text);
    if (parsed.root == ValuePath::Root::Type) type(parsed.typeName);
    for (const PathStep& step : parsed.steps) {
      if (step.kind == PathStep::Kind::Component) type(step.name);
    }
  }

  void type(const std::string& name) const {
    if (types_.find(name) != nullptr) return;
    throw ScriptError(
        fmt::format("no type named \"{}\"{}", name, didYouMean(name, typeNames(types_))));
  }

  // Borrowed, so the registry must outlive the check; checkScript keeps both within one call.
  const engine::TypeRegistry& types_;
};

}  // namespace

void checkScript(const std::vector<std::string>& lines, const engine::TypeRegistry& types,
                 size_t& line) {
  LineCheck check(types);
  // The loop counts in the caller's own variable, from 1, so that it names the right line when
  // run() or lexLine() throws.
  for (line = 1; line <= lines.size(); ++line) {
    const std::vector<Token> tokens = lexLine(lines[line - 1]);
    if (!tokens.empty()) check.run(tokens);
  }
  // The loop ends one past the last line; 0 replaces that, so no line is named after a script that
  // passes.
  line = 0;
}

}  // namespace mechshift
