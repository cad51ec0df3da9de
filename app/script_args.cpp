/*
 * Hands a command its tokens from left to right and turns a missing or unfitting one into a
 * ScriptError that starts with the command's name. Readers move next_ past what they take, and a
 * command calls end() last to refuse leftovers.
 */
#include "app/script_args.h"

#include <fmt/format.h>

#include "app/script_error.h"

namespace mechshift {

const Token& Args::next(std::string_view what) {
  if (empty()) fail(fmt::format("expects {}", what));
  return tokens_[next_++];
}

std::string Args::word(std::string_view what) {
  const Token& t = next(what);
  if (t.kind != Token::Kind::Name && t.kind != Token::Kind::String) {
    fail(fmt::format("expects {}, got {}", what, t.written()));
  }
  return t.text;
}

// Takes a token of any kind: quoted text without its quotes, anything else as written.
std::string Args::key(std::string_view what) {
  const Token& t = next(what);
  return t.kind == Token::Kind::String ? t.text : t.written();
}

std::string Args::choice(std::initializer_list<std::string_view> choices) {
  // Joined for the messages: {"on", "off"} becomes "on or off".
  std::string list;
  for (std::string_view c : choices) list += (list.empty() ? "" : " or ") + std::string(c);
  const Token& t = next(list);
  for (std::string_view c : choices) {
    // Bare words only; true and false count as words here.
    const bool bare = t.kind == Token::Kind::Name || t.kind == Token::Kind::Bool;
    if (bare && t.text == c) return t.text;
  }
  fail(fmt::format("expects {}, got {}", list, t.written()));
}

// For optional words: without a match nothing is consumed, and a quoted word does not match.
bool Args::takeIf(std::string_view word) {
  const Token* t = peek();
  if (t == nullptr || t->kind != Token::Kind::Name || t->text != word) return false;
  ++next_;
  return true;
}

int64_t Args::integer(std::string_view what) {
  const Token& t = next(what);
  if (t.kind != Token::Kind::Number || !t.isInteger) {
    fail(fmt::format("expects {} (a whole number), got {}", what, t.written()));
  }
  return t.integer;
}

double Args::number(std::string_view what) {
  const Token& t = next(what);
  if (t.kind != Token::Kind::Number) fail(fmt::format("expects {}, got {}", what, t.written()));
  return t.number;
}

std::span<const Token> Args::rest() {
  std::span<const Token> out = tokens_.subspan(next_);
  next_ = tokens_.size();
  return out;
}

// Cuts from the end, so a command can take its trailing tokens first: of 5 tokens, n = 2 returns
// the last two and leaves three for the other readers. n must not exceed the tokens still unread,
// as next_ is not looked at.
std::span<const Token> Args::takeLast(size_t n) {
  std::span<const Token> out = tokens_.last(n);
  tokens_ = tokens_.first(tokens_.size() - n);
  return out;
}

void Args::end() const {
  if (!empty()) fail(fmt::format("does not take {}", tokens_[next_].written()));
}

void Args::fail(const std::string& what) const {
  throw ScriptError(fmt::format("{}: {}", command_, what));
}

}  // namespace mechshift
