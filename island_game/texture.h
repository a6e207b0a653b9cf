#pragma once
#include <GL/gl.h>

// Reads an image (any format the image library knows) into a new 2D texture,
// linear filtering, repeat wrap. A file that cannot be read still yields a
// valid, empty texture name. The texture stays bound.
GLuint loadTexture(const char* path);
