// RGB float image helpers and FreeImage output.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace ag {

// Row 0 is the TOP row of the picture, as in the written file.
class Image {
public:
    Image() = default;
    Image(int w, int h, glm::vec3 fill = glm::vec3(0.0f)) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    glm::vec3& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const glm::vec3& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Bilinear lookup with wrap-around; u,v in [0,1) with v = 0 at the top row.
    glm::vec3 sampleWrap(float u, float v) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<glm::vec3> px_;
};

// Saves as 24-bit; the format follows the extension (.png, .jpg, .bmp).
// Returns false and fills `err` on failure.
bool saveImage(const Image& img, const std::string& path, std::string& err);

glm::vec3 rgb255(int r, int g, int b);
glm::vec3 mix3(glm::vec3 a, glm::vec3 b, float t);

} // namespace ag
