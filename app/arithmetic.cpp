/*
 * Works out the value of a row of script tokens, or checks its form without touching the world.
 * Parentheses stuck to operands are split off first; then one recursive pass walks the tokens with
 * a single cursor, computing as it goes and building no tree. Operands come from a reader the
 * caller supplies, so the check runs the very same parser with a reader that gives 0 for whatever
 * would be read from the world. A single token skips the parser in both cases.
 */
#include "app/arithmetic.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/compare.h"
#include "app/script_error.h"

namespace mechshift {

using engine::Value;

namespace {

bool isWord(const Token& t, std::string_view word) {
  return t.kind == Token::Kind::Name && t.text == word;
}

// Parentheses written against an operand become tokens of their own.
std::vector<Token> splitParentheses(std::span<const Token> tokens) {
  std::vector<Token> out;
  for (const Token& t : tokens) {
    // Only bare words are split: quoted texts and substitutions pass through whole, as does a
    // parenthesis already standing alone.
    if (t.kind != Token::Kind::Name || t.text.size() < 2 ||
        (t.text.front() != '(' && t.text.back() != ')')) {
      out.push_back(t);
      continue;
    }
    std::string_view word = t.text;
    Token paren = t;
    paren.text = "(";
    // At least one character is always left in the word, so there is something to lex. `(2)` gives
    // "(", then 2, then ")"; the closing ones are counted first because they must follow the inner
    // tokens.
    for (; word.size() > 1 && word.front() == '('; word.remove_prefix(1)) out.push_back(paren);
    size_t closing = 0;
    for (; word.size() > 1 && word.back() == ')'; word.remove_suffix(1)) ++closing;
    // Lexed again so that the operand gets its own kind, such as a number, instead of staying part
    // of a bare word.
    std::vector<Token> inner = lexLine(word);
    out.insert(out.end(), inner.begin(), inner.end());
    paren.text = ")";
    out.insert(out.end(), closing, paren);
  }
  return out;
}

// Recursive descent: sum := product (("+"|"-") product)*; product := atom (("*"|"/") atom)*.
class Calculation {
 public:
  // With formOnly, operators are checked and not applied: values read are stand-ins.
  Calculation(std::vector<Token> tokens, const OperandReader& operand, bool formOnly = false)
      : tokens_(std::move(tokens)), operand_(operand), formOnly_(formOnly) {}

  Value run() {
    const Value v = sum();
    // A full sum ends at the first token that is no operator, so leftovers such as the 3 in `2 3`
    // or a stray ")" are caught here.
    if (next_ < tokens_.size()) fail(tokens_[next_], "expected + - * / or the end");
    return v;
  }

 private:
  // Each step folds into the value on its left: 10 - 4 - 3 is 6 - 3 = 3. Since the operands here
  // are whole products, 2 + 3 * 4 is 2 + 12 = 14.
  Value sum() {
    Value v = product();
    while (const char op = takeOperator("+-")) v = combine(v, op, product());
    return v;
  }
  Value product() {
    Value v = atom();
    while (const char op = takeOperator("*/")) v = combine(v, op, atom());
    return v;
  }
  Value atom() {
    if (next_ >= tokens_.size()) {
      throw ScriptError("arithmetic: expected a number or a {VALUE-PATH} at the end");
    }
    const Token& t = tokens_[next_++];
    if (isWord(t, "(")) {
      const Value v = sum();
      // The inner sum stops at the first token it can't use, which has to be the matching
      // parenthesis.
      if (next_ >= tokens_.size() || !isWord(tokens_[next_], ")")) {
        throw ScriptError(
            fmt::format("arithmetic: a \"(\" at column {} is never closed", t.column));
      }
      ++next_;
      return v;
    }
    const Value v = operand_(t);
    if (!v.isNumber()) fail(t, "is " + describeValue(v) + ", not a number");
    return v;
  }
  // Moves the cursor only on a match; 0 ends the caller's loop and leaves the token for the level
  // above, as product does with a "+".
  char takeOperator(std::string_view ops) {
    if (next_ >= tokens_.size()) return 0;
    const Token& t = tokens_[next_];
    if (t.kind != Token::Kind::Name || t.text.size() != 1 ||
        ops.find(t.text[0]) == std::string_view::npos) {
      return 0;
    }
    ++next_;
    return t.text[0];
  }
  Value combine(const Value& a, char op, const Value& b) const {
    // A check must not apply operators: with 0 standing in for both paths, `{a} / {b}` would fail
    // as a division by 0.
    return formOnly_ ? a : apply(a, op, b);
  }
  static Value apply(const Value& a, char op, const Value& b) {
    // Two whole numbers stay whole except through "/": 7 / 2 is 3.5, and 6 / 2 also comes out as a
    // floating-point 3.
    const bool whole = a.type == Value::Type::Int && b.type == Value::Type::Int && op != '/';
    if (whole) return Value::of(wholeResult(a.integer, op, b.integer));
    const double x = a.asNumber(), y = b.asNumber();
    if (op == '/' && y == 0.0) throw ScriptError("arithmetic: division by 0");
    return Value::of(op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y);
  }
  static int64_t wholeResult(int64_t a, char op, int64_t b) {
    int64_t out = 0;
    const bool overflow = op == '+'   ? __builtin_add_overflow(a, b, &out)
                          : op == '-' ? __builtin_sub_overflow(a, b, &out)
                                      : __builtin_mul_overflow(a, b, &out);
    if (overflow) throw ScriptError("arithmetic: a whole number beyond 64 bits");
    return out;
  }
  [[noreturn]] static void fail(const Token& t, const std::string& why) {
    throw ScriptError(fmt::format("arithmetic: {} at column {} {}", t.written(), t.column, why));
  }

  std::vector<Token> tokens_;
  // Held by reference, so the reader must outlive the calculation; both callers below build, run
  // and drop it in one statement.
  const OperandReader& operand_;
  bool formOnly_ = false;
  size_t next_ = 0;
};

}  // namespace

Value evaluateArithmetic(std::span<const Token> tokens, const OperandReader& operand) {
  // No number is demanded here, so a lone text or other value comes through unchanged.
  if (tokens.size() == 1) return operand(tokens.front());
  return Calculation(splitParentheses(tokens), operand).run();
}

void checkArithmetic(std::span<const Token> tokens) {
  if (tokens.size() == 1) return;
  // What is read from the world stands in as a number; literals are what they are.
  const OperandReader standIn = [](const Token& t) {
    // Real literals keep their own type, so `"abc" + 1` already fails in the check.
    const bool read = t.kind == Token::Kind::Substitution || t.isObjectPath();
    return read ? Value::of(int64_t{0}) : t.literal();
  };
  (void)Calculation(splitParentheses(tokens), standIn, true).run();
}

}  // namespace mechshift
