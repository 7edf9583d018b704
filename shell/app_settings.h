// The app's settings: identifiers of outside services, each with a harmless default that the
// environment may override (HIJAIYAH_HOST_CLASS, HIJAIYAH_SOCIAL_PAGE_ID, HIJAIYAH_APPS_PAGE).
// The apps page has no address unless one is given.
#pragma once

#include "engine/settings.h"

namespace settings {

inline constexpr const char* kHostClassPath = "host_class_path";
inline constexpr const char* kSocialPageId = "social_page_id";
inline constexpr const char* kAppsPageAddress = "apps_page_address";
// "1" where the platform may clear the child's store on its own (a browser that has not
// promised to keep the page's storage), "0" where it has promised; never set where the store
// is an ordinary file. Set by the program as the platform tells it, not by `load`.
inline constexpr const char* kStoreMayBeCleared = "store_may_be_cleared";

// Sets every setting to its default, then to the environment's value where one is given.
void load(engine::Settings& settings);

}  // namespace settings
