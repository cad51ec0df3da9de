/*
 * Reads a value path in one pass from left to right. The first character decides whether an object
 * root or a type root is read, then step() takes one suffix at a time until the text ends. The
 * readers share one cursor, pos_, and move it past what they accept. A failure throws ScriptError
 * with the cursor's position counted from 1.
 */
#include "app/value_path.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "app/script_error.h"

namespace mechshift {

namespace {

bool isIdentStart(char c) {
  // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
  return isIdentStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Reads a path from left to right.
class PathParser {
 public:
  explicit PathParser(std::string_view text) : text_(text) { path_.text = std::string(text); }

  ValuePath run() {
    if (text_.empty()) fail("an empty value path");
    text_.front() == '/' ? objectRoot() : typeRoot();
    while (pos_ < text_.size()) step();
    return std::move(path_);
  }

 private:
  void objectRoot() {
    path_.root = ValuePath::Root::Object;
    while (pos_ < text_.size() && text_[pos_] == '/') {
      const size_t start = ++pos_;
      // A name runs up to the next / . [ or :, so it may hold spaces but none of those four.
      while (pos_ < text_.size() &&
             std::string_view("/.[:").find(text_[pos_]) == std::string::npos) {
        ++pos_;
      }
      if (pos_ == start) fail("an object name after \"/\"");
      path_.objectNames.emplace_back(text_.substr(start, pos_ - start));
    }
  }

  void typeRoot() {
    const std::string name = identifier("a type name, an object path or engine");
    // The whole word must match: "engine.x" has the engine root, "engines.x" a type root.
    if (name == "engine") {
      path_.root = ValuePath::Root::Engine;
      return;
    }
    path_.typeName = name;
    if (pos_ < text_.size() && text_[pos_] == '!') {
      path_.activeOnly = true;
      ++pos_;
    }
  }

  void step() {
    const char c = text_[pos_++];
    if (c == '.') {
      path_.steps.push_back({PathStep::Kind::Member, identifier("a member name after \".\"")});
    } else if (c == ':') {
      path_.steps.push_back({PathStep::Kind::Component, identifier("a type name after \":\"")});
    } else if (c == '[') {
      path_.steps.push_back({PathStep::Kind::Index, {}, index()});
    } else {
      // Steps back so that the reported position is that of the unexpected character.
      --pos_;
      fail(fmt::format("unexpected \"{}\"", c));
    }
  }

  size_t index() {
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    size_t value = 0;
    const auto result = std::from_chars(first, last, value);
    // Overflow and a missing digit show in ec; the end is tested before the character there is
    // read. In "[2]" the value is 2 and the cursor lands after the "]".
    if (result.ec != std::errc() || result.ptr == last || *result.ptr != ']') {
      fail("an index such as [0]");
    }
    pos_ = static_cast<size_t>(result.ptr - text_.data()) + 1;
    return value;
  }

  std::string identifier(const char* what) {
    const size_t start = pos_;
    if (pos_ >= text_.size() || !isIdentStart(text_[pos_])) fail(std::string("expected ") + what);
    while (pos_ < text_.size() && isIdentChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(
        fmt::format("bad value path \"{}\" at character {}: {}", text_, pos_ + 1, what));
  }

  std::string_view text_;
  size_t pos_ = 0;
  ValuePath path_;
};

}  // namespace

ValuePath parseValuePath(std::string_view text) {
  return PathParser(text).run();
}

}  // namespace mechshift
