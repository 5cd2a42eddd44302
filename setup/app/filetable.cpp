// The file table: the programs, the logos, the program's icon, the catalogues
// and the emitter models (their names come from the build's emitter type table).
#include "setup/app/filetable.h"
#include <cstring>

const char* const InstallFileTable[] = {
  "Remove",
  "Ardenta",
  "Ardenta.lgo",
  "Korvel.lgo",
  "Ardenta.png",
  "Katalogy/.StavPrv.arc",
  "Katalogy/.TvAgreg.arc",
#include "setup/filetable_models.inc"
};

const int InstallFileCount = int(sizeof InstallFileTable / sizeof InstallFileTable[0]);

bool InstallNameIsSafe(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '/') return false;
  for (const char* p = name;;) {
    const char* end = std::strchr(p, '/');
    std::size_t len = end != nullptr ? std::size_t(end - p) : std::strlen(p);
    if (len == 0 || (len == 1 && p[0] == '.') || (len == 2 && p[0] == '.' && p[1] == '.')) return false;
    if (end == nullptr) return true;
    p = end + 1;
  }
}
