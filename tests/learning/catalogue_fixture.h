// Small catalogue trees for the learning tests, kept as mutable models so that a test can break
// exactly one rule before turning the model into an engine::Value tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/value.h"
#include "tests/support/recording_log.h"

namespace fixture {

// Syllable entries {"image": text}, one per text.
inline engine::Value syllables(const std::vector<std::string>& texts) {
  engine::ValueVector entries;
  for (const auto& text : texts) entries.push_back(engine::ValueMap{{"image", text}});
  return entries;
}

inline engine::ValueMap item(const std::string& sound = "a,ba,ta,a-ba-ta",
                             const std::vector<std::string>& texts = {"أَ", "بَ", "تَ"}) {
  return {{"sound", sound}, {"sub_content", syllables(texts)}};
}

struct Variant {
  engine::ValueMap fields;                             // "image_sub" and anything extra
  std::optional<std::vector<engine::ValueMap>> items;  // "content"; nullopt leaves the key out
};

struct Page {
  engine::ValueMap fields;
  std::optional<std::vector<Variant>> variants;  // "nama_sub"; nullopt leaves the key out
};

inline Variant variant(const std::string& picture, std::size_t itemCount) {
  return {{{"image_sub", picture}}, std::vector<engine::ValueMap>(itemCount, item())};
}

inline Page page(const std::string& picture, std::size_t itemCount = 6) {
  return {{}, std::vector<Variant>{variant(picture, itemCount)}};
}

struct Catalogue {
  std::vector<Page> pages;

  engine::Value build() const {
    engine::ValueVector pageEntries;
    for (const auto& p : pages) {
      engine::ValueMap pageEntry = p.fields;
      if (p.variants) {
        engine::ValueVector variantEntries;
        for (const auto& v : *p.variants) {
          engine::ValueMap variantEntry = v.fields;
          if (v.items) {
            variantEntry.emplace("content", engine::ValueVector(v.items->begin(), v.items->end()));
          }
          variantEntries.push_back(std::move(variantEntry));
        }
        pageEntry.emplace("nama_sub", std::move(variantEntries));
      }
      pageEntries.push_back(std::move(pageEntry));
    }
    return engine::ValueVector{engine::ValueMap{{"sub_juz", std::move(pageEntries)}}};
  }
};

// Four pages of six sound items: the smallest catalogue every reader and game accepts.
inline Catalogue sound() {
  return {{page("p1"), page("p2"), page("p3"), page("p4")}};
}

using testing_support::RecordingLog;

}  // namespace fixture
