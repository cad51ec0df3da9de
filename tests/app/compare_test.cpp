/*
 * Pins down how scripts compare values. Each row gives an actual value, an operator as a script
 * spells it, and an expected value. parseCompareOp turns the spelling into an operator and
 * compareValues decides, returning a result for comparisons that make sense and throwing
 * ScriptError for those that do not. The last test fixes the text describeValue gives.
 */
#include <gtest/gtest.h>

#include "app/compare.h"
#include "app/script_error.h"

namespace mechshift {
namespace {

using engine::Value;

// An enum value carries both its number and its name, which is why a script may compare it with
// either one.
Value enumValue(int n, const char* name) {
  Value v = Value::of(n);
  v.text = name;
  return v;
}

TEST(ScriptCompare, ComparesAsScriptsExpect) {
  // The float tolerance applies to ordering as well: 3.00001 <= 3 and 2.99999 >= 3 hold. A vector
  // is compared with a text of numbers, and a fourth number against a vec3 makes them unequal. A
  // vec4 may be given three numbers when its fourth is 1. A null object equals none, but the
  // number 0 does not.
  const struct {
    Value actual;
    const char* op;
    Value expected;
    bool holds;
  } cases[] = {
      {Value::of(0.30001), "==", Value::of(0.3), true},  // floats within 1e-4
      {Value::of(0.3002), "==", Value::of(0.3), false},
      {Value::of(3), "==", Value::of(3.0), true},
      {Value::of(3), "!=", Value::of(4), true},
      {Value::of(2), "<", Value::of(3), true},
      {Value::of(3.00001), "<", Value::of(3), false},
      {Value::of(3.00001), "<=", Value::of(3), true},
      {Value::of(2.99999), ">=", Value::of(3), true},
      {Value::of(4), ">", Value::of(3), true},
      {enumValue(2, "Dragon"), "==", Value::name("Dragon"), true},
      {enumValue(2, "Dragon"), "==", Value::of(2), true},
      {enumValue(2, "Dragon"), "==", Value::name("Knight"), false},
      {enumValue(2, "Dragon"), ">", Value::of(1), true},
      {Value::of(glm::vec3(1, 2, 3)), "==", Value::of("1 2 3.00001"), true},
      {Value::of(glm::vec3(1, 2, 3)), "==", Value::of("1 2 4"), false},
      {Value::of(glm::vec3(1, 2, 3)), "==", Value::of("1 2 3 4"), false},
      {Value::of(glm::vec4(1, 0, 0, 1)), "==", Value::of("1 0 0"), true},
      {Value::of(glm::vec4(1, 0, 0, 1)), "==", Value::of("1 0 0 0.5"), false},
      {Value::of("abc"), "==", Value::of("abc"), true},
      {Value::of("abc"), "==", Value::name("abc"), false},  // texts are quoted
      {Value::of("level 12"), "contains", Value::of("12"), true},
      {Value::of("level 12"), "contains", Value::of("13"), false},
      {Value::of(true), "==", Value::of(true), true},
      {Value::of(true), "==", Value::of(1), false},
      {Value::none(), "==", Value::none(), true},
      {Value::of(static_cast<engine::SceneObject*>(nullptr)), "==", Value::none(), true},
      {Value::of(0), "==", Value::none(), false},
      {Value::of("x"), "!=", Value::none(), true},
  };
  for (const auto& c : cases) {
    // The operator is dereferenced unchecked, so each spelling in the table must be one that
    // parseCompareOp knows.
    EXPECT_EQ(compareValues(c.actual, *parseCompareOp(c.op), c.expected), c.holds)
        << c.actual.describe() << " " << c.op << " " << c.expected.describe();
  }
}

// Throwing keeps a meaningless comparison apart from one that is merely false. Texts have no
// order, a plain number has no enum name to compare with, and contains takes quoted texts on both
// sides.
TEST(ScriptCompare, RefusesComparisonsThatMeanNothing) {
  const struct {
    Value actual;
    const char* op;
    Value expected;
  } cases[] = {
      {Value::of("a"), "<", Value::of("b")},
      {Value::of(3), ">=", Value::name("Dragon")},
      {Value::of(3), "contains", Value::of(3)},
      {Value::of("abc"), "contains", Value::name("b")},
  };
  for (const auto& c : cases) {
    EXPECT_THROW((void)compareValues(c.actual, *parseCompareOp(c.op), c.expected), ScriptError)
        << c.actual.describe() << " " << c.op;
  }
  // An unknown spelling gives an empty result and no exception, leaving the caller to word the
  // complaint.
  EXPECT_FALSE(parseCompareOp("=").has_value());
  EXPECT_FALSE(parseCompareOp("=>").has_value());
}

TEST(ScriptCompare, DescribesEnumsWithTheirNames) {
  // Name first, number in brackets: the same form that say prints for an enum member.
  EXPECT_EQ(describeValue(enumValue(2, "Dragon")), "Dragon (2)");
  EXPECT_EQ(describeValue(Value::of(0.5)), "0.5");
  EXPECT_EQ(describeValue(Value::of("a")), "\"a\"");
  EXPECT_EQ(describeValue(Value::none()), "none");
}

}  // namespace
}  // namespace mechshift
