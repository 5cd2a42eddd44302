// For tests that run as a German user: the environment names the German locale
// before anything starts Qt (at static initialisation), and GermanLocaleInstalled
// says whether the system has it, so that a test fails instead of passing under "C".
#pragma once
#include <clocale>
#include <cstdlib>
#include <locale.h>

inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

inline bool GermanLocaleInstalled() {
  locale_t german = newlocale(LC_ALL_MASK, kGermanLocale, locale_t(0));
  if (german == locale_t(0)) return false;
  freelocale(german);
  return true;
}

inline const bool germanEnvironment = [] {
  setenv("LANG", kGermanLocale, 1);
  setenv("LC_ALL", kGermanLocale, 1);
  unsetenv("LANGUAGE");
  return true;
}();
