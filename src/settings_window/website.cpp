#include "settings_window/settings_layout.h"

// TW_WEBSITE_ADDRESS comes from the build setting TARROWIND_WEBSITE.
std::string_view authorWebsiteAddress() { return TW_WEBSITE_ADDRESS; }

// TW_PROGRAM_VERSION comes from the CMake project's version.
std::string_view programVersion() { return TW_PROGRAM_VERSION; }
