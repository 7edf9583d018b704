// Reading a catalogue-shaped property list of about 1 MB into the value tree, and beside it
// the same bytes read by libplist into its own tree: the reference, in the same binary and run.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <string>

#include "engine/plist.h"

namespace {

// Vowelled Arabic letters, each several bytes in UTF-8, so the text to be read is not plain ASCII.
const char* const kSyllables[] = {"\u0628\u064E", "\u062A\u064E", "\u062B\u064E",
                                  "\u0623\u064E\u0628\u064E", "\u062C\u064E"};

// The number picks the text by its remainder and is kept whole as the id: syllable(7) takes entry
// 2 and writes id 7. It must not be negative, or the index falls outside the table.
std::string syllable(int n) {
  return "<dict><key>image</key><string>" + std::string(kSyllables[n % 5]) +
         "</string><key>id</key><integer>" + std::to_string(n) + "</integer></dict>";
}

// Holds the syllables n, n + 1 and n + 2, so neighbouring items overlap: item 24 has ids 24 to 26,
// item 25 has 25 to 27.
std::string item(int n) {
  std::string xml = "<dict>\n<key>sound</key><string>ba" + std::to_string(n) + ",ta,tsa,ba-ta-tsa";
  xml += "</string>\n<key>weight</key><real>0.75</real><key>new</key><true/>\n";
  xml += "<key>sub_content</key><array>";
  for (int i = 0; i < 3; ++i) xml += syllable(n + i);
  return xml + "</array>\n</dict>\n";
}

std::string page(int n) {
  std::string xml = "<dict><key>nama_sub</key><array><dict>\n<key>image_sub</key><string>bab" +
                    std::to_string(n) + "</string>\n<key>content</key><array>\n";
  // Eight items a page, numbered on from the page before: page 3 holds items 24 to 31.
  for (int i = 0; i < 8; ++i) xml += item(n * 8 + i);
  return xml + "</array></dict></array></dict>\n";
}

// Volumes of pages of items of syllables, as the content catalogue is laid out.
std::string catalogue(std::size_t atLeast) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
  // The size is tested between volumes only, so the last one is finished and the text comes out at
  // least as long as asked, usually a little longer. One volume is 20 pages, 160 items or 480
  // syllables.
  for (int volume = 0; xml.size() < atLeast; ++volume) {
    xml += "<dict><key>juz</key><integer>" + std::to_string(volume) + "</integer>";
    xml += "<key>sub_juz</key><array>\n";
    for (int p = 0; p < 20; ++p) xml += page(volume * 20 + p);
    xml += "</array></dict>\n";
  }
  return xml + "</array>\n</plist>\n";
}

void BM_ParseCatalogue(benchmark::State& state) {
  // Built before the loop, so that generating the text is not timed.
  const auto xml = catalogue(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(engine::parsePlist(xml, "bench.plist"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
  state.counters["file_bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseCatalogueWithLibplist(benchmark::State& state) {
  const auto xml = catalogue(1 << 20);
  for (auto _ : state) {
    plist_t tree = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &tree);
    if (!tree) state.SkipWithError("libplist could not read the catalogue");
    benchmark::DoNotOptimize(tree);
    // Freed within the timed loop: the figure covers releasing the tree as well as building it,
    // and no tree outlives its iteration.
    plist_free(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseCatalogueWithLibplist)->Unit(benchmark::kMillisecond);

}  // namespace
