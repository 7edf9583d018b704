// The catalogue validator on any value tree: the bytes are read as a property list when they
// are one, otherwise decoded into a tree whose dictionaries mostly use the catalogue's keys.
// Whatever the validator passes, the lesson and chapter readers must read without throwing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/plist.h"
#include "learning/catalogue.h"
#include "learning/catalogue_validator.h"

namespace {

struct QuietLog : engine::Log {
  void write(const std::string&) override {}
};

const char* const kKeys[] = {"sub_juz", "nama_sub",    "content", "image_sub",
                             "sound",   "sub_content", "image"};
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxChildren = 16;
// Reading every page of a large tree again and again only slows the search down.
constexpr std::size_t kMaxPagesRead = 32;

engine::Value decode(FuzzedDataProvider& in, int depth) {
  const int kind = in.ConsumeIntegralInRange(0, depth >= kMaxDepth ? 4 : 6);
  switch (kind) {
    case 0:
      return {};
    case 1:
      return in.ConsumeBool();
    case 2:
      return in.ConsumeIntegral<std::int64_t>();
    case 3:
      return in.ConsumeFloatingPoint<double>();
    case 4:
      return in.ConsumeRandomLengthString(24);
    case 5: {
      engine::ValueVector array(in.ConsumeIntegralInRange<std::size_t>(0, kMaxChildren));
      for (auto& child : array) child = decode(in, depth + 1);
      return array;
    }
    default: {
      engine::ValueMap dict;
      const auto count = in.ConsumeIntegralInRange<std::size_t>(0, kMaxChildren);
      for (std::size_t i = 0; i < count; ++i) {
        const auto pick = in.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys));
        auto key =
            pick < std::size(kKeys) ? std::string(kKeys[pick]) : in.ConsumeRandomLengthString(8);
        dict[std::move(key)] = decode(in, depth + 1);
      }
      return dict;
    }
  }
}

engine::Value treeOf(const std::uint8_t* data, std::size_t size) {
  try {
    return engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const engine::PlistError&) {
    FuzzedDataProvider in(data, size);
    return decode(in, 0);
  }
}

// What lessonCanOpen decides for volume 1, from problems found once rather than once per page:
// a problem of another volume stops none of its lessons.
bool lessonStopped(const std::vector<catalogue::CatalogueProblem>& problems, std::size_t page) {
  for (const auto& problem : problems) {
    if (problem.place.volume.value_or(0) != 0) continue;
    if (problem.stops & catalogue::kEveryLesson) return true;
    if ((problem.stops & catalogue::kLessonOfPage) && problem.place.page == page) return true;
  }
  return false;
}

void checkTheReadersTrustTheValidator(const engine::Value& root) {
  QuietLog log;
  const auto problems = catalogue::validateCatalogue(root);
  unsigned stopped = 0;
  for (const auto& problem : problems) stopped |= problem.stops;
  if (!(stopped & catalogue::kChapterSelection)) catalogue::readChapterPages(root, 0, log);
  if (root.asArray().empty()) return;
  const auto pages = root.at(0)["sub_juz"].asArray().size();
  if (pages > 0 && catalogue::lessonCanOpen(root, 0) != !lessonStopped(problems, 0)) std::abort();
  for (std::size_t page = 0; page < pages && page < kMaxPagesRead; ++page)
    if (!lessonStopped(problems, page)) catalogue::readLesson(root, 0, page, log);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = treeOf(data, size);
  try {
    checkTheReadersTrustTheValidator(root);
  } catch (const std::exception&) {
    std::abort();  // a reader threw on a tree the validator let through
  }
  return 0;
}
