/*
 * Makes a uniquely named folder in the system temporary folder, and deletes it with all its
 * contents on destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ostil {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ostil-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so tmpl then holds the created folder's name.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = tmpl + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace ostil
