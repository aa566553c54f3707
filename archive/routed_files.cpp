// The routed file layer between the kit's file access and the archives.
// First cut: remembers the key and the extension; loose files only.
#include <string>

namespace {
std::string g_key;
std::string g_ext = "dat";
}  // namespace

void set_archive_key_string(const char* key) { g_key = key ? key : ""; }
void set_archive_extension(const char* ext) { g_ext = ext ? ext : ""; }
