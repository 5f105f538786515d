#include "settings_window/settings_layout.h"

// TW_WEBSITE_ADDRESS comes from the build setting TARROWIND_WEBSITE.
std::string_view authorWebsiteAddress() { return TW_WEBSITE_ADDRESS; }
