// rescomp: turns a program's resource sources (res/<program>/*.txt) into a
// C++ source that defines its ResModule table.
//
//   rescomp <symbol> <program name> <output.cpp> <source>...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "source.h"
#include "writer.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: rescomp <symbol> <program name> <output.cpp> <source>...\n");
    return 2;
  }
  Resources res;
  for (int i = 4; i < argc; ++i) {
    std::string error;
    if (!ReadSource(argv[i], res, error)) {
      std::fprintf(stderr, "rescomp: %s\n", error.c_str());
      return 1;
    }
  }
  std::ostringstream text;
  WriteModule(text, res, argv[1], argv[2]);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << text.str();
  if (!out) {
    std::fprintf(stderr, "rescomp: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
