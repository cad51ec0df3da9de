#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace mechshift {

// One token of a script line.
struct Token {
  enum class Kind { Number, Bool, None, Name, String, Substitution };
  Kind kind = Kind::Name;
  // Name: the word; String: the unescaped text; Substitution: the value path inside the
  // braces; Number and Bool: the word as written.
  std::string text;
  bool isInteger = false;
  int64_t integer = 0;
  double number = 0.0;
  bool boolean = false;
  size_t column = 1;  // 1-based, where the token starts
  size_t end = 0;     // 0-based, just past the token

  // Numbers, booleans, none, names and strings as loosely typed values (not substitutions).
  [[nodiscard]] engine::Value literal() const;
  // A bare word naming an object by its path (/Canvas/Panel); a "/" alone divides.
  [[nodiscard]] bool isObjectPath() const {
    return kind == Kind::Name && text.size() > 1 && text.front() == '/';
  }
  // How the token was written, for messages.
  [[nodiscard]] std::string written() const;
};

// Splits one line into tokens; a `#` outside quotes ends the line. Throws ScriptError
// naming the column for an unterminated quote, an unknown escape or a stray brace.
[[nodiscard]] std::vector<Token> lexLine(std::string_view line);

}  // namespace mechshift
