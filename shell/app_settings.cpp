#include "shell/app_settings.h"

#include <cstdlib>

namespace settings {

namespace {

struct Entry {
  const char* key;
  const char* environment;
  const char* fallback;
};

constexpr Entry kEntries[] = {
    {kHostClassPath, "HIJAIYAH_HOST_CLASS", "org/warnelo/hijaiyah/AppActivity"},
    {kSocialPageId, "HIJAIYAH_SOCIAL_PAGE_ID", "warnelo"},
    // No apps page unless one is given: the more-games page then links nowhere.
    {kAppsPageAddress, "HIJAIYAH_APPS_PAGE", ""},
};

}  // namespace

void load(engine::Settings& settings) {
  for (const Entry& e : kEntries) {
    const char* value = std::getenv(e.environment);
    settings.set(e.key, value && *value ? value : e.fallback);
  }
}

}  // namespace settings
