// Menu widgets: placement, highlight, toggle and selector values, and where
// labels, captions and markers go.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text.h"
#include "widgets.h"

namespace {

class WidgetTest : public ::testing::Test {
protected:
    // Each test gets a GL context and a fixed 1280 by 720 viewport, so the overlay's orthographic
    // projection maps straight to window pixels.
    void SetUp() override {
        ensureGLContext();
        glViewport(0, 0, 1280, 720);
        glDisable(GL_LIGHTING);
    }
};

// Reads back the colour the last draw left current.
void currentColour(GLfloat out[4]) { glGetFloatv(GL_CURRENT_COLOR, out); }

}  // namespace

TEST_F(WidgetTest, ButtonSpansItsRectangleFromTheCentre) {
    // Centre (142, 540) gives x 142 - 112 = 30, right edge 30 + 225 = 255, y 540 - 40 = 500 and
    // top 580.
    Button button(142, 540, "PLAY");
    EXPECT_EQ(button.getX(), 30);
    EXPECT_EQ(button.getX() + button.getWidth(), 255);
    EXPECT_EQ(button.getY(), 500);
    EXPECT_EQ(button.getY() + button.getHeight(), 580);
}

TEST_F(WidgetTest, ToggleHighlightTwiceShowsTheFirstImageAgain) {
    Button button(640, 360, "BACK");
    // Before any toggle, the shown texture is the first one the constructor loaded.
    const GLuint first = button.getShownTexture();
    EXPECT_FALSE(button.isHighlighted());
    button.toggleHighlight();
    EXPECT_TRUE(button.isHighlighted());
    EXPECT_NE(button.getShownTexture(), first);
    button.toggleHighlight();
    EXPECT_FALSE(button.isHighlighted());
    EXPECT_EQ(button.getShownTexture(), first);
}

TEST_F(WidgetTest, SelectorStepsWrapAround) {
    struct Case {
        int start;
        bool forward;
        int expected;
    };
    // Each row is start value, direction and the value after one step; 3 forward wraps to 1, and 1
    // back wraps to 3.
    const Case cases[] = {{1, true, 2}, {2, true, 3}, {3, true, 1},
                          {3, false, 2}, {2, false, 1}, {1, false, 3}};
    for (const Case& c : cases) {
        // A fresh selector for each case, so steps from earlier cases do not carry over.
        Button3 selector(142, 400, "LEVEL SIZE:", c.start, "20   30    40");
        if (c.forward) {
            selector.next();
        } else {
            selector.previous();
        }
        EXPECT_EQ(selector.getValue(), c.expected)
            << "from " << c.start << (c.forward ? " next" : " previous");
    }
}

TEST_F(WidgetTest, ToggleTwiceRestoresStateAndReportsTheChangeOnce) {
    for (bool initial : {false, true}) {
        Button2 toggle(142, 270, "TEXTURES", initial);
        EXPECT_EQ(toggle.isOn(), initial);
        // A new toggle reports no change.
        EXPECT_FALSE(toggle.takeChanged());
        toggle.toggle();
        EXPECT_NE(toggle.isOn(), initial);
        toggle.toggle();
        EXPECT_EQ(toggle.isOn(), initial);
        // Two toggles restore the state but leave a single pending change report.
        EXPECT_TRUE(toggle.takeChanged());
        EXPECT_FALSE(toggle.takeChanged());
    }
    Button2 toggle(142, 270, "TEXTURES", true);
    // The four-argument constructor supplies this default caption.
    EXPECT_EQ(toggle.getCaption()->getText(), "OFF     ON");
}

TEST_F(WidgetTest, MarkerPointsAtTheCurrentValue) {
    Button2 toggle(142, 180, "WIREFRAME", false);
    // The caption's left edge as drawWithSecondHalf places it; label width is known from
    // construction, so no draw is needed.
    const int base = toggle.getX() + toggle.getWidth() +
                     (toggle.getWidth() - toggle.getLabel()->getWidth()) / 2;
    EXPECT_EQ(toggle.markerTipX(), base - 5);
    EXPECT_EQ(toggle.markerTipY(), toggle.getY() + 40);
    toggle.toggle();
    EXPECT_EQ(toggle.markerTipX(), base + 80);

    Button3 selector(142, 480, "CHERRIES:  ", 1, "1       2      3");
    const int selectorBase = selector.getX() + selector.getWidth() +
                             (selector.getWidth() - selector.getLabel()->getWidth()) / 2;
    // Steps 0 to 3 see values 1, 2, 3 and then 1 again after the wrap.
    const int expectedShift[] = {0, 55, 110, 0};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(selector.markerTipX(), selectorBase + expectedShift[step]) << "step " << step;
        EXPECT_EQ(selector.markerTipY(), selector.getY() + 40);
        selector.next();
    }
}

TEST_F(WidgetTest, DrawCentresTheLabelAndShiftsTheCaptionWithIt) {
    struct Case {
        const char* label;
        bool wide;
    };
    const Case cases[] = {{"LIGHT:     ", false}, {"WWWWWWWWWWWWWWWWWWWWWWW", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Button3 selector(142, 240, c.label, 2, "1       2      3");
        // Checks that each case means what it says; an unopened font would give width 0 and stop
        // the wide case here.
        ASSERT_EQ(selector.getLabel()->getWidth() > 225, c.wide);
        // Label and caption positions are set only by draw.
        selector.draw();
        const int dx = (225 - selector.getLabel()->getWidth()) / 2;
        const int dy = (80 - selector.getLabel()->getHeight()) / 2;
        if (c.wide) {
            EXPECT_LT(dx, 0);
        }
        EXPECT_EQ(selector.getLabel()->getX(), selector.getX() + dx);
        EXPECT_EQ(selector.getLabel()->getY(), selector.getY() + dy);
        EXPECT_EQ(selector.getCaption()->getX(), selector.getX() + 225 + dx);
        EXPECT_EQ(selector.getCaption()->getY(), selector.getY() + dy);
        // Value 2 moves the marker 55 px from the caption edge.
        EXPECT_EQ(selector.markerTipX(), selector.getX() + 225 + dx + 55);
    }

    TextInput field(142, 560, "LEVEL NAME:");
    field.getValueLabel()->setText("island");
    field.draw();
    const int dx = (225 - field.getLabel()->getWidth()) / 2;
    // The value label is offset by the field label's centring, not by its own width.
    EXPECT_EQ(field.getValueLabel()->getX(), field.getX() + 225 + dx);
    EXPECT_EQ(field.getValueLabel()->getText(), "island");
}

// Only a drawn marker sets the colour back to white.
TEST_F(WidgetTest, CurrentColourAfterDrawing) {
    const GLfloat tint[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    Button plain(640, 80, "MAIN MENU");
    TextInput field(142, 560, "LEVEL NAME:");
    Button2 toggle(142, 90, "LIGHTS", true);
    Button3 selector(142, 320, "TERRAIN:   ", 3, "1       2      3");
    struct Case {
        Button* widget;
        bool white;
    };
    // Only the toggle and the selector draw a marker.
    const Case cases[] = {{&plain, false}, {&field, false}, {&toggle, true}, {&selector, true}};
    for (const Case& c : cases) {
        glColor4fv(tint);
        c.widget->draw();
        GLfloat colour[4];
        currentColour(colour);
        // Only red, green and blue are compared.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(colour[i], c.white ? 1.0f : tint[i]);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
    // Any GL error raised by the draws above would still be pending here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
