#include "platform/base/log.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// Lines keep their level and order; clear() empties them.
TEST(Log, KeepsLinesInOrder) {
  Log log;
  log.info("a");
  log.warning("b");
  log.error("c");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[2].text, "c");
  log.clear();
  EXPECT_TRUE(log.lines().empty());
}

// Echo is off until asked for, then prints "[level] text" per line.
// Information lines (the air jump's "flat") used to fill the player's
// terminal: they echo only when asked for as well.
TEST(Log, EchoesOnlyWhenAsked) {
  Log log;
  testing::internal::CaptureStderr();
  log.info("quiet");
  log.setEcho(true);
  log.info("still quiet");
  log.warning("loud");
  log.error("louder");
  log.setEchoInfo(true);
  log.info("flat");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] loud\n[error] louder\n[info] flat\n");
  ASSERT_EQ(log.lines().size(), 5u);  // every line is kept all the same
  EXPECT_STREQ(Log::levelName(LogLevel::Info), "info");
}

}  // namespace
}  // namespace cs
