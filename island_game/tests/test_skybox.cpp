/*
 * Tests for the sky cube map loader and drawer. The fixture writes two sets of six solid-colour
 * JPEG faces into a scratch folder: "sky" at 8 pixels and "skybox" at 16 pixels. Each test then
 * enters that folder with ScopedChdir so the relative asset paths resolve. The tests check that
 * each face file lands on its own cube map target with red and blue exchanged, that an empty name
 * reads the 16-pixel set, and that absent files leave empty faces. They also check that draw
 * restores GL state, and they use feedback mode to confirm the drawn cube's placement and lookup
 * coordinates.
 */
#include "skybox.h"

#include <FreeImage.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "test_support.h"

namespace {

// File i is expected on target GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, so in GL's target order
// "_bottom" lands on +Y and "_top" on -Y.
const char* const kSuffixes[6] = {"_right", "_left", "_bottom", "_top", "_back", "_front"};
// One solid colour per face file, {r, g, b}, in the order above.
const std::array<uint8_t, 3> kFaceColours[6] = {{240, 20, 20},  {20, 240, 20},  {20, 20, 240},
                                                {240, 240, 20}, {20, 240, 240}, {240, 20, 240}};

// Saves a size x size 24-bit JPEG filled with one colour. The colour channels sit at 20 or 240, so
// a channel swap stays far outside the 12-level tolerance the tests allow for JPEG loss. The
// ASSERTs return from this void helper early on failure.
void writeFace(const std::string& path, int size, std::array<uint8_t, 3> rgb) {
    FIBITMAP* image = FreeImage_Allocate(size, size, 24);
    ASSERT_NE(image, nullptr);
    RGBQUAD q{};
    q.rgbRed = rgb[0];
    q.rgbGreen = rgb[1];
    q.rgbBlue = rgb[2];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) FreeImage_SetPixelColor(image, x, y, &q);
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, image, path.c_str(), JPEG_QUALITYSUPERB));
    FreeImage_Unload(image);
}

// Width of mip level 0 of one cube face, or 0 when that face has no image. The start value -1
// shows a query that wrote nothing. The cube map binding is reset to 0 on return.
GLint faceWidth(GLuint texture, int face) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return width;
}

// Two face sets under assets/textures of a scratch working directory:
// "sky" at 8 pixels and the default "skybox" at 16.
class SkyboxTest : public ::testing::Test {
protected:
    // Runs before SetUp. dir.file gives full paths under the temp folder, so no working-directory
    // change is needed while writing.
    SkyboxTest() {
        std::filesystem::create_directories(dir.file("assets/textures"));
        for (int i = 0; i < 6; ++i) {
            writeFace(dir.file(std::string("assets/textures/sky") + kSuffixes[i] + ".jpg"), 8, kFaceColours[i]);
            writeFace(dir.file(std::string("assets/textures/skybox") + kSuffixes[i] + ".jpg"), 16, kFaceColours[i]);
        }
    }
    void SetUp() override {
        ensureGLContext();
        // Drains errors left by earlier tests in the shared context, so later glGetError checks
        // see only this test's calls.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // A new folder per test, since the fixture is built anew for each test and its destructor
    // removes the folder.
    TempDir dir;
};

// load must leave no cube map bound (binding 0) while still creating a non-zero texture.
TEST_F(SkyboxTest, FacesGoToTheirTargetsWithRedAndBlueExchanged) {
    ScopedChdir inside(dir.path());
    Skybox sky;
    sky.load("sky");
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    EXPECT_EQ(bound, 0);
    ASSERT_NE(sky.getTextureId(), 0u);

    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.getTextureId());
    // The readback buffer is exactly 8*8*3 bytes, so rows are packed without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kSuffixes[i]);
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + i;
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 8);
        std::vector<uint8_t> texels(8 * 8 * 3);
        glGetTexImage(target, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        // The file's blue shows as red and its red as blue.
        EXPECT_NEAR(texels[0], kFaceColours[i][2], 12);
        EXPECT_NEAR(texels[1], kFaceColours[i][1], 12);
        EXPECT_NEAR(texels[2], kFaceColours[i][0], 12);
    }
    // Puts the default alignment of 4 back for later tests in the same context.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A width of 16 on every face can only come from the "skybox" set, because "sky" faces are 8 wide.
TEST_F(SkyboxTest, EmptyNameReadsDefaultSet) {
    ScopedChdir inside(dir.path());
    Skybox sky;
    sky.load("");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(faceWidth(sky.getTextureId(), i), 16) << kSuffixes[i];
}

// The texture object still exists, but each face has width 0, meaning no image was given for it.
TEST_F(SkyboxTest, MissingImagesLeaveEmptyFaces) {
    ScopedChdir inside(dir.path());
    Skybox sky;
    sky.load("nothing");
    ASSERT_NE(sky.getTextureId(), 0u);
    EXPECT_TRUE(glIsTexture(sky.getTextureId()));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(faceWidth(sky.getTextureId(), i), 0) << kSuffixes[i];
}

// Four runs: textured and plain, each on a loaded box and a never-loaded box. The cube map is
// enabled before each draw, so the check proves draw itself turns it off, releases both client
// arrays and pops every matrix it pushes.
TEST_F(SkyboxTest, DrawLeavesCubeMapOffAndArraysReleased) {
    ScopedChdir inside(dir.path());
    Skybox sky, unloaded;  // drawing before any load must be harmless too
    sky.load("sky");
    for (bool textured : {true, false}) {
        for (Skybox* box : {&sky, &unloaded}) {
            SCOPED_TRACE(textured ? "textured" : "plain");
            glEnable(GL_TEXTURE_CUBE_MAP);
            GLint depthBefore = 0, depthAfter = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
            box->draw(textured);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
            EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
            EXPECT_EQ(depthAfter, depthBefore);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

// Feedback mode returns the window coordinates and texture coordinates of each corner that draw
// emits, and the test compares them with a projection of the vertex table.
TEST_F(SkyboxTest, CubeIsTurnedLoweredAndScaledInTheCallersFrame) {
    ScopedChdir inside(dir.path());
    Skybox sky;
    sky.load("sky");
    // The table's first triangle as the sky is made of: the far face z = -1.
    const float firstTriangle[9] = {-1, 1, -1, -1, -1, -1, 1, -1, -1};
    // Pins the table layout the later per-corner checks rely on: 3 floats per corner and 36
    // corners.
    for (int i = 0; i < 9; ++i) ASSERT_EQ(skyboxVertices[i], firstTriangle[i]) << i;

    glViewport(0, 0, 1280, 720);
    // A half-width of 1000 keeps the 600-unit cube inside the clip volume on every axis.
    const ScopedOrthoView view(1000);
    glTranslatef(10.0f, 20.0f, 30.0f);  // the caller's frame
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // 12 triangles need 12 * 35 = 420 floats; 496 leaves spare room.
    std::vector<GLfloat> buffer(36 * 12 + 64);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    sky.draw(true);
    const GLint used = glRenderMode(GL_RENDER);

    // Per corner: x, y, z, r, g, b, a, s, t, r, q; 12 triangles of 3 corners.
    ASSERT_EQ(used, 12 * (2 + 3 * 11));
    for (int corner = 0; corner < 36; ++corner) {
        SCOPED_TRACE(corner);
        const int triangle = corner / 3;
        // Each triangle takes 35 floats: a token, a count and 3 corners of 11. Corner 4, for
        // example, is triangle 1, second corner: offset 35 + 2 + 11 = 48.
        const GLfloat* v = &buffer[triangle * 35 + 2 + (corner % 3) * 11];
        ASSERT_EQ(buffer[triangle * 35], static_cast<GLfloat>(GL_POLYGON_TOKEN));
        const float* c = &skyboxVertices[3 * corner];
        // A half turn about z, 7 units down, 300 times the table: 600 across.
        GLdouble wx, wy, wz;
        // The expected eye-space point is the table corner scaled by 300, lowered by 7, then
        // turned half round z, which negates x and y. Corner (-1, 1, -1) becomes (300, -307,
        // -300), then goes through the caller's translation.
        ASSERT_TRUE(gluProject(-300.0 * c[0], -(300.0 * c[1] + 7.0), 300.0 * c[2], modelview, projection,
                               viewport, &wx, &wy, &wz));
        EXPECT_NEAR(v[0], wx, 1e-2);
        EXPECT_NEAR(v[1], wy, 1e-2);
        // Window depth spans [0, 1] over a 2000-unit depth range, hence the much tighter tolerance
        // than for x and y.
        EXPECT_NEAR(v[2], wz, 1e-5);
        // The cube map is looked up with the table's own corner.
        EXPECT_EQ(v[7], c[0]);
        EXPECT_EQ(v[8], c[1]);
        EXPECT_EQ(v[9], c[2]);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
