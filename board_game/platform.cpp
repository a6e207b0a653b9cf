#include "platform.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {
std::function<double()> fuenteReloj;
}  // namespace

double relojSegundos() {
    if (fuenteReloj) return fuenteReloj();
    static const auto inicio = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void setFuenteReloj(std::function<double()> fuente) { fuenteReloj = std::move(fuente); }

void ponerIconoVentana() {
    // A green snake coiled on a round sand-coloured tile, 32 x 32.
    const int n = 32;
    static std::vector<Uint32> px(n * n);
    const float c = (n - 1) / 2.0f;
    for (int yy = 0; yy < n; ++yy) {
        for (int xx = 0; xx < n; ++xx) {
            const float dx = xx - c, dy = yy - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float ang = std::atan2(dy, dx);
            Uint32 rgba = 0;  // transparent outside the tile
            if (r < 15.5f) rgba = 0xE8D29AFFu;
            // A spiral body: its radius grows with the angle.
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                const float a = ang < 0 ? ang + 6.2831853f : ang;
                const float espiral = 4.0f + (a + vuelta * 6.2831853f) * 1.25f;
                if (std::fabs(r - espiral) < 2.3f && espiral < 14.0f) {
                    const float sombra = 1.0f - std::fabs(r - espiral) / 3.0f;
                    rgba = (Uint32(40 * sombra) << 24) | (Uint32(150 * sombra + 40) << 16) | (Uint32(50) << 8) |
                           0xFFu;
                }
            }
            if (std::hypot(dx - 4.0f, dy) < 2.8f) rgba = 0x2E8B2EFFu;  // the head at the spiral's start
            px[yy * n + xx] = rgba;
        }
    }
    SDL_Surface* icono =
        SDL_CreateRGBSurfaceFrom(px.data(), n, n, 32, n * 4, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
    if (!icono) return;
    SDL_WM_SetIcon(icono, nullptr);
    SDL_FreeSurface(icono);
}
