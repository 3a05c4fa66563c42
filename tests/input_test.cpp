#include "platform/base/input.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// Axes are clamped to -1..1 and unknown ones read as centred.
TEST(Input, AxisClampsAndDefaultsToZero) {
  Input in;
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  for (const auto& [set, got] : {std::pair{3.0f, 1.0f}, {-7.0f, -1.0f}, {0.25f, 0.25f}}) {
    in.setAxis("Horizontal", set);
    EXPECT_EQ(in.axis("Horizontal"), got);
  }
}

// keyDown is true only in the frame of the press; holding is not pressing.
TEST(Input, KeyDownLastsOneFrame) {
  Input in;
  in.setKey("Space", true);
  EXPECT_TRUE(in.keyDown("Space"));
  EXPECT_TRUE(in.keyHeld("Space"));
  in.endFrame();
  in.setKey("Space", true);  // still held: no new press
  EXPECT_FALSE(in.keyDown("Space"));
  EXPECT_TRUE(in.keyHeld("Space"));
  in.setKey("Space", false);
  EXPECT_FALSE(in.keyHeld("Space"));

  in.setKey("Space", true);  // a tap within one frame still counts
  in.setKey("Space", false);
  EXPECT_TRUE(in.keyDown("Space"));
  in.endFrame();
  EXPECT_FALSE(in.keyDown("Space"));
}

// Button edges come out in the order they happened, and only once.
TEST(Input, ButtonEdgesInOrderOnce) {
  Input in;
  in.pressButton("Jump");
  in.pressButton("Jump");  // already held: not an edge
  in.pressButton("Pause");
  in.releaseButton("Jump");
  in.releaseButton("Left");  // never pressed: not an edge
  EXPECT_TRUE(in.buttonHeld("Pause"));
  EXPECT_FALSE(in.buttonHeld("Jump"));

  const auto edges = in.takeButtonEdges();
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges[0].button, "Jump");
  EXPECT_TRUE(edges[0].down);
  EXPECT_EQ(edges[1].button, "Pause");
  EXPECT_EQ(edges[2].button, "Jump");
  EXPECT_FALSE(edges[2].down);
  EXPECT_TRUE(in.takeButtonEdges().empty());
}

}  // namespace
}  // namespace cs
