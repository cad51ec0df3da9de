/*
 * Feeds single script lines to lexLine and checks what comes back: kinds and texts first, then
 * number values, positions and the errors for malformed lines. Real tokens are reduced to kind and
 * text, so that a whole line compares at once and a table row stays short.
 */
#include <gtest/gtest.h>

#include "app/script_error.h"
#include "app/script_lexer.h"

namespace mechshift {
namespace {

using Kind = Token::Kind;

struct Expected {
  Kind kind;
  // The decoded form: a string without its quotes and with escapes resolved, a substitution
  // without its braces, a number as written.
  std::string text;
};

std::vector<Expected> shape(const std::vector<Token>& tokens) {
  std::vector<Expected> out;
  for (const Token& t : tokens) out.push_back({t.kind, t.text});
  return out;
}

// EXPECT_EQ on the vectors needs this operator, and GoogleTest finds PrintTo by the argument's
// type, so both belong in the namespace of Expected.
bool operator==(const Expected& a, const Expected& b) {
  return a.kind == b.kind && a.text == b.text;
}
void PrintTo(const Expected& e, std::ostream* os) {
  *os << static_cast<int>(e.kind) << ":" << e.text;
}

// A word that is not a number from end to end becomes a Name, so 12abc and 1e are no errors. +1 is
// a Name too, unlike -3, and so are nan and inf. A # starts a comment even inside a word, as in
// w/o#x, but not inside quotes.
TEST(ScriptLexer, SplitsLinesIntoTypedTokens) {
  const struct {
    const char* line;
    std::vector<Expected> tokens;
  } cases[] = {
      {"", {}},
      {"   \t  ", {}},
      {"# only a comment", {}},
      {"step 3", {{Kind::Name, "step"}, {Kind::Number, "3"}}},
      {"set X.f -3 0.7 1e-3",
       {{Kind::Name, "set"},
        {Kind::Name, "X.f"},
        {Kind::Number, "-3"},
        {Kind::Number, "0.7"},
        {Kind::Number, "1e-3"}}},
      {"a true false none",
       {{Kind::Name, "a"}, {Kind::Bool, "true"}, {Kind::Bool, "false"}, {Kind::None, "none"}}},
      {"expect x == Dragon  # trailing",
       {{Kind::Name, "expect"}, {Kind::Name, "x"}, {Kind::Name, "=="}, {Kind::Name, "Dragon"}}},
      {"say \"two words\"", {{Kind::Name, "say"}, {Kind::String, "two words"}}},
      {R"(q "a \"b\" c\\d\ne")", {{Kind::Name, "q"}, {Kind::String, "a \"b\" c\\d\ne"}}},
      {"q \"# not a comment\"", {{Kind::Name, "q"}, {Kind::String, "# not a comment"}}},
      {"q \"\"", {{Kind::Name, "q"}, {Kind::String, ""}}},
      {"v {GameManager.score}", {{Kind::Name, "v"}, {Kind::Substitution, "GameManager.score"}}},
      {"n 12abc -x 1.2.3 nan inf",
       {{Kind::Name, "n"},
        {Kind::Name, "12abc"},
        {Kind::Name, "-x"},
        {Kind::Name, "1.2.3"},
        {Kind::Name, "nan"},
        {Kind::Name, "inf"}}},
      {"n 1e - . -. 1e+ +1 1.5e3x",
       {{Kind::Name, "n"},
        {Kind::Name, "1e"},
        {Kind::Name, "-"},
        {Kind::Name, "."},
        {Kind::Name, "-."},
        {Kind::Name, "1e+"},
        {Kind::Name, "+1"},
        {Kind::Name, "1.5e3x"}}},
      {"w/o#x", {{Kind::Name, "w/o"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shape(lexLine(c.line)), c.tokens) << c.line;
  }
}

// The way a number is written decides, not its value: 1e+2 is 100 and "5." is 5, yet the exponent
// and the point make them fractional. The 30000 fives show that a long fraction is rounded, not
// refused.
TEST(ScriptLexer, ReadsNumbersAsWholeOrFractional) {
  const struct {
    std::string word;
    bool isInteger;
    double number;
  } cases[] = {
      {"12", true, 12},        {"-3", true, -3},
      {"0.7", false, 0.7},     {"1e-3", false, 1e-3},
      {"-2.5E2", false, -250}, {".5", false, 0.5},
      {"0", true, 0},          {"5.", false, 5},
      {"1e+2", false, 100},    {"0." + std::string(30000, '5'), false, 0.5555555555555556}};
  for (const auto& c : cases) {
    const std::vector<Token> tokens = lexLine(c.word);
    ASSERT_EQ(tokens.size(), 1u) << c.word;
    EXPECT_EQ(tokens[0].kind, Kind::Number) << c.word;
    EXPECT_EQ(tokens[0].isInteger, c.isInteger) << c.word;
    EXPECT_DOUBLE_EQ(tokens[0].number, c.number) << c.word;
    EXPECT_EQ(tokens[0].literal().type,
              c.isInteger ? engine::Value::Type::Int : engine::Value::Type::Float);
  }
}

TEST(ScriptLexer, KeepsWhereEachTokenStartsAndEnds) {
  const std::string line = "  set \"a b\" 3 # c";
  const std::vector<Token> tokens = lexLine(line);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].column, 3u);
  EXPECT_EQ(tokens[1].column, 7u);
  // column counts from 1 and end is the column of the last character. The quoted token runs from 7
  // to 11, so its length is 11 - 7 + 1 = 5, quotes included.
  EXPECT_EQ(line.substr(tokens[1].column - 1, tokens[1].end - tokens[1].column + 1), "\"a b\"");
  EXPECT_EQ(tokens[2].end, 13u);
  EXPECT_EQ(tokens[1].written(), "\"a b\"");
}

// The column points at the character where the trouble lies: the b after the closing quote in say
// "a"b is column 8, and an unknown escape is named by its backslash. A number out of range is
// named by the start of its word.
TEST(ScriptLexer, RejectsMalformedTokensNamingTheColumn) {
  const std::string digits(30000, '9');
  const struct {
    std::string line;
    const char* message;
  } cases[] = {
      {"say \"open", "column 5: a quote that is never closed"},
      {R"(say "bad \t escape")", "column 10: unknown escape \\t"},
      {"say \"ends\\", "column 10: a backslash at the end of the line"},
      {"say ab\"c\"", "column 7: a quote inside a word"},
      {"say \"a\"b", "column 8: a closing quote must be followed by a space"},
      {"v {open", "column 3: a substitution is written {VALUE-PATH}"},
      {"v {}", "column 3: a substitution is written {VALUE-PATH}"},
      {"v {a{b}", "column 3: a substitution is written {VALUE-PATH}"},
      {"n 99999999999999999999", "column 3: number out of range"},
      {"n " + digits, "column 3: number out of range"},
      {"n 1e" + digits, "column 3: number out of range"},
  };
  for (const auto& c : cases) {
    try {
      (void)lexLine(c.line);
      // Reached only when lexLine accepts the line; an exception of another type is not caught
      // here and fails the test.
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.line << " gave: " << e.what();
    }
  }
}

}  // namespace
}  // namespace mechshift
