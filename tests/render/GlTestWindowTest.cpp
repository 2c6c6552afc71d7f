#include <gtest/gtest.h>

#include <FL/gl.h>

#include "support/GlTestWindow.h"

// The rendering tests rely on this harness: a cleared back buffer reads back exactly and a
// quad drawn in one corner shows up at the right place (rows counted from the top).
TEST(GlTestWindow, ReadsBackClearColourAndPositions) {
  GlTestWindow window(64, 48);
  ASSERT_TRUE(window.render([] {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 48, 0, -1, 1);  // y down, like window coordinates
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glRecti(0, 0, 8, 8);  // top-left corner
  }));
  EXPECT_TRUE(nearColor(window.pixel(2, 2), {255, 0, 0, 255})) << "top-left should be red";
  EXPECT_TRUE(nearColor(window.pixel(40, 40), {0, 0, 255, 255})) << "elsewhere the clear colour";
  EXPECT_TRUE(nearColor(window.pixel(2, 40), {0, 0, 255, 255})) << "bottom-left is not the quad";
}
