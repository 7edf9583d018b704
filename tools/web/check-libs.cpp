// Links every web library the game uses and calls each once, the way the game does:
// a renderer, Arabic text shaped by HarfBuzz, a PNG through SDL_image, an MP3 through
// SDL_mixer, SQLite and pugixml. Prints one line per check, then how many passed and failed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sqlite3.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

int passes = 0;
int failures = 0;

void report(const char* what, bool ok, const std::string& detail) {
  std::printf("%s %s: %s\n", ok ? "pass" : "FAIL", what, detail.c_str());
  ++(ok ? passes : failures);
}

// A window's renderer where there is a canvas, a software one on a surface elsewhere.
SDL_Renderer* openRenderer(SDL_Surface** canvas) {
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("check", 0, 0, 320, 200, 0);
    if (window) return SDL_CreateRenderer(window, -1, 0);
  }
  std::printf("note video: %s; drawing on a surface\n", SDL_GetError());
  *canvas = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  return *canvas ? SDL_CreateSoftwareRenderer(*canvas) : nullptr;
}

// Lam then alef join into one ligature, narrower than the two letters apart, only when
// HarfBuzz shapes the run as right-to-left Arabic.
void checkText(SDL_Renderer* renderer, const char* fontPath) {
  int major = 0, minor = 0, patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  report("harfbuzz", major > 0, std::to_string(major) + "." + std::to_string(minor));
  TTF_Font* font = TTF_OpenFont(fontPath, 48);
  report("ttf open", font != nullptr, font ? fontPath : TTF_GetError());
  if (!font) return;
  bool set = TTF_SetFontDirection(font, TTF_DIRECTION_RTL) == 0 &&
             TTF_SetFontScriptName(font, "Arab") == 0;
  report("ttf shaping set", set, set ? "rtl Arab" : TTF_GetError());
  int joined = 0, lam = 0, alef = 0, h = 0;
  TTF_SizeUTF8(font, "\u0644\u0627", &joined, &h);
  TTF_SizeUTF8(font, "\u0644", &lam, &h);
  TTF_SizeUTF8(font, "\u0627", &alef, &h);
  report("ttf ligature", joined > 0 && joined < lam + alef,
         std::to_string(joined) + " < " + std::to_string(lam) + "+" + std::to_string(alef));
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "\u0628\u0650\u0633\u0652\u0645\u0650",
                                             SDL_Color{20, 20, 20, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  report("ttf render", texture != nullptr, text ? std::to_string(text->w) + "px" : TTF_GetError());
  if (texture) {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
}

// Saves a small picture as PNG into memory and decodes it back.
void checkPng() {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 10, 200, 30, 255));
  std::vector<unsigned char> file(4096);
  SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
  bool saved = IMG_SavePNG_RW(picture, out, 0) == 0;
  file.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(picture);
  report("png save", saved, std::to_string(file.size()) + " bytes");
  SDL_Surface* decoded =
      IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  bool same = false;
  if (decoded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<Uint32*>(rgba->pixels), rgba->format, &r, &g, &b, &a);
    same = decoded->w == 4 && decoded->h == 3 && r == 10 && g == 200 && b == 30;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(decoded);
  }
  report("png load", same, decoded ? "4x3 as saved" : IMG_GetError());
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each): a header and
// zeroed side information decode to silence, so no sample file is needed.
std::vector<unsigned char> silentMp3(int frames) {
  std::vector<unsigned char> data;
  for (int i = 0; i < frames; ++i) {
    const unsigned char header[] = {0xFF, 0xFB, 0x90, 0x64};
    data.insert(data.end(), header, header + 4);
    data.resize(data.size() + 417 - 4, 0);
  }
  return data;
}

void checkMp3() {
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  report("mixer open", opened, opened ? "44100 Hz" : Mix_GetError());
  int formats = Mix_Init(MIX_INIT_MP3);
  report("mixer mp3", (formats & MIX_INIT_MP3) != 0, formats & MIX_INIT_MP3 ? "" : Mix_GetError());
  if (!opened) return;
  std::vector<unsigned char> mp3 = silentMp3(40);
  Mix_Music* music =
      Mix_LoadMUS_RW(SDL_RWFromConstMem(mp3.data(), static_cast<int>(mp3.size())), 1);
  report("mp3 music", music && Mix_GetMusicType(music) == MUS_MP3,
         music ? "decoded as MP3" : Mix_GetError());
  if (music) {
    Mix_PlayMusic(music, 0);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3.data(), static_cast<int>(mp3.size())), 1);
  report("mp3 chunk", chunk && chunk->alen > 0,
         chunk ? std::to_string(chunk->alen) + " bytes" : Mix_GetError());
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

std::string sqliteText(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::string text = "(error)";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  return text;
}

// The game's store runs in WAL mode on a file; this says what the web's file system grants.
void checkSqlite() {
  sqlite3* db = nullptr;
  bool opened = sqlite3_open("/tmp/check.db", &db) == SQLITE_OK;
  std::string version = opened ? sqliteText(db, "select sqlite_version()") : "";
  report("sqlite", version == SQLITE_VERSION, version);
  std::string mode = sqliteText(db, "pragma journal_mode = wal");
  bool wrote = sqlite3_exec(db, "create table t(k text, v int); insert into t values('a', 7);",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
  report("sqlite file", wrote && sqliteText(db, "select v from t") == "7", "journal " + mode);
  sqlite3_close(db);
}

void checkXml() {
  pugi::xml_document document;
  bool parsed =
      document.load_string("<plist><dict><key>n</key><integer>3</integer></dict></plist>");
  int value = document.child("plist").child("dict").child("integer").text().as_int();
  report("pugixml", parsed && value == 3, std::to_string(value));
}

}  // namespace

int main(int, char**) {
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = openRenderer(&canvas);
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  report("renderer", renderer != nullptr, renderer ? info.name : SDL_GetError());
  bool ttf = TTF_Init() == 0;
  report("ttf init", ttf, ttf ? "" : TTF_GetError());
  if (renderer && ttf) checkText(renderer, "/font.ttf");
  checkPng();
  checkMp3();
  checkSqlite();
  checkXml();
  std::printf("check-libs: %d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
