/*
 * Renders previews of assets in software. loadTexture turns an image file into a grid of float RGB
 * pixels, loadDrawModel pairs each OBJ material with its texture, and Renderer owns a row-major
 * colour buffer and depth buffer of w by h. clearSky and draw both read the view and projection
 * matrices, so setCamera comes first. Then a clear call resets depth, draw adds models, and save
 * writes the result. Lighting is computed per vertex in world space, interpolated
 * perspective-correctly, and multiplied by the texture colour per pixel.
 */
#include "raster.h"

#include "image.h"
#include "sky.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ag {

glm::vec3 Texture::sample(glm::vec2 uv, bool clampEdge) const {
    // Texel centres sit at half-integer positions, so uv is shifted by half a texel: with w = 4, u
    // = 0.5 gives x = 1.5, which blends texels 1 and 2 equally.
    float x = uv.x * w - 0.5f, y = uv.y * h - 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    // Repeat mode takes a non-negative modulo, so index -1 on width 4 maps to 3 rather than C++'s
    // -1.
    auto wrap = [clampEdge](int i, int n) {
        if (clampEdge) return std::min(std::max(i, 0), n - 1);
        int r = i % n;
        return r < 0 ? r + n : r;
    };
    int x0 = wrap(static_cast<int>(fx), w), x1 = wrap(static_cast<int>(fx) + 1, w);
    int y0 = wrap(static_cast<int>(fy), h), y1 = wrap(static_cast<int>(fy) + 1, h);
    auto at = [&](int i, int j) { return px[static_cast<size_t>(j) * w + i]; };
    return glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
}

std::shared_ptr<Texture> loadTexture(const std::string& path, bool swapRB) {
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) return nullptr;
    FIBITMAP* src = FreeImage_Load(fif, path.c_str(), 0);
    if (!src) return nullptr;
    // Converting to 24 bits gives every input format the same 3-byte pixel layout that the loop
    // reads, and the source bitmap is no longer needed after that.
    FIBITMAP* bmp = FreeImage_ConvertTo24Bits(src);
    FreeImage_Unload(src);
    if (!bmp) return nullptr;
    auto t = std::make_shared<Texture>();
    t->w = static_cast<int>(FreeImage_GetWidth(bmp));
    t->h = static_cast<int>(FreeImage_GetHeight(bmp));
    t->px.resize(static_cast<size_t>(t->w) * t->h);
    for (int y = 0; y < t->h; ++y) {
        const BYTE* line = FreeImage_GetScanLine(bmp, y);
        for (int x = 0; x < t->w; ++x) {
            const BYTE* p = line + x * 3;
            glm::vec3 c;
            if (swapRB) c = glm::vec3(p[0], p[1], p[2]) / 255.0f; // memory order read as RGB
            else c = glm::vec3(p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE]) / 255.0f;
            t->px[static_cast<size_t>(y) * t->w + x] = c;
        }
    }
    FreeImage_Unload(bmp);
    return t;
}

bool loadDrawModel(const std::string& root, const std::string& name, DrawModel& out,
                   std::vector<std::string>& errors) {
    // A failed OBJ load still lets textures load and errors accumulate; ok only records that
    // something failed.
    bool ok = loadObjStrict(root, name, out.obj, errors);
    for (const ObjMaterial& m : out.obj.materials) {
        std::shared_ptr<Texture> t;
        if (!m.texture.empty()) {
            // The fixed assets/textures/ prefix is replaced by root/textures/, so root "out" and
            // "assets/textures/bark.png" give "out/textures/bark.png".
            std::string file = root + "/textures/" + m.texture.substr(std::string("assets/textures/").size());
            t = loadTexture(file);
            if (!t) {
                errors.push_back("cannot load texture " + file);
                ok = false;
            }
        }
        // Null is pushed too, so textures stays index-aligned with materials for draw.
        out.textures.push_back(t);
    }
    return ok;
}

Renderer::Renderer(int w, int h) : w_(w), h_(h), col_(static_cast<size_t>(w) * h), depth_(static_cast<size_t>(w) * h) {}

void Renderer::setCamera(glm::vec3 eye, glm::vec3 target, float fovDeg) {
    eye_ = eye;
    view_ = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    proj_ = glm::perspective(glm::radians(fovDeg), static_cast<float>(w_) / h_, 0.5f, 5000.0f);
}

void Renderer::clearGradient(glm::vec3 top, glm::vec3 bottom) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) col_[static_cast<size_t>(y) * w_ + x] = glm::mix(top, bottom, float(y) / h_);
    // Depth is reset far beyond any NDC depth, so the first fragment in front of the near plane
    // always passes.
    std::fill(depth_.begin(), depth_.end(), 1e30f);
}

void Renderer::clearSky(const std::vector<std::shared_ptr<Texture>>& faces) {
    glm::mat4 inv = glm::inverse(proj_ * view_);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            // Pixel centre to NDC, with y flipped so row 0 is the top.
            float nx = (x + 0.5f) / w_ * 2.0f - 1.0f, ny = 1.0f - (y + 0.5f) / h_ * 2.0f;
            // Unprojecting the pixel on the near and far NDC planes and subtracting the two points
            // gives the world-space view ray.
            glm::vec4 a = inv * glm::vec4(nx, ny, -1.0f, 1.0f), b = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
            glm::vec3 dir = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
            int face;
            float s, t;
            // faces must hold six textures in skyLookup's face order; clamped sampling keeps each
            // face's edges from wrapping to its opposite side.
            skyLookup(skyWorldToTable(dir), face, s, t);
            col_[static_cast<size_t>(y) * w_ + x] = faces[face]->sample(glm::vec2(s, t), true);
        }
    }
    std::fill(depth_.begin(), depth_.end(), 1e30f);
}

void Renderer::draw(const DrawModel& m, glm::vec3 pos, float scale, float yawDeg, float alpha) {
    // Right-multiplied, so a vertex is scaled, then rotated about y, then translated.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), pos);
    model = glm::rotate(model, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    model = glm::scale(model, glm::vec3(scale));
    // GL transforms normals by the inverse transpose and, without
    // GL_NORMALIZE, leaves their length alone.
    glm::mat3 nmat = glm::transpose(glm::inverse(glm::mat3(model)));
    glm::mat4 vp = proj_ * view_;
    // Infinite viewer: eye vector is the camera's backward axis.
    glm::vec3 viewBack = glm::normalize(glm::vec3(glm::inverse(view_)[2]));

    struct ClipVert {
        glm::vec4 clip;
        glm::vec3 lit;
        glm::vec2 uv;
    };
    auto raster = [&](const ClipVert* cv, const Texture* tex) {
        glm::vec2 sp[3];
        float iw[3], z[3];
        for (int k = 0; k < 3; ++k) {
            iw[k] = 1.0f / cv[k].clip.w;
            // NDC x,y in [-1,1] map to pixels with y down; NDC (0,0) lands at (w/2, h/2).
            sp[k] = glm::vec2((cv[k].clip.x * iw[k] * 0.5f + 0.5f) * w_, (0.5f - cv[k].clip.y * iw[k] * 0.5f) * h_);
            z[k] = cv[k].clip.z * iw[k];
        }
        // Twice the signed screen area. Dividing by it makes the barycentrics positive inside for
        // either winding, so no faces are culled.
        float area = (sp[1].x - sp[0].x) * (sp[2].y - sp[0].y) - (sp[2].x - sp[0].x) * (sp[1].y - sp[0].y);
        if (std::fabs(area) < 1e-9f) return;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({sp[0].x, sp[1].x, sp[2].x}))));
        int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({sp[0].x, sp[1].x, sp[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({sp[0].y, sp[1].y, sp[2].y}))));
        int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({sp[0].y, sp[1].y, sp[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 p(x + 0.5f, y + 0.5f);
                float b0 = ((sp[1].x - p.x) * (sp[2].y - p.y) - (sp[2].x - p.x) * (sp[1].y - p.y)) / area;
                float b1 = ((sp[2].x - p.x) * (sp[0].y - p.y) - (sp[0].x - p.x) * (sp[2].y - p.y)) / area;
                float b2 = 1.0f - b0 - b1;
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                float depth = b0 * z[0] + b1 * z[1] + b2 * z[2];
                size_t idx = static_cast<size_t>(y) * w_ + x;
                // Less-than depth test on NDC z; fragments nearer than NDC -1 are also rejected.
                if (depth >= depth_[idx] || depth < -1.0f) continue;
                // Perspective-correct attributes.
                float q0 = b0 * iw[0], q1 = b1 * iw[1], q2 = b2 * iw[2];
                // Weighting barycentrics by 1/w and dividing by their sum interpolates colour and
                // uv linearly in world space rather than on screen.
                float qs = q0 + q1 + q2;
                glm::vec3 c = (cv[0].lit * q0 + cv[1].lit * q1 + cv[2].lit * q2) / qs;
                if (tex) c *= tex->sample((cv[0].uv * q0 + cv[1].uv * q1 + cv[2].uv * q2) / qs);
                // Translucent fragments blend and leave depth unchanged, so geometry drawn later
                // behind them still overwrites them.
                if (alpha < 1.0f) {
                    col_[idx] = glm::mix(col_[idx], c, alpha);
                } else {
                    col_[idx] = c;
                    depth_[idx] = depth;
                }
            }
        }
    };

    // Perspective clip w is view distance, so clipping at w = 0.5 matches the projection's near
    // plane.
    const float nearW = 0.5f;
    const ObjModel& o = m.obj;
    for (const ObjTri& t : o.tris) {
        const ObjMaterial& mat = o.materials[t.material];
        const Texture* tex = m.textures[t.material].get();
        ClipVert in[3];
        for (int k = 0; k < 3; ++k) {
            glm::vec3 wp = glm::vec3(model * glm::vec4(o.v[t.v[k]], 1.0f));
            glm::vec3 n = nmat * o.vn[t.n[k]];
            // Point light: ambient is ka times both ambient terms, and diffuse is kd times N·L.
            glm::vec3 L = glm::normalize(lightPos - wp);
            float nl = std::max(glm::dot(n, L), 0.0f);
            glm::vec3 c = mat.ka * (globalAmbient + lightAmbient) + mat.kd * nl;
            if (nl > 0.0f) {
                // Blinn half vector between the light and the fixed backward view axis; specular
                // is added only where the vertex faces the light.
                glm::vec3 hv = glm::normalize(L + viewBack);
                float nh = std::max(glm::dot(n, hv), 0.0f);
                c += mat.ks * std::pow(nh, mat.ns);
            }
            in[k].lit = glm::clamp(c, 0.0f, 1.0f);
            in[k].uv = o.vt[t.t[k]];
            in[k].clip = vp * glm::vec4(wp, 1.0f);
        }
        // Clip against the near plane (w >= nearW), then fan out.
        ClipVert poly[4];
        int n = 0;
        // Clips the triangle's three edges: inside points are kept, and a crossing point is added
        // where an edge enters or leaves. One plane yields at most four vertices.
        for (int k = 0; k < 3; ++k) {
            const ClipVert &a = in[k], &b = in[(k + 1) % 3];
            bool ain = a.clip.w >= nearW, bin = b.clip.w >= nearW;
            if (ain) poly[n++] = a;
            if (ain != bin) {
                // Fraction where w reaches nearW: a.w = 0.1 and b.w = 2.1 give f = 0.2.
                float f = (nearW - a.clip.w) / (b.clip.w - a.clip.w);
                poly[n++] = {glm::mix(a.clip, b.clip, f), glm::mix(a.lit, b.lit, f), glm::mix(a.uv, b.uv, f)};
            }
        }
        // Fan from poly[0]: four vertices give two triangles, and a fully clipped polygon gives
        // none.
        for (int k = 1; k + 1 < n; ++k) {
            ClipVert tri[3] = {poly[0], poly[k], poly[k + 1]};
            raster(tri, tex);
        }
    }
}

bool Renderer::save(const std::string& path, int down) const {
    // Remainder rows and columns are dropped; each output pixel averages a down by down block.
    Image img(w_ / down, h_ / down);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            glm::vec3 s(0.0f);
            for (int j = 0; j < down; ++j)
                for (int i = 0; i < down; ++i) s += col_[static_cast<size_t>(y * down + j) * w_ + x * down + i];
            img.at(x, y) = s / float(down * down);
        }
    }
    std::string err;
    return saveImage(img, path, err);
}

} // namespace ag
