/*
 * Hashes bytes with GLib's SHA-1 into 40 hexadecimal digits.
 */
#include "assetgen/build/Digest.h"

#include <glib.h>

#include <memory>

namespace assetgen {

std::string digest(std::string_view bytes) {
    // GLib allocates the text, so `g_free` must release it.
    const std::unique_ptr<gchar, decltype(&g_free)> text(
        g_compute_checksum_for_data(G_CHECKSUM_SHA1, reinterpret_cast<const guchar*>(bytes.data()),
                                    bytes.size()),
        g_free);
    return text.get();
}

}  // namespace assetgen
