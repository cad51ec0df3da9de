#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "app/script_lexer.h"

namespace mechshift {

// The arguments of one command, taken from left to right; every complaint names the command
// and what was expected, as a ScriptError.
class Args {
 public:
  Args(std::string command, std::span<const Token> tokens)
      : command_(std::move(command)), tokens_(tokens) {}

  [[nodiscard]] const std::string& command() const { return command_; }
  [[nodiscard]] bool empty() const { return next_ >= tokens_.size(); }
  [[nodiscard]] const Token* peek() const { return empty() ? nullptr : &tokens_[next_]; }
  // The tokens not taken yet, left where they are.
  [[nodiscard]] std::span<const Token> left() const { return tokens_.subspan(next_); }

  const Token& next(std::string_view what);
  // A bare word or a quoted text.
  std::string word(std::string_view what);
  // Any bare token, taken letter for letter as written (1, true, none, {x} included), or a
  // quoted text: a store key.
  std::string key(std::string_view what);
  // One of the given bare words.
  std::string choice(std::initializer_list<std::string_view> choices);
  // Takes the next token when it is this bare word.
  bool takeIf(std::string_view word);
  int64_t integer(std::string_view what);
  double number(std::string_view what);
  // Everything not taken yet.
  std::span<const Token> rest();
  // The last n tokens, taken off the end.
  std::span<const Token> takeLast(size_t n);
  // Complains about anything left over.
  void end() const;
  [[noreturn]] void fail(const std::string& what) const;

 private:
  std::string command_;
  std::span<const Token> tokens_;
  size_t next_ = 0;
};

}  // namespace mechshift
