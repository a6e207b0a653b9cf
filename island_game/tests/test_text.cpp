// Text labels and the 2D overlay: rendering only on change, GL state after a
// draw, matrix stacks, the uploaded picture itself, and a missing font.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "text.h"

namespace {

// Matches the size of the window opened by ensureGLContext.
const int kWindowWidth = 1280;
const int kWindowHeight = 720;

// A relative path, so it depends on the test process starting in the game's root folder.
bool fontPresent() { return std::filesystem::exists("assets/fonts/default.ttf"); }

class TextTest : public ::testing::Test {
protected:
    // Resets both matrices, lighting, blending and the current colour, so pixels read back show
    // only what a label draws.
    void SetUp() override {
        ensureGLContext();
        ASSERT_TRUE(fontPresent()) << "assets/fonts/default.ttf missing in "
                                   << std::filesystem::current_path();
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
};

// Leaves the texture bound to GL_TEXTURE_2D.
GLint textureWidth(GLuint texture) {
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Overwrites the texture with one pixel, so a later upload is visible.
void replaceWithOnePixel(GLuint texture) {
    const unsigned char pixel[4] = {0, 0, 0, 0};
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Grey levels of a window rectangle, row 0 at the bottom.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> grey;
    // Row-major as glReadPixels writes it, with row 0 at the bottom. dark() counts any grey below
    // 128.
    int at(int col, int row) const { return grey[static_cast<size_t>(row * width + col)]; }
    bool dark(int col, int row) const { return at(col, row) < 128; }
};

Shot grab(int x, int y, int width, int height) {
    Shot shot;
    shot.width = width;
    shot.height = height;
    std::vector<unsigned char> rgb(static_cast<size_t>(width * height * 3));
    // Rows of width * 3 bytes need not be a multiple of 4; width 5 gives 15 bytes. Alignment 1
    // keeps them tightly packed to match the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    shot.grey.resize(static_cast<size_t>(width * height));
    for (size_t i = 0; i < shot.grey.size(); ++i) {
        // Grey is the plain mean of the three channels.
        shot.grey[i] = static_cast<unsigned char>((rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3);
    }
    return shot;
}

void clearWhite() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Centres of the dark runs along one row.
std::vector<double> strokeCentres(const Shot& shot, int row) {
    std::vector<double> centres;
    int start = -1;
    for (int col = 0; col <= shot.width; ++col) {
        const bool isDark = col < shot.width && shot.dark(col, row);
        if (isDark && start < 0) start = col;
        if (!isDark && start >= 0) {
            centres.push_back((start + col - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

}  // namespace

TEST_F(TextTest, SetTextRendersOnlyWhenTheStringChanges) {
    Text label(10, 10, 0, 0, 0, 255, "SCORE: 10", 25);
    ASSERT_TRUE(label.isRendered());
    const int width = label.getWidth();
    const int height = label.getHeight();
    const GLuint texture = label.getTexture();
    ASSERT_EQ(textureWidth(texture), width);

    // After this, a texture width of 1 can only mean nothing was uploaded since.
    replaceWithOnePixel(texture);
    label.setText(std::string("SCORE: 10"));
    EXPECT_EQ(textureWidth(texture), 1) << "same string was uploaded again";
    EXPECT_EQ(label.getWidth(), width);
    EXPECT_EQ(label.getHeight(), height);
    EXPECT_EQ(label.getTexture(), texture);

    // Same length, other characters: a new rendering in the same texture name.
    label.setText("SCORE: 99");
    EXPECT_EQ(label.getText(), "SCORE: 99");
    EXPECT_EQ(label.getTexture(), texture);
    EXPECT_EQ(textureWidth(texture), label.getWidth());
    EXPECT_GT(label.getWidth(), 1);
}

TEST_F(TextTest, DrawLeavesDepthOnTexturingOffBlendingOn) {
    Text label(10, 10, 0, 0, 0, 255, "LABEL", 20);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    label.draw();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// beginOverlay pushes each stack exactly once (depth + 1). Drawing a label inside it leaves the
// overlay projection alone. endOverlay brings back the frustum and the translation and leaves
// model-view mode current.
TEST_F(TextTest, NestedOverlayRestoresBothMatrices) {
    GLint projectionDepth = 0;
    GLint modelviewDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    GLfloat projectionBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3.0f, 4.0f, -5.0f);

    Text label(10, 10, 0, 0, 0, 255, "NESTED", 20);
    beginOverlay();
    GLfloat overlayProjection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, overlayProjection);
    label.draw();
    GLfloat afterLabel[16];
    glGetFloatv(GL_PROJECTION_MATRIX, afterLabel);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(afterLabel[i], overlayProjection[i]);
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth + 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelviewDepth + 1);
    endOverlay();

    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, modelviewDepth);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLfloat projectionAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(projectionAfter[i], projectionBefore[i]);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Elements 12 to 14 of the column-major model-view matrix hold the translation set above.
    EXPECT_FLOAT_EQ(modelview[12], 3.0f);
    EXPECT_FLOAT_EQ(modelview[13], 4.0f);
    EXPECT_FLOAT_EQ(modelview[14], -5.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The renderer pads each row of its surface; read as tightly packed rows the
// glyphs lean sideways. A vertical bar must stay in the same column.
TEST_F(TextTest, VerticalStrokesStayVertical) {
    for (const char* sample : {"|", "||", "|||", "||||", "I"}) {
        SCOPED_TRACE(sample);
        Text label(100, 100, 0, 0, 0, 255, sample, 40);
        ASSERT_TRUE(label.isRendered());
        clearWhite();
        label.draw();
        const Shot shot = grab(100, 100, label.getWidth(), label.getHeight());
        int bottom = -1;
        int top = -1;
        for (int row = 0; row < shot.height; ++row) {
            for (int col = 0; col < shot.width; ++col) {
                if (shot.dark(col, row)) {
                    if (bottom < 0) bottom = row;
                    top = row;
                }
            }
        }
        ASSERT_GE(bottom, 0) << "nothing drawn";
        // At least 10 rows apart, so sampling 2 rows in from each end compares two separate
        // heights of the glyph.
        ASSERT_GT(top - bottom, 10);
        const std::vector<double> low = strokeCentres(shot, bottom + 2);
        const std::vector<double> high = strokeCentres(shot, top - 2);
        ASSERT_FALSE(low.empty());
        ASSERT_EQ(low.size(), high.size());
        // A stroke's centre may move by at most one pixel between the low and high rows.
        for (size_t i = 0; i < low.size(); ++i) EXPECT_NEAR(low[i], high[i], 1.0);
    }
}

// Alpha 0 must still produce black text. A 4-pixel margin around the label catches any dark pixel
// drawn outside its rectangle. Darkest below 40 shows the ink is opaque.
TEST_F(TextTest, QuadCoversItsRectangleUprightAndOpaque) {
    // Alpha 0 as the buttons pass it: the text still comes out black.
    Text label(200, 300, 0, 0, 0, 0, "T", 40);
    ASSERT_TRUE(label.isRendered());
    clearWhite();
    label.draw();
    const int margin = 4;
    const Shot shot = grab(200 - margin, 300 - margin, label.getWidth() + 2 * margin,
                           label.getHeight() + 2 * margin);
    int darkest = 255;
    int topRow = -1;
    int bottomRow = -1;
    for (int row = 0; row < shot.height; ++row) {
        for (int col = 0; col < shot.width; ++col) {
            if (!shot.dark(col, row)) continue;
            darkest = std::min(darkest, shot.at(col, row));
            const bool inside = col >= margin && col < margin + label.getWidth() && row >= margin &&
                                row < margin + label.getHeight();
            EXPECT_TRUE(inside) << "dark pixel outside the label at " << col << "," << row;
            if (bottomRow < 0) bottomRow = row;
            topRow = row;
        }
    }
    EXPECT_LT(darkest, 40);
    ASSERT_GT(topRow, bottomRow);
    // A "T" is wide at the top and narrow at the bottom.
    auto darkCount = [&](int row) {
        int count = 0;
        for (int col = 0; col < shot.width; ++col) count += shot.dark(col, row) ? 1 : 0;
        return count;
    };
    // Rows one inside the top and bottom edges: an upright "T" has a crossbar row more than twice
    // as dark as its stem row; upside down, the comparison fails.
    EXPECT_GT(darkCount(topRow - 1), 2 * darkCount(bottomRow + 1));
}

TEST_F(TextTest, HugeTextIsCappedAndEmptyTextDrawsNothing) {
    // A label holding 100000 characters renders to the same width as 64 of them, while getText
    // still returns the full string.
    Text reference(0, 0, 0, 0, 0, 255, std::string(64, 'A'), 20);
    Text label(0, 0, 0, 0, 0, 255, "short", 20);
    label.setText(std::string(100000, 'A'));
    EXPECT_TRUE(label.isRendered());
    EXPECT_EQ(label.getWidth(), reference.getWidth());
    EXPECT_EQ(label.getText().size(), 100000u);

    // Empty text leaves nothing rendered, with zero width and height. Drawing it must not touch GL
    // state such as blending.
    label.setText("");
    EXPECT_FALSE(label.isRendered());
    EXPECT_EQ(label.getWidth(), 0);
    EXPECT_EQ(label.getHeight(), 0);
    glDisable(GL_BLEND);
    label.draw();
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "an empty label touched the GL state";

    label.setText("back");
    EXPECT_TRUE(label.isRendered());
    EXPECT_GT(label.getWidth(), 0);

    Text empty(0, 0, 0, 0, 0, 255, "", 20);
    EXPECT_EQ(empty.getWidth(), 0);
    empty.draw();
}

namespace {
// Runs with the working directory in an empty folder, so the font cannot be found. Both labels
// stay unrendered with zero size, and setText does not bring rendering back.
void makeTwoLabels(void*) {
    Text first(0, 0, 0, 0, 0, 255, "ONE", 20);
    Text second(0, 0, 0, 0, 0, 255, "TWO", 30);
    EXPECT_FALSE(first.isRendered());
    EXPECT_EQ(first.getWidth(), 0);
    EXPECT_EQ(second.getHeight(), 0);
    first.draw();
    first.setText("THREE");
    EXPECT_EQ(first.getWidth(), 0);
}
}  // namespace

TEST_F(TextTest, MissingFontIsReportedOnceAndDrawsNothing) {
    // A label made with the font present first, so an earlier failure in this
    // process does not hide the report.
    Text present(0, 0, 0, 0, 0, 255, "OK", 20);
    TempDir empty;
    ScopedChdir inside(empty.path());
    // The output must name the font path on exactly one line, although two labels failed to find
    // it.
    const std::string output = captureStdout(makeTwoLabels, nullptr);
    EXPECT_NE(output.find("assets/fonts/default.ttf"), std::string::npos) << output;
    size_t lines = 0;
    for (char c : output) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 1u) << output;
}
