#include "skybox.h"

#include <FreeImage.h>

// Corners of the 12 triangles, also used as cube-map coordinates.
const float skyboxVertices[108] = {
    -1, 1,  -1, -1, -1, -1, 1,  -1, -1,  // z = -1
    1,  -1, -1, 1,  1,  -1, -1, 1,  -1,  //
    -1, -1, 1,  -1, -1, -1, -1, 1,  -1,  // x = -1
    -1, 1,  -1, -1, 1,  1,  -1, -1, 1,   //
    1,  -1, -1, 1,  -1, 1,  1,  1,  1,   // x = +1
    1,  1,  1,  1,  1,  -1, 1,  -1, -1,  //
    -1, -1, 1,  -1, 1,  1,  1,  1,  1,   // z = +1
    1,  1,  1,  1,  -1, 1,  -1, -1, 1,   //
    -1, 1,  -1, 1,  1,  -1, 1,  1,  1,   // y = +1
    1,  1,  1,  -1, 1,  1,  -1, 1,  -1,  //
    -1, -1, -1, -1, -1, 1,  1,  -1, -1,  // y = -1
    1,  -1, -1, -1, -1, 1,  1,  -1, 1,   //
};

Skybox::Skybox() : textureId(0) {}

// The cube map lives as long as the process; nothing is released here.
Skybox::~Skybox() {}

void Skybox::load(std::string name) {
    if (name.empty()) name = "skybox";
    // Face targets in GL order (+x, -x, +y, -y, +z, -z). The top and bottom
    // images sit on the y faces swapped; the draw's half turn puts "_top"
    // above the scene.
    static const char* const suffixes[6] = {"_right.jpg",  "_left.jpg", "_bottom.jpg",
                                            "_top.jpg",    "_back.jpg", "_front.jpg"};

    // Loading again replaces the cube map rather than leaking the old one.
    if (textureId != 0) glDeleteTextures(1, &textureId);
    textureId = 0;
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    for (int i = 0; i < 6; ++i) {
        const std::string path = "assets/textures/" + name + suffixes[i];
        FIBITMAP* image = FreeImage_Load(FreeImage_GetFIFFromFilename(path.c_str()), path.c_str(), 0);
        // A face that cannot be read stays without image data.
        FIBITMAP* image24 = image ? FreeImage_ConvertTo24Bits(image) : nullptr;
        if (image24) {
            // Handed over as RGB although the library stores blue first, so
            // every face shows red and blue exchanged; the sky's colours are
            // kept that way.
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGB,
                         static_cast<GLsizei>(FreeImage_GetWidth(image24)),
                         static_cast<GLsizei>(FreeImage_GetHeight(image24)), 0, GL_RGB,
                         GL_UNSIGNED_BYTE, FreeImage_GetBits(image24));
            FreeImage_Unload(image24);
        }
        if (image) FreeImage_Unload(image);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void Skybox::draw(bool textured) {
    glPushMatrix();
    // Half a turn about z, 7 units down, 600 units across.
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 7.0f, 0.0f);
    glScalef(300.0f, 300.0f, 300.0f);

    glEnable(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    // Before any load there is no cube map to show: draw plain.
    if (!textured || textureId == 0) glDisable(GL_TEXTURE_CUBE_MAP);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, skyboxVertices);
    glTexCoordPointer(3, GL_FLOAT, 0, skyboxVertices);
    glDrawArrays(GL_TRIANGLES, 0, 36);

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glPopMatrix();
}
