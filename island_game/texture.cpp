#include "texture.h"

#include <FreeImage.h>

GLuint loadTexture(const char* path) {
    FIBITMAP* image = nullptr;
    if (path) image = FreeImage_Load(FreeImage_GetFIFFromFilename(path), path, 0);
    // An unreadable file still gets its (empty) texture; the image library is
    // never handed a null image.
    FIBITMAP* image24 = image ? FreeImage_ConvertTo24Bits(image) : nullptr;

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (image24) {
        // The library's own layout: blue first, bottom row first, rows padded
        // to 4 bytes like GL's default unpacking. No flip: OBJ coordinates
        // start at the lower left too.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(FreeImage_GetWidth(image24)),
                     static_cast<GLsizei>(FreeImage_GetHeight(image24)), 0, GL_BGR,
                     GL_UNSIGNED_BYTE, FreeImage_GetBits(image24));
        FreeImage_Unload(image24);
    }
    if (image) FreeImage_Unload(image);
    return name;
}
