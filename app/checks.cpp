// Checking: expect and what `until` waits for.
#include "app/checks.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/arithmetic.h"
#include "app/commands.h"
#include "app/compare.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "engine/store/store.h"

namespace mechshift {

using engine::Value;

namespace {

// Parsing happens now, reading only when the returned function is called, so each call sees the
// world as it is then. The path is held by reference and the right side as a span, so the script
// line's tokens must outlive the evaluation.
Evaluation readValueCheck(const Token& path, Args& args) {
  const Comparison compared = readComparison(args, true);
  return [&path, compared](Script& script) -> CheckResult {
    const Node node = script.resolve(path);
    const Value wanted = script.rightSide(compared.right);
    if (compared.op == CompareOp::Contains) {
      // On a list, `contains` looks for one whole element: a list of "sword" and "shield" contains
      // "sword" but not "sw". Anything without elements falls through to the ordinary comparison
      // below.
      if (auto entries = script.resolver().elements(node)) {
        const bool found = std::any_of(entries->begin(), entries->end(),
                                       [&](const Value& e) { return valuesEqual(e, wanted); });
        std::vector<std::string> shown;
        // The entire list is described, so a failed check shows what was there instead.
        for (const Value& e : *entries) shown.push_back(describeValue(e));
        return {found, fmt::format("[{}]", fmt::join(shown, ", "))};
      }
    }
    const Value actual = script.resolver().read(node);
    return {compareValues(actual, compared.op, wanted), describeValue(actual)};
  };
}

// Presence is tested first, so a missing key gives none and can't be mistaken for a stored 0 or
// empty text. Text is tried before the whole number.
Value storeValue(engine::PersistentStore& store, const std::string& key) {
  if (!store.hasKey(key)) return Value::none();
  if (auto text = store.getString(key)) return Value::of(*text);
  return Value::of(store.getInt(key));
}

Evaluation readStoreCheck(Args& args) {
  std::string key = args.key("a store key");
  const Token* next = args.peek();
  std::optional<bool> wantPresent;
  std::optional<Comparison> compared;
  // Only peeked at, so that in `store coins >= 10` the operator is still there for readComparison,
  // while `store coins present` takes the other branch.
  if (next && next->kind == Token::Kind::Name &&
      (next->text == "absent" || next->text == "present")) {
    wantPresent = args.choice({"absent", "present"}) == "present";
    args.end();
  } else {
    compared = readComparison(args, true);
  }
  return [key = std::move(key), wantPresent, compared](Script& script) -> CheckResult {
    const Value actual = storeValue(script.world().store(), key);
    const std::string got = actual.type == Value::Type::None ? "absent" : describeValue(actual);
    // The outer test asks whether absent or present was written at all, the inner value which of
    // them. For `absent` that value is false, so the check holds when the store gave none.
    if (wantPresent) return {(actual.type != Value::Type::None) == *wantPresent, got};
    return {valueCompared(script, actual, *compared).holds, got};
  };
}

Evaluation readLogCheck(Args& args) {
  // Both words are optional but their order is fixed, as in `log count contains "Loaded" >= 2`;
  // without `count`, nothing may follow the text.
  const bool counted = args.takeIf("count");
  const bool fragment = args.takeIf("contains");
  const Token& textToken = readText(args);
  std::optional<Comparison> compared;
  if (counted) {
    compared = readComparison(args, false);
  } else {
    args.end();
  }
  // The arguments are copied in because a wrong text or count is found only at evaluation, and the
  // error is still raised through them.
  return [&textToken, fragment, compared, args](Script& script) -> CheckResult {
    const engine::Log& log = script.world().log();
    const std::string text = textOf(script, textToken, args);
    if (compared) {
      return countCheck(script, fragment ? log.countContaining(text) : log.count(text), *compared,
                        args);
    }
    const bool holds = fragment ? log.contains(text) : log.count(text) > 0;
    // This wording fits only a failed check, the one case in which expectCommand uses it.
    return {holds, fmt::format("{} log lines, none {}", log.lines().size(),
                               fragment ? "containing it" : "equal")};
  };
}

Evaluation readUrlCheck(Args& args) {
  const Token& urlToken = readText(args);
  args.end();
  return [&urlToken, args](Script& script) -> CheckResult {
    const std::string url = textOf(script, urlToken, args);
    const std::vector<std::string>& opened = script.world().app().openedUrls();
    std::vector<std::string> shown;
    for (const std::string& u : opened) shown.push_back(Value::of(u).describe());
    // The address must match in full; it may stand anywhere among those opened so far.
    return {std::find(opened.begin(), opened.end(), url) != opened.end(),
            opened.empty() ? "no address opened" : fmt::format("{}", fmt::join(shown, ", "))};
  };
}

}  // namespace

// Takes a substitution or an object path as it is, since its type isn't known until it is read;
// textOf makes that test at evaluation. A literal of the wrong kind is refused here, before
// anything runs. The result refers to the token itself, not to a copy.
const Token& readText(Args& args) {
  const Token& t = args.next("a quoted text");
  const bool read = t.kind == Token::Kind::Substitution || t.isObjectPath();
  if (!read && t.kind != Token::Kind::String) {
    args.fail("expects a quoted text, got " + t.literal().describe());
  }
  return t;
}

std::string textOf(Script& script, const Token& text, const Args& args) {
  const Value v = script.value(text);
  if (v.type != Value::Type::String) args.fail("expects a quoted text, got " + v.describe());
  return v.text;
}

CheckResult valueCompared(Script& script, const Value& actual, const Comparison& compared) {
  return {compareValues(actual, compared.op, script.rightSide(compared.right)),
          describeValue(actual)};
}

CheckResult countCheck(Script& script, size_t count, const Comparison& compared, const Args& args) {
  const Value n = Value::of(static_cast<int64_t>(count));
  const Value wanted = script.rightSide(compared.right);
  // A right side that is no number is an error in the script, not merely a comparison that doesn't
  // hold.
  if (!wanted.isNumber()) args.fail("expects a count, got " + describeValue(wanted));
  return {compareValues(n, compared.op, wanted), describeValue(n)};
}

// Everything after the operator becomes the right side, as in `>= {x} * 2 + 1`. Its form is
// checked here but its value is worked out at each evaluation. The result keeps a span, so it is
// valid only as long as the tokens.
Comparison readComparison(Args& args, bool allowContains) {
  const char* ops = allowContains ? "== != < <= > >= contains" : "== != < <= > >=";
  const Token& t = args.next(fmt::format("a comparison ({})", ops));
  const auto op = t.kind == Token::Kind::Name ? parseCompareOp(t.text) : std::nullopt;
  if (!op || (!allowContains && *op == CompareOp::Contains)) {
    args.fail(fmt::format("expects a comparison ({}), got {}", ops, t.written()));
  }
  // Tested before the arithmetic check, so a bare operator gets a message about the missing value.
  if (args.empty()) args.fail("expects a value to compare with");
  const std::span<const Token> right = args.rest();
  checkArithmetic(right);
  return {*op, right};
}

// The first word picks the kind of check; whatever matches none of these words is taken as a value
// path.
Evaluation readCheck(Args& args) {
  const Token& first = args.next("what to check");
  if (first.kind == Token::Kind::Name) {
    if (first.text == "store") return readStoreCheck(args);
    if (first.text == "log") return readLogCheck(args);
    if (first.text == "played") return readPlayedCheck(args);
    if (first.text == "url") return readUrlCheck(args);
    if (first.text == "ads") return readAdsCheck(args);
    if (first.text == "objects") return readObjectsCheck(args);
    if (first.text == "copies") return readCopiesCheck(args);
  }
  return readValueCheck(first, args);
}

// Takes its arguments by value, so parsing uses up a copy and the caller can evaluate the same
// check again from the start.
CheckResult evaluateCheck(Script& script, Args args) {
  return readCheck(args)(script);
}

void expectCommand(Script& script, Args& args) {
  const CheckResult result = evaluateCheck(script, args);
  result.holds ? script.pass() : script.fail(result.got);
}

}  // namespace mechshift
