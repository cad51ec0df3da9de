// Checking: expect and what `until` waits for.
#include "app/checks.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/commands.h"
#include "app/compare.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "engine/store/store.h"

namespace mechshift {

using engine::Value;

namespace {

std::string quotedText(Script& script, Args& args) {
  const Value v = script.value(args.next("a quoted text"));
  if (v.type != Value::Type::String) args.fail("expects a quoted text, got " + v.describe());
  return v.text;
}

CheckResult valueCheck(Script& script, const Token& path, Args& args) {
  const Node node = script.resolve(path);
  const CompareOp op = readCompareOp(args, true);
  const Value wanted = script.rightSide(args);
  if (op == CompareOp::Contains) {
    if (auto entries = script.resolver().elements(node)) {
      const bool found = std::any_of(entries->begin(), entries->end(),
                                     [&](const Value& e) { return valuesEqual(e, wanted); });
      std::vector<std::string> shown;
      for (const Value& e : *entries) shown.push_back(describeValue(e));
      return {found, fmt::format("[{}]", fmt::join(shown, ", "))};
    }
  }
  const Value actual = script.resolver().read(node);
  return {compareValues(actual, op, wanted), describeValue(actual)};
}

Value storeValue(engine::PersistentStore& store, const std::string& key) {
  if (!store.hasKey(key)) return Value::none();
  if (auto text = store.getString(key)) return Value::of(*text);
  return Value::of(store.getInt(key));
}

CheckResult storeCheck(Script& script, Args& args) {
  const std::string key = args.key("a store key");
  const Value actual = storeValue(script.world().store(), key);
  const std::string got = actual.type == Value::Type::None ? "absent" : describeValue(actual);
  const Token* next = args.peek();
  if (next && next->kind == Token::Kind::Name &&
      (next->text == "absent" || next->text == "present")) {
    const bool wantPresent = args.choice({"absent", "present"}) == "present";
    args.end();
    return {(actual.type != Value::Type::None) == wantPresent, got};
  }
  return {valueCompared(script, actual, args, true).holds, got};
}

CheckResult logCheck(Script& script, Args& args) {
  const engine::Log& log = script.world().log();
  if (args.takeIf("count")) {
    const bool fragment = args.takeIf("contains");
    const std::string text = quotedText(script, args);
    return countCheck(script, fragment ? log.countContaining(text) : log.count(text), args);
  }
  const bool fragment = args.takeIf("contains");
  const std::string text = quotedText(script, args);
  args.end();
  const bool holds = fragment ? log.contains(text) : log.count(text) > 0;
  return {holds, fmt::format("{} log lines, none {}", log.lines().size(),
                             fragment ? "containing it" : "equal")};
}

CheckResult urlCheck(Script& script, Args& args) {
  const std::string url = quotedText(script, args);
  args.end();
  const std::vector<std::string>& opened = script.world().app().openedUrls();
  std::vector<std::string> shown;
  for (const std::string& u : opened) shown.push_back(Value::of(u).describe());
  return {std::find(opened.begin(), opened.end(), url) != opened.end(),
          opened.empty() ? "no address opened" : fmt::format("{}", fmt::join(shown, ", "))};
}

}  // namespace

CheckResult valueCompared(Script& script, const Value& actual, Args& args, bool allowContains) {
  const CompareOp op = readCompareOp(args, allowContains);
  return {compareValues(actual, op, script.rightSide(args)), describeValue(actual)};
}

CheckResult countCheck(Script& script, size_t count, Args& args) {
  const Value n = Value::of(static_cast<int64_t>(count));
  const CompareOp op = readCompareOp(args, false);
  const Value wanted = script.rightSide(args);
  if (!wanted.isNumber()) args.fail("expects a count, got " + describeValue(wanted));
  return {compareValues(n, op, wanted), describeValue(n)};
}

CompareOp readCompareOp(Args& args, bool allowContains) {
  const char* ops = allowContains ? "== != < <= > >= contains" : "== != < <= > >=";
  const Token& t = args.next(fmt::format("a comparison ({})", ops));
  const auto op = t.kind == Token::Kind::Name ? parseCompareOp(t.text) : std::nullopt;
  if (!op || (!allowContains && *op == CompareOp::Contains)) {
    args.fail(fmt::format("expects a comparison ({}), got {}", ops, t.written()));
  }
  return *op;
}

CheckResult evaluateCheck(Script& script, Args args) {
  const Token& first = args.next("what to check");
  if (first.kind == Token::Kind::Name) {
    if (first.text == "store") return storeCheck(script, args);
    if (first.text == "log") return logCheck(script, args);
    if (first.text == "played") return playedCheck(script, args);
    if (first.text == "url") return urlCheck(script, args);
    if (first.text == "ads") return adsCheck(script, args);
    if (first.text == "objects") return objectsCheck(script, args);
    if (first.text == "copies") return copiesCheck(script, args);
  }
  return valueCheck(script, first, args);
}

void expectCommand(Script& script, Args& args) {
  const CheckResult result = evaluateCheck(script, args);
  result.holds ? script.pass() : script.fail(result.got);
}

}  // namespace mechshift
