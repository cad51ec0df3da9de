/*
 * Splits a script line into typed tokens in one pass from left to right, and turns a token back
 * into a value or its written form. One position moves along the line: a quote at the start of a
 * token leads to quoted(), anything else to bare(), which cuts out a word and lets classify()
 * decide its kind. A malformed token stops the pass with an error that names a 1-based column.
 */
#include "app/script_lexer.h"

#include <charconv>

#include <fmt/format.h>

#include "app/script_error.h"

namespace mechshift {

namespace {

// The carriage return counts as a space, so a line from a file with CRLF endings does not end in a
// stray character.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Reads the tokens of one line from left to right.
class Lexer {
 public:
  explicit Lexer(std::string_view line) : line_(line) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (true) {
      while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
      // bare() stops at a '#' as well, so a comment needs no space before it: `a#b` gives the
      // single token a.
      if (pos_ >= line_.size() || line_[pos_] == '#') return tokens;
      tokens.push_back(line_[pos_] == '"' ? quoted() : bare());
      // Both readers leave the position just past their token, closing quote included: for `"ab"
      // c` the first token has column 1 and end 4.
      tokens.back().end = pos_;
    }
  }

 private:
  [[nodiscard]] bool atBreak() const {
    return pos_ >= line_.size() || isSpace(line_[pos_]) || line_[pos_] == '#';
  }

  Token quoted() {
    Token token;
    token.kind = Token::Kind::String;
    token.column = pos_ + 1;
    // Starts past the opening quote. escaped() leaves the position on the escaped letter, so the
    // loop's own step moves beyond it.
    for (++pos_;; ++pos_) {
      if (pos_ >= line_.size()) fail(token.column, "a quote that is never closed");
      const char c = line_[pos_];
      if (c == '"') break;
      token.text += c == '\\' ? escaped() : c;
    }
    ++pos_;
    // Without this, `"a"b` would quietly become two tokens.
    if (!atBreak()) fail(pos_ + 1, "a closing quote must be followed by a space");
    return token;
  }

  char escaped() {
    const size_t column = pos_ + 1;
    if (++pos_ >= line_.size()) fail(column, "a backslash at the end of the line");
    switch (line_[pos_]) {
      case '"':
        return '"';
      case '\\':
        return '\\';
      case 'n':
        return '\n';
      default:
        fail(column, fmt::format("unknown escape \\{} (use \\\" \\\\ or \\n)", line_[pos_]));
    }
  }

  Token bare() {
    const size_t start = pos_;
    while (!atBreak()) {
      if (line_[pos_] == '"') fail(pos_ + 1, "a quote inside a word");
      ++pos_;
    }
    // The word has at least one character, because run() comes here only on one that is neither a
    // space nor '#'; classify() relies on that when it looks at the front.
    return classify(std::string(line_.substr(start, pos_ - start)), start + 1);
  }

  Token classify(std::string word, size_t column) const {
    Token token;
    token.text = word;
    token.column = column;
    if (word == "true" || word == "false") {
      token.kind = Token::Kind::Bool;
      token.boolean = word == "true";
    } else if (word == "none") {
      token.kind = Token::Kind::None;
    } else if (word.front() == '{') {
      substitution(token);
    } else if (looksNumeric(word)) {
      number(token);
    }
    return token;
  }

  void substitution(Token& token) const {
    const std::string& w = token.text;
    // The closing brace must be the last character and the only other brace: {}, {a and {a}{b} are
    // refused. A space ends a bare word, so {a b} fails here as well.
    if (w.size() < 3 || w.back() != '}' || w.find_first_of("{}", 1) != w.size() - 1) {
      fail(token.column, "a substitution is written {VALUE-PATH}");
    }
    token.kind = Token::Kind::Substitution;
    // w refers to this same text; substr builds its result before the assignment overwrites it.
    token.text = w.substr(1, w.size() - 2);
  }

  // -?(digits[.digits?] | .digits)([eE][-+]?digits)?, read in one pass.
  static bool looksNumeric(std::string_view word) {
    // digitsAt moves i forward, so each part starts where the one before ended. 5., .5 and -1e3
    // pass, while -, 1e and +5 do not and stay names.
    size_t i = word.starts_with('-') ? 1 : 0;
    const size_t whole = digitsAt(word, i);
    size_t fraction = 0;
    if (i < word.size() && word[i] == '.') fraction = digitsAt(word, ++i);
    if (whole == 0 && fraction == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
      ++i;
      if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
      if (digitsAt(word, i) == 0) return false;
    }
    return i == word.size();
  }

  // Skips the digits at i; returns how many there were.
  static size_t digitsAt(std::string_view word, size_t& i) {
    const size_t start = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i - start;
  }

  void number(Token& token) const {
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    token.kind = Token::Kind::Number;
    // The spelling decides, not the value: 1000 is an integer, 1e3 is not.
    token.isInteger = token.text.find_first_of(".eE") == std::string::npos;
    // looksNumeric has already settled the form, so what fails here is the size, such as
    // 9223372036854775808, one more than int64_t holds.
    const auto result = token.isInteger ? std::from_chars(first, last, token.integer)
                                        : std::from_chars(first, last, token.number);
    if (result.ec != std::errc() || result.ptr != last) fail(token.column, "number out of range");
    // Fills both fields for an integer, so a reader that wants a double need not ask which form
    // was written.
    if (token.isInteger) token.number = static_cast<double>(token.integer);
  }

  [[noreturn]] void fail(size_t column, const std::string& what) const {
    throw ScriptError(fmt::format("column {}: {}", column, what));
  }

  std::string_view line_;
  size_t pos_ = 0;
};

// Undoes escaped(): quotes, backslashes and newlines get their backslash back, so the result can
// be lexed again.
std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out + "\"";
}

}  // namespace

engine::Value Token::literal() const {
  switch (kind) {
    case Kind::Number:
      return isInteger ? engine::Value::of(integer) : engine::Value::of(number);
    case Kind::Bool:
      return engine::Value::of(boolean);
    case Kind::Name:
      return engine::Value::name(text);
    case Kind::String:
      return engine::Value::of(text);
    case Kind::None:
    case Kind::Substitution:
      // A substitution has no value until its path is read, so callers must handle that kind
      // before asking for a literal.
      return engine::Value::none();
  }
  return engine::Value::none();
}

std::string Token::written() const {
  if (kind == Kind::String) return quote(text);
  if (kind == Kind::Substitution) return "{" + text + "}";
  return text;
}

std::vector<Token> lexLine(std::string_view line) {
  return Lexer(line).run();
}

}  // namespace mechshift
