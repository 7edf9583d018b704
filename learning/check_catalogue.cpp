/*
 * Reads one property list, prints the problems of its catalogue to `out` and turns them into an
 * exit code; a file that cannot be read ends the check before any rule is looked at.
 */
#include "learning/check_catalogue.h"

#include <exception>

#include "engine/plist.h"
#include "learning/catalogue_validator.h"

namespace catalogue {

int checkCatalogueCommand(const std::string& file, std::ostream& out,
                          std::span<const DrawRule> games, const engine::Assets* tree) {
  engine::Value root;
  try {
    root = engine::readPlistFile(file);
  } catch (const engine::PlistError& error) {
    out << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {  // e.g. out of memory: still one line, never an abort
    out << file << ": cannot be read (" << error.what() << ")\n";
    return 1;
  }
  auto problems = validateCatalogue(root, games);
  // Missing files come after all broken rules and make the result 1 as well, although they stop no
  // reader.
  if (tree) {
    for (auto& missing : findMissingFiles(root, *tree)) problems.push_back(std::move(missing));
  }
  for (const auto& problem : problems) out << file << ": " << problem.format() << '\n';
  return problems.empty() ? 0 : 1;
}

}  // namespace catalogue
