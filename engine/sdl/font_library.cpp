#include "engine/sdl/font_library.h"

#include "engine/sdl/shared_library.h"

namespace engine::sdl {

namespace {

// The name SDL_ttf 2 is installed under, the same for every release of its interface.
constexpr const char* kFontSoname = "libSDL2_ttf-2.0.so.0";

bool resolveAll(SharedLibrary& l, FontLibrary& f) {
  // Every name is tried, so that the library's problem names the first one missing.
  bool all = l.resolve("TTF_Init", f.init);
  all &= l.resolve("TTF_Quit", f.quit);
  all &= l.resolve("TTF_OpenFont", f.openFont);
  all &= l.resolve("TTF_CloseFont", f.closeFont);
  all &= l.resolve("TTF_SizeUTF8", f.sizeUtf8);
  all &= l.resolve("TTF_SetFontScriptName", f.setScriptName);
  all &= l.resolve("TTF_SetFontDirection", f.setDirection);
  all &= l.resolve("TTF_SetFontWrappedAlign", f.setWrappedAlign);
  all &= l.resolve("TTF_RenderUTF8_Blended", f.renderBlended);
  all &= l.resolve("TTF_RenderUTF8_Blended_Wrapped", f.renderBlendedWrapped);
  return all;
}

}  // namespace

const FontLibrary* fontLibrary(std::string& problem) {
  static const Loaded<FontLibrary> loaded = loadLibrary<FontLibrary>(kFontSoname, resolveAll);
  problem = loaded.problem;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine::sdl
