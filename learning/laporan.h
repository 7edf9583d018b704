// `Laporan`, the parents' progress report.
#pragma once

#include <string>

class Laporan {
 public:
  // The report's eleven counters, in the order it shows them: the seven volumes' study
  // counters, then the four games' play counters.
  static const std::string db_Name[11];
};
