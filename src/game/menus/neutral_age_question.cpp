/*
 * Draws two numbers, shows them as a sum and hides the panel once the typed answer matches.
 * MakeQuestion fills a and b, getAns parses the field into c, and CheckAns compares them, so a
 * question must be made before an answer is checked.
 */
#include "game/menus/neutral_age_question.h"

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

constexpr int kSmallest = 1, kLargest = 9;

// The typed text as a whole number (surrounding spaces allowed), or false.
bool readWholeNumber(const std::string& text, int& out) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  // Both tests are needed: the error code catches text with no leading number and values too big
  // for int, while the pointer catches leftovers, as in "12a" or "1 2", where parsing stops early.
  return ec == std::errc() && ptr == end;
}

}  // namespace

void NeutralAgeQuestion::describe(cs::Describe<NeutralAgeQuestion>& d) {
  d.field("questionText", &NeutralAgeQuestion::questionText)
      .field("answerField", &NeutralAgeQuestion::answerField)
      .state("a", &NeutralAgeQuestion::a)
      .state("b", &NeutralAgeQuestion::b)
      .state("c", &NeutralAgeQuestion::c)
      .op("MakeQuestion", &NeutralAgeQuestion::MakeQuestion)
      .op("getAns", &NeutralAgeQuestion::getAns)
      .op("CheckAns", &NeutralAgeQuestion::CheckAns);
}

void NeutralAgeQuestion::MakeQuestion() {
  if (answerField) answerField->setText("");
  // The random range leaves out its upper bound, hence the + 1 to let 9 come up.
  a = engine().random().range(kSmallest, kLargest + 1);
  b = engine().random().range(kSmallest, kLargest + 1);
  if (questionText) questionText->text = std::to_string(a) + " + " + std::to_string(b) + " =";
}

void NeutralAgeQuestion::getAns() {
  if (!answerField || answerField->text.empty()) return;
  // Parsed into a local because "12a" writes 12 before it is rejected; c changes only for a valid
  // number.
  int typed = 0;
  if (!readWholeNumber(answerField->text, typed)) return;  // not a number: a wrong answer
  c = typed;
  CheckAns();
}

void NeutralAgeQuestion::CheckAns() {
  if (a + b == c) gameObject().setActive(false);
}
