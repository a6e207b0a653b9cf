// The stadium game's files: everything its run folder needs besides the
// program itself.
#include "assets.h"
#include "brisquel_parts.h"

#include <filesystem>
#include <system_error>

namespace ag {

bool writeBrisquelAssets(const std::string& runDir, std::string& err) {
    namespace fs = std::filesystem;
    const fs::path root(runDir);
    // Nested entries like "modelos/edif_pasto" would also create their parent, since
    // create_directories builds every missing level.
    for (const char* sub : {"modelos", "texturas", "imagenes", "modelos/edif_pasto", "modelos/edif_calle",
                            "modelos/edif_corti", "modelos/edif_pared", "modelos/edif_pasto_depo",
                            "modelos/edif_tribuna", "modelos/edif_vereda", "modelos/edif_barrera"}) {
        std::error_code ec;
        fs::create_directories(root / sub, ec);
        // The return value is not checked. create_directories gives false for an existing folder,
        // so success is judged by the error code plus is_directory.
        if (ec || !fs::is_directory(root / sub)) {
            err = "cannot create directory " + (root / sub).string();
            return false;
        }
    }
    // The writers run in this order, and && stops at the first failure, which leaves that writer's
    // message in err.
    return brisquel::writeScene(runDir, err) && brisquel::writeProps(runDir, err) &&
           brisquel::writeImages(runDir, err);
}

} // namespace ag
